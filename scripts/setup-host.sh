#!/bin/sh
# Installs the Debian packages the build, the tests and the demo need, and
# enables Debian source packages so the Windows-side libraries can be built
# from their sources with the cross compilers. Idempotent and quick when all
# is present.
set -eu

PACKAGES="cmake make g++ g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
wine64 xvfb xauth imagemagick googletest dpkg-dev fonts-wqy-microhei fonts-dejavu-core \
fonts-tlwg-loma-ttf fonts-droid-fallback x11-utils python3 openssl"

missing=""
for package in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
        || missing="$missing $package"
done

SOURCES_FILE=/etc/apt/sources.list.d/qorant-deb-src.sources
need_update=""
if [ ! -f "$SOURCES_FILE" ]; then
    # Derive source entries from the machine's own binary entries so no
    # registry host is named here.
    for list in /etc/apt/sources.list.d/*.sources; do
        [ -f "$list" ] || continue
        [ "$list" = "$SOURCES_FILE" ] && continue
        grep -q '^URIs:.*debian' "$list" || continue
        sed -e 's/^Types:.*/Types: deb-src/' "$list"
        echo
    done > "$SOURCES_FILE.tmp"
    if [ -f /etc/apt/sources.list ]; then
        grep -E '^deb .*debian' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' \
            > /etc/apt/sources.list.d/qorant-deb-src.list || true
    fi
    mv "$SOURCES_FILE.tmp" "$SOURCES_FILE"
    need_update=1
fi

if [ -n "$missing" ] || [ -n "$need_update" ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
fi
if [ -n "$missing" ]; then
    echo "installing:$missing"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing </dev/null
fi
