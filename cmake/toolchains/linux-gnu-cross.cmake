# SPDX-License-Identifier: MIT
# Shared part of the cross toolchains: Debian's g++-<triple> compilers, the
# target's libraries in /usr/<triple>, and qemu-user to run what is built, so
# that CTest runs the target's tests transparently.  The including file sets
# qy_triple and qy_qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${qy_triple}-gcc)
set(CMAKE_CXX_COMPILER ${qy_triple}-g++)

# The target's root is added to any the user names, which are searched
# first.  CMake reads this file more than once in a configure, and again in
# each try_compile: the root is added once.
if(NOT /usr/${qy_triple} IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH /usr/${qy_triple})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${qy_qemu} -L /usr/${qy_triple})
