#!/usr/bin/env python3
"""Compiles every source of a build's compile database with clang, syntax only, warnings as
errors, so that code GCC takes and clang refuses fails here and not on someone's clang build.

    clang-check.py BUILD-DIR [--source-dir DIR] [--jobs N] [--clang CLANG++]

Only our own sources are checked (files below the source folder, not generated ones in the
build folder). Each entry keeps its defines, include paths, standard and warning flags; the
compiler launcher, output and optimisation flags are dropped, and GCC-only warning switches
are left out. Prints each failing file with clang's message and exits 1 when any failed.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

# Warning switches that only GCC knows: clang would warn about them, which -Werror turns fatal.
GCC_ONLY = {"-Wno-restrict", "-Wno-maybe-uninitialized", "-Wrestrict", "-Wmaybe-uninitialized"}
COMPILERS = ("c++", "g++", "gcc", "cc", "clang++", "clang")


def compiler_index(args):
    """Where the compiler sits in a command that may start with a launcher (ccache, env)."""
    for i, a in enumerate(args):
        name = os.path.basename(a)
        if name in COMPILERS or name.startswith(("g++-", "gcc-", "clang++-", "clang-")):
            return i
    return None


def clang_arguments(entry, clang):
    args = entry.get("arguments") or shlex.split(entry["command"])
    at = compiler_index(args)
    if at is None:
        return None
    out = [clang, "-fsyntax-only"]
    rest = args[at + 1:]
    i = 0
    while i < len(rest):
        a = rest[i]
        if a == "-o" or a == "-MF" or a == "-MT" or a == "-MQ":
            i += 2
            continue
        if a in ("-c", "-MD", "-MMD") or a in GCC_ONLY:
            i += 1
            continue
        out.append(a)
        i += 1
    return out


def own_source(path, source_dir, build_dir):
    path = os.path.realpath(path)
    return (path.startswith(source_dir + os.sep) and not path.startswith(build_dir + os.sep)
            and path.endswith((".cpp", ".cc", ".c")))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_dir")
    parser.add_argument("--source-dir", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--clang", default="clang++")
    opts = parser.parse_args()
    build_dir = os.path.realpath(opts.build_dir)
    source_dir = os.path.realpath(opts.source_dir)
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)

    jobs = []
    seen = set()
    for e in entries:
        path = os.path.join(e.get("directory", ""), e["file"])
        if not own_source(path, source_dir, build_dir) or os.path.realpath(path) in seen:
            continue
        args = clang_arguments(e, opts.clang)
        if args is None:
            continue
        seen.add(os.path.realpath(path))
        jobs.append((os.path.relpath(os.path.realpath(path), source_dir), e.get("directory", "."), args))
    if not jobs:
        print("clang check: the compile database names none of our sources")
        return 1

    def run(job):
        name, directory, args = job
        r = subprocess.run(args, cwd=directory, capture_output=True, text=True)
        return name, r.returncode, r.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for name, code, err in pool.map(run, jobs):
            if code != 0:
                failed.append(name)
                sys.stdout.write(f"clang refuses {name}:\n{err}\n")
    if failed:
        print(f"clang check: {len(failed)} of {len(jobs)} source(s) refused")
        return 1
    print(f"clang check: {len(jobs)} source(s) accepted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
