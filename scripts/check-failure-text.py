#!/usr/bin/env python3
"""Refuses every spelling of a failure's fallback text but the one.

What a failure is told with is ServiceResult::failureText (services/ServiceResult.h): the
refusal's own message when it has a non-empty one, else the screen's failure text. A caller
that reads the server's message itself and falls back on its own is how refusals came to be
told with an empty toast or an empty "提示". So, in the application's sources (the tests, the
demo operator of tools/ and the benchmarks speak for the server and are not read):

  - a message given a fallback with value_or is refused: an expression whose last member
    names a message ("ReturnMsg", message, Msg) followed by .value_or(...), where the
    fallback is an empty text or the expression is a refusal's message; the call may stand
    over several lines;
  - so is a ternary that asks whether such a message is there and gives it in one branch and
    such a fallback in the other (`said ? *said : ""`, `!said.empty() ? said : kText`);
  - a name the file gives a message (`const auto said = r.refusalMessage();`, an alias of
    an alias) names it as its value does.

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
    ("services/ServiceResult.h", "return message && !message->empty() ? *message : fallback;"):
        "ServiceResult::failureText itself",
}

VALUE_OR = re.compile(r'\.value_or\(\s*("(?:[^"\\]|\\.)*"|std::string\(\)|std::string\{\}|[^()]*)\s*\)')
EMPTY_TEXTS = {'""', "std::string()", "std::string{}", "{}", "std::string(\"\")"}
NAMES_MESSAGE = re.compile(r"ReturnMsg|[Mm]essage|Msg")
REFUSAL_MESSAGE = re.compile(r"refusalMessage\b|\"ReturnMsg\"|(?<![\w\"])ReturnMsg\b")
# What a name is given a reply's message from, for it to stand for one: a refusal's message,
# the reply helper's message(…), or a read of a message field.
MESSAGE_SOURCE = re.compile(REFUSAL_MESSAGE.pattern + r'|\bmessage\(\)|\btext\(\s*"(?:message|Message|msg|error)"\s*\)')
# A name given to the value of an expression: `auto said = …;`, `said = …;` (a declaration or
# an assignment, never a comparison), or a reference bound to it.
BINDING = re.compile(r"(?<![\w.>:])(\w+)\s*(?<![=!<>+\-*/%&|^])=(?!=)\s*([^;{}]*);")
# What a condition asks of a message before the ternary's branches: whether it holds one.
ASKED_OF = re.compile(r"(?:\.|->)(?:has_value|empty)\(\)$|\s*!=\s*(?:nullptr|std::nullopt)$")

OPENERS = {")": "(", "]": "[", ">": "<"}


def receiver(text, end):
    """The postfix expression that ends just before index end (names, calls, members), also
    where a chain of members goes on on the next line."""
    i = end
    while i > 0:
        c = text[i - 1]
        if c == ">" and text[i - 2:i] == "->":
            i -= 2
        elif c in OPENERS:
            depth, j = 0, i - 1
            while j >= 0:
                if text[j] == c:
                    depth += 1
                elif text[j] == OPENERS[c]:
                    depth -= 1
                    if depth == 0:
                        break
                j -= 1
            if j < 0:
                break
            i = j
        elif c.isalnum() or c in "_.:\"*&":
            i -= 1
        elif c.isspace() and (text.startswith(".", i) or text.startswith("->", i)):
            while i > 0 and text[i - 1].isspace():
                i -= 1
        else:
            break
    return text[i:end]


def outer(expr):
    """The expression with what its calls are handed left out (their brackets and texts
    kept): a message handed to a call is not the message the call gives."""
    kept, depth = [], 0
    for token in re.finditer(r'"(?:[^"\\]|\\.)*"|.', expr, re.S):
        t = token.group(0)
        if t == "(":
            depth += 1
        if depth == 0 or (t in "()" and depth == 1) or t.startswith('"') and len(t) > 1:
            kept.append(t)
        if t == ")":
            depth -= 1
    return "".join(kept)


def code_of(text):
    """The text with its comments blanked (their line breaks kept) and its character
    literals blanked: texts stay, so that a "//" inside one is no comment."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (j + 1 - i))
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def last_member(expr):
    """The last member of a chain (after its last "." or "->" outside brackets and texts),
    without a leading "*" or "&"."""
    depth, start = 0, 0
    for token in re.finditer(r'"(?:[^"\\]|\\.)*"|->|.', expr, re.S):
        t = token.group(0)
        if t in "([<":
            depth += 1
        elif t in ")]>" and depth:
            depth -= 1
        elif depth == 0 and t in (".", "->"):
            start = token.end()
    return expr[start:].strip().lstrip("*&")


class Messages:
    """What names a message in one file: the message's own spellings, and the names the file
    gives to a message (`auto said = r.text("ReturnMsg");`), each remembered as a refusal's
    message or another one."""

    def __init__(self, code):
        self.aliases = {}
        grown = True
        while grown:  # an alias of an alias is one too
            grown = False
            for m in BINDING.finditer(code):
                name, value = m.group(1), outer(m.group(2))
                source = last_member(value)
                kind = self.kind(value) if MESSAGE_SOURCE.search(source) or self.aliased(source) else None
                if kind and self.aliases.get(name) != "refusal" and self.aliases.get(name) != kind:
                    self.aliases[name] = kind
                    grown = True

    def aliased(self, expr):
        return any(w in self.aliases for w in re.findall(r"\b\w+\b", re.sub(r'"(?:[^"\\]|\\.)*"', "", expr)))

    def kind(self, expr):
        """"refusal" for a refusal's message, "message" for another message, else None: what
        the last member of the expression gives (`row->message()->text()` is a text of a
        message, no message)."""
        expr = last_member(expr)
        if REFUSAL_MESSAGE.search(expr):
            return "refusal"
        named = [self.aliases[w] for w in re.findall(r"\b\w+\b", re.sub(r'"(?:[^"\\]|\\.)*"', "", expr))
                 if w in self.aliases]
        if "refusal" in named:
            return "refusal"
        if named or NAMES_MESSAGE.search(expr):
            return "message"
        return None


def branches(code, at):
    """The two branches of the ternary whose "?" is at index at: the texts up to its ":"
    and from there to the end of the expression (a ")", "," or ";" outside brackets)."""
    depth, i, colon, n = 0, at + 1, None, len(code)
    while i < n:
        c = code[i]
        if c == '"':
            j = i + 1
            while j < n and code[j] != '"':
                j += 2 if code[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and c == "?" and colon is None:
            return None  # a nested ternary: judged on its own
        elif depth == 0 and c == ":" and not code.startswith("::", i) and code[i - 1] != ":":
            if colon is not None:
                break
            colon = i
        elif depth == 0 and c in ",;":
            break
        i += 1
    if colon is None:
        return None
    return code[at + 1:colon], code[colon + 1:i]


def ternary_hits(code, messages):
    """The index of each ternary that asks whether a message is there and gives it in one
    branch and a fallback of its own in the other, where the fallback is an empty text or the
    message a refusal's: `said ? *said : ""`."""
    for m in re.finditer(r'"(?:[^"\\]|\\.)*"|\?', code):
        if m.group(0) != "?":
            continue
        asked = receiver(code, len(code[:m.start()].rstrip()))
        held = ASKED_OF.sub("", asked)
        while held.startswith(("*", "&")):
            held = held[1:]
        if not held or not messages.kind(outer(held)):
            continue
        parts = branches(code, m.start())
        if not parts:
            continue
        pattern = re.compile(r"(?<![\w.>])\*?\s*" + re.escape(held) + r"(?![\w(])")
        given = [pattern.search(p) is not None for p in parts]
        if given.count(True) != 1:
            continue
        fallback = " ".join(parts[given.index(False)].split())
        if fallback in EMPTY_TEXTS or messages.kind(outer(held)) == "refusal":
            yield m.start()


def hits_in(path, rel):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    lines = text.split("\n")
    code = code_of(text)
    messages = Messages(code)

    def line_at(index):
        number = code.count("\n", 0, index) + 1
        return number, lines[number - 1].strip()

    reported = set()

    def report(index, why):
        number, line = line_at(index)
        if (rel, line) in ALLOWED or number in reported:
            return
        reported.add(number)
        found.append(f"{rel}:{number}: {why}: {line}")

    for m in VALUE_OR.finditer(code):
        expr = outer(receiver(code, m.start()))
        kind = messages.kind(expr)
        if not kind:
            continue
        if " ".join(m.group(1).split()) in EMPTY_TEXTS or kind == "refusal":
            report(m.start(), "a message with a fallback of its own")
    for index in ternary_hits(code, messages):
        report(index, "a message with a fallback of its own")
    return sorted(found, key=lambda hit: int(hit.split(":")[1]))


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
