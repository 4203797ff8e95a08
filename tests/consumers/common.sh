# shellcheck shell=sh
# SPDX-License-Identifier: MIT
# What the consumer scripts share besides tests/lib.sh: the tools, the
# consumers' expected output, configuring a CMake project for the target and
# readying a Windows program to run.  Sourced.
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
: "${CMAKE:=cmake}" "${CC:=cc}" "${CXX:=c++}" "${GENERATOR:=Ninja}" "${READELF:=readelf}"
: "${OBJDUMP:=objdump}" "${EXE_SUFFIX:=}"
: "${TOOLCHAIN:=}" "${EMULATOR:=}" "${CXX_RUNTIME:=1}" "${CONFIG:=}"

# What every consumer prints: the fields of its record.
# shellcheck disable=SC2034 # read by the scripts that source this
expected='5 "alice"
0 ""
19 "a-rathe" truncated'

# Child projects are built, installed and found in CONFIG, the configuration
# the tests run in: a single-config generator builds it as the build type, a
# multi-config one puts its files in a directory of its name and is built and
# installed with --config.
case $GENERATOR in
*Multi-Config | "Visual Studio"* | Xcode) multi_config=1 ;;
*) multi_config=0 ;;
esac
config_option() { [ "$multi_config" = 0 ] || echo "--config=$CONFIG"; }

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
    if [ "$multi_config" = 0 ] && [ -n "$CONFIG" ]; then
        set -- -DCMAKE_BUILD_TYPE="$CONFIG" "$@"
    fi
    "$CMAKE" -S "$source" -G "$GENERATOR" "$@" >"$tmp/log" 2>&1
}

# Configures the CMake project SOURCE for the target in the build tree DIR,
# with the given arguments, and builds it: the one way the tests make a
# child project.  What configuring printed is kept in DIR.configure; a step
# that fails shows its output and ends the script.
child() {
    child_dir=$1 child_source=$2
    shift 2
    configure "$child_source" -B "$child_dir" "$@" ||
        { cat "$tmp/log"; fail "configure $child_source in $child_dir"; }
    cp "$tmp/log" "$child_dir.configure"
    build_tree "$child_dir" || { cat "$tmp/log"; fail "build $child_source in $child_dir"; }
}

# Builds the CMake tree DIR; the output goes to $tmp/log.
build_tree() {
    # shellcheck disable=SC2046 # no option, or one word
    "$CMAKE" --build "$1" $(config_option) >"$tmp/log" 2>&1
}

# Installs the CMake tree DIR with the given arguments.
install_tree() {
    dir=$1
    shift
    # shellcheck disable=SC2046
    "$CMAKE" --install "$dir" $(config_option) "$@"
}

# Prints the path of FILE, which the CMake tree DIR builds at its top.
built() {
    if [ "$multi_config" = 1 ]; then
        echo "$1/$CONFIG/$2"
    else
        echo "$1/$2"
    fi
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
