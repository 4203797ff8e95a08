#!/bin/sh
# SPDX-License-Identifier: MIT
# The checks of qy_strsep_copy's limit at the call site, with one compiler,
# in C and in C++: a constant limit the buffer cannot hold warns at the
# caller's line and still links; correct calls get no diagnostic under
# -Werror, with or without optimisation and _FORTIFY_SOURCE; under
# _FORTIFY_SOURCE a field that does not fit stops the program, through
# glibc's fortify check where there is one, and one that fits is copied as
# usual; on glibc, each call has a stop of its own, at the call's line; a
# char * position gets in C the verdict that the plain declaration gives (a
# warning, and walks; GCC 14 and later refuse it), and in C++ the same
# refusal; a buffer of unknown size costs no code.
# Usage: check_calls.sh CC CXX INCLUDE_DIR LIBRARY [FLAGS...]
# (FLAGS: the build's own compiler flags; OBJDUMP, ADDR2LINE and LTO from the
# environment).
set -eu
cc=$1 cxx=$2 include=$3 library=$4
shift 4
# The build's flags come first, so that each case's own optimisation and
# _FORTIFY_SOURCE level are the ones in force.
build_flags=$*
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
sources=$(cd "$(dirname "$0")/../calls" && pwd)

# build LANGUAGE SOURCE FLAGS...: compiles and links $tmp/prog; the
# compiler's messages are in $tmp/diagnostics.
build() {
    language=$1 source=$2
    shift 2
    compiler=$cc
    [ "$language" = c ] || compiler=$cxx
    # shellcheck disable=SC2086 # the build's flags are words
    "$compiler" -x "$language" -Wall -Wextra $build_flags -U_FORTIFY_SOURCE "$@" -I "$include" \
        -c "$sources/$source" \
        -o "$tmp/prog.o" 2>"$tmp/diagnostics" || { cat "$tmp/diagnostics"; return 1; }
    cat "$tmp/diagnostics"
    # Linked by the C++ driver: a sanitized static qy needs the C++ runtime.
    # shellcheck disable=SC2086
    "$cxx" $build_flags $lto_link "$@" "$tmp/prog.o" "$library" -Wl,-rpath,"$(dirname "$library")" -o "$tmp/prog" ||
        fail "$source ($language $*) does not link"
}

# expect_copy EXPECTED ARGS...: the program must print EXPECTED and exit 0.
expect_copy() {
    expected=$1
    shift
    run_program "$tmp/prog" "$@" || fail "overflow $* ($language $flags) exits $run_status"
    [ "$(cat "$tmp/out")" = "$expected" ] ||
        fail "overflow $* ($language $flags) printed $(cat "$tmp/out"), not $expected"
}

# What the target's C library and compiler make of the checks: a stop ends
# the program on glibc through its own fortify check, which says so and
# aborts (SIGABRT, 134 from a shell), elsewhere at a trap (SIGILL, or SIGTRAP
# on some targets); clang checks without optimisation too, GCC only once it
# inlines.
cat >"$tmp/probe.c" <<'EOF'
#include <stdio.h>
#if defined(__GLIBC__) && !defined(__UCLIBC__)
stop=glibc
#endif
#ifdef __clang__
unoptimised=checked
#endif
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 14
position=error
#endif
EOF
"$cc" -E -P "$tmp/probe.c" >"$tmp/probe.i" || fail "$cc cannot preprocess"
stop=$(sed -n 's/^stop=//p' "$tmp/probe.i")
unoptimised=$(sed -n 's/^unoptimised=//p' "$tmp/probe.i")
# The plain declaration's verdict on a char * position in C: a warning, which
# GCC 14 made an error that -Wno-error=incompatible-pointer-types turns back.
position_verdict=$(sed -n 's/^position=//p' "$tmp/probe.i")
if [ "$stop" = glibc ]; then
    step "a stop is expected of glibc"
else
    step "a stop is expected at a trap"
fi

# expect_refused LANGUAGE COMPILER: char_position.c, with the checks and
# with the plain declaration, is refused at each line marked "warns" and at
# no other.
expect_refused() {
    for define in -DQY_CHECKS_ON -DQY_NO_CALL_CHECKS; do
        if "$2" -x "$1" -O2 -D_FORTIFY_SOURCE=2 "$define" -I "$include" -c "$sources/char_position.c" \
            -o "$tmp/refused.o" 2>"$tmp/diagnostics"; then
            fail "a char * position compiles as $1 ($define)"
        fi
        refused=$(sed -n 's/^.*char_position\.c:\([0-9]*\):[0-9]*: error:.*/\1/p' "$tmp/diagnostics" | sort -un)
        [ "$refused" = "$position_lines" ] || {
            cat "$tmp/diagnostics"
            fail "as $1 ($define), a char * position is refused at lines $(echo "$refused" | tr '\n' ' ')"
        }
    done
}

# The calls that must warn: clang reads a buffer's size at the call, GCC
# once it has inlined the call, and then sees it through a pointer too.
warns='warns \*/'
[ -n "$unoptimised" ] || warns='warns\( with GCC\)\? \*/'
marks=$(grep -c "$warns" "$sources/limit_too_large.c")
lines=$(grep -n "$warns" "$sources/limit_too_large.c" | cut -d: -f1)

# expect_stop ARGS...: the program must be stopped, as $stop says.
expect_stop() {
    status=0
    run_program "$tmp/prog" "$@" || status=$?
    what="overflow $* ($language $flags)"
    if [ "$stop" = glibc ]; then
        [ "$status" = 134 ] || fail "$what was not aborted: exit $status, printed $(cat "$tmp/out")"
        grep -q '^\*\*\* buffer overflow detected \*\*\*' "$tmp/err" ||
            fail "$what aborted without saying why: $(cat "$tmp/err")"
    elif [ "$status" != 132 ] && [ "$status" != 133 ]; then
        fail "$what did not trap: exit $status, printed $(cat "$tmp/out")"
    fi
}

# Lines of the source $1 that get a warning, in $tmp/diagnostics.
warned_lines() {
    sed -n "s/^.*$1:\([0-9]*\):[0-9]*: warning:.*/\1/p" "$tmp/diagnostics" | sort -un
}

for language in c c++; do
    step "$language: a limit the buffer cannot hold warns at the caller's line"
    for flags in "-O2" "-O2 -D_FORTIFY_SOURCE=2" "-O3 -D_FORTIFY_SOURCE=3"; do
        # shellcheck disable=SC2086 # the flags are words
        build "$language" limit_too_large.c $flags
        for line in $lines; do
            grep -q "limit_too_large.c:$line:" "$tmp/diagnostics" ||
                fail "no warning at limit_too_large.c:$line ($language $flags)"
        done
        count=$(grep -c 'warning: .*copy_max + 1 bytes' "$tmp/diagnostics" || true)
        [ "$count" = "$marks" ] || fail "$count warnings for $marks calls ($language $flags)"
        run_program "$tmp/prog" || fail "limit_too_large ($language $flags) exits $run_status"
    done

    step "$language: correct calls get no diagnostic, and run"
    for flags in "-O0" "-O2" "-O2 -D_FORTIFY_SOURCE=2" "-O2 -D_FORTIFY_SOURCE=3"; do
        # shellcheck disable=SC2086
        build "$language" correct_calls.c -Werror $flags ||
            fail "correct calls ($language $flags) get a diagnostic"
        run_program "$tmp/prog" || fail "correct calls ($language $flags): $(cat "$tmp/out")"
    done

    step "$language: under _FORTIFY_SOURCE, a field that does not fit stops the program"
    for flags in "-O2 -D_FORTIFY_SOURCE=2" "-O2 -D_FORTIFY_SOURCE=3"; do
        # shellcheck disable=SC2086
        build "$language" overflow.c -Werror $flags
        expect_copy "3 [abc]" member abc,x max
        expect_copy "7 [abcdefg]" member abcdefg 8
        expect_copy "0 []" byte ,x 5
        expect_stop member abcdefgh max
        expect_stop member abcdefgh 8
        expect_stop byte a 5
    done
    expect_copy "3 [abc]" heap abc max
    expect_stop heap abcdefgh max
    # shellcheck disable=SC2086
    flags=-O2
    build "$language" overflow.c -Werror -O2
    expect_copy "3 [abc]" member abc max

    if [ "$stop" = glibc ]; then
        step "$language: each call has a stop of its own, which a backtrace places at its line"
        calls=$(grep -n 'qy_strsep_copy(' "$sources/overflow.c" | cut -d: -f1)
        for optimisation in -O1 -O2 -O3 -Os; do
            flags="$optimisation -D_FORTIFY_SOURCE=3"
            # shellcheck disable=SC2086
            build "$language" overflow.c -Werror -gdwarf-4 $flags
            # Each call to __chk_fail in main, by its address in the program;
            # the last line that addr2line gives for it is the caller's,
            # through the inlined wrapper.  DWARF 4, since binutils 2.40
            # loses the inlined calls whose address ranges clang writes in
            # DWARF 5's form.
            code=$(tool "${OBJDUMP:-objdump}" -d "$tmp/prog")
            echo "$code" | sed -n '/<main>:$/,/^$/p' |
                sed -n 's/^ *\([0-9a-f]*\):.*<__chk_fail@plt>.*/\1/p' >"$tmp/stops"
            : >"$tmp/stop-lines"
            while read -r address; do
                chain=$(tool "${ADDR2LINE:-addr2line}" -i -e "$tmp/prog" "0x$address")
                echo "$chain" | sed -n 's/^.*overflow\.c:\([0-9]*\).*/\1/p' | tail -n 1 >>"$tmp/stop-lines"
            done <"$tmp/stops"
            [ "$(sort -n "$tmp/stop-lines")" = "$calls" ] ||
                fail "the stops ($language $flags) name the lines [$(sort -n "$tmp/stop-lines" | tr '\n' ' ')] of overflow.c, whose calls are at [$(echo "$calls" | tr '\n' ' ')]"
        done
    fi

    step "$language: a char * position gets the plain declaration's verdict"
    position_lines=$(grep -n 'warns' "$sources/char_position.c" | sed -n 's/^\([0-9]*\):.*qy_strsep_copy.*/\1/p')
    limit_line=$(grep -n 'also of the limit' "$sources/char_position.c" | cut -d: -f1)
    if [ "$language" = c ] && [ "$position_verdict" = error ]; then
        expect_refused c "$cc"
        permissive=-Wno-error=incompatible-pointer-types
    else
        permissive=
    fi
    if [ "$language" = c ]; then
        for optimisation in -O0 -O1 -O2 -O3 -Os; do
            for fortify in 0 1 2 3; do
                flags="${permissive:+$permissive }$optimisation -D_FORTIFY_SOURCE=$fortify"
                # shellcheck disable=SC2086
                build c char_position.c $flags || fail "a char * position ($flags) does not compile"
                [ "$(warned_lines char_position.c)" = "$position_lines" ] ||
                    fail "a char * position ($flags) warns at lines $(warned_lines char_position.c | tr '\n' ' ')"
                if [ "$optimisation" != -O0 ] || [ -n "$unoptimised" ]; then
                    # GCC names the caller's line in the inlining that leads to it.
                    if [ "$(grep -c 'warning: .*copy_max + 1 bytes' "$tmp/diagnostics")" != 1 ] ||
                        ! grep -q "char_position.c:$limit_line:.*copy_max + 1 bytes\|inlined from .*char_position.c:$limit_line:" \
                            "$tmp/diagnostics"; then
                        fail "no warning of the limit at char_position.c:$limit_line ($flags)"
                    fi
                fi
                run_program "$tmp/prog" || fail "a char * position ($flags): $(cat "$tmp/out")"
                if [ "$optimisation" != -O0 ] && [ "$fortify" != 0 ]; then
                    expect_copy "3 [abc]" abc
                    expect_stop abcdefgh
                fi
            done
        done
        # What each flag leaves of the two kinds of warning, as the position's
        # and the limit's counts: clang has one group for both, GCC one each.
        positions=$(echo "$position_lines" | wc -l)
        if [ -n "$unoptimised" ]; then
            controls="-Wno-incompatible-pointer-types:$positions-1 -Wno-user-defined-warnings:0-0"
        else
            controls="-Wno-incompatible-pointer-types:0-1 -Wno-attribute-warning:$positions-0"
        fi
        for control in $controls; do
            flag=${control%:*}
            # shellcheck disable=SC2086 # no flag, or one
            build c char_position.c $permissive -O2 "$flag" >/dev/null
            position=$(grep -c 'warning: .*\(passing char \*\*\|incompatible pointer type\)' "$tmp/diagnostics" || true)
            limit=$(grep -c 'warning: .*copy_max + 1 bytes' "$tmp/diagnostics" || true)
            [ "$position-$limit" = "${control#*:}" ] ||
                fail "with $flag, $position warnings of a char * position and $limit of the limit, not ${control#*:}"
        done
    else
        # C++ has no conversion from char ** to const char **.
        expect_refused c++ "$cxx"
    fi

    step "$language: a buffer of unknown size costs nothing"
    for checks in on off; do
        mkdir -p "$tmp/$checks"
        define=-DQY_CHECKS_ON
        [ "$checks" = on ] || define=-DQY_NO_CALL_CHECKS
        compiler=$cc
        [ "$language" = c ] || compiler=$cxx
        # shellcheck disable=SC2086
        "$compiler" -x "$language" $build_flags -U_FORTIFY_SOURCE -O2 -D_FORTIFY_SOURCE=3 "$define" \
            -I "$include" \
            -c "$sources/unknown_size.c" -o "$tmp/$checks/unknown_size.o"
        tool "${OBJDUMP:-objdump}" -d --no-show-raw-insn "$tmp/$checks/unknown_size.o" \
            >"$tmp/$checks.dump"
        sed 1,3d "$tmp/$checks.dump" >"$tmp/$checks.s"
    done
    cmp -s "$tmp/on.s" "$tmp/off.s" || {
        diff "$tmp/off.s" "$tmp/on.s" || true
        fail "the checks add code to a call whose buffer size is unknown ($language)"
    }
done
