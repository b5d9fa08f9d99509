#!/usr/bin/env bash
# Sets up and builds Ordnarium, then installs it with its desktop entry, icons
# and metainfo under a prefix: scripts/install.sh [PREFIX], /usr/local by
# default. Writing to a prefix that is not yours goes through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDNARIUM_BUILD_DIR:-build}
prefix=${1:-/usr/local}
scripts/setup.sh

als_root=()
ziel=$prefix
until [[ -e $ziel ]]; do ziel=$(dirname "$ziel"); done
if [[ ! -w $ziel ]]; then
    als_root=(sudo)
fi
"${als_root[@]}" cmake --install "$build_dir" --prefix "$prefix" --strip
