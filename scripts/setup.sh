#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Ordnarium
# need and that this machine lacks, then configures and builds the program.
set -euo pipefail

cd "$(dirname "$0")/.."

pakete=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools
    googletest libgtest-dev libgmock-dev
    fonts-liberation
    xvfb xauth
    libbenchmark-dev
    clang-14 libclang-rt-14-dev
    xdotool imagemagick
    qt6-translations-l10n
    desktop-file-utils appstream dpkg-dev file
    clang-format
    at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0
)

fehlend=()
for paket in "${pakete[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q 'install ok installed'; then
        fehlend+=("$paket")
    fi
done

if ((${#fehlend[@]} > 0)); then
    echo "Installing: ${fehlend[*]}"
    als_root=()
    if [[ $(id -u) -ne 0 ]]; then
        als_root=(sudo)
    fi
    "${als_root[@]}" apt-get update
    "${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${fehlend[@]}"
fi

build_dir=${ORDNARIUM_BUILD_DIR:-build}
# ORDNARIUM_WERROR=ON turns every compiler warning into an error, as CI does.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORDNARIUM_WERROR="${ORDNARIUM_WERROR:-OFF}" "$@"
cmake --build "$build_dir"
