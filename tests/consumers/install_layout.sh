#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks what lies where in the prefix a built qy was installed to; installs
# the build again with DESTDIR and checks that qy.pc states the prefix and
# that pkg-config finds the staged tree by its own means; installs each
# component on its own, which must share no file, and in a native shared
# build installs CPack's Debian package of each into one scratch root.
# Usage: install_layout.sh BUILD_DIR PREFIX shared|static LIBDIR FILE...
# LIBDIR is the library directory under the prefix; each FILE, relative to
# the prefix, is the library's: PATH must be a file, PATH->TARGET a link to
# TARGET, !PATH must not be there (the other kind of library).  CMake names
# them.  CMAKE and CPACK, from the environment, are the cmake to install
# with and its cpack.
set -eu
build=$1 prefix=$2 kind=$3 libdir=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

step "the installed prefix"
man=share/man/man3
for file in include/qy.h include/qy/call_checks.h include/qy/stop.h include/qy/cxx.h $man/qy_strsep_copy.3 $man/qy::fields.3cxx \
    share/doc/qy-dev/LICENSE "$libdir/pkgconfig/qy.pc" "$libdir/cmake/qy/qyConfig.cmake" \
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

step "the components, each on its own"
for component in Runtime Development; do
    install_tree "$build" --prefix "$tmp/$component" --component "$component" >/dev/null
    mkdir -p "$tmp/$component"
    (cd "$tmp/$component" && find . ! -type d | sort) >"$tmp/$component.files"
done
cat "$tmp/Runtime.files" "$tmp/Development.files"
shared_files=$(comm -12 "$tmp/Runtime.files" "$tmp/Development.files")
[ -z "$shared_files" ] || fail "both components install $shared_files"
cmp -s "$tmp/Development/share/doc/qy-dev/LICENSE" "$here/../../LICENSE" ||
    fail "the Development component has no licence"
if [ "$kind" = shared ]; then
    cmp -s "$tmp/Runtime/share/doc/qy/LICENSE" "$here/../../LICENSE" || fail "the Runtime component has no licence"
fi

if [ "$kind" = shared ] && [ -z "$TOOLCHAIN" ]; then
    # qy's Debian packages come from debian/; packages that CPack makes of
    # the components stand in for another packager's, which dpkg must take
    # together.
    step "CPack's Debian packages of the components, installed together"
    if ! command -v dpkg >/dev/null; then
        [ "${QY_CI:-0}" != 1 ] || fail "dpkg is not installed"
        skip "dpkg is not installed (Debian: dpkg): the components' Debian packages are not checked"
    fi
    # shellcheck disable=SC2086 # no option, or an option and a word
    "${CPACK:-cpack}" -G DEB -D CPACK_DEB_COMPONENT_INSTALL=ON -D "CPACK_PACKAGE_CONTACT=qy <qy@qy.invalid>" \
        ${CONFIG:+-C $CONFIG} \
        --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "cpack -G DEB"; }
    set -- "$tmp"/deb/*-Runtime.deb "$tmp"/deb/*-Development.deb
    if [ ! -f "$1" ] || [ ! -f "$2" ]; then
        cat "$tmp/log"
        fail "cpack made no package of each component"
    fi
    root=$tmp/root
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
    dpkg --force-not-root --force-script-chrootless --root="$root" --log=/dev/null -i "$@" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "the two packages do not install together"; }
    for file in usr/share/doc/qy/LICENSE usr/share/doc/qy-dev/LICENSE usr/include/qy.h; do
        [ -f "$root/$file" ] || fail "the packages did not install $file"
    done
fi
echo "the install is laid out as it should be"
