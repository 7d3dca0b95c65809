#!/usr/bin/env python3
"""The layering of src/: reads every #include and fails when a file includes what its module may
not (docs/architecture.md describes the layers).

Usage: check_includes.py SRC_DIR     check the tree, list every wrong include, exit 1 if any
       check_includes.py --self-test  the rules against small trees made for the purpose
"""
import os
import re
import sys
import tempfile

# ---- the rules, in one place

# The modules from the bottom up, and the modules each may include besides its own headers.
MAY_INCLUDE = {
    "platform": set(),
    "sim": {"platform"},
    "ui": {"platform"},
    "formula": {"sim", "platform"},
    "display": {"sim", "platform"},
    "io": {"display", "ui", "sim", "platform"},
    "app": {"io", "display", "ui", "formula", "sim", "platform"},
    "batch": {"app"},   # orvante-batch's entry: the lesson runner of app, without a window
}

# What the platform shows the modules above it; the backends and their helpers stay inside.
PLATFORM_PUBLIC = {"platform/graphics.h", "platform/services.h", "platform/text.h", "platform/input.h",
                   "platform/keys.h",
                   "platform/overlay.h", "platform/png_writer.h", "platform/gif_writer.h"}
# Single files that may reach further into the platform.
PLATFORM_ENTRIES = {("app/main.cpp", "platform/backend.h")}   # the entry registers the window backend

# The simulation and the formula build and test without a screen, a keyboard or a speaker: of
# the platform they may use only the text helpers.
DEVICE_FREE = {"sim", "formula"}
DEVICE_FREE_PLATFORM = {"platform/text.h"}

# Headers that belong to one file (or folder) each: name pattern -> the paths that may include it.
OWNED_HEADERS = [
    (re.compile(r"^SDL"), ("platform/backend_sdl.cpp",)),
    (re.compile(r"^emscripten"), ("platform/backend_web.cpp", "platform/web/")),
    # The evaluator's own header: its engine, the user step, the syntax check, the compiled form
    # and the formula front.
    (re.compile(r"^formula/evaluator\.h$"),
     ("formula/evaluator.cpp", "formula/user_step.cpp", "formula/formula_check.cpp",
      "formula/compiled_formula.h", "formula/formula.h")),
]

# Known exceptions: includes the rules above call wrong but the code has today. Each is to go
# when its code moves; an exception that no longer occurs is reported too, so the list stays true.
KNOWN_EXCEPTIONS = set()   # none today

# ---- the check

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def includes_of(path):
    """(line number, header, quoted) of every #include in a file."""
    found = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                found.append((n, m.group(2), m.group(1) == '"'))
    return found


def source_files(src):
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                full = os.path.join(root, name)
                yield os.path.relpath(full, src).replace(os.sep, "/"), full


def owner_allows(owners, rel):
    return any(rel == o or (o.endswith("/") and rel.startswith(o)) for o in owners)


def rule_broken(rel, header, quoted):
    """Why rel may not include header, or None when it may."""
    module = rel.split("/", 1)[0]
    for pattern, owners in OWNED_HEADERS:
        if pattern.search(header) and not owner_allows(owners, rel):
            return f"{header} belongs to {', '.join(owners)}"
    if not quoted:
        return None
    target = header.split("/", 1)[0] if "/" in header else module
    if target != module and target not in MAY_INCLUDE[module]:
        return f"{module} may not include {target}"
    if target == "platform" and module != "platform":
        if (rel, header) not in PLATFORM_ENTRIES and header not in PLATFORM_PUBLIC:
            return f"{header} is inside the platform"
        if module in DEVICE_FREE and header not in DEVICE_FREE_PLATFORM:
            return f"{module} uses no screen, keyboard or speaker"
    return None


def check(src):
    """The wrong includes (as messages) of the tree under src."""
    problems = []
    seen_exceptions = set()
    for rel, full in source_files(src):
        module = rel.split("/", 1)[0]
        if module not in MAY_INCLUDE:
            problems.append(f"{rel}: folder {module}/ is no module of the layering table")
            continue
        for n, header, quoted in includes_of(full):
            if quoted and "/" in header and not os.path.isfile(os.path.join(src, header)):
                problems.append(f"{rel}:{n}: {header} is not in the tree")
                continue
            why = rule_broken(rel, header, quoted)
            if why is None:
                continue
            if (rel, header) in KNOWN_EXCEPTIONS:
                seen_exceptions.add((rel, header))
                continue
            problems.append(f"{rel}:{n}: #include {header}: {why}")
    for rel, header in sorted(KNOWN_EXCEPTIONS - seen_exceptions):
        problems.append(f"known exception {rel} -> {header} no longer occurs: take it off the list")
    return problems


def layers_are_acyclic():
    """True when the table's may-include relation has no cycle."""
    state = {}

    def visit(m):
        if state.get(m) == "open":
            return False
        if state.get(m) == "done":
            return True
        state[m] = "open"
        ok = all(visit(d) for d in MAY_INCLUDE[m])
        state[m] = "done"
        return ok

    return all(visit(m) for m in MAY_INCLUDE)


# ---- the self-test: each rule against a small tree that breaks it

def make_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def self_test():
    # A tree that keeps every rule and has every known exception.
    base = {
        "platform/graphics.h": "", "platform/services.h": "", "platform/text.h": "",
        "platform/input.h": "", "platform/backend.h": "", "platform/headless.h": "",
        "platform/backend_sdl.cpp": '#include <SDL.h>\n#include "platform/headless.h"\n',
        "sim/chain.h": '#include "platform/text.h"\n',
        "formula/evaluator.h": '#include "sim/chain.h"\n',
        "ui/mouse.h": '#include "platform/input.h"\n',
        "display/views.h": '#include "sim/chain.h"\n#include "platform/graphics.h"\n',
        "io/config_file.cpp": '#include "display/views.h"\n#include "ui/mouse.h"\n',
        "app/main.cpp": '#include "platform/backend.h"\n#include "io/config_file.h"\n',
        "io/config_file.h": "",
    }
    for rel, header in KNOWN_EXCEPTIONS:
        base[rel] = base.get(rel, "") + f'#include "{header}"\n'
        base.setdefault(header, "")
    cases = [
        # (name, changed files, a text the report must contain; None: no report)
        ("the clean tree", {}, None),
        ("an arrow upwards", {"sim/steps.cpp": '#include "display/views.h"\n'}, "sim may not include display"),
        ("a layer skipped sideways", {"ui/box.cpp": '#include "sim/chain.h"\n'}, "ui may not include sim"),
        ("the platform above", {"platform/files.cpp": '#include "ui/mouse.h"\n'},
         "platform may not include ui"),
        ("a backend header outside the platform", {"ui/box.cpp": '#include "platform/headless.h"\n'},
         "is inside the platform"),
        ("the backend interface outside the entry", {"app/startup.cpp": '#include "platform/backend.h"\n'},
         "is inside the platform"),
        ("the screen in the simulation", {"sim/steps.cpp": '#include "platform/graphics.h"\n'},
         "sim uses no screen"),
        ("SDL outside its backend", {"display/views.cpp": "#include <SDL.h>\n"}, "belongs to platform/backend_sdl.cpp"),
        ("emscripten outside the page", {"app/x.cpp": "#include <emscripten.h>\n"}, "belongs to"),
        ("emscripten in the page's folder", {"platform/web/png_web.cpp": "#include <emscripten.h>\n"}, None),
        ("the evaluator's header elsewhere", {"formula/steps.cpp": '#include "formula/evaluator.h"\n'},
         "belongs to formula/evaluator.cpp"),
        ("a header that is not there", {"app/x.cpp": '#include "ui/nothing.h"\n'}, "is not in the tree"),
        ("a folder that is no module", {"tools/x.cpp": ""}, "is no module"),
        ("the mouse layer from the drawing", {"display/zoom.cpp": '#include "ui/mouse.h"\n'},
         "display may not include ui"),
    ]
    if KNOWN_EXCEPTIONS:   # one exception's include taken out of its file
        cases.append(("a known exception gone", {sorted(KNOWN_EXCEPTIONS)[0][0]: ""}, "no longer occurs"))
    failed = 0
    for name, changes, expect in cases:
        with tempfile.TemporaryDirectory() as d:
            make_tree(d, {**base, **changes})
            report = check(d)
        text = "\n".join(report)
        ok = (not report) if expect is None else (expect in text and len(report) == 1)
        print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": got {report!r}"))
        failed += 0 if ok else 1
    acyclic = layers_are_acyclic()
    print(("ok   " if acyclic else "FAIL ") + "the layering table has no cycle")
    return 1 if failed or not acyclic else 0


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if not layers_are_acyclic():
        print("the layering table has a cycle", file=sys.stderr)
        return 1
    problems = check(argv[1])
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) break the layering (see docs/architecture.md)", file=sys.stderr)
        return 1
    print("every include keeps the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
