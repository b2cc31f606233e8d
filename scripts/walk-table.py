#!/usr/bin/env python3
"""The README's table of walks, made from the walks themselves.

A walk is a runner script named *-walk.txt under tools/ or scripts/. Its opening comment
starts with a "# Start:" line (how the runner is started for it) followed by what it shows.

  walk-table.py                 prints the table
  walk-table.py --write README  puts the table between the README's walk markers
  walk-table.py --check README  fails when the README's table is not the one the walks make
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- walks: made by scripts/walk-table.py; edit the walks' opening comments -->"
END = "<!-- /walks -->"


def walks(root):
    files = sorted(root.glob("tools/*-walk.txt")) + sorted(root.glob("scripts/*-walk.txt"))
    for path in files:
        comment = []
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line.startswith("#"):
                break
            comment.append(line[1:].strip())
        rel = path.relative_to(root).as_posix()
        if not comment or not comment[0].startswith("Start:"):
            raise SystemExit(f"{rel}: the opening comment does not start with a '# Start:' line")
        start = comment[0][len("Start:"):].strip()
        shows = " ".join(c for c in comment[1:] if c)
        if not shows:
            raise SystemExit(f"{rel}: the opening comment does not say what the walk shows")
        yield rel, start, shows


def table(root):
    rows = ["| walk | start (`./build/yhapp … --script WALK`) | what it shows |", "|---|---|---|"]
    for rel, start, shows in walks(root):
        cell = lambda text: text.replace("|", "\\|")
        rows.append(f"| `{rel}` | {cell(start)} | {cell(shows)} |")
    return "\n".join(rows)


def split(readme):
    text = readme.read_text(encoding="utf-8")
    if BEGIN not in text or END not in text:
        raise SystemExit(f"{readme}: no walk markers ({BEGIN} … {END})")
    head, rest = text.split(BEGIN, 1)
    body, tail = rest.split(END, 1)
    return head, body, tail


def main(argv):
    if len(argv) == 1:
        print(table(ROOT))
        return 0
    if len(argv) != 3 or argv[1] not in ("--write", "--check"):
        print(__doc__, file=sys.stderr)
        return 2
    readme = pathlib.Path(argv[2])
    head, body, tail = split(readme)
    want = "\n" + table(ROOT) + "\n"
    if argv[1] == "--write":
        readme.write_text(head + BEGIN + want + END + tail, encoding="utf-8")
        return 0
    if body != want:
        listed = {line.split("`")[1] for line in body.splitlines() if line.startswith("| `")}
        made = {rel for rel, _, _ in walks(ROOT)}
        for rel in sorted(made - listed):
            print(f"{readme}: the walk {rel} is not listed")
        for rel in sorted(listed - made):
            print(f"{readme}: lists {rel}, which is no walk")
        print(f"{readme}: the table of walks is not the one the walks make; run scripts/walk-table.py --write {readme}")
        return 1
    print("every walk is listed as its opening comment says")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
