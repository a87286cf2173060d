#!/bin/sh
# Runs every benchmark executable of a build under Wine, then the
# program-level benchmark, one after another so that they do not disturb
# each other's figures.
set -eu
BUILD_DIR=$1
status=0
for benchmark in "$BUILD_DIR"/bench/*.exe; do
    [ -e "$benchmark" ] || continue
    echo "== $(basename "$benchmark" .exe)"
    /usr/lib/wine/wine64 "$benchmark" || status=1
done
echo "== bench_program"
sh "$(dirname "$0")/bench-program.sh" "$BUILD_DIR" || status=1
exit $status
