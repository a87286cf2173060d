#!/bin/sh
# Runs one Windows executable under Wine in the build tree's prefix.
# Usage: wine-exec.sh WINEPREFIX program.exe [args...]
#
# Wine may start helper processes (services, the desktop) on the first call
# that needs them; they inherit the program's output and outlive it while the
# wine server is kept running. Sending the output through a file keeps them off
# the caller's pipe, which ctest would otherwise wait on until its time-out.
set -eu
WINEPREFIX=$(realpath -m "$1")
shift
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

output=$(mktemp)
trap 'rm -f "$output"' EXIT
set +e
/usr/lib/wine/wine64 "$@" >"$output" 2>&1 </dev/null
status=$?
set -e
cat "$output"
exit $status
