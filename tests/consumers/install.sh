#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs a built qy to PREFIX, emptied first, for the tests that read the
# installed copy: the setup of their fixture.
# Usage: install.sh BUILD_DIR PREFIX
# Tools are taken from the environment, as consume.sh says.
set -eu
build=$1 prefix=$2
# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"

rm -rf "$prefix"
install_tree "$build" --prefix "$prefix"
[ -f "$prefix/include/qy.h" ] || fail "nothing installed to $prefix"
