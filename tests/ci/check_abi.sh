#!/bin/sh
# SPDX-License-Identifier: MIT
# Compares the shared library's ABI with the committed baseline, failing on
# any difference abidiff reports (its exit status is not 0).  abidiff sees
# types only through debug information and passes a library that has none, so
# that is checked first.
# Usage: check_abi.sh BASELINE LIBRARY
#        check_abi.sh --update BASELINE LIBRARY   (rewrites the baseline)
set -eu
update=
if [ "$1" = --update ]; then
    update=1
    shift
fi
baseline=$1 library=$2
: "${READELF:=readelf}" "${ABIDIFF:=abidiff}" "${ABIDW:=abidw}"
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
sections=$("$READELF" -S -W "$library") || fail "$READELF failed on $library"
echo "$sections" | grep -q '\.debug_info' || fail "$library has no debug information"

if [ -n "$update" ]; then
    # The source tree's own path is left out too, so the baseline does not
    # depend on where it was made.
    source_dir=$(cd "$(dirname "$0")/../.." && pwd)
    "$ABIDW" --no-corpus-path --no-show-locs --no-comp-dir-path "$library" |
        sed "s|path='$source_dir/|path='|" >"$baseline" || fail "abidw failed"
    grep -q '<abi-corpus' "$baseline" || fail "abidw wrote no ABI corpus"
    echo "wrote $baseline"
    exit 0
fi
[ -s "$baseline" ] || fail "no baseline at $baseline"
if "$ABIDIFF" "$baseline" "$library"; then
    echo "the ABI matches $baseline"
else
    fail "abidiff exited with $? against $baseline"
fi
