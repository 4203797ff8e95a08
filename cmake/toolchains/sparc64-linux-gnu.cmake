# SPDX-License-Identifier: MIT
# sparc64-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(qy_triple sparc64-linux-gnu)
set(qy_qemu qemu-sparc64)
# qemu-sparc64 cannot map the 8 GiB of address space that a field beyond
# 4 GiB and its copy take.
set(QY_UNIT_LEAVE_OUT "LargeField.*" CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
