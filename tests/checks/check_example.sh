#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the example program the way its users do and checks what it prints.
# An error must exit with its status and write its message alone to standard
# error, so that a sanitizer's or valgrind's report, a leak's among them,
# fails the check even where it exits with the same status.  A second
# program, the example built with the failing realloc of
# tests/harness/fail_realloc.c, runs the paths where memory runs out.
# Usage: check_example.sh PROGRAM [PROGRAM_WITH_FAILING_REALLOC]
# EMULATOR, from the environment, runs a target's program when cross-compiling.
set -eu
program=$1 failing=${2:-}
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
run() { run_program "$program" "$@"; }
# Runs the program with its standard output to the file OUT, and sets
# run_status.
run_to() {
    out=$1
    shift
    run_status=0
    # shellcheck disable=SC2086 # the emulator is a command with its arguments
    timeout 60 ${EMULATOR:-} "$program" "$@" >"$out" 2>"$tmp/err" || run_status=$?
}
# expect_error WHAT STATUS MESSAGE [usage]: the last run, of WHAT, exited with
# STATUS and wrote to standard error one line that ends in MESSAGE (an
# extended regular expression after the program's name), then the usage if
# asked, and nothing else.
expect_error() {
    what=$1 status=$2 message=$3
    [ "$run_status" = "$status" ] || fail "$what exits with $run_status, not $status: $(cat "$tmp/err")"
    tr -d '\r' <"$tmp/err" >"$tmp/message"
    head -n 1 "$tmp/message" | grep -Eq ": $message\$" ||
        fail "$what does not report: $message; standard error holds: $(cat "$tmp/message")"
    sed 1d "$tmp/message" >"$tmp/rest"
    if [ "${4:-}" = usage ]; then
        cmp -s "$tmp/rest" "$tmp/usage" ||
            fail "$what: the usage does not follow the message alone: $(cat "$tmp/rest")"
    elif [ -s "$tmp/rest" ]; then
        fail "$what: standard error holds more than the message: $(cat "$tmp/rest")"
    fi
}

for flag in -h --help; do
    run "$flag" || fail "$flag exits with $?"
    grep -q '^usage: ' "$tmp/out" || fail "$flag prints no usage on standard output"
    [ ! -s "$tmp/err" ] || fail "$flag writes to standard error"
done
cp "$tmp/out" "$tmp/usage"
if run -x; then fail "an unknown option is accepted"; fi
expect_error "an unknown option" 2 ".*option.*x'?" usage

run -n 4 || fail "the sample run failed"
cat "$tmp/out"
grep -qx '  \[0\]   5  "alic"  (truncated)' "$tmp/out" || fail "a truncated field is not marked"
grep -qx '  \[1\]   2  "30"' "$tmp/out" || fail "a whole field is marked or missing"

run -n 0 || fail "the run with -n 0 failed"
cat "$tmp/out"
grep -q truncated "$tmp/out" && fail "-n 0 marks fields as truncated"
grep -qx '  \[0\]   5' "$tmp/out" || fail "-n 0 does not give the field lengths"

printf 'a\033[2J;\200\\"\n' | run -d ';' - || fail "the run on standard input failed"
cat "$tmp/out"
if LC_ALL=C grep -q "$(printf '[\001-\037\177-\377]')" "$tmp/out"; then
    fail "a control or high byte is written raw"
fi
grep -qx '  \[0\]   5  "a\\x1b\[2J"' "$tmp/out" || fail "a control byte is not shown as \\xNN"
grep -qx '  \[1\]   3  "\\x80\\\\\\""' "$tmp/out" || fail "a high byte, \\ or \" is not escaped"
# Errors are reported, and fail the run.
for bad in abc -1 4x; do
    if run -n "$bad"; then fail "-n $bad is accepted"; fi
    expect_error "-n $bad" 2 "-n takes a whole number of bytes, not '$bad'" usage
done
if run -n 99999999999999999999; then fail "a limit past 64 bits is accepted"; fi
expect_error "a limit past 64 bits" 2 "-n 99999999999999999999 is too large" usage
if run extra; then fail "an extra operand is accepted"; fi
expect_error "an extra operand" 2 "unexpected operand 'extra'" usage
# A device that stays full, for the samples and the help.  A write that
# fails once is check_example_writes.sh's.
for flag in "" -h --help; do
    # shellcheck disable=SC2086 # no flag is no argument
    run_to /dev/full $flag
    expect_error "${flag:-the sample run} with a write error" 1 "No space left on device"
done
run_status=0
# shellcheck disable=SC2086 # the emulator is a command with its arguments
(exec >&- && timeout 60 ${EMULATOR:-} "$program" --help 2>"$tmp/err") || run_status=$?
expect_error "--help with standard output closed" 1 "Bad file descriptor"
# Out of memory: where the program starts within 16 MB of address space (not
# under an emulator or a sanitizer), a line that needs more fails with the
# allocation's error.
# shellcheck disable=SC3045 # the shells the tests run in have ulimit -v
if [ -z "${EMULATOR:-}" ] && (ulimit -v 16000 && exec "$program" --help >/dev/null 2>&1); then
    head -c 15000000 /dev/zero | tr '\0' a >"$tmp/long"
    run_status=0
    # shellcheck disable=SC3045
    (ulimit -v 16000 && exec "$program" - <"$tmp/long" >/dev/null 2>"$tmp/err") || run_status=$?
    expect_error "a line that does not fit in memory" 1 "(Cannot allocate memory|Out of memory)"
fi
# Out of memory at each allocation in turn, in every build: the failing
# program's realloc fails from the call FAIL_REALLOC_FROM names on.  Each
# row: the first call to fail, the standard input (none: the samples), the
# options, and a line the output must hold (none: nothing is checked).  The
# samples' fields take two allocations with -n 100; a line of standard input
# takes one and its fields another; a call past them fails nothing.
if [ -n "$failing" ]; then
    printf 'a,b\nc,d\n' >"$tmp/two"
    while IFS='|' read -r from input options line; do
        # shellcheck disable=SC2086 # the options are words
        set -- $options ${input:+-}
        run_status=0
        # shellcheck disable=SC2086 # the emulator is a command with its arguments
        FAIL_REALLOC_FROM=$from timeout 60 ${EMULATOR:-} "$failing" "$@" <"${input:-/dev/null}" \
            >"$tmp/out" 2>"$tmp/err" || run_status=$?
        what="realloc failing from call $from, ${input:+standard input, }options $*"
        if [ "$from" = 3 ]; then
            [ "$run_status" = 0 ] || fail "$what exits with $run_status: $(cat "$tmp/err")"
        else
            expect_error "$what" 1 "(Cannot allocate memory|Out of memory|Not enough space)"
        fi
        [ -z "$line" ] || tr -d '\r' <"$tmp/out" | grep -qxF "$line" || fail "$what does not print: $line"
    done <<EOF
1||-n 100|
2||-n 100|  [3]   6  "london"
3||-n 100|  [3]  29  "a-field-longer-than-the-limit"
1|$tmp/two||
2|$tmp/two||
3|$tmp/two||  [1]   1  "d"
EOF
fi
# The last line may lack its newline.
printf 'a,b\nc,d' | run - || fail "a last line without a newline fails"
grep -qx '  \[1\]   1  "d"' "$tmp/out" || fail "a last line without a newline is not walked"
# A limit of SIZE_MAX or more copies every field whole.
run -n 18446744073709551615 || fail "-n SIZE_MAX fails: $(cat "$tmp/err")"
grep -qx '  \[3\]  29  "a-field-longer-than-the-limit"' "$tmp/out" || fail "-n SIZE_MAX truncates"
# A line with no end takes no more than a line may hold.
if run - </dev/zero; then fail "an input with no line end is accepted"; fi
expect_error "an endless line" 1 "line 1 is longer than 16777216 bytes, the most a line may hold"
if run - <"$tmp"; then fail "a directory as standard input is read as an empty file"; fi
expect_error "a directory as standard input" 1 ".+"

# A large limit needs no buffer of its size: fields are never longer than
# their record.
run -n 1000000000000 || fail "-n 1000000000000 fails: $(cat "$tmp/err")"
grep -qx '  \[3\]  29  "a-field-longer-than-the-limit"' "$tmp/out" || fail "a large limit truncates"

# A NUL byte ends the record for the routine; what follows is not dropped
# silently.
printf 'a,b\000c,d\n' >"$tmp/nul"
if run - <"$tmp/nul"; then fail "a NUL byte inside a line passes unreported"; fi
grep -qx '  \[1\]   1  "b"' "$tmp/out" || fail "the fields before a NUL byte are not shown"
expect_error "a NUL byte inside a line" 1 \
    "line 1: a NUL byte at offset 3 ends the record; the 4 bytes after it are not shown"
echo "the example behaves"
