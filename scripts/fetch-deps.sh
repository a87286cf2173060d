#!/bin/sh
# Unpacks the Debian source packages of the libraries the Windows targets are
# built with into the build tree. Each is fetched once; the folders are found
# by the CMake build through stable symlinks.
set -eu

DEPS_DIR=${1:?usage: fetch-deps.sh DEPS_DIR}
mkdir -p "$DEPS_DIR"
cd "$DEPS_DIR"

fetch() {
    source_package=$1
    link_name=$2
    [ -e "$link_name/.unpacked" ] && return 0
    rm -rf "$link_name" "$link_name.fetch"
    mkdir "$link_name.fetch"
    (cd "$link_name.fetch" && apt-get source -qq "$source_package" >/dev/null 2>&1 \
        || { apt-get update -qq && apt-get source -qq "$source_package" >/dev/null; })
    unpacked=$(find "$link_name.fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$unpacked" ] || { echo "could not unpack $source_package" >&2; exit 1; }
    mv "$unpacked" "$link_name"
    rm -rf "$link_name.fetch"
    touch "$link_name/.unpacked"
}

fetch libjsoncpp jsoncpp
fetch pugixml pugixml
