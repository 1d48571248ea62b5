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

// Both run() members take no arguments, so the class in front of run is the one thing that tells
// the two facts apart: Outer::Node::run against Node::run. Neither has a body here, which is why
// the row without a defining source expects "@?" and the row with defs.cc expects "@defs.cc". The
// text has no include guard, so a source that uses it must include it once.
const char* const kTwoNodes = "struct Outer {\n  struct Node {\n    void run();\n  };\n};\n"
                              "struct Node {\n  void run();\n};\n";
// The two Add members have the same parameter list on purpose: an int argument fits both, so
// overload resolution cannot hide a wrong choice of class. A call must end at lib::Set::Add(int)
// or Set::Add(int) purely by the class its object was declared with. Giving one of them another
// parameter type would weaken the rows built on this text.
const char* const kTwoSets = "namespace lib {\nstruct Set {\n  void Add(int);\n};\n}\n"
                             "struct Set {\n  void Add(int);\n};\n";

// The derived classes in the rows below do not redeclare size(), while some override save(). That
// split gives two probes: d.size() on an app::Document is found only by following the base link to
// lib::Document, and d.save() must stop at the derived class's own override. If the derived class
// were taken for its own base, size() would have no class to be found in.
const char* const kLibDocument = "namespace lib {\nclass Document {\n public:\n  virtual ~Document();\n"
                                 "  int size() const;\n  virtual void save();\n};\n}\n";

// A row holds a title, the files by name, the facts that must be read back and the facts that must
// not. "X@file -> Y@file" is a base link and "fn X@file" a function with its body there. "@?"
// marks a callee that no file of the row defines: Set::Add(int) is "@?" in the alias row but
// "@set.cc" where set.cc defines it. A leading "?", as in "?Impl@?", is a class the project does
// not declare. The last list may be empty where the expected facts already name both classes, so a
// mix-up loses one of them.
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
    // A class derived from another namespace's class of its own name: the
    // base is the class the qualified name leads to, never the class itself.
    {"a namespace's class derived from another namespace's class of the same name declared in a header it does "
     "not include",
     {{"base.h", kLibDocument},
      {"doc.h", "namespace app {\nclass Document : public lib::Document {\n public:\n  void save() override;\n};\n}\n"},
      {"doc.cc", "#include \"base.h\"\n#include \"doc.h\"\nnamespace app {\nvoid Document::save() { size(); }\n}\n"
                 "void lib::Document::save() {}\nvoid f(app::Document& d) {\n  d.size();\n  d.save();\n}\n"}},
     {"app::Document@doc.h -> lib::Document@base.h", "app::Document::save@doc.cc calls lib::Document::size@?",
      "f(app::Document &)@doc.cc calls lib::Document::size@?", "f(app::Document &)@doc.cc calls app::Document::save@doc.cc"},
     {"app::Document@doc.h -> app::Document@doc.h", "f(app::Document &)@doc.cc calls lib::Document::save@doc.cc"}},
    {"the derived class's header includes its base's header of a class of the same name",
     {{"element.h", "namespace lib {\nclass Element {\n public:\n  int depth() const;\n  virtual void write();\n};\n}\n"},
      {"node.h", "#include \"element.h\"\nnamespace app {\nclass Element : public lib::Element {\n public:\n"
                 "  void write() override;\n};\n}\n"},
      {"use.cc", "#include \"node.h\"\nnamespace app {\nvoid g(Element* e) {\n  e->depth();\n  e->write();\n}\n}\n"}},
     {"app::Element@node.h -> lib::Element@element.h", "g(Element *)@use.cc calls lib::Element::depth@?",
      "g(Element *)@use.cc calls app::Element::write@?"},
     {"app::Element@node.h -> app::Element@node.h"}},
    {"a class derived from a library's class of its own name outside the project has the library's class for base",
     {{"error.h", "#include <exception>\nnamespace lib {\nclass exception : public std::exception {\n public:\n"
                  "  int code() const;\n};\n}\n"},
      {"use.cc", "#include \"error.h\"\nvoid h(lib::exception& e) {\n  e.code();\n  e.what();\n}\n"}},
     {"h(lib::exception &)@use.cc calls lib::exception::code@?"},
     {"lib::exception@error.h -> lib::exception@error.h", "h(lib::exception &)@use.cc calls lib::exception::what@?"}},
    {"a file-scope class derived from a namespace's class of its own name, named plainly, from the global "
     "namespace and after a using directive",
     {{"base.h", kLibDocument},
      {"a.h", "#include \"base.h\"\nclass Document : public lib::Document {\n public:\n  void save() override;\n};\n"},
      {"b.h", "#include \"base.h\"\nnamespace app {\nnamespace v2 {\nclass Document : public ::lib::Document {};\n}\n}\n"},
      {"c.h", "#include \"base.h\"\nusing namespace lib;\nnamespace ui {\nclass Document : public lib::Document {};\n}\n"}},
     {"Document@a.h -> lib::Document@base.h", "app::v2::Document@b.h -> lib::Document@base.h",
      "ui::Document@c.h -> lib::Document@base.h"},
     {"Document@a.h -> Document@a.h", "app::v2::Document@b.h -> app::v2::Document@b.h",
      "ui::Document@c.h -> ui::Document@c.h"}},
    {"a base nested in a library's class that shares its name with a project's class is no class of the project",
     {{"widget.h", "namespace app {\nclass Widget {\n public:\n  class Impl {\n   public:\n    void run();\n  };\n};\n}\n"},
      {"ext.h", "#include <lib/widget.h>\n#include \"widget.h\"\nnamespace app {\nclass Runner : public lib::Widget::Impl {};\n}\n"
                "class Loose : public lib::Widget::Impl {};\n"},
      {"known.h", "namespace lib {\nclass Other {};\n}\n"},
      {"seen.h", "#include \"known.h\"\n#include \"widget.h\"\nclass Seen : public lib::Widget::Impl {};\n"}},
     {"app::Runner@ext.h -> ?Impl@?", "Loose@ext.h -> ?Impl@?", "Seen@seen.h -> ?Impl@?"},
     {"app::Runner@ext.h -> app::Widget::Impl@widget.h", "Loose@ext.h -> app::Widget::Impl@widget.h",
      "Seen@seen.h -> app::Widget::Impl@widget.h"}},
};

// The rows with a base of the derived class's own name are the easiest to break. In app, "class
// Document : public lib::Document" must link to lib::Document although app::Document is the nearer
// match for the bare name. With that link, size() inside app::Document::save resolves to
// lib::Document::size. For std::exception the base lies outside the project, so e.what() must not
// be credited to lib::exception, while e.code() must be.
TEST(ClassNameBinding, NamesMeanTheClassLookupFindsInEveryFileOrder)
{
    // Order matters most where a header does not include what it names: doc.h mentions
    // lib::Document without including base.h, so a result that leaned on which file came first
    // could fall back to the only Document seen so far and link app::Document to itself. That self
    // link is therefore among the row's forbidden facts. The title goes along to tell the rows
    // apart, since one test runs the whole table.
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

}  // namespace
