#!/usr/bin/env bash
# Runs every test of a build directory through ctest.
set -euo pipefail
build_dir="${1:-build}"
jobs="$(nproc 2>/dev/null || echo 2)"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
