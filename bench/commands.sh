#!/usr/bin/env bash
# Plays every walk kept with the sources (tools/*-walk.txt and scripts/*-walk.txt) with the
# runner (BUILD_DIR/yhapp --demo --script) under callgrind and prints the instructions the
# main thread spends in each command: the start up to the first command, each command with
# what it lets run (the runner's settling, the demo service's answers, timers it moves on),
# and the exit. Instructions, unlike times, do not change with the machine's load.
#
# A walk starts as its opening comment says ("# Start: `--fresh --demo`", or "after
# `tools/x-walk.txt` on the same home": that walk is played first, natively, and not counted
# again). Each walk runs in a scratch folder of its own with a home of its own.
#
# Usage: bench/commands.sh BUILD_DIR [FILTER]
#   FILTER    a regular expression on the walks' file names (default: every walk)
#   JOBS=n    walks at once (default 3)
#   TOP=n     the heaviest commands listed (default 15)
#   OUT=file  keep every command's count as tab-separated lines (walk, line, command, Ir)
#
# The summary names the heaviest commands outside the first start's guide (the guide pages
# a --fresh walk swipes through before anything else, and the start itself), and each tab's
# first sight in a process ("tab N" the first time a walk shows it), the worst over the walks.
# The pictures the walks take (screenshot: the window drawn and written as a PNG, the
# runner's work rather than a member's) are counted apart.
set -euo pipefail
dir=$(cd "${1:?usage: bench/commands.sh BUILD_DIR [FILTER]}" && pwd)
filter=${2:-.}
jobs=${JOBS:-3}
top=${TOP:-15}
src=$(cd "$(dirname "$0")/.." && pwd)
[ -x "$dir/yhapp" ] || { echo "no yhapp in $dir (build it first)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$src" && ls tools/*-walk.txt scripts/*-walk.txt 2>/dev/null) | grep -E "$filter" >"$work/walks" || true
[ -s "$work/walks" ] || { echo "no walk matches $filter" >&2; exit 1; }

play() {
  local walk=$1 dir=$2 src=$3 work=$4
  local name
  name=$(basename "$walk" .txt)
  local at=$work/$name
  mkdir -p "$at/home" "$at/run/gallery" "$at/cg"
  local start after fresh=--fresh
  start=$(head -1 "$src/$walk")
  after=$(printf '%s' "$start" | sed -n 's/.*after `\([^`]*\)`.*/\1/p')
  if [ -n "$after" ]; then
    (cd "$at/run" && YH_HOME="$at/home" "$dir/yhapp" --fresh --demo --script "$src/$after" >/dev/null 2>&1) ||
      echo "$name: $after failed" >&2
    fresh=
  fi
  (cd "$at/run" && YH_HOME="$at/home" valgrind --tool=callgrind --separate-threads=yes \
    --dump-before='Runner::run(*' --dump-after='Runner::execute(*' \
    --callgrind-out-file="$at/cg/out" -q "$dir/yhapp" $fresh --demo --script "$src/$walk" >"$at/stdout" 2>"$at/stderr") ||
    echo "$name: the walk failed (see its standard error below)" >&2
  grep -E '^error:' "$at/stderr" | head -5 | sed "s/^/$name: /" >&2 || true
  python3 - "$at/cg" "$src/$walk" "$walk" "${fresh:+fresh}" >"$at/counts" <<'PY'
import os, re, sys
cg, script, walk, fresh = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "fresh"
# The main thread's dumps in order: the start (before Runner::run), one after each command,
# the exit.
parts = []
for f in os.listdir(cg):
    m = re.match(r"out\.(\d+)-01$", f)
    if not m:
        continue
    with open(os.path.join(cg, f)) as fh:
        total = next((int(l.split()[1]) for l in fh if l.startswith("totals:")), 0)
    parts.append((int(m.group(1)), total))
parts.sort()
commands = []
with open(script) as fh:
    for number, line in enumerate(fh, 1):
        cmd = line.strip()
        if not cmd or cmd.startswith("#"):
            continue
        if cmd.split()[0] == "quit":
            break
        commands.append((number, cmd))
counts = [c for _, c in parts]
if len(counts) < len(commands) + 1:
    print(f"{walk}: {len(counts)} dumps for {len(commands)} commands", file=sys.stderr)
labels = [(0, "(start)")] + commands + [(0, "(exit)")]
# The guide of a fresh start: the swipes and pictures before anything else.
guide = fresh
for i, (count, (number, cmd)) in enumerate(zip(counts, labels)):
    word = cmd.split()[0]
    if 0 < i <= len(commands) and word not in ("swipe", "screenshot"):
        guide = False
    kind = "guide" if guide and 0 < i <= len(commands) else ("start" if i == 0 else "")
    # A picture the walk takes is the runner's (the window drawn and written as a PNG), not
    # a member's command: counted apart.
    if not kind and word == "screenshot":
        kind = "picture"
    print(f"{walk}\t{number}\t{cmd}\t{count}\t{kind}")
PY
}
export -f play
xargs -P "$jobs" -I{} bash -c 'play "$0" "$1" "$2" "$3"' {} "$dir" "$src" "$work" <"$work/walks"

cat "$work"/*/counts >"$work/all"
[ -n "${OUT:-}" ] && cp "$work/all" "$OUT"
python3 - "$work/all" "$top" <<'PY'
import sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1]) if l.strip()]
top = int(sys.argv[2])
def show(n):
    return f"{n / 1e6:9.1f} M"
print(f"{'walk':<34} {'line':>4}  {'Ir':>11}  command")
commands = [r for r in rows if not r[4] and r[2] != "(exit)"]
for walk, line, cmd, n, kind in sorted(commands, key=lambda r: -int(r[3]))[:top]:
    print(f"{walk:<34} {line:>4}  {show(int(n))}  {cmd}")
over = [r for r in commands if int(r[3]) > 40e6]
print(f"\ncommands over 40 M outside the start and the first start's guide: {len(over)} of {len(commands)}")
starts = [int(r[3]) for r in rows if r[4] == "start"]
pictures = sorted(int(r[3]) for r in rows if r[4] == "picture")
if pictures:
    print(f"pictures the walks take (screenshot, apart): median {show(pictures[len(pictures) // 2])}, most {show(pictures[-1])}")
guide = [int(r[3]) for r in rows if r[4] == "guide"]
if starts:
    print(f"start (to the first command): median {show(sorted(starts)[len(starts) // 2])}, most {show(max(starts))}")
if guide:
    print(f"guide commands: most {show(max(guide))}")
print("\nfirst sight of each tab (the first 'tab N' of a walk), the worst over the walks:")
first = {}
seen = set()
for walk, line, cmd, n, kind in rows:
    parts = cmd.split()
    if parts[0] != "tab" or len(parts) < 2 or (walk, parts[1]) in seen:
        continue
    seen.add((walk, parts[1]))
    if parts[1] not in first or int(n) > first[parts[1]][0]:
        first[parts[1]] = (int(n), walk, line)
for tab in sorted(first):
    n, walk, line = first[tab]
    print(f"  tab {tab}: {show(n)}  ({walk}:{line})")
PY
