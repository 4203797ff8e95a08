#!/bin/sh
# Compiles the public header alone, strictly, in one language standard.
# Usage: check_header.sh COMPILER LANGUAGE STANDARD INCLUDE_DIR
set -eu
compiler=$1 language=$2 standard=$3 include=$4
printf '#include <qy.h>\n' |
    "$compiler" -x "$language" -std="$standard" -Wall -Wextra -Wpedantic -Werror \
        -I "$include" -fsyntax-only -
