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

# Runs a program built as PATH (PATH.exe on Windows, with the installed DLLs
# of $prefix copied beside it, where Windows looks first), without \r in what
# it prints.  A wrong routine can make a consumer loop: each run gets a minute.
run() {
    if [ -n "$EXE_SUFFIX" ] && [ -d "${prefix:-}/bin" ]; then
        cp "$prefix"/bin/*.dll "$(dirname "$1")/" 2>/dev/null || true
    fi
    # shellcheck disable=SC2086 # the emulator is a command with its arguments
    timeout 60 $EMULATOR "$1$EXE_SUFFIX" | tr -d '\r'
}
