#!/bin/sh
# SPDX-License-Identifier: MIT
# Unpacks the CPack tarball into a directory it was not made in and builds and
# runs the consumers against it, which holds only if the package is
# relocatable.
# Usage: check_tarball.sh TARBALL
set -eu
tarball=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tar -xzf "$tarball" -C "$tmp"
header=$(find "$tmp" -path '*/include/qy.h')
[ -n "$header" ] || { echo "FAIL: no include/qy.h in $tarball" >&2; exit 1; }
"$source_dir/tests/consumers/consume.sh" "$(dirname "$(dirname "$header")")" shared
