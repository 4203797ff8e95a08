# SPDX-License-Identifier: MIT
# s390x-linux-gnu under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(qy_triple s390x-linux-gnu)
set(qy_qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
