#!/usr/bin/env bash
# Builds the benchmark suite if needed and runs it: a Release build in
# build-bench/ (ORDNARIUM_BENCH_DIR names another folder), Google Benchmark
# installed first when missing. The run closes with a table of every goal, its
# figure, the reference measured next to it and the ratio. Extra arguments go
# to Google Benchmark, for example --benchmark_filter=QuickSort.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build bench

build_dir=${ORDNARIUM_BENCH_DIR:-build-bench}
ORDNARIUM_BUILD_DIR=$build_dir scripts/setup.sh -DCMAKE_BUILD_TYPE=Release -DORDNARIUM_BENCHMARKS=ON

# The start-up goal needs a real X server; without a display one is started.
if [[ -n ${DISPLAY:-} ]]; then
    exec "$build_dir/bench/ordnarium_bench" "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/bench/ordnarium_bench" "$@"
