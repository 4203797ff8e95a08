#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the shared library with C++ flags that need the compiler's own
# libraries at link time (coverage, a sanitizer, profiling), given in
# CMAKE_CXX_FLAGS alone, as a user's build gives them: the link must take
# them too, and the library still needs no C++ runtime, libm or libgcc_s.
# Usage: flags.sh LIBRARY
# LIBRARY is the shared library's file name in the build tree.
# Tools are taken from the environment, as for run.sh.
set -eu
library=$1
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
# shellcheck source=common.sh
. "$here/common.sh"

# GCC's coverage and profiling runtime, libgcov, is built for glibc: with
# another C library (musl-gcc's), it cannot link, and those flags are left
# out.
printf '#include <stddef.h>\n#include <stdio.h>\n#ifdef __GLIBC__\nglibc\n#endif\n' >"$tmp/probe.c"
all_flags=-fsanitize=address
probe=$(tool "$CC" -E -P "$tmp/probe.c")
if echo "$probe" | grep -qx glibc; then
    all_flags="--coverage $all_flags -fprofile-generate"
else
    echo "not glibc: --coverage and -fprofile-generate, whose runtime is built for glibc, are left out"
fi
for flags in $all_flags; do
    step "CMAKE_CXX_FLAGS=$flags"
    child "$tmp/build" "$source_dir" --fresh -DCMAKE_CXX_FLAGS="$flags" \
        -DBUILD_SHARED_LIBS=ON -DQY_BUILD_TESTS=OFF -DQY_BUILD_EXAMPLES=OFF
    dynamic=$(tool "$READELF" -d "$(built "$tmp/build" "$library")")
    needed=$(echo "$dynamic" | awk '/\(NEEDED\)/ { print $NF }')
    echo "$needed"
    # A sanitizer's runtime supplies memcpy and strcspn itself: libc may go.
    [ -n "$needed" ] || fail "no NEEDED read from $library"
    if echo "$needed" | grep -q 'libstdc++\|libm\.\|libgcc_s'; then
        fail "with $flags the library needs more than it uses"
    fi
done
echo "the library links with the flags its compile used"
