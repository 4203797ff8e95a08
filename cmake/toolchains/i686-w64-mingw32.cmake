# SPDX-License-Identifier: MIT
# i686-w64-mingw32; the README's platform table describes the target.
# Running its programs needs 32-bit Wine, which needs the host's i386
# multiarch, so the tests are built here but not run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qy_triple i686-w64-mingw32)
set(qy_wine wine)
# The ABI pushes call arguments, and C names have an underscore before them
# in objects.
set(QY_FRAME_KINDS "static dynamic,bounded" CACHE STRING "")
set(QY_SYMBOL_PREFIX _ CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
