# SPDX-License-Identifier: MIT
# mips-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(qy_triple mips-linux-gnu)
set(qy_qemu qemu-mips)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
