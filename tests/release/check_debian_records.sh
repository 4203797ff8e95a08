#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian records of a release, each checked against qy.h's version and
# whether the tree is that release (RELEASED, 1 or 0): the Debian
# changelog's newest entry is of the version, released to a distribution in
# a release's tree and UNRELEASED in a tree after it; the Debian package and
# symbols file are named for the SONAME's number, the ABI's (which is not the
# version's major); each symbol is no newer than the version.  The upstream
# tarball has no debian/: there the check is skipped, outside CI.
# Usage: check_debian_records.sh SOURCE_DIR VERSION RELEASED ABI_VERSION
set -eu
source_dir=$1 version=$2 released=$3 soversion=$4
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
[ -f "$source_dir/debian/changelog" ] ||
    skip_outside_ci "$source_dir has no debian/changelog: the upstream tarball leaves debian/ out"
problems=0
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}
# Whether version A is no newer than version B.
not_newer() { [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$2" ]; }

# The newest entry's first line: qy (VERSION) DISTRIBUTION; urgency=...
read -r name debian distribution _ <"$source_dir/debian/changelog" || true
[ "$name" = qy ] || fail "debian/changelog has no entry for qy at its top"
debian=${debian#(}
debian=${debian%)}
upstream=${debian#*:}
upstream=${upstream%-*}
[ "$upstream" = "$version" ] ||
    problem "debian/changelog's newest entry, $debian, is not of $version: add one (dch -v $version-1)"
case $released$distribution in
1UNRELEASED\;) problem "debian/changelog's entry $debian is UNRELEASED, but qy.h says $version is released: release it (dch -r)" ;;
0UNRELEASED\;) ;;
0*) problem "debian/changelog's entry $debian is released to ${distribution%;}, but qy.h says $version is not released yet: make it UNRELEASED" ;;
esac

grep -qx "Package: libqy$soversion" "$source_dir/debian/control" ||
    problem "debian/control has no package libqy$soversion"
symbols=$source_dir/debian/libqy$soversion.symbols
if [ ! -f "$symbols" ]; then
    problem "there is no debian/libqy$soversion.symbols"
else
    head -n 1 "$symbols" | grep -q "^libqy\.so\.$soversion libqy$soversion " ||
        problem "$symbols is not for libqy.so.$soversion: $(head -n 1 "$symbols")"
    listed=$(sed -n 's/^ \([^ ]*\) \([^ ]*\)$/\1 \2/p' "$symbols")
    [ -n "$listed" ] || problem "$symbols lists no symbol"
    echo "$listed" | while read -r symbol since; do
        not_newer "$since" "$version" || { echo "FAIL: $symbol is listed from $since, after $version" >&2; exit 1; }
    done || problems=$((problems + 1))
fi

[ "$problems" = 0 ] || fail "the Debian records above do not agree with qy.h's version, $version (released: $released)"
echo "the Debian changelog, packages and symbols file agree with $version (released: $released)"
