#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles the public header alone, strictly, in one language standard; in C++
# the array overloads are instantiated too, and ssize_t must be the signed type
# of size_t's width.  Any further arguments go to the compiler (a target, say).
# Usage: check_header.sh COMPILER LANGUAGE STANDARD INCLUDE_DIR [FLAGS...]
set -eu
compiler=$1 language=$2 standard=$3 include=$4
shift 4
{
    printf '#include <qy.h>\n'
    if [ "$language" = c++ ]; then
        printf 'ssize_t take(const char **pos) { char f[8]; return qy::strsep_copy(pos, ",", f); }\n'
        printf '#if defined(__has_include)\n#if __has_include(<array>)\n'
        printf 'ssize_t take_std(const char **p) { std::array<char, 8> f; return qy::strsep_copy(p, ",", f); }\n'
        printf '#endif\n#endif\n'
        printf 'static_assert(sizeof(ssize_t) == sizeof(size_t) && ssize_t(-1) < 0, "ssize_t");\n'
    fi
} | "$compiler" -x "$language" -std="$standard" -Wall -Wextra -Wpedantic -Werror \
    -I "$include" -fsyntax-only "$@" -
