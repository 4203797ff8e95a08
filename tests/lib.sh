# shellcheck shell=sh
# SPDX-License-Identifier: MIT
# What the test scripts share; sourced after `set -eu`.  A failure prints its
# reason and exits 1, a check that does not apply exits 77 (CTest's skip); a
# scratch directory, $tmp, is removed on exit.  Programs of the target are
# run with EMULATOR, from the environment, when cross-compiling.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    echo "skipped: $*"
    exit 77
}
# A check that this machine cannot run (a tool or a permission it lacks) is
# skipped, saying why, except in CI (QY_CI=1), which promises to run it.
skip_outside_ci() {
    [ "${QY_CI:-}" != 1 ] || fail "$*, and CI (QY_CI=1) needs it"
    skip "$@"
}
# Skips or fails the check (as above) where it cannot chroot into a root of
# its own: it needs root and a mount namespace.
need_chroot() {
    [ "$(id -u)" = 0 ] || skip_outside_ci "$1 needs root, to make a Debian root and chroot into it"
    namespace_error=$(unshare -m true 2>&1) ||
        skip_outside_ci "$1 needs a mount namespace, which this machine refuses: $namespace_error"
}
# Skips or fails the check (as above) where PROGRAM, of the Debian package
# PACKAGE, is not installed.
need_tool() {
    command -v "$1" >/dev/null || skip_outside_ci "$1 (Debian package $2) is not installed"
}
step() { echo "-- $*"; }
# The codename of this machine's Debian release, as its apt has it: unstable's
# os-release names the release that testing will become, but its apt takes
# sid.
machine_release() {
    machine_release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
    # shellcheck disable=SC2016 # apt-get expands the format
    apt-get indextargets --format '$(CODENAME)' 'Label: Debian' 'Identifier: Packages' >"$tmp/codenames"
    if ! grep -qxF "$machine_release" "$tmp/codenames" && grep -qx sid "$tmp/codenames"; then
        machine_release=sid
    fi
    [ -n "$machine_release" ] || fail "no VERSION_CODENAME in /etc/os-release"
    echo "$machine_release"
}
# Unpacks TARBALL, a minimal Debian root that tests/ci/debian_root.sh made,
# into the new directory ROOT, with this machine's resolver, so that its apt
# reaches the archive.
unpack_root() {
    mkdir "$2"
    tar -C "$2" -xzf "$1"
    cp /etc/resolv.conf "$2/etc/resolv.conf"
}
# Runs COMMAND as USER (root, or a user of the root) in the Debian root ROOT,
# with the root's own /proc, in a private mount namespace (so the machine's
# mounts are left alone), and in a clean environment: HOME and PATH alone.
in_root() {
    in_root_dir=$1 in_root_user=$2
    shift 2
    in_root_home=/home/$in_root_user
    [ "$in_root_user" != root ] || in_root_home=/root
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare -m sh -c 'root=$1 user=$2 home=$3
        shift 3
        mount -t proc proc "$root/proc" &&
            exec chroot "$root" setpriv --reuid="$user" --regid="$user" --init-groups \
                env -i HOME="$home" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"' \
        sh "$in_root_dir" "$in_root_user" "$in_root_home" "$@"
}

# Where the build asks for link-time optimisation (LTO=1, from the
# environment), the library holds intermediate code, which a program a check
# links with it needs the compiler's help to read.
# shellcheck disable=SC2034 # read by the scripts that source this
lto_link=$([ "${LTO:-0}" = 0 ] || echo -flto)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Runs a tool and prints what it printed; a tool that fails or prints nothing
# fails the check, so a missing tool can never pass one.
tool() {
    tool_out=$("$@") || fail "$1 failed"
    [ -n "$tool_out" ] || fail "$1 printed nothing"
    printf '%s\n' "$tool_out"
}

# Runs PROGRAM with ARGS on the target.  Its standard output goes to
# $tmp/out, without the \r of Windows line ends, its standard error to
# $tmp/err; its status is returned (timeout's 124 if it ran too long).  A
# wrong routine can make a program loop: its output is capped at 64 KiB and
# each run at a minute.  The cap is the soft limit alone, which an emulator
# that writes files of its own (Wine) may lift for them.
run_program() {
    run_status=0
    # shellcheck disable=SC2086,SC3045 # the emulator is a command with its
    # arguments; dash and bash, the shells that run it, take -S
    (ulimit -S -f 128 && exec timeout 60 ${EMULATOR:-} "$@" >"$tmp/raw" 2>"$tmp/err") ||
        run_status=$?
    tr -d '\r' <"$tmp/raw" >"$tmp/out"
    return "$run_status"
}

# Runs PROGRAM and fails unless it exits 0 and prints exactly EXPECTED.
# NAME says which program it is.
expect_output() {
    run_program "$1" || {
        expect_status=$?
        cat "$tmp/err" >&2
        fail "$3 exits with $expect_status"
    }
    [ "$(cat "$tmp/out")" = "$2" ] || fail "$3 printed something else: $(cat "$tmp/out")"
}

# Compiles the program SOURCE with COMPILE (a compiler and its standard, as
# words) against qy, runs it and fails unless it exits 0 and prints what the
# file EXPECTED holds; then prints what it printed.  NAME says which program
# it is.  qy is the header in INCLUDE_DIR and LIBRARY, whose directory the
# program's run path names, or, where LIBS is set, the flags it holds
# (pkg-config's, for an installed qy).  LDFLAGS are the build's flags for
# linking programs, EXE_SUFFIX the target's ending for them.
check_program() {
    check_compile=$1 check_source=$2 check_expected=$3 check_name=$4
    check_binary=${check_source%.*}${EXE_SUFFIX:-}
    if [ -n "${LIBS:-}" ]; then
        # shellcheck disable=SC2086 # the flags are words
        set -- $LIBS
    else
        set -- "$LIBRARY" -Wl,-rpath,"$(dirname "$LIBRARY")"
    fi
    # shellcheck disable=SC2086 # the compiler and the flags are words
    $check_compile -Wall -Wextra -Werror $lto_link ${INCLUDE_DIR:+-I"$INCLUDE_DIR"} -o "$check_binary" \
        "$check_source" "$@" ${LDFLAGS:-}
    # The loops are the plain ones users copy: run_program caps them.
    expect_output "$check_binary" "$(cat "$check_expected")" "$check_name"
    cat "$tmp/out"
}
