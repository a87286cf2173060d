#!/bin/sh
# Runs the staged program under Wine on emulated devices (inside
# with-wine-session.sh, which provides the wine server and the display),
# saves two screenshots a second apart once its main window is shown, and
# waits for the program to end.
# Usage: run-program.sh PROGRAM_DIR SCREENSHOT_DIR
set -eu
PROGRAM_DIR=$(realpath "$1")
SHOT_DIR=$2
mkdir -p "$SHOT_DIR"
export QORANT_EMULATE=${QORANT_EMULATE:-keyboard}

# The installer creates the program's settings key; the program only
# writes the chosen language into it.
/usr/lib/wine/wine64 reg add 'HKCU\SOFTWARE\QORANT' /f >/dev/null 2>&1 || true

/usr/lib/wine/wine64 "$PROGRAM_DIR/qorant.exe" &
program=$!

# The window is created hidden and shown once the scanner's first pass is
# done.
wait_until_shown() {
    tries=0
    until xwininfo -name QORANT 2>/dev/null | grep -q IsViewable; do
        tries=$((tries + 1))
        if [ $tries -gt 300 ] || ! kill -0 $program 2>/dev/null; then
            echo "the main window did not show" >&2
            return 1
        fi
        sleep 0.1
    done
}
wait_until_shown || true
sleep 1.5
wait_until_shown || true
# Let the DPI check size it, the keyboard come online and its light effect
# reach the page.
sleep 6
stamp=$(date +%Y%m%d-%H%M%S)
shot="$SHOT_DIR/main-$stamp.png"
import -window root "$shot" && echo "screenshot: $shot"
# A second look a second later shows the running effect moving on the page.
sleep 1
later="$SHOT_DIR/main-$stamp-later.png"
import -window root "$later" && echo "screenshot: $later"

# On a private display the screenshot is all there is to see; the wine
# session ends the program when this script returns.
if [ -n "${QORANT_HEADLESS:-}" ]; then
    exit 0
fi

wait $program
