#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every check the project has, from the root of a checkout whose tools are
# installed (.ci/run installs them on Debian): formatting, shellcheck, every
# workflow preset in CMakePresets.json, clang-tidy on the test build's
# compile commands, the ABI against its baseline, the tarball, the Debian
# packages built, linted and used, and the README's first command in a fresh
# Debian root.  They are the tests of the project in tests/ci, which CTest
# runs two at a time (QY_CI_JOBS to change it): most steps keep two cores
# busy only part of the time (a long test in one process, a fuzzer, qemu,
# valgrind, the network), and a second fills the gaps.  Each step's output
# is printed whole when it ends (descriptor 3), and kept in build/ci/logs.
# The steps labelled first (formatting, shellcheck: seconds, and often what
# a change gets wrong) run before the others.  The first step that fails
# ends the run once those beside it have ended; then the steps that never
# started are named, which CTest's summary leaves out, and the log of one
# that CTest ended without its end line is printed.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${QY_CI_JOBS:-2}
cmake -S tests/ci -B build/ci --fresh -D QY_CI_JOBS="$jobs" >/dev/null
run() { ctest --test-dir build/ci -j "$jobs" --stop-on-failure "$@" 3>&1; }
if ! { run -L '^first$' && run -LE '^first$'; }; then
    echo "== a step failed (above); each step's output, a timed-out one's too, is in build/ci/logs" >&2
    # A step that CTest ended itself, at a TIMEOUT set other than through
    # step(), has no end line, nor was its log printed.
    for log in build/ci/logs/*.log; do
        [ -e "$log" ] || continue
        if ! tail -n 1 "$log" | grep -q '^== .*: \(exit\|ended\)'; then
            cat "$log"
            echo "== $(basename "$log" .log): ended by CTest, its log last written at $(date -u -r "$log" +%T) UTC"
        fi
    done >&2
    never=()
    while read -r step; do
        [ -e "build/ci/logs/$step.log" ] || never+=("$step")
    done < <(ctest --test-dir build/ci -N | sed -n 's/^ *Test *#[0-9]*: //p')
    [ "${#never[@]}" = 0 ] || echo "== never started: ${never[*]}" >&2
    exit 1
fi
