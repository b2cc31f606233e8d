#!/usr/bin/env bash
# Runs every benchmark binary of a build folder (built beforehand, Release or
# RelWithDebInfo; this script builds nothing) and prints, per row and size, the median time
# of the project's path, of its floor and their ratio. A row is a pair of benchmarks named
# BM_<Row>_Project and BM_<Row>_Floor with the same argument.
#
# Usage: bench/ratios.sh BUILD_DIR [FILTER]
#   FILTER     a --benchmark_filter regular expression (default: all)
#   REPS=n     repetitions per benchmark (default 5), taken in random turns with the other
#              benchmarks of the binary so that a change of load hits project and floor alike
set -euo pipefail
dir=${1:?usage: bench/ratios.sh BUILD_DIR [FILTER]}
filter=${2:-.}
reps=${REPS:-5}
shopt -s nullglob
bins=("$dir"/bench_*)
if [ ${#bins[@]} -eq 0 ]; then
  echo "no bench_* binaries in $dir (build them first)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for b in "${bins[@]}"; do
  [ -x "$b" ] || continue
  "$b" --benchmark_format=json --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true --benchmark_filter="$filter" \
    --benchmark_report_aggregates_only=true >"$out/$(basename "$b").json" 2>/dev/null
done
python3 - "$out" <<'PY'
import json, os, re, sys

medians = {}  # (row, arg) -> {"Project": ns, "Floor": ns}
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
for name in sorted(os.listdir(sys.argv[1])):
    with open(os.path.join(sys.argv[1], name)) as f:
        text = f.read()
    if not text.strip():
        continue
    for b in json.loads(text).get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        m = re.match(r"BM_(\w+?)_(Project|Floor)(/[^_]*)?(?:/(?:manual|process)_time)?_median$", b["name"])
        if not m:
            continue
        row, side, arg = m.group(1), m.group(2), (m.group(3) or "").lstrip("/")
        medians.setdefault((row, arg), {})[side] = b["real_time"] * scale[b.get("time_unit", "ns")]

def show(ns):
    for unit, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= f:
            return f"{ns / f:.3g} {unit}"
    return f"{ns:.3g} ns"

def key(item):
    (row, arg), _ = item
    return (row, int(arg) if arg.isdigit() else 0, arg)

print(f"{'row':<18} {'size':>6} {'project':>11} {'floor':>11} {'ratio':>8}")
for (row, arg), sides in sorted(medians.items(), key=key):
    if "Project" in sides and "Floor" in sides:
        p, fl = sides["Project"], sides["Floor"]
        print(f"{row:<18} {arg or '-':>6} {show(p):>11} {show(fl):>11} {p / fl:>7.2f}x")
PY
