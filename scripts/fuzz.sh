#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (-fsanitize=fuzzer,address,undefined),
# every object instrumented for coverage (the CI's sanitizer build makes the same targets from
# its own objects and runs them for a few seconds only), and runs each for SECONDS seconds
# (default 60), starting from its seed corpus. New inputs
# go to build-fuzz/corpus/<target>/, a crash to build-fuzz/crashes/<target>/; copy a crash
# into the target's reproducers/ folder once it is fixed. Prints each target's executions.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#   JOBS=n       compile jobs of the build (default: every processor)
#   PARALLEL=n   targets fuzzed at once (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

# clang and its libFuzzer runtime.
need=()
command -v clang++-14 >/dev/null || command -v clang++ >/dev/null || need+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)

dir=build-fuzz
CC=$cc CXX=$cxx cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DYH_SANITIZE=ON -DYH_FUZZ=ON \
  -DYH_BENCH=OFF "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -O1" "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -O1" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in tests/fuzz/*/; do
    n=$(basename "$d")
    [ -f "$d/fuzz_$n.cpp" ] && targets+=("$n")
  done
fi
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

run() {
  local t=$1 result log inputs
  mkdir -p "$dir/corpus/$t" "$dir/crashes/$t"
  log="$dir/fuzz_$t.log"
  # The first folder receives new inputs; the seeds and reproducers (where a target has
  # any) are only read.
  inputs=("$dir/corpus/$t" "tests/fuzz/$t/corpus")
  [ -d "tests/fuzz/$t/reproducers" ] && inputs+=("tests/fuzz/$t/reproducers")
  if ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0" \
    "$dir/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$t/" "${inputs[@]}" >"$log" 2>&1; then
    result="no crash"
  else
    result="FAILED (see $log)"
  fi
  execs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
  [ -n "$execs" ] || execs=$(grep -Eo '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  printf '%-16s %8ss %12s executions  %s\n' "$t" "$seconds" "${execs:-?}" "$result"
}

# PARALLEL targets at a time; each prints its line when done.
for t in "${targets[@]}"; do
  run "$t" >"$dir/fuzz_$t.summary" &
  while [ "$(jobs -rp | wc -l)" -ge "${PARALLEL:-1}" ]; do wait -n || true; done
done
wait
status=0
for t in "${targets[@]}"; do
  cat "$dir/fuzz_$t.summary"
  grep -q FAILED "$dir/fuzz_$t.summary" && status=1
done
exit $status
