# SPDX-License-Identifier: MIT
# High warnings for qy's own targets only; users who add qy to their build
# keep their own flags.  The options are GCC's and clang's: the routine is
# written with their attributes, which no other compiler builds.
function(qy_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                                             $<$<BOOL:${QY_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
