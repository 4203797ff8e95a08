#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the README's first command as a newcomer does: as root, in a fresh
# minimal root of this machine's Debian release holding git and
# ca-certificates alone, in a clone of the committed tree, with a clean
# environment (no QY_CI).  The example's fields must be printed.
# Usage: check_quickstart.sh
set -eu
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_chroot "the fresh Debian root"

# The first line of the README's first shell block, as the README shows it.
command=$(awk '/^```sh$/ { block = 1; next } block { print; exit }' "$source_dir/README.md")
[ -n "$command" ] || fail "no shell block in README.md"
echo "the README's first command: $command"

# The archive is the one this machine's apt takes its release from.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
[ -n "$codename" ] || fail "no VERSION_CODENAME in /etc/os-release"
# shellcheck disable=SC2016 # apt-get expands the format
mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $codename" 'Label: Debian' \
    'Identifier: Packages' | head -n 1)
[ -n "$mirror" ] || fail "apt has no Debian archive for $codename; run apt-get update"

root=$tmp/root
debootstrap --variant=minbase --include=git,ca-certificates "$codename" "$root" "$mirror" \
    >"$tmp/debootstrap.log" 2>&1 || { tail -n 30 "$tmp/debootstrap.log"; fail "debootstrap failed"; }
# Cloned in the root by its own git, from a bare copy of the commit.
git clone -q --bare "$source_dir" "$root/tmp/qy.git"
# shellcheck disable=SC2016 # expanded by the inner shell
unshare -m sh -c 'mount -t proc proc "$1/proc" && exec chroot "$1" \
    env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "git clone -q /tmp/qy.git /root/qy && cd /root/qy && $2"' sh "$root" "$command" \
    >"$tmp/out" 2>&1 || { tail -n 60 "$tmp/out"; fail "the README's first command failed"; }
# What the configure step says is skipped there, and the end of the run.
sed -n '/These tests will be skipped/,/a missing tool is an error/p' "$tmp/out"
tail -n 30 "$tmp/out"
# The example's sample run: a record's fields with their lengths.
for line in '"alice,30,,london"' '  [1]   2  "30"' '  [3]  29  "a-field-longer-t"  (truncated)'; do
    grep -qxF "$line" "$tmp/out" || fail "the example did not print $line"
done
echo "the README's first command builds qy and runs the example in a fresh $codename root"
