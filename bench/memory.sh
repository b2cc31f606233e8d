#!/usr/bin/env bash
# Peak memory of whole starts, each in a process of its own (BUILD_DIR/probe_home, see
# bench/probes/HomeProbe.cpp), with the machine's load:
#   - the first start up to its first screen: CPU seconds and peak resident size;
#   - the report home with 0 / 100 / 1,000 / 10,000 reports of the holder: peak resident
#     size (VmHWM) and the bytes per report above the empty home (0 reports), also less
#     the reply's text that the probe's own server side keeps for the run;
#   - the member switch with 10,000 reports: the commands after the choice until the rows
#     show.
#   - the medicine lists: peak resident size after 0, 1 and 3 long scrolls (each a list of
#     the demo's largest sub-categories scrolled to its end and closed), the growth per
#     scroll, the decoded pictures the image cache holds at the end and the closed lists
#     still held (none). The demo service answers these from a process of its own, so that
#     its drawn pictures, threads and recorded requests are not counted as the application's.
# Each case runs RUNS times (default 3); the medians are printed.
#
# Usage: bench/memory.sh BUILD_DIR [RUNS]
set -euo pipefail
dir=${1:?usage: bench/memory.sh BUILD_DIR [RUNS]}
runs=${2:-3}
probe=$dir/probe_home
[ -x "$probe" ] || { echo "no probe_home in $dir (build it first)" >&2; exit 1; }

# The median of a key over RUNS runs of the probe with the given arguments.
median() {
  local key=$1
  shift
  for ((r = 0; r < runs; r++)); do "$probe" "$@" | awk -v k="$key" '$1 == k {print $2}'; done |
    sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

echo "load: $(uptime | sed 's/.*load average: //')"
printf 'first start to the first screen: %s s CPU, peak %s kB\n' \
  "$(median cpu_seconds first-start)" "$(median peak_kb first-start)"
empty=$(median peak_kb report-home 0)
printf '%-12s %8s %10s %10s %14s %22s\n' "report home" reports "peak kB" "reply kB" "bytes/report" "less the server's copy"
printf '%-12s %8s %10s %10s %14s %22s\n' "" 0 "$empty" - - -
for n in 100 1000 10000; do
  peak=$(median peak_kb report-home "$n")
  reply=$("$probe" report-home "$n" | awk '$1 == "reply_kb" {print $2}')
  printf '%-12s %8s %10s %10s %14s %22s\n' "" "$n" "$peak" "$reply" "$(((peak - empty) * 1024 / n))" \
    "$(((peak - empty - reply) * 1024 / n))"
done
printf 'member switch, 10,000 reports: %s commands after the choice until the rows show\n' \
  "$(median commands member-switch 10000)"
m0=$(median peak_kb medicine-scroll 0)
m1=$(median peak_kb medicine-scroll 1)
m3=$(median peak_kb medicine-scroll 3)
printf 'medicine lists: peak %s kB with the first screen, %s kB after 1 long scroll, %s kB after 3\n' "$m0" "$m1" "$m3"
printf '  growth: %s kB for the first scroll, %s kB a scroll over the next two; picture cache %s kB, closed lists still held %s\n' \
  "$((m1 - m0))" "$(((m3 - m1) / 2))" "$(median picture_cache_kb medicine-scroll 3)" "$(median closed_lists_held medicine-scroll 3)"
