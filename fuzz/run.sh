#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each, all at once (one
# process per target), and reports executions and findings per target.
#   fuzz/run.sh BUILD_DIR SECONDS [--merge]
# New inputs go to BUILD_DIR/fuzz-corpus/<target>/ (the tree's corpus seeds
# them); a finding goes to BUILD_DIR/fuzz-findings/<target>/. With --merge,
# the inputs that reach code the tree's corpus does not are added to
# fuzz/corpus/<target>/ afterwards (commit them with the fix they show).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
seconds="$2"
merge="${3:-}"
targets=(records envelopes payloads prices automation devserver_body)

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build_dir/fuzz-corpus/$t" "$build_dir/fuzz-findings/$t"
  # Leaks are findings too; a slow input (over 10 s) is one as well.
  "$build_dir/bin/velmora_fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$build_dir/fuzz-findings/$t/" \
    "$build_dir/fuzz-corpus/$t" "$root/fuzz/corpus/$t" >"$build_dir/fuzz-findings/$t.log" 2>&1 &
  pids+=($!)
done

status=0
total=0
printf '%-16s %14s %10s %s\n' target executions "exec/s" findings
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  rc=0
  wait "${pids[$i]}" || rc=$?
  log="$build_dir/fuzz-findings/$t.log"
  runs="$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -n 1)"
  speed="$(grep -Eo 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -Eo '[0-9]+$' | tail -n 1)"
  found="$(find "$build_dir/fuzz-findings/$t" -type f | wc -l)"
  total=$((total + ${runs:-0}))
  printf '%-16s %14s %10s %s\n' "$t" "${runs:-?}" "${speed:-?}" "$found"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "  $t: see $log and $build_dir/fuzz-findings/$t/" >&2
  fi
done
printf '%-16s %14s\n' "all" "$total"

if [ "$merge" = "--merge" ]; then
  for t in "${targets[@]}"; do
    "$build_dir/bin/velmora_fuzz_$t" -merge=1 "$root/fuzz/corpus/$t" "$build_dir/fuzz-corpus/$t" \
      >"$build_dir/fuzz-findings/$t.merge.log" 2>&1
    echo "$t: $(find "$root/fuzz/corpus/$t" -type f | wc -l) inputs in fuzz/corpus/$t"
  done
fi
exit "$status"
