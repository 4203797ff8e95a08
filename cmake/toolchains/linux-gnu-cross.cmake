# SPDX-License-Identifier: MIT
# Shared part of the cross toolchains: Debian's g++-<triple> compilers, the
# target's libraries in /usr/<triple>, and qemu-user to run what is built, so
# that CTest runs the target's tests transparently.  The including file sets
# qy_triple and qy_qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${qy_triple}-gcc)
set(CMAKE_CXX_COMPILER ${qy_triple}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/target-root.cmake)

set(CMAKE_CROSSCOMPILING_EMULATOR ${qy_qemu} -L /usr/${qy_triple})
