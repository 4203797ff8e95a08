# SPDX-License-Identifier: MIT
# High warnings for qy's own targets only; users who add qy to their build
# keep their own flags.
function(qy_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<C_COMPILER_ID:MSVC>:/W4 $<$<BOOL:${QY_WARNINGS_AS_ERRORS}>:/WX>>
        $<$<NOT:$<C_COMPILER_ID:MSVC>>:-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
                                        $<$<BOOL:${QY_WARNINGS_AS_ERRORS}>:-Werror>>)
endfunction()
