#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one CI step as CTest's test: step.sh LOG SECONDS COMMAND...  CTest runs
# two steps at once and would mix their lines, so the step's output goes to
# LOG, which is printed whole when the step ends, one step at a time, on
# descriptor 3 (run-all.sh's output; the test's own without it), with the
# seconds it took on the clock and of the processors and the time it ended.
# A step still running after SECONDS is ended here, its processes with it,
# so that its log is printed all the same: CTest's own limit, a little
# later, would end this script too.  The step's exit status is the
# command's, or timeout's 124.
set -uo pipefail
log=$1 seconds=$2
shift 2
name=$(basename "$log" .log)
{ true >&3; } 2>/dev/null || exec 3>&1

echo "== $name" >"$log"
TIMEFORMAT="== $name: %0R s, %0U s user and %0S s system CPU"
start=$SECONDS
{ time timeout --kill-after=10 "$seconds" "$@" 3>&-; } >>"$log" 2>&1
status=$?
if [ $((SECONDS - start)) -ge "$seconds" ]; then
    echo "== $name: ended at its timeout of $seconds s, at $(date -u +%T) UTC" >>"$log"
    status=124
else
    echo "== $name: exit $status at $(date -u +%T) UTC" >>"$log"
fi
flock "$(dirname "$log")/print.lock" cat "$log" >&3 || status=1
exit "$status"
