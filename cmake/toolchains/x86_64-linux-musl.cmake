# SPDX-License-Identifier: MIT
# x86_64-linux-musl, through Debian's musl-gcc; the README's platform table
# describes the target.  musl has no C++ runtime here, so the C driver compiles
# qy's C++ unit too (it uses C headers only), GoogleTest is not built, and
# the tests that need no C++ runtime run natively.
set(CMAKE_C_COMPILER musl-gcc)
set(CMAKE_CXX_COMPILER musl-gcc)
set(QY_C_LIBRARIES libc.so CACHE STRING "")
set(QY_CXX_RUNTIME OFF CACHE BOOL "")
