#!/usr/bin/env bash
# Sets up and builds Ordnarium with its tests, then runs every test: the
# suite itself, the same suite under AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, and a short fuzzing run of the number grammar.
# Widget tests use Qt's offscreen platform; the display-bound ones get an X
# server of their own from xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DORDNARIUM_TESTS=ON
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "${ORDNARIUM_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" --timeout 600
scripts/test-sanitizers.sh
# ORDNARIUM_FUZZ_SECONDS lengthens the fuzzing; scripts/fuzz.sh 3600 --merge
# fuzzes for an hour and keeps new finds in the corpus.
scripts/fuzz.sh "${ORDNARIUM_FUZZ_SECONDS:-60}"
