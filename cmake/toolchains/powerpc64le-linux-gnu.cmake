# SPDX-License-Identifier: MIT
# powerpc64le-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(qy_triple powerpc64le-linux-gnu)
set(qy_qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
