#!/bin/sh
# SPDX-License-Identifier: MIT
# Compiles tests/compile/msvc_stop.cpp with clang for the MSVC target and
# without its __clang__, so that qy.h takes the branches MSVC takes, and
# checks that the stop is a fast fail: FAST_FAIL_INVALID_ARG (5) in ecx,
# then int 0x29, not a trap or glibc's __chk_fail.
# Usage: check_msvc_stop.sh CLANGXX INCLUDE_DIR
set -eu
compiler=$1 include=$2
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
"$compiler" --target=x86_64-pc-windows-msvc -ffreestanding -std=c++17 -O2 -U__clang__ \
    -Wall -Wextra -Werror -Wno-builtin-macro-redefined -I "$include" -S -o "$tmp/stop.s" \
    "$(dirname "$0")/../compile/msvc_stop.cpp" || fail "$compiler did not compile the MSVC branch"
[ -s "$tmp/stop.s" ] || fail "$compiler wrote no assembly"
stops=$(grep -A 2 "movl	\$5, %ecx" "$tmp/stop.s" | grep -c "int	\$41" || true)
[ "$stops" -ge 1 ] || { cat "$tmp/stop.s"; fail "no fast fail (ecx 5, int 0x29) in the walk"; }
! grep -q -e 'ud2' -e '__chk_fail' "$tmp/stop.s" || fail "the walk stops at a trap or __chk_fail, not a fast fail"
echo "the MSVC stop is a fast fail, $stops in the walk"
