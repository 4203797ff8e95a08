#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built qy, with and without DESTDIR, and builds programs against
# the installed copy (consume.sh); in a shared build also against a prefix
# holding both libraries.
# Usage: run.sh BUILD_DIR shared|static
# Tools are taken from the environment: CMAKE, CC, CXX, GENERATOR, READELF,
# OBJDUMP, EXE_SUFFIX (.exe on Windows);
# when cross-compiling, also TOOLCHAIN (the toolchain file) and EMULATOR (the
# command that runs the target's programs); CXX_RUNTIME=0 where the target
# has no C++ runtime, which leaves out the C++ program.
set -eu
build=$1 kind=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
. "$here/common.sh"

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
    "cmake/qy/qy-$kind-targets.cmake"; do
    [ -f "$libdir/$file" ] || fail "missing $libdir/$file"
done
if [ -n "$EXE_SUFFIX" ]; then
    # Windows: the DLL with the programs, its import library with the
    # libraries.
    if [ "$kind" = shared ]; then
        [ -f "$prefix/bin/libqy.dll" ] || fail "missing bin/libqy.dll"
        [ -f "$libdir/libqy.dll.a" ] || fail "missing libqy.dll.a"
    else
        [ -f "$libdir/libqy.a" ] || fail "missing libqy.a"
        [ ! -e "$prefix/bin/libqy.dll" ] || fail "static build installed libqy.dll"
    fi
elif [ "$kind" = shared ]; then
    [ -f "$libdir/libqy.so.1.0.0" ] || fail "missing libqy.so.1.0.0"
    [ "$(readlink "$libdir/libqy.so.1")" = libqy.so.1.0.0 ] || fail "libqy.so.1 is not a link"
    [ "$(readlink "$libdir/libqy.so")" = libqy.so.1 ] || fail "libqy.so is not a link"
    [ ! -e "$libdir/libqy.a" ] || fail "shared build installed libqy.a"
else
    [ -f "$libdir/libqy.a" ] || fail "missing libqy.a"
    [ ! -e "$libdir/libqy.so" ] || fail "static build installed libqy.so"
fi

grep -qx "prefix=$prefix" "$libdir/pkgconfig/qy.pc" || fail "qy.pc does not state its prefix $prefix"

step "install with DESTDIR"
DESTDIR=$tmp/stage "$CMAKE" --install "$build" --prefix /opt/qy >/dev/null
[ -f "$tmp/stage/opt/qy/include/qy.h" ] || fail "DESTDIR not honoured"
staged_pc=$(find "$tmp/stage" -name qy.pc)
grep -qx "prefix=/opt/qy" "$staged_pc" || fail "the staged qy.pc does not state /opt/qy"
# A staged or moved tree is found by pkg-config's own means: its sysroot, or
# (for a lib/pkgconfig layout) a prefix taken from where qy.pc lies.
got=$(PKG_CONFIG_PATH=$(dirname "$staged_pc") PKG_CONFIG_SYSROOT_DIR=$tmp/stage \
    pkg-config --variable=includedir qy)
[ "$got" = "$tmp/stage/opt/qy/include" ] || fail "with a sysroot, qy.pc names $got"
if [ "$(dirname "$staged_pc")" = "$tmp/stage/opt/qy/lib/pkgconfig" ]; then
    got=$(PKG_CONFIG_PATH=$(dirname "$staged_pc") pkg-config --define-prefix --variable=includedir qy)
    [ "$got" = "$tmp/stage/opt/qy/include" ] || fail "with --define-prefix, qy.pc names $got"
fi

"$here/consume.sh" "$prefix" "$kind"

step "find_package refuses the kind that is not installed"
other=OFF
[ "$kind" = shared ] || other=ON
package_hint=-DCMAKE_PREFIX_PATH="$prefix"
[ -z "$TOOLCHAIN" ] || package_hint=-Dqy_DIR="$libdir/cmake/qy"
if configure "$here/cmake-c" -B "$tmp/other-kind" "$package_hint" -Dqy_SHARED_LIBS=$other; then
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
    [ -f "$libdir/libqy.a" ] && [ -f "$libdir/libqy.so.1.0.0" ] || fail "the prefix lacks one library"
    "$here/consume.sh" "$prefix" shared
    "$here/consume.sh" "$prefix" static
fi

echo "all consumers built and ran"
