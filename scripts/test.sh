#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test: first an optimised
# build (RelWithDebInfo, benchmarks built but not run), so that warnings that only show at
# -O2 fail here too, then a syntax-only pass of clang over the same sources, then a Debug
# build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check-layering.py
jobs=$(nproc)
run_suite() {
  local dir=$1 type=$2; shift 2
  # A build folder made by another generator cannot be reused.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Each test binary runs as a few shards of one process each; many tests wait on loopback
  # replies rather than compute, so twice as many shards as cores run at once.
  (cd "$dir" && ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
}
run_suite build RelWithDebInfo
# Every source of our own through Debian's clang as well, syntax only and warnings as errors,
# over the optimised build's compile database: code that GCC takes and clang refuses fails here.
python3 scripts/clang-check.py build --jobs "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-sanitize Debug -DYH_SANITIZE=ON -DYH_BENCH=OFF
