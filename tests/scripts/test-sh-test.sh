#!/usr/bin/env bash
# scripts/test.sh keeps a build folder made with the same compilers under other names (the
# README's run command caches /usr/bin/c++, test.sh asks for g++), replaces one made by
# another compiler or generator, and takes its number of jobs from JOBS.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/test.sh
source "$here/../../scripts/test.sh"
set +e
# shellcheck source=cases.sh
source "$here/cases.sh"
check() {  # check WHAT WANTED GOT
    if [ "$2" != "$3" ]; then echo "FAILED: $1: wanted '$2', got '$3'"; failures=$((failures + 1)); fi
}

# The compilers as Debian installs them: g++ and c++ are links to one program.
mkdir -p "$root/bin" "$root/etc"
for program in g++-12 gcc-12 clang++-14 clang-14; do printf '#!/bin/sh\n' >"$root/bin/$program"; done
ln -s g++-12 "$root/bin/g++"
ln -s gcc-12 "$root/bin/gcc"
ln -s "$root/bin/g++" "$root/etc/c++" && ln -s "$root/etc/c++" "$root/bin/c++"
ln -s "$root/bin/gcc" "$root/etc/cc" && ln -s "$root/etc/cc" "$root/bin/cc"
ln -s clang++-14 "$root/bin/clang++"
ln -s clang-14 "$root/bin/clang"
cache() {  # cache DIR GENERATOR C-COMPILER C++-COMPILER
    mkdir -p "$1"
    printf 'CMAKE_C_COMPILER:FILEPATH=%s\nCMAKE_CXX_COMPILER:FILEPATH=%s\nCMAKE_GENERATOR:INTERNAL=%s\n' "$3" "$4" "$2" \
        >"$1/CMakeCache.txt"
}
reusable() { if reusable_build_folder "$@"; then echo yes; else echo no; fi; }

# The README's run command made build/ with the default compilers.
cache "$root/readme" Ninja "$root/bin/cc" "$root/bin/c++"
check "c++ where g++ is asked" yes "$(reusable "$root/readme" "$root/bin/gcc" "$root/bin/g++")"
check "the folder keeps its C++ compiler" "$root/bin/c++" "$(compiler_for "$root/readme" CXX "$root/bin/g++")"
check "the folder keeps its C compiler" "$root/bin/cc" "$(compiler_for "$root/readme" C "$root/bin/gcc")"
check "clang in a folder of g++" no "$(reusable "$root/readme" "$root/bin/clang" "$root/bin/clang++")"
check "clang asked of a g++ folder" "$root/bin/clang++" "$(compiler_for "$root/readme" CXX "$root/bin/clang++")"
cache "$root/mixed" Ninja "$root/bin/clang" "$root/bin/c++"
check "another C compiler" no "$(reusable "$root/mixed" "$root/bin/gcc" "$root/bin/g++")"
cache "$root/make" "Unix Makefiles" "$root/bin/gcc" "$root/bin/g++"
check "another generator" no "$(reusable "$root/make" "$root/bin/gcc" "$root/bin/g++")"
check "no cache yet" yes "$(reusable "$root/none" "$root/bin/gcc" "$root/bin/g++")"
check "no cache: the compiler asked" "$root/bin/g++" "$(compiler_for "$root/none" CXX "$root/bin/g++")"

# The number of jobs.
check "JOBS=3" 3 "$(JOBS=3 job_count)"
check "without JOBS" "$(nproc)" "$(JOBS='' job_count)"
for bad in 0 -2 two 3x; do
    out=$(JOBS=$bad job_count 2>&1); code=$?
    check "JOBS=$bad exits" 2 "$code"
    check "JOBS=$bad says why" "test.sh: JOBS must be a positive whole number, not '$bad'" "$out"
done
# An argument is refused with the usage before anything is installed or built.
out=$(bash "$here/../../scripts/test.sh" --jobs 2 2>&1); code=$?
check "an argument exits" 2 "$code"
check "an argument gets the usage" "usage: scripts/test.sh   (JOBS=n scripts/test.sh for n compile jobs)" "$out"

finish "test.sh"
