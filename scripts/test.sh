#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test: first an optimised
# build by GCC (RelWithDebInfo, benchmarks built but not run), so that warnings that only show
# at -O2 fail here too, then a Debug build by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, which also proves that clang takes every source it compiles
# with warnings as errors; what that build leaves out (the benchmarks) clang then reads
# syntax only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check-layering.py
jobs=$(nproc)
run_suite() {  # run_suite DIR BUILD-TYPE C-COMPILER C++-COMPILER [CMAKE-OPTION...]
  local dir=$1 type=$2 cc cxx
  cc=$(command -v "$3") && cxx=$(command -v "$4") || { echo "test.sh: $3 or $4 is not installed" >&2; exit 1; }
  shift 4
  # A build folder made by another generator or compiler cannot be reused.
  if [ -f "$dir/CMakeCache.txt" ] && { ! grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" "$dir/CMakeCache.txt" ||
      ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$cxx$" "$dir/CMakeCache.txt"; }; then
    rm -rf "$dir"
  fi
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Each test binary runs as a few shards of one process each; many tests wait on loopback
  # replies rather than compute, so twice as many shards as cores run at once.
  (cd "$dir" && ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
}
run_suite build RelWithDebInfo gcc g++
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize Debug clang clang++ -DYH_SANITIZE=ON -DYH_BENCH=OFF
python3 scripts/clang-check.py build --except-in build-sanitize --jobs "$jobs"
