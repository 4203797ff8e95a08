#!/bin/sh
# SPDX-License-Identifier: MIT
# Lists a built Debian package and checks that it holds everything a user of
# the library needs, and that it depends on libc6.
# Usage: check_package.sh PACKAGE.deb
set -eu
deb=$1
contents=$(dpkg-deb -c "$deb")
echo "$contents"
dpkg-deb -f "$deb" Package Version Maintainer Depends Description

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for path in ./usr/include/qy.h '/libqy\.so\.1\.0\.0$' '/libqy\.so\.1 -> libqy\.so\.1\.0\.0$' \
    '/libqy\.so -> libqy\.so\.1$' /pkgconfig/qy.pc /cmake/qy/qyConfig.cmake \
    /cmake/qy/qyConfigVersion.cmake /cmake/qy/qyTargets.cmake \
    ./usr/share/man/man3/qy_strsep_copy.3; do
    echo "$contents" | grep -q -- "$path" || fail "package lacks $path"
done
dpkg-deb -f "$deb" Depends | grep -q '^libc6' || fail "package does not depend on libc6"
