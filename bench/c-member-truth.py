#!/usr/bin/env python3
"""The data member references of a C translation unit as the compiler binds
them.

Runs clang -ast-dump=json on one source (read as it is printed, through
clangjson.py) and writes one line per member expression (`p->x`, `s.a.b`,
`arr[i].x`, the call through `ops->open`) whose member is a field declared
under ROOT and whose member name stands in a file under ROOT:

    file <TAB> line <TAB> column <TAB> member <TAB> declared <TAB> written <TAB> use

file, line and column are where the member's name stands: where a macro's
expansion holds it (in an argument or in the macro's body), the macro's
name at its use, as clang places it. declared is "file:line" of the field's
declaration, absolute; written is "source" for a name that stands at its
site (also as a macro's argument), "macro" for one a macro's body makes;
use is "use" for a name a macro's use holds. A member of an unnamed struct
or union reached through the member that holds it is the field the code
names; the unnamed member itself, which no code names, is left out. Each
site is written once however often the unit's code reaches it.

usage: c-member-truth.py ROOT SOURCE [clang options...] > truth.tsv
"""
import os
import sys

import clangjson


def main():
    root, source = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]
    top = os.path.normpath(os.path.abspath(root))

    def absolute(path):
        return os.path.normpath(os.path.join(top, path))

    def in_root(path):
        return bool(path) and absolute(path).startswith(top + os.sep)

    fields = {}  # a field's id: "file:line" of its declaration, under ROOT
    found = []   # (at, name, field id, written, use): bound at the end

    def walk(node):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        if kind == "FieldDecl" and node.get("name"):
            at = node.get("loc", {}).get("_at")
            if at and in_root(at[0]):
                fields[node["id"]] = "%s:%s" % (absolute(at[0]), at[1])
        elif kind == "MemberExpr" and node.get("name") and "referencedMemberDecl" in node:
            loc = node.get("range", {}).get("end") or node.get("loc") or {}
            found.append((clangjson.name_at(node), node["name"], node["referencedMemberDecl"],
                          clangjson.written(node), "use" if "expansionLoc" in loc else ""))
        for c in node.get("inner", []):
            walk(c)

    for _, tree in clangjson.stream(root, source, extra):
        walk(tree)
    out = set()
    for at, name, field, how, use in found:
        if field in fields and at and in_root(at[0]):
            out.add((absolute(at[0]), at[1], at[2], name, fields[field], how, use))
    for row in sorted(out):
        print("\t".join(str(x) for x in row))


if __name__ == "__main__":
    main()
