#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds a Meson project that takes qy's source tree as a subproject through
# Meson's CMake module, with a static and with a shared qy, and runs it.
# Tools are taken from the environment, as consume.sh says.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

command -v meson >/dev/null || fail "meson is not installed"
project=$tmp/project
mkdir -p "$project/subprojects"
cp "$here/meson-cmake/meson.build" "$here/meson-cmake/meson_options.txt" "$here/c/main.c" "$project/"
ln -s "$source_dir" "$project/subprojects/qy"
for shared in false true; do
    step "cmake.subproject('qy'), BUILD_SHARED_LIBS=$shared"
    CC=$CC CXX=$CXX meson setup "$tmp/build-$shared" "$project" -Dqy_shared=$shared \
        >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "meson setup"; }
    meson compile -C "$tmp/build-$shared" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "meson compile"; }
    program=$tmp/build-$shared/consumer
    if [ "$shared" = true ]; then
        needs_libqy "$program" || fail "the program is not linked to the shared libqy"
    elif needs_libqy "$program"; then
        fail "the program links libqy dynamically, not the static library"
    fi
    expect_output "$program" "$expected" "the Meson program"
done
echo "Meson's CMake module builds qy from its source tree"
