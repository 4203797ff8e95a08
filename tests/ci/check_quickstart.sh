#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the README's first command as a newcomer does: as root, in a fresh
# minimal root of a Debian release (RELEASE, or this machine's) holding git
# and ca-certificates alone, in a clone of the committed tree, with a clean
# environment (no QY_CI).  The example's fields must be printed.  With
# --test, the test workflow then runs there as CI runs it, with the test
# set installed: the release's own compilers, its newest clang among them.
# Usage: check_quickstart.sh [--test] [RELEASE]
set -eu
test_too=0
if [ "${1:-}" = --test ]; then
    test_too=1
    shift
fi
release=${1:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_chroot "the fresh Debian root"

# The first line of the README's first shell block, as the README shows it.
command=$(awk '/^```sh$/ { block = 1; next } block { print; exit }' "$source_dir/README.md")
[ -n "$command" ] || fail "no shell block in README.md"
echo "the README's first command: $command"

root=$tmp/root
base=$("$source_dir/tests/ci/debian_root.sh" "$release")
unpack_root "$base" "$root"
in_root "$root" root sh -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends git ca-certificates' >"$tmp/apt.log" 2>&1 ||
    { tail -n 30 "$tmp/apt.log"; fail "git and ca-certificates did not install in the root"; }
# Cloned in the root by its own git, from a bare copy of the commit.
git clone -q --bare "$source_dir" "$root/tmp/qy.git"
in_root "$root" root bash -c "git clone -q /tmp/qy.git /root/qy && cd /root/qy && $command" \
    >"$tmp/out" 2>&1 || { tail -n 60 "$tmp/out"; fail "the README's first command failed"; }
# What the configure step says is skipped there, and the end of the run.
sed -n '/These tests will be skipped/,/a missing tool is an error/p' "$tmp/out"
tail -n 30 "$tmp/out"
# The example's sample run: a record's fields with their lengths.
for line in '"alice,30,,london"' '  [1]   2  "30"' '  [3]  29  "a-field-longer-t"  (truncated)'; do
    grep -qxF "$line" "$tmp/out" || fail "the example did not print $line"
done
echo "the README's first command builds qy and runs the example in a fresh minimal root"

[ "$test_too" = 1 ] || exit 0
in_root "$root" root bash -c "cd /root/qy && .ci/install test &&
    QY_CI=1 CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)} cmake --workflow --preset test --fresh" \
    >"$tmp/test.log" 2>&1 || { tail -n 100 "$tmp/test.log"; fail "the test workflow failed"; }
grep '^100% tests passed, 0 tests failed out of' "$tmp/test.log" || fail "the test workflow passed no tests"
