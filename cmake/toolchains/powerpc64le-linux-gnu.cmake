# SPDX-License-Identifier: MIT
# powerpc64le-linux-gnu: 64-bit, little-endian, ELFv2.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(qy_triple powerpc64le-linux-gnu)
set(qy_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
