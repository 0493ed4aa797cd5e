#!/usr/bin/env bash
# Runs every test of a build directory through ctest, with the machine's full
# parallelism. With a count N, N such runs one after another; it stops at the
# first run that fails and says which.
set -euo pipefail
build_dir="${1:-build}"
runs="${2:-1}"
jobs="$(nproc 2>/dev/null || echo 2)"

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "run-tests.sh: the number of runs must be a whole number from 1 up, not '$runs'" >&2
  exit 2
fi

if [ "$runs" -eq 1 ]; then
  exec ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
fi

# Each run's full output goes to a file of its own; the terminal gets one
# line per run, and the whole output of a run that fails.
logs="$build_dir/Testing/repeat"
mkdir -p "$logs"
rm -f "$logs"/run-*.log
for ((run = 1; run <= runs; run++)); do
  log="$logs/run-$run.log"
  start=$SECONDS
  if ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" >"$log" 2>&1; then
    summary="$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)"
    echo "run $run of $runs: ${summary:-passed} ($((SECONDS - start)) s)"
  else
    cat "$log"
    echo "run $run of $runs FAILED (its output: $log)" >&2
    exit 1
  fi
done
echo "all $runs runs passed"
