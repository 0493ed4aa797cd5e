#!/usr/bin/env bash
# Runs the benchmarks of a build directory: the core benchmarks (Google
# Benchmark; extra arguments go to them), then the whole-app figures
# (VELMORA_APPBENCH_RUNS runs, 5 by default), the data cost of a save
# (VELMORA_DATACOST_RUNS runs, 1 by default), the photo stamp's and the
# outbox's when the app was built.
set -euo pipefail
build_dir="${1:-build}"
"$build_dir/bin/velmora_bench" --benchmark_min_time=0.2 "${@:2}"
if [ -x "$build_dir/bin/velmora_appbench" ]; then
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
  "$build_dir/bin/velmora_appbench" --runs "${VELMORA_APPBENCH_RUNS:-5}"
fi
if [ -x "$build_dir/bin/velmora_datacostbench" ]; then
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
  "$build_dir/bin/velmora_datacostbench" --runs "${VELMORA_DATACOST_RUNS:-1}"
fi
if [ -x "$build_dir/bin/velmora_photobench" ]; then
  "$build_dir/bin/velmora_photobench" --benchmark_min_time=0.2
fi
if [ -x "$build_dir/bin/velmora_outboxbench" ]; then
  "$build_dir/bin/velmora_outboxbench"
fi
