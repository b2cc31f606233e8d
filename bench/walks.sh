#!/usr/bin/env bash
# Plays the walks kept with the sources with the runner (BUILD_DIR/yhapp --demo), each as
# the walk test plays it (a home emptied first, later scripts of a walk on the same home),
# in a scratch folder, and prints per walk its wall time, its CPU time (user + system) and
# their ratio: the time the runner waits beyond what the application works.
#
# Usage: bench/walks.sh BUILD_DIR [RUNS]     (RUNS per walk, default 3; medians printed)
set -euo pipefail
dir=$(cd "${1:?usage: bench/walks.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-3}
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
)

printf '%-14s %9s %9s %7s\n' walk wall_s cpu_s wall/cpu
for walk in "${walks[@]}"; do
  name=${walk%%:*}
  IFS=, read -r -a scripts <<<"${walk#*:}"
  results=()
  for ((r = 0; r < runs; r++)); do
    rm -rf "$work/home" "$work/run"
    mkdir -p "$work/home" "$work/run/gallery"
    wall=0 cpu=0 fresh=--fresh
    for s in "${scripts[@]}"; do
      (cd "$work/run" && YH_HOME="$work/home" /usr/bin/time -f '%e %U %S' -o "$work/time" \
        "$dir/yhapp" $fresh --demo --script "$src/$s" >/dev/null 2>&1) || { echo "$name: $s failed" >&2; }
      read -r e u sy <"$work/time"
      wall=$(python3 -c "print($wall + $e)")
      cpu=$(python3 -c "print($cpu + $u + $sy)")
      fresh=
    done
    results+=("$wall $cpu")
  done
  printf '%s\n' "${results[@]}" | python3 -c "
import sys, statistics
rows = [tuple(map(float, l.split())) for l in sys.stdin if l.strip()]
w = statistics.median(r[0] for r in rows); c = statistics.median(r[1] for r in rows)
print(f'%-14s {w:9.2f} {c:9.2f} {w / c if c else 0:6.2f}x' % '$name')"
done
