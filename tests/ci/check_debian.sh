#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a clean copy of the committed tree, as a
# user, in a fresh minimal root of a Debian release (RELEASE, or this
# machine's) that holds
# build-essential, dpkg-dev and what debian/control asks for alone: first
# with the nocheck profile, which must need no test framework and build no
# tests, then the packages, whose tests must all run and pass, then the
# source package.  Holds both to lintian --pedantic -I, run there as the
# user (any tag not overridden with a reason fails, and so does an override
# that applies to nothing), and the packages to piuparts' install and purge
# test in another fresh root; builds and runs the consumers, shared and
# static, against the packages unpacked into a scratch root, and checks what
# pkg-config prints for the installed qy.pc.  The packages of another release
# are built and linted there alone: what follows the build runs on this
# machine, with this release's tools.
# Usage: check_debian.sh [RELEASE]
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_chroot "the check of the Debian packages (they are built and installed in fresh roots)"
need_tool piuparts piuparts
need_tool dpkg-parsechangelog dpkg-dev
machine=$(machine_release)
release=${1:-$machine}
base=$("$source_dir/tests/ci/debian_root.sh" "$release")

build_root=$tmp/build-root
unpack_root "$base" "$build_root"
in_root "$build_root" root useradd -m qy
tree=/home/qy/qy
git clone -q "$source_dir" "$build_root$tree"
orig=$(cd "$build_root$tree" && debian/orig-tarball.sh)
in_root "$build_root" root chown -R qy:qy "$tree" "$tree/$orig"
# Runs the command line COMMAND in the tree, as root (to install) or as the
# user (to build), its output in LOG.
in_tree() {
    in_root "$build_root" "$1" sh -c "cd $tree && DEBIAN_FRONTEND=noninteractive $2" >"$tmp/$3" 2>&1 ||
        { tail -n 50 "$tmp/$3"; fail "$2 failed, in the build root"; }
}
apt_install='apt-get install -y -q --no-install-recommends'
in_tree root "apt-get update -q && $apt_install build-essential dpkg-dev &&
    apt-get build-dep -y -q --no-install-recommends -Pnocheck ./" apt-nocheck.log

# A nocheck build needs no test framework and builds no tests.
in_tree qy 'DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -us -uc -b -Pnocheck' nocheck.log
grep -q 'QY_BUILD_TESTS=OFF' "$tmp/nocheck.log" || fail "the nocheck build was not configured without tests"
[ -z "$(find "$build_root$tree" -name 'qy_tests*' -type f)" ] || fail "the nocheck build built the tests"
echo "the nocheck build passed, and built no tests"

in_tree root 'apt-get build-dep -y -q --no-install-recommends ./' apt.log
in_tree qy 'dpkg-buildpackage -us -uc -b' build.log
# Its tests ran, and none of them was skipped for want of a tool that
# debian/control does not ask for.
grep -q '^100% tests passed, 0 tests failed out of [1-9]' "$tmp/build.log" ||
    { tail -n 30 "$tmp/build.log"; fail "the packages' build ran no tests"; }
! grep -q 'The following tests did not run' "$tmp/build.log" ||
    { sed -n '/The following tests did not run/,$p' "$tmp/build.log"; fail "the packages' build skipped tests"; }
echo "the packages' build, in the build root as a user:"
grep '^100% tests passed' "$tmp/build.log"
tail -n 4 "$tmp/build.log"
in_tree qy 'dpkg-buildpackage -us -uc -S' source.log
echo "the source package, from $orig:"
tail -n 4 "$tmp/source.log"

for package in libqy1 libqy-dev libqy1-dbgsym; do
    ls "$build_root/home/qy/${package}_"*.*deb >/dev/null 2>&1 || fail "no $package package"
done

# lintian as a user, as it asks to be run, in the build root.  Unstable's
# lintian, the newest, sees every tag: one debian/ serves every release, so
# its Standards-Version is unstable's, and the overrides are for what
# unstable's lintian asks and the older releases' debhelper and dpkg cannot
# give.  An older release's lintian knows neither that Standards-Version
# yet, as a backport's does not, nor some of those tags (an override of a
# tag it does not know is an alien tag to it, one that no tag of its own
# uses is unused), and says so; it must find nothing else.
in_tree root "$apt_install lintian" apt-lintian.log
changes='../qy_*.changes'
lintian_status=0
in_root "$build_root" qy sh -c "cd $tree && lintian --pedantic -I --fail-on error,warning,info,pedantic $changes" \
    >"$tmp/lintian.log" 2>&1 || lintian_status=$?
# A failure is told by a tag, or else lintian itself failed.
[ "$lintian_status" = 0 ] || grep -q '^[EWIP]: ' "$tmp/lintian.log" ||
    { cat "$tmp/lintian.log"; fail "lintian failed ($lintian_status)"; }
if [ "$release" != sid ]; then
    grep '^[EWIP]: ' "$tmp/lintian.log" || true
    echo "(unstable's Standards-Version and overrides, which this release's lintian does not know yet)"
    sed -i '/^W: qy source: newer-standards-version /d; /^I: qy source: unused-override /d
            /^E: qy source: alien-tag /d; /^N: [0-9]* hints\? overridden/d' "$tmp/lintian.log"
fi
[ ! -s "$tmp/lintian.log" ] || { cat "$tmp/lintian.log"; fail "lintian printed tags"; }
echo "lintian --pedantic -I on the packages and the source package: clean, overrides:"
in_tree qy "lintian --pedantic -I --show-overrides --fail-on none $changes" lintian.log
cat "$tmp/lintian.log"
grep -q '^O: ' "$tmp/lintian.log" || fail "lintian showed no override: it read nothing"
[ "$release" = "$machine" ] || exit 0

mkdir "$tmp/out"
cp "$build_root"/home/qy/*.*deb "$tmp/out"

# The packages install into a minimal system of this Debian release and purge
# without a trace; there is no earlier qy in the archive to upgrade from.  The
# base is the shared root, with the archive it was made from: piuparts would
# find none on a machine whose apt sources are all in deb822 files.
piuparts --basetgz "$base" --keep-sources-list -d "$release" --no-upgrade-test \
    "$tmp"/out/libqy1_*.deb "$tmp"/out/libqy-dev_*.deb >"$tmp/piuparts.log" 2>&1 ||
    { tail -n 50 "$tmp/piuparts.log"; fail "piuparts failed"; }
grep -q 'PASS: All tests' "$tmp/piuparts.log" || { tail -n 20 "$tmp/piuparts.log"; fail "piuparts passed nothing"; }
echo "piuparts in $release: install and purge passed"

root=$tmp/root
dpkg-deb -x "$tmp"/out/libqy1_*.deb "$root"
dpkg-deb -x "$tmp"/out/libqy-dev_*.deb "$root"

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
# pkg-config puts a space after the flags, pkgconf 2.5 before them.
flags=$(printf '%s' "$flags" | sed 's/^ *//; s/ *$//')
[ "$flags" = -lqy ] || fail "the installed qy.pc prints more than -lqy"

# The unpacked tree is a sysroot to pkg-config.
export PKG_CONFIG_SYSROOT_DIR="$root"
"$source_dir/tests/consumers/consume.sh" "$root/usr" shared
"$source_dir/tests/consumers/consume.sh" "$root/usr" static


# The packages' own tests (debian/tests), which autopkgtest runs from the
# source package against the packages built above, in another fresh root,
# where each test's Depends alone are installed: the null virt-server runs
# them in that root itself.
test_root=$tmp/test-root
unpack_root "$base" "$test_root"
mkdir "$test_root/srv/qy"
cp "$tmp"/out/libqy1_*.deb "$tmp"/out/libqy-dev_*.deb "$test_root/srv/qy/"
dpkg-source -x "$build_root"/home/qy/qy_*.dsc "$test_root/srv/qy/source" >"$tmp/dpkg-source.log" 2>&1 ||
    { cat "$tmp/dpkg-source.log"; fail "dpkg-source could not unpack the source package"; }
in_root "$test_root" root sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive $apt_install autopkgtest" \
    >"$tmp/apt-autopkgtest.log" 2>&1 || { tail -n 30 "$tmp/apt-autopkgtest.log"; fail "autopkgtest could not be installed"; }
status=0
in_root "$test_root" root sh -c 'cd /srv/qy && autopkgtest --output-dir results source/ ./*.deb -- null' \
    >"$tmp/autopkgtest.log" 2>&1 || status=$?
summary=$test_root/srv/qy/results/summary
[ "$status" = 0 ] || { tail -n 60 "$tmp/autopkgtest.log"; fail "autopkgtest exited with $status"; }
tests=$(sed -n 's/^Tests: //p' "$source_dir/debian/tests/control" | wc -w)
passed=$(grep -c ' PASS$' "$summary" || true)
cat "$summary"
if [ "$passed" != "$tests" ] || [ "$(wc -l <"$summary")" != "$tests" ]; then
    fail "autopkgtest passed $passed of the $tests tests of debian/tests/control"
fi
echo "autopkgtest with the null virt-server, in a fresh root: the packages' $tests tests passed"

# A cross build without nocheck, for arm64, in the build root as the user:
# it builds and runs no tests (they would run arm64's programs), so it
# needs none of their tools, which the cross profile leaves out.  The cross
# compilers and arm64's C library are what sbuild gives a cross build.
in_tree root "dpkg --add-architecture arm64 && apt-get update -q &&
    $apt_install crossbuild-essential-arm64 libc6-dev:arm64 &&
    apt-get build-dep -y -q --no-install-recommends -a arm64 -Pcross ./" apt-cross.log
in_tree qy 'dpkg-buildpackage -a arm64 -Pcross -us -uc -b' cross.log
grep -q 'QY_BUILD_TESTS=OFF' "$tmp/cross.log" || fail "the cross build was not configured without tests"
! grep -q 'ctest' "$tmp/cross.log" || fail "the cross build ran the tests"
dpkg-deb -c "$build_root"/home/qy/libqy1_*_arm64.deb | grep -q '/usr/lib/aarch64-linux-gnu/libqy\.so\.1 ' ||
    fail "libqy1 for arm64 holds no /usr/lib/aarch64-linux-gnu/libqy.so.1"
echo "the cross build for arm64, without nocheck, built no tests:"
tail -n 3 "$tmp/cross.log"
