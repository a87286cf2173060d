#!/bin/sh
# Runs one Windows executable under Wine in the build tree's prefix.
# Usage: wine-exec.sh WINEPREFIX program.exe [args...]
set -eu
WINEPREFIX=$(realpath -m "$1")
shift
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec /usr/lib/wine/wine64 "$@"
