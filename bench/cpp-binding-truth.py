#!/usr/bin/env python3
"""The member calls of a C++ translation unit as the compiler binds them.

Runs clang++ -Xclang -ast-dump=json on one source (restricted with
-ast-dump-filter to the declarations whose name holds FILTER, so that the
standard library's declarations are not dumped) and writes one line per call
of a member function of a class the project defines:

    file <TAB> line <TAB> column <TAB> member <TAB> class <TAB> context

context is "this" (implicit or written), "object" (through an object,
pointer or reference) or "Class::" (a static member named with its class).
The file is absolute; calls are counted once however many template
instantiations repeat them; calls whose site or class lies outside ROOT are
left out.

usage: cpp-binding-truth.py ROOT FILTER SOURCE [clang options...] > truth.tsv
"""
import json
import os
import subprocess
import sys

RECORDS = ("CXXRecordDecl", "ClassTemplateSpecializationDecl", "ClassTemplatePartialSpecializationDecl")
METHODS = ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl")


def main():
    root, flt, source = sys.argv[1], sys.argv[2], sys.argv[3]
    extra = sys.argv[4:]
    cmd = ["clang++", "-std=c++17", "-fsyntax-only", "-Xclang", "-ast-dump=json",
           "-Xclang", "-ast-dump-filter=" + flt] + extra + [source]
    if os.environ.get("TRUTH_DUMP"):  # a dump made before with the same command
        with open(os.environ["TRUTH_DUMP"], encoding="utf-8", errors="replace") as f:
            text = f.read()
    else:
        text = subprocess.run(cmd, cwd=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False).stdout
        text = text.decode("utf-8", "replace")
    dec = json.JSONDecoder()
    pos, trees = 0, []
    while True:
        while pos < len(text) and text[pos] != "{":
            pos = text.find("\n{", pos)
            if pos < 0:
                pos = len(text)
                break
            pos += 1
        if pos >= len(text):
            break
        obj, pos = dec.raw_decode(text, pos)
        trees.append(obj)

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

    def walk_locs(node):
        if isinstance(node, dict):
            for k, v in node.items():
                if k == "loc" and isinstance(v, dict):
                    fix(v)
                elif k == "range" and isinstance(v, dict):
                    if "begin" in v:
                        fix(v["begin"])
                    if "end" in v:
                        fix(v["end"])
                elif isinstance(v, (dict, list)):
                    walk_locs(v)
        elif isinstance(node, list):
            for x in node:
                walk_locs(x)

    for t in trees:
        walk_locs(t)

    def in_root(path):
        if not path:
            return False
        full = os.path.normpath(os.path.join(root, path))
        return full.startswith(os.path.normpath(root) + os.sep)

    record_name, record_own, method_class = {}, {}, {}

    def collect(node, cls):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        if kind in RECORDS and node.get("name"):
            at = node.get("loc", {}).get("_at")
            record_name[node["id"]] = node["name"]
            record_own[node["name"]] = record_own.get(node["name"], False) or bool(at and in_root(at[0]))
            cls = node["name"]
        if kind in METHODS:
            owner = cls
            if "parentDeclContextId" in node:
                owner = ("id", node["parentDeclContextId"])
            method_class[node["id"]] = owner
        for c in node.get("inner", []):
            collect(c, cls)

    for t in trees:
        collect(t, None)

    def class_of(decl_id):
        owner = method_class.get(decl_id)
        if isinstance(owner, tuple):
            owner = record_name.get(owner[1])
        return owner

    def strip(e):
        while isinstance(e, dict) and e.get("kind") in ("ImplicitCastExpr", "ParenExpr", "MaterializeTemporaryExpr",
                                                       "CXXBindTemporaryExpr", "ExprWithCleanups"):
            inner = e.get("inner", [])
            e = inner[0] if inner else None
        return e

    seen = set()
    out = []

    def emit(at, name, decl_id, context):
        cls = class_of(decl_id)
        if not cls or not record_own.get(cls) or not at or not in_root(at[0]):
            return
        key = (at[0], at[1], at[2], name)
        if key in seen:
            return
        seen.add(key)
        out.append((os.path.normpath(os.path.join(root, at[0])), at[1], at[2], name, cls, context))

    # A member expression ends at the member's name; a name expression is it.
    def name_at(e):
        return e.get("range", {}).get("end", {}).get("_at") or e.get("loc", {}).get("_at")

    def calls(node):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        inner = node.get("inner", [])
        if kind == "CXXMemberCallExpr" and inner:
            m = strip(inner[0])
            if m and m.get("kind") == "MemberExpr" and "referencedMemberDecl" in m:
                base = strip(m.get("inner", [None])[0]) if m.get("inner") else None
                context = "this" if base and base.get("kind") == "CXXThisExpr" else "object"
                emit(name_at(m), m.get("name"), m["referencedMemberDecl"], context)
        elif kind == "CallExpr" and inner:
            c = strip(inner[0])
            if c and c.get("kind") == "DeclRefExpr":
                ref = c.get("referencedDecl", {})
                if ref.get("kind") == "CXXMethodDecl":
                    emit(name_at(c), ref.get("name"), ref.get("id"), "Class::")
            elif c and c.get("kind") == "MemberExpr" and "referencedMemberDecl" in c:
                emit(name_at(c), c.get("name"), c["referencedMemberDecl"], "Class::")
        for x in inner:
            calls(x)

    for t in trees:
        calls(t)
    out.sort()
    for row in out:
        print("\t".join(str(x) for x in row))


if __name__ == "__main__":
    main()
