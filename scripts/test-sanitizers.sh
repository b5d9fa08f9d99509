#!/usr/bin/env bash
# Builds Ordnarium with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (the "asan" preset, into build-asan/) and runs every test there.
# The one test that needs a lowered address-space limit skips itself: the
# sanitizer's shadow memory cannot live under such a limit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DORDNARIUM_TESTS=ON >/dev/null
cmake --preset asan
cmake --build --preset asan
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --preset asan -j "$(nproc)"
