#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the upstream tarball that the source package (format 3.0 (quilt))
# is built from, beside the tree, where dpkg-buildpackage -S looks for it:
# ../qy_VERSION.orig.tar.gz, a tree less debian/, under qy-VERSION/.
# VERSION is the upstream part of the version in the commit's
# debian/changelog.  A release that tests/release/releases.txt records is
# made from its recorded commit alone, so every Debian revision of it has
# the same upstream tarball, and a commit whose upstream tree is not that
# release's is refused; any other version, one not released yet among
# them, is made from the commit.  The archive is git's, so the same commit
# always makes the same bytes.
# Usage: debian/orig-tarball.sh [COMMIT]    (from the top of the tree; HEAD by default)
set -eu
commit=${1:-HEAD}
version=$(git show "$commit:debian/changelog" | dpkg-parsechangelog -l - -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
[ -n "$upstream" ] || { echo "no version in $commit:debian/changelog" >&2; exit 1; }
# The record grows with the history: the work tree's knows every release
# that the commit's does.
record=tests/release/releases.txt
release=$(sed -n "s/^$upstream \([0-9a-f]*\)$/\1/p" "$record")
if [ -n "$release" ]; then
    git diff --quiet "$release" "$commit" -- . ':!debian' ":!$record" || {
        echo "$commit's upstream tree is not that of the release $upstream, $release ($record)" >&2
        exit 1
    }
    commit=$release
fi
tarball=../qy_$upstream.orig.tar.gz
git archive --prefix="qy-$upstream/" -o "$tarball" "$commit" -- . ':!debian'
echo "$tarball"
