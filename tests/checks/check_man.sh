#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the man page: "lint" runs mandoc's linter (skipped, exit 77, when
# mandoc is absent); "example" compiles and runs the EXAMPLES program.
# Usage: check_man.sh lint|example PAGE
# Tools are taken from the environment: MANDOC, VERSION (the project's), CC,
# INCLUDE_DIR, LIBRARY, LTO (as tests/lib.sh says),
# EMULATOR, the command that runs a target's program when cross-compiling, and
# EXE_SUFFIX, the target's ending for programs (.exe on Windows).
set -eu
check=$1 page=$2
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"

case $check in
lint)
    if [ -z "${MANDOC:-}" ] || [ ! -x "$MANDOC" ]; then
        skip "mandoc is not installed"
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
    [ "$status" = 0 ] || { echo "$out"; fail "mandoc exited with $status"; }
    # A linter that printed nothing must also have read the page.
    rendered=$(tool "$MANDOC" -Tascii "$page")
    echo "$rendered" | grep -q qy_strsep_copy || fail "mandoc rendered no qy_strsep_copy"
    # The footer names the library and the release the page belongs to.
    echo "$rendered" | tail -n 1 | grep -q "^qy $VERSION " ||
        fail "the footer does not name qy $VERSION: $(echo "$rendered" | tail -n 1)"
    [ -z "$out" ] || { echo "$out"; fail "mandoc's linter reported the above"; }
    ;;
example)
    # The literal block of EXAMPLES, with roff's \e turned back into \.
    awk '/^\.Sh EXAMPLES/ { in_section = 1 } /^\.Sh / && !/EXAMPLES/ { in_section = 0 }
         in_section && /^\.Ed/ { in_block = 0 }
         in_block { gsub(/\\e/, "\\"); print }
         in_section && /^\.Bd -literal/ { in_block = 1 }' "$page" >"$tmp/example.c"
    [ -s "$tmp/example.c" ] || fail "no example in $page"
    # shellcheck disable=SC2086 # no flag, or one
    "$CC" -std=c99 -Wall -Wextra -Werror $lto_link -I "$INCLUDE_DIR" -o "$tmp/example${EXE_SUFFIX:-}" \
        "$tmp/example.c" "$LIBRARY" -Wl,-rpath,"$(dirname "$LIBRARY")"
    # The loop is the plain one users copy: run_program caps it.
    expect_output "$tmp/example${EXE_SUFFIX:-}" "$(printf 'alice\n\na-rathe... (19 bytes)')" \
        "the example"
    cat "$tmp/out"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
