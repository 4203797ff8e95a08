#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one CI step as CTest's test: step.sh LOG COMMAND...  CTest runs two
# steps at once and would mix their lines, so the step's output goes to LOG,
# which is printed whole when the step ends, one step at a time, on
# descriptor 3 (run-all.sh's output; the test's own without it), with the
# seconds it took on the clock and of the processors.  The step's exit
# status is the command's.
set -uo pipefail
log=$1
shift
name=$(basename "$log" .log)
{ true >&3; } 2>/dev/null || exec 3>&1

echo "== $name" >"$log"
TIMEFORMAT="== $name: %0R s, %0U s user and %0S s system CPU"
{ time "$@" 3>&-; } >>"$log" 2>&1
status=$?
echo "== $name: exit $status" >>"$log"
flock "$(dirname "$log")/print.lock" cat "$log" >&3 || status=1
exit "$status"
