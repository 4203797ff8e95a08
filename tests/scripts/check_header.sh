#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles the public header alone, strictly, in one language standard; in C++
# the array overload is instantiated too.
# Usage: check_header.sh COMPILER LANGUAGE STANDARD INCLUDE_DIR
set -eu
compiler=$1 language=$2 standard=$3 include=$4
{
    printf '#include <qy.h>\n'
    if [ "$language" = c++ ]; then
        printf 'ssize_t take(const char **pos) { char f[8]; return qy::strsep_copy(pos, ",", f); }\n'
    fi
} | "$compiler" -x "$language" -std="$standard" -Wall -Wextra -Wpedantic -Werror \
    -I "$include" -fsyntax-only -
