#!/bin/sh
# SPDX-License-Identifier: MIT
# A version names one tree.  Each release that tests/release/releases.txt
# records is a commit of this history whose qy.h says that version; and a
# tree whose qy.h claims a release (RELEASED 1) is that release's tree,
# debian/ and the record aside: the recorded commit's, or, before the commit
# after it records it, that of the last commit that changed qy.h, which is
# the one that released it.  The work tree is compared, uncommitted changes
# and all; a qy.h changed but not committed is a release being made.  It
# needs git and the repository: the upstream tarball has neither, and there
# the check is skipped, outside CI.
# Usage: check_tree.sh SOURCE_DIR VERSION RELEASED
set -eu
source_dir=$1 version=$2 released=$3
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_tool git git
top=$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) || true
[ "$top" = "$(cd "$source_dir" && pwd -P)" ] ||
    skip_outside_ci "$source_dir is not a git work tree of its own (the upstream tarball has no history)"
cd "$source_dir"
[ "$(git rev-parse --is-shallow-repository)" = false ] ||
    skip_outside_ci "$source_dir is a shallow clone, whose history lacks the releases"
record=tests/release/releases.txt
# What a release's tree is compared by.
upstream() { echo . ':!debian' ":!$record"; }
# The version that qy.h says at COMMIT.
version_at() {
    git show "$1:include/qy.h" |
        sed -n 's/^#define QY_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' | paste -sd.
}

grep -v '^#' "$record" >"$tmp/recorded" || fail "$record records no release"
while read -r listed commit; do
    git cat-file -e "$commit^{commit}" 2>/dev/null || fail "$record names $commit for $listed, which this history lacks"
    git merge-base --is-ancestor "$commit" HEAD || fail "$record names $commit for $listed, which is not in HEAD's history"
    at=$(version_at "$commit")
    [ "$at" = "$listed" ] || fail "$record names $commit for $listed, but its qy.h says $at"
done <"$tmp/recorded"
echo "$(wc -l <"$tmp/recorded") releases recorded, each a commit of this history with its version"

[ "$released" = 1 ] || {
    echo "qy.h says $version is not released yet: no release claims this tree"
    exit 0
}
commit=$(sed -n "s/^$version \([0-9a-f]*\)$/\1/p" "$tmp/recorded")
if [ -z "$commit" ]; then
    if ! git diff --quiet HEAD -- include/qy.h; then
        echo "qy.h is changed and not committed: $version is being released in this tree"
        exit 0
    fi
    commit=$(git log -1 --format=%H -- include/qy.h)
    how="the last commit that changed qy.h, which released it ($commit)"
else
    how="its commit in $record ($commit)"
fi
# shellcheck disable=SC2046 # the pathspecs are words
if ! git diff --quiet "$commit" -- $(upstream); then
    # shellcheck disable=SC2046
    git diff --stat "$commit" -- $(upstream) | tail -n 20
    fail "qy.h claims the release $version, but this tree is not its tree, $how: move the version on (QY_VERSION_RELEASED 0, the next version)"
fi
echo "this tree is the release $version: $how"
