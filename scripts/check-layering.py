#!/usr/bin/env python3
"""Refuses project includes that cross the layering.

Each source file belongs to the layer of the longest folder prefix below; it may include
project headers only from the folders that layer lists, and never from the folders it
excludes. The application's folders stand in tiers: the composition root app/ on top, the
features in the middle, below them the screen kit screens/, the doors doors/ (the
interfaces through which a feature reaches another) and the records records/ (the data
types several features read), in that order; a feature never includes app/, and screens/,
doors/ and records/ never include a feature. A feature never includes another feature's file at all: what a file
includes is judged by the folder of the path it names, whatever the header is called.
The floors' own tests (tests/platform/, tests/foundation/, tests/services/,
tests/screens/) include only their floor, those below it, the drivers and the test kit.
Features may reach each other both ways only to open each other's screens: a pair that
reaches both ways through doors that do more (hand over a view, a rule, a record or an
event) is refused as well; the view belongs in screens/, the rule or record in records/, and
the event is a notice its owner observes.
A door hands over no view: no function a doors header declares (in its interface `struct
Doors`, in another struct or class beside it, or free in its namespace; a view's own members
aside) takes or answers a view, that is pf::View, pf::ViewController, any class deriving from
either (cells, tables, pages, screens) or any name given to such a type (`using`, `typedef`),
however it is wrapped (a pointer, a reference, a shared or weak pointer, a container). The one exception is the
screen a door is opened from: a parameter that is a plain reference to `pf::ViewController`,
`pf::NavigationController` or the screen kit's `BaseScreen` (a door that tells its failures
on the screen). The views two features show live in screens/ and take records.
Usage: check-layering.py [ROOT] (ROOT defaults to the repository); --graph prints which
feature reaches which through doors/ and the two-way pairs among the features' includes.
Prints one line per refused include or pair and exits 1 when there is any.
"""
import os
import re
import sys

CORE, NET, GFX, UI, COMPONENTS, SDK = ("platform/core/", "platform/net/", "platform/gfx/",
                                       "platform/ui/", "platform/ui/components/", "platform/sdk/")
PLATFORM = "platform/"
LOWER = [PLATFORM, "foundation/", "services/"]
SCREENS = "screens/"
RECORDS = "records/"
DOORS = "doors/"
APP = "app/"
FEATURES = ["account/", "family/", "reports/", "monitoring/", "devices/", "consultation/", "chat/", "encyclopedia/",
            "diet/", "community/", "plans/", "news/", "personal/", "resources/"]

# layer folder -> (may include, may not include even so)
RULES = {
    CORE: ([CORE], []),
    NET: ([CORE, NET], []),
    GFX: ([CORE, GFX], []),
    UI: ([CORE, GFX, NET, UI], [COMPONENTS]),
    COMPONENTS: ([CORE, GFX, NET, UI], []),
    SDK: ([CORE, GFX, UI, SDK], []),
    "foundation/": ([CORE, "foundation/"], ["foundation/ui/"]),
    "foundation/ui/": ([PLATFORM, "foundation/"], []),
    "services/": ([CORE, NET, "foundation/", "services/"], ["foundation/ui/"]),
    RECORDS: (LOWER + [RECORDS], []),
    DOORS: (LOWER + [RECORDS, DOORS], []),
    SCREENS: (LOWER + [RECORDS, DOORS, SCREENS], []),
    APP: (LOWER + [RECORDS, SCREENS, DOORS] + FEATURES + [APP], []),
    "drivers/": ([PLATFORM, "drivers/"], []),
    "tools/": (LOWER + [RECORDS, SCREENS, DOORS] + FEATURES + [APP, "tools/", "drivers/", "tests/support/LoopbackServer.h",
                                               "tests/support/OperatorStub.h", "tests/support/SoapReplies.h",
                                               "tests/support/OperatorConfiguration.h",
                                               "tests/support/ReplyCatalogue.h"], []),
}
for feature in FEATURES:
    RULES[feature] = (LOWER + [RECORDS, SCREENS, DOORS] + FEATURES, [APP])

# The floors' own tests, whose binaries link that floor and those below it only: the floor's
# layers, the drivers and the test kit. A test that uses a feature is that feature's (or the
# application's, tests/app/).
TEST_KIT = ["drivers/", "tests/support/"]
RULES.update({
    "tests/platform/": ([PLATFORM, "tests/platform/"] + TEST_KIT, []),
    "tests/foundation/": ([PLATFORM, "foundation/", "tests/foundation/"] + TEST_KIT, []),
    "tests/services/": ([PLATFORM, "foundation/", "services/", "tests/services/"] + TEST_KIT, ["foundation/ui/"]),
    "tests/screens/": (LOWER + [RECORDS, DOORS, SCREENS, "tests/screens/"] + TEST_KIT, []),
})

# The features, which reach each other only through doors/ (the longest folder names a
# feature).
DOOR_FEATURES = ["family/", "reports/archive/", "reports/reading/", "reports/entry/", "reports/clinical/",
                 "monitoring/", "devices/", "consultation/", "chat/", "encyclopedia/", "diet/", "community/",
                 "plans/", "news/", "personal/", "account/"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def longest_folder(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def layer_of(path):
    return longest_folder(path, RULES)


def allowed(layer, include):
    may, may_not = RULES[layer]
    if any(include.startswith(f) for f in may_not):
        return False
    return any(include.startswith(f) for f in may)


def feature_of(path):
    return longest_folder(path, DOOR_FEATURES)


def feature_include_allowed(path, include):
    """A feature may include its own headers and none of another feature's."""
    source, target = feature_of(path), feature_of(include)
    return source is None or target is None or source == target


def project_includes(root, folders):
    """(path, line number, included path) of every project include below the folders."""
    for folder in folders:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                if longest_folder(path, folders) != folder:
                    continue  # seen under its own, longer folder
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and "/" in m.group(1):
                            yield path, number, m.group(1)


def graph(root):
    """Which feature reaches which through doors/: a doors header belongs to the feature
    whose files include it to answer it (its implementation), and a feature reaches it when
    it calls one of its doors (including the header only for the records it brings is no
    reach). Also the feature pairs that include each other's files both ways."""
    owners = door_owners(root)
    direct = {(feature_of(path), feature_of(include)) for path, _, include in project_includes(root, DOOR_FEATURES)
              if feature_of(include) not in (None, feature_of(path))}
    reaches = {}
    for source, owner in door_uses(root, owners):
        reaches.setdefault(source, set()).add(owner)
    lines = [f"{source.rstrip('/')} -> {', '.join(sorted(t.rstrip('/') for t in targets))}"
             for source, targets in sorted(reaches.items())]
    two_way = sorted((a, b) for a, b in direct if (b, a) in direct and a < b)
    lines.append(f"feature includes of another feature: {len(direct)} pair(s), two-way: {len(two_way)}")
    lines.extend(door_pairs(root, owners))
    return lines


# A door that opens a screen (navigation); every other door hands over a value, a view or an
# event.
NAVIGATION_DOOR = re.compile(r"open[A-Z]")
DOOR_QUALIFIER = re.compile(r"^\s*(?:namespace|class|struct)\s+(\w+(?:_doors|Doors))\b", re.M)


def door_uses(root, owners):
    """(source feature, owner feature) -> the names of the doors the source uses: a door is
    named through its qualifier, `chat_doors::installed().openChat` (or a constant of the
    qualifier, `AccountDoors::kDidSignOutNotification`, which is no door)."""
    qualifiers = {}  # qualifier -> owning feature
    for header, features in owners.items():
        with open(os.path.join(root, header), encoding="utf-8", errors="replace") as f:
            for name in DOOR_QUALIFIER.findall(f.read()):
                for owner in features:
                    qualifiers[name] = owner
    if not qualifiers:
        return {}
    use = re.compile(r"\b(" + "|".join(sorted(qualifiers)) + r")::(?:installed\(\)\s*\.\s*)?(\w+)")
    doors = {}  # (source feature, owner feature) -> names of the doors used
    for path in sorted({p for p, _, _ in project_includes(root, DOOR_FEATURES)}):
        source = feature_of(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for qualifier, name in use.findall(f.read()):
                owner = qualifiers[qualifier]
                if owner != source and not name.startswith("k") and name not in ("Doors", "installed", "install"):
                    doors.setdefault((source, owner), set()).add(name)
    return doors


def two_way_pairs(doors):
    """Each pair of features reaching each other through doors both ways, with the doors of
    either way that do not open a screen (none: the pair only navigates)."""
    for a, b in sorted(pair for pair in doors if pair[0] < pair[1] and (pair[1], pair[0]) in doors):
        yield a, b, sorted(f"{x.rstrip('/')}->{y.rstrip('/')} {n}" for x, y in ((a, b), (b, a))
                           for n in doors[(x, y)] if not NAVIGATION_DOOR.match(n))


def door_pairs(root, owners):
    """The graph's lines of the two-way pairs."""
    lines, pairs, others = [], 0, 0
    for a, b, besides in two_way_pairs(door_uses(root, owners)):
        pairs += 1
        others += bool(besides)
        lines.append(f"two-way through doors: {a.rstrip('/')} <-> {b.rstrip('/')}: "
                     + ("navigation only" if not besides else "also " + ", ".join(besides)))
    lines.append(f"feature pairs reaching each other through doors both ways: {pairs}, "
                 f"{others} of them outside navigation")
    return lines


def door_owners(root):
    """Each doors header -> the features that answer it (whose DoorsImpl.h includes it)."""
    owners = {}
    for path, _, include in project_includes(root, DOOR_FEATURES):
        if include.startswith(DOORS) and os.path.basename(path).endswith("DoorsImpl.h"):
            owners.setdefault(include, set()).add(feature_of(path))
    return owners


def refused_pairs(root):
    """A refusal of each two-way pair outside navigation."""
    refused = []
    for a, b, besides in two_way_pairs(door_uses(root, door_owners(root))):
        if besides:
            refused.append(f"{a.rstrip('/')} <-> {b.rstrip('/')}: the features reach each other both ways "
                           f"through doors that do more than open a screen: {', '.join(besides)}")
    return refused


# Where the classes deriving from a view are looked for, and the roots they derive from.
VIEW_FOLDERS = [PLATFORM, "foundation/", SCREENS, RECORDS, DOORS, APP] + FEATURES
VIEW_ROOTS = {"View", "ViewController"}
# The screen a door is opened from: the one view a door may take.
OPENED_FROM = re.compile(r"^(?:const\s+)?(?:pf::ViewController|pf::NavigationController|BaseScreen)\s*&\s*\w*$")
CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^;{]*)\{")
# A name given to a type: `using Page = …;`, `typedef … Page;`.
ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*([^;]*);")
TYPEDEF = re.compile(r"\btypedef\s+([^;]*?)\s*\b(\w+)\s*;")
# A scope of a doors header: a class, a struct or a namespace, and whether it is a class
# deriving from others.
SCOPE_HEAD = re.compile(r"\b(?:(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::([^;{]*))?|namespace(?:\s+[\w:]+)?)\s*\{")
# A function declared (or defined) at a scope: what it answers, its name and its parameters.
DECLARATION = re.compile(r"(?:^|(?<=[;{}:]))\s*((?:[\w:<>,*&\s\[\]]|\([^()]*\))*?)\b(\w+)\s*\(([^;{}]*)\)"
                         r"\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?(?:=\s*0\s*|=\s*default\s*|=\s*delete\s*)?"
                         r"(?:;|\{)", re.S)
NOT_DOORS = {"if", "while", "for", "switch", "return", "sizeof", "static_assert", "decltype", "alignof", "operator"}
NAME = re.compile(r"\b(?:\w+::)*(\w+)")


def without_comments(text):
    """The text without its // and /* */ comments."""
    return re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)


def scopes_and_declarations(text):
    """The header at its scopes: the text with every function body and initialiser in braces
    blanked, and (start, end, class name, bases) of each class or struct in it."""
    out, stack, classes = list(text), [], []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c == "{":
            head = SCOPE_HEAD.search(text, max(0, i - 400), i + 1)
            while head and head.end() != i + 1:
                head = SCOPE_HEAD.search(text, head.start() + 1, i + 1)
            if head and head.end() == i + 1:
                stack.append(("scope", i, head.group(1), head.group(2) or ""))
            else:
                # A body or an initialiser: blanked to its closing brace.
                depth, j = 0, i
                while j < len(text):
                    depth += {"{": 1, "}": -1}.get(text[j], 0)
                    if depth == 0:
                        break
                    j += 1
                for k in range(i + 1, j):
                    if out[k] != "\n":
                        out[k] = " "
                i = j
                out[i] = ";"  # a defined function ends as a declared one does
                i += 1
                continue
        elif c == "}" and stack:
            _, start, name, listed = stack.pop()
            if name:
                classes.append((start, i, name, listed))
        i += 1
    return "".join(out), classes


def source_files(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        for dirpath, _, names in os.walk(top):
            for name in sorted(names):
                if name.endswith((".h", ".hpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def view_classes(root):
    """The names of pf::View, pf::ViewController, every class deriving from either and every
    name given to a type that holds one (`using Page = std::shared_ptr<pf::View>;`)."""
    bases, aliases = {}, {}
    for path in source_files(root, VIEW_FOLDERS):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = without_comments(f.read())
        for name, listed in CLASS_HEAD.findall(text):
            listed = re.sub(r"<[^<>]*>", "", re.sub(r"<[^<>]*>", "", listed))
            bases.setdefault(name, set()).update(NAME.findall(listed))
        for name, named in ALIAS.findall(text):
            aliases.setdefault(name, set()).update(NAME.findall(named))
        for named, name in TYPEDEF.findall(text):
            aliases.setdefault(name, set()).update(NAME.findall(named))
    views = set(VIEW_ROOTS)
    grown = True
    while grown:
        grown = False
        for name, of in list(bases.items()) + list(aliases.items()):
            if name not in views and of & views:
                views.add(name)
                grown = True
    return views


def split_parameters(text):
    """The parameters of a parameter list, split at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for ch in text:
        depth += ch in "<(["
        depth -= ch in ">)]"
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    return [p.strip() for p in parts + [current] if p.strip()]


def doors_handing_views(root):
    """A refusal of each door that takes or answers a view: every function a doors header
    declares (in the doors' interface, beside it in another struct or class, or free in its
    namespace), but those of a class that is itself a view."""
    views = view_classes(root)
    refused = []
    top = os.path.join(root, DOORS)
    for name in sorted(os.listdir(top)) if os.path.isdir(top) else []:
        if not name.endswith(".h"):
            continue
        path = DOORS + name
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text, classes = scopes_and_declarations(without_comments(f.read()))
        own = [(start, end) for start, end, cls, listed in classes
               if cls in views or set(NAME.findall(re.sub(r"<[^<>]*>", "", listed))) & views]
        for m in DECLARATION.finditer(text):
            answer, door, parameters = m.groups()
            answer = " ".join(re.sub(r"\b(?:virtual|static|inline|explicit|constexpr|friend|extern)\b|\[\[\w+\]\]", " ",
                                     answer).split())
            if door in NOT_DOORS or any(start < m.start(2) < end for start, end in own):
                continue
            handed = [n for n in NAME.findall(answer) if n in views]
            for parameter in split_parameters(parameters):
                parameter = re.sub(r"\s*=.*$", "", parameter)  # its default, if any
                if not OPENED_FROM.match(parameter):
                    handed += [n for n in NAME.findall(parameter) if n in views]
            if handed:
                refused.append(f"{path}: the door {door} hands over a view ({', '.join(sorted(set(handed)))}); "
                               f"a view two features show belongs in screens/, fed with records")
    return refused


def check(root):
    refused = []
    folders = list(RULES) + [f for f in DOOR_FEATURES if f not in RULES]
    for path, number, include in project_includes(root, folders):
        layer = layer_of(path)
        layered = layer_of(include) is not None or include.startswith(("tests/", "bench/"))
        if not layered and feature_of(include) is None:
            continue  # not a project header
        if layer is not None and layered and not allowed(layer, include):
            refused.append(f"{path}:{number}: includes {include}, which {layer} may not use")
        elif not feature_include_allowed(path, include):
            refused.append(f"{path}:{number}: includes {include}, a file of "
                           f"{feature_of(include)}, which {feature_of(path)} may not use")
    return refused


def main():
    args = [a for a in sys.argv[1:] if a != "--graph"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    if "--graph" in sys.argv[1:]:
        for line in graph(os.path.abspath(root)):
            print(line)
    refused = check(os.path.abspath(root))
    pairs = refused_pairs(os.path.abspath(root))
    doors = doors_handing_views(os.path.abspath(root))
    for line in refused + pairs + doors:
        print(line)
    if refused:
        print(f"layering: {len(refused)} include(s) refused")
    if pairs:
        print(f"layering: {len(pairs)} two-way feature pair(s) refused")
    if doors:
        print(f"layering: {len(doors)} door(s) handing over a view refused")
    if refused or pairs or doors:
        return 1
    print("layering: every include is allowed, no two-way feature pair outside navigation, no door hands over a view")
    return 0


if __name__ == "__main__":
    sys.exit(main())
