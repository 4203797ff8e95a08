#!/bin/sh
# SPDX-License-Identifier: MIT
# Passes if SOURCE fails to compile with a diagnostic matching MESSAGE, or
# one of its lines where it has several; any further arguments go to the
# compiler.
# Usage: check_rejected.sh COMPILER STANDARD INCLUDE_DIR SOURCE MESSAGE [FLAGS...]
set -eu
compiler=$1 standard=$2 include=$3 source=$4 message=$5
shift 5
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
# GCC 16 stops its account of an unmet constraint before the deleted member
# behind it, unless asked to go one level deeper, as clang always does.
deeper=
if "$compiler" -E -dM -x c++ /dev/null | grep -q '^#define __GNUC__' &&
    ! "$compiler" -E -dM -x c++ /dev/null | grep -q '^#define __clang__'; then
    deeper=-fconcepts-diagnostics-depth=2
fi
# shellcheck disable=SC2086 # no flag, or one
if output=$("$compiler" -std="$standard" -I "$include" $deeper "$@" -fsyntax-only "$source" 2>&1); then
    fail "$source compiled"
fi
echo "$output"
echo "$output" | grep -q -- "$message" || fail "no diagnostic matching: $message"
