#!/usr/bin/env python3
"""Refuses project includes that cross the layering.

Each source file belongs to the layer of the longest folder prefix below; it may include
project headers only from the folders that layer lists, and never from the folders it
excludes. Usage: check-layering.py [ROOT]  (ROOT defaults to the repository).
Prints one line per refused include and exits 1 when there is any.
"""
import os
import re
import sys

CORE, NET, GFX, UI, COMPONENTS, SDK = ("platform/core/", "platform/net/", "platform/gfx/",
                                       "platform/ui/", "platform/ui/components/", "platform/sdk/")
PLATFORM = "platform/"
LOWER = [PLATFORM, "foundation/", "services/"]
FEATURES = ["app/", "family/", "reports/", "monitoring/", "devices/", "consultation/", "chat/", "encyclopedia/",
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
    "drivers/": ([PLATFORM, "drivers/"], []),
    "tools/": (LOWER + FEATURES + ["tools/", "drivers/", "tests/support/LoopbackServer.h", "tests/support/OperatorStub.h",
                                   "tests/support/SoapReplies.h", "tests/support/OperatorConfiguration.h"], []),
}
for feature in FEATURES:
    RULES[feature] = (LOWER + FEATURES, [])

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def layer_of(path):
    best = None
    for folder in RULES:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def allowed(layer, include):
    may, may_not = RULES[layer]
    if any(include.startswith(f) for f in may_not):
        return False
    return any(include.startswith(f) for f in may)


def check(root):
    refused = []
    for folder in RULES:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            continue
        for dirpath, _, names in os.walk(top):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                layer = layer_of(path)
                if layer != folder:
                    continue  # seen under its own, longer folder
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue
                        include = m.group(1)
                        if layer_of(include) is None and not include.startswith(("tests/", "bench/")):
                            continue  # not a project header
                        if not allowed(layer, include):
                            refused.append(f"{path}:{number}: includes {include}, which {layer} may not use")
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
