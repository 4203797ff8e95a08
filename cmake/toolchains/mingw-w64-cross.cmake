# SPDX-License-Identifier: MIT
# Shared part of the Windows toolchains: Debian's MinGW-w64 compilers (the
# POSIX-threads ones), the target's libraries in /usr/<triple>, and Wine to
# run what is built, in a prefix of the build tree's own.  Programs carry the
# compiler's runtime (-static), so Wine needs to find only qy's DLL, which
# WINEPATH names.  The including file sets qy_triple and qy_wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${qy_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${qy_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${qy_triple}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# The DLL's C library: the C runtime and the kernel.
set(QY_C_LIBRARIES "kernel32.dll msvcrt.dll" CACHE STRING "")
include(${CMAKE_CURRENT_LIST_DIR}/target-root.cmake)

find_program(qy_wine_program ${qy_wine} PATHS /usr/lib/wine)
if(qy_wine_program)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine
                                      WINEPATH=${CMAKE_BINARY_DIR}
                                      ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${qy_wine_program})
endif()
