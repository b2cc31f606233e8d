#!/usr/bin/env python3
"""Refuses a screen that names a key of a reply.

A reply is read into a record or a typed answer in its feature's reader (the *Calls, *Reply,
*Records, *Requests files) or in services/; a screen takes the record and the ServiceResult
and never spells a key of the reply. A screen file is one of a feature's files (or the screen
kit's) whose name says it is a screen (…ViewController, …VC, …View, …Screen, …Cell, …Page)
or whose header declares a class derived from one; the readers are never screen files.

A key is named where a text literal, or a constant holding one (declared in a feature, the
screen kit, the application, the doors or the records: `kNameKey`, `Keys::kName`), is the
key of a read off a reply: a member got or read off a value or a row (`.get("K")`,
`->text("K")`, `.string("K")`, `.contains("K")`, `["K"]`, a dictionary's `.find("K")`), a
field filled (`fill("K", …)`), the status member a blocking reply is judged by
(`SoapReply::blocking(r, "K")`), or a result element handed to a helper
(`succeeded(…, "K")`, `returnValue(r, "K")`); a read may stand over several lines. A
notification's payload (`userInfo`), the settings and the user defaults are not a reply, a
value stored under a key (`info[K] = v`) is no read, and a text's find (a position compared
with npos, or a word that is no key name) is no dictionary's. The application's screens
(app/) are screens too.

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
            "diet", "community", "plans", "news", "personal", "resources", "screens", "app"]
# Where the constants a screen may name a reply's key by are declared (its own files among
# them); the lower floors' constants name settings and platform keys, no reply's.
CONSTANT_FOLDERS = FEATURES + ["doors", "records"]
# What is read off the settings or the user defaults, not off a reply.
SETTINGS = re.compile(r"(?:Configuration::shared\(\)|\bconfig(?:uration)?|[Dd]efaults(?:::standard\(\))?)\s*$")
# A value stored under a key (`info[kCellKey] = this;`) is written, not read.
STORED = re.compile(r"\s*=(?!=)")
SOURCE_SUFFIXES = (".cpp", ".h")
SCREEN_NAME = re.compile(r"(ViewController|VC|V[Ii]ew|Screen|Cell|Pages?)(?![a-z])")
READER_NAME = re.compile(r"(Calls|Reply|Replies|Records?|Requests?|Requst|Model|Models|Modle)(?![a-z])")
SCREEN_BASE = re.compile(r"class\s+\w+\s*(?:final\s*)?:\s*public\s+[\w:]*(ViewController|View|Cell|Screen|Page)\b")

# A key as a text literal, or as a constant that holds one (`kNameKey`, `AccountKeys::kName`).
KEY = r'(?:"((?:[^"\\]|\\.)+)"|((?:\w+::)*(?:k[A-Z]\w*|[A-Z][A-Z0-9_]+)))'
READS = [
    re.compile(r"(?:\.|->)(?:get|text|string|contains)\(\s*" + KEY + r"\s*\)"),
    re.compile(r"\[\s*" + KEY + r"\s*\]"),
    re.compile(r"\bfill\(\s*" + KEY + r"\s*,"),
    re.compile(r"\bSoapReply::blocking\([^;]*?,\s*" + KEY + r"\s*\)"),
    re.compile(r"\b(?:succeeded|returnValue)\([^;]*?,\s*" + KEY + r"\s*(?:,[^;]*)?\)"),
]
# A dictionary's find (`dict.find("XM")`, a pointer to the value): a text's find of a word is
# told apart by its result, a position compared with npos, and by what it looks for, which is
# no key (a key is a name of letters, digits and "_").
FIND = re.compile(r"(?:\.|->)find\(\s*" + KEY + r"\s*\)")
KEY_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_:.]*$")
# A constant holding a text: `constexpr const char* kName = "XM";`, `const std::string kName = "XM";`.
CONSTANT = re.compile(r'\b(?:constexpr|const)\b[^;=(){}"]*?\b([A-Za-z_]\w*)\s*(?:\[\s*\])?\s*=\s*'
                      r'"((?:[^"\\]|\\.)*)"\s*;')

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


def constants(root):
    """Each constant name -> {file: the text it holds} over the folders a screen may take a
    constant from."""
    found = {}
    for top in CONSTANT_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                    code = "\n".join(strip_comment(line) for line in f.read().split("\n"))
                for m in CONSTANT.finditer(code):
                    found.setdefault(m.group(1), {})[rel] = m.group(2)
    return found


def key_of(match, rel, known):
    """The key a read names: its literal, or the text of the constant it names (the file's own
    or its header's first, else the one any file declares); None for a name that is no
    constant holding a text."""
    if match.group(1) is not None:
        return match.group(1)
    name = match.group(2).split("::")[-1]
    held = known.get(name)
    if not held:
        return None
    stem = os.path.splitext(rel)[0]
    for own in (rel, stem + ".h", stem + ".cpp"):
        if own in held:
            return held[own]
    return held[sorted(held)[0]]


def statement_at(code, start):
    """The statement the index stands in: from after the last ";", "{" or "}" before it to the
    next ";"."""
    begin = max(code.rfind(c, 0, start) for c in ";{}") + 1
    end = code.find(";", start)
    return code[begin:len(code) if end < 0 else end]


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
    known = constants(root)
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
                    lines = f.read().split("\n")
                # The file as one text, so that a read over two lines is seen whole.
                code = "\n".join(strip_comment(line) for line in lines)
                hits = []
                for pattern in READS + [FIND]:
                    for match in pattern.finditer(code):
                        key = key_of(match, rel, known)
                        before = code[:match.start()]
                        if key is None or NOTICE.search(before) or SETTINGS.search(before):
                            continue
                        if match.group(0).startswith("[") and STORED.match(code, match.end()):
                            continue
                        if pattern is FIND and (not KEY_NAME.match(key) or finds_in_text(code, match)):
                            continue
                        number = code.count("\n", 0, match.start()) + 1
                        hits.append((number, match.start(), key))
                for number, _, key in sorted(set(hits)):
                    found.append((rel, number, key, lines[number - 1].strip()))
    return found


def finds_in_text(code, match):
    """Whether a find is a text's: its result is compared with npos, in its statement or, where
    the statement keeps it under a name, wherever that name is."""
    statement = statement_at(code, match.start())
    if "npos" in statement:
        return True
    kept = re.search(r"(\w+)\s*=(?!=)", statement)
    return bool(kept and re.search(r"\b" + re.escape(kept.group(1)) + r"\s*[!=]=\s*(?:std::string(?:_view)?::)?npos",
                                   code[match.end():]))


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
