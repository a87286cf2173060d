#!/bin/sh
# Runs a command with a persistent wine server for the build's prefix and, when
# no display is given, a private Xvfb display; both are stopped afterwards.
# Usage: with-wine-session.sh BUILD_DIR command [args...]
# The command's exit code is this script's.
set -eu
BUILD_DIR=$(realpath "$1")
shift

export WINEPREFIX="$BUILD_DIR/../wineprefix"
WINEPREFIX=$(realpath -m "$WINEPREFIX")
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINESERVER=/usr/lib/wine/wineserver

xvfb_pid=""
cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM

if [ -z "${DISPLAY:-}" ] || [ -n "${QORANT_PRIVATE_DISPLAY:-}" ]; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$display_file" ] && [ $tries -lt 200 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    export DISPLAY=":$(cat "$display_file")"
    # A desktop session loads X resources; a bare server has none, and then
    # every font Wine selects makes Xlib look for ~/.Xdefaults again.
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "qorant.session:	private" 2>/dev/null || true
    # Nobody can see or close a window on this display.
    export QORANT_HEADLESS=1
    rm -f "$display_file"
fi

mkdir -p "$WINEPREFIX"
"$WINESERVER" -p
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
fi

set +e
"$@"
status=$?
set -e
exit $status
