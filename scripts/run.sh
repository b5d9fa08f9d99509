#!/usr/bin/env bash
# Sets up and builds Ordnarium, then starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DORDNARIUM_TESTS=OFF
exec "${ORDNARIUM_BUILD_DIR:-build}/app/ordnarium"
