# SPDX-License-Identifier: MIT
# The hardening a distribution expects of a shared library and its program,
# on qy's own artifacts: on ELF, full RELRO, with every symbol bound at
# start-up, and a stack that is not executable; on x86-64, objects marked
# for CET's indirect-branch tracking and shadow stack.  The linker marks the
# library and the program only if the C library's start files are marked
# too, which Debian 12's crti.o and crtn.o are not.  None of it makes the
# library need more of the C library than before.
include(CheckCompilerFlag)

set(qy_cet OFF)
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    check_compiler_flag(CXX -fcf-protection qy_cxx_cet)
    check_compiler_flag(C -fcf-protection qy_c_cet)
    if(qy_cxx_cet AND qy_c_cet)
        set(qy_cet ON)
    endif()
endif()

function(qy_harden target)
    if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
        target_link_options(${target} PRIVATE LINKER:-z,relro,-z,now LINKER:-z,noexecstack)
    endif()
    if(qy_cet)
        target_compile_options(${target} PRIVATE -fcf-protection)
    endif()
endfunction()
