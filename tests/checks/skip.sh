#!/bin/sh
# SPDX-License-Identifier: MIT
# Stands in for a test whose tool is missing: reports it skipped (exit 77)
# with the reason, or fails in CI (QY_CI=1), where every tool is installed.
# Usage: skip.sh REASON
set -eu
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
skip_outside_ci "$1"
