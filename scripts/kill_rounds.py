"""What the kill-test scripts share: their arguments (a bounded count of rounds), starting
one round of a test binary in a home that outlives it, waiting for a line the round prints,
and reading a store the round left, killed or not."""
import argparse
import contextlib
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time


def arguments(rounds):
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--rounds", type=int, default=rounds)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    if not 1 <= args.rounds <= 500:
        sys.exit("--rounds must be 1 to 500")
    return args


@contextlib.contextmanager
def session(binary_name, rounds):
    """The arguments, the test binary of the build and a scratch folder for the homes, removed
    at the end; the random choices follow --seed."""
    args = arguments(rounds)
    random.seed(args.seed)
    work = tempfile.mkdtemp(prefix="yh-kill-")
    try:
        yield args, os.path.abspath(os.path.join(args.build, binary_name)), work
    finally:
        shutil.rmtree(work, ignore_errors=True)


def fresh_home(work, name):
    home = os.path.join(work, name)
    os.makedirs(home)
    return home


def start(binary, test_filter, tmp, **env):
    """The round's process: the test binary on one test, YH_KILL_<NAME> set from env."""
    envs = dict(os.environ, TMPDIR=tmp, **{"YH_KILL_" + k.upper(): str(v) for k, v in env.items()})
    return subprocess.Popen([binary, "--gtest_filter=" + test_filter], env=envs, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)


def wait_for_line(p, prefix, limit=60):
    """The first line of the round that starts with the prefix; None when it ends first."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        line = p.stdout.readline()
        if not line:
            return None
        if line.startswith(prefix):
            return line
    return None


def lines(p, timeout=120):
    """Every line of a round run to its end."""
    out, _ = p.communicate(timeout=timeout)
    return out.splitlines()


def query(db, sql):
    """The rows of a query on a store; none before its file or table was made. Opening a file
    a kill left with a journal rolls it back, as the application's next start would."""
    if not os.path.exists(db):
        return []
    with sqlite3.connect(db) as c:
        try:
            return c.execute(sql).fetchall()
        except sqlite3.OperationalError:
            return []
