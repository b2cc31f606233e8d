#!/usr/bin/env python3
"""Writes the recording fakes of the doors and the door installs of the feature test binaries.

  make-door-fakes.py SOURCE_DIR OUT_DIR FEATURE...

Reads every `struct Doors` in SOURCE_DIR/doors/*Doors.h and writes OUT_DIR/DoorFakes.cpp:
one fake class a doors interface, each door recording its call and answering a neutral
value (tests/support/DoorFakeKit.h), a door handed a navigation stack or a screen opening
the stand-in page titled after it, and door_fakes::installAllFakes(). For each FEATURE
folder (a feature library: "diet", "reports/archive", "community") it writes
OUT_DIR/InstallDoors_<feature>.cpp, which installs the fakes and then, over them, the real
doors the feature answers (`installDoors()` of each <Name>DoorsImpl.h below its folder).
A file is rewritten only when its text changes.
"""
import pathlib
import re
import sys

METHOD = re.compile(r"^\s*virtual\s+(?P<ret>.+?)\s+(?P<name>\w+)\((?P<params>.*)\)\s*=\s*0;\s*$")
SCOPE = re.compile(r"^\s*(?:namespace|class)\s+(\w+)\s*\{")


def split_params(text):
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        parts.append(cur.strip())
    params = []
    for p in parts:
        # A default value stays with the interface: the fake's override names the parameter only.
        p = re.sub(r"\s*=[^=].*$", "", p)
        m = re.match(r"^(.*?)(\w+)$", p)
        if not m or not m.group(1).strip():
            sys.exit(f"make-door-fakes: a door's parameter has no name: {p!r}")
        params.append((m.group(1).strip(), m.group(2)))
    return params


def read_doors(header):
    """The doors interfaces of a header: (scope, [(ret, name, params)])."""
    found, scopes, current = [], [], None
    for line in header.read_text().splitlines():
        m = SCOPE.match(line)
        if m:
            scopes.append(m.group(1))
            continue
        if re.match(r"^\s*struct Doors\s*\{", line):
            current = (scopes[-1], [])
            continue
        if current is not None:
            if re.match(r"^\s*\};", line):
                found.append(current)
                current = None
                continue
            m = METHOD.match(line)
            if m:
                current[1].append((m.group("ret").strip(), m.group("name"), split_params(m.group("params"))))
    return found


def fake_of(header, scope, methods):
    # A namespace's fake lies in it, where the doors' own types are named as they are in
    # the declarations; a class's doors name types of the global namespace.
    in_namespace = scope.endswith("_doors")
    out = [f"namespace {scope} {{", "namespace {", ""] if in_namespace else []
    out += [f"class {fake_name(scope)} final : public {scope}::Doors {{", "public:"]
    for ret, name, params in methods:
        door = f"{scope}::{name}"
        signature = ", ".join(f"{t} {n}" for t, n in params)
        args = ", ".join(f"door_fakes::printed({n})" for _, n in params)
        out.append(f"    {ret} {name}({signature}) override {{")
        out.append(f'        door_fakes::record("{door}", {{{args}}});')
        stack = next((n for t, n in params if re.fullmatch(r"pf::NavigationController\s*&", t)), None)
        screen = next((n for t, n in params if re.fullmatch(r"(pf::ViewController|BaseScreen)\s*&", t)), None)
        if stack:
            out.append(f'        door_fakes::openStandIn({stack}, "{door}");')
        elif screen and name.startswith("open"):
            out.append(f'        door_fakes::openStandIn({screen}, "{door}");')
        if ret != "void":
            out.append(f'        if (auto made = door_fakes::answerOf("{door}")) return std::any_cast<{ret}>(made());')
            out.append(f"        return door_fakes::neutral<{ret}>();")
        out.append("    }")
    out.append("};")
    if in_namespace:
        out += ["", "}  // namespace", f"}}  // namespace {scope}"]
    return out


def fake_name(scope):
    return "DoorsFake" if scope.endswith("_doors") else f"{scope}Fake"


def fake_path(scope):
    return f"{scope}::DoorsFake" if scope.endswith("_doors") else f"door_fakes::{scope}Fake"


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def main():
    source, out_dir, features = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
    out_dir.mkdir(parents=True, exist_ok=True)
    headers = sorted((source / "doors").glob("*Doors.h"))
    lines = ["// Made by the build (scripts/make-door-fakes.py) from the doors headers.",
             '#include "tests/support/DoorFakeKit.h"', ""]
    lines += [f'#include "doors/{h.name}"' for h in headers]
    lines += ['#include "platform/ui/TableViewCell.h"', '#include "platform/ui/View.h"', ""]
    scopes = []
    for h in headers:
        for scope, methods in read_doors(h):
            if scope.endswith("_doors"):
                lines += fake_of(h, scope, methods) + [""]
            else:
                lines += ["namespace door_fakes {", "namespace {", ""] + fake_of(h, scope, methods)
                lines += ["", "}  // namespace", "}  // namespace door_fakes", ""]
            scopes.append(scope)
    lines += ["namespace door_fakes {", "", "void installAllFakes() {"]
    for scope in scopes:
        lines.append(f"    static {fake_path(scope)} {scope}Fakes;")
        lines.append(f"    {scope}::install({scope}Fakes);")
    lines += ["}", "", "}  // namespace door_fakes", ""]
    write_if_changed(out_dir / "DoorFakes.cpp", "\n".join(lines))

    for feature in features:
        impls = sorted((source / feature).rglob("*DoorsImpl.h"))
        if not impls:
            sys.exit(f"make-door-fakes: {feature} answers no doors (no *DoorsImpl.h)")
        text = ["// Made by the build (scripts/make-door-fakes.py): the doors of a feature's test binary,",
                "// its own real ones over the fakes of every other feature's.",
                '#include "tests/support/DoorFakeKit.h"']
        text += [f'#include "{i.relative_to(source).as_posix()}"' for i in impls]
        text += ["", "namespace {", "", "const bool kFeatureDoorsInstalled = [] {", "    door_fakes::installAllFakes();"]
        for i in impls:
            ns = next(m.group(1) for m in map(SCOPE.match, i.read_text().splitlines()) if m)
            text.append(f"    {ns}::installDoors();")
        text += ["    return true;", "}();", "", "}  // namespace", ""]
        write_if_changed(out_dir / f"InstallDoors_{feature.replace('/', '_')}.cpp", "\n".join(text))


if __name__ == "__main__":
    main()
