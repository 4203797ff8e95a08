# SPDX-License-Identifier: MIT
# sparc64-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(qy_triple sparc64-linux-gnu)
set(qy_qemu qemu-sparc64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
