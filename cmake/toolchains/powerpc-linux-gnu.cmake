# SPDX-License-Identifier: MIT
# powerpc-linux-gnu: 32-bit, big-endian.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(qy_triple powerpc-linux-gnu)
set(qy_qemu qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
