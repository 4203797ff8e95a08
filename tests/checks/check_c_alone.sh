#!/bin/sh
# SPDX-License-Identifier: MIT
# Passes if SOURCE, compiled as C++ with FLAGS, includes neither qy's C++
# interface nor a header of the C++ library: what QY_NO_CXX promises a C++
# unit that wants qy_strsep_copy's declaration alone, the routine's own
# among them.
# Usage: check_c_alone.sh COMPILER INCLUDE_DIR SOURCE [FLAGS...]
set -eu
compiler=$1 include=$2 source=$3
shift 3
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
"$compiler" -x c++ -std=c++20 -Wall -Wextra -Werror -I "$include" "$@" -fsyntax-only "$source" ||
    fail "$source ($*) does not compile"
tool "$compiler" -x c++ -std=c++20 -I "$include" "$@" -M "$source" >"$tmp/headers"
tr -s '\\ ' '[\n*]' <"$tmp/headers" >"$tmp/list"
grep -q '/qy\.h$' "$tmp/list" || fail "$source ($*) does not include qy.h"
if grep '/qy/cxx\.h$\|/c++/' "$tmp/list"; then
    fail "$source ($*) includes the headers above"
fi
echo "$source ($*) includes the C declaration alone"
