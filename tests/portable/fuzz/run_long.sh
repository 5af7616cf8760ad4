#!/usr/bin/env bash
# Runs every fuzz target of the kit's value readers at once for longer than
# the test command does, from the seeds and the corpus the test runs grew.
#   bash tests/portable/fuzz/run_long.sh [seconds per target, default 600] [target ...]
# Targets: property_block packed_array skin skin_material font_value.
# Needs the native build (bash scripts/build.sh). Crashes land in
# build/native/tests/portable/fuzz/crashes/<target>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
dir=$root/build/native/tests/portable/fuzz
seconds=${1:-600}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(property_block packed_array skin skin_material font_value)

pids=()
for t in "${targets[@]}"; do
  [ -x "$dir/fuzz_$t" ] || { echo "run_long: $dir/fuzz_$t is not built" >&2; exit 2; }
  mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
  "$dir/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/crashes/$t/" "$dir/corpus/$t" "$dir/seeds/$t" >"$dir/crashes/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "run_long: ${targets[$i]}: no crash ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/crashes/${targets[$i]}.log" | grep -o '[0-9]*$') runs)"
  else
    echo "run_long: ${targets[$i]}: FAILED, see $dir/crashes/${targets[$i]}.log" >&2
    status=1
  fi
done
exit $status
