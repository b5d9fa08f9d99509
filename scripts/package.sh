#!/usr/bin/env bash
# Sets up and builds Ordnarium, then makes its Debian package with CPack.
# The .deb lands in the build folder; its path is printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ORDNARIUM_BUILD_DIR:-build}
scripts/install-deps.sh package
scripts/setup.sh
(cd "$build_dir" && cpack -G DEB)
ls -1 "$build_dir"/*.deb
