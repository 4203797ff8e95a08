#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Mutation testing.  Every fault of source-mutants.txt is applied, one at a
# time, to a scratch copy of the tree; then every conditional branch and
# conditional move of the routine's machine code, compiled with the release
# build's flags (x86-64), is made to always take effect and never to.  Each
# mutant is built and run against the fast suite, CTest's label "fast", in
# the order judge (below) gives: the unit tests (the model checker, the
# fences and the large fields among them), the corpus replays, and the
# artifact and header checks, those of the views and the checks at the call
# among them.  The run fails when a mutant survives that
# equivalent.txt does not list, when one hangs or does not build, when a
# listed one is killed or no longer exists, when one is killed without the
# message of the check that source-mutants.txt says must kill it, when a
# mutant does not apply, and when a given ID names no mutant.
# Usage: run.sh [ID...]   (the given mutants only; default all)
# Tools are taken from the environment: CMAKE, CC, CXX; the scratch build
# uses Ninja, whose tool shows the build's own commands.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
: "${CMAKE:=cmake}" "${CC:=cc}" "${CXX:=c++}"
# shellcheck source=../lib.sh
. "$here/../lib.sh"

# How long one run of the suite may take before the mutant counts as hung;
# each test has its own timeout too.
suite_seconds=300
tree=$tmp/tree
build=$tmp/build
mkdir -p "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
# Each mutant rebuilds what includes the file it changes, and the next one
# builds that again as it was: ccache gives those objects back.  The tree
# lies in a new directory each run, which paths are taken relative to and
# the hash leaves out, so that a later run finds them too.  CI, which has
# minutes for the run, needs it; elsewhere the run goes without.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR=$tmp CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
elif [ "${QY_CI:-}" = 1 ]; then
    fail "ccache (Debian package ccache) is not installed, and CI (QY_CI=1) needs it"
fi
"$CMAKE" -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" -DQY_INSTALL=OFF \
    -DQY_BUILD_EXAMPLES=OFF -DQY_HEADER_TESTS=ON >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "configure"; }
build_tree() { "$CMAKE" --build "$build" >"$tmp/build.log" 2>&1; }
build_tree || { cat "$tmp/build.log"; fail "the unmutated tree does not build"; }

# Runs the fast suite, CTest's label "fast", or the part of it that CTest's
# further ARGS select, stopping at the first failure, and prints the test
# that failed, as CTest records it: "timeout" if a test or the whole run ran
# out of time, nothing if every test passed.
suite() {
    local status=0 failed
    # CTest starts first the tests that failed or took longest before, by
    # its own records; without them it takes the suite in order, the unit
    # tests first, which most mutants fail within a second.
    rm -f "$failed_log" "$build/Testing/Temporary/CTestCostData.txt"
    timeout "$suite_seconds" ctest --test-dir "$build" -L '^fast$' "$@" --stop-on-failure --output-on-failure \
        -j "$(nproc)" \
        >"$tmp/suite.log" 2>&1 || status=$?
    if [ "$status" = 0 ]; then
        return
    elif [ "$status" = 124 ]; then
        echo timeout
        return
    fi
    failed=$(head -n 1 "$failed_log" 2>/dev/null || true)
    failed=${failed#*:}
    if [ -z "$failed" ]; then
        echo "ctest (exit $status)"
    elif grep -qF -- "- $failed (Timeout)" "$tmp/suite.log"; then
        echo timeout
    else
        echo "$failed"
    fi
}
failed_log=$build/Testing/Temporary/LastTestsFailed.log

# The fast suite in groups, each a CTest selection and the targets it needs
# built first (the threads' programs, which the fast suite does not run,
# are left as they were).  A mutant meets the groups in the
# order its file gives, the cheapest and likeliest to fail it first, and the
# first failure ends it; a mutant that passes them all has met every test
# that can tell it apart.  A header mutant rebuilds every test program, so
# the sources that must not compile, which need nothing built, and then the
# replays, small programs, come first, and a mutant of the checks at the
# call meets those checks before anything is rebuilt.  A mutant of src/
# meets every test that builds or links the routine: the checks at the call
# link the library, and the views' checks compile the routine's source with
# their own compilers.  The sources that must not compile and the header
# matrix take the tree's header and nothing built, and a mutant of src/
# cannot fail them.
declare -A select=(
    [replays]="-R ^fuzz\\."
    [rest]="-E ^(header|fuzz)\\."
    [calls]="-R ^header\\.call-checks"
    [views]="-R ^header\\.views\\."
    [rejected]="-R -rejected\$"
    [headers]="-R ^header\\. -E ^header\\.call-checks|-rejected\$"
)
declare -A needs=([replays]="qy_corpus_replay qy_fields_corpus_replay qy_afl" [rest]=qy_tests
    [calls]=qy [views]="" [rejected]="" [headers]="")
order_for() {
    case $1 in
    include/qy/call_checks.h | include/qy/stop.h) echo calls rejected replays rest headers ;;
    include/*) echo rejected replays rest headers calls ;;
    *) echo replays rest calls views ;;
    esac
}
# Runs the groups named, in order, and prints what failed: a test, as suite
# prints it, or "build"; nothing if the mutant passed them all.  With
# prebuilt=1, what the groups need is built already, and a build would
# compile the routine's object again over a machine-code mutant.
prebuilt=0
judge() {
    local group killer targets
    for group in "$@"; do
        targets=${needs[$group]}
        [ "$prebuilt" = 0 ] || targets=""
        if [ -n "$targets" ]; then
            # shellcheck disable=SC2086 # a list of target names
            "$CMAKE" --build "$build" --target $targets >"$tmp/build.log" 2>&1 || { echo build; return; }
        fi
        # shellcheck disable=SC2086 # CTest's options and their patterns
        killer=$(suite ${select[$group]})
        if [ -n "$killer" ]; then
            echo "$killer"
            return
        fi
    done
}

baseline=$(suite)
[ -z "$baseline" ] || { cat "$tmp/suite.log"; fail "the unmutated tree fails $baseline"; }

declare -A equivalent=() seen=()
while IFS=$'\t' read -r id reason; do
    case $id in '' | '#'*) continue ;; esac
    equivalent[$id]=$reason
done <"$here/equivalent.txt"

only=("$@")
# Whether the mutant ID is to be run.
wanted() {
    local want
    [ "${#only[@]}" != 0 ] || return 0
    for want in "${only[@]}"; do
        if [ "$want" = "$1" ]; then return 0; fi
    done
    return 1
}

problems=0 killed=0 equivalents=0 slowest=0 slowest_id=
rows=()
# Records a mutant's verdict from the test that killed it (empty: none) and,
# for a mutant that names one, whether the failing tests printed the
# message of the check that must kill it.
record() {
    local id=$1 what=$2 killer=$3 seconds=$4 message=${5:-} verdict
    seen[$id]=1
    if [ "$killer" = timeout ]; then
        verdict=HUNG
        problems=$((problems + 1))
    elif [ "$killer" = build ]; then
        # A mutant the compiler refuses tests nothing: a fault in the list.
        verdict="DOES NOT BUILD"
        problems=$((problems + 1))
    elif [ -n "$killer" ] && [ -n "${equivalent[$id]+x}" ]; then
        verdict="KILLED, listed as equivalent"
        problems=$((problems + 1))
    elif [ -n "$killer" ] && [ -n "$message" ] && ! grep -qaF -- "$message" "$tmp/suite.log"; then
        # Its own check let it through, and another caught it.
        verdict="KILLED, but not with: $message"
        problems=$((problems + 1))
    elif [ -n "$killer" ]; then
        verdict=killed
        killed=$((killed + 1))
    elif [ -n "${equivalent[$id]+x}" ]; then
        verdict=equivalent
        equivalents=$((equivalents + 1))
    else
        verdict=SURVIVED
        problems=$((problems + 1))
    fi
    if [ "$seconds" -gt "$slowest" ] || [ -z "$slowest_id" ]; then
        slowest=$seconds slowest_id=$id
    fi
    rows+=("| $id | $what | $verdict | ${killer:--} | $seconds |")
    echo "$id: $verdict${killer:+ by $killer} in $seconds s"
}

# Source mutants.
sources=0
while IFS=$'\t' read -r id file from to what message; do
    case $id in '' | '#'*) continue ;; esac
    wanted "$id" || continue
    sources=$((sources + 1))
    start=$SECONDS
    count=$(FROM=$from perl -0ne '$f = $ENV{FROM}; $f =~ s/\\n/\n/g; $f =~ s/\\t/\t/g;
        print scalar(() = /\Q$f\E/g)' "$tree/$file")
    if [ "$count" != 1 ]; then
        echo "$id: the text to replace occurs $count times in $file"
        seen[$id]=1
        problems=$((problems + 1))
        continue
    fi
    FROM=$from TO=$to perl -0pi -e '($f, $t) = ($ENV{FROM}, $ENV{TO});
        for ($f, $t) { s/\\n/\n/g; s/\\t/\t/g } s/\Q$f\E/$t/' "$tree/$file"
    # shellcheck disable=SC2046 # the groups' names
    killer=$(judge $(order_for "$file"))
    cp "$source_dir/$file" "$tree/$file"
    record "$id" "$what" "$killer" $((SECONDS - start)) "$message"
done <"$here/source-mutants.txt"
build_tree || { cat "$tmp/build.log"; fail "the restored tree does not build"; }

# Machine-code mutants: the routine's object, compiled to assembly with the
# build's own command, each conditional instruction changed in turn.
machine=0
if ! "$CXX" -dumpmachine | grep -q '^x86_64'; then
    echo "machine-code mutants: only for x86-64, not $("$CXX" -dumpmachine)"
else
    object=$(cd "$build" && ninja -t targets all | sed -n 's/^\(.*strsep_copy\.cpp\.o\): .*/\1/p')
    compile=$(cd "$build" && ninja -t commands "$object" | tail -n 1)
    link=$(cd "$build" && ninja -t commands qy | grep -e ' -shared ')
    to_asm=${compile/ -o $object -c / -S -o $tmp/routine.s -c }
    [ "$to_asm" != "$compile" ] || fail "cannot make an assembly command of: $compile"
    (cd "$build" && eval "$to_asm") || fail "the routine does not compile to assembly"
    # Line number, mnemonic and operands of every conditional jump and move.
    awk '$1 ~ /^(j[a-z]+|cmov[a-z]+)$/ && $1 != "jmp" { print NR "\t" $1 "\t" $2 }' \
        "$tmp/routine.s" >"$tmp/conditionals"
    [ -s "$tmp/conditionals" ] || fail "no conditional instruction found in the routine"
    index=0
    while IFS=$'\t' read -r line mnemonic operands; do
        index=$((index + 1))
        for way in always never; do
            id=asm-$index-$mnemonic-$way
            wanted "$id" || continue
            machine=$((machine + 1))
            start=$SECONDS
            case $mnemonic-$way in
            j*-always) edit="${line}s/^\([[:space:]]*\)$mnemonic\([[:space:]]\)/\1jmp\2/" ;;
            cmov*-always) edit="${line}s/^\([[:space:]]*\)$mnemonic\([[:space:]]\)/\1mov\2/" ;;
            *-never) edit="${line}d" ;;
            esac
            sed "$edit" "$tmp/routine.s" >"$tmp/mutant.s"
            cmp -s "$tmp/routine.s" "$tmp/mutant.s" && fail "$id changed nothing"
            # The views' checks compile the routine from its source, which
            # this mutant leaves as it is.
            if "$CXX" -c "$tmp/mutant.s" -o "$build/$object" && (cd "$build" && eval "$link"); then
                killer=$(prebuilt=1 judge replays rest calls)
            else
                killer=build
            fi
            record "$id" "line $line, $mnemonic $operands: $way taken" "$killer" $((SECONDS - start))
        done
    done <"$tmp/conditionals"
    touch "$tree/src/strsep_copy.cpp"
fi

if [ "${#only[@]}" = 0 ]; then
    for id in "${!equivalent[@]}"; do
        if [ -z "${seen[$id]+x}" ]; then
            echo "$id is listed as equivalent but is no mutant"
            problems=$((problems + 1))
        fi
    done
fi
for id in "${only[@]}"; do
    if [ -z "${seen[$id]+x}" ]; then
        echo "$id is no mutant"
        problems=$((problems + 1))
    fi
done

echo
echo "| mutant | what it models | verdict | killed by | s |"
echo "|---|---|---|---|---:|"
printf '%s\n' "${rows[@]}"
echo
echo "$sources source and $machine machine-code mutants: $killed killed, $equivalents equivalent," \
    "$problems problems; the slowest verdict, $slowest_id, took $slowest s"
[ "$problems" = 0 ] || fail "$problems mutants need attention (above)"
for id in "${!equivalent[@]}"; do
    if [ -n "${seen[$id]+x}" ]; then echo "equivalent: $id: ${equivalent[$id]}"; fi
done
echo "every mutant is killed or listed as equivalent"
