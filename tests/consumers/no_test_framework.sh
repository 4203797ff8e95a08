#!/bin/sh
# SPDX-License-Identifier: MIT
# Configures qy as a user without GoogleTest would: with the defaults, the
# error must say what to install and how to do without the tests; with
# -DQY_BUILD_TESTS=OFF, qy must configure, build and install.
# Usage: no_test_framework.sh
# Tools are taken from the environment, as consume.sh says.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

step "the defaults, without GoogleTest"
if configure "$source_dir" -B "$tmp/defaults" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON; then
    fail "qy configured its tests without GoogleTest"
fi
grep -q 'libgtest-dev' "$tmp/log" || { cat "$tmp/log"; fail "the error does not name the package"; }
grep -q -- '-DQY_BUILD_TESTS=OFF' "$tmp/log" || { cat "$tmp/log"; fail "the error does not say how to go on"; }

step "-DQY_BUILD_TESTS=OFF, without GoogleTest"
child "$tmp/no-tests" "$source_dir" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DQY_BUILD_TESTS=OFF
install_tree "$tmp/no-tests" --prefix "$tmp/prefix" >"$tmp/log" 2>&1 ||
    { cat "$tmp/log"; fail "install without the tests"; }
[ -f "$tmp/prefix/include/qy.h" ] || fail "nothing installed"
echo "qy builds and installs without a test framework"
