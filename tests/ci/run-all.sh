#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every check the project has, from the root of a checkout whose tools are
# installed (.ci/run installs them on Debian): formatting, shellcheck, every
# workflow preset in CMakePresets.json, clang-tidy on the test build's
# compile commands, the ABI against its baseline, the tarball, the Debian
# packages built, linted and used, and the README's first command in a fresh
# Debian root.  A check this machine cannot run (exit 77: no root, no mount
# namespace) is skipped, saying why, unless QY_CI=1 (.ci/run) makes it fail.
set -euo pipefail
cd "$(dirname "$0")/../.."

skipped=()
# The processor seconds the steps' processes have used so far, in
# cpu_used: the builtin times, which must run in this shell (a subshell's
# count starts again at 0).
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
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

mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
step format clang-format --dry-run --Werror "${sources[@]}"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run .ci/install bench/report)
step shellcheck shellcheck "${scripts[@]}"

# The steps whose order matters: tidy and the ABI read the test build, the
# tarball check the package build's tarball.
workflow test
step tidy clang-tidy --quiet -p build/test src/*.cpp examples/*.c tests/model/*.c tests/threads/*.c fuzz/*.c
# The C++ fuzz target, without the header's C++ part, which is written for
# C++11 too and so keeps what the modernize checks would change.
step tidy-fuzz clang-tidy --quiet -p build/test --header-filter='fuzz/' fuzz/*.cpp
# The other analysers, over the library and the example: a finding fails the
# run, and a false positive is suppressed at its line with the reason.
step cppcheck cppcheck --enable=warning,style,performance,portability --error-exitcode=1 \
    --inline-suppr --quiet -I include src/strsep_copy.cpp examples/qy_fields.c
analyze() {
    g++ -fanalyzer -Werror -fno-exceptions -fno-rtti -I include -c src/strsep_copy.cpp -o /dev/null &&
        gcc -fanalyzer -Werror -std=c99 -I include -c examples/qy_fields.c -o /dev/null
}
step gcc-analyzer analyze
step abi tests/ci/check_abi.sh abi/qy.abi build/test/libqy.so
workflow package
step tarball tests/ci/check_tarball.sh build/package/qy-*.tar.gz
step debian tests/ci/check_debian.sh
step quickstart tests/ci/check_quickstart.sh

# A finding fails the run; its bytes are printed by libFuzzer, and again here.
if ! workflow fuzz; then
    for finding in build/fuzz/fuzz/crash-* build/fuzz/fuzz/leak-* build/fuzz/fuzz/timeout-*; do
        [ -e "$finding" ] || continue
        echo "== reproducer $finding"
        od -A d -t x1 "$finding"
    done
    exit 1
fi

# Every other workflow, as CMakePresets.json lists them, but release: the
# quick start has just run it as a user does, and test runs its tests with
# the same compiler and build type.
mapfile -t presets < <(cmake --list-presets=workflow | sed -n 's/^  "\([^"]*\)".*/\1/p')
[ "${#presets[@]}" -gt 1 ] || { echo "no workflow presets listed" >&2; exit 1; }
for preset in "${presets[@]}"; do
    case $preset in
    test | package | fuzz | release) ;;
    *) workflow "$preset" ;;
    esac
done
if [ ${#skipped[@]} -gt 0 ]; then
    echo "== all checks passed, but these were skipped: ${skipped[*]}"
else
    echo "== all checks passed"
fi
