#!/bin/sh
# Stages the program folder as it ships: the exe with skin\, Font\, SDK\ and
# DefaultData\ beside it. The fonts come from Debian's font packages under
# the file names the program loads (a missing one is skipped, as the
# program skips it).
# Usage: stage-program.sh BUILD_DIR DEST_DIR
set -eu
BUILD_DIR=$1
DEST=$2
ROOT=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$DEST"
mkdir -p "$DEST/Font"
cp "$BUILD_DIR/shell/qorant.exe" "$DEST/"
# The mouse hook library; without it mouse recording is unavailable.
cp "$BUILD_DIR/platform/hookdll/HookDLL.dll" "$DEST/"
# The audio chip's configuration library, where the headset looks for it
# (the same folder name whatever the build's bitness); without it the
# headset has no sound settings.
mkdir -p "$DEST/SDK/x86/vista"
cp "$BUILD_DIR/platform/osconflib/osConfLib.dll" "$DEST/SDK/x86/vista/"
cp -r "$ROOT/data/skin" "$DEST/skin"
cp -r "$ROOT/data/DefaultData" "$DEST/DefaultData"

ship_font() {
    if [ -f "$1" ]; then
        cp "$1" "$DEST/Font/$2"
    else
        echo "font $1 not found; $2 is left out" >&2
    fi
}
ship_font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc Simplified_Chinese.ttf
ship_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf Marlix-Regular.otf
ship_font /usr/share/fonts/truetype/tlwg/Loma.ttf NotoSansThai-Regular.ttf
ship_font /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf NotoSansCJKtc-Regular.otf
