# SPDX-License-Identifier: MIT
# m68k-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(qy_triple m68k-linux-gnu)
set(qy_qemu qemu-m68k)
# The ABI pushes call arguments: the compiler reports a dynamic frame with a
# bound.
set(QY_FRAME_KINDS "static dynamic,bounded" CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
