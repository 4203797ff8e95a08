# SPDX-License-Identifier: MIT
# riscv64-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(qy_triple riscv64-linux-gnu)
set(qy_qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
