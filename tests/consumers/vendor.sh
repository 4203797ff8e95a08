#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds, installs and runs parent projects that take qy with
# add_subdirectory: a static qy inside the parent's program, a static and a
# shared library of the parent's that export themselves, a shared qy
# installed with the parent's program, and a parent with its own CPack.
# Usage: vendor.sh
# Tools are taken from the environment, as for run.sh.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
. "$here/common.sh"

# Configures, builds and installs the parent in $tmp/NAME, into
# $tmp/NAME-prefix; keeps what configuring printed in $tmp/NAME.configure and
# lists what it installed in $tmp/NAME.files.
parent() {
    name=$1
    shift
    configure "$here/vendor" -B "$tmp/$name" -DQY_SOURCE_DIR="$source_dir" \
        -DCMAKE_INSTALL_LIBDIR=lib "$@" || { cat "$tmp/log"; fail "configure $name"; }
    cp "$tmp/log" "$tmp/$name.configure"
    "$CMAKE" --build "$tmp/$name" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "build $name"; }
    "$CMAKE" --install "$tmp/$name" --prefix "$tmp/$name-prefix" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "install $name"; }
    (cd "$tmp/$name-prefix" && find . ! -type d | sort) >"$tmp/$name.files"
}
# Whether an installed file of a parent's names libqy among what it needs.
needs_libqy() {
    if [ -n "$EXE_SUFFIX" ]; then
        "$OBJDUMP" -p "$1" | grep -qi 'DLL Name: libqy'
    else
        "$READELF" -d "$1" | grep -q 'NEEDED.*libqy'
    fi
}
# Builds the project that uses the installed parent library and runs it.
use_applib() {
    configure "$here/vendor-user" -B "$tmp/$1-user" -DCMAKE_PREFIX_PATH="$tmp/$1-prefix" \
        -Dapp_DIR="$tmp/$1-prefix/lib/cmake/app" || { cat "$tmp/log"; fail "configure $1-user"; }
    "$CMAKE" --build "$tmp/$1-user" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "build $1-user"; }
    out=$(run_program "$tmp/$1-user/user" "$tmp/$1-prefix/bin") || fail "$1-user exits with $?"
    [ "$out" = "3 fields" ] || fail "$1-user printed $out"
}

step "a static qy inside the parent's program, and a static parent library exporting itself"
parent static -DAPP_LIB=STATIC
cat "$tmp/static.files"
grep -q 'libqy\.so\|libqy\.dll$' "$tmp/static.files" && fail "a vendored static qy installed a shared library"
needs_libqy "$tmp/static-prefix/bin/consumer$EXE_SUFFIX" && fail "the program needs a shared libqy"
out=$(run_program "$tmp/static-prefix/bin/consumer") || fail "the installed program exits with $?"
[ "$out" = "$expected" ] || fail "the installed program printed something else"
[ ! -e "$tmp/static/CPackConfig.cmake" ] || fail "qy configured CPack in its parent"
use_applib static

step "a shared parent library embedding a static qy, exporting itself"
parent shared-lib -DAPP_LIB=SHARED
cat "$tmp/shared-lib.files"
grep -q 'libqy' "$tmp/shared-lib.files" && fail "the parent installed qy's files"
if [ -z "$EXE_SUFFIX" ]; then
    # The parent's hidden visibility holds for the qy inside it.
    library=$(find "$tmp/shared-lib-prefix/lib" -name 'libapplib.so' | head -n 1)
    dynsyms=$("$READELF" --dyn-syms -W "$library")
    echo "$dynsyms" | grep -q ' app_count_fields' || fail "no dynamic symbols read from $library"
    if echo "$dynsyms" | grep -q qy_strsep_copy; then
        fail "the parent's library re-exports qy_strsep_copy"
    fi
fi
use_applib shared-lib

step "a shared qy installed with the parent's program"
parent shared -DBUILD_SHARED_LIBS=ON -DAPP_CPACK=ON
cat "$tmp/shared.files"
if [ -n "$EXE_SUFFIX" ]; then
    want='./bin/consumer.exe
./bin/libqy.dll'
else
    want='./bin/consumer
./lib/libqy.so.1
./lib/libqy.so.1.0.0'
fi
[ "$(cat "$tmp/shared.files")" = "$want" ] || fail "the parent installed other files than $want"
needs_libqy "$tmp/shared-prefix/bin/consumer$EXE_SUFFIX" || fail "the program does not need libqy"
out=$(run_program "$tmp/shared-prefix/bin/consumer" "$tmp/shared-prefix/bin") ||
    fail "the installed program exits with $?"
[ "$out" = "$expected" ] || fail "the installed program printed something else"
"$CMAKE" --install "$tmp/shared" --prefix "$tmp/runtime" --component Runtime >/dev/null
[ "$(cd "$tmp/runtime" && find . ! -type d | grep -c libqy)" -ge 1 ] || fail "no Runtime component"
grep -q 'already been included' "$tmp/shared.configure" && fail "qy included CPack again"
grep -q 'CPACK_PACKAGE_NAME "app"' "$tmp/shared/CPackConfig.cmake" ||
    fail "the parent's CPack configuration was changed"
echo "the vendoring parents built, installed and ran"
