#!/bin/sh
# SPDX-License-Identifier: MIT
# Passes if SOURCE fails to compile with a diagnostic matching MESSAGE.
# Usage: check_rejected.sh COMPILER STANDARD INCLUDE_DIR SOURCE MESSAGE
set -u
compiler=$1 standard=$2 include=$3 source=$4 message=$5
if output=$("$compiler" -std="$standard" -I "$include" -fsyntax-only "$source" 2>&1); then
    echo "FAIL: $source compiled" >&2
    exit 1
fi
echo "$output"
echo "$output" | grep -q -- "$message" || { echo "FAIL: no diagnostic matching: $message" >&2; exit 1; }
