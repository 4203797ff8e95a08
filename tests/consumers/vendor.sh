#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds, installs and runs parent projects that take qy with
# add_subdirectory: a static qy inside the parent's program, a static and a
# shared library of the parent's that export themselves, a shared qy
# installed with the parent's program, a parent that makes a Debian package
# of each install component, a parent with its own CPack, one that turns
# qy's tests on, and one with a target named qy.
# Usage: vendor.sh FILE [SONAME]
# FILE is the shared library's file name (the DLL's on Windows), SONAME the
# one it must have.  Tools are taken from the environment, as consume.sh
# says, and CPACK and DPKG_DEB.
set -eu
file=$1 soname=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"
: "${CPACK:=cpack}" "${DPKG_DEB:=dpkg-deb}"
command -v "$DPKG_DEB" >/dev/null ||
    skip_outside_ci "$DPKG_DEB (Debian package dpkg) is missing: it reads the parent's packages"

# Configures, builds and installs the parent in $tmp/NAME, into
# $tmp/NAME-prefix; keeps what configuring printed in $tmp/NAME.configure and
# lists what it installed in $tmp/NAME.files.
parent() {
    name=$1
    shift
    child "$tmp/$name" "$here/vendor" -DQY_SOURCE_DIR="$source_dir" -DCMAKE_INSTALL_LIBDIR=lib "$@"
    install_tree "$tmp/$name" --prefix "$tmp/$name-prefix" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "install $name"; }
    (cd "$tmp/$name-prefix" && find . ! -type d | sort) >"$tmp/$name.files"
}
# Builds the project that uses the installed parent library and runs it.
use_applib() {
    child "$tmp/$1-user" "$here/vendor-user" -DCMAKE_PREFIX_PATH="$tmp/$1-prefix" \
        -Dapp_DIR="$tmp/$1-prefix/lib/cmake/app"
    user=$(built "$tmp/$1-user" user)
    copy_dlls "$tmp/$1-prefix/bin" "$user"
    expect_output "$user$EXE_SUFFIX" "3 fields" "the program using the $1 parent's library"
}

step "a static qy inside the parent's program, and a static parent library exporting itself"
parent static -DAPP_LIB=STATIC
cat "$tmp/static.files"
grep -q 'libqy\.so\|libqy\.dll$' "$tmp/static.files" && fail "a vendored static qy installed a shared library"
needs_libqy "$tmp/static-prefix/bin/consumer$EXE_SUFFIX" && fail "the program needs a shared libqy"
expect_output "$tmp/static-prefix/bin/consumer$EXE_SUFFIX" "$expected" "the installed program"
[ ! -e "$tmp/static/CPackConfig.cmake" ] || fail "qy configured CPack in its parent"
use_applib static

step "a shared parent library embedding a static qy, exporting itself"
parent shared-lib -DAPP_LIB=SHARED
cat "$tmp/shared-lib.files"
grep -q 'libqy' "$tmp/shared-lib.files" && fail "the parent installed qy's files"
if [ -z "$EXE_SUFFIX" ]; then
    # The parent's hidden visibility holds for the qy inside it.
    library=$(find "$tmp/shared-lib-prefix/lib" -name 'libapplib.so' | head -n 1)
    dynsyms=$(tool "$READELF" --dyn-syms -W "$library")
    echo "$dynsyms" | grep -q ' app_count_fields' || fail "no dynamic symbols read from $library"
    if echo "$dynsyms" | grep -q qy_strsep_copy; then
        fail "the parent's library re-exports qy_strsep_copy"
    fi
fi
use_applib shared-lib

step "a shared qy installed with the parent's program"
parent shared -DBUILD_SHARED_LIBS=ON
cat "$tmp/shared.files"
if [ -n "$EXE_SUFFIX" ]; then
    want=$(printf './bin/consumer%s\n./bin/%s\n./share/doc/qy/LICENSE' "$EXE_SUFFIX" "$file")
else
    want=$(printf './bin/consumer\n./lib/%s\n./lib/%s\n./share/doc/qy/LICENSE' "$soname" "$file" | sort)
fi
[ "$(cat "$tmp/shared.files")" = "$want" ] || fail "the parent installed other files than $want"
needs_libqy "$tmp/shared-prefix/bin/consumer$EXE_SUFFIX" || fail "the program does not need libqy"
expect_output "$tmp/shared-prefix/bin/consumer$EXE_SUFFIX" "$expected" "the installed program"
install_tree "$tmp/shared" --prefix "$tmp/runtime" --component Runtime >/dev/null
[ "$(cd "$tmp/runtime" && find . ! -type d | grep -c libqy)" -ge 1 ] || fail "no Runtime component"
[ -f "$tmp/runtime/share/doc/qy/LICENSE" ] || fail "the Runtime component has no licence"
[ ! -e "$tmp/shared/CPackConfig.cmake" ] || fail "qy configured CPack in its parent"

step "a parent that makes a package of each component gets qy's runtime file and licence alone"
parent components -DBUILD_SHARED_LIBS=ON -DAPP_CPACK_COMPONENTS=ON
# What CPack makes a package of: the components the parent's build names.
components=$(sed -n 's/^set(CPACK_COMPONENTS_ALL "\(.*\)")$/\1/p' "$tmp/components/CPackConfig.cmake" |
    tr ';' '\n' | sort | tr '\n' ' ')
[ "$components" = "Runtime Unspecified " ] ||
    fail "the parent's CPack packs the components '$components', not qy's Runtime and its own"
(cd "$tmp/components" && "$CPACK" ${CONFIG:+-C "$CONFIG"} >"$tmp/log" 2>&1) ||
    { cat "$tmp/log"; fail "cpack in the parent"; }
for deb in "$tmp"/components/*.deb; do
    echo "${deb##*/}:"
    listing=$(tool "$DPKG_DEB" -c "$deb")
    echo "$listing" | awk '$6 !~ /\/$/ { print $6 }' | sort >"$deb.files"
    sed 's/^/  /' "$deb.files"
done
ls "$tmp"/components/*-Runtime.deb "$tmp"/components/*-Unspecified.deb >/dev/null ||
    fail "no package of the Runtime component, or none of the parent's own"
[ "$(find "$tmp/components" -maxdepth 1 -name '*.deb' | wc -l)" = 2 ] || fail "packages besides those two"
if [ -n "$EXE_SUFFIX" ]; then
    want=$(printf './usr/bin/%s\n./usr/share/doc/qy/LICENSE' "$file")
else
    want=$(printf './usr/lib/%s\n./usr/lib/%s\n./usr/share/doc/qy/LICENSE' "$soname" "$file" | sort)
fi
[ "$(cat "$tmp"/components/*-Runtime.deb.files)" = "$want" ] ||
    fail "the Runtime package holds other files than $want"

step "a parent with its own CPack that asks for qy's development files"
parent dev -DBUILD_SHARED_LIBS=ON -DQY_INSTALL=ON -DAPP_CPACK=ON
for file in include/qy.h include/qy/call_checks.h include/qy/stop.h include/qy/cxx.h lib/pkgconfig/qy.pc \
    lib/cmake/qy/qyConfig.cmake share/man/man3/qy_strsep_copy.3 share/man/man3/qy::fields.3cxx \
    share/doc/qy/LICENSE share/doc/qy-dev/LICENSE; do
    grep -qx "./$file" "$tmp/dev.files" || fail "QY_INSTALL=ON did not install $file"
done
if grep -q 'already been included' "$tmp/dev.configure"; then
    fail "qy included CPack again"
fi
grep -q 'CPACK_PACKAGE_NAME "app"' "$tmp/dev/CPackConfig.cmake" ||
    fail "the parent's CPack configuration was changed"
if [ -z "$TOOLCHAIN" ]; then
    step "interprocedural optimisation inlines the call into the parent's loop"
    # An optimised build, whatever the tests run in.
    tested_config=$CONFIG
    CONFIG=Release
    parent ipo -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
    CONFIG=$tested_config
    tool "$OBJDUMP" -d "$tmp/ipo-prefix/bin/consumer" >"$tmp/ipo.s"
    # A call names the routine's start; its own branches, an offset into it.
    calls=$(grep -E '<qy_strsep_copy[^+>]*>$' "$tmp/ipo.s" || true)
    [ -z "$calls" ] || fail "the parent's program still calls the routine: $calls"
fi

# The dev parent installed qy's development files, shared: a package on the
# prefix path beside the vendored copy.
installed=$(package_hint "$tmp/dev-prefix" "$tmp/dev-prefix/lib")
step "find_package(qy) after the source tree finds the vendored qy"
parent found-after -DAPP_FIND_QY=AFTER "$installed"
needs_libqy "$tmp/found-after-prefix/bin/consumer$EXE_SUFFIX" &&
    fail "the program found the installed shared qy, not the vendored static one"
parent found-after-static -DAPP_FIND_QY=AFTER "$installed" -Dqy_SHARED_LIBS=OFF
if configure "$here/vendor" -B "$tmp/kind-differs" -DQY_SOURCE_DIR="$source_dir" \
    -DAPP_FIND_QY=AFTER "$installed" -Dqy_SHARED_LIBS=ON; then
    fail "find_package(qy) with qy_SHARED_LIBS=ON took the vendored static qy"
fi
grep -q "builds from qy's source tree is static" "$tmp/log" ||
    { cat "$tmp/log"; fail "refused for another reason"; }

for where in BEFORE BESIDE; do
    step "find_package(qy) $where the source tree is refused, naming the conflict"
    if configure "$here/vendor" -B "$tmp/found-$where" -DQY_SOURCE_DIR="$source_dir" \
        -DAPP_FIND_QY=$where "$installed"; then
        fail "the source tree was added after find_package(qy) had defined qy::qy"
    fi
    grep -q "qy::qy is already defined, by find_package(qy)" "$tmp/log" ||
        { cat "$tmp/log"; fail "refused for another reason"; }
done

step "a parent with a target of its own named qy meets one error, naming the clash"
if configure "$here/vendor" -B "$tmp/own-qy" -DQY_SOURCE_DIR="$source_dir" -DAPP_OWN_QY=ON; then
    fail "the parent configured with two targets named qy"
fi
# CMake wraps the message's lines where the path it names makes them long.
message=$(tr -s ' \n' '  ' <"$tmp/log")
echo "$message" | grep -q "already has a target named qy" || { cat "$tmp/log"; fail "the error does not name the clash"; }
echo "$message" | grep -q "Rename the project's own target" || { cat "$tmp/log"; fail "the error does not say what to do"; }
[ "$(grep -c 'CMake Error' "$tmp/log")" = 1 ] || { cat "$tmp/log"; fail "more than one error"; }

if [ -z "$TOOLCHAIN" ]; then
    step "qy's object checks, turned on by the parent"
    configure "$here/vendor" -B "$tmp/with-tests" -DQY_SOURCE_DIR="$source_dir" -DQY_BUILD_TESTS=ON ||
        { cat "$tmp/log"; fail "configure the parent with qy's tests"; }
    # The object checks read the library alone, so it is all that is built
    # (parents.sh builds and runs the rest of the tests in parents).
    # shellcheck disable=SC2046 # no option, or one word
    "$CMAKE" --build "$tmp/with-tests" $(config_option) --target qy >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "build qy in the parent with qy's tests"; }
    # The object checks expect the visibility the parent gives the static qy.
    ctest --test-dir "$tmp/with-tests" ${CONFIG:+-C "$CONFIG"} -L artifact --output-on-failure >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "the object checks fail in the parent"; }
    grep -q '^100% tests passed' "$tmp/log" || { cat "$tmp/log"; fail "no object checks ran in the parent"; }
fi
echo "the vendoring parents built, installed and ran"
