#!/usr/bin/env python3
"""Writes the C++ projects the member lookup cost benchmark analyses.

  member_cost_gen.py SHAPE FOLDER N

SHAPE is one of
  get-one         N classes, each with "int get() const", each called once
  get-distinct    the same with a name get<i> in each class
  field-one       N structs with a data member v, each set once
  field-distinct  the same with a member v<i> in each
  chain-one       a chain of N classes, each deriving from the one before,
                  whose first declares "int get() const", called through
                  the last (a deep base walk)
  chain-distinct  the same call of a member the last class declares
  using-one       N classes, each deriving from a base of its own whose
                  "int get() const" it brings in with "using Base::get;"
                  beside its own "int get(int) const", each called once
                  as k.get()
  using-distinct  the same with a name get<i> in each class and base
The classes are declared in a header, the members defined in a .cc and
used in other .cc files (1,000 uses a file).
"""
import os
import sys


def main():
    shape, folder, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
    kind, naming = shape.split("-")
    one = naming == "one"
    os.makedirs(folder, exist_ok=True)
    member = (lambda i: "get") if one else (lambda i: "get%d" % i)
    field = (lambda i: "v") if one else (lambda i: "v%d" % i)
    with open(os.path.join(folder, "types.h"), "w") as h:
        for i in range(n):
            if kind == "get":
                h.write("class K%d {\n public:\n  int %s() const;\n private:\n  int x;\n};\n" % (i, member(i)))
            elif kind == "field":
                h.write("struct S%d {\n  int %s;\n};\n" % (i, field(i)))
            elif kind == "using":
                h.write("class B%d {\n public:\n  int %s() const;\n};\n" % (i, member(i)))
                h.write("class K%d : public B%d {\n public:\n  using B%d::%s;\n  int %s(int) const;\n};\n"
                        % (i, i, i, member(i), member(i)))
            else:
                base = " : public K%d" % (i - 1) if i else ""
                own = "  int get() const;\n" if i == 0 else ""
                if not one and i == n - 1:
                    own = "  int last() const;\n"
                h.write("class K%d%s {\n public:\n%s};\n" % (i, base, own))
    with open(os.path.join(folder, "defs.cc"), "w") as c:
        c.write('#include "types.h"\n')
        if kind == "get":
            for i in range(n):
                c.write("int K%d::%s() const { return x; }\n" % (i, member(i)))
        elif kind == "using":
            for i in range(n):
                c.write("int B%d::%s() const { return 0; }\n" % (i, member(i)))
                c.write("int K%d::%s(int a) const { return a; }\n" % (i, member(i)))
        elif kind == "chain":
            c.write("int K0::get() const { return 0; }\n")
            if not one:
                c.write("int K%d::last() const { return 1; }\n" % (n - 1))
        else:
            c.write("int unused;\n")
    uses = 1 if kind == "chain" else n
    per = 1000
    for start in range(0, uses, per):
        with open(os.path.join(folder, "use%d.cc" % (start // per)), "w") as c:
            c.write('#include "types.h"\n')
            for i in range(start, min(uses, start + per)):
                if kind in ("get", "using"):
                    c.write("int c%d(const K%d& k) { return k.%s(); }\n" % (i, i, member(i)))
                elif kind == "field":
                    c.write("void c%d(S%d& s) { s.%s = 1; }\n" % (i, i, field(i)))
                else:
                    c.write("int c0(const K%d& k) { return k.%s(); }\n" % (n - 1, "get" if one else "last"))


if __name__ == "__main__":
    main()
