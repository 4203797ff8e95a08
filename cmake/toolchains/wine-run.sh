#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine: wine-run.sh WINE PROGRAM [ARGS...], with
# WINEPREFIX set.  Wine makes its prefix on first use, and programs that
# start at once race on it (one finds the server directory gone), so the
# first run makes it under a lock and marks it ready.  Debian's wineserver
# ends a moment after its last program does, and a program that starts just
# then finds it going ("recvmsg: Connection reset by peer"), so each run
# first starts a server kept for ten seconds after the last program, longer
# than a test waits between two (a second start finds it running).  The
# server outlives the run, so it must not hold the test's output open.  A
# cap on the size of the files a test's program writes is the program's:
# the prefix and the server, which writes the registry (3 MB with Wine 10),
# are made without it.
set -eu
wine=$1
shift
(
    # shellcheck disable=SC3045 # dash and bash, the shells that run it, take -S
    ulimit -S -f unlimited
    ready=$WINEPREFIX/.ready
    if [ ! -e "$ready" ]; then
        mkdir -p "$(dirname "$WINEPREFIX")"
        # shellcheck disable=SC2016 # expanded by the inner shell
        flock "$WINEPREFIX.lock" sh -c '[ -e "$2" ] || { "$1" wineboot --init && touch "$2"; }' \
            sh "$wine" "$ready"
    fi
    server=$(dirname "$wine")/wineserver
    [ -x "$server" ] || server=wineserver
    "$server" -p10 >/dev/null 2>&1 </dev/null || true
)
exec "$wine" "$@"
