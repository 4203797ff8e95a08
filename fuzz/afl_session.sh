#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs AFL++ on the manual page's oracle for a while, from the committed
# corpus, and fails on any finding, on a run that did not start, or on
# afl-fuzz failing.  A finding's bytes are printed.  AFL++ saves an input as
# a hang when a run of it outlasts a timeout of AFL++'s own choosing, which a
# loaded machine can meet: a hang is a finding only when, replayed alone, it
# still runs longer than hang_seconds, or fails.
# Usage: afl_session.sh TARGET CORPUS SECONDS
set -eu
target=$1 corpus=$2 seconds=$3
hang_seconds=2
# shellcheck source=../tests/lib.sh
. "$(dirname "$0")/../tests/lib.sh"
# The machine's settings are not the fuzzer's to change: it runs without
# its CPU-frequency and core-dump checks, on no CPU of its own, with no
# screen.
export AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1 AFL_NO_UI=1
status=0
afl-fuzz -V "$seconds" -i "$corpus" -o "$tmp/out" -- "$target" >"$tmp/log" 2>&1 || status=$?
tail -n 20 "$tmp/log"
[ "$status" = 0 ] || fail "afl-fuzz exits with $status"
stats=$tmp/out/default/fuzzer_stats
[ -s "$stats" ] || fail "afl-fuzz wrote no statistics"
grep -E '^(execs_done|saved_crashes|saved_hangs) ' "$stats"
execs=$(sed -n 's/^execs_done *: *//p' "$stats")
[ "${execs:-0}" -gt 0 ] || fail "afl-fuzz ran nothing"
found=0
for finding in "$tmp"/out/default/crashes/id:* "$tmp"/out/default/hangs/id:*; do
    [ -e "$finding" ] || continue
    case $finding in
    */hangs/*)
        status=0
        timeout "$hang_seconds" "$target" <"$finding" >/dev/null 2>"$tmp/replay" || status=$?
        if [ "$status" = 0 ]; then
            echo "not a finding: $finding, saved as a hang, replays within $hang_seconds s"
            continue
        fi
        cat "$tmp/replay"
        if [ "$status" = 124 ]; then
            echo "replayed, it still runs after $hang_seconds s"
        else
            echo "replayed, it exits with $status"
        fi
        ;;
    esac
    echo "finding $finding:"
    od -A d -t x1 "$finding"
    found=1
done
[ "$found" = 0 ] || fail "AFL++ found inputs that hang, or on which the library and the manual page differ"
echo "$execs executions agreed with the manual page"
