"""clang's JSON dump of one translation unit, as the measures against clang
read it (cpp-binding-truth.py, cpp-base-truth.py, cpp-overload-truth.py,
c-member-truth.py).

stream(root, source, extra) runs clang++ -ast-dump=json on source from the
folder root (the whole translation unit: a filter on names would drop the
classes a test declares at global scope) and yields, one at a time,
(namespaces, tree) for every declaration that may concern a file under root:
namespaces is the list of the namespaces around it ("(anonymous)" for an
unnamed one), tree the declaration parsed with every location's "_at"
filled in as (file, line, column). A template outside a class is yielded as
its parts (parameters, pattern, instances), each with its namespaces and
with "_template" set to what template_parts says of it: the template itself
binds nothing. TRUTH_DUMP names a dump made before with the same command (or
a pipe that carries it), read instead of running clang. The unit is C++17
(clang++ -std=c++17), or C as clang reads it by default where TRUTH_LANG is
"c".

Run as a program (clangjson.py ROOT SOURCE [clang options...]) it prints
that dump, so that one run of clang feeds several readers.

A unit test's dump runs to gigabytes, most of it inside a few namespace
blocks, so the dump is never held whole: it is read as it is printed;
namespaces, extern "C" blocks and templates are entered without being
parsed, and any other declaration is parsed only when its text names a file
under root or it starts in one. A dump that ends inside a declaration is an
error. The dump is pretty-printed: an element opens with "{"
and closes with "}" or "}," on lines of their own at its indentation, and
its "id" and "kind" are its first two members, "inner" its last.
"""
import json
import os
import re
import subprocess

CONTAINERS = (b"TranslationUnitDecl", b"NamespaceDecl", b"LinkageSpecDecl", b"ExportDecl",
              # A template's instances can run to hundreds of megabytes
              # (a tuple of many types): its parts are yielded one by one.
              b"ClassTemplateDecl", b"FunctionTemplateDecl")
_CHUNK = 1 << 24
_KIND = re.compile(rb' *"kind": "([A-Za-z]+)"')
_RELATIVE_FILE = re.compile(rb'"file": "[^/]')
_LINE = re.compile(rb'"line": (\d+)')


class _Input:
    """The dump as it arrives: a window of bytes over the stream."""

    def __init__(self, f):
        self.f = f
        self.buf = bytearray()
        self.pos = 0
        self.eof = False

    def _more(self):
        if self.pos > _CHUNK:
            del self.buf[:self.pos]
            self.pos = 0
        chunk = self.f.read(_CHUNK)
        if not chunk:
            self.eof = True
            return False
        self.buf += chunk
        return True

    def find(self, needle, start):
        """Offset of needle at or after start (an offset in buf), -1 at the end.
        May drop what lies before pos, so offsets are relative to pos."""
        rel = start - self.pos
        while True:
            i = self.buf.find(needle, self.pos + rel)
            if i >= 0:
                return i
            rel = max(rel, len(self.buf) - self.pos - len(needle))
            if self.eof or not self._more():
                return -1

    def line(self):
        """The next line without its line end, None at the end."""
        i = self.find(b"\n", self.pos)
        if i < 0:
            if self.pos >= len(self.buf):
                return None
            i = len(self.buf)
        text = bytes(self.buf[self.pos:i])
        self.pos = i + 1
        return text

    def peek(self):
        i = self.find(b"\n", self.pos)
        return bytes(self.buf[self.pos:i if i >= 0 else len(self.buf)])


class _Locations:
    """The last "file" and "line" printed: a location that leaves either out
    repeats it, so the state advances over text that is skipped too."""

    def __init__(self, root):
        self.file = None
        self.line = None
        self.root = root
        self.under = {}

    def in_root(self, path):
        if path is None:
            return False
        got = self.under.get(path)
        if got is None:
            full = os.path.normpath(os.path.join(self.root, path))
            got = self.under[path] = full.startswith(self.root + os.sep)
        return got

    def fill(self, tree):
        """Fills in "_at" in print order, advancing the state."""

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
                self.file = loc["file"]
            if "line" in loc:
                self.line = loc["line"]
            loc["_at"] = (self.file, self.line, loc.get("col"))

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

        walk(tree)

    def skip(self, text):
        """Advances the state over text that is not parsed. A location's
        "file" follows its "offset"; the "file" of an "includedFrom" does
        not, and is no location."""
        end = len(text)
        while True:
            p = text.rfind(b'"file": "', 0, end)
            if p <= 0:
                break
            start = text.rfind(b"\n", 0, p)
            prev = text.rfind(b"\n", 0, max(start, 0))
            if b'"offset"' in text[prev + 1:max(start, 0)]:
                q = text.find(b"\n", p)
                value = text[p + 8:q if q >= 0 else len(text)].rstrip().rstrip(b",")
                self.file = json.loads(value)
                break
            end = max(start, 0)
        p = text.rfind(b'"line": ')
        if p >= 0:
            self.line = int(_LINE.match(text, p).group(1))


class _Truncated(Exception):
    pass


TEMPLATES = ("ClassTemplateDecl", "FunctionTemplateDecl")
_PATTERNS = ("CXXRecordDecl", "FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
             "CXXConversionDecl")


class TemplateParts:
    """Where a template's parts stand: its first class or function is the
    pattern, bound without substitution (a call there whose arguments
    depend on the parameters binds nothing); the classes and functions
    after it are instances, bound with the arguments of one use. Within an
    instance everything is an instance; within a pattern, a nested
    template's instances are instances too. context is "plain" outside
    templates."""

    def __init__(self, kind, context):
        self.template = kind in TEMPLATES
        self.context = context
        self.pattern_seen = False

    def of(self, kind):
        if not self.template or self.context == "instance":
            return self.context
        if kind in _PATTERNS and not self.pattern_seen:
            self.pattern_seen = True
            return "pattern"
        return "instance" if kind in _PATTERNS or kind == "ClassTemplateSpecializationDecl" else self.context


def _next_kind(inp):
    """The "kind" of the element whose "{" line is next."""
    nl = inp.find(b"\n", inp.pos)
    nl = inp.find(b"\n", nl + 1)
    inp.find(b"\n", nl + 1)  # the "kind" line is whole in the window
    m = _KIND.match(inp.buf, nl + 1)
    return m.group(1) if m else b""


def _elements(inp, locs, root_bytes, indent, spaces, context="plain"):
    """Yields (namespaces, tree) for the element whose "{" line is next, at
    indent spaces, and consumes it up to its closing line."""
    pad = b" " * indent
    kind = _next_kind(inp)
    if kind in CONTAINERS:
        header = [inp.line()]
        inner = pad + b'  "inner": ['
        while True:
            text = inp.line()
            if text is None:
                raise _Truncated()
            if text == inner or text.startswith(pad + b"}"):
                break
            header.append(text)
        head = b"\n".join(header).rstrip().rstrip(b",") + b"\n" + pad + b"}"
        node = json.loads(head)
        locs.fill(node)
        if text != inner:
            return  # no declarations inside
        if kind == b"NamespaceDecl":
            spaces = spaces + [node.get("name") or "(anonymous)"]
        parts = TemplateParts(kind.decode(), context)
        child = pad + b"    {"
        while True:
            text = inp.peek()
            if text == child:
                yield from _elements(inp, locs, root_bytes, indent + 4, spaces,
                                     parts.of(_next_kind(inp).decode()))
            elif inp.line() != pad + b"  ]" or inp.line() not in (pad + b"}", pad + b"},"):
                raise _Truncated()
            else:
                return
    else:
        # Offsets into the window hold only until the next read: the
        # element starts at pos, which the window keeps.
        close = inp.find(b"\n" + pad + b"}", inp.pos)
        if close < 0:
            raise _Truncated()
        end = inp.find(b"\n", close + 1)
        if end < 0:
            end = len(inp.buf)
        text = bytes(inp.buf[inp.pos:end])
        inp.pos = end + 1
        if text.endswith(b","):
            text = text[:-1]
        if locs.in_root(locs.file) or root_bytes in text or _RELATIVE_FILE.search(text):
            tree = json.loads(text)
            del text
            locs.fill(tree)
            if context != "plain":
                tree["_template"] = context
            yield spaces, tree
        else:
            locs.skip(text)


def command(source, extra):
    """The clang command whose dump the readers read, run in ROOT."""
    compiler = ["clang"] if os.environ.get("TRUTH_LANG") == "c" else ["clang++", "-std=c++17"]
    return compiler + ["-fsyntax-only", "-Xclang", "-ast-dump=json"] + extra + [source]


def stream(root, source, extra):
    root = os.path.normpath(os.path.abspath(root))
    proc = None
    if os.environ.get("TRUTH_DUMP"):
        f = open(os.environ["TRUTH_DUMP"], "rb")
    else:
        cmd = command(source, extra)
        proc = subprocess.Popen(cmd, cwd=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        f = proc.stdout
    try:
        inp = _Input(f)
        locs = _Locations(root)
        while True:
            text = inp.peek()
            if text == b"{":
                yield from _elements(inp, locs, (root + os.sep).encode(), 0, [])
            if inp.line() is None:
                break
    except _Truncated:
        raise SystemExit("clang's dump of %s ends inside a declaration%s" %
                         (source, " (" + os.environ["TRUTH_DUMP"] + ")" if not proc else ""))
    finally:
        f.close()
        if proc:
            proc.wait()
    # A unit clang does not compile gives a truth with holes.
    if proc and proc.returncode != 0:
        raise SystemExit("clang++ failed on %s (exit status %d)" % (source, proc.returncode))


def strip(e):
    """The expression under implicit casts, parentheses and temporaries."""
    while isinstance(e, dict) and e.get("kind") in ("ImplicitCastExpr", "ParenExpr", "MaterializeTemporaryExpr",
                                                   "CXXBindTemporaryExpr", "ExprWithCleanups"):
        inner = e.get("inner", [])
        e = inner[0] if inner else None
    return e


def name_at(e):
    """Where a call's name stands: a member expression ends at the member's
    name; a name expression is it."""
    return e.get("range", {}).get("end", {}).get("_at") or e.get("loc", {}).get("_at")


def spelled(e):
    """Where a name a macro's expansion holds is spelled (in an argument or
    in the macro's body), None for one outside macros."""
    loc = e.get("range", {}).get("end") or e.get("loc") or {}
    return loc.get("spellingLoc", {}).get("_at") if "expansionLoc" in loc else None


def written(e):
    """"source" for a name that stands at its site, "macro" for one a macro's
    body makes. A macro's argument is spelled at the macro's use, in the same
    file; a macro's body (also one passed on as an argument) in its
    definition."""
    loc = e.get("range", {}).get("end") or e.get("loc") or {}
    if "expansionLoc" not in loc:
        return "source"
    spelled = (loc.get("spellingLoc", {}).get("_at") or (None,))[0]
    if loc["expansionLoc"].get("isMacroArgExpansion") and spelled == (loc["expansionLoc"].get("_at") or (None,))[0]:
        return "source"
    return "macro"


if __name__ == "__main__":
    import sys

    os.chdir(sys.argv[1])
    cmd = command(sys.argv[2], sys.argv[3:])
    os.execvp(cmd[0], cmd)
