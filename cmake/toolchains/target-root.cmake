# SPDX-License-Identifier: MIT
# Shared part of the family files: the target's headers, libraries and CMake
# packages come from Debian's root for it, /usr/<triple> (qy_triple), and
# programs from the host.  The root is added to any the user names, which
# are searched first.  CMake reads a toolchain file more than once in a
# configure, and again in each try_compile: the root is added once.
if(NOT /usr/${qy_triple} IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH /usr/${qy_triple})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
