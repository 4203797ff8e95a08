# SPDX-License-Identifier: MIT
# x86_64-w64-mingw32: Windows, 64-bit, little-endian; the tests run under wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qy_triple x86_64-w64-mingw32)
set(qy_wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
