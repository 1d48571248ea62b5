#!/usr/bin/env python3
"""The calls of a C++ translation unit's functions as the compiler binds
them to one overload.

Runs clang++ -Xclang -ast-dump=json on one source (read as it is printed,
through clangjson.py) and writes two kinds of lines, for the functions and
methods declared under ROOT (constructors, destructors and conversion
functions left out: no call names them):

    decl <TAB> qualified name <TAB> parameter types <TAB> first declaration <TAB> declaration <TAB> class <TAB> template <TAB> linkage
    call <TAB> file <TAB> line <TAB> column <TAB> name <TAB> qualified name <TAB> first declaration <TAB> written <TAB> form <TAB> spelled <TAB> bound

A declaration is "file:line:column" of its name, absolute (one a macro's
body makes adds "+line:column" of its name's spelling in the body, or of
its start's where the name is pasted together); one function
is all the declarations linked to its first one (a definition to its
declaration; an instance of a template shares its pattern's place, so it is
the same function). The qualified name is the namespaces and classes around
it, without template arguments ("testing::internal::UniversalPrinter::Print");
"(anonymous)" stands for an unnamed namespace; a friend defined in a class
belongs to the namespace. class is the place of a member's class, empty for
a function outside classes: a specialization of a class template and a
class local to a function are classes of their own, whose members overload
nothing of another class of the name. The parameter types are clang's
spelling, joined by ", ", of the function's first declaration in the dump (a
template's pattern: "T"). Members of unnamed classes (a lambda's call
operator) are left out.
A call line is a call that names a function: a call of a function or of a
static member (CallExpr), of a member (CXXMemberCallExpr), or an operator
written as such whose operator function is the project's (form "operator";
the others "named"). written is "source" or "macro" as the binding truth
says. A call a macro's use holds (in an argument or the macro's body)
stands at the macro's name, as clang places it; spelled is then
"file:line:column" where its name is spelled, which tells apart the calls
of one use (empty outside macros). A call inside a template is counted once per overload its instances
reach. template is "template" for a function template (its pattern and its
instances), empty otherwise; linkage is "internal" for a function declared
static or in an unnamed namespace, empty for one of external linkage; bound is "instance" for a call found in a
template's instance, "plain" for one bound without substitution (outside
templates or in a template's pattern, as clangjson.TemplateParts tells):
a site with only "instance" rows is one whose overload clang chose once
the template's arguments were known. Which names are overloaded is left to the reader, over every
translation unit: one may see only one function of the name.

usage: cpp-overload-truth.py ROOT SOURCE [clang options...] > truth.tsv
"""
import os
import sys

import clangjson

RECORDS = ("CXXRecordDecl", "ClassTemplateSpecializationDecl", "ClassTemplatePartialSpecializationDecl")
FUNCTIONS = ("FunctionDecl", "CXXMethodDecl")


def main():
    root, source = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]
    base = os.path.normpath(root) + os.sep

    def place(at):
        if not at or not at[0]:
            return None
        full = os.path.normpath(os.path.join(root, at[0]))
        return "%s:%s:%s" % (full, at[1], at[2]) if full.startswith(base) else None

    # Declarations a macro's body makes share the macro's use: where the body
    # spells each tells them apart. A name pasted together (f##n) is spelled
    # in clang's scratch space, at a place each unit numbers its own way:
    # where the declaration starts is spelled in the body.
    def name_place(node):
        loc = node.get("loc", {})
        at = place(loc.get("_at"))
        if not at or "expansionLoc" not in loc:
            return at
        for spelling in (loc, node.get("range", {}).get("begin", {})):
            spelled = spelling.get("spellingLoc", {}).get("_at")
            if spelled and spelled[0] and not spelled[0].startswith("<"):
                return at + "+%s:%s" % (spelled[1], spelled[2])
        return at

    # A member's class is told by its name and its place: a specialization
    # (whose instances stand at its place, not the template's) and a class
    # local to a function are classes of their own. An unnamed class's
    # members (a lambda's call) are no one's to call by name.
    record_scope = {}  # class id -> (qualified name as a list, place)
    decls = {}  # function id -> [(scope, class place) or ("class", id), name, params, place, previous id, template, static]

    def collect(node, owner, spaces, parent):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        if kind in RECORDS:
            owner = (owner[0] + [node["name"]], name_place(node) or "") if node.get("name") and owner else None
            record_scope[node["id"]] = owner
        elif kind == "FriendDecl":
            owner = (spaces, "")
        elif kind in FUNCTIONS and not node.get("isImplicit") and owner:
            at = name_place(node)
            if at:
                # A method defined outside its class names the class; a
                # friend's context is its namespace.
                mine = owner
                if kind == "CXXMethodDecl" and "parentDeclContextId" in node:
                    mine = ("class", node["parentDeclContextId"])
                params = [p.get("type", {}).get("qualType", "") for p in node.get("inner", [])
                          if p.get("kind") == "ParmVarDecl"]
                decls[node["id"]] = [mine, node.get("name", ""), ", ".join(params), at, node.get("previousDecl"),
                                     "template" if parent == "FunctionTemplateDecl" else "",
                                     node.get("storageClass") == "static"]
        for c in node.get("inner", []):
            collect(c, owner, spaces, kind)

    # A call may name a function declared further on (a template's instance
    # calling one defined after it): calls are kept and bound at the end.
    found = []

    def calls(node, context):
        if not isinstance(node, dict):
            return
        kind = node.get("kind")
        # The bodies clang makes up (an implicit or defaulted assignment
        # calling its bases') are no one's calls.
        if (kind or "").endswith("Decl") and (node.get("isImplicit") or node.get("explicitlyDefaulted")):
            return
        inner = node.get("inner", [])
        if kind in ("CallExpr", "CXXMemberCallExpr", "CXXOperatorCallExpr") and inner:
            c = clangjson.strip(inner[0])
            callee = None
            if c and c.get("kind") == "MemberExpr":
                callee = c.get("referencedMemberDecl")
            elif c and c.get("kind") == "DeclRefExpr":
                callee = c.get("referencedDecl", {}).get("id")
            if callee:
                form = "operator" if kind == "CXXOperatorCallExpr" else "named"
                found.append((clangjson.name_at(c), callee, clangjson.written(c), form, clangjson.spelled(c),
                              "instance" if context == "instance" else "plain"))
        parts = clangjson.TemplateParts(kind, context)
        for x in inner:
            calls(x, parts.of(x.get("kind") if isinstance(x, dict) else None))

    for spaces, tree in clangjson.stream(root, source, extra):
        # A function template's parts come one by one: a function whose
        # template yielded it is one of them.
        templated = tree.get("_template") and tree.get("kind") in FUNCTIONS
        collect(tree, (spaces, ""), spaces, "FunctionTemplateDecl" if templated else None)
        calls(tree, tree.get("_template", "plain"))

    def first(i):
        seen = set()
        while decls[i][4] in decls and i not in seen:
            seen.add(i)
            i = decls[i][4]
        return i

    def qualified(d):
        """(qualified name, class place), None for a class not known."""
        owner = d[0]
        if owner[0] == "class":
            owner = record_scope.get(owner[1])
            if owner is None:
                return None
        return "::".join(owner[0] + [d[1]]), owner[1]

    # A function's parameters as its first declaration in the dump spells
    # them: a template's pattern comes before its instances.
    params = {}
    for i in decls:
        params.setdefault(decls[first(i)][3], decls[i][2])
    out = set()
    for i, d in decls.items():
        q = qualified(d)
        if q:
            at = decls[first(i)][3]
            internal = decls[first(i)][6] or "(anonymous)" in q[0].split("::")
            out.add("\t".join(("decl", q[0], params[at], at, d[3], q[1], d[5], "internal" if internal else "")))
    for at, callee, how, form, spelled, bound in found:
        site = place(at)
        if not site or callee not in decls:
            continue
        d = decls[callee]
        q = qualified(d)
        if q:
            spelled = "%s:%s:%s" % (os.path.normpath(os.path.join(root, spelled[0])), spelled[1], spelled[2]) \
                if spelled and spelled[0] else ""
            out.add("\t".join(["call"] + site.rsplit(":", 2) +
                               [d[1], q[0], decls[first(callee)][3], how, form, spelled, bound]))
    for row in sorted(out):
        print(row)


if __name__ == "__main__":
    main()
