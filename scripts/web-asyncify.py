#!/usr/bin/env python3
"""The page's waiting call paths, from the linked wasm: which functions ASYNCIFY must instrument.

  web-asyncify.py check WASM SYMBOLS QUIET LIST IMPORT...   (IMPORT may be JS=orvante.js)
      The build check after the page's link. Every function that can reach one of the waiting
      imports (IMPORT..., the JS functions the program waits in) must be instrumented by ASYNCIFY
      (it touches the asyncify state) and named in LIST (the ASYNCIFY_ONLY list it was linked
      with). Fails, naming each missing function with one of its paths to a wait: the page would
      crash when it waits there.
  web-asyncify.py list WASM SYMBOLS QUIET IMPORT...
      Prints the waiting functions, one a line: LIST anew (cmake/asyncify_only.txt), from a build
      linked with every function instrumented (ASYNCIFY without a list).

How a function reaches a wait: through its direct calls, and through each indirect call (a
procedure variable, a virtual function) to every function in the table of the call's type. Two
kinds of indirect call are taken not to reach a wait: those in the C and C++ libraries (they call
their own functions and the program's plain callbacks, never one that waits), and those in the
functions listed in QUIET (cmake/asyncify_quiet.txt: a procedure variable whose procedures never
wait, with the reason beside it). SYMBOLS is the link's --emit-symbol-map file (index:name). An IMPORT of the form JS=FILE adds
every EM_ASYNC_JS function of the linked JavaScript (its __asyncjs__ functions), so one added
later counts as waiting without being named here.
"""
import re
import sys


class Reader:
    def __init__(self, data, pos=0, end=None):
        self.data = data
        self.pos = pos
        self.end = len(data) if end is None else end

    def byte(self):
        b = self.data[self.pos]
        self.pos += 1
        return b

    def u32(self):
        result = shift = 0
        while True:
            b = self.byte()
            result |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                return result

    def sleb(self):
        result = shift = 0
        while True:
            b = self.byte()
            result |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                if b & 0x40:
                    result -= 1 << shift
                return result

    def skip(self, n):
        self.pos += n

    def name(self):
        n = self.u32()
        s = self.data[self.pos:self.pos + n].decode("utf-8", "replace")
        self.pos += n
        return s

    def limits(self):
        flags = self.byte()
        self.u32()
        if flags & 1:
            self.u32()


VALTYPES = {0x7F, 0x7E, 0x7D, 0x7C, 0x7B, 0x70, 0x6F}


class Module:
    def __init__(self, data):
        if data[:4] != b"\0asm":
            raise SystemExit("not a wasm file")
        self.types = []
        self.imports = []          # names of imported functions, by index
        self.func_types = []       # type index of each function (imports first)
        self.elems = []            # function indices in the tables
        self.bodies = []           # (start, end) of each defined function's code
        r = Reader(data, 8)
        while r.pos < len(data):
            sid = r.byte()
            size = r.u32()
            start = r.pos
            if sid == 1:
                for _ in range(r.u32()):
                    if r.byte() != 0x60:
                        raise SystemExit("unknown type form")
                    params = tuple(r.byte() for _ in range(r.u32()))
                    results = tuple(r.byte() for _ in range(r.u32()))
                    self.types.append((params, results))
            elif sid == 2:
                for _ in range(r.u32()):
                    r.name()
                    field = r.name()
                    kind = r.byte()
                    if kind == 0:
                        self.imports.append(field)
                        self.func_types.append(r.u32())
                    elif kind == 1:
                        r.byte()
                        r.limits()
                    elif kind == 2:
                        r.limits()
                    elif kind == 3:
                        r.byte()
                        r.byte()
            elif sid == 3:
                for _ in range(r.u32()):
                    self.func_types.append(r.u32())
            elif sid == 9:
                for _ in range(r.u32()):
                    flags = r.u32()
                    if flags not in (0, 2):
                        raise SystemExit(f"element segment kind {flags} not handled")
                    if flags == 2:
                        r.u32()
                    self.skip_expr(r)
                    if flags == 2:
                        r.byte()
                    self.elems.extend(r.u32() for _ in range(r.u32()))
            elif sid == 10:
                for _ in range(r.u32()):
                    n = r.u32()
                    self.bodies.append((r.pos, r.pos + n))
                    r.skip(n)
            r.pos = start + size
        self.data = data

    @staticmethod
    def skip_expr(r):
        while True:
            op = r.byte()
            if op == 0x0B:
                return
            if op in (0x41, 0x42):
                r.sleb()
            elif op in (0x23, 0xD2):
                r.u32()
            else:
                raise SystemExit(f"constant expression opcode {op:#x} not handled")

    def scan(self, index):
        """The direct callees, the indirect call types and the globals touched by a function."""
        start, end = self.bodies[index - len(self.imports)]
        r = Reader(self.data, start, end)
        for _ in range(r.u32()):
            r.u32()
            r.byte()
        calls, indirect, globals_ = set(), set(), set()
        while r.pos < end:
            op = r.byte()
            if op in (0x02, 0x03, 0x04):
                b = self.data[r.pos]
                if b == 0x40 or b in VALTYPES:
                    r.skip(1)
                else:
                    r.sleb()
            elif op in (0x0C, 0x0D, 0x20, 0x21, 0x22, 0x25, 0x26, 0xD2):
                r.u32()
            elif op in (0x23, 0x24):
                globals_.add(r.u32())
            elif op == 0x0E:
                for _ in range(r.u32() + 1):
                    r.u32()
            elif op == 0x10:
                calls.add(r.u32())
            elif op == 0x11:
                indirect.add(self.types[r.u32()])
                r.u32()
            elif op == 0x1C:
                r.skip(r.u32())
            elif 0x28 <= op <= 0x3E:
                r.u32()
                r.u32()
            elif op in (0x3F, 0x40, 0xD0):
                r.skip(1)
            elif op == 0x41:
                r.sleb()
            elif op == 0x42:
                r.sleb()
            elif op == 0x43:
                r.skip(4)
            elif op == 0x44:
                r.skip(8)
            elif op == 0xFC:
                sub = r.u32()
                if sub <= 7:
                    pass
                elif sub == 8:
                    r.u32()
                    r.skip(1)
                elif sub == 9 or 13 <= sub <= 17 and sub != 14:
                    r.u32()
                elif sub == 10:
                    r.skip(2)
                elif sub == 11:
                    r.skip(1)
                elif sub in (12, 14):
                    r.u32()
                    r.u32()
                else:
                    raise SystemExit(f"opcode 0xfc {sub} not handled")
            elif op in (0x00, 0x01, 0x05, 0x0B, 0x0F, 0x1A, 0x1B, 0xD1) or 0x45 <= op <= 0xC4:
                pass
            else:
                raise SystemExit(f"opcode {op:#x} not handled (function {index})")
        return calls, indirect, globals_


def unescape(name):
    return re.sub(r"\\([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), name)


def read_symbols(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            index, _, name = line.rstrip("\n").partition(":")
            if index.isdigit():
                names[int(index)] = unescape(name)
    return names


PROGRAM = ("app::", "display::", "platform::", "sim::", "formula::", "ui::", "io::")
# Emscripten's own imports that wait under ASYNCIFY (its DEFAULT_ASYNCIFY_IMPORTS): fsync, for
# one, waits for the browser's database. Those the wasm imports count beside IMPORT...
EMSCRIPTEN_WAITING = {"emscripten_sleep", "emscripten_wget", "emscripten_wget_data", "emscripten_idb_load",
                      "emscripten_idb_store", "emscripten_idb_delete", "emscripten_idb_exists",
                      "emscripten_idb_load_blob", "emscripten_idb_store_blob", "SDL_Delay",
                      "emscripten_scan_registers", "emscripten_lazy_load_code", "emscripten_fiber_swap",
                      "__wasi_fd_sync", "_emval_await", "_dlopen_js"}


def read_list(path):
    """Names one a line; '#' starts a comment, which a line of QUIET may also end with."""
    with open(path, encoding="utf-8") as f:
        return {line.split("  #")[0].strip() for line in f if line.strip() and not line.lstrip().startswith("#")}


def analyse(wasm_path, symbols_path, waiting_imports, quiet):
    with open(wasm_path, "rb") as f:
        module = Module(f.read())
    names = read_symbols(symbols_path)
    total = len(module.func_types)
    sig = [module.types[t] for t in module.func_types]
    table_by_sig = {}
    for f in set(module.elems):
        table_by_sig.setdefault(sig[f], set()).add(f)
    callers = {}
    touched = {}
    for f in range(len(module.imports), total):
        calls, indirect, globals_ = module.scan(f)
        touched[f] = globals_
        for c in calls:
            callers.setdefault(c, set()).add(f)
        name = names.get(f, "")
        # A library function is one whose name mentions none of the program's namespaces (a
        # template made for the program's types, a function template of its own, count as its).
        if name in quiet or not (name == "main" or any(ns in name for ns in PROGRAM)):
            continue
        for s in indirect:
            for target in table_by_sig.get(s, ()):
                callers.setdefault(target, set()).add(f)
    waits = {i for i, n in enumerate(module.imports) if names.get(i, n) in waiting_imports | EMSCRIPTEN_WAITING}
    found = {names.get(i, module.imports[i]) for i in waits}
    absent = set(waiting_imports) - found
    # Backwards from the waiting imports: next[f] is the callee through which f reaches a wait.
    through = {i: None for i in waits}
    queue = list(waits)
    while queue:
        f = queue.pop()
        for c in callers.get(f, ()):
            if c not in through:
                through[c] = f
                queue.append(c)
    waiting = [f for f in through if f >= len(module.imports)]
    return module, names, waiting, through, touched, absent


def state_global(module, names, touched):
    for f, n in names.items():
        if n == "asyncify_start_unwind" and f in touched:
            return touched[f]
    raise SystemExit("no asyncify_start_unwind in the wasm: was it linked with ASYNCIFY?")


def path_of(f, through, names):
    steps = []
    while f is not None:
        steps.append(names.get(f, f"#{f}"))
        f = through[f]
    return " -> ".join(steps)


def main(argv):
    if len(argv) < 4 or argv[1] not in ("check", "list"):
        raise SystemExit(__doc__)
    if len(argv) < 5:
        raise SystemExit(__doc__)
    mode, wasm_path, symbols_path, quiet_path = argv[1:5]
    rest = argv[5:]
    listed = None
    if mode == "check":
        if not rest:
            raise SystemExit(__doc__)
        listed = read_list(rest[0])
        rest = rest[1:]
    quiet = read_list(quiet_path)
    imports = set()
    for item in rest:
        if item.startswith("JS="):
            with open(item[3:], encoding="utf-8") as f:
                imports |= set(re.findall(r"function __asyncjs__(\w+)\(", f.read()))
        else:
            imports.add(item)
    rest = sorted(imports)
    module, names, waiting, through, touched, absent = analyse(wasm_path, symbols_path, set(rest), quiet)
    if absent:
        raise SystemExit(f"{wasm_path}: no waiting import named {', '.join(sorted(absent))}")
    if mode == "list":
        for n in sorted(names.get(f, f"#{f}") for f in waiting):
            print(n)
        return
    state = state_global(module, names, touched)
    missing = [f for f in waiting if not (touched.get(f, set()) & state) or names.get(f) not in listed]
    stale = sorted(listed - {names.get(f) for f in waiting})
    for f in sorted(missing, key=lambda f: names.get(f, "")):
        print(f"ASYNCIFY: {names.get(f, f'#{f}')} waits but is not in the list: {path_of(f, through, names)}",
              file=sys.stderr)
    if missing:
        raise SystemExit(f"{len(missing)} waiting function(s) missing from the ASYNCIFY list; link the page "
                         "without the list and write it anew with scripts/web-asyncify.py list")
    print(f"ASYNCIFY: {len(waiting)} waiting functions, all in the list and instrumented"
          + (f"; {len(stale)} listed name(s) no longer wait or were inlined" if stale else ""))


if __name__ == "__main__":
    main(sys.argv)
