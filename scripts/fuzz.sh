#!/usr/bin/env bash
# Fuzzes the number parser StrToInt with libFuzzer (clang, into build-fuzz/).
#   scripts/fuzz.sh            60 seconds, as in CI; the corpus in the tree is
#                              only read
#   scripts/fuzz.sh 3600       an hour
#   scripts/fuzz.sh 3600 --merge
#                              an hour, then new inputs that reach new code are
#                              merged into fuzz/corpus/strtoint
set -euo pipefail
cd "$(dirname "$0")/.."
sekunden=${1:-60}
zusammenfuehren=${2:-}

# The preset builds with clang++, the clang whose libFuzzer runtime this installs.
scripts/install-deps.sh build fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target strtoint_fuzz

korpus=fuzz/corpus/strtoint
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# New finds go to the first directory, so the tree stays untouched.
build-fuzz/fuzz/strtoint_fuzz -max_total_time="$sekunden" -dict=fuzz/strtoint.dict \
    -print_final_stats=1 -artifact_prefix="$arbeit/" "$arbeit" "$korpus"

if [[ $zusammenfuehren == --merge ]]; then
    build-fuzz/fuzz/strtoint_fuzz -merge=1 -dict=fuzz/strtoint.dict "$korpus" "$arbeit"
fi
