#!/usr/bin/env python3
"""Kill test of the habit presets: 健康习惯 shown for the first time in a fresh home (the
PlanSeedKillRound test of test_plans), the process ended with kill -9 at a random moment
while the eight preset plans and their nine clocks are being stored, then the list shown
again in a new process, a bounded number of rounds. Reports the homes short of clocks.

  scripts/plan-seed-kill-test.py [--build build] [--rounds 50] [--seed 1]

Calibration: three showings without a kill measure how long the seeding takes (the median
of the times the round prints). Kills: per round a fresh home; the round prints "seeding"
just before the list is shown, and the script waits a random time within 1.5 times that
measure (at least 5 ms) before the kill. A journal left beside the store means the kill fell
into an open write. Then the list is shown again to the end, and the home must hold the
eight plans and the nine preset clocks. The script exits 1 when any home is short of them.
"""
import os
import random
import signal
import statistics
import sys
import time

sys.dont_write_bytecode = True  # nothing cached beside the scripts
from kill_rounds import fresh_home, lines, query, session, start, wait_for_line

PLANS, CLOCKS = 8, 9
ROUND = "PlanSeedKillRound.*"


def store(home):
    return os.path.join(home, "Documents", "planDatabase.db")


def counts(home):
    """(plans, clocks) in the home's store; (0, 0) before its tables were made."""
    plans = query(store(home), "select count(*) from planTable")
    clocks = query(store(home), "select count(*) from clockTable")
    return (plans[0][0] if plans else 0), (clocks[0][0] if clocks else 0)


def show(binary, home, tmp):
    """Shows the list to the end; the seeding's microseconds as the round printed them."""
    for line in lines(start(binary, ROUND, tmp, home=home)):
        if line.startswith("seeded "):
            return int(line.split()[1])
    return None


def main():
    failed = False
    with session("test_plans", rounds=50) as (args, binary, work):
        took = []
        for i in range(3):
            home = fresh_home(work, "calibrate-%d" % i)
            took.append(show(binary, home, work) or 0)
        window = max(0.005, 1.5 * statistics.median(took) / 1e6)
        print("seeding a fresh home takes %.1f ms (median of 3); kills fall within %.1f ms of its start"
              % (statistics.median(took) / 1e3, window * 1e3))

        short, in_write, before, after = [], 0, 0, 0
        clocks_seen = []
        for rnd in range(args.rounds):
            home = fresh_home(work, "round-%d" % rnd)
            p = start(binary, ROUND, work, home=home)
            if wait_for_line(p, "seeding") is None:
                p.wait()
                sys.exit("round %d: the seeding round did not start" % rnd)
            time.sleep(random.uniform(0, window))
            killed = p.poll() is None
            if killed:
                p.send_signal(signal.SIGKILL)
            p.wait()
            journal = store(home) + "-journal"
            in_write += killed and os.path.exists(journal) and os.path.getsize(journal) > 0
            plans, clocks = counts(home)
            before += plans == 0 and clocks == 0
            after += plans == PLANS and clocks == CLOCKS
            show(binary, home, work)
            plans, clocks = counts(home)
            clocks_seen.append(clocks)
            if plans != PLANS or clocks != CLOCKS:
                short.append(rnd)
                print("round %d: %d plans, %d clocks after showing the list again" % (rnd, plans, clocks))
        failed = bool(short)
        print("kills: %d rounds; right after the kill %d homes held nothing, %d all of it, %d a part; "
              "%d kills fell into an open write (journal left)"
              % (args.rounds, before, after, args.rounds - before - after, in_write))
        print("kills: homes short of the %d preset clocks after the next showing: %d of %d (clocks per home: "
              "min %d, max %d)" % (CLOCKS, len(short), args.rounds, min(clocks_seen), max(clocks_seen)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
