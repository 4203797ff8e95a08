#!/bin/sh
# SPDX-License-Identifier: MIT
# Unpacks the CPack tarball into a directory it was not made in, checks that
# it is shaped like a prefix (include/, lib/ and share/ right under its top
# directory, which is named for the version, system and processor), and
# builds and runs the consumers against it, which holds only if the package
# is relocatable.
# Usage: check_tarball.sh TARBALL
set -eu
tarball=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
tar -xzf "$tarball" -C "$tmp"
top=$(cd "$tmp" && ls)
echo "top directory: $top"
case $top in
qy-[0-9]*.[0-9]*.[0-9]*-*-"$(uname -m)") ;;
*) fail "the top directory $top is not qy-VERSION-SYSTEM-$(uname -m)" ;;
esac
for dir in include lib share; do
    [ -d "$tmp/$top/$dir" ] || fail "no $dir/ right under $top"
done
for header in qy.h qy/call_checks.h qy/stop.h qy/cxx.h; do
    [ -f "$tmp/$top/include/$header" ] || fail "no include/$header in $tarball"
done
cmp -s "$tmp/$top/share/doc/qy/LICENSE" "$source_dir/LICENSE" || fail "no LICENSE in $tarball"
# pkg-config's own relocation finds the same prefix as qy.pc does alone.
got=$(PKG_CONFIG_PATH="$tmp/$top/lib/pkgconfig" pkg-config --define-prefix --variable=includedir qy)
[ "$got" = "$tmp/$top/include" ] || fail "pkg-config --define-prefix names $got"
"$source_dir/tests/consumers/consume.sh" "$tmp/$top" shared
