#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes a minimal root of a Debian release (debootstrap --variant=minbase,
# from the archive this machine's apt takes its own release from) into a
# tarball, once, and prints the tarball's path.  The release is RELEASE's
# codename (trixie, sid), or this machine's.  The checks that need a fresh
# Debian root unpack it, each into a directory of its own, and piuparts
# takes it as its base (--basetgz).  Callers that start at once wait for the
# first to make it, under a lock; a tarball already made is reused (remove
# build/debian-root to make a new one).
# Usage: debian_root.sh [RELEASE]
set -eu
# The path alone goes to the standard output, which callers read; what the
# script says, a skip's reason among it, goes to the standard error.
exec 3>&1 1>&2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../lib.sh
. "$(dirname "$0")/../lib.sh"
need_chroot "a minimal Debian root"
need_tool debootstrap debootstrap

machine=$(machine_release)
codename=${1:-$machine}
dir=$source_dir/build/debian-root
tarball=$dir/$codename-minbase.tar.gz
mkdir -p "$dir"
exec 9>"$dir/$codename.lock"
flock 9
if [ ! -s "$tarball" ]; then
    # shellcheck disable=SC2016 # apt-get expands the format
    mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $machine" 'Label: Debian' \
        'Identifier: Packages' | head -n 1)
    [ -n "$mirror" ] || fail "apt has no Debian archive for $machine; run apt-get update"
    debootstrap --variant=minbase "$codename" "$tmp/root" "$mirror" >"$tmp/debootstrap.log" 2>&1 ||
        { tail -n 30 "$tmp/debootstrap.log"; fail "debootstrap $codename failed"; }
    # The packages debootstrap fetched stay out: each user of the root
    # fetches what it installs.
    rm -f "$tmp/root"/var/cache/apt/archives/*.deb
    # A copy of unstable may be older than its Release file's Valid-Until,
    # which a mirror that keeps the archive of a day has passed.
    if [ "$codename" = sid ]; then
        echo 'Acquire::Check-Valid-Until "false";' >"$tmp/root/etc/apt/apt.conf.d/50qy-valid-until"
    fi
    tar -C "$tmp/root" -czf "$tarball.new" .
    mv "$tarball.new" "$tarball"
fi
echo "$tarball" >&3
