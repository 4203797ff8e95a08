#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built qy, with and without DESTDIR, and builds programs against
# the installed copy (consume.sh); in a shared build also against a prefix
# holding both libraries; then a project that takes qy with add_subdirectory,
# installed and run.
# Usage: run.sh BUILD_DIR shared|static
# Tools are taken from the environment: CMAKE, CC, CXX, GENERATOR, READELF,
# OBJDUMP, EXE_SUFFIX (.exe on Windows);
# when cross-compiling, also TOOLCHAIN (the toolchain file) and EMULATOR (the
# command that runs the target's programs); CXX_RUNTIME=0 where the target
# has no C++ runtime, which leaves out the C++ programs.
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

step "install with DESTDIR"
DESTDIR=$tmp/stage "$CMAKE" --install "$build" --prefix /opt/qy >/dev/null
[ -f "$tmp/stage/opt/qy/include/qy.h" ] || fail "DESTDIR not honoured"
staged_pc=$(find "$tmp/stage" -name qy.pc)
# qy.pc finds its prefix from where it lies, so the staged tree serves as is.
got=$(PKG_CONFIG_PATH=$(dirname "$staged_pc") pkg-config --variable=includedir qy)
[ "$(cd "$got" && pwd)" = "$tmp/stage/opt/qy/include" ] ||
    fail "the staged qy.pc names $got as its include directory"

"$here/consume.sh" "$prefix" "$kind"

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

if [ "$CXX_RUNTIME" != 1 ]; then
    echo "no C++ runtime: the add_subdirectory project is not built"
    exit 0
fi
step "CMake project through add_subdirectory, installed"
configure "$here/cmake" -B "$tmp/sub" -DQY_SOURCE_DIR="$source_dir" ||
    { cat "$tmp/log"; fail "configure"; }
"$CMAKE" --build "$tmp/sub" >/dev/null
[ "$(run "$tmp/sub/consumer")" = "$expected" ] || fail "subproject consumer printed something else"
# A vendored qy is static unless the parent asks otherwise, so the installed
# program stands alone.
"$CMAKE" --install "$tmp/sub" --prefix "$tmp/sub-prefix" >/dev/null
installed=$(cd "$tmp/sub-prefix" && find . ! -type d | sort)
[ "$installed" = "./bin/consumer$EXE_SUFFIX" ] || fail "add_subdirectory installed qy's files: $installed"
if [ -n "$EXE_SUFFIX" ]; then
    imports=$("$OBJDUMP" -p "$tmp/sub-prefix/bin/consumer$EXE_SUFFIX")
    linked=$(echo "$imports" | grep -ci 'DLL Name: libqy' || true)
else
    linked=$("$READELF" -d "$tmp/sub-prefix/bin/consumer" | grep -c 'NEEDED.*libqy' || true)
fi
[ "$linked" = 0 ] || fail "the vendored qy is a shared library"
[ "$(run "$tmp/sub-prefix/bin/consumer")" = "$expected" ] ||
    fail "installed subproject consumer printed something else"
echo "all consumers built and ran"
