# SPDX-License-Identifier: MIT
# arm-linux-gnueabihf under qemu-user; the README's platform table describes the target.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(qy_triple arm-linux-gnueabihf)
set(qy_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu-cross.cmake)
