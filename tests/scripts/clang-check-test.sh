#!/usr/bin/env bash
# The clang pass over a compile database: it refuses a source that GCC takes and clang does
# not (a parenthesised aggregate initialisation), keeps the entry's warning flags as errors,
# drops GCC-only warning switches and the compiler launcher, and skips files outside the
# sources and generated ones in the build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/clang-check.py"
# shellcheck source=cases.sh
source "$here/cases.sh"
expect() {  # expect EXIT-CODE TEXT-IN-OUTPUT
    local out code=0
    out=$("$python" "$check" "$root/build" --source-dir "$root/src" --stamps "$root/stamps.json" --jobs 2 ${extra:-} 2>&1) || code=$?
    judge "$1" "$2" "$code" "$out"
}
database() {  # database FILE... : one entry per file, as CMake writes them behind ccache
    local first=1
    {
        echo "["
        for f in "$@"; do
            [ $first -eq 1 ] || echo ","
            first=0
            printf '{"directory": "%s", "command": "/usr/bin/ccache /usr/bin/c++ -I%s -O2 -g -Wall -Wextra -Werror -Wno-restrict -Wno-maybe-uninitialized -std=c++20 -o x.o -c %s", "file": "%s"}\n' \
                "$root/build" "$root/src" "$f" "$f"
        done
        echo "]"
    } >"$root/build/compile_commands.json"
}

mkdir -p "$root/src/core" "$root/build/gen"
printf '#pragma once\nstruct Point { double x = 0, y = 0; };\ninline Point twice(double v) { return Point{v, 2 * v}; }\n' >"$root/src/core/Point.h"
printf '#include "core/Point.h"\nint main() { return int(twice(1).y) - 2; }\n' >"$root/src/core/Good.cpp"
database "$root/src/core/Good.cpp"
expect 0 "1 source(s) accepted"

# GCC 12 takes Point(a, b) for an aggregate; clang 14 refuses it.
printf '#include "core/Point.h"\nPoint mid(double a) { return Point(a, a); }\n' >"$root/src/core/Paren.cpp"
# An unused variable: a warning, which the entry's -Werror makes an error.
printf 'int f() { int unused = 0; return 1; }\n' >"$root/src/core/Warn.cpp"
database "$root/src/core/Good.cpp" "$root/src/core/Paren.cpp" "$root/src/core/Warn.cpp"
expect 1 "clang refuses core/Paren.cpp"
expect 1 "clang refuses core/Warn.cpp"
expect 1 "clang check: 2 of 3 source(s) refused"

# Generated files in the build folder and files outside the sources are not ours to check.
printf 'int broken( {\n' >"$root/build/gen/Generated.cpp"
printf 'int broken( {\n' >"$root/Outside.cpp"
database "$root/src/core/Good.cpp" "$root/build/gen/Generated.cpp" "$root/Outside.cpp"
expect 0 "1 source(s) accepted"

# A unity batch in the build folder is checked as the one unit the build compiles; the verdict
# names the source that clang's message points into, not the batch's other sources, and a
# GCC-only switch of the batch's command is left out.
mkdir -p "$root/build/unity"
printf '// Made by the build.\n#include "core/Good.cpp"\n#include "core/Paren.cpp"\n' >"$root/build/unity/batch.cpp"
database "$root/build/unity/batch.cpp"
sed -i 's/-std=c++20/-std=c++20 -Wno-subobject-linkage/' "$root/build/compile_commands.json"
expect 1 "clang refuses core/Paren.cpp"
expect 1 "clang check: 1 of 2 source(s) refused"
if grep -qF "clang refuses core/Good.cpp" <<<"$("$python" "$check" "$root/build" --source-dir "$root/src" --stamps "$root/stamps.json" 2>&1)"; then
    echo "FAILED: the batch's accepted source was named as refused"; failures=$((failures + 1))
fi
# A file of the build folder that does more than include sources of ours is not a batch.
printf '#include "core/Good.cpp"\nint broken( {\n' >"$root/build/unity/other.cpp"
database "$root/build/unity/other.cpp" "$root/src/core/Good.cpp"
expect 0 "1 source(s) accepted"

# What a build made by clang compiled (with warnings as errors) is left to it; the rest is
# checked here. A database of GCC's proves nothing about clang.
mkdir -p "$root/cbuild"
printf '[{"directory": "%s", "command": "/usr/bin/clang++ -I%s -std=c++20 -o y.o -c %s", "file": "%s"}]\n' \
    "$root/cbuild" "$root/src" "$root/src/core/Paren.cpp" "$root/src/core/Paren.cpp" >"$root/cbuild/compile_commands.json"
database "$root/src/core/Good.cpp" "$root/src/core/Paren.cpp"
extra="--except-in $root/cbuild" expect 0 "1 source(s) accepted (0 unchanged since their last pass); 1 compiled by clang in"
sed -i 's#/usr/bin/clang++#/usr/bin/c++#' "$root/cbuild/compile_commands.json"
extra="--except-in $root/cbuild" expect 1 "clang refuses core/Paren.cpp"

finish "clang check"
