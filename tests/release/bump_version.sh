#!/bin/sh
# SPDX-License-Identifier: MIT
# Bumps the version in qy.h, the one place it is written, to a new major
# one in a scratch copy of the tree, and checks that everything else
# follows: the header's macros, the library's file name, qy.pc, the CMake
# package's version, the manual page's footer and the package's file name;
# that the SONAME keeps the ABI's number, which is not the version's; and
# that the Debian records a release updates by hand (check_debian_records.sh)
# are found out of step.
# Usage: bump_version.sh ABI_VERSION
# Tools are taken from the environment, as the consumer scripts say, and
# CPACK.
set -eu
abi=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=../consumers/common.sh
. "$here/../consumers/common.sh"

tree=$tmp/tree
mkdir -p "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
header=$tree/include/qy.h
major=$(sed -n 's/^#define QY_VERSION_MAJOR \([0-9]*\)$/\1/p' "$header")
minor=$(sed -n 's/^#define QY_VERSION_MINOR \([0-9]*\)$/\1/p' "$header")
if [ -z "$major" ] || [ -z "$minor" ]; then fail "no version macros read from qy.h"; fi
major=$((major + 1)) minor=$((minor + 1)) patch=7
# A SONAME that followed the version would then differ from the ABI's.
[ "$major" != "$abi" ] || major=$((major + 1))
version=$major.$minor.$patch
step "qy.h says $version"
sed -i -e "s/^#define QY_VERSION_MAJOR .*/#define QY_VERSION_MAJOR $major/" \
    -e "s/^#define QY_VERSION_MINOR .*/#define QY_VERSION_MINOR $minor/" \
    -e "s/^#define QY_VERSION_PATCH .*/#define QY_VERSION_PATCH $patch/" "$header"
grep -q "^#define QY_VERSION_PATCH $patch$" "$header" || fail "the version was not bumped"

CONFIG=Release
child "$tmp/build" "$tree" -DBUILD_SHARED_LIBS=ON -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib
install_tree "$tmp/build" --prefix "$tmp/prefix" >/dev/null

step "the header's macros"
cat >"$tmp/version.c" <<'PROGRAM'
#include <qy.h>
#include <stdio.h>
int main(void)
{
    printf("%d.%d.%d %d\n", QY_VERSION_MAJOR, QY_VERSION_MINOR, QY_VERSION_PATCH, QY_VERSION_NUMBER);
    return 0;
}
PROGRAM
"$CC" -I "$tmp/prefix/include" -o "$tmp/version" "$tmp/version.c"
expect_output "$tmp/version" "$version $((major * 10000 + minor * 100 + patch))" "the installed header"

step "the library's file name, and its SONAME, the ABI's"
lib=$tmp/prefix/lib
if [ ! -f "$lib/libqy.so.$version" ] || [ -L "$lib/libqy.so.$version" ]; then
    fail "no libqy.so.$version installed"
fi
soname=$(tool "$READELF" -d "$lib/libqy.so.$version" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libqy.so.$abi" ] || fail "the SONAME is $soname, not libqy.so.$abi"

step "qy.pc"
got=$(PKG_CONFIG_PATH=$lib/pkgconfig tool pkg-config --modversion qy)
[ "$got" = "$version" ] || fail "qy.pc says $got"

step "the CMake package"
child "$tmp/wants-it" "$here/../consumers/cmake-c" -DCMAKE_PREFIX_PATH="$tmp/prefix" -DQY_WANT_VERSION="$version"
newer=$major.$minor.$((patch + 1))
if configure "$here/../consumers/cmake-c" -B "$tmp/wants-newer" -DCMAKE_PREFIX_PATH="$tmp/prefix" \
    -DQY_WANT_VERSION="$newer"; then
    fail "find_package(qy $newer) found $version"
fi
grep -q "requested version \"$newer\"" "$tmp/log" || { cat "$tmp/log"; fail "refused for another reason"; }
released=$(sed -n 's/^#define QY_VERSION_RELEASED \([01]\)$/\1/p' "$header")
grep -qx "set(qy_VERSION_RELEASED $released)" "$lib/cmake/qy/qyConfig.cmake" ||
    fail "the CMake package does not say qy_VERSION_RELEASED $released, as qy.h does"

step "the manual page's footer"
page=$tmp/prefix/share/man/man3/qy_strsep_copy.3
grep -qx "\.Os qy $version" "$page" || fail "the manual page says $(grep '^\.Os' "$page")"

step "the package's file name"
(cd "$tmp/build" && "${CPACK:-cpack}" -G TGZ >"$tmp/log" 2>&1) ||
    { cat "$tmp/log"; fail "cpack"; }
packages=$(cd "$tmp/build" && ls qy-*.tar.gz)
echo "$packages"
case $packages in
"qy-$version-"*.tar.gz) ;;
*) fail "the package is not named for $version: $packages" ;;
esac

step "the records a release writes by hand are found out of step"
if "$here/check_debian_records.sh" "$tree" "$version" 0 "$abi" >"$tmp/log" 2>&1; then
    fail "check_debian_records.sh passed a tree whose records still say the old version"
fi
grep -q "debian/changelog's newest entry" "$tmp/log" || { cat "$tmp/log"; fail "refused for another reason"; }
echo "everything follows qy.h's version"
