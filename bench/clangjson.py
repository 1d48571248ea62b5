"""clang's JSON dump of one translation unit, as the C++ measures read it
(cpp-binding-truth.py, cpp-base-truth.py).

trees(root, flt, source, extra) runs clang++ -ast-dump=json limited by
-ast-dump-filter to the declarations whose name holds flt (so that the
standard library is not dumped), from the folder root, and returns the
dumped declaration trees with every location's "_at" filled in as
(file, line, column). TRUTH_DUMP names a dump made before with the same
command, read instead of running clang.
"""
import json
import os
import subprocess


def _split(text):
    dec = json.JSONDecoder()
    pos, out = 0, []
    while True:
        while pos < len(text) and text[pos] != "{":
            pos = text.find("\n{", pos)
            if pos < 0:
                return out
            pos += 1
        if pos >= len(text):
            return out
        obj, pos = dec.raw_decode(text, pos)
        out.append(obj)


def _fill_locations(trees):
    # Locations are printed relative to the one printed before: a missing
    # file or line is the previous one's. Walk in print order and fill in.
    state = {"file": None, "line": None}

    def fix(loc):
        if "spellingLoc" in loc:
            fix(loc["spellingLoc"])
        if "expansionLoc" in loc:
            fix(loc["expansionLoc"])
            loc["_at"] = loc["expansionLoc"].get("_at")
            return
        if "offset" not in loc:
            return
        if "file" in loc:
            state["file"] = loc["file"]
        if "line" in loc:
            state["line"] = loc["line"]
        loc["_at"] = (state["file"], state["line"], loc.get("col"))

    def walk(node):
        if isinstance(node, dict):
            for k, v in node.items():
                if k == "loc" and isinstance(v, dict):
                    fix(v)
                elif k == "range" and isinstance(v, dict):
                    for end in ("begin", "end"):
                        if end in v:
                            fix(v[end])
                elif isinstance(v, (dict, list)):
                    walk(v)
        elif isinstance(node, list):
            for x in node:
                walk(x)

    for t in trees:
        walk(t)


def trees(root, flt, source, extra):
    if os.environ.get("TRUTH_DUMP"):
        with open(os.environ["TRUTH_DUMP"], encoding="utf-8", errors="replace") as f:
            text = f.read()
    else:
        cmd = ["clang++", "-std=c++17", "-fsyntax-only", "-Xclang", "-ast-dump=json",
               "-Xclang", "-ast-dump-filter=" + flt] + extra + [source]
        out = subprocess.run(cmd, cwd=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False).stdout
        text = out.decode("utf-8", "replace")
    result = _split(text)
    _fill_locations(result)
    return result
