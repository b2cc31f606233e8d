#!/usr/bin/env python3
"""Refuses a screen that names a key of a reply.

A reply is read into a record or a typed answer in its feature's reader (the *Calls, *Reply,
*Records, *Requests files) or in services/; a screen takes the record and the ServiceResult
and never spells a key of the reply. A screen file is one of a feature's files (or the screen
kit's) whose name says it is a screen (…ViewController, …VC, …View, …Screen, …Cell, …Page)
or whose header declares a class derived from one; the readers are never screen files.

A key is named where a text literal is the key of a read off a reply: a member got or read
off a value or a row (`.get("K")`, `->text("K")`, `.string("K")`, `.contains("K")`,
`["K"]`), a field filled (`fill("K", …)`), the status member a blocking reply is judged by
(`SoapReply::blocking(r, "K")`), or a result element handed to a helper
(`succeeded(…, "K")`, `returnValue(r, "K")`). A notification's payload (`userInfo`) is not
a reply.

A read that must stay is listed in ROOT's scripts/reply-keys-allowed.txt by file and key, with
its reason (a payload a notification hands on); a line that no longer matches
a read is refused too, so that the list stays true.
Usage: check-reply-keys.py [ROOT] (ROOT defaults to the repository); --list prints every
read found, allowed ones marked. Prints one line per refused read and exits 1 when there is
any.
"""
import os
import re
import sys

FEATURES = ["account", "family", "reports", "monitoring", "devices", "consultation", "chat", "encyclopedia",
            "diet", "community", "plans", "news", "personal", "resources", "screens"]
SOURCE_SUFFIXES = (".cpp", ".h")
SCREEN_NAME = re.compile(r"(ViewController|VC|V[Ii]ew|Screen|Cell|Pages?)(?![a-z])")
READER_NAME = re.compile(r"(Calls|Reply|Replies|Records?|Requests?|Requst|Model|Models|Modle)(?![a-z])")
SCREEN_BASE = re.compile(r"class\s+\w+\s*(?:final\s*)?:\s*public\s+[\w:]*(ViewController|View|Cell|Screen|Page)\b")

LITERAL = r'"((?:[^"\\]|\\.)+)"'
READS = [
    re.compile(r"(?:\.|->)(?:get|text|string|contains)\(\s*" + LITERAL + r"\s*\)"),
    re.compile(r"\[\s*" + LITERAL + r"\s*\]"),
    re.compile(r"\bfill\(\s*" + LITERAL + r"\s*,"),
    re.compile(r"\bSoapReply::blocking\([^;]*?,\s*" + LITERAL + r"\s*\)"),
    re.compile(r"\b(?:succeeded|returnValue)\([^;]*?,\s*" + LITERAL + r"\s*(?:,[^;]*)?\)"),
]

# A notification's payload (its userInfo) is not a reply.
NOTICE = re.compile(r"\buserInfo\s*$")

# Where ROOT keeps its list of the reads a screen may still name, and the reasons a line may give.
ALLOWANCES = "scripts/reply-keys-allowed.txt"
REASONS = {
    "payload": "a message or push payload handed on by a notification, not a reply",
}


def allowances(root):
    """(path, key) -> reason of ROOT's list, and the lines it refuses."""
    allowed, refused = {}, []
    try:
        with open(os.path.join(root, ALLOWANCES), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return allowed, refused
    for number, line in enumerate(lines, 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if len(parts) != 3 or parts[2] not in REASONS:
            refused.append(f"{ALLOWANCES}:{number}: not FILE KEY REASON with a reason of {sorted(REASONS)}: {line}")
            continue
        allowed[(parts[0], parts[1])] = parts[2]
    return allowed, refused


def is_screen(root, rel):
    stem, _ = os.path.splitext(os.path.basename(rel))
    if READER_NAME.search(stem):
        return False
    if SCREEN_NAME.search(stem):
        return True
    header = os.path.join(root, os.path.splitext(rel)[0] + ".h")
    try:
        with open(header, encoding="utf-8", errors="replace") as f:
            return bool(SCREEN_BASE.search(f.read()))
    except OSError:
        return False


def strip_comment(line):
    """The line without a // comment (a // inside a text literal stays)."""
    in_text = False
    i = 0
    while i < len(line):
        c = line[i]
        if c == "\\" and in_text:
            i += 2
            continue
        if c == '"':
            in_text = not in_text
        elif not in_text and line.startswith("//", i):
            return line[:i]
        i += 1
    return line


def reads(root):
    """(path, line number, key, line) of every key a screen names."""
    found = []
    for top in FEATURES:
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                if not is_screen(root, rel):
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        code = strip_comment(line)
                        for pattern in READS:
                            for match in pattern.finditer(code):
                                if NOTICE.search(code[:match.start()]):
                                    continue
                                found.append((rel, number, match.group(1), line.strip()))
    return found


def main(argv):
    listing = "--list" in argv
    args = [a for a in argv[1:] if a != "--list"]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = reads(root)
    allowed_reads, refused = allowances(root)
    used = set()
    for rel, number, key, line in found:
        allowed = (rel, key) in allowed_reads
        if allowed:
            used.add((rel, key))
        if listing:
            print(f"{rel}:{number}: {key}{'  (' + allowed_reads[(rel, key)] + ')' if allowed else ''}")
        if not allowed:
            refused.append(f"{rel}:{number}: names the reply key \"{key}\"; read it into a record in the "
                           f"feature's reader: {line}")
    for rel, key in sorted(set(allowed_reads) - used):
        refused.append(f"{ALLOWANCES}: {rel} {key} matches no read; remove the line")
    for line in refused:
        print(line)
    if refused:
        print(f"reply keys: {len(refused)} refused")
        return 1
    print("reply keys: no screen names a reply key but those listed in " + ALLOWANCES)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
