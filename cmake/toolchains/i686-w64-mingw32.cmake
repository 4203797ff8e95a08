# SPDX-License-Identifier: MIT
# i686-w64-mingw32: Windows, 32-bit, little-endian.  Running its programs
# needs 32-bit Wine, which needs the host's i386 multiarch, so the tests are
# built here but not run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qy_triple i686-w64-mingw32)
set(qy_wine wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
