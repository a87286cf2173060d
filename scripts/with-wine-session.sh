#!/bin/sh
# Runs a command with a persistent wine server for the build's prefix and, when
# no display is given, a private Xvfb display; both are stopped afterwards.
# Usage: with-wine-session.sh BUILD_DIR command [args...]
# The command's exit code is this script's. QORANT_WINEPREFIX names another
# prefix than the build's; QORANT_NO_WINDOW_MANAGER tells Wine that the
# private display has no window manager (see below).
set -eu
BUILD_DIR=$(realpath "$1")
shift

export WINEPREFIX="${QORANT_WINEPREFIX:-$BUILD_DIR/../wineprefix}"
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

private_display=""
if [ -z "${DISPLAY:-}" ] || [ -n "${QORANT_PRIVATE_DISPLAY:-}" ]; then
    private_display=1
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

# Wine waits up to 2 s for a window manager whenever a window it thinks
# managed (the main window at exit, the tray's own window) is withdrawn; a
# private display has none, and a program's exit would be timed by Wine's
# waits. Set once in the prefix; the desktop process reads it as it starts.
if [ -n "$private_display" ] && [ -n "${QORANT_NO_WINDOW_MANAGER:-}" ] &&
    ! grep -qx '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w
    "$WINESERVER" -p
fi

set +e
"$@"
status=$?
set -e
exit $status
