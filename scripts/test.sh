#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs every test: first an optimised
# build by GCC (RelWithDebInfo, benchmarks built but not run), so that warnings that only show
# at -O2 fail here too, then a Debug build by clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, which also proves that clang takes every source it compiles
# with warnings as errors, and builds every libFuzzer target and runs each for a few seconds
# on its seeds (the tests FuzzRun.<target>); what that build leaves out (the benchmarks)
# clang then reads syntax only.
# Usage: scripts/test.sh
#   JOBS=n   compile jobs (default: every processor); the tests run twice as many shards
set -euo pipefail

# The compiler a build folder's cache names (C or CXX), or nothing without a cache.
cached_compiler() {  # cached_compiler DIR C|CXX
  sed -n "s/^CMAKE_$2_COMPILER:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null | head -n 1
}

# The compiler to configure DIR with: the one its cache names when that is the same program
# as WANTED (the README's `cmake -S . -B build` caches /usr/bin/c++, which is g++ by another
# name), so the folder is kept as it is; else WANTED.
compiler_for() {  # compiler_for DIR C|CXX WANTED
  local cached
  cached=$(cached_compiler "$1" "$2")
  if [ -n "$cached" ] && [ "$(readlink -f -- "$cached")" = "$(readlink -f -- "$3")" ]; then
    echo "$cached"
  else
    echo "$3"
  fi
}

# Whether a build folder can be configured again with these compilers: it has no cache yet,
# or one made by Ninja with compilers that are these programs (whatever path named them).
reusable_build_folder() {  # reusable_build_folder DIR C-COMPILER C++-COMPILER
  local dir=$1
  [ -f "$dir/CMakeCache.txt" ] || return 0
  grep -q "^CMAKE_GENERATOR:INTERNAL=Ninja$" "$dir/CMakeCache.txt" &&
    [ "$(compiler_for "$dir" C "$2")" = "$(cached_compiler "$dir" C)" ] &&
    [ "$(compiler_for "$dir" CXX "$3")" = "$(cached_compiler "$dir" CXX)" ]
}

run_suite() {  # run_suite DIR BUILD-TYPE C-COMPILER C++-COMPILER [CMAKE-OPTION...]
  local dir=$1 type=$2 cc cxx
  cc=$(command -v "$3") && cxx=$(command -v "$4") || { echo "test.sh: $3 or $4 is not installed" >&2; exit 1; }
  shift 4
  # A build folder made by another generator or compiler cannot be reused.
  if ! reusable_build_folder "$dir" "$cc" "$cxx"; then
    rm -rf "$dir"
  fi
  cc=$(compiler_for "$dir" C "$cc")
  cxx=$(compiler_for "$dir" CXX "$cxx")
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Each test binary runs as a few shards of one process each; many tests wait on loopback
  # replies rather than compute, so twice as many shards as cores run at once.
  (cd "$dir" && ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
}

# The number of compile jobs: JOBS when it is a positive whole number, else every processor.
job_count() {
  local given=${JOBS:-}
  if [ -z "$given" ]; then
    nproc
  elif [[ "$given" =~ ^[1-9][0-9]*$ ]]; then
    echo "$given"
  else
    echo "test.sh: JOBS must be a positive whole number, not '$given'" >&2
    return 2
  fi
}

main() {
  if [ $# -gt 0 ]; then
    echo "usage: scripts/test.sh   (JOBS=n scripts/test.sh for n compile jobs)" >&2
    exit 2
  fi
  jobs=$(job_count) || exit 2
  cd "$(dirname "${BASH_SOURCE[0]}")/.."
  bash scripts/install-deps.sh
  python3 scripts/check-layering.py
  python3 scripts/check-failure-text.py
  python3 scripts/check-reply-keys.py
  run_suite build RelWithDebInfo gcc g++
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build-sanitize Debug clang clang++ -DYH_SANITIZE=ON -DYH_BENCH=OFF
  python3 scripts/clang-check.py build --except-in build-sanitize --jobs "$jobs"
}

# Sourced (by its test), it only defines the functions above.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
