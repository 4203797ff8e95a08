#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles tests/compile/use_header.c, which uses every part of the public
# header its language and standard allow, strictly, with warnings as errors
# and optimisation on (GCC checks a C call only once it is inlined); C++ is
# compiled again with the header inside extern "C".  None of the header's
# QY_DETAIL_ macros may be left defined after it.  Any further arguments
# go to the compiler (a target, say).
# Usage: check_header.sh COMPILER LANGUAGE STANDARD INCLUDE_DIR [FLAGS...]
set -eu
compiler=$1 language=$2 standard=$3 include=$4
shift 4
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
source=$(dirname "$0")/../compile/use_header.c
compile() {
    "$compiler" -x "$language" -std="$standard" -O2 -Werror "$@" -I "$include" -c "$source" \
        -o "$tmp/use_header.o" || fail "$compiler -std=$standard $*"
}
if [ "$language" = c ]; then
    compile -pedantic-errors -Wall -Wextra -Wstrict-prototypes -Wmissing-prototypes -Wundef "$@"
else
    set -- -Wall -Wextra -Wpedantic -Wold-style-cast -Wzero-as-null-pointer-constant -Wundef "$@"
    compile "$@"
    compile -DQY_TEST_EXTERN_C "$@"
fi
# Nothing of the header's own is left defined but what it documents.
"$compiler" -x "$language" -std="$standard" -O2 -D_FORTIFY_SOURCE=3 "$@" -I "$include" -dM -E "$source" \
    >"$tmp/macros" || fail "$compiler -std=$standard $* -dM -E"
[ -s "$tmp/macros" ] || fail "$compiler -dM -E printed nothing"
if grep 'QY_DETAIL_' "$tmp/macros"; then
    fail "qy.h leaves the macros above defined ($compiler -std=$standard $*)"
fi
