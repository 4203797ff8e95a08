#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds tests/compile/use_views.cpp with COMPILER, strictly, together with
# the routine's source (so that no flag of the build's library, a sanitizer
# say, is needed), runs it, and checks what the algorithms and views over
# qy::fields gave.
# Usage: check_views.sh COMPILER INCLUDE_DIR ROUTINE_SOURCE
set -eu
compiler=$1 include=$2 routine=$3
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
source=$(dirname "$0")/../compile/use_views.cpp
"$compiler" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I "$include" "$source" "$routine" \
    -o "$tmp/use_views" || fail "$compiler does not build $source"
expect_output "$tmp/use_views" "count_if 3
find_if cc
distance 6
view cc
view dd
sizes 11" "use_views built by $compiler"
