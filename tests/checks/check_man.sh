#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks a man page: "lint" runs mandoc's linter; "example" compiles and runs
# each program of EXAMPLES, in LANGUAGE (c or c++), and compares what it
# prints with the literal block that follows it on the page.  PROGRAMS is how
# many programs the page holds.  "date" holds the .Dd of SOURCE, a page's
# source in the git tree, to the date (UTC) of the last commit that changed
# its text, the .Dd line aside: its author's date, which a rebase keeps.  A
# text changed and not committed yet must carry today's date.  Without git or the history (the upstream tarball) it
# is skipped, outside CI.
# Usage: check_man.sh lint PAGE
#        check_man.sh example PAGE LANGUAGE PROGRAMS
#        check_man.sh date SOURCE
# Tools are taken from the environment: MANDOC, VERSION (the project's), CC,
# CXX, and what check_program and LTO in tests/lib.sh read (INCLUDE_DIR,
# LIBRARY or LIBS, LDFLAGS, EXE_SUFFIX); EMULATOR, the command that runs a
# target's program when cross-compiling.
set -eu
check=$1 page=$2 version=${VERSION:-}
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"

case $check in
lint)
    [ -x "${MANDOC:-}" ] || fail "no mandoc to run: MANDOC is '${MANDOC:-}'"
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
    name=$(sed -n 's/^\.Nm \([^ ]*\).*/\1/p' "$page" | sed -n 1p)
    [ -n "$name" ] || fail "$page names nothing"
    echo "$rendered" | grep -qF "$name" || fail "mandoc rendered no $name"
    # The footer names the library and the release the page belongs to.
    echo "$rendered" | tail -n 1 | grep -q "^qy $version " ||
        fail "the footer does not name qy $version: $(echo "$rendered" | tail -n 1)"
    [ -z "$out" ] || { echo "$out"; fail "mandoc's linter reported the above"; }
    ;;
example)
    language=$3 programs=$4
    case $language in
    c) compile="$CC -std=c99" suffix=c ;;
    c++) compile="$CXX -std=c++17" suffix=cpp ;;
    *) fail "unknown language $language" ;;
    esac
    # The literal blocks of EXAMPLES, one file each, with roff's \e turned
    # back into \.
    awk -v dir="$tmp" '/^\.Sh EXAMPLES/ { in_section = 1 } /^\.Sh / && !/EXAMPLES/ { in_section = 0 }
         in_section && /^\.Ed/ { in_block = 0 }
         in_block { gsub(/\\e/, "\\"); print > (dir "/block-" n) }
         in_section && /^\.Bd -literal/ { in_block = 1; n++ }' "$page"
    i=1 found=0
    while [ -f "$tmp/block-$i" ]; do
        next=$((i + 1))
        if ! grep -q '^#include' "$tmp/block-$i"; then
            i=$next
            continue
        fi
        found=$((found + 1))
        if [ ! -f "$tmp/block-$next" ] || grep -q '^#include' "$tmp/block-$next"; then
            fail "program $found of $page is not followed by what it prints"
        fi
        cp "$tmp/block-$i" "$tmp/example-$found.$suffix"
        check_program "$compile" "$tmp/example-$found.$suffix" "$tmp/block-$next" "program $found of $page"
        i=$((next + 1))
    done
    [ "$found" = "$programs" ] || fail "$page has $found programs in EXAMPLES, not $programs"
    ;;
date)
    need_tool git git
    dir=$(dirname "$page") file=$(basename "$page")
    git -C "$dir" ls-files --error-unmatch "$file" >/dev/null 2>&1 ||
        skip_outside_ci "git does not track $page: it is not in qy's work tree (the upstream tarball has no history)"
    [ "$(git -C "$dir" rev-parse --is-shallow-repository)" = false ] ||
        skip_outside_ci "$page is in a shallow clone, whose history may lack its last change"
    dd=$(sed -n 's/^\.Dd //p' "$page")
    [ -n "$dd" ] || fail "$page has no .Dd line"
    export TZ=UTC
    format='%B %-d, %Y'
    # Each change's lines but the date's: the first commit, newest first,
    # that changed any other line is the text's last change.
    text() { grep -v '^\.Dd ' "$@" || true; }
    git -C "$dir" show "HEAD:./$file" | text >"$tmp/committed"
    text "$page" >"$tmp/page"
    if ! cmp -s "$tmp/committed" "$tmp/page"; then
        changed=$(date +"$format") when="today, as its text is changed and not committed"
    else
        commit=$(git -C "$dir" log -p --unified=0 --format='commit %H' -- "$file" |
            awk '/^commit / { commit = $2; next }
                 /^(\+\+\+|---) / { next }
                 /^[-+]/ && !/^[-+]\.Dd / { print commit; exit }')
        [ -n "$commit" ] || fail "no commit changed the text of $page"
        changed=$(git -C "$dir" log -1 --format=%ad --date=format-local:"$format" "$commit")
        when="the date of $(git -C "$dir" log -1 --format='%h (%s)' "$commit"), the last change of its text"
    fi
    [ "$dd" = "$changed" ] || fail "$page is dated $dd: it must be $changed, $when"
    echo "$page is dated $dd, $when"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
