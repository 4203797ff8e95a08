#!/bin/sh
# SPDX-License-Identifier: MIT
# The records a release writes by hand besides qy.h's version, each checked
# against it: the Debian changelog's newest entry, released, the Debian package and
# symbols file named for the SONAME's number, the ABI's (which is not the
# version's major), each symbol no newer than the release, and a CHANGELOG.md
# section for the release.
# Usage: check_records.sh SOURCE_DIR VERSION ABI_VERSION
set -eu
source_dir=$1 version=$2 soversion=$3
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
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
    problem "debian/changelog's newest entry, $debian, is not of $version: add one (dch -v $version-1, then dch -r)"
[ "$distribution" != "UNRELEASED;" ] ||
    problem "debian/changelog's entry $debian is UNRELEASED: release it to unstable (dch -r)"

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

grep -q "^## $version — [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}$" "$source_dir/CHANGELOG.md" ||
    problem "CHANGELOG.md has no dated section for $version: a heading '## $version — YYYY-MM-DD'"

[ "$problems" = 0 ] || fail "the records above do not agree with qy.h's version, $version"
echo "the Debian changelog, packages and symbols file, and CHANGELOG.md agree with $version"
