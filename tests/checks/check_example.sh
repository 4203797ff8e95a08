#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the example program the way its users do and checks what it prints.
# Usage: check_example.sh PROGRAM
# EMULATOR, from the environment, runs a target's program when cross-compiling.
set -eu
program=$1
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
run() { run_program "$program" "$@"; }

for flag in -h --help; do
    run "$flag" || fail "$flag exits with $?"
    grep -q '^usage: ' "$tmp/out" || fail "$flag prints no usage on standard output"
    [ ! -s "$tmp/err" ] || fail "$flag writes to standard error"
done
if run -x; then fail "an unknown option is accepted"; fi
grep -q '^usage: ' "$tmp/err" || fail "an unknown option prints no usage on standard error"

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
for bad in abc -1 4x 99999999999999999999; do
    if run -n "$bad"; then fail "-n $bad is accepted"; fi
    grep -q -- "-n.*$bad\|$bad.*too large" "$tmp/err" || fail "-n $bad: the error does not say what is wrong"
done
if run extra; then fail "an extra operand is accepted"; fi
grep -q "unexpected operand 'extra'" "$tmp/err" || fail "an extra operand is not named"
status=0
# shellcheck disable=SC2086 # the emulator is a command with its arguments
timeout 60 ${EMULATOR:-} "$program" >/dev/full 2>"$tmp/err" || status=$?
[ "$status" = 1 ] || fail "a write error exits with $status"
grep -q . "$tmp/err" || fail "a write error is not reported"
# The help is output too.
for flag in -h --help; do
    status=0
    # shellcheck disable=SC2086
    timeout 60 ${EMULATOR:-} "$program" "$flag" >/dev/full 2>"$tmp/err" || status=$?
    [ "$status" = 1 ] || fail "$flag with a write error exits with $status"
done
status=0
# shellcheck disable=SC2086
(exec >&- && timeout 60 ${EMULATOR:-} "$program" --help 2>"$tmp/err") || status=$?
[ "$status" = 1 ] || fail "--help with standard output closed exits with $status"
# The first write that fails ends the run: at most the record being written
# tries again.
if [ -z "${EMULATOR:-}" ]; then
    yes a,b | head -n 100000 >"$tmp/lines"
    strace -f -e trace=write,writev -o "$tmp/writes" "$program" - <"$tmp/lines" >/dev/full 2>/dev/null || true
    [ -s "$tmp/writes" ] || fail "strace wrote no trace of the writes"
    failed=$(grep -c ENOSPC "$tmp/writes" || true)
    if [ "$failed" -lt 1 ] || [ "$failed" -gt 2 ]; then
        fail "$failed writes to a full device, not one record's"
    fi
fi
# Out of memory: where the program starts within 16 MB of address space (not
# under an emulator or a sanitizer), a line that needs more fails with the
# allocation's error.
# shellcheck disable=SC3045 # the shells the tests run in have ulimit -v
if [ -z "${EMULATOR:-}" ] && (ulimit -v 16000 && exec "$program" --help >/dev/null 2>&1); then
    head -c 15000000 /dev/zero | tr '\0' a >"$tmp/long"
    status=0
    # shellcheck disable=SC3045
    (ulimit -v 16000 && exec "$program" - <"$tmp/long" >/dev/null 2>"$tmp/err") || status=$?
    [ "$status" = 1 ] || fail "a line that does not fit in memory exits with $status"
    grep -Eq 'Cannot allocate memory|Out of memory' "$tmp/err" || fail "running out of memory is not reported"
fi
# The last line may lack its newline.
printf 'a,b\nc,d' | run - || fail "a last line without a newline fails"
grep -qx '  \[1\]   1  "d"' "$tmp/out" || fail "a last line without a newline is not walked"
# A limit of SIZE_MAX or more copies every field whole.
run -n 18446744073709551615 || fail "-n SIZE_MAX fails: $(cat "$tmp/err")"
grep -qx '  \[3\]  29  "a-field-longer-than-the-limit"' "$tmp/out" || fail "-n SIZE_MAX truncates"
# A line with no end takes no more than a line may hold.
if run - </dev/zero; then fail "an input with no line end is accepted"; fi
grep -q 'line 1 is longer than 16777216 bytes' "$tmp/err" || fail "an endless line is not reported"
if run - <"$tmp"; then fail "a directory as standard input is read as an empty file"; fi
grep -q . "$tmp/err" || fail "an unreadable input is not reported"

# A large limit needs no buffer of its size: fields are never longer than
# their record.
run -n 1000000000000 || fail "-n 1000000000000 fails: $(cat "$tmp/err")"
grep -qx '  \[3\]  29  "a-field-longer-than-the-limit"' "$tmp/out" || fail "a large limit truncates"

# A NUL byte ends the record for the routine; what follows is not dropped
# silently.
if printf 'a,b\000c,d\n' | run -; then fail "a NUL byte inside a line passes unreported"; fi
grep -qx '  \[1\]   1  "b"' "$tmp/out" || fail "the fields before a NUL byte are not shown"
grep -q 'NUL byte at offset 3' "$tmp/err" || fail "a NUL byte inside a line is not reported"
echo "the example behaves"
