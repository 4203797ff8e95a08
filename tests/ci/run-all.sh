#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every check the project has, from the root of a checkout whose tools are
# installed (.ci/run installs them on Debian): formatting, shellcheck, every
# workflow preset in CMakePresets.json, clang-tidy on the test build's
# compile commands, the ABI against its baseline, the tarball, the Debian
# packages built, linted and used, and the README's first command in a fresh
# Debian root, two at a time (below).  A check this machine cannot run
# (exit 77: no root, no mount namespace) is skipped, saying why, unless
# QY_CI=1 (.ci/run) makes it fail.
# shellcheck disable=SC2317 # the jobs' functions are called through job
set -euo pipefail
cd "$(dirname "$0")/../.."

skipped=()
# The processor seconds the steps' processes have used so far, in
# cpu_used: the builtin times, which must run in this shell (a subshell's
# count starts again at 0).
times_file=$(mktemp)
count_cpu() {
    times >"$times_file"
    cpu_used=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, "m"); s += t[1] * 60 + t[2] }
        printf "%d\n", s }' "$times_file")
}
# Runs a step and says how it ended, in seconds of the clock and of the
# processors (on two cores, a step that keeps both busy shows twice its time).
step() {
    local name=$1 start=$SECONDS cpu status=0 took
    shift
    echo "== $name"
    count_cpu
    cpu=$cpu_used
    "$@" || status=$?
    count_cpu
    took="$((SECONDS - start)) s, $((cpu_used - cpu)) s of CPU"
    case $status in
    0) echo "== $name: ok in $took" ;;
    77)
        echo "== $name: skipped after $took"
        skipped+=("$name")
        ;;
    *)
        echo "== $name: FAILED (exit $status) after $took"
        return "$status"
        ;;
    esac
}
workflow() { step "$1" cmake --workflow --preset "$1" --fresh; }

# Two jobs at a time, QY_CI_JOBS to change it: most steps keep two cores
# busy only part of the time (a long test in one process, a fuzzer, qemu,
# valgrind, the network), and a second job fills the gaps.  A job's output
# is kept and printed whole when it ends.  The first job that fails ends the
# run once the jobs beside it have ended.
jobs_max=${QY_CI_JOBS:-2}
logs=$(mktemp -d)
trap 'rm -rf "$times_file" "$logs"' EXIT
declare -A job_of=()
failed=0
# Waits for a job to end, prints its output, and notes its skips and failure.
reap() {
    local pid status=0 name
    wait -n -p pid "${!job_of[@]}" || status=$?
    name=${job_of[$pid]}
    unset "job_of[$pid]"
    cat "$logs/$name.log"
    mapfile -t -O "${#skipped[@]}" skipped < <(sed -n 's/^== \(.*\): skipped after .*/\1/p' "$logs/$name.log")
    [ "$status" = 0 ] || failed=$status
}
# job [--timed] NAME COMMAND...: runs a step, or a function of steps, beside
# the others.  A job runs at nice 10 (or nicer, as it was started) unless it
# is --timed: a fuzzer's session is a fixed time, and it keeps its core
# whatever runs beside it.
job() {
    local timed=0 name
    if [ "$1" = --timed ]; then
        timed=1
        shift
    fi
    name=$1
    shift
    while [ "${#job_of[@]}" -ge "$jobs_max" ]; do reap; done
    [ "$failed" = 0 ] || finish
    (
        [ "$timed" = 1 ] || renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
        "$@"
    ) >"$logs/$name.log" 2>&1 &
    job_of[$!]=$name
}
finish() {
    while [ "${#job_of[@]}" -gt 0 ]; do reap; done
    if [ "$failed" != 0 ]; then
        echo "== a check failed (above)"
        exit "$failed"
    elif [ ${#skipped[@]} -gt 0 ]; then
        echo "== all checks passed, but these were skipped: ${skipped[*]}"
    else
        echo "== all checks passed"
    fi
    exit 0
}

mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
step format clang-format --dry-run --Werror "${sources[@]}"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run .ci/install bench/report)
step shellcheck shellcheck "${scripts[@]}"

# The test build, then what reads it: clang-tidy on its compile commands, the
# other analysers, and the library against the ABI baseline.
test_and_readers() {
    workflow test
    step tidy clang-tidy --quiet -p build/test src/*.cpp examples/*.c tests/model/*.c tests/threads/*.c fuzz/*.c
    # The C++ fuzz target, without the header's C++ part, which is written
    # for C++11 too and so keeps what the modernize checks would change.
    step tidy-fuzz clang-tidy --quiet -p build/test --header-filter='fuzz/' fuzz/*.cpp
    # A finding fails the run, and a false positive is suppressed at its
    # line with the reason.
    step cppcheck cppcheck --enable=warning,style,performance,portability --error-exitcode=1 \
        --inline-suppr --quiet -I include src/strsep_copy.cpp examples/qy_fields.c
    step gcc-analyzer analyze
    step abi tests/ci/check_abi.sh abi/qy.abi build/test/libqy.so
}
analyze() {
    g++ -fanalyzer -Werror -fno-exceptions -fno-rtti -I include -c src/strsep_copy.cpp -o /dev/null &&
        gcc -fanalyzer -Werror -std=c99 -I include -c examples/qy_fields.c -o /dev/null
}
package_and_tarball() {
    workflow package
    step tarball tests/ci/check_tarball.sh build/package/qy-*.tar.gz
}
# A finding fails the run; its bytes are printed by libFuzzer, and again here.
fuzz() {
    workflow fuzz && return
    for finding in build/fuzz/fuzz/crash-* build/fuzz/fuzz/leak-* build/fuzz/fuzz/timeout-*; do
        [ -e "$finding" ] || continue
        echo "== reproducer $finding"
        od -A d -t x1 "$finding"
    done
    return 1
}

# The longest first, so that the last to end is short.
job mutation workflow mutation
job test test_and_readers
job memcheck workflow memcheck
job quickstart step quickstart tests/ci/check_quickstart.sh
job debian step debian tests/ci/check_debian.sh
job --timed fuzz fuzz
job package package_and_tarball
# Every other workflow, as CMakePresets.json lists them, but release: the
# quick start runs it as a user does, and what it skips there for want of a
# tool (the other compilers, Meson, mandoc) does not depend on its build
# type, and runs in test.
mapfile -t presets < <(cmake --list-presets=workflow | sed -n 's/^  "\([^"]*\)".*/\1/p')
[ "${#presets[@]}" -gt 1 ] || { echo "no workflow presets listed" >&2; exit 1; }
for preset in "${presets[@]}"; do
    case $preset in
    mutation | test | memcheck | fuzz | package | release) ;;
    afl) job --timed afl workflow afl ;;
    *) job "$preset" workflow "$preset" ;;
    esac
done
finish
