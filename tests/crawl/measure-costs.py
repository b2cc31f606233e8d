#!/usr/bin/env python3
"""Measures what each walk of the failure crawl costs and writes tests/crawl/walk-costs.txt.

The crawl's shards share the walks out by these seconds (tests/crawl/CrawlShards.h); a walk
the table does not name is estimated from its length. Run it after the walks or the crawl
changed much (a shard's "in N s (planned M s)" drifting far from the others says so):

    python3 tests/crawl/measure-costs.py BUILD [--jobs N]
    python3 tests/crawl/measure-costs.py --from FILE

It runs the crawl's shards (ctest in BUILD, N at a time; every shard appends each walk's
seconds to a file through YH_CRAWL_COSTS), or reads such a file, and writes the table: a
walk's cases summed over the shards that crawled its pieces, plus its success run once (the
longest of those shards' runs). The seconds are wall seconds on the machine of the run: what
matters is how the walks compare.
"""
import argparse
import collections
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "walk-costs.txt")

HEADER = """\
# What each walk of the failure crawl costs, in wall seconds of one measured run of the whole
# crawl (its cases and one success run), written by tests/crawl/measure-costs.py; the shards
# share the walks out by it (tests/crawl/CrawlShards.h), a walk not named here estimated from
# its length at the rate of those that are.
"""


def read_costs(path):
    """{walk: seconds} from the lines the shards wrote."""
    cases = collections.defaultdict(float)
    success = collections.defaultdict(float)
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            # walk success S cases C N
            if len(words) != 6 or words[1] != "success" or words[3] != "cases":
                continue
            walk = words[0]
            success[walk] = max(success[walk], float(words[2]))
            cases[walk] += float(words[4])
    return {walk: success[walk] + cases[walk] for walk in success}


def run_crawl(build, jobs, path):
    env = dict(os.environ, YH_CRAWL_COSTS=path)
    env.pop("YH_CRAWL_WALK", None)
    done = subprocess.run(["ctest", "-R", "^test_crawl/", "-j", str(jobs), "--output-on-failure"],
                          cwd=build, env=env, text=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    for line in done.stdout.splitlines():
        if "crawl shard" in line or "tests passed" in line or "Failed" in line:
            print(line)
    return done.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", help="the build folder whose test_crawl to run")
    parser.add_argument("--jobs", type=int, default=4, help="shards run at a time")
    parser.add_argument("--from", dest="source", help="a file the shards wrote (YH_CRAWL_COSTS) instead of a run")
    args = parser.parse_args()
    if args.source:
        costs = read_costs(args.source)
    elif args.build:
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "costs.txt")
            if run_crawl(args.build, args.jobs, path) != 0:
                print("(the crawl failed; its walks' seconds are written all the same)", file=sys.stderr)
            if not os.path.exists(path):
                sys.exit("the crawl wrote no costs")
            costs = read_costs(path)
    else:
        parser.error("give the build folder or --from FILE")
    if not costs:
        sys.exit("no walk's costs were read")
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(HEADER)
        for walk in sorted(costs):
            f.write(f"{walk} {costs[walk]:.1f}\n")
    total = sum(costs.values())
    print(f"{len(costs)} walks, {total:.0f} s in all, written to {os.path.relpath(TABLE)}")


if __name__ == "__main__":
    main()
