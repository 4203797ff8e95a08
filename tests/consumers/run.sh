#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds programs against the installed copy of a built qy (consume.sh);
# checks that find_package refuses the kind that is not installed; in a
# cross build, installs the build to a sysroot of the consumer's own, which
# it names in CMAKE_FIND_ROOT_PATH; in a native shared build, also installs
# the build and a static build to one prefix and builds against each kind
# from it.
# Usage: run.sh BUILD_DIR PREFIX shared|static
# Tools are taken from the environment, as consume.sh says.
set -eu
build=$1 prefix=$2 kind=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# The prefix has a space in it, which every path qy.pc states must survive.
case $prefix in *" "*) ;; *) fail "the prefix $prefix has no space in it" ;; esac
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

if [ -n "$TOOLCHAIN" ]; then
    step "a consumer that names its own sysroot in CMAKE_FIND_ROOT_PATH finds the qy there"
    sysroot=$tmp/sysroot
    (export DESTDIR="$sysroot" && install_tree "$build" --prefix /usr >/dev/null)
    shared_request=OFF
    [ "$kind" = static ] || shared_request=ON
    child "$tmp/sysroot-user" "$here/cmake-c" -DCMAKE_FIND_ROOT_PATH="$sysroot" -Dqy_SHARED_LIBS=$shared_request
    grep -q "qy_DIR:PATH=$sysroot/" "$tmp/sysroot-user/CMakeCache.txt" ||
        fail "find_package(qy) did not take the qy in $sysroot: $(grep qy_DIR "$tmp/sysroot-user/CMakeCache.txt")"
    program=$(built "$tmp/sysroot-user" consumer)
    copy_dlls "$sysroot/usr/bin" "$program"
    expect_output "$program$EXE_SUFFIX" "$expected" "the consumer of the sysroot's qy"
fi

if [ "$kind" = shared ] && [ -z "$TOOLCHAIN" ]; then
    step "a static build installed beside the shared one"
    both_kinds="$tmp/both kinds"
    install_tree "$build" --prefix "$both_kinds" >/dev/null
    child "$tmp/static-build" "$source_dir" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF \
        -DCMAKE_INSTALL_LIBDIR="${libdir#"$prefix"/}"
    install_tree "$tmp/static-build" --prefix "$both_kinds" >/dev/null
    [ -f "$both_kinds/${libdir#"$prefix"/}/cmake/qy/qy-static-targets.cmake" ] ||
        fail "the prefix lacks the static library"
    "$here/consume.sh" "$both_kinds" shared
    "$here/consume.sh" "$both_kinds" static
fi

if [ "$kind" = shared ] && [ -z "$TOOLCHAIN" ]; then
    step "a Debug and a Release build in one prefix, each linked in its own configuration"
    both=$tmp/both-configs
    "$CMAKE" -S "$source_dir" -B "$both" -G "Ninja Multi-Config" -DCMAKE_C_COMPILER="$CC" \
        -DCMAKE_CXX_COMPILER="$CXX" -DBUILD_SHARED_LIBS=OFF -DQY_BUILD_TESTS=OFF \
        -DQY_BUILD_EXAMPLES=OFF >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "configure"; }
    for config in Debug Release; do
        "$CMAKE" --build "$both" --config $config >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "build"; }
        "$CMAKE" --install "$both" --config $config --prefix "$tmp/both-prefix" >/dev/null
    done
    pc=$(find "$tmp/both-prefix" -name qy.pc)
    grep -q -- '-lqy$' "$pc" || fail "qy.pc does not name the Release library installed last: $(cat "$pc")"
    debug=$(find "$tmp/both-prefix" -name libqyd.a)
    release=$(find "$tmp/both-prefix" -name libqy.a)
    if [ -z "$debug" ] || [ -z "$release" ]; then fail "the prefix lacks libqyd.a or libqy.a"; fi
    "$CMAKE" -S "$here/cmake-c" -B "$tmp/both-user" -G "Ninja Multi-Config" -DCMAKE_C_COMPILER="$CC" \
        -DCMAKE_CXX_COMPILER="$CXX" -DCMAKE_PREFIX_PATH="$tmp/both-prefix" -Dqy_SHARED_LIBS=OFF \
        >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "configure the consumer"; }
    for config in Debug Release; do
        "$CMAKE" --build "$tmp/both-user" --config $config --verbose >"$tmp/log" 2>&1 ||
            { cat "$tmp/log"; fail "build the consumer in $config"; }
        want=$release
        [ $config = Release ] || want=$debug
        grep -q -- "$want" "$tmp/log" || { cat "$tmp/log"; fail "the $config consumer does not link $want"; }
        expect_output "$tmp/both-user/$config/consumer" "$expected" "the $config consumer"
    done
fi

if [ -z "$TOOLCHAIN" ]; then
    step "absolute include and library directories with spaces, through pkg-config"
    child "$tmp/absolute-build" "$source_dir" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF \
        -DCMAKE_INSTALL_INCLUDEDIR="$tmp/abs inc" -DCMAKE_INSTALL_LIBDIR="$tmp/abs lib"
    install_tree "$tmp/absolute-build" --prefix "$tmp/absolute" >/dev/null
    flags=$(PKG_CONFIG_PATH="$tmp/abs lib/pkgconfig" tool pkg-config --cflags --libs qy)
    eval "set -- $flags"
    "$CC" -std=c99 -o "$tmp/absolute-consumer" "$here/c/main.c" "$@" ||
        fail "the C program does not build with: $flags"
    expect_output "$tmp/absolute-consumer" "$expected" "the C program of the absolute directories"
fi
echo "all consumers built and ran"
