#!/usr/bin/env python3
"""Compiles every source of a build's compile database with clang, syntax only, warnings as
errors, so that code GCC takes and clang refuses fails here and not on someone's clang build.

    clang-check.py BUILD-DIR [--except-in CLANG-BUILD-DIR] [--source-dir DIR] [--jobs N] [--clang CLANG++]

Only our own sources are checked (files below the source folder, not generated ones in the
build folder). Each is checked in the unit the build compiles it in: a unity batch (a file in
the build folder that only includes sources of ours, see YH_UNITY_BATCH in CMakeLists.txt) is
one unit, as it is for GCC, and a refusal names the batch's sources that clang's message
points into. Each entry keeps its defines, include paths, standard and warning flags; the
compiler launcher, output and optimisation flags are dropped, and GCC-only warning switches
are left out. Prints each failing file with clang's message and exits 1 when any failed.
With --except-in, a source that a build made by clang (its compile database) compiles already,
with warnings as errors, is left out: only what that build leaves out is checked here.

A unit that passed is not checked again while nothing it reads has changed: the build's
dependency lists (ninja -t deps) name what each object read, and a stamp file keeps, per
unit, a digest of the clang version, the command and those files. The digests do not
depend on where the checkout or the build folder lie, so the stamps live beside the compiler
cache ($YH_CLANG_CHECK_CACHE, else ~/.cache/youheng-clang-check) and serve a fresh clone
too, as ccache does. A unit without a dependency list is always checked.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

# Warning switches that only GCC knows: clang would warn about them, which -Werror turns fatal.
GCC_ONLY = {"-Wno-restrict", "-Wno-maybe-uninitialized", "-Wrestrict", "-Wmaybe-uninitialized",
            "-Wno-subobject-linkage"}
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


def output_of(args):
    for i, a in enumerate(args):
        if a == "-o" and i + 1 < len(args):
            return args[i + 1]
    return None


def dependency_lists(build_dir):
    """Object (as ninja names it) -> the files it read, from the build's ninja log of deps."""
    try:
        text = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True,
                              check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in text.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0] if "(VALID)" in line else None
            if current is not None:
                deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


class Digests:
    """Digests of files, each read once: contents for our sources and the build's own files (a
    batch is written anew in each build folder), size and time for the rest."""

    def __init__(self, source_dir, build_dir):
        self.folders = (source_dir + os.sep, build_dir + os.sep)
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                if path.startswith(self.folders):
                    with open(path, "rb") as f:
                        self.known[path] = hashlib.sha256(f.read()).hexdigest()
                else:
                    st = os.stat(path)
                    self.known[path] = f"{st.st_size}:{st.st_mtime_ns}"
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def batch_sources(path, args, source_dir, build_dir):
    """The sources a unity batch includes, or None when the file is not one: a batch holds
    nothing but comments and includes of our own sources."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = [line.strip() for line in f]
    except (OSError, UnicodeDecodeError):
        return None
    roots = [source_dir] + [a[2:] for a in args if a.startswith("-I") and len(a) > 2]
    sources = []
    for line in lines:
        if not line or line.startswith("//"):
            continue
        if not (line.startswith('#include "') and line.endswith('"')):
            return None
        name = line[len('#include "'):-1]
        found = None
        for root in roots:
            candidate = os.path.realpath(os.path.join(os.path.dirname(path), root, name))
            if os.path.isfile(candidate):
                found = candidate
                break
        if found is None or not own_source(found, source_dir, build_dir):
            return None
        sources.append(found)
    return sources or None


def refused_sources(err, sources):
    """The sources of a unit that clang's errors lie in, or that included the header an error
    lies in; all of the unit's sources when the message names none of them."""
    named = []
    chain = []
    for line in err.splitlines():
        included = re.match(r"^(?:In file included from|\s+from) (.+?):\d+[:,]", line)
        if included:
            chain.append(os.path.realpath(included.group(1)))
            continue
        diagnostic = re.match(r"^(.+?):\d+:\d+: (fatal error|error|warning|note):", line)
        if not diagnostic:
            continue
        if diagnostic.group(2) != "note":
            places = chain + [os.path.realpath(diagnostic.group(1))]
            for place in places:
                if place in sources and place not in named:
                    named.append(place)
                    break
        chain = []
    return [s for s in sources if s in named] or sources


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
    parser.add_argument("--except-in", help="a clang build folder whose sources need no check here")
    default_cache = os.environ.get("YH_CLANG_CHECK_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "youheng-clang-check")
    parser.add_argument("--stamps", default=os.path.join(default_cache, "stamps.json"))
    opts = parser.parse_args()
    build_dir = os.path.realpath(opts.build_dir)
    source_dir = os.path.realpath(opts.source_dir)
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)

    version = subprocess.run([opts.clang, "--version"], capture_output=True, text=True).stdout
    deps = dependency_lists(build_dir)
    digests = Digests(source_dir, build_dir)
    stamps_path = opts.stamps

    def placed(text):
        # The checkout's and the build folder's places left out of a digest.
        return text.replace(build_dir, "@BUILD@").replace(source_dir, "@SOURCE@")
    try:
        with open(stamps_path, encoding="utf-8") as f:
            stamps = json.load(f)
    except (OSError, ValueError):
        stamps = {}

    seen = set()
    if opts.except_in:
        other_dir = os.path.realpath(opts.except_in)
        with open(os.path.join(other_dir, "compile_commands.json"), encoding="utf-8") as f:
            for e in json.load(f):
                args = e.get("arguments") or shlex.split(e["command"])
                at = compiler_index(args)
                if at is None or "clang" not in os.path.basename(args[at]):
                    continue
                path = os.path.realpath(os.path.join(e.get("directory", "."), e["file"]))
                if own_source(path, source_dir, other_dir):
                    seen.add(path)
                elif path.startswith(other_dir + os.sep):
                    seen.update(batch_sources(path, args, source_dir, other_dir) or [])
    elsewhere = f"; {len(seen)} compiled by clang in {opts.except_in}" if opts.except_in else ""
    jobs = []
    unchanged = 0
    for e in entries:
        directory = e.get("directory", ".")
        path = os.path.realpath(os.path.join(directory, e["file"]))
        args = clang_arguments(e, opts.clang)
        if args is None:
            continue
        if own_source(path, source_dir, build_dir):
            sources = [path]
        elif path.startswith(build_dir + os.sep):
            sources = batch_sources(path, args, source_dir, build_dir) or []
        else:
            sources = []
        # A source that two entries compile (a tool that takes one source of a library) is
        # checked once.
        if not sources or all(source in seen for source in sources):
            continue
        seen.update(sources)
        names = [os.path.relpath(source, source_dir) for source in sources]
        name = " + ".join(names)
        command = e.get("arguments") or shlex.split(e["command"])
        read = deps.get(output_of(command) or "")
        key = None
        if read:
            h = hashlib.sha256(placed(version + "\0" + "\0".join(args)).encode())
            for dep in read:
                full = os.path.realpath(os.path.join(directory, dep))
                h.update(placed(full + "\0" + digests.of(full) + "\0").encode())
            key = h.hexdigest()
            if stamps.get(name) == key:
                unchanged += len(sources)
                continue
        jobs.append((name, sources, directory, args, key))
    if not jobs and not unchanged:
        if opts.except_in and seen:
            print(f"clang check: 0 source(s) left to check{elsewhere}")
            return 0
        print("clang check: the compile database names none of our sources")
        return 1

    def run(job):
        name, sources, directory, args, key = job
        r = subprocess.run(args, cwd=directory, capture_output=True, text=True)
        return name, sources, key, r.returncode, r.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for name, sources, key, code, err in pool.map(run, jobs):
            if code != 0:
                stamps.pop(name, None)
                named = refused_sources(err, sources)
                for source in named:
                    failed.append(os.path.relpath(source, source_dir))
                    sys.stdout.write(f"clang refuses {os.path.relpath(source, source_dir)}:\n")
                sys.stdout.write(f"{err}\n")
            elif key:
                stamps[name] = key
    try:
        os.makedirs(os.path.dirname(os.path.abspath(stamps_path)), exist_ok=True)
        with open(stamps_path + ".new", "w", encoding="utf-8") as f:
            json.dump(stamps, f, indent=0, sort_keys=True)
        os.replace(stamps_path + ".new", stamps_path)
    except OSError as e:
        print(f"clang check: cannot keep the stamps in {stamps_path}: {e}")
    total = sum(len(job[1]) for job in jobs) + unchanged
    if failed:
        print(f"clang check: {len(failed)} of {total} source(s) refused")
        return 1
    print(f"clang check: {total} source(s) accepted ({unchanged} unchanged since their last pass){elsewhere}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
