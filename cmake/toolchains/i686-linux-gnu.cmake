# SPDX-License-Identifier: MIT
# i686-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qy_triple i686-linux-gnu)
set(qy_qemu qemu-i386)
# The ABI pushes call arguments: the compiler reports a dynamic frame with a
# bound.
set(QY_FRAME_KINDS "static dynamic,bounded" CACHE STRING "")
# qemu-i386 hangs in a program's first pthread_create, and in the fork of a
# death test: the thread test is built, not run, and the suite leaves out its
# death tests.
set(QY_RUN_THREADS OFF CACHE BOOL "")
set(QY_UNIT_LEAVE_OUT "*DeathTest.*" CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
