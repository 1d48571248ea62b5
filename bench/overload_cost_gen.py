#!/usr/bin/env python3
"""Writes the C++ projects the overload cost benchmark analyses.

  overload_cost_gen.py SHAPE FOLDER [N [CALLS]]

SHAPE is one of
  free-one       N free overloads of one name f(const T<i>&), CALLS calls
  free-distinct  the same with N names f<i>
  member-one     N member overloads of one name in one class
  member-distinct  the same with N member names
  operator-one   N classes, each with an operator<<(std::ostream&, const C<i>&),
                 CALLS calls os << x
  operator-distinct  the same with a named function put<i>(os, x) each
  convert-one    N classes, each with a conversion operator bool() const,
                 CALLS functions testing an object in a condition and with "!"
  convert-distinct  the same with a conversion to a pointer of its own,
                 operator P<i> *() const: N conversion functions' names
Each project has its classes in a header, the functions defined in a .cc and
the calls in other .cc files (1,000 calls a file).
"""
import os
import sys


def main():
    shape, folder = sys.argv[1], sys.argv[2]
    n = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    calls = int(sys.argv[4]) if len(sys.argv) > 4 else n
    os.makedirs(folder, exist_ok=True)
    kind, naming = shape.split("-")
    one = naming == "one"
    cls = "C" if kind == "operator" else "T"
    if kind == "convert":
        write_convert(folder, n, calls, one)
        return

    def fname(i):
        if kind == "operator":
            return "operator<<" if one else "put%d" % i
        return "f" if one else "f%d" % i

    with open(os.path.join(folder, "types.h"), "w") as h:
        h.write("#include <ostream>\n")
        for i in range(n):
            h.write("struct %s%d {\n  int v;\n};\n" % (cls, i))
        if kind == "member":
            h.write("class M {\n public:\n")
            for i in range(n):
                h.write("  void %s(const T%d& v);\n" % (fname(i), i))
            h.write("};\n")
        elif kind == "operator":
            for i in range(n):
                h.write("std::ostream& %s(std::ostream& os, const C%d& x);\n" % (fname(i), i))
        else:
            for i in range(n):
                h.write("void %s(const T%d& v);\n" % (fname(i), i))
    with open(os.path.join(folder, "defs.cc"), "w") as c:
        c.write('#include "types.h"\n')
        for i in range(n):
            if kind == "member":
                c.write("void M::%s(const T%d& v) {}\n" % (fname(i), i))
            elif kind == "operator":
                c.write("std::ostream& %s(std::ostream& os, const C%d& x) { return os; }\n" % (fname(i), i))
            else:
                c.write("void %s(const T%d& v) {}\n" % (fname(i), i))
    per = 1000
    for start in range(0, calls, per):
        with open(os.path.join(folder, "use%d.cc" % (start // per)), "w") as c:
            c.write('#include "types.h"\n')
            for k in range(start, min(calls, start + per)):
                i = k % n
                if kind == "member":
                    c.write("void c%d(M& m, const T%d& x) { m.%s(x); }\n" % (k, i, fname(i)))
                elif kind == "operator" and one:
                    c.write("void c%d(std::ostream& os, const C%d& x) { os << x; }\n" % (k, i))
                elif kind == "operator":
                    c.write("void c%d(std::ostream& os, const C%d& x) { %s(os, x); }\n" % (k, i, fname(i)))
                else:
                    c.write("void c%d(const T%d& x) { %s(x); }\n" % (k, i, fname(i)))


def write_convert(folder, n, calls, one):
    def target(i):
        return "bool" if one else "P%d *" % i

    with open(os.path.join(folder, "types.h"), "w") as h:
        for i in range(n):
            if not one:
                h.write("struct P%d {\n  int v;\n};\n" % i)
            h.write("struct C%d {\n  operator %s() const;\n};\n" % (i, target(i)))
    with open(os.path.join(folder, "defs.cc"), "w") as c:
        c.write('#include "types.h"\n')
        for i in range(n):
            c.write("C%d::operator %s() const { return 0; }\n" % (i, target(i)))
    per = 1000
    for start in range(0, calls, per):
        with open(os.path.join(folder, "use%d.cc" % (start // per)), "w") as c:
            c.write('#include "types.h"\n')
            for k in range(start, min(calls, start + per)):
                c.write("bool c%d(const C%d& x) {\n  if (x) return true;\n  return !x;\n}\n" % (k, k % n))


if __name__ == "__main__":
    main()
