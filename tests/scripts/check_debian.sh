#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian packages from a clean copy of the committed tree, holds
# them to lintian --pedantic (any tag not overridden with a reason fails), and
# builds and runs the consumers, shared and static, against the packages
# unpacked into a scratch root.
# Usage: check_debian.sh
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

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

root=$tmp/root
dpkg-deb -x "$tmp"/libqy1_*.deb "$root"
dpkg-deb -x "$tmp"/libqy-dev_*.deb "$root"
"$source_dir/tests/consumers/consume.sh" "$root/usr" shared
"$source_dir/tests/consumers/consume.sh" "$root/usr" static
