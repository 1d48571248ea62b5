#!/usr/bin/env python3
"""The member calls of a C++ translation unit as the compiler binds them.

Runs clang++ -Xclang -ast-dump=json on one source (read as it is printed,
through clangjson.py) and writes one line per call of a member function of a
class the project defines:

    file <TAB> line <TAB> column <TAB> member <TAB> class <TAB> context <TAB> written <TAB> use <TAB> declared

context is "this" (implicit or written), "object" (through an object,
pointer or reference) or "Class::" (a static member named with its class);
written is "source" for a call whose member name stands at the site (also as
a macro's argument), "macro" for one a macro's body makes (the site is the
macro's use, where the source shows no such call); use is "use" for a call a
macro's use holds (in an argument or the macro's body), placed as clang
places it: at the macro's name, however many lines the use spans.
A conversion function is named as its class's declaration writes it
("operator ElementType *", "operator String::CharPointerType": clang's own
name spells the type an instance or a typedef makes it, "operator
juce::String *", "operator CharPointer_UTF8"), and declared is
"file:line" of that declaration, absolute, which tells it apart however
either side spells it (empty for other members).
The file is absolute; calls are counted once however many template
instantiations repeat them; calls whose site or class lies outside ROOT are
left out.

usage: cpp-binding-truth.py ROOT SOURCE [clang options...] > truth.tsv
"""
import os
import re
import sys

import clangjson

RECORDS = ("CXXRecordDecl", "ClassTemplateSpecializationDecl", "ClassTemplatePartialSpecializationDecl")
METHODS = ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl")
# The type a conversion function's type ("ElementType *() const noexcept")
# returns.
CONVERTS_TO = re.compile(r"^(.*?)\s*\(\)[\s\w&]*$")


def main():
    root, source = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]

    def in_root(path):
        if not path:
            return False
        full = os.path.normpath(os.path.join(root, path))
        return full.startswith(os.path.normpath(root) + os.sep)

    record_name, record_own, method_class = {}, {}, {}
    # A conversion function's declaration (the first the dump shows at its
    # place: a class template's pattern comes before its instances, a
    # declaration in the class before its definition) and its name there.
    conversion_place, conversion_name = {}, {}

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
        if kind == "CXXConversionDecl":
            at = node.get("loc", {}).get("_at")
            first = node.get("previousDecl")
            if first in conversion_place:
                conversion_place[node["id"]] = conversion_place[first]
            elif at and at[0]:
                place = "%s:%s" % (os.path.normpath(os.path.join(root, at[0])), at[1])
                conversion_place[node["id"]] = place
                written = CONVERTS_TO.match(node.get("type", {}).get("qualType", ""))
                if written and place not in conversion_name:
                    conversion_name[place] = "operator " + written.group(1)
        for c in node.get("inner", []):
            collect(c, cls)

    def class_of(decl_id):
        owner = method_class.get(decl_id)
        if isinstance(owner, tuple):
            owner = record_name.get(owner[1])
        return owner

    # A call may name a member declared further on (a template's instance
    # calling a class defined after it): calls are kept and bound at the end.
    found = []

    def emit(e, name, decl_id, context):
        loc = e.get("range", {}).get("end") or e.get("loc") or {}
        found.append((clangjson.name_at(e), name, decl_id, context, clangjson.written(e),
                      "use" if "expansionLoc" in loc else ""))

    seen = set()
    out = []

    def bind(at, name, decl_id, context, how, use):
        cls = class_of(decl_id)
        if not cls or not record_own.get(cls) or not at or not in_root(at[0]):
            return
        declared = conversion_place.get(decl_id, "")
        name = conversion_name.get(declared, name)
        key = (at[0], at[1], at[2], name)
        if key in seen:
            return
        seen.add(key)
        out.append((os.path.normpath(os.path.join(root, at[0])), at[1], at[2], name, cls, context, how, use, declared))

    def calls(node):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        inner = node.get("inner", [])
        if kind == "CXXMemberCallExpr" and inner:
            m = clangjson.strip(inner[0])
            if m and m.get("kind") == "MemberExpr" and "referencedMemberDecl" in m:
                base = clangjson.strip(m.get("inner", [None])[0]) if m.get("inner") else None
                context = "this" if base and base.get("kind") == "CXXThisExpr" else "object"
                emit(m, m.get("name"), m["referencedMemberDecl"], context)
        elif kind == "CallExpr" and inner:
            c = clangjson.strip(inner[0])
            if c and c.get("kind") == "DeclRefExpr":
                ref = c.get("referencedDecl", {})
                if ref.get("kind") == "CXXMethodDecl":
                    emit(c, ref.get("name"), ref.get("id"), "Class::")
            elif c and c.get("kind") == "MemberExpr" and "referencedMemberDecl" in c:
                emit(c, c.get("name"), c["referencedMemberDecl"], "Class::")
        for x in inner:
            calls(x)

    for _, tree in clangjson.stream(root, source, extra):
        collect(tree, None)
        calls(tree)
    for call in found:
        bind(*call)
    out.sort()
    for row in out:
        print("\t".join(str(x) for x in row))


if __name__ == "__main__":
    main()
