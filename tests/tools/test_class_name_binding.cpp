// Which class a C++ class name means, qualified or bare, read back after real
// kenc runs: a name means the class C++ lookup finds from where it is
// written (its qualifiers, namespace aliases, inline namespaces, template
// arguments), whatever the same name meant elsewhere in the file, and the
// facts do not depend on the order in which the files are analysed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

const char* const kTwoNodes = "struct Outer {\n  struct Node {\n    void run();\n  };\n};\n"
                              "struct Node {\n  void run();\n};\n";
const char* const kTwoSets = "namespace lib {\nstruct Set {\n  void Add(int);\n};\n}\n"
                             "struct Set {\n  void Add(int);\n};\n";

const FactsFixture kFixtures[] = {
    {"a bare name after the same name written as Outer::Node means the global class",
     {{"outer.h", kTwoNodes},
      {"use.cc", "#include \"outer.h\"\nvoid f(Outer::Node& a, Node& b) {\n  a.run();\n  b.run();\n}\n"}},
     {"f(Outer::Node &,Node &)@use.cc calls Outer::Node::run@?", "f(Outer::Node &,Node &)@use.cc calls Node::run@?"},
     {}},
    {"out-of-class definitions of Outer::Node::run and Node::run each join their own class",
     {{"outer.h", kTwoNodes}, {"defs.cc", "#include \"outer.h\"\nvoid Outer::Node::run() {}\nvoid Node::run() {}\n"}},
     {"fn Outer::Node::run@defs.cc", "fn Node::run@defs.cc"},
     {}},
    {"a namespace alias names the namespace's class, for an object and for a base",
     {{"lib.h", kTwoSets},
      {"use.cc", "#include \"lib.h\"\nnamespace L = lib;\nvoid g() {\n  L::Set s;\n  s.Add(1);\n}\n"
                 "struct Mine : public L::Set {};\n"}},
     {"g@use.cc calls lib::Set::Add(int)@?", "Mine@use.cc -> lib::Set@lib.h"},
     {"g@use.cc calls Set::Add(int)@?", "Mine@use.cc -> Set@lib.h"}},
    {"a smart pointer's qualified template argument names the namespace's class",
     {{"lib.h", kTwoSets},
      {"ptr.h", "namespace std {\ntemplate <class T> struct unique_ptr {\n  T* operator->();\n};\n}\n"},
      {"use.cc", "#include \"lib.h\"\n#include \"ptr.h\"\nvoid h(std::unique_ptr<lib::Set> up) {\n  up->Add(1);\n}\n"}},
     {"h(std::unique_ptr<lib::Set>)@use.cc calls lib::Set::Add(int)@?"},
     {"h(std::unique_ptr<lib::Set>)@use.cc calls Set::Add(int)@?"}},
    // The inline namespace adds nothing to the path its classes are recorded with.
    {"a class of an inline namespace is named with and without the inline namespace",
     {{"lib.h", "namespace lib {\ninline namespace v2 {\nstruct Set {\n  void Add(int);\n};\n}\n}\n"
                "struct Set {\n  void Add(int);\n};\n"},
      {"use.cc", "#include \"lib.h\"\nvoid a(lib::v2::Set& s) {\n  s.Add(1);\n}\nvoid b(lib::Set& s) {\n  s.Add(2);\n}\n"}},
     {"a(lib::v2::Set &)@use.cc calls lib::Set::Add(int)@?", "b(lib::Set &)@use.cc calls lib::Set::Add(int)@?"},
     {"a(lib::v2::Set &)@use.cc calls Set::Add(int)@?", "b(lib::Set &)@use.cc calls Set::Add(int)@?"}},
    {"a qualified and a bare name of two classes in one parameter list, and each class's definition",
     {{"lib.h", kTwoSets},
      {"app.cc", "#include \"lib.h\"\nvoid f(lib::Set& a, Set& b) {\n  a.Add(1);\n  b.Add(2);\n}\n"},
      {"set.cc", "#include \"lib.h\"\nvoid Set::Add(int) {}\nnamespace lib {\nvoid Set::Add(int) {}\n}\n"}},
     {"f(lib::Set &,Set &)@app.cc calls lib::Set::Add(int)@set.cc", "f(lib::Set &,Set &)@app.cc calls Set::Add(int)@set.cc",
      "fn lib::Set::Add(int)@set.cc", "fn Set::Add(int)@set.cc"},
     {}},
};

TEST(ClassNameBinding, NamesMeanTheClassLookupFindsInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

}  // namespace
