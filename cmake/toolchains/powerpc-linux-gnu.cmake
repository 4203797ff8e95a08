# SPDX-License-Identifier: MIT
# powerpc-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR powerpc)
set(qy_triple powerpc-linux-gnu)
set(qy_qemu qemu-ppc)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
