#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built qy and builds programs against the installed copy, as users
# do: a C program through pkg-config, a C++ CMake project through
# find_package, and the same project taking qy with add_subdirectory.
# Usage: run.sh BUILD_DIR shared|static
# Tools are taken from the environment: CMAKE, CC, CXX, GENERATOR, READELF;
# when cross-compiling, also TOOLCHAIN (the toolchain file) and EMULATOR (the
# command that runs the target's programs).
set -eu
build=$1 kind=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
: "${CMAKE:=cmake}" "${CC:=cc}" "${CXX:=c++}" "${GENERATOR:=Ninja}" "${READELF:=readelf}"
: "${TOOLCHAIN:=}" "${EMULATOR:=}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }
# A wrong routine can make a consumer loop: each run gets a minute.
# shellcheck disable=SC2086 # the emulator is a command with its arguments
run() { timeout 60 $EMULATOR "$@"; }

expected='5 "alice"
0 ""
19 "a-rathe" truncated'

step "install to a prefix"
prefix=$tmp/prefix
"$CMAKE" --install "$build" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name qy.pc)
[ -n "$pc" ] || fail "no qy.pc installed"
libdir=$(dirname "$(dirname "$pc")")
for file in include/qy.h share/man/man3/qy_strsep_copy.3; do
    [ -f "$prefix/$file" ] || fail "missing $file"
done
for file in pkgconfig/qy.pc cmake/qy/qyConfig.cmake cmake/qy/qyConfigVersion.cmake \
    cmake/qy/qyTargets.cmake; do
    [ -f "$libdir/$file" ] || fail "missing $libdir/$file"
done
if [ "$kind" = shared ]; then
    [ -f "$libdir/libqy.so.1.0.0" ] || fail "missing libqy.so.1.0.0"
    [ "$(readlink "$libdir/libqy.so.1")" = libqy.so.1.0.0 ] || fail "libqy.so.1 is not a link"
    [ "$(readlink "$libdir/libqy.so")" = libqy.so.1 ] || fail "libqy.so is not a link"
    [ ! -e "$libdir/libqy.a" ] || fail "shared build installed libqy.a"
else
    [ -f "$libdir/libqy.a" ] || fail "missing libqy.a"
    [ ! -e "$libdir/libqy.so" ] || fail "static build installed libqy.so"
fi

step "install with DESTDIR"
DESTDIR=$tmp/stage "$CMAKE" --install "$build" --prefix /opt/qy >/dev/null
[ -f "$tmp/stage/opt/qy/include/qy.h" ] || fail "DESTDIR not honoured"
staged_pc=$(find "$tmp/stage" -name qy.pc)
grep -qx 'prefix=/opt/qy' "$staged_pc" || fail "qy.pc under DESTDIR does not name /opt/qy"

step "C program through pkg-config"
static=
[ "$kind" = static ] && static=--static
flags=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs $static qy)
echo "pkg-config: $flags"
# shellcheck disable=SC2086 # the flags are words
"$CC" -std=c99 -Wall -Wextra -Werror -o "$tmp/c-consumer" "$here/c/main.c" $flags \
    -Wl,-rpath,"$libdir"
needed=$("$READELF" -d "$tmp/c-consumer" | grep -c 'NEEDED.*libqy' || true)
if [ "$kind" = shared ]; then
    [ "$needed" = 1 ] || fail "C program is not linked to libqy.so.1"
else
    [ "$needed" = 0 ] || fail "C program links libqy dynamically in a static build"
fi
[ "$(run "$tmp/c-consumer")" = "$expected" ] || fail "C program printed something else"

configure() {
    if [ -n "$TOOLCHAIN" ]; then
        set -- -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" "$@"
    else
        set -- -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" "$@"
    fi
    "$CMAKE" -S "$here/cmake" -G "$GENERATOR" "$@" >"$tmp/log" 2>&1
}

# A cross toolchain confines find_package to the target's root, which the
# prefix lies outside of, so there the package is named directly.
package_hint=-DCMAKE_PREFIX_PATH="$prefix"
[ -z "$TOOLCHAIN" ] || package_hint=-Dqy_DIR="$libdir/cmake/qy"

step "CMake project through find_package(qy 1)"
configure -B "$tmp/found" "$package_hint" || { cat "$tmp/log"; fail "configure"; }
"$CMAKE" --build "$tmp/found" >/dev/null
[ "$(run "$tmp/found/consumer")" = "$expected" ] || fail "CMake consumer printed something else"

step "find_package(qy 2) is refused"
if configure -B "$tmp/v2" "$package_hint" -DQY_WANT_VERSION=2; then
    fail "find_package(qy 2) found version 1"
fi
grep -q 'requested version "2"' "$tmp/log" || { cat "$tmp/log"; fail "refused for another reason"; }

step "CMake project through add_subdirectory, installed"
configure -B "$tmp/sub" -DQY_SOURCE_DIR="$source_dir" ||
    { cat "$tmp/log"; fail "configure"; }
"$CMAKE" --build "$tmp/sub" >/dev/null
[ "$(run "$tmp/sub/consumer")" = "$expected" ] || fail "subproject consumer printed something else"
# A vendored qy is static unless the parent asks otherwise, so the installed
# program stands alone.
"$CMAKE" --install "$tmp/sub" --prefix "$tmp/sub-prefix" >/dev/null
installed=$(cd "$tmp/sub-prefix" && find . ! -type d | sort)
[ "$installed" = ./bin/consumer ] || fail "add_subdirectory installed qy's files: $installed"
if "$READELF" -d "$tmp/sub-prefix/bin/consumer" | grep -q 'NEEDED.*libqy'; then
    fail "the vendored qy is a shared library"
fi
[ "$(run "$tmp/sub-prefix/bin/consumer")" = "$expected" ] ||
    fail "installed subproject consumer printed something else"
echo "all consumers built and ran"
