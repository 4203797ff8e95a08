#!/bin/sh
# SPDX-License-Identifier: MIT
# The example's write errors as strace injects them: a write that fails once
# fails the run and is reported, as a device that stays full is, though the
# writes after it succeed; and on a full device the first failed write ends
# the run, with at most the record being written tried again.
# Usage: check_example_writes.sh PROGRAM
set -eu
program=$1
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
if ! command -v strace >/dev/null; then
    [ "${QY_CI:-}" != 1 ] || fail "strace is not installed"
    skip "strace is not installed (Debian: apt-get install strace)"
fi
# LeakSanitizer cannot run under a tracer; the example's other test looks
# for leaks.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export ASAN_OPTIONS
yes a,b | head -n 100000 >"$tmp/lines"
# Each run takes a tenth of a second; ten seconds end one that would not
# end, well within the test's timeout.

# The first write is a full buffer; the second fails, once.
status=0
timeout 10 strace -o "$tmp/trace" -e trace=write,writev -e inject=write,writev:error=EIO:when=2 \
    "$program" - <"$tmp/lines" >"$tmp/out" 2>"$tmp/err" || status=$?
grep -q '= -1 EIO .*(INJECTED)' "$tmp/trace" || fail "strace injected no write error: $(cat "$tmp/err")"
[ "$status" = 1 ] || fail "a write that failed once exits with $status"
if [ "$(wc -l <"$tmp/err")" != 1 ] || ! grep -Eq ': (Input/output error|I/O error)$' "$tmp/err"; then
    fail "a write that failed once is reported as: $(cat "$tmp/err")"
fi

status=0
timeout 10 strace -o "$tmp/trace" -e trace=write,writev "$program" - <"$tmp/lines" >/dev/full 2>"$tmp/err" ||
    status=$?
[ -s "$tmp/trace" ] || fail "strace wrote no trace of the writes"
[ "$status" = 1 ] || fail "a full device exits with $status: $(cat "$tmp/err")"
failed=$(grep -c ENOSPC "$tmp/trace" || true)
if [ "$failed" -lt 1 ] || [ "$failed" -gt 2 ]; then
    fail "$failed writes to a full device, not one record's"
fi
echo "a failed write fails the run, once or for good"
