# SPDX-License-Identifier: MIT
# What run.sh and consume.sh share: the tools, a scratch directory, the
# consumers' expected output and how to run a target's program.  Sourced.
: "${CMAKE:=cmake}" "${CC:=cc}" "${CXX:=c++}" "${GENERATOR:=Ninja}" "${READELF:=readelf}"
: "${OBJDUMP:=objdump}" "${EXE_SUFFIX:=}"
: "${TOOLCHAIN:=}" "${EMULATOR:=}" "${CXX_RUNTIME:=1}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

expected='5 "alice"
0 ""
19 "a-rathe" truncated'

# Configures the CMake project in SOURCE_DIR for the target, with the given
# arguments; its output goes to $tmp/log.
configure() {
    source=$1
    shift
    if [ -n "$TOOLCHAIN" ]; then
        set -- -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" "$@"
    else
        set -- -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" "$@"
    fi
    "$CMAKE" -S "$source" -G "$GENERATOR" "$@" >"$tmp/log" 2>&1
}

# Runs a program built as PATH (PATH.exe on Windows, with the DLLs of
# DLL_DIR, if given, copied beside it, where Windows looks first) and prints
# what it printed, without \r.  A wrong routine can make a program loop: its
# output is capped at 64 KiB and each run at a minute.  The status is the
# program's own, or timeout's.
run_program() {
    if [ -n "$EXE_SUFFIX" ] && [ -n "${2:-}" ]; then
        cp "$2"/*.dll "$(dirname "$1")/" 2>/dev/null || true
    fi
    status=0
    # shellcheck disable=SC2086 # the emulator is a command with its arguments
    (ulimit -f 128 && timeout 60 $EMULATOR "$1$EXE_SUFFIX" >"$tmp/output") || status=$?
    tr -d '\r' <"$tmp/output"
    return "$status"
}
