#!/usr/bin/env python3
"""Plants one known fault at a time and tells whether the failure crawl finds it.

The failure crawl (test_crawl) is the guard against failures shown as success, as data or
as nothing; a fault it would miss is a fault of the crawl. For each row of FAULTS (a name,
a source file, a piece of its code and what the fault puts in its place, the walk whose
crawl should catch it, the checks that name it) this tool

  1. copies the checkout (the working tree as it stands) to a folder beside the build folder,
     outside the source tree (BUILD-src), as scripts/mutate-texts.py does;
  2. builds test_crawl there unchanged and crawls each row's walk once: the findings of that
     run are left out of the judgement;
  3. puts the fault in its file, builds test_crawl, crawls the walk (YH_CRAWL_WALK naming its
     file alone, so that the one shard holds it), and puts the file back;
  4. prints a table: fault -> the first new finding of one of its checks, or NOT CAUGHT, and
     the time the whole took.

Exits 1 when a fault is not caught, its code is not once in its file, its walk has no file, a
build fails, or the unchanged crawl of a walk does not run to its end. Nothing is written into
the checkout.

Usage: plant-faults.py [--build DIR] [--only NAME]... [-j N] [--list] [--check [--root DIR]]
  --build DIR   build folder (default /tmp/yh-plant/build); its sources go to DIR-src
  --only NAME   only that fault (repeatable)
  -j N          build jobs (default 2)
  --list        print the table of faults and stop
  --check       only check that each fault's code is once in its file (of the checkout, or
                of the tree at --root) and stop: exit 1 when one is not
"""
import argparse
import importlib.util
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

_spec = importlib.util.spec_from_file_location("mutate_texts", os.path.join(ROOT, "scripts", "mutate-texts.py"))
mutate = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(mutate)

# (name, file, code as it is, code with the fault, walk file name, checks that name it,
#  a text the finding's line holds).
FAULTS = [
    ("a refused join shown as done", "community/circles/QDAddCircleViewController.cpp",
     "    if (!result.value()) return toast(result.failureText());\n    const bool joined = !circle->joined();",
     "    (void)result;\n    const bool joined = !circle->joined();",
     "circle-walk", ("success word", "untold"), "QDAddCircleViewController"),
    ("识别解读 silent on an ordinary refusal", "reports/entry/ImageReportReply.cpp",
     "    const bool signsOut = signOutWhenRefused",
     "    if (result.refusal() && result.refusal()->returnSuccess == 1) return std::nullopt;\n"
     "    const bool signsOut = signOutWhenRefused",
     "photo-report-walk", ("untold",), "refused-ordinary"),
    ("a balance of 0.00 after a failed load", "personal/wallet/MyFinancialVC.cpp",
     "            if (!accountFailed_) value = path.row == 2",
     "            if (!accountFailed_ || path.row != 2) value = path.row == 2",
     "wallet-walk", ("zero",), "衡豆"),
    ("a made-up past date after a failed load", "personal/wallet/MyFinancialVC.cpp",
     "            if (!accountFailed_) value = path.row == 2",
     "            if (!accountFailed_ || path.row == 2) value = path.row == 2",
     "wallet-walk", ("made-up date",), "2015-04-21"),
    ("a later page's failure shown as no more", "screens/PagedListView.cpp",
     "    endLoad();\n    if (text) tellFailure(*text);\n}",
     "    endLoad();\n    (void)text;\n    sayNoMore();\n}",
     "topic-walk", ("told as data", "untold"), "scroll down"),
    ("a start's member list failure untold", "account/LoginAccount.cpp",
     "            if (!result.value()) return tellNotUpToDate(result.failureText());",
     "            if (!result.value()) return (void)&tellNotUpToDate;",
     "feedback-walk", ("untold",), "GetMemberList"),
    ("a sign-out that leaves the member's name", "personal/PersonHeaderView.cpp",
     "        setName(kSignedOutText);",
     "        (void)kSignedOutText;",
     "personal-walk", ("member left",), "张伟"),
    # The typed report saved before the restart is opened only by the kept walk's second start.
    ("a saved report's refusal, after a restart, shown as data", "reports/reading/ReportDetailLoads.cpp",
     "        } else if (auto message = result.refusalMessage(); message && !message->empty()) {\n"
     "            // A refusal without words leaves the message to the page's own failure text.\n"
     "            load.message = std::move(message);\n        }",
     "        } else {\n            load.detail = TxtReportDetail{};\n        }",
     "own-reports-kept-walk", ("told as data", "untold"), "NL202612150001"),
]

# How long one crawl of a walk may take, in seconds.
TIMEOUT = 3600


class CrawlError(Exception):
    """The crawl did not run to its end (it timed out, or ended before it judged the walk)."""


def crawl(build, walk):
    """Crawls one walk (its shard alone); returns the finding lines the crawl failed on.
    Raises CrawlError when the crawl ended without judging it (no summary line)."""
    env = dict(os.environ, YH_CRAWL_WALK="/" + walk + ".txt")
    for name in ("GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "YH_CRAWL_LIST", "YH_CRAWL_ALL"):
        env.pop(name, None)
    try:
        done = subprocess.run([os.path.join(build, "test_crawl"), "--gtest_brief=1", "--gtest_filter=*/0"],
                              cwd=build, env=env, capture_output=True, text=True, errors="replace",
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise CrawlError(f"the crawl of {walk} took more than {TIMEOUT} s")
    lines = [l for l in done.stdout.splitlines() if l.count(" | ") >= 4 and "   (" in l]
    if not any(l.startswith("crawl shard 0:") for l in done.stdout.splitlines()):
        last = (done.stdout + done.stderr).strip().splitlines() or ["(no output)"]
        raise CrawlError(f"the crawl of {walk} ended (exit {done.returncode}) before its summary: {last[-1][:300]}")
    if done.returncode != 0 and not lines:
        failures = [l for l in done.stdout.splitlines() if "Failure" in l or "FAILED" in l]
        raise CrawlError(f"the crawl of {walk} failed without a finding: {(failures or ['?'])[0][:300]}")
    return lines


def key(line):
    """A finding without its detail: screen | command | request | kind | check."""
    return " | ".join(line.split(" | ")[:5])


def caught_by(line):
    """A finding as a cell of the table: its check and kind, the request, the command and the
    screen it was given on, and what the member met (no "|", which would split the cell)."""
    screen, command, request, kind, check, *detail = line.split("   (")[0].split(" | ")
    said = " | ".join(detail).strip().replace("|", "/")
    where = f"at {command}" if command == screen else f"after `{command}` on {screen}"
    return f"{check} ({kind} {request}) {where}" + (f": {said}" if said else "")


def minutes(seconds):
    return f"{int(seconds) // 60}:{int(seconds) % 60:02d}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="/tmp/yh-plant/build")
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("-j", type=int, default=2)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--root", default=ROOT)
    args = parser.parse_args()

    rows = [f for f in FAULTS if not args.only or f[0] in args.only]
    unknown = set(args.only) - {f[0] for f in FAULTS}
    if unknown:
        sys.exit("no such fault: " + ", ".join(sorted(unknown)))
    if args.list:
        for name, path, _, _, walk, checks, holds in rows:
            print(f"{name:42} {path:50} {walk:24} {' or '.join(checks)} ({holds})")
        return 0

    def misplaced(root):
        """What of the rows does not stand in the tree at root: a fault's code not once in its
        file, a walk with no file."""
        wrong = []
        for name, path, code, _, walk, *_ in rows:
            file = os.path.join(root, path)
            if not os.path.isfile(file) or open(file, encoding="utf-8").read().count(code) != 1:
                wrong.append(f"{name}: its code is not once in {path}")
            if not os.path.isfile(os.path.join(root, "tools", walk + ".txt")):
                wrong.append(f"{name}: there is no walk tools/{walk}.txt")
        return wrong

    if args.check:
        wrong = misplaced(args.root)
        for line in wrong:
            print(line)
        if wrong:
            return 1
        print(f"{len(rows)} faults, each in its file once")
        return 0

    started = time.monotonic()
    build, src = mutate.copy_tree(args.build)
    wrong = misplaced(src)
    if wrong:
        sys.exit("the table does not fit the tree:\n" + "\n".join(wrong))
    error = mutate.build_target(src, build, "test_crawl", args.j)
    if error:
        sys.exit("test_crawl does not build unchanged:\n" + error)

    before = {}
    for walk in sorted({r[4] for r in rows}):
        print(f"[{minutes(time.monotonic() - started)}] crawling {walk} unchanged ...", flush=True)
        try:
            before[walk] = {key(l) for l in crawl(build, walk)}
        except CrawlError as e:
            sys.exit(f"{e}; the faults cannot be judged against it")

    results, bad = [], 0
    for name, path, code, fault, walk, checks, holds in rows:
        file = os.path.join(src, path)
        with open(file, encoding="utf-8") as f:
            original = f.read()
        print(f"[{minutes(time.monotonic() - started)}] planting: {name} ...", flush=True)
        try:
            with open(file, "w", encoding="utf-8") as f:
                f.write(original.replace(code, fault))
            error = mutate.build_target(src, build, "test_crawl", args.j)
            if error:
                verdict = "BUILD FAILED: " + error.splitlines()[0][:200]
            else:
                found = [l for l in crawl(build, walk)
                         if key(l) not in before[walk] and l.split(" | ")[4] in checks and holds in l]
                verdict = caught_by(found[0]) if found else "NOT CAUGHT"
        except CrawlError as e:
            verdict = f"NOT CAUGHT ({e})"
        finally:
            with open(file, "w", encoding="utf-8") as f:
                f.write(original)  # a new time: the next build takes the file back
        bad += verdict.startswith(("NOT CAUGHT", "BUILD FAILED"))
        results.append((name, walk, verdict))
        print(f"    {verdict}", flush=True)
    mutate.build_target(src, build, "test_crawl", args.j)

    print("\n| fault | walk | caught by |\n|---|---|---|")
    for name, walk, verdict in results:
        print(f"| {name} | {walk} | {verdict} |")
    print(f"\n{len(results) - bad} of {len(results)} faults caught in {minutes(time.monotonic() - started)}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
