// Whether a name is a class or a namespace, and which scope a declaration
// belongs to, read back after a real kenc run: the keywords and qualifiers
// the code wrote decide, so every order of a fixture's files gives the same
// entities and references.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dbfacts.h"

namespace {

const FactsFixture kFixtures[] = {
    {"a struct and a namespace of one name are two entities; the struct's qualifier names the struct",
     {{"ns.h", "namespace util {\nvoid helper();\n}\n"},
      {"cls.h", "struct util {\n  static void run();\n};\n"},
      {"use.cc", "#include \"cls.h\"\nvoid go() {\n  util::run();\n}\n"}},
     {"Struct Type util@cls.h", "util@cls.h Class Declare util::run@?", "go@use.cc calls util::run@?",
      "Unresolved Function helper@?"},
     {"go@use.cc calls ?run@?", "Unknown Class Type ?util@?"}},
    {"a namespace qualifying a class and its member definitions is no class",
     {{"lib.h", "namespace lib {\nstruct Shape {\n  virtual void paint();\n};\n}\n"},
      {"lib.cc", "#include \"lib.h\"\nvoid lib::Shape::paint() {}\n"},
      {"app.cc", "#include \"lib.h\"\nnamespace app {\nstruct Square : lib::Shape {\n  void paint();\n};\n}\n"
                 "void app::Square::paint() {\n  lib::Shape::paint();\n}\n"}},
     {"Struct Type lib::Shape@lib.h", "lib::Shape@lib.h Define lib::Shape::paint@lib.cc",
      "app::Square@app.cc -> lib::Shape@lib.h", "app::Square::paint@app.cc calls lib::Shape::paint@lib.cc"},
     {"Unknown Class Type ?lib@?", "Unknown Class Type ?app@?"}},
    {"a base's member called with the base's bare name is a reference to that member, no new member",
     {{"lib.h", "namespace lib {\nstruct Shape {\n  virtual void paint();\n};\n}\n"},
      {"lib.cc", "#include \"lib.h\"\nvoid lib::Shape::paint() {}\n"},
      {"app.cc", "#include \"lib.h\"\nnamespace app {\nstruct Square : lib::Shape {\n  void paint();\n};\n}\n"
                 "void app::Square::paint() {\n  Shape::paint();\n}\n"}},
     {"app::Square::paint@app.cc calls lib::Shape::paint@lib.cc", "fn lib::Shape::paint@lib.cc",
      "fn app::Square::paint@app.cc"},
     {"Unknown Class Type ?lib@?", "fn Shape::paint@?", "fn ?Shape::paint@?", "fn app::Shape::paint@?",
      "fn app::Square::Shape::paint@?", "fn ?paint@?"}},
    {"an alias that shares another file's class name is no definition of that class",
     {{"base.h", "struct Base {\n  int size;\n};\nstruct Legacy {\n  int n;\n};\n"},
      {"alias.h", "namespace lib {\nstruct Impl {\n  int n;\n};\n}\nusing Base = lib::Impl;\n"},
      {"old.h", "namespace lib {\nstruct Impl;\n}\ntypedef lib::Impl Legacy;\n"}},
     {"Typedef Type Base@alias.h", "alias.h Define Base@alias.h", "Typedef Type Legacy@old.h",
      "old.h Define Legacy@old.h", "Struct Type Base@base.h", "Struct Type Legacy@base.h"},
     {"alias.h Define Base@base.h", "old.h Define Legacy@base.h"}},
    {"nested enums of one name in two classes are two enums, each with its own enumerators",
     {{"a.h", "class A {\n public:\n  enum Mode { a1 };\n};\n"},
      {"b.h", "class B {\n public:\n  enum Mode { b1 };\n};\n"}},
     {"Public Member Enum Type A::Mode@a.h", "Public Member Enum Type B::Mode@b.h", "A@a.h Class Define A::Mode@a.h",
      "B@b.h Class Define B::Mode@b.h", "A::Mode@a.h Define a1@a.h", "B::Mode@b.h Define b1@b.h"},
     {"A::Mode@a.h Define b1@b.h", "B::Mode@b.h Define a1@a.h"}},
    {"free overloads declared only in a header that shows no other C++ are two functions",
     {{"shapes.h", "int area(int);\nint area(int, int);\n"},
      {"main.cc", "#include \"shapes.h\"\nint area(int a) { return a * a; }\n"
                  "int area(int a, int b) { return a * b; }\nint main() { return area(2) + area(2, 3); }\n"}},
     {"shapes.h Declare area(int)@main.cc", "shapes.h Declare area(int,int)@main.cc",
      "main@main.cc calls area(int)@main.cc", "main@main.cc calls area(int,int)@main.cc"},
     {}},
};

TEST(DeclarationScopes, KeywordsAndQualifiersDecideInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, entityFactsOf);
}

}  // namespace
