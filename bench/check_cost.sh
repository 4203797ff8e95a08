#!/bin/sh
# SPDX-License-Identifier: MIT
# What the C++ interface costs beside the plain loop over qy_strsep_copy that
# does the same work, in each shape of bench/cost/: instructions per field,
# counted by callgrind over 8-byte fields through the shared library, at
# -O2, -O1, -Os, -O3 and -O2 -flto with -DNDEBUG.  Each file holds its shape
# twice: the C++ interface, and under QY_COST_LOOP the plain loop.  Prints each one's
# figures and their ratio, and fails when a ratio exceeds LIMIT, or when the
# two print different results.  Each program walks the text it is
# given, once with 1000 fields and once with 11000: the difference is the
# cost of 10000, without the program's start and end.
# Usage: check_cost.sh VALGRIND COMPILER STANDARD INCLUDE_DIR LIBRARY LIMIT
set -eu
valgrind=$1 compiler=$2 standard=$3 include=$4 library=$5 limit=$6
# shellcheck source=../tests/lib.sh
. "$(dirname "$0")/../tests/lib.sh"
sources=$(cd "$(dirname "$0")/cost" && pwd)

# TEXT N: N fields of 8 letters, the first of each cycling through a-z.
text() {
    awk -v n="$1" 'BEGIN {
        letters = "abcdefghijklmnopqrstuvwxyzabcdefg"
        for (i = 0; i < n; i++)
            printf "%s%s", i ? "," : "", substr(letters, i % 26 + 1, 8)
    }'
}
small=$(text 1000)
large=$(text 11000)

# instructions PROGRAM TEXT: what the run executes, in all; its output is
# appended to $tmp/outputs.  A wrong routine could walk for ever: each run
# has a minute.
instructions() {
    timeout 60 "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" "$2" \
        >"$tmp/out" 2>"$tmp/err" || fail "$1 exits with $? under callgrind: $(cat "$tmp/err")"
    [ -s "$tmp/out" ] || fail "$1 printed nothing"
    cat "$tmp/out" >>"$tmp/outputs"
    count=$(sed -n 's/^==[0-9]*== I *refs: *//p' "$tmp/err" | tr -d ,)
    [ -n "$count" ] || fail "callgrind printed no count for $1: $(cat "$tmp/err")"
    echo "$count"
}

printf '%s, -std=%s: instructions per field\n' "$("$compiler" --version | sed -n 1p)" "$standard"
printf '%-18s %-9s %8s %8s %7s\n' shape level loop range ratio
over=0
for source in "$sources"/*.cpp; do
    shape=$(basename "$source" .cpp)
    # A level of two flags is written with _ for the space between them.
    for level in -O2 -O1 -Os -O3 -O2_-flto; do
        flags=$(echo "$level" | tr _ ' ')
        figures=
        # --as-needed: a program that uses nothing of the C++ runtime does
        # not load it, which only lengthens each run under callgrind.
        for variant in loop range; do
            program=$tmp/$shape-$variant
            define=
            [ "$variant" = range ] || define=-DQY_COST_LOOP
            # shellcheck disable=SC2086 # the flags are words
            "$compiler" "-std=$standard" $flags -DNDEBUG $define -Wall -Wextra -Werror \
                -I "$include" "$source" -Wl,--as-needed "$library" -Wl,-rpath,"$(dirname "$library")" \
                -o "$program" || fail "$compiler does not build $shape ($variant, $flags)"
            : >"$tmp/outputs"
            before=$(instructions "$program" "$small")
            after=$(instructions "$program" "$large")
            figures="$figures $before $after"
            mv "$tmp/outputs" "$tmp/outputs-$variant"
        done
        cmp -s "$tmp/outputs-loop" "$tmp/outputs-range" ||
            fail "$shape ($flags): the range printed $(cat "$tmp/outputs-range"), the loop $(cat "$tmp/outputs-loop")"
        # shellcheck disable=SC2086 # the figures are words
        line=$(echo $figures | awk -v shape="$shape" -v level="$flags" -v limit="$limit" '{
            loop = ($2 - $1) / 10000
            range = ($4 - $3) / 10000
            ratio = range / loop
            printf "%-18s %-9s %8.1f %8.1f %7.3f%s\n", shape, level, loop, range, ratio,
                   (ratio > limit ? "  over " limit : "")
        }')
        echo "$line"
        case $line in *over*) over=$((over + 1)) ;; esac
    done
done
[ "$over" = 0 ] || fail "$over of the ratios exceed $limit"
