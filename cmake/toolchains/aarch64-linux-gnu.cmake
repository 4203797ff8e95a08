# SPDX-License-Identifier: MIT
# aarch64-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(qy_triple aarch64-linux-gnu)
set(qy_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
