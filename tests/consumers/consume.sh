#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds and runs programs against an installed qy, as users do: a C program
# through pkg-config and through Meson, a C++ CMake project and a C-only
# CMake project through find_package.
# Usage: consume.sh PREFIX shared|static
# Tools are taken from the environment: CMAKE, CC, CXX, GENERATOR, READELF,
# OBJDUMP, EXE_SUFFIX (.exe on Windows);
# when cross-compiling, also TOOLCHAIN (the toolchain file) and EMULATOR (the
# command that runs the target's programs); CXX_RUNTIME=0 where the target
# has no C++ runtime, which leaves out the C++ program.
set -eu
prefix=$1 kind=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# Builds nothing: checks that PROGRAM is linked the way KIND says, and runs
# it, with the prefix's DLLs on Windows.  NAME says which consumer it is.
check_consumer() {
    if [ "$kind" = shared ]; then
        needs_libqy "$1$EXE_SUFFIX" || fail "$2 is not linked to the shared libqy"
    elif needs_libqy "$1$EXE_SUFFIX"; then
        fail "$2 links libqy dynamically, not the static library"
    fi
    copy_dlls "$prefix/bin" "$1"
    expect_output "$1$EXE_SUFFIX" "$expected" "$2"
}

pc=$(find "$prefix" -name qy.pc | head -n 1)
[ -n "$pc" ] || fail "no qy.pc under $prefix"
libdir=$(dirname "$(dirname "$pc")")

step "C program through pkg-config ($kind)"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
cflags=$(pkg-config --cflags qy)
if [ "$kind" = shared ]; then
    libs=$(pkg-config --libs qy)
else
    # -lqy takes libqy.so where both are installed: the archive is asked for
    # by name, as the README says.
    libs="-Wl,-Bstatic $(pkg-config --libs --static qy) -Wl,-Bdynamic"
fi
echo "pkg-config: $cflags $libs"
# pkg-config escapes what it prints as a shell reads it (a space in a path as
# "\ "), so the flags are read as make's shell would read them.
eval "set -- $cflags $libs"
# Hidden visibility is the program's own: the routine still links from the
# shared library.
"$CC" -std=c99 -Wall -Wextra -Werror -fvisibility=hidden -o "$tmp/c-consumer$EXE_SUFFIX" \
    "$here/c/main.c" "$@" -Wl,-rpath,"$libdir"
check_consumer "$tmp/c-consumer" "the pkg-config C program"

if [ "$kind" = static ] || [ -n "$TOOLCHAIN" ]; then
    : # Meson takes the shared library where both are installed, and would need a cross file
elif ! command -v meson >/dev/null; then
    [ "${QY_CI:-}" != 1 ] || fail "meson (Debian package meson) is not installed, and CI (QY_CI=1) needs it"
    echo "meson (Debian package meson) is not installed: the Meson project is not built"
else
    step "C program in a Meson project through dependency('qy')"
    CC=$CC meson setup "$tmp/meson" "$here/meson" -Dc_link_args="['-Wl,-rpath,$libdir']" \
        >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "meson setup"; }
    meson compile -C "$tmp/meson" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "meson compile"; }
    check_consumer "$tmp/meson/consumer" "the Meson consumer"
fi

# The static library is asked for by name, as users do; the project's own
# BUILD_SHARED_LIBS, which qy does not read, says the opposite.
kind_request=-DBUILD_SHARED_LIBS=OFF
[ "$kind" = shared ] || kind_request="-Dqy_SHARED_LIBS=OFF -DBUILD_SHARED_LIBS=ON"

package_hint=$(package_hint "$prefix" "$libdir")

# Configures and builds the CMake project in DIR, in $tmp/NAME.
cmake_consumer() {
    # shellcheck disable=SC2086 # the requests are words
    child "$tmp/$2" "$here/$1" "$package_hint" $kind_request
}

if [ "$CXX_RUNTIME" = 1 ]; then
    step "C++ CMake project through find_package(qy 2) ($kind)"
    cmake_consumer cmake found
    check_consumer "$(built "$tmp/found" consumer)" "the CMake C++ consumer"
fi

step "C program in a C and C++ CMake project through find_package(qy 2) ($kind)"
cmake_consumer cmake-c found-c
check_consumer "$(built "$tmp/found-c" consumer)" "the CMake C consumer"

# Another major version's C++ interface is not this one's, so neither an
# older nor a newer major is taken for it.
major=$(sed -n 's/^#define QY_VERSION_MAJOR \([0-9]*\)$/\1/p' "$prefix/include/qy.h")
[ -n "$major" ] || fail "no QY_VERSION_MAJOR read from $prefix/include/qy.h"
for other in $((major - 1)) $((major + 1)); do
    step "find_package(qy $other) is refused"
    if configure "$here/cmake-c" -B "$tmp/v$other" "$package_hint" -DQY_WANT_VERSION="$other"; then
        fail "find_package(qy $other) found version $major"
    fi
    grep -q "requested version \"$other\"" "$tmp/log" || { cat "$tmp/log"; fail "refused for another reason"; }
done
echo "the consumers built against $prefix ran"
