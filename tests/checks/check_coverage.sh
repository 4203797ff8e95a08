#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the line and branch coverage of the routine and of the header's
# inline code, from a --coverage build whose tests have run, and fails below
# 100 % of either; then prints the example's, which it does not hold.  The
# lines of assert, the header's stop and the lines that call it are left
# out, and the branch of its test whether a buffer holds its text: they run
# only in a death test's child, which aborts before it writes its counts.
# The checking wrappers of a C call are compiled only with optimisation,
# which a coverage build has not; header.call-checks holds them.
# Usage: check_coverage.sh BUILD_DIR
# (CTest runs it as coverage.report, after the other tests.)
set -eu
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/../.."
# shellcheck source=../lib.sh
. tests/lib.sh
if ! command -v gcovr >/dev/null; then
    [ "${QY_CI:-}" != 1 ] || fail "gcovr is not installed"
    skip "gcovr is not installed (Debian: apt-get install gcovr)"
fi
# Prints gcovr's table with the given options; fails when gcovr fails (a
# figure below what is held, or no data) or prints nothing.
report() {
    status=0
    gcovr -r . "$build" "$@" >"$tmp/report" 2>&1 || status=$?
    cat "$tmp/report"
    [ -s "$tmp/report" ] || fail "gcovr printed nothing"
    [ "$status" = 0 ] || fail "gcovr failed (exit $status): below what is held, or no data"
}
held="--filter src/ --filter include/ --exclude include/qy/stop\\.h
    --exclude-lines-by-pattern .*\\b(assert|qy_detail_stop)\\(.*
    --exclude-branches-by-pattern .*\\boverlap\\(.*"
# shellcheck disable=SC2086 # the options are words
report $held --fail-under-line 100
grep -q 'src/strsep_copy.cpp' "$tmp/report" || fail "no coverage of the routine in $build"
# shellcheck disable=SC2086
report $held --branches --fail-under-branch 100
echo "the example's coverage, not held:"
report --filter examples/
report --filter examples/ --branches
