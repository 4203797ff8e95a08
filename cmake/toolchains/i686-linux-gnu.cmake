# SPDX-License-Identifier: MIT
# i686-linux-gnu: 32-bit, little-endian.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qy_triple i686-linux-gnu)
set(qy_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
