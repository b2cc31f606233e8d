#!/usr/bin/env bash
# Plays the walks kept with the sources with the runner (BUILD_DIR/yhapp --demo), each as
# the walk test plays it (a home emptied first, later scripts of a walk on the same home),
# in a scratch folder, and prints per walk its wall time, its CPU time (user + system),
# their ratio (the time the runner waits beyond what the application works) and the peak
# resident size of the runner's process (of its largest script, in MB of 2^20 bytes): the
# median, then each run's.
#
# The photographed report's walk (photo-report) is the row of the pictures' memory: with
# downloaded and album pictures decoded once and shared, its peak stays no higher than
# before they were (bench/README.md); one run's peak varies by some 5 %, so take the
# median of five or more.
#
# Usage: bench/walks.sh BUILD_DIR [RUNS] [FILTER]
#   RUNS per walk, default 3 (medians printed); FILTER a regular expression on the walks'
#   names (default: all)
set -euo pipefail
dir=$(cd "${1:?usage: bench/walks.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-3}
filter=${3:-.}
src=$(cd "$(dirname "$0")/.." && pwd)
[ -x "$dir/yhapp" ] || { echo "no yhapp in $dir (build it first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

walks=(
  "first-start:tools/first-start-walk.txt"
  "demo-sign-in:tools/demo-sign-in-walk.txt"
  "readings:tools/demo-sign-in-walk.txt,tools/readings-walk.txt"
  "account:scripts/account-walk.txt"
  "report-home:scripts/report-home-walk.txt"
  "reading:scripts/reading-walk.txt"
  "photo-report:tools/photo-report-walk.txt"
)

echo "load: $(uptime | sed 's/.*load average: //')"
printf '%-14s %9s %9s %7s %8s  %s\n' walk wall_s cpu_s wall/cpu peak_MB "each run's peak_MB"
for walk in "${walks[@]}"; do
  name=${walk%%:*}
  [[ $name =~ $filter ]] || continue
  IFS=, read -r -a scripts <<<"${walk#*:}"
  results=()
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/home" "$work/run"
    mkdir -p "$work/home" "$work/run/gallery"
    wall=0 cpu=0 peak=0 fresh=--fresh
    for s in "${scripts[@]}"; do
      (cd "$work/run" && YH_HOME="$work/home" /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
        "$dir/yhapp" $fresh --demo --script "$src/$s" >/dev/null 2>&1) || { echo "$name: $s failed" >&2; }
      read -r e u sy kb <"$work/time"
      wall=$(python3 -c "print($wall + $e)")
      cpu=$(python3 -c "print($cpu + $u + $sy)")
      peak=$((kb > peak ? kb : peak))
      fresh=
    done
    results+=("$wall $cpu $peak")
  done
  printf '%s\n' "${results[@]}" | python3 -c "
import sys, statistics
rows = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
w = statistics.median(r[0] for r in rows); c = statistics.median(r[1] for r in rows)
m = statistics.median(r[2] for r in rows) / 1024
each = ' '.join(f'{r[2] / 1024:.1f}' for r in rows)
print(f'%-14s {w:9.2f} {c:9.2f} {w / c if c else 0:6.2f}x {m:8.1f}  {each}' % '$name')"
done
