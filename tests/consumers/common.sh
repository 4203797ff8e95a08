# shellcheck shell=sh
# SPDX-License-Identifier: MIT
# What the consumer scripts share besides tests/lib.sh: the tools, the
# consumers' expected output, configuring a CMake project for the target and
# readying a Windows program to run.  Sourced.
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
: "${CMAKE:=cmake}" "${CC:=cc}" "${CXX:=c++}" "${GENERATOR:=Ninja}" "${READELF:=readelf}"
: "${OBJDUMP:=objdump}" "${EXE_SUFFIX:=}"
: "${TOOLCHAIN:=}" "${EMULATOR:=}" "${CXX_RUNTIME:=1}"

# What every consumer prints: the fields of its record.
# shellcheck disable=SC2034 # read by the scripts that source this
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

# Prints the argument that shows find_package the qy installed in PREFIX,
# whose library directory is LIBDIR.  A cross toolchain confines
# find_package to the target's root, which the prefix lies outside of, so
# there the package is named directly.
package_hint() {
    if [ -n "$TOOLCHAIN" ]; then
        echo "-Dqy_DIR=$2/cmake/qy"
    else
        echo "-DCMAKE_PREFIX_PATH=$1"
    fi
}

# On Windows, copies the DLLs of DIR beside PROGRAM, where Windows looks
# first; elsewhere the program's run path finds them.
copy_dlls() {
    if [ -n "$EXE_SUFFIX" ] && [ -d "$1" ]; then
        cp "$1"/*.dll "$(dirname "$2")/" 2>/dev/null || true
    fi
}

# Whether the program or library FILE needs the shared libqy.  A tool that
# fails ends the script: it must not pass for "no".
needs_libqy() {
    if [ -n "$EXE_SUFFIX" ]; then
        deps=$(tool "$OBJDUMP" -p "$1") || exit 1
        echo "$deps" | grep -qi 'DLL Name: libqy'
    else
        deps=$(tool "$READELF" -d "$1") || exit 1
        echo "$deps" | grep -q 'NEEDED.*libqy'
    fi
}
