#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks that the README shows what its programs print.  "programs" compiles
# and runs each program of LANGUAGE (c or c++: a ```c or ```cpp block that
# includes a header) and compares what it prints with the first ```text
# block after it; PROGRAMS is how many the README holds.  "example" runs
# PROGRAM, the example the quick start's first command ends by running, as
# that command does, and compares what it prints with the ```text block
# right after the first ```sh block.
# Usage: check_readme.sh programs README LANGUAGE PROGRAMS
#        check_readme.sh example README PROGRAM
# Tools are taken from the environment: CC, CXX, and what check_program and
# LTO in tests/lib.sh read (INCLUDE_DIR, LIBRARY or LIBS, LDFLAGS,
# EXE_SUFFIX); EMULATOR, the command that runs a target's program when
# cross-compiling.
set -eu
check=$1 readme=$2
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"

# Each fenced block, numbered in order: its language in lang-N, its lines in
# block-N.
awk -v dir="$tmp" '/^```/ {
        if (open) { open = 0; next }
        n++; open = 1; print substr($0, 4) > (dir "/lang-" n); printf "" > (dir "/block-" n); next
    }
    open { print > (dir "/block-" n) }' "$readme"
lang() { cat "$tmp/lang-$1"; }

case $check in
programs)
    language=$3 programs=$4
    case $language in
    c) fence=c compile="$CC -std=c99" ;;
    c++) fence=cpp compile="$CXX -std=c++11" ;;
    *) fail "unknown language $language" ;;
    esac
    i=1 found=0
    while [ -f "$tmp/lang-$i" ]; do
        if [ "$(lang "$i")" != "$fence" ] || ! grep -q '^#include' "$tmp/block-$i"; then
            i=$((i + 1))
            continue
        fi
        found=$((found + 1))
        shown=$((i + 1))
        while [ -f "$tmp/lang-$shown" ] && [ "$(lang "$shown")" != text ]; do
            shown=$((shown + 1))
        done
        [ -f "$tmp/lang-$shown" ] || fail "$language program $found of $readme is not followed by what it prints"
        cp "$tmp/block-$i" "$tmp/program-$found.$fence"
        check_program "$compile" "$tmp/program-$found.$fence" "$tmp/block-$shown" "$language program $found of $readme"
        i=$((i + 1))
    done
    [ "$found" = "$programs" ] || fail "$readme has $found $language programs, not $programs"
    ;;
example)
    program=$3
    i=1
    while [ -f "$tmp/lang-$i" ] && [ "$(lang "$i")" != sh ]; do
        i=$((i + 1))
    done
    [ -f "$tmp/lang-$i" ] || fail "$readme has no shell block"
    command=$(sed -n 1p "$tmp/block-$i")
    name=$(basename "$program" "${EXE_SUFFIX:-}")
    case $command in
    *"/$name") ;;
    *) fail "the quick start's first command does not end by running $name alone: $command" ;;
    esac
    shown=$((i + 1))
    if [ ! -f "$tmp/lang-$shown" ] || [ "$(lang "$shown")" != text ]; then
        fail "the quick start's commands are not followed by what the first prints"
    fi
    expect_output "$program" "$(cat "$tmp/block-$shown")" "$name"
    cat "$tmp/out"
    ;;
*)
    fail "unknown check $check"
    ;;
esac
