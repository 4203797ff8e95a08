# SPDX-License-Identifier: MIT
# m68k-linux-gnu: 32-bit, big-endian.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(qy_triple m68k-linux-gnu)
set(qy_qemu qemu-m68k)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
