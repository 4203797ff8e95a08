# SPDX-License-Identifier: MIT
# x86_64-linux-musl: 64-bit, little-endian, with musl's C library through
# Debian's musl-gcc.  musl has no C++ runtime here, so the C driver compiles
# qy's C++ unit too (it uses C headers only), GoogleTest is not built, and
# the tests that need no C++ runtime run natively.
set(CMAKE_C_COMPILER musl-gcc)
set(CMAKE_CXX_COMPILER musl-gcc)
set(QY_LIBC_SONAME libc.so)
set(QY_UNIT_TESTS OFF CACHE BOOL "")
