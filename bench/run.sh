#!/usr/bin/env bash
# Runs the benchmarks of a build directory.
set -euo pipefail
build_dir="${1:-build}"
exec "$build_dir/bin/velmora_bench" --benchmark_min_time=0.2 "${@:2}"
