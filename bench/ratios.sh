#!/usr/bin/env bash
# Runs every benchmark binary of a build folder (built beforehand, Release or
# RelWithDebInfo; this script builds nothing) and prints, per row and size, the median time
# of the project's path, of its floor and their ratio. A row is a pair of benchmarks named
# BM_<Row>_Project and BM_<Row>_Floor with the same argument. Where a row also ran at a
# tenth of a size (100 / 1,000 / 10,000), the x10 columns give how much dearer ten times the
# rows made each side: x10 is linear, x100 quadratic. What a row counts besides its time
# (its benchmark's counters: decodes made, kilobytes a view holds) follows, each side's
# median.
#
# Usage: bench/ratios.sh BUILD_DIR [FILTER]
#   FILTER     a --benchmark_filter regular expression (default: all)
#   REPS=n     repetitions per benchmark (default 5), taken in random turns with the other
#              benchmarks of the binary so that a change of load hits project and floor alike
#   LIMIT=s    seconds a binary may run before it is stopped (default 1200)
#   MIN_TIME=s least seconds of each repetition of a benchmark (default 0.1; a repetition
#              runs at least one iteration); the medians of REPS short repetitions taken
#              in random turns are steadier on a busy machine than one long run
#
# Each binary's wall time is written to standard error as it ends, so that a slow one shows.
#
# A binary that fails (a non-zero exit, a signal, the time limit) has its standard error
# printed with the reason, and the table still shows every row the binaries reported,
# those of the failed binary that finished before it failed included; the script then exits
# non-zero.
set -uo pipefail
dir=${1:?usage: bench/ratios.sh BUILD_DIR [FILTER]}
filter=${2:-.}
reps=${REPS:-5}
limit=${LIMIT:-1200}
min_time=${MIN_TIME:-0.1}
shopt -s nullglob
bins=("$dir"/bench_*)
if [ ${#bins[@]} -eq 0 ]; then
  echo "no bench_* binaries in $dir (build them first)" >&2
  exit 1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for b in "${bins[@]}"; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  started=$SECONDS
  timeout --signal=TERM --kill-after=30 "$limit" \
    "$b" --benchmark_format=json --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true --benchmark_filter="$filter" \
    --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true >"$out/$name.json" 2>"$out/$name.err"
  rc=$?
  echo "$name: $((SECONDS - started)) s" >&2
  if [ $rc -ne 0 ]; then
    failed=1
    if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
      why="stopped after the time limit of ${limit} s"
    elif [ $rc -gt 128 ]; then
      why="ended by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2>/dev/null || echo '?'))"
    else
      why="exit status $rc"
    fi
    {
      echo "$name failed: $why; its standard error:"
      if [ -s "$out/$name.err" ]; then tail -n 40 "$out/$name.err" | sed 's/^/  /'; else echo "  (empty)"; fi
    } >&2
  fi
done
python3 - "$out" <<'PY'
import json, os, re, sys

medians = {}  # (row, arg) -> {"Project": ns, "Floor": ns}
counters = {}  # (row, arg) -> {"Project": {name: value}, "Floor": {...}}
known = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
         "threads", "aggregate_name", "aggregate_unit", "iterations", "real_time", "cpu_time", "time_unit",
         "repetition_index"}
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
def reported(text):
    """The benchmarks of a report; of one cut short by a failure, those written whole."""
    try:
        return json.loads(text).get("benchmarks", [])
    except ValueError:
        pass
    at = text.find('"benchmarks"')
    at = text.find("[", at) + 1 if at >= 0 else 0
    if at <= 0:
        return []
    decoder, found = json.JSONDecoder(), []
    while True:
        while at < len(text) and text[at] in " \t\r\n,":
            at += 1
        try:
            b, at = decoder.raw_decode(text, at)
        except ValueError:
            return found
        found.append(b)

for name in sorted(os.listdir(sys.argv[1])):
    if not name.endswith(".json"):
        continue
    with open(os.path.join(sys.argv[1], name)) as f:
        text = f.read()
    if not text.strip():
        continue
    for b in reported(text):
        if b.get("aggregate_name") != "median":
            continue
        # The arguments, then what the run was told (a fixed count of iterations, the clock).
        m = re.match(r"BM_(\w+?)_(Project|Floor)((?:/\d+)*)(?:/iterations:\d+)?(?:/min_time:[\d.]+)?"
                     r"(?:/(?:manual|process|real)_time)?_median$", b["name"])
        if not m:
            continue
        row, side, arg = m.group(1), m.group(2), (m.group(3) or "").lstrip("/")
        medians.setdefault((row, arg), {})[side] = b["real_time"] * scale[b.get("time_unit", "ns")]
        # What a row counts besides its time (decodes made, kilobytes held), the medians.
        told = {k: v for k, v in b.items() if k not in known and isinstance(v, (int, float))}
        if told:
            counters.setdefault((row, arg), {})[side] = told

def show(ns):
    for unit, f in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= f:
            return f"{ns / f:.3g} {unit}"
    return f"{ns:.3g} ns"

def key(item):
    (row, arg), _ = item
    return (row, int(arg) if arg.isdigit() else 0, arg)

def growth(row, arg, side):
    """The side's time at this size over its time at a tenth of it: x10 is linear."""
    if not arg.isdigit() or int(arg) % 10:
        return None
    here, tenth = medians.get((row, arg), {}).get(side), medians.get((row, str(int(arg) // 10)), {}).get(side)
    return here / tenth if here is not None and tenth else None

def times(x):
    return f"{'x' + format(x, '.3g'):>9}" if x is not None else f"{'':>9}"

print(f"{'row':<20} {'size':>6} {'project':>11} {'floor':>11} {'ratio':>8} {'proj x10':>9} {'floor x10':>9}")
for (row, arg), sides in sorted(medians.items(), key=key):
    p, fl = sides.get("Project"), sides.get("Floor")
    ratio = f"{p / fl:>7.2f}x" if p is not None and fl else f"{'—':>8}"
    print(f"{row:<20} {arg or '-':>6} {show(p) if p is not None else '—':>11} "
          f"{show(fl) if fl is not None else '—':>11} {ratio} {times(growth(row, arg, 'Project'))} "
          f"{times(growth(row, arg, 'Floor'))}"
          + "".join(f"  {side.lower()} " + ", ".join(f"{k} {v:.4g}" for k, v in sorted(c.items()))
                    for side, c in sorted(counters.get((row, arg), {}).items(), reverse=True)))
PY
exit $failed
