#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the vendoring parent with qy's tests on, under settings a demanding
# parent gives its whole build, and runs the tests from the parent's build
# tree: each passes, or is skipped where the parent's settings take away what
# it checks, and each is named under qy's name.  The parent already builds
# with hidden visibility (vendor.sh runs the object checks in it).  Strict
# warnings as errors in C and C++, no exceptions or RTTI, a unity build and
# link-time optimisation share one parent; _GLIBCXX_DEBUG, which Debian's
# prebuilt GoogleTest does not match, turns the GoogleTest suite off, and
# configuring says so.
# Tools are taken from the environment, as consume.sh says.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# The header matrix compiles the header with every compiler found and flags
# of its own, none of the parent's: the rest of qy's tests run.
matrix='^qy\.header\.[^.]+\.(c|gnu|c\+\+)[0-9][0-9a-z]$'

# Configures and builds the parent in $tmp/NAME with the given arguments and
# runs qy's tests there.
parent_tests() {
    name=$1
    shift
    step "qy's tests in a parent with $*"
    child "$tmp/$name" "$here/vendor" -DQY_SOURCE_DIR="$source_dir" -DQY_BUILD_TESTS=ON "$@"
    # shellcheck disable=SC2086 # no option, or an option and a word
    ctest --test-dir "$tmp/$name" ${CONFIG:+-C $CONFIG} -j 4 -E "$matrix" \
        --output-on-failure >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "qy's tests fail in the parent with $*"; }
    grep -q '^100% tests passed' "$tmp/log" || { cat "$tmp/log"; fail "no tests ran in the parent with $*"; }
    grep 'tests passed\|Skipped' "$tmp/log"
}

warnings="-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wcast-qual -Wformat=2 -Wundef -Werror"
parent_tests strict -DCMAKE_UNITY_BUILD=ON -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
    "-DCMAKE_C_FLAGS=$warnings -Wstrict-prototypes -Wmissing-prototypes" \
    "-DCMAKE_CXX_FLAGS=$warnings -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -fno-exceptions -fno-rtti"
grep -q 'qy\.unit\.' "$tmp/log" || fail "the GoogleTest suite did not run in the strict parent"
listed=$(ctest --test-dir "$tmp/strict" -N | sed -n 's/^ *Test *#[0-9]*: //p')
others=$(echo "$listed" | grep -v '^qy\.' || true)
[ -z "$others" ] || fail "tests of qy's outside its name in the parent: $others"
echo "$(echo "$listed" | wc -l) tests in the strict parent, all named qy.*"

parent_tests debug-containers -DCMAKE_CXX_FLAGS=-D_GLIBCXX_DEBUG
grep -q "qy's GoogleTest suite is off: this build defines _GLIBCXX_DEBUG" "$tmp/debug-containers.configure" ||
    { cat "$tmp/debug-containers.configure"; fail "configuring does not say why the suite is off"; }
grep -q 'qy\.model\.walks' "$tmp/log" || fail "the model checker's walks did not run instead of the suite"
echo "qy's tests pass in the demanding parents"
