#!/bin/sh
# SPDX-License-Identifier: MIT
# The upstream records of a release, each checked against qy.h's version and
# whether the tree is that release (RELEASED, 1 or 0): CHANGELOG.md's first
# section is the release, dated, or "## Unreleased" in a tree after the last
# release, which carries the next version; and tests/release/releases.txt
# lists each earlier release, in order, every one with a dated section.
# Usage: check_records.sh SOURCE_DIR VERSION RELEASED
set -eu
source_dir=$1 version=$2 released=$3
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
problems=0
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}
# Whether version A is older than version B.
older() { [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | head -n 1)" = "$1" ]; }

changelog=$source_dir/CHANGELOG.md
first=$(grep -m 1 '^## ' "$changelog" || true)
dated=$(sed -n 's/^## \([0-9][0-9.]*\) — [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}$/\1/p' "$changelog")
[ -n "$dated" ] || fail "CHANGELOG.md has no dated section: '## X.Y.Z — YYYY-MM-DD'"
case $released in
1)
    echo "$first" | grep -q "^## $version — [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}$" ||
        problem "qy.h says $version is released, but CHANGELOG.md's first section is '$first', not '## $version — YYYY-MM-DD'"
    ! grep -q '^## Unreleased$' "$changelog" ||
        problem "qy.h says $version is released, but CHANGELOG.md keeps a '## Unreleased' section"
    ;;
0)
    [ "$first" = '## Unreleased' ] ||
        problem "qy.h says $version is not released yet (QY_VERSION_RELEASED 0), but CHANGELOG.md's first section is '$first', not '## Unreleased'"
    ! echo "$dated" | grep -qxF "$version" ||
        problem "qy.h says $version is not released yet, but CHANGELOG.md has a dated section for it: move the version on"
    ;;
*) fail "RELEASED is '$released', not 1 or 0" ;;
esac

# The releases recorded, oldest first; every dated section but the one of a
# release whose tree this is (recorded by the commit after it) is among them.
releases=$source_dir/tests/release/releases.txt
recorded=$(grep -v '^#' "$releases" || true)
[ -n "$recorded" ] || fail "$releases records no release"
last=
while read -r listed commit rest; do
    if ! echo "$listed" | grep -qx '[0-9]*\.[0-9]*\.[0-9]*' ||
        ! echo "$commit" | grep -qx '[0-9a-f]\{40\}' || [ -n "$rest" ]; then
        problem "$releases: '$listed $commit $rest' is not VERSION COMMIT (the full hash)"
        continue
    fi
    [ -z "$last" ] || older "$last" "$listed" || problem "$releases lists $listed after $last"
    echo "$dated" | grep -qxF "$listed" || problem "$releases lists $listed, which CHANGELOG.md has no dated section for"
    [ "$released" = 1 ] || older "$listed" "$version" ||
        problem "qy.h says $version, which is not newer than the release $listed that $releases records: move the version on"
    last=$listed
done <<LIST
$recorded
LIST
for section in $dated; do
    [ "$released" = 1 ] && [ "$section" = "$version" ] && continue
    echo "$recorded" | grep -q "^$section " ||
        problem "CHANGELOG.md dates $section, but $releases does not record it: add '$section COMMIT', the release's commit"
done

[ "$problems" = 0 ] || fail "the records above do not agree with qy.h's version, $version (released: $released)"
if [ "$released" = 1 ]; then
    echo "CHANGELOG.md and $releases agree with the release $version"
else
    echo "CHANGELOG.md and $releases agree with $version, not released yet"
fi
