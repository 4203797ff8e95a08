#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built qy and builds programs against the installed copy
# (consume.sh); checks that find_package refuses the kind that is not
# installed; in a native shared build, also installs a static build beside
# it and builds against each kind from the one prefix.
# Usage: run.sh BUILD_DIR shared|static
# Tools are taken from the environment, as consume.sh says.
set -eu
build=$1 kind=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# The prefix has a space in it, which every path qy.pc states must survive.
step "install to a prefix"
prefix="$tmp/pre fix"
"$CMAKE" --install "$build" --prefix "$prefix" >/dev/null
pc=$(find "$prefix" -name qy.pc)
[ -n "$pc" ] || fail "no qy.pc installed"
libdir=$(dirname "$(dirname "$pc")")

"$here/consume.sh" "$prefix" "$kind"

step "find_package refuses the kind that is not installed"
other=OFF
[ "$kind" = shared ] || other=ON
if configure "$here/cmake-c" -B "$tmp/other-kind" "$(package_hint "$prefix" "$libdir")" \
    -Dqy_SHARED_LIBS=$other; then
    fail "find_package(qy) with qy_SHARED_LIBS=$other found the $kind library"
fi
grep -q "qy library is not installed" "$tmp/log" || { cat "$tmp/log"; fail "refused for another reason"; }

if [ "$kind" = shared ] && [ -z "$TOOLCHAIN" ]; then
    step "a static build installed beside the shared one"
    configure "$source_dir" -B "$tmp/static-build" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF \
        -DCMAKE_INSTALL_LIBDIR="${libdir#"$prefix"/}" || { cat "$tmp/log"; fail "configure"; }
    "$CMAKE" --build "$tmp/static-build" >/dev/null
    "$CMAKE" --install "$tmp/static-build" --prefix "$prefix" >/dev/null
    [ -f "$libdir/cmake/qy/qy-static-targets.cmake" ] || fail "the prefix lacks the static library"
    "$here/consume.sh" "$prefix" shared
    "$here/consume.sh" "$prefix" static
fi

if [ -z "$TOOLCHAIN" ]; then
    step "absolute include and library directories with spaces, through pkg-config"
    configure "$source_dir" -B "$tmp/absolute-build" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF \
        -DCMAKE_INSTALL_INCLUDEDIR="$tmp/abs inc" -DCMAKE_INSTALL_LIBDIR="$tmp/abs lib" ||
        { cat "$tmp/log"; fail "configure"; }
    "$CMAKE" --build "$tmp/absolute-build" >/dev/null
    "$CMAKE" --install "$tmp/absolute-build" --prefix "$tmp/absolute" >/dev/null
    flags=$(PKG_CONFIG_PATH="$tmp/abs lib/pkgconfig" tool pkg-config --cflags --libs qy)
    eval "set -- $flags"
    "$CC" -std=c99 -o "$tmp/absolute-consumer" "$here/c/main.c" "$@" ||
        fail "the C program does not build with: $flags"
    expect_output "$tmp/absolute-consumer" "$expected" "the C program of the absolute directories"
fi
echo "all consumers built and ran"
