# SPDX-License-Identifier: MIT
# x86_64-w64-mingw32, the tests under wine64; the README's platform table
# describes the target.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(qy_triple x86_64-w64-mingw32)
set(qy_wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-cross.cmake)
