#!/usr/bin/env python3
"""Refuses every spelling of a failure's fallback text but the one.

What a failure is told with is ServiceResult::failureText (services/ServiceResult.h): the
refusal's own message when it has a non-empty one, else the screen's failure text. A caller
that reads the server's message itself and falls back on its own is how refusals came to be
told with an empty toast or an empty "提示". So, in the application's sources (the tests, the
demo operator of tools/ and the benchmarks speak for the server and are not read):

  - a message given a fallback with value_or is refused: an expression that names a message
    ("ReturnMsg", message, Msg) followed by .value_or(...), where the fallback is an empty
    text or the expression is a refusal's message.

A line that reads a message for its words (never to show it) is listed in ALLOWED with why.
Usage: check-failure-text.py [ROOT] (ROOT defaults to the repository). Prints one line per
hit, every one of them, and exits 1 when there is any.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
# Folders that are not the application: what they say is the server's side or a test's.
SKIPPED_TOP = {"tests", "tools", "bench", ".git"}

# (path, text on the line) -> why the line may stand.
ALLOWED = {
    ("services/ServiceReply.cpp", 'const std::string said = message(status).value_or("");'):
        "the words are searched for a lost sign-in, never shown",
}

VALUE_OR = re.compile(r'\.value_or\(\s*("(?:[^"\\]|\\.)*"|std::string\(\)|std::string\{\}|[^()]*)\s*\)')
EMPTY_TEXTS = {'""', "std::string()", "std::string{}", "{}"}
NAMES_MESSAGE = re.compile(r"ReturnMsg|[Mm]essage|Msg")
REFUSAL_MESSAGE = re.compile(r"refusalMessage\b|\"ReturnMsg\"|\.ReturnMsg\b")

OPENERS = {")": "(", "]": "[", ">": "<"}


def receiver(line, end):
    """The postfix expression that ends just before index end (names, calls, members)."""
    i = end
    while i > 0:
        c = line[i - 1]
        if c in OPENERS:
            depth, j = 0, i - 1
            while j >= 0:
                if line[j] == c:
                    depth += 1
                elif line[j] == OPENERS[c]:
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            if j < 0:
                break
            i = j
        elif c.isalnum() or c in "_.:\"*&":
            i -= 1
        elif c == ">" or (c == "-" and line[i:i + 1] == ">"):
            i -= 1
        else:
            break
    return line[i:end]


def outer(expr):
    """The expression with what its calls are handed left out, their texts kept: a message
    handed to a call is not the message the call gives."""
    kept, depth = [], 0
    for token in re.finditer(r'"(?:[^"\\]|\\.)*"|.', expr):
        t = token.group(0)
        if t == "(":
            depth += 1
        elif t == ")":
            depth -= 1
        if depth == 0 or t.startswith('"') and len(t) > 1:
            kept.append(t)
    return "".join(kept)


def code_part(line):
    """The line without its // comment (a "//" inside a text is kept)."""
    in_text = False
    for i, c in enumerate(line):
        if c == '"' and (i == 0 or line[i - 1] != "\\"):
            in_text = not in_text
        elif not in_text and line.startswith("//", i):
            return line[:i]
    return line


def hits_in(path, rel):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, raw in enumerate(f, 1):
            line = code_part(raw.rstrip("\n"))
            if (rel, line.strip()) in ALLOWED:
                continue
            for m in VALUE_OR.finditer(line):
                expr = outer(receiver(line, m.start()))
                if not NAMES_MESSAGE.search(expr):
                    continue
                if m.group(1).strip() in EMPTY_TEXTS or REFUSAL_MESSAGE.search(expr):
                    found.append(f"{rel}:{number}: a message with a fallback of its own: {line.strip()}")
                    break
    return found


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    hits = []
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        if rel_top == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_TOP and not d.startswith("build")]
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(top, name)
                hits.extend(hits_in(path, os.path.relpath(path, root).replace(os.sep, "/")))
    for hit in hits:
        print(hit)
    if hits:
        print(f"failure text: {len(hits)} fallback(s) spelt outside ServiceResult::failureText")
        return 1
    print("failure text: every fallback is ServiceResult::failureText")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
