#!/usr/bin/env python3
"""A generated C++ code base of overload sets over every scalar, pointer and
string type, called with arguments of every kind, for measuring how calls
are ranked against clang (bench/cpp-project-conversions.sh).

    bench/conversion_gen.py OUT [seed] [sets]

writes into OUT:
  conv.h      the types (an unscoped and a scoped enumeration, a class
              converting from const char*, one whose constructor from it is
              explicit, a string class constructed from const char* and
              std::string, a struct of bit-fields) and the overload sets:
              free functions, members, static members and assignment
              operators, some with default arguments or "...";
  conv.cc     their definitions;
  use_N.cc    the calls, one a line, each set's in a function of its own
              whose locals are a variable of every type, const and not.
Each call is an argument drawn from literals (0, 1, -1, 1u, 1L, 1ul, 1ll,
'c', L'c', U'c', u'c', 1.0, 1.0f, -1.0, 1e3, true, nullptr, "s", NULL),
variables, expressions (arithmetic of mixed types, sizeof, casts, ?: of
mixed types, enumerators, bit-fields, temporaries) and, where a set has
defaults, no argument. Constructors are left out: clang's truth records no
call of one. Only calls clang accepts are kept: every use file is compiled
with clang++ -fsyntax-only -pedantic-errors and the lines it rejects (no viable overload,
ambiguous) are dropped, until it compiles. A fixed seed gives the same code
base on every run with the same clang.
"""
import os
import random
import re
import subprocess
import sys

# Parameter types: (tag, spelling as a parameter). Each tag has a variable
# v_<tag> and a const one c_<tag> in every use function (class types by
# value; std::string also as const&).
PARAMS = [
    ("bool", "bool"), ("char", "char"), ("schar", "signed char"), ("uchar", "unsigned char"),
    ("short", "short"), ("ushort", "unsigned short"), ("int", "int"), ("uint", "unsigned"),
    ("long", "long"), ("ulong", "unsigned long"), ("ll", "long long"), ("ull", "unsigned long long"),
    ("float", "float"), ("double", "double"), ("ldouble", "long double"),
    ("color", "Color"), ("mode", "Mode"),
    ("cpc", "const char*"), ("pc", "char*"), ("cpv", "const void*"), ("pv", "void*"),
    ("str", "std::string"), ("cstr", "const std::string&"), ("sv", "std::string_view"),
    ("name", "Name"), ("cname", "const Name&"), ("tag", "const Tag&"), ("text", "const Text&"),
    ("ell", "..."),
]
# Variables: tag -> (type, initializer).
VARS = {
    "bool": ("bool", "true"), "char": ("char", "'a'"), "schar": ("signed char", "1"),
    "uchar": ("unsigned char", "1"), "short": ("short", "1"), "ushort": ("unsigned short", "1"),
    "int": ("int", "1"), "uint": ("unsigned", "1u"), "long": ("long", "1L"), "ulong": ("unsigned long", "1ul"),
    "ll": ("long long", "1ll"), "ull": ("unsigned long long", "1ull"), "float": ("float", "1.0f"),
    "double": ("double", "1.0"), "ldouble": ("long double", "1.0L"), "wchar": ("wchar_t", "L'a'"),
    "char16": ("char16_t", "u'a'"), "char32": ("char32_t", "U'a'"), "color": ("Color", "Red"),
    "mode": ("Mode", "Mode::On"), "cpc": ("const char*", "\"x\""), "pc": ("char*", "nullptr"),
    "cpv": ("const void*", "nullptr"), "pv": ("void*", "nullptr"), "str": ("std::string", "\"x\""),
    "sv": ("std::string_view", "\"x\""), "name": ("Name", "\"x\""), "tag": ("Tag", "Tag(\"x\")"),
    "text": ("Text", "\"x\""),
}
LITERALS = ["0", "1", "-1", "1u", "1L", "1ul", "1ll", "'c'", "L'c'", "1.0", "1.0f", "-1.0", "1e3", "true",
            "nullptr", "\"s\"", "NULL", "U'c'", "u'c'", "-2147483647", "0x7fffffff", "2.5L", "'\\0'"]
EXPRESSIONS = [
    "v_short + v_char", "v_uint + v_int", "v_float + v_int", "v_long + v_uint", "v_ll * 2", "v_char + 1",
    "v_float * 2.0", "-v_uchar", "~v_ushort", "v_bool + v_bool", "v_int / 2.0f", "v_ull - 1", "v_double * v_float",
    "v_int << 1", "v_ulong + v_ll", "!v_int", "v_int == 1", "v_int++", "++v_int", "v_short", "(v_int)",
    "sizeof(int)", "sizeof v_double",
    "static_cast<short>(v_int)", "(unsigned char)v_int", "static_cast<long double>(v_int)", "static_cast<Color>(1)",
    "(const char*)v_pc", "static_cast<void*>(v_pc)", "static_cast<const void*>(v_cpc)", "static_cast<bool>(v_int)",
    "int(v_double)", "(float)v_ll", "static_cast<std::string>(v_cpc)",
    "v_bool ? v_int : v_double", "v_bool ? 1 : 2u", "v_bool ? v_short : v_char", "v_bool ? \"a\" : v_cpc",
    "v_bool ? v_pc : nullptr", "v_bool ? v_float : 1", "v_bool ? Red : Green",
    "Red", "Green", "Mode::On", "Color(1)",
    "bits.u", "bits.i", "bits.b", "bits.big",
    "std::string(\"t\")", "Name(\"t\")", "Tag(\"t\")", "std::string_view(\"t\")", "v_str.c_str()", "v_str.size()",
    "&v_int", "&v_char", "v_str + \"x\"", "*v_cpc", "v_cpc[0]", "L\"w\"",
]


def param_decl(spelling, n):
    return "..." if spelling == "..." else "%s p%d" % (spelling, n)


class Set:
    def __init__(self, kind, name, owner, overloads):
        self.kind = kind            # free, member, static, assign
        self.name = name
        self.owner = owner          # class name for members
        self.overloads = overloads  # list of lists of (spelling, default or None)
        self.calls = []


def make_sets(rng, count):
    sets = []
    # The shapes held-out code shows: every scalar and strings, as members
    # and as assignment operators, and a getter with a default.
    setter = [[(s, None)] for s in ("int", "unsigned", "long long", "double", "float", "bool", "const char*")]
    sets.append(Set("member", "set_value", "Value", setter))
    sets.append(Set("assign", "operator=", "Value", [[(s, None)] for s in
                    ("int", "unsigned", "long long", "double", "float", "bool", "const char*")]))
    sets.append(Set("member", "as_int", "Value", [[("int", "0")], [("const char*", None), ("int", "0")]]))
    sets.append(Set("free", "put", None, [[("const char*", None)], [("const std::string&", None)],
                                          [("const Text&", None)]]))
    sets.append(Set("free", "put_text", None, [[("const Text&", None)], [("int", None)]]))
    pool = [p for _, p in PARAMS]
    kinds = ["free", "member", "static", "assign"]
    for i in range(count):
        kind = kinds[i % len(kinds)]
        n = rng.randint(2, 6)
        picked = rng.sample(pool, n)
        if kind == "assign":
            picked = [p for p in picked if p != "..."] or ["int"]
            overloads = [[(p, None)] for p in picked]
            sets.append(Set(kind, "operator=", "A%d" % i, overloads))
            continue
        overloads = []
        for p in picked:
            if rng.random() < 0.2 and p != "...":
                second = rng.choice([q for q in pool if q != "..."])
                default = "{}" if second not in ("Color", "Mode", "const Tag&") and rng.random() < 0.5 else None
                overloads.append([(p, None), (second, default)])
            else:
                overloads.append([(p, None)])
        # Two overloads with one parameter list would not compile: keep the first.
        seen, unique = set(), []
        for o in overloads:
            key = tuple(s for s, _ in o)
            if key not in seen:
                seen.add(key)
                unique.append(o)
        if kind == "free":
            sets.append(Set(kind, "f%d" % i, None, unique))
        else:
            # Members of one name in many classes, as real code has.
            sets.append(Set(kind, "set" if kind == "member" else "make", "C%d" % i, unique))
    return sets


def signature(ov):
    return ", ".join(param_decl(s, n) + ("" if d is None else " = " + d) for n, (s, d) in enumerate(ov))


def definition_params(ov):
    return ", ".join(param_decl(s, n) for n, (s, _) in enumerate(ov))


def header(sets):
    out = ["#pragma once", "#include <cstddef>", "#include <string>", "#include <string_view>", "",
           "enum Color { Red, Green, Blue };", "enum class Mode { Off, On };", "",
           "class Name {", " public:", "  Name(const char* s);", "  const char* s_;", "};",
           "class Tag {", " public:", "  explicit Tag(const char* s);", "  const char* s_;", "};",
           "class Text {", " public:", "  Text(const char* s);", "  Text(const std::string& s);", "  std::string s_;", "};",
           "struct Bits {", "  unsigned u : 3;", "  int i : 4;", "  bool b : 1;", "  unsigned long big : 40;", "};", ""]
    classes = {}
    for s in sets:
        if s.owner:
            classes.setdefault(s.owner, []).append(s)
    for s in sets:
        if s.kind == "free":
            for ov in s.overloads:
                out.append("void %s(%s);" % (s.name, signature(ov)))
    for owner, members in classes.items():
        out += ["class %s {" % owner, " public:"]
        for s in members:
            for ov in s.overloads:
                if s.kind == "assign":
                    out.append("  %s& operator=(%s);" % (owner, signature(ov)))
                elif s.kind == "static":
                    out.append("  static int %s(%s);" % (s.name, signature(ov)))
                elif s.name == "as_int":
                    out.append("  int %s(%s) const;" % (s.name, signature(ov)))
                else:
                    out.append("  void %s(%s);" % (s.name, signature(ov)))
        out.append("};")
    return "\n".join(out) + "\n"


def source(sets):
    out = ['#include "conv.h"', "", "Name::Name(const char* s) : s_(s) {}", "Tag::Tag(const char* s) : s_(s) {}",
           "Text::Text(const char* s) : s_(s) {}", "Text::Text(const std::string& s) : s_(s) {}", ""]
    for s in sets:
        for ov in s.overloads:
            p = definition_params(ov)
            if s.kind == "free":
                out.append("void %s(%s) {}" % (s.name, p))
            elif s.kind == "assign":
                out.append("%s& %s::operator=(%s) { return *this; }" % (s.owner, s.owner, p))
            elif s.kind == "static":
                out.append("int %s::%s(%s) { return 0; }" % (s.owner, s.name, p))
            elif s.name == "as_int":
                out.append("int %s::%s(%s) const { return 0; }" % (s.owner, s.name, p))
            else:
                out.append("void %s::%s(%s) {}" % (s.owner, s.name, p))
    return "\n".join(out) + "\n"


def arguments(rng, s):
    """Every argument kind once for a one-parameter call, a sample for more."""
    variables = ["v_" + t for t in VARS] + ["c_" + t for t in VARS]
    single = LITERALS + variables + EXPRESSIONS
    calls = [[a] for a in single]
    calls.append([])
    arity = max(len(o) for o in s.overloads)
    if arity > 1:
        for _ in range(40):
            calls.append([rng.choice(single) for _ in range(arity)])
    return calls


def call_text(s, args):
    joined = ", ".join(args)
    if s.kind == "free":
        return "%s(%s);" % (s.name, joined)
    if s.kind == "static":
        return "%s::%s(%s);" % (s.owner, s.name, joined)
    if s.kind == "assign":
        return "obj = %s;" % args[0] if len(args) == 1 else None
    return "obj.%s(%s);" % (s.name, joined)


def use_file(index, sets_here):
    out = ['#include "conv.h"', ""]
    lines = []  # (line number, set, call) of every call
    for s in sets_here:
        out.append("void use_%s_%s_%d() {" % (s.owner or "free", s.name.replace("operator=", "assign"), s.uid))
        out.append("  Bits bits{};")
        for tag, (typ, init) in VARS.items():
            out.append("  %s v_%s = %s;" % (typ, tag, init))
            out.append("  const %s c_%s = %s;" % (typ, tag, init) if "*" not in typ
                       else "  %s const c_%s = %s;" % (typ, tag, init))
        if s.owner:
            out.append("  %s obj;" % s.owner)
        for c in s.calls:
            out.append("  " + c)
            lines.append((len(out), s, c))
        out.append("}")
        out.append("")
    return "\n".join(out) + "\n", lines


def main():
    out_dir = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 24
    rng = random.Random(seed)
    os.makedirs(out_dir, exist_ok=True)
    sets = make_sets(rng, count)
    for uid, s in enumerate(sets):
        s.uid = uid
        for args in arguments(rng, s):
            text = call_text(s, args)
            if text:
                s.calls.append(text)
    with open(os.path.join(out_dir, "conv.h"), "w") as f:
        f.write(header(sets))
    with open(os.path.join(out_dir, "conv.cc"), "w") as f:
        f.write(source(sets))
    per_file = 4
    groups = [sets[i:i + per_file] for i in range(0, len(sets), per_file)]
    for n, group in enumerate(groups):
        path = os.path.join(out_dir, "use_%d.cc" % n)
        # Drop what clang rejects until the file compiles.
        for _ in range(10):
            text, lines = use_file(n, group)
            with open(path, "w") as f:
                f.write(text)
            r = subprocess.run(["clang++", "-std=c++17", "-fsyntax-only", "-ferror-limit=0", "-pedantic-errors", "-I", out_dir, path],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
            if r.returncode == 0:
                break
            bad = {int(m.group(1)) for m in re.finditer(r"^%s:(\d+):\d+: error:" % re.escape(path), r.stdout, re.M)}
            if not bad:
                sys.exit("clang rejects %s outside its calls:\n%s" % (path, r.stdout[:2000]))
            for line, s, c in lines:
                if line in bad:
                    s.calls.remove(c)
        else:
            sys.exit("%s does not compile" % path)
    r = subprocess.run(["clang++", "-std=c++17", "-fsyntax-only", "-w", "-I", out_dir, os.path.join(out_dir, "conv.cc")])
    if r.returncode != 0:
        sys.exit("conv.cc does not compile")


if __name__ == "__main__":
    main()
