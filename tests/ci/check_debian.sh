#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a clean copy of the committed tree, holds
# them to lintian --pedantic (any tag not overridden with a reason fails) and
# to piuparts' install and purge test in a fresh chroot of this release, and
# builds and runs the consumers, shared and static, against the packages
# unpacked into a scratch root; checks what pkg-config prints for the
# installed qy.pc, and that a nocheck build builds no tests.
# Usage: check_debian.sh
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_chroot "the check of the Debian packages (piuparts installs them in a fresh root)"

git clone -q "$source_dir" "$tmp/qy"
(cd "$tmp/qy" && dpkg-buildpackage -us -uc -b >"$tmp/build.log" 2>&1) ||
    { tail -n 50 "$tmp/build.log"; fail "dpkg-buildpackage failed"; }
for package in libqy1 libqy-dev libqy1-dbgsym; do
    ls "$tmp/${package}_"*.*deb >/dev/null 2>&1 || fail "no $package package"
done
changes=$(ls "$tmp"/qy_*.changes)

lint=$(lintian --pedantic --fail-on error,warning,info,pedantic "$changes" 2>/dev/null) ||
    { echo "$lint"; fail "lintian found something"; }
[ -z "$lint" ] || { echo "$lint"; fail "lintian printed tags"; }
echo "lintian --pedantic: clean, overrides:"
lintian --pedantic --show-overrides "$changes" 2>/dev/null

# The packages install into a minimal system of this Debian release and purge
# without a trace; there is no earlier qy in the archive to upgrade from.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
[ -n "$codename" ] || fail "no VERSION_CODENAME in /etc/os-release"
piuparts -d "$codename" -m http://deb.debian.org/debian --no-upgrade-test \
    "$tmp"/libqy1_*.deb "$tmp"/libqy-dev_*.deb >"$tmp/piuparts.log" 2>&1 ||
    { tail -n 50 "$tmp/piuparts.log"; fail "piuparts failed"; }
grep -q 'PASS: All tests' "$tmp/piuparts.log" || { tail -n 20 "$tmp/piuparts.log"; fail "piuparts passed nothing"; }
echo "piuparts in $codename: install and purge passed"

root=$tmp/root
dpkg-deb -x "$tmp"/libqy1_*.deb "$root"
dpkg-deb -x "$tmp"/libqy-dev_*.deb "$root"

# qy.pc where the packages put it, seen in a private mount namespace, so the
# machine's /usr is never written: pkg-config leaves the system directories
# out, as it does for every other library.
system_pc=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig
[ -d "$system_pc" ] || system_pc=/usr/share/pkgconfig
# shellcheck disable=SC2016 # expanded by the inner shell
flags=$(unshare -m sh -c 'mount --bind "$1" "$2" && pkg-config --cflags --libs qy' sh \
    "$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/pkgconfig" "$system_pc") ||
    fail "pkg-config in the mount namespace failed"
echo "pkg-config --cflags --libs qy, installed: $flags"
# pkg-config ends its output with a space.
[ "${flags% }" = -lqy ] || fail "the installed qy.pc prints more than -lqy"

# The unpacked tree is a sysroot to pkg-config.
export PKG_CONFIG_SYSROOT_DIR="$root"
"$source_dir/tests/consumers/consume.sh" "$root/usr" shared
"$source_dir/tests/consumers/consume.sh" "$root/usr" static

# A nocheck build needs no test framework and builds no tests.
(cd "$tmp/qy" && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck \
    >"$tmp/nocheck.log" 2>&1) || { tail -n 50 "$tmp/nocheck.log"; fail "the nocheck build failed"; }
grep -q 'QY_BUILD_TESTS=OFF' "$tmp/nocheck.log" || fail "the nocheck build was not configured without tests"
[ -z "$(find "$tmp/qy" -name 'qy_tests*' -type f)" ] || fail "the nocheck build built the tests"
