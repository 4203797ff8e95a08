#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the man page: "lint" runs mandoc's linter (skipped, exit 77, when
# mandoc is absent); "example" compiles and runs the EXAMPLES program.
# Usage: check_man.sh lint|example PAGE
# Tools are taken from the environment: MANDOC, VERSION (the project's), CC,
# INCLUDE_DIR, LIBRARY,
# EMULATOR, the command that runs a target's program when cross-compiling, and
# EXE_SUFFIX, the target's ending for programs (.exe on Windows).
set -eu
check=$1 page=$2

case $check in
lint)
    if [ -z "${MANDOC:-}" ] || [ ! -x "$MANDOC" ]; then
        echo "mandoc is not installed"
        exit 77
    fi
    # The default level, cross references included; a note that the
    # machine's own mandoc.db is out of date says nothing about the page, and
    # the style note on .Os is about pages of the system itself: a library's
    # page names the library and its release there.
    status=0
    out=$("$MANDOC" -Tlint "$page" 2>&1) || status=$?
    out=$(printf '%s\n' "$out" |
        grep -v -e 'outdated mandoc.db' -e 'STYLE: operating system explicitly specified: Os qy ' ||
        true)
    [ -n "$out" ] || status=0
    [ "$status" = 0 ] || { echo "$out"; echo "mandoc exited with $status"; exit 1; }
    # A linter that printed nothing must also have read the page.
    rendered=$("$MANDOC" -Tascii "$page")
    echo "$rendered" | grep -q qy_strsep_copy || { echo "mandoc rendered nothing"; exit 1; }
    # The footer names the library and the release the page belongs to.
    echo "$rendered" | tail -n 1 | grep -q "^qy $VERSION " ||
        { echo "the footer does not name qy $VERSION: $(echo "$rendered" | tail -n 1)"; exit 1; }
    [ -z "$out" ] || { echo "$out"; exit 1; }
    ;;
example)
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    # The literal block of EXAMPLES, with roff's \e turned back into \.
    awk '/^\.Sh EXAMPLES/ { in_section = 1 } /^\.Sh / && !/EXAMPLES/ { in_section = 0 }
         in_section && /^\.Ed/ { in_block = 0 }
         in_block { gsub(/\\e/, "\\"); print }
         in_section && /^\.Bd -literal/ { in_block = 1 }' "$page" >"$tmp/example.c"
    [ -s "$tmp/example.c" ] || { echo "no example in $page"; exit 1; }
    "$CC" -std=c99 -Wall -Wextra -Werror -I "$INCLUDE_DIR" -o "$tmp/example${EXE_SUFFIX:-}" \
        "$tmp/example.c" "$LIBRARY" -Wl,-rpath,"$(dirname "$LIBRARY")"
    # A wrong routine can make the loop endless: the output is capped at
    # 64 KiB and the run at a minute, and it must be the fields of the record.
    # shellcheck disable=SC2086 # the emulator is a command with its arguments
    (ulimit -f 128 && timeout 60 ${EMULATOR:-} "$tmp/example${EXE_SUFFIX:-}" >"$tmp/raw") ||
        { echo "the example failed"; exit 1; }
    # Windows programs end their lines with \r\n.
    tr -d '\r' <"$tmp/raw" >"$tmp/out"
    cat "$tmp/out"
    printf 'alice\n\na-rathe... (19 bytes)\n' | cmp -s - "$tmp/out" ||
        { echo "the example printed something else"; exit 1; }
    ;;
*)
    echo "unknown check $check" >&2
    exit 2
    ;;
esac
