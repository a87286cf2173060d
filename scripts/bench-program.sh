#!/bin/sh
# The program-level benchmark (inside with-wine-session.sh): stages the
# program, finds this session's wine server and runs bench_program, which
# starts the program on the emulated keyboard and the bare baselines.
# Usage: bench-program.sh BUILD_DIR
set -eu
BUILD_DIR=$(realpath "$1")
STAGE="$BUILD_DIR/bench/program/staged"
ROOT=$(cd "$(dirname "$0")/.." && pwd)
sh "$ROOT/scripts/stage-program.sh" "$BUILD_DIR" "$STAGE" 2>/dev/null

# The wine server of this session is the one serving this prefix.
server_pid=""
for pid in $(pgrep "^wineserver"); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
        server_pid=$pid
    fi
done
if [ -z "$server_pid" ]; then
    echo "bench-program: no wine server for $WINEPREFIX" >&2
    exit 1
fi

to_windows() {
    echo "Z:$1" | tr '/' '\\'
}
export QORANT_EMULATE=keyboard
BENCH="$BUILD_DIR/bench/program"
/usr/lib/wine/wine64 "$BENCH/bench_program.exe" "$(to_windows "$STAGE/qorant.exe")" \
    "$(to_windows "$BENCH/bare_timer.exe")" "$(to_windows "$BENCH/bare_tray.exe")" \
    "$(to_windows "/proc/$server_pid")"
