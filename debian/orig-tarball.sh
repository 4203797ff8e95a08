#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the upstream tarball that the source package (format 3.0 (quilt))
# is built from, beside the tree, where dpkg-buildpackage -S looks for it:
# ../qy_VERSION.orig.tar.gz, the commit's tree less debian/, under
# qy-VERSION/.  VERSION is the upstream part of the version in the commit's
# debian/changelog.  The archive is git's, so the same commit always makes
# the same bytes.
# Usage: debian/orig-tarball.sh [COMMIT]    (from the top of the tree; HEAD by default)
set -eu
commit=${1:-HEAD}
version=$(git show "$commit:debian/changelog" | dpkg-parsechangelog -l - -S Version)
upstream=${version%-*}
[ -n "$upstream" ] || { echo "no version in $commit:debian/changelog" >&2; exit 1; }
tarball=../qy_$upstream.orig.tar.gz
git archive --prefix="qy-$upstream/" -o "$tarball" "$commit" -- . ':!debian'
echo "$tarball"
