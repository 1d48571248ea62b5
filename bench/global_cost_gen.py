#!/usr/bin/env python3
"""Writes the C++ projects the global object cost benchmark analyses.

  global_cost_gen.py SHAPE FOLDER N

SHAPE is one of
  global-one       N programs in one project, each its own object g of a
                   class of its own: a header h<i>.h declares "extern S<i> g;",
                   d<i>.cc defines it and u<i>.cc calls a member through it.
                   No file a use sees defines g: which g it means is found
                   through the header only its program's defining file
                   includes. Every file also includes common.h, as the files
                   of a project share headers.
  global-distinct  the same with an object g<i> in each program
"""
import os
import sys


def main():
    shape, folder, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
    one = shape.split("-")[1] == "one"
    os.makedirs(folder, exist_ok=True)
    name = (lambda i: "g") if one else (lambda i: "g%d" % i)
    with open(os.path.join(folder, "common.h"), "w") as h:
        h.write("typedef int count_t;\n")
    for i in range(n):
        with open(os.path.join(folder, "h%d.h" % i), "w") as h:
            h.write('#include "common.h"\nstruct S%d {\n  count_t get();\n};\nextern S%d %s;\n' % (i, i, name(i)))
        with open(os.path.join(folder, "d%d.cc" % i), "w") as c:
            c.write('#include "h%d.h"\nS%d %s;\ncount_t S%d::get() { return %d; }\n' % (i, i, name(i), i, i))
        with open(os.path.join(folder, "u%d.cc" % i), "w") as c:
            c.write('#include "h%d.h"\ncount_t use%d() { return %s.get(); }\n' % (i, i, name(i)))


if __name__ == "__main__":
    main()
