#!/usr/bin/env bash
# Time and peak memory of the largest replies the reply limits let through (and of a 50 MB
# report detail, which is refused), one process each: the rows of bench/LargestRepliesBench.
# Builds nothing: build bench_LargestRepliesBench in BUILD_DIR first (RelWithDebInfo).
# Usage: scripts/reply-limits.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bin="$dir/bench_LargestRepliesBench"
[ -x "$bin" ] || { echo "no $bin (build it first)" >&2; exit 1; }
printf '%-34s %10s %12s %14s\n' row bytes seconds "peak MiB"
for row in $("$bin" --benchmark_list_tests); do
  out=$(mktemp)
  /usr/bin/time -v "$bin" --benchmark_filter="^$row\$" --benchmark_format=json >"$out.json" 2>"$out"
  seconds=$(python3 -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print("%.2f" % (b["real_time"] / 1000)); ' "$out.json")
  bytes=$(python3 -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print(int(b.get("bytes", 0)))' "$out.json")
  peak=$(awk -F': ' '/Maximum resident set size/ { printf "%.0f", $2 / 1024 }' "$out")
  printf '%-34s %10s %12s %14s\n' "$row" "$bytes" "$seconds" "$peak"
  rm -f "$out" "$out.json"
done
