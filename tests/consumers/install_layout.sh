#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks what lies where in the prefix a built qy was installed to; installs
# the build again with DESTDIR and checks that qy.pc states the prefix and
# that pkg-config finds the staged tree by its own means.
# Usage: install_layout.sh BUILD_DIR PREFIX shared|static LIBDIR FILE...
# LIBDIR is the library directory under the prefix; each FILE, relative to
# the prefix, is the library's: PATH must be a file, PATH->TARGET a link to
# TARGET, !PATH must not be there (the other kind of library).  CMake names
# them.  CMAKE, from the environment, is the cmake to install with.
set -eu
build=$1 prefix=$2 kind=$3 libdir=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

step "the installed prefix"
man=share/man/man3
for file in include/qy.h include/qy/call_checks.h include/qy/cxx.h $man/qy_strsep_copy.3 $man/qy::fields.3cxx \
    share/doc/qy/LICENSE "$libdir/pkgconfig/qy.pc" "$libdir/cmake/qy/qyConfig.cmake" \
    "$libdir/cmake/qy/qyConfigVersion.cmake" \
    "$libdir/cmake/qy/qy-$kind-targets.cmake"; do
    [ -f "$prefix/$file" ] || fail "missing $file"
done
# The C++ page's other names, so that man finds it by each.
for name in qy::field qy::text_field qy::strsep_copy; do
    [ "$(readlink "$prefix/$man/$name.3cxx")" = qy::fields.3cxx ] ||
        fail "$man/$name.3cxx is not a link to qy::fields.3cxx"
done
[ "$#" -gt 0 ] || fail "no library files named"
for file in "$@"; do
    case $file in
    !*)
        [ ! -e "$prefix/${file#!}" ] || fail "a $kind build installed ${file#!}"
        ;;
    *"->"*)
        link=${file%%->*}
        [ "$(readlink "$prefix/$link")" = "${file#*->}" ] || fail "$link is not a link to ${file#*->}"
        ;;
    *)
        if [ ! -f "$prefix/$file" ] || [ -L "$prefix/$file" ]; then
            fail "missing $file"
        fi
        ;;
    esac
done
# qy.pc escapes the spaces in the paths it states.
grep -qxF "prefix=$(echo "$prefix" | sed 's/ /\\ /g')" "$prefix/$libdir/pkgconfig/qy.pc" ||
    fail "qy.pc does not state its prefix $prefix"

step "install with DESTDIR"
(export DESTDIR="$tmp/stage" && install_tree "$build" --prefix /opt/qy >/dev/null)
[ -f "$tmp/stage/opt/qy/include/qy.h" ] || fail "DESTDIR not honoured"
staged_pc=$tmp/stage/opt/qy/$libdir/pkgconfig
grep -qx "prefix=/opt/qy" "$staged_pc/qy.pc" || fail "the staged qy.pc does not state /opt/qy"
# A staged or moved tree is found by pkg-config's own means: its sysroot, or
# (for a lib/pkgconfig layout) a prefix taken from where qy.pc lies.
got=$(PKG_CONFIG_PATH=$staged_pc PKG_CONFIG_SYSROOT_DIR=$tmp/stage pkg-config --variable=includedir qy)
[ "$got" = "$tmp/stage/opt/qy/include" ] || fail "with a sysroot, qy.pc names $got"
if [ "$libdir" = lib ]; then
    got=$(PKG_CONFIG_PATH=$staged_pc pkg-config --define-prefix --variable=includedir qy)
    [ "$got" = "$tmp/stage/opt/qy/include" ] || fail "with --define-prefix, qy.pc names $got"
fi
echo "the install is laid out as it should be"
