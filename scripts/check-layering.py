#!/usr/bin/env python3
"""Refuses project includes that cross the layering.

Each source file belongs to the layer of the longest folder prefix below; it may include
project headers only from the folders that layer lists, and never from the folders it
excludes. The application's folders stand in three tiers: the composition root app/ on
top, the features in the middle, the screen kit screens/ below them; a feature never
includes app/, and screens/ never includes a feature. Usage: check-layering.py [ROOT]
(ROOT defaults to the repository).
Prints one line per refused include and exits 1 when there is any.

Among the features, a file may include another feature's header only when it is that
feature's doors header, `<folder>/<Name>Doors.h` directly in the feature's folder.
"""
import os
import re
import sys

CORE, NET, GFX, UI, COMPONENTS, SDK = ("platform/core/", "platform/net/", "platform/gfx/",
                                       "platform/ui/", "platform/ui/components/", "platform/sdk/")
PLATFORM = "platform/"
LOWER = [PLATFORM, "foundation/", "services/"]
SCREENS = "screens/"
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
    SCREENS: (LOWER + [SCREENS], []),
    APP: (LOWER + [SCREENS] + FEATURES + [APP], []),
    "drivers/": ([PLATFORM, "drivers/"], []),
    "tools/": (LOWER + [SCREENS] + FEATURES + [APP, "tools/", "drivers/", "tests/support/LoopbackServer.h",
                                               "tests/support/OperatorStub.h", "tests/support/SoapReplies.h",
                                               "tests/support/OperatorConfiguration.h",
                                               "tests/support/ReplyCatalogue.h"], []),
}
for feature in FEATURES:
    RULES[feature] = (LOWER + [SCREENS] + FEATURES, [APP])

# The features that reach each other only through their doors headers (the longest folder
# names a feature).
DOOR_FEATURES = ["family/", "reports/archive/", "reports/reading/", "reports/entry/", "reports/clinical/",
                 "monitoring/", "devices/", "consultation/", "chat/", "encyclopedia/", "diet/", "community/",
                 "plans/", "news/", "personal/", "account/"]
DOORS_HEADER = re.compile(r"^[A-Za-z0-9]+Doors\.h$")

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
    """A feature may include its own headers, and of another feature only the doors header."""
    source, target = feature_of(path), feature_of(include)
    if source is None or target is None or source == target:
        return True
    return DOORS_HEADER.match(include[len(target):]) is not None


def check(root):
    refused = []
    folders = list(RULES) + [f for f in DOOR_FEATURES if f not in RULES]
    for folder in folders:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                layer = layer_of(path)
                if longest_folder(path, folders) != folder:
                    continue  # seen under its own, longer folder
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue
                        include = m.group(1)
                        layered = layer_of(include) is not None or include.startswith(("tests/", "bench/"))
                        if not layered and feature_of(include) is None:
                            continue  # not a project header
                        if layer is not None and layered and not allowed(layer, include):
                            refused.append(f"{path}:{number}: includes {include}, which {layer} may not use")
                        elif not feature_include_allowed(path, include):
                            refused.append(f"{path}:{number}: includes {include}, a header of "
                                           f"{feature_of(include)} that is not its doors header")
    return refused


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    refused = check(os.path.abspath(root))
    for line in refused:
        print(line)
    if refused:
        print(f"layering: {len(refused)} include(s) refused")
        return 1
    print("layering: every include is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
