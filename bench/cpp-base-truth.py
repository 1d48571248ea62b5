#!/usr/bin/env python3
"""The base classes of a C++ translation unit's classes as the compiler
resolves them.

Runs clang++ -Xclang -ast-dump=json on one source (read as it is printed,
through clangjson.py) and writes one line per base specifier of a class
defined under ROOT whose base is a class defined under ROOT:

    file <TAB> line <TAB> class <TAB> base <TAB> base full name <TAB> base file

class and base are the names of the classes around them and their own
("Outer::Inner"), without namespaces, as the database records them; the base
full name has its namespaces; the files are absolute. A base clang cannot
name as one class of the project (a template parameter, a dependent type, a
class of the standard library) is left out.

usage: cpp-base-truth.py ROOT SOURCE [clang options...] > truth.tsv
"""
import os
import re
import sys

import clangjson

RECORDS = ("CXXRecordDecl", "ClassTemplatePartialSpecializationDecl")
FUNCTIONS = ("FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl",
             "FunctionTemplateDecl")


def strip_args(name):
    # "ns::Outer<A, B<C>>::Inner<D>" -> "ns::Outer::Inner",
    # "(anonymous namespace)::Fixture" -> "Fixture"
    out, depth = [], 0
    for ch in name:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    text = "".join(out)
    text = re.sub(r"^(const |volatile |class |struct |union )+", "", text.strip())
    # A class of an unnamed namespace: its full name leaves that out.
    text = text.replace("(anonymous namespace)::", "")
    return text.lstrip(":").strip()


def main():
    root, source = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]

    base_root = os.path.normpath(root) + os.sep

    def full_path(path):
        return os.path.normpath(os.path.join(root, path)) if path else None

    # Every class defined under ROOT: full name -> (class names, file).
    defined = {}
    derived = []  # (file, line, class names, full scope, [base type texts])
    # Every class read so far by its id: (namespaces, class names, local). A
    # class defined outside the class that declares it (struct A::B {...})
    # is A's: clang names A by parentDeclContextId, and its names and scopes
    # are A's, not those of the place it is written.
    records = {}

    def collect(node, spaces, classes, local):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        name = node.get("name")
        if kind == "NamespaceDecl":
            spaces = spaces + [name or "(anonymous)"]
        elif kind in FUNCTIONS:
            local = True
        elif kind == "ClassTemplateSpecializationDecl":
            return  # instantiations repeat their template
        elif kind in RECORDS and name and not node.get("isImplicit"):
            outer = records.get(node.get("parentDeclContextId"))
            if outer:
                spaces, classes, local = outer
            records[node.get("id")] = (spaces, classes + [name], local)
            at = node.get("loc", {}).get("_at")
            path = full_path(at[0]) if at else None
            own = classes + [name]
            if node.get("completeDefinition") and path and path.startswith(base_root):
                full = "::".join([s for s in spaces if s != "(anonymous)"] + own)
                if not local:
                    defined.setdefault(full, set()).add(("::".join(own), path))
                bases = [b.get("type", {}) for b in node.get("bases", [])]
                if bases:
                    derived.append((path, at[1], "::".join(own), spaces, classes, local, bases))
            classes = own
        for c in node.get("inner", []):
            collect(c, spaces, classes, local)

    for spaces, tree in clangjson.stream(root, source, extra):
        collect(tree, spaces, [], False)

    seen = set()
    for path, line, own, spaces, classes, local, bases in derived:
        for b in bases:
            text = strip_args(b.get("desugaredQualType") or b.get("qualType") or "")
            # clang names a class with all its namespaces and classes; a name
            # that is not one (a local class) is looked up from the class's
            # scope outwards. Outwards first would take my_namespace::testing::
            # Test for testing::Test from inside my_namespace::testing.
            scopes = [s for s in spaces if s != "(anonymous)"]
            found = text if text in defined else None
            for n in range(len(scopes) + len(classes), -1, -1):
                if found:
                    break
                outer = (scopes + classes)[:n]
                cand = "::".join(outer + [text])
                if cand in defined:
                    found = cand
                    break
            if not found or len(defined[found]) != 1:
                continue
            chain, bfile = next(iter(defined[found]))
            key = (path, line, own, found)
            if key in seen:
                continue
            seen.add(key)
            print("\t".join([path, str(line), own, chain, found, bfile]))


if __name__ == "__main__":
    main()
