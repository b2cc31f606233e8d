#!/usr/bin/env bash
# Counts the instructions of one steady iteration of every benchmark under callgrind (which
# a busy machine does not disturb, unlike times) and prints, per row and size, the counts
# of the project's path and of its floor and their ratio (rows paired as in ratios.sh).
#
# Each benchmark runs in a process of its own, REPS iterations (default 3), one per
# repetition; the benchmarks mark their measured work (bench::measured in BenchSupport.h)
# and callgrind counts every thread's instructions inside those marks from the second
# iteration on, so the count excludes set-up and what a process pays once.
#
# Usage: bench/instructions.sh BUILD_DIR [FILTER]
#   FILTER     a regular expression on the benchmark names (default: all)
#   EXCLUDE=r  leave out the names matching r (e.g. the 10,000-reading history, which
#              takes about half an hour under callgrind)
#   JOBS=n     processes at once (default 3)
#   OUT=dir    keep each benchmark's count in dir (default: a temporary folder)
set -euo pipefail
dir=${1:?usage: bench/instructions.sh BUILD_DIR [FILTER]}
filter=${2:-.}
reps=${REPS:-3}
jobs=${JOBS:-3}
exclude=${EXCLUDE:-^$}
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
shopt -s nullglob
bins=("$dir"/bench_*)
[ ${#bins[@]} -gt 0 ] || { echo "no bench_* binaries in $dir (build them first)" >&2; exit 1; }
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
[ -n "${OUT:-}" ] || trap 'rm -rf "$out"' EXIT

# One line per benchmark: binary, name.
list=$out/list
: >"$list"
for b in "${bins[@]}"; do
  [ -x "$b" ] || continue
  "$b" --benchmark_list_tests=true --benchmark_filter="$filter" 2>/dev/null | grep -Ev "$exclude" |
    while read -r name; do echo "$b $name"; done >>"$list" || true
done

count() {
  local bin=$1 name=$2 reps=$3 out=$4
  local file=$out/$(echo "$name" | tr '/' '@').cg
  [ -s "$file.count" ] && return 0
  local pattern
  pattern="^$(printf '%s' "$name" | sed 's/[][\.^$*+?(){}|]/\\&/g')\$"
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$file" -q "$bin" \
    --benchmark_filter="$pattern" --benchmark_min_time=1e-9 --benchmark_repetitions="$reps" >/dev/null 2>"$file.err" || true
  local total
  total=$(grep -E '^totals:' "$file" 2>/dev/null | head -1 | awk '{print $2}')
  [ -n "$total" ] && echo $((total / (reps - 1))) >"$file.count"
  rm -f "$file"
}
export -f count
xargs -P "$jobs" -L 1 bash -c 'count "$0" "$1" '"$reps"' '"$out" <"$list"

python3 - "$out" <<'PY'
import os, re, sys
out = sys.argv[1]
counts = {}
for f in os.listdir(out):
    if not f.endswith(".cg.count"):
        continue
    name = f[: -len(".cg.count")].replace("@", "/")
    m = re.match(r"BM_(\w+?)_(Project|Floor)(/\d+)?(?:/(?:manual|process|real)_time)?$", name)
    if not m:
        m = re.match(r"BM_(\w+?)()(/\d+)?(?:/(?:manual|process|real)_time)?$", name)
    if not m:
        print(f"(not a row: {name})", file=sys.stderr)
        continue
    row, side, arg = m.group(1), m.group(2) or "Project", (m.group(3) or "").lstrip("/")
    with open(os.path.join(out, f)) as fh:
        counts.setdefault((row, arg), {})[side] = int(fh.read().strip())

def key(item):
    (row, arg), _ = item
    return (row, int(arg) if arg.isdigit() else 0, arg)

def show(n):
    for unit, f in (("G", 1e9), ("M", 1e6), ("k", 1e3)):
        if n >= f:
            return f"{n / f:.3g}{unit}"
    return str(n)

print(f"{'row':<22} {'size':>6} {'project Ir':>11} {'floor Ir':>11} {'ratio':>8}")
for (row, arg), sides in sorted(counts.items(), key=key):
    p, fl = sides.get("Project"), sides.get("Floor")
    ratio = f"{p / fl:7.2f}x" if p is not None and fl else "      -"
    print(f"{row:<22} {arg or '-':>6} {show(p) if p is not None else '-':>11} {show(fl) if fl is not None else '-':>11} {ratio:>8}")
PY
