// What C++ calls reach once the analyzer states what each file shows of
// them, read back after a real kenc run in every order of the files: a
// constructor called by naming its class, a local reference of a class type,
// the element a range-for declares with its type, and a data member of the
// enclosing class that only the class's header declares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

// Two constructors that differ only in the type of their one parameter, so the one recorded as
// called shows whether the argument's type was worked out. The first fixture and the diagram test
// both analyse this text, and a change of a signature here changes the labels both expect.
const char* const kNodeHeader = "namespace lib {\nclass Node {\n public:\n  Node(int v);\n  Node(const char* s);\n"
                                "  Node clone() const;\n  Node twin() const;\n  int value() const;\n"
                                " private:\n  int v_;\n};\n}\n";

const char* const kNodeSource =
    "#include \"node.h\"\nnamespace lib {\nNode::Node(int v) : v_(v) {}\n"
    "Node::Node(const char* s) : v_(0) {}\nNode Node::clone() const { return Node(v_); }\n"
    "Node Node::twin() const { return Node{\"t\"}; }\nint Node::value() const { return v_; }\n}\n";

// Each row pairs the calls that must be recorded with the wrong readings of the same code. A label
// like ?end@? is a name left unresolved; the other unwanted facts mostly name the overload not
// chosen. In the second row Nd& r = make() binds a reference, so a call of Nd::operator= would
// mean it was read as an assignment. A function's label carries the file of its definition, so
// Node(int) is at node.cc though node.h declares it, and the deleted operator= stays at nd.h. One
// without parameters has no parentheses: Shape::Shape against Shape::Shape(int).
const FactsFixture kFixtures[] = {
    {"a class named with arguments calls the constructor they choose, in its members and elsewhere",
     {{"node.h", kNodeHeader},
      {"node.cc", kNodeSource},
      {"use.cc", "#include \"node.h\"\nint made() {\n  lib::Node n(2);\n  return n.value();\n}\n"
                 "int named() {\n  lib::Node m{\"x\"};\n  return m.value();\n}\n"
                 "int fresh() { return lib::Node(\"y\").value(); }\n"
                 "lib::Node* heap() { return new lib::Node(3); }\n"}},
     {"lib::Node::clone@node.cc calls lib::Node::Node(int)@node.cc",
      "lib::Node::twin@node.cc calls lib::Node::Node(const char *)@node.cc",
      "made@use.cc calls lib::Node::Node(int)@node.cc", "named@use.cc calls lib::Node::Node(const char *)@node.cc",
      "fresh@use.cc calls lib::Node::Node(const char *)@node.cc", "heap@use.cc calls lib::Node::Node(int)@node.cc",
      "made@use.cc calls lib::Node::value@node.cc"},
     {"lib::Node::clone@node.cc calls ?Node@?", "made@use.cc calls ?Node@?", "fresh@use.cc calls ?Node@?",
      "lib::Node::clone@node.cc calls lib::Node::Node(const char *)@node.cc",
      "made@use.cc calls lib::Node::Node(const char *)@node.cc"}},
    {"a local reference of a class type is declared, not read as an expression",
     {{"nd.h",
       "class Nd {\n public:\n  Nd();\n  Nd& operator=(const Nd& o) = delete;\n  int end() const;\n};\nNd& make();\n"},
      {"nd.cc", "#include \"nd.h\"\nNd::Nd() {}\nint Nd::end() const { return 0; }\n"
                "Nd& make() {\n  static Nd n;\n  return n;\n}\n"},
      {"use.cc",
       "#include \"nd.h\"\nint walk(Nd& o) {\n  Nd& r = make();\n  Nd& r2(o);\n  Nd&& r3 = static_cast<Nd&&>(o);\n"
       "  return r.end() + r2.end() + r3.end();\n}\n"}},
     {"walk(Nd &)@use.cc calls Nd::end@nd.cc", "walk(Nd &)@use.cc calls make@nd.cc"},
     {"walk(Nd &)@use.cc calls ?end@?", "walk(Nd &)@use.cc calls ?r2@?", "walk(Nd &)@use.cc calls ?r3@?",
      "walk(Nd &)@use.cc calls Nd::operator=(const Nd &)@nd.h", "walk(Nd &)@use.cc calls ?operator=@?"}},
    {"a range-for's element declared with its type reaches its class's members, and the next loop is read",
     {{"item.h", "class Item2 {\n public:\n  void tick();\n};\nclass Item3 {\n public:\n  void stop();\n};\n"},
      {"item.cc", "#include \"item.h\"\nvoid Item2::tick() {}\nvoid Item3::stop() {}\n"},
      {"use.cc", "#include <vector>\n#include \"item.h\"\nvoid run(std::vector<Item2>& v2, std::vector<Item3>& v3) {\n"
                 "  for (Item2& j : v2) j.tick();\n  for (Item3& k : v3) k.stop();\n}\n"}},
     {"run(std::vector<Item2> &,std::vector<Item3> &)@use.cc calls Item2::tick@item.cc",
      "run(std::vector<Item2> &,std::vector<Item3> &)@use.cc calls Item3::stop@item.cc"},
     {"run(std::vector<Item2> &,std::vector<Item3> &)@use.cc calls ?tick@?",
      "run(std::vector<Item2> &,std::vector<Item3> &)@use.cc calls ?stop@?"}},
    {"a data member the class's header declares keeps its type in member bodies of another file",
     {{"w.h",
       "#include <string>\nclass W {\n public:\n  W();\n  W& operator=(const W& o) = delete;\n"
       "  void write(const std::string& s);\n  void write(const char* s, int n);\n};\n"
       "class Out {\n public:\n  Out& operator<<(const char* s);\n};\nvoid take(const W& w);\nvoid take(int k);\n"},
      {"w.cc",
       "#include \"w.h\"\nW::W() {}\nvoid W::write(const std::string& s) {}\nvoid W::write(const char* s, int n) {}\n"
       "Out& Out::operator<<(const char* s) { return *this; }\n"
       "void take(const W& w) {}\nvoid take(int k) {}\n"},
      {"s.h",
       "#include \"w.h\"\nclass S {\n public:\n  void run(const char* s, int n);\n  int peek();\n  void set(W* p);\n"
       " private:\n  W m_w;\n  Out m_stream;\n  W* m_pw;\n};\n"},
      {"s.cc", "#include \"s.h\"\nvoid S::run(const char* s, int n) {\n  m_w.write(s, n);\n  m_stream << \"\\n\";\n"
               "  take(m_w);\n}\nvoid S::set(W* p) { m_pw = p; }\n"}},
     {"S::run(const char *,int)@s.cc calls W::write(const char *,int)@w.cc",
      "S::run(const char *,int)@s.cc calls Out::operator<<(const char *)@w.cc",
      "S::run(const char *,int)@s.cc calls take(const W &)@w.cc"},
     {"S::run(const char *,int)@s.cc calls W::write(const std::string &)@w.cc",
      "S::run(const char *,int)@s.cc calls take(int)@w.cc", "S::set(W *)@s.cc calls W::operator=(const W &)@w.h"}},
    {"base and member initializers call the constructors their arguments choose",
     {{"shape.h", "class Pen {\n public:\n  Pen(int width);\n  Pen(const char* name);\n};\nclass Base {\n public:\n"
                  "  Base(int id);\n  Base(const char* name);\n};\nclass Shape : public Base {\n public:\n  Shape();\n"
                  "  Shape(int id) : Base(id), pen_(\"thin\"), size_(0) {}\n private:\n  Pen pen_;\n  Pen* spare_;\n  "
                  "int size_;\n};\n"},
      {"shape.cc",
       "#include \"shape.h\"\nPen::Pen(int width) {}\nPen::Pen(const char* name) {}\nBase::Base(int id) {}\n"
       "Base::Base(const char* name) {}\nShape::Shape() : Base(\"shape\"), pen_{2}, spare_(nullptr), size_(1) {}\n"}},
     {"Shape::Shape@shape.cc calls Base::Base(const char *)@shape.cc",
      "Shape::Shape@shape.cc calls Pen::Pen(int)@shape.cc", "Shape::Shape(int)@shape.h calls Base::Base(int)@shape.cc",
      "Shape::Shape(int)@shape.h calls Pen::Pen(const char *)@shape.cc"},
     {"Shape::Shape@shape.cc calls Base::Base(int)@shape.cc",
      "Shape::Shape@shape.cc calls Pen::Pen(const char *)@shape.cc", "Shape::Shape@shape.cc calls ?spare_@?",
      "Shape::Shape@shape.cc calls ?size_@?", "Shape::Shape@shape.cc calls ?pen_@?"}},
    {"a declaration without arguments, or with =, calls the constructor that takes what it is given",
     {{"t.h", "class T {\n public:\n  T();\n  T(const T& o);\n  T(int v);\n};\n"
              "class E {\n public:\n  E(int v);\n  E(const char* s);\n};\n"},
      {"t.cc", "#include \"t.h\"\nT::T() {}\nT::T(const T& o) {}\nT::T(int v) {}\nE::E(int v) {}\nE::E(const char* s) {}\n"},
      {"use.cc", "#include \"t.h\"\nvoid decl(const T& b) {\n  T g;\n  T h = b;\n  E e = 5;\n  T* p;\n  T& r = h;\n}\n"}},
     {"decl(const T &)@use.cc calls T::T@t.cc", "decl(const T &)@use.cc calls T::T(const T &)@t.cc",
      "decl(const T &)@use.cc calls E::E(int)@t.cc"},
     {"decl(const T &)@use.cc calls T::T(int)@t.cc", "decl(const T &)@use.cc calls E::E(const char *)@t.cc",
      "decl(const T &)@use.cc calls ?T@?", "decl(const T &)@use.cc calls ?E@?"}},
};

// The number of files in a row sets the number of kenc runs: two files give 2 orders, three give 6
// and four give 24. A fifth file would cut a row down to the name order and its reverse, so small
// fixtures are tested more thoroughly. Some orders put a source before the header it includes, and
// the facts must come out the same there.
TEST(ArgumentFacts, CallsReachWhatTheFileStatesInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

// The constructor's diagram of callers draws the functions that make an
// object of its class by naming it.
TEST(ArgumentFacts, ConstructorsCalledByNamingTheirClassDrawTheirCallers)
{
    TempDir dir;
    spit(dir.file("node.h"), kNodeHeader);
    spit(dir.file("node.cc"), kNodeSource);
    // The literal 2 makes this a call of Node(int). With clone it is one of just two callers that
    // constructor has in these three files.
    spit(dir.file("use.cc"), "#include \"node.h\"\nint made() {\n  lib::Node n(2);\n  return n.value();\n}\n");
    // The sources are named relative to the scratch folder, which is the working folder of the
    // run; the database named n here is opened as n.kdb below.
    RunResult r = runProgram("kenc", {"-q", "-db", "n", "node.h", "node.cc", "use.cc"}, dir.path());
    // Stops the test here, since the drawing needs the database this run leaves behind.
    ASSERT_EQ(r.status, 0) << r.out;
    // The entity is given with its parameter list because the plain name lib::Node::Node would fit
    // both constructors. The drawing goes to callby.ps in the same scratch folder, where it is
    // read back.
    r = runProgram("kendiag",
                   {"-db", "n.kdb", "-entity", "lib::Node::Node(int)", "-view", "Callby", "-ps", "callby.ps"},
                   dir.path());
    ASSERT_EQ(r.status, 0) << r.out;
    std::string ps = slurp(dir.file("callby.ps"));
    // PostScript writes a text string in parentheses, so searching for the name with both of them
    // matches a whole label and not a part of a longer one. A failure prints at most the first
    // 2000 characters of the drawing.
    EXPECT_NE(ps.find("(made)"), std::string::npos) << ps.substr(0, 2000);
    // Depends on v_ being known as an int inside a member body, which node.h alone states.
    EXPECT_NE(ps.find("(clone)"), std::string::npos) << ps.substr(0, 2000);
    // twin makes a Node too, but through the const char* constructor, so its name here would mean
    // the callers of the two overloads were mixed. An empty drawing would also pass this check;
    // the two searches above rule that out.
    EXPECT_EQ(ps.find("(twin)"), std::string::npos) << ps.substr(0, 2000);
}

}  // namespace
