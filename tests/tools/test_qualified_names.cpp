// C++ names as the code means them, read back after a real kenc run: a
// qualified name (Outer::X, ns::X, ::ns::X) stands for the class it names,
// classes of one name in different namespaces stay apart with their own
// members and definitions, free-function overloads are entities of their
// own, and none of it depends on the order in which the files are analysed:
// every fixture is analysed in name order and again in reverse. kendiag
// then finds an entity by such a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/pw.h"
#include "database/pwclass.h"
#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

// kendiag -entity NAME -view XRef on the fixture's database: the exit
// status and a text its standard error (or, on success, its listing) holds.
struct Diag {
    // Handed to kendiag as one element of the argument list, so a name with spaces in it, such as
    // "Node::operator [ ]", needs no quoting of its own.
    const char* entity;
    // Compared exactly. An ambiguous name still counts as success: "Load" stands for two overloads
    // and is expected to exit with 0 and a hint to choose between them, while a name that fits
    // nothing, such as "Widgt::draw", is expected to exit with 1.
    int status;
    const char* says;
};

// Filled by position in the table, so the order of the fields is part of its format. An entry with
// nothing to say for a field still needs its empty braces there. The two fact lists have the same
// type, so swapping them compiles and turns the meaning of the test round.
struct Fixture {
    // Used only in failure messages, to tell which entry of the table went wrong.
    const char* title;
    // File name to contents. The map keeps its keys sorted, and that sorting is what gives the
    // name order of the first run. The names are also what stands after the @ in the facts, so
    // renaming a file here means changing the facts too, and may change the order of analysis.
    std::map<std::string, std::string> files;
    // Facts that must hold, and facts that must not.
    std::vector<std::string> facts;
    // A misspelt string here can never match and so passes unnoticed; copy the spelling from a
    // fact of the same form. An example of its use: "fn f(int)@?" beside the wanted "fn
    // f(int)@lib.cc" fails the test if the declaration is left as an entity of its own next to the
    // definition.
    std::vector<std::string> never;
    // Each entry is a separate kendiag run, and the same name may be asked for more than once to
    // check different rows of its listing, as "lib::f(int)" is for its Declare and its Define row.
    std::vector<Diag> diags;
};

// Two classes share the name MockFunction, and the outer one derives from the one in internal.
// Each declares a single method that the other lacks, Call inside and Perform outside, so a method
// filed under the wrong class shows up as a fact that must not hold.
const char* const kMock = "namespace testing {\nnamespace internal {\nclass MockFunction {\n public:\n  void Call();\n"
                          "};\n}  // namespace internal\nclass MockFunction : public internal::MockFunction {\n"
                          " public:\n  void Perform();\n};\n}  // namespace testing\n";
// Perform calls Call without a qualifier. The outer class has no Call, so the call can be bound
// only by following the base to testing::internal::MockFunction; the wanted "calls" fact thus
// depends on the base link being right as well.
const char* const kMockSource = "#include \"mock.h\"\nnamespace testing {\nnamespace internal {\n"
                                "void MockFunction::Call() {}\n}  // namespace internal\n"
                                "void MockFunction::Perform() { Call(); }\n}  // namespace testing\n";

// How facts are written: "A calls B" is a call, "A -> B" leads from a class to its base and "B <-
// A" back again, "fn" marks a function and "listed" a class. After the @ comes the file, or ? for
// a function that the fixture only declares. Class members carry their namespace but free
// functions do not: lib::helper appears as "helper(int)@both.cc", and only kendiag tells the two
// helpers apart. A function without parameters has no parentheses, and types are respaced, as in
// "DeathTest * *". Entries do not depend on each other, so their order is free.
const Fixture kFixtures[] = {
    {"a qualified member type against a file-scope class of the same name in the using file",
     {{"outer.h", "struct Outer {\n  struct Set {\n    void Add(int k);\n  };\n};\n"},
      {"outer.cc", "#include \"outer.h\"\nvoid Outer::Set::Add(int k) {}\n"},
      {"holder.cc", "#include \"outer.h\"\nstruct Set {\n  void Add(int k) { Take(k); }\n  void Take(int k) {}\n};\n"
                    "struct Holder {\n  Outer::Set s_;\n  void f(int x) { s_.Add(x); }\n};\n"}},
     {"Holder::f(int)@holder.cc calls Outer::Set::Add(int)@outer.cc", "Set::Add(int)@holder.cc calls "
                                                                          "Set::Take(int)@holder.cc"},
     {"Holder::f(int)@holder.cc calls Set::Add(int)@holder.cc"}, {}},
    {"namespace-qualified types and a class nested in a namespace's class",
     {{"lib.h", "namespace lib {\nstruct Set {\n  void Add(int k);\n  struct Node {\n    void run();\n  };\n};\n}\n"},
      {"lib.cc", "#include \"lib.h\"\nnamespace lib {\nvoid Set::Add(int k) {}\nvoid Set::Node::run() {}\n}\n"},
      {"use.cc", "#include \"lib.h\"\nstruct Set {\n  void Add(int k) {}\n};\nstruct Node {\n  void run() {}\n};\n"
                 "struct User {\n  lib::Set s_;\n  lib::Set::Node n_;\n  void f() { s_.Add(1); n_.run(); }\n};\n"}},
     {"User::f@use.cc calls lib::Set::Add(int)@lib.cc", "User::f@use.cc calls lib::Set::Node::run@lib.cc"},
     {}, {}},
    {"a namespace-qualified base against a class of the same name in another namespace",
     {{"lib.h", "namespace lib {\nclass Base {\n public:\n  void hello();\n};\n}  // namespace lib\n"},
      {"d4.cc", "#include \"lib.h\"\nnamespace mine {\nclass Base {};\n}  // namespace mine\n"
                "class D4 : public lib::Base {};\nclass D5 : public ::lib::Base {};\n"
                "namespace mine {\nclass D6 : public Base {};\n}  // namespace mine\n"}},
     {"D4@d4.cc -> lib::Base@lib.h", "D5@d4.cc -> lib::Base@lib.h", "mine::D6@d4.cc -> mine::Base@d4.cc",
      "lib::Base@lib.h <- D4@d4.cc", "lib::Base@lib.h <- D5@d4.cc", "mine::Base@d4.cc <- mine::D6@d4.cc"},
     {"D4@d4.cc -> mine::Base@d4.cc"}, {}},
    {"a test file's own testing::Test in another namespace does not take the library's derived classes",
     {{"gtest.h", "namespace testing {\nclass Test {\n public:\n  virtual void TestBody();\n};\n}\n"},
      {"unit.cc", "#include \"gtest.h\"\nnamespace my_namespace {\nnamespace testing {\nclass Test {};\n}\n}\n"
                  "class A_Test : public ::testing::Test {};\nclass B_Test : public testing::Test {};\n"
                  "using testing::Test;\nclass C_Test : public Test {};\n"
                  "namespace my_namespace {\nclass D_Test : public testing::Test {};\n}\n"}},
     {"A_Test@unit.cc -> testing::Test@gtest.h", "B_Test@unit.cc -> testing::Test@gtest.h",
      "C_Test@unit.cc -> testing::Test@gtest.h", "my_namespace::D_Test@unit.cc -> my_namespace::testing::Test@unit.cc"},
     {"A_Test@unit.cc -> my_namespace::testing::Test@unit.cc"}, {}},
    {"a name used before a class of that name is declared in a namespace that does not enclose the use",
     {{"gtest.h", "namespace testing {\nclass Test {\n public:\n  static void Record(const char* k);\n};\n}\n"},
      {"unit.cc", "#include \"gtest.h\"\nusing testing::Test;\nnamespace {\n"
                  "void record() { Test::Record(\"k\"); }\nclass E_Test : public Test {};\n}\n"
                  "namespace my_namespace {\nnamespace testing {\nclass Test {};\n}\n}\n"}},
     {"E_Test@unit.cc -> testing::Test@gtest.h", "listed my_namespace::testing::Test@unit.cc"},
     {"E_Test@unit.cc -> my_namespace::testing::Test@unit.cc"}, {}},
    {"a base named by a typedef of the file is the class the typedef names (a test fixture of one type)",
     {{"unit.cc", "template <typename T>\nclass Fixture {\n public:\n  void Check();\n};\n"
                  "typedef Fixture<float> FloatFixture;\ntypedef FloatFixture SameFixture;\n"
                  "class F_Test : public FloatFixture {};\nclass S_Test : public SameFixture {};\n"}},
     {"F_Test@unit.cc -> Fixture@unit.cc", "S_Test@unit.cc -> Fixture@unit.cc", "Fixture@unit.cc <- F_Test@unit.cc",
      "Fixture@unit.cc <- S_Test@unit.cc"},
     {"F_Test@unit.cc -> FloatFixture@unit.cc"}, {}},
    {"a class named first as a type, then as the qualifier of a call",
     {{"dt.h", "namespace testing {\nnamespace internal {\nclass DeathTest {\n public:\n"
               "  static bool Create(const char* s, DeathTest** t);\n};\n}\n}\n"},
      {"dt.cc", "#include \"dt.h\"\nnamespace testing {\nnamespace internal {\n"
                "bool DeathTest::Create(const char* s, DeathTest** t) { return s != 0; }\n}\n}\n"},
      {"use.cc", "#include \"dt.h\"\nvoid run() {\n  testing::internal::DeathTest* d;\n"
                 "  testing::internal::DeathTest::Create(\"x\", &d);\n}\n"}},
     {"run@use.cc calls testing::internal::DeathTest::Create(const char *,DeathTest * *)@dt.cc"},
     {}, {}},
    {"classes of one name in two namespaces of one header keep their members and definitions",
     {{"mock.h", kMock}, {"mock.cc", kMockSource}},
     {"testing::MockFunction@mock.h -> testing::internal::MockFunction@mock.h",
      "listed testing::MockFunction@mock.h", "listed testing::internal::MockFunction@mock.h",
      "fn testing::internal::MockFunction::Call@mock.cc", "fn testing::MockFunction::Perform@mock.cc",
      "testing::MockFunction::Perform@mock.cc calls testing::internal::MockFunction::Call@mock.cc"},
     {"fn testing::MockFunction::Call@mock.cc", "fn testing::internal::MockFunction::Perform@mock.cc"},
     {{"MockFunction::Call", 0, "Call"},
      {"testing::internal::MockFunction::Perform", 1, "no entity named"},
      {"Mockfunction::Call", 1, "no entity named"},
      {"internal::MockFunction::Call", 0, "Call"}}},
    {"a class nested in another header's class of the name is not found from outside it",
     {{"a.h", "struct Outer {\n  struct Node {\n    void run();\n  };\n};\n"},
      {"a.cc", "#include \"a.h\"\nvoid Outer::Node::run() {}\n"},
      {"b.h", "struct Node {\n  void run();\n};\n"},
      {"b.cc", "#include \"b.h\"\nvoid Node::run() {}\n"},
      {"c.cpp", "#include \"b.h\"\nvoid go() { Node().run(); }\n"}},
     {"go@c.cpp calls Node::run@b.cc"},
     {"go@c.cpp calls Outer::Node::run@a.cc"}, {}},
    {"overloaded free functions are entities of their own",
     {{"load.h", "int Load(const char* p);\nint Load(int k);\nint Save(int k);\n"},
      {"load.cc", "#include \"load.h\"\nint Load(const char* p) { return p ? 1 : 0; }\nint Load(int k) { return k; }\n"
                  "int Save(int k) { return k; }\n"},
      {"use.cc", "#include \"load.h\"\nint use() { return Load(\"a\") + Save(2); }\n"}},
     {"fn Load(const char *)@load.cc", "fn Load(int)@load.cc", "use@use.cc calls Save(int)@load.cc"},
     {"Load(const char *)@load.cc calls Load(const char *)@load.cc",
      "Load(int)@load.cc calls Load(int)@load.cc"},
     {{"Load(int)", 0, "Load(int)"}, {"Load", 0, "choose with -file PATH or the parameter list"}}},
    {"kendiag: free functions of one name and list in two namespaces of one file",
     {{"both.cc", "namespace lib {\nvoid helper(int k) {}\n}\nnamespace app {\nvoid helper(int k) {}\n}\n"
                  "void use() { lib::helper(1); }\n"}},
     {"use@both.cc calls helper(int)@both.cc"},
     {},
     {{"helper", 0, "choose with -file PATH or a full name, ns::name"},
      {"lib::helper", 0, "Call        FILE: both.cc   LINE: 7"},
      {"app::helper(int)", 0, "Define      FILE: both.cc   LINE: 5"},
      {"::helper", 1, "no entity named '::helper'"}}},
    {"kendiag: a class part that names no class or namespace, and overloads of one class and file",
     {{"widget.h", "class Widget {\n public:\n  void draw(int x);\n  void draw(const char* s);\n};\n"
                   "void draw(int x);\n"},
      {"widget.cc", "#include \"widget.h\"\nvoid Widget::draw(int x) {}\nvoid Widget::draw(const char* s) {}\n"
                    "void draw(int x) {}\n"}},
     {"fn Widget::draw(int)@widget.cc", "fn Widget::draw(const char *)@widget.cc"},
     {},
     {{"Widgt::draw", 1, "no entity named 'Widgt::draw'"},
      {"Widget::draw(const char *)", 0, "draw(const char *)"},
      {"Widget::draw", 0, "or the parameter list as listed"},
      {"Widget::draw(double)", 1, "no entity named"}}},
    {"free overloads only declared, in a header with a class and a namespace, are entities of their own",
     {{"e.h", "namespace io {\nstruct E {};\nclass Sink {\n public:\n  void flush();\n};\n"
              "void put(E& e, int v);\nvoid put(E& e, const char* s);\nvoid put(E& e, const std::string& s);\n}\n"},
      {"more.h", "#include <string>\nnamespace io {\nstruct E;\nvoid put(E& e, const ::std::string& s);\n}\n"},
      {"put.cc", "#include \"e.h\"\nnamespace io {\nvoid put(E& e, const std::string& s) {}\n}\n"},
      {"use.cc", "#include \"e.h\"\nusing namespace io;\nvoid go(E& out) { put(out, \"s\"); }\n"}},
     {"fn put(E &,int)@?", "fn put(E &,const char *)@?", "go(E &)@use.cc calls put(E &,const char *)@?"},
     {"go(E &)@use.cc calls put(E &,int)@?", "fn put(E &,const::std::string &)@?"},
     {{"put(E &,const char *)", 0, "Declare     FILE: e.h   LINE: 8"},
      {"io::put(E &,int)", 0, "Declare     FILE: e.h   LINE: 7"},
      {"io::put(E &,const std::string &)", 0, "Declare     FILE: more.h   LINE: 4"},
      {"put(E &,double)", 1, "no entity named"}}},
    {"a definition qualified by a namespace its file never opens is that namespace's function",
     {{"lib.h", "namespace lib {\nvoid f(int);\nvoid f(const char* s);\n}\n"},
      {"lib.cc", "#include \"lib.h\"\nvoid lib::f(int) {}\n"},
      {"use.cc", "#include \"lib.h\"\nvoid g() {\n  lib::f(1);\n  lib::f(\"x\");\n}\n"}},
     {"fn f(int)@lib.cc", "fn f(const char *)@?", "g@use.cc calls f(int)@lib.cc", "g@use.cc calls f(const char *)@?"},
     {"fn lib::f(int)@lib.cc", "fn f(int)@?"},
     {{"lib::f", 0, "2 entities named 'lib::f'"},
      {"lib::f(int)", 0, "Declare     FILE: lib.h   LINE: 2"},
      {"lib::f(int)", 0, "Define      FILE: lib.cc   LINE: 2"}}},
    {"typedefs, aliases and enumerations of one name in two namespaces are each found by their namespace",
     {{"t.h", "namespace a { struct M {}; typedef M Index; enum Color { Red }; }\n"
              "namespace b { struct N {}; using Index = N; enum Color { Green }; }\n"},
      {"u.cc", "#include \"t.h\"\nvoid f(a::Index x,\n       b::Index y,\n       b::Color c) {}\n"}},
     {},
     {},
     {{"a::Index", 0, "Type        FILE: u.cc   LINE: 2      x"},
      {"b::Index", 0, "Type        FILE: u.cc   LINE: 3      y"},
      {"::b::Index", 0, "Define      FILE: t.h   LINE: 2"},
      {"b::Color", 0, "Type        FILE: u.cc   LINE: 4      c"},
      {"a::Color", 0, "Define      FILE: t.h   LINE: 1      Red"},
      {"Index", 0, "2 entities named 'Index'"}}},
    {"enumerations nested in classes of two headers are each their class's",
     {{"a.h", "struct Fmt {\n  enum value { Plain, Single };\n};\n"},
      {"b.h", "struct Kind {\n  enum value { None, Map };\n};\n"},
      {"c.cc", "#include \"b.h\"\n#include \"a.h\"\nint k(Kind::value v,\n      Fmt::value f) { return v + f; }\n"}},
     {},
     {},
     {{"Kind::value", 0, "Define      FILE: b.h   LINE: 2      Map"},
      {"Fmt::value", 0, "Define      FILE: a.h   LINE: 2      Single"},
      {"Kind::value", 0, "Type        FILE: c.cc   LINE: 3      v"},
      {"Fmt::value", 0, "Type        FILE: c.cc   LINE: 4      f"},
      {"value", 0, "2 entities named 'value'"}}},
    {"kendiag: operator functions by the names C++ writes, and each of a const/non-const pair",
     {{"node.h", "#include <string>\nclass Node {\n public:\n  int& operator[](int i);\n  int operator[](int i) const;\n"
                 "  int operator()(int a);\n  Node& operator<<(int v);\n  operator std::string() const;\n};\n"},
      {"node.cc", "#include \"node.h\"\nint& Node::operator[](int i) { static int x; return x; }\n"
                  "int Node::operator[](int i) const { return i; }\nint Node::operator()(int a) { return a; }\n"
                  "Node& Node::operator<<(int v) { return *this; }\nNode::operator std::string() const { return \"\"; }\n"}},
     {},
     {},
     {{"Node::operator[]", 0, "with const for the const one, as in -entity 'Node::operator[](int) const'"},
      {"Node::operator [ ]", 0, "2 entities named 'Node::operator [ ]'"},
      {"operator[]", 0, "2 entities named 'operator[]'"},
      {"Node::operator[](int) const", 0, "Define      FILE: node.cc   LINE: 3"},
      {"Node::operator[] (int)const", 0, "Define      FILE: node.cc   LINE: 3"},
      {"Node::operator[](int)", 0, "Define      FILE: node.cc   LINE: 2"},
      {"Node::operator()", 0, "Define      FILE: node.cc   LINE: 4"},
      {"Node::operator ( ) (int)", 0, "Define      FILE: node.cc   LINE: 4"},
      {"Node::operator<<", 0, "Define      FILE: node.cc   LINE: 5"},
      {"operator <<(int)", 0, "Define      FILE: node.cc   LINE: 5"},
      {"Node::operator()(int) const", 1, "no entity named"},
      {"Node::operator[](long)", 1, "no entity named"},
      {"Node::operator std::string", 0, "Define      FILE: node.cc   LINE: 6"},
      {"Node::operator std :: string() const", 0, "Declare     FILE: node.h   LINE: 8"}}},
    {"declarations join the definition of their own parameter list, however it is spelt",
     {{"v.h", "#include <string>\nnamespace n {\nvoid f();\nvoid f(int);\nvoid g(const std::string& s, const int k);\n}\n"},
      {"w.cc", "#include \"v.h\"\nusing namespace std;\nnamespace n {\nvoid f(int) {}\nvoid f(void) {}\n"
               "void g(const string& s, int k) {}\n}\n"}},
     {},
     {"fn f@?", "fn f(int)@?", "fn g(const std::string &,const int)@?"},
     {{"n::f()", 0, "Declare     FILE: v.h   LINE: 3"},
      {"n::f(int)", 0, "Declare     FILE: v.h   LINE: 4"},
      {"n::g", 0, "Declare     FILE: v.h   LINE: 5"}}},
    {"a function and an object defined with the name of a namespace their file does not open are defined in "
     "the file",
     {{"a.h", "namespace ns {\nextern int h;\nvoid f();\n}\n"},
      {"a.cc", "#include \"a.h\"\nint ns::h = 1;\nvoid ns::f() {}\n"}},
     {},
     {},
     {{"ns::f", 0, "Define      FILE: a.cc   LINE: 3      a.cc"},
      {"ns::h", 0, "Define      FILE: a.cc   LINE: 2      a.cc"}}},
};

// Writes the fixture's files into the directory and analyses them there in a single run. The
// database stays behind in that directory for the caller to read, and the caller must check the
// returned status before doing so. Only the files of the fixture are used here, not its
// expectations.
RunResult kenc(const TempDir& dir, const Fixture& f, bool reverse)
{
    // The database is named without its extension here; the readers below open it as names.kdb in
    // the same directory.
    std::vector<std::string> args = {"-q", "-db", "names"};
    std::vector<std::string> names;
    for (const auto& file : f.files) {
        // All files are written before the program starts, because a source analysed first may
        // include a header that comes later in the list.
        spit(dir.file(file.first), file.second);
        // Headers go on the command line like the sources, so they too take a place of their own
        // in the order. Bare names are used, not full paths, to match the file names in the facts
        // and listings.
        names.push_back(file.first);
    }
    // With lib.cc, lib.h and use.cc the first run takes them in that order and the second takes
    // use.cc, lib.h, lib.cc, so a use is met before the files that declare and define what it
    // names. For a fixture of one file both runs are the same.
    if (reverse) std::reverse(names.begin(), names.end());
    args.insert(args.end(), names.begin(), names.end());
    // Run with the fixture's directory as its working directory, which is what makes the bare file
    // names and the database name resolve there.
    return runProgram("kenc", args, dir.path());
}

// Each fixture goes through the same steps twice, once for each order: analyse, compare the facts,
// then question kendiag about the same database. The expectations are shared by both runs, so a
// result that changes with the order fails in at least one of them.
TEST(QualifiedNames, BindAsTheCodeMeansInEitherFileOrder)
{
    for (const Fixture& f : kFixtures) {
        for (bool reverse : {false, true}) {
            // The suffix tells the two runs apart in a failure message; a failure with it alone
            // points to a dependence on file order.
            std::string title = std::string(f.title) + (reverse ? " (files in reverse order)" : "");
            // A new directory for each run, so that the second order starts without the database
            // the first one made.
            TempDir dir;
            RunResult r = kenc(dir, f, reverse);
            // Fatal, unlike the checks below: without a finished run there is no database worth
            // comparing. It leaves the whole test, so later fixtures are not tried either.
            ASSERT_EQ(r.status, 0) << title << "\n" << r.out;
            // Being a set, this answers whether a fact holds, not how often it was recorded.
            std::set<std::string> facts = factsOf(dir.file("names.kdb"));
            // The complete list of facts is added to each failed check, since a missing fact is
            // usually explained by the one that stands in its place.
            std::string all;
            for (const std::string& s : facts) all += "  " + s + "\n";
            // Matches whole strings: a fact that differs only in its file or in the spacing of a
            // parameter list counts as missing.
            for (const std::string& want : f.facts) EXPECT_TRUE(facts.count(want)) << title << ": " << want << "\n" << all;
            for (const std::string& bad : f.never) EXPECT_FALSE(facts.count(bad)) << title << ": " << bad << "\n" << all;
            // Asked in both orders too, so the rows of a listing and the messages for unknown
            // names must not depend on the order either.
            for (const Diag& d : f.diags) {
                // Receives standard error apart from the listing in shown.out, and is declared
                // inside the loop so that each query starts with an empty text.
                std::string err;
                RunResult shown = runProgramErr("kendiag", {"-db", "names.kdb", "-entity", d.entity, "-view", "XRef"},
                                                dir.path(), &err);
                // Not fatal, so after a wrong status the text is still compared, and both appear
                // in the report.
                EXPECT_EQ(shown.status, d.status) << title << ": " << d.entity << "\n" << err << shown.out;
                // The two outputs are joined before the search, so an entry need not say which
                // stream its text comes from. An ambiguous name, for instance, exits with 0 yet is
                // recognised by its hint.
                EXPECT_NE((err + shown.out).find(d.says), std::string::npos)
                    << title << ": " << d.entity << "\n" << err << shown.out;
            }
        }
    }
}

// A class browser lists the enumerators of its own nested enumeration only,
// where another header's class nests one of the same name.
TEST(QualifiedNames, ClassMembersHoldTheirOwnNestedEnumerators)
{
    // Only the two files matter here. What is checked is the member list read through the library,
    // which the fact strings and kendiag listings do not cover, so the expectations stay empty.
    const Fixture f = {"nested enumerations",
                       {{"a.h", "struct Fmt {\n  enum value { Plain, Single };\n};\n"},
                        {"b.h", "struct Kind {\n  enum value { None, Map };\n};\n"}},
                       {},
                       {},
                       {}};
    // Both orders are needed because the two enumerations are both called value: a.h comes first
    // in one run and b.h in the other, so a mix-up that favours whichever is met first, or last,
    // cannot stay hidden.
    for (bool reverse : {false, true}) {
        TempDir dir;
        ASSERT_EQ(kenc(dir, f, reverse).status, 0);
        // Here the database is read inside the test's own process, not by a separate program. Each
        // pass therefore goes through the full cycle of init, open, close and finish, so that the
        // second one does not start on the state of the first.
        pwInit();
        ASSERT_EQ(pwDbOpen(dir.file("names.kdb").c_str(), nullptr, nullptr), PW_OK);
        // Keyed by the plain class name, which is enough because Fmt and Kind differ; two classes
        // of one name would run together in one list. Declared inside the loop, so nothing is
        // carried over from the other order.
        std::map<std::string, std::vector<std::string>> members;
        int count = 0;
        KdbrEntity** classes = nullptr;
        pwclassList(&count, &classes);
        for (int i = 0; i < count; i++) {
            int n = 0;
            KdbrEntity** list = nullptr;
            pwclassMembers(classes[i], &n, &list);
            // Appending keeps the order in which the library returns the members, and the
            // comparisons below depend on that order.
            for (int k = 0; k < n; k++) members[pwEntityName(classes[i])].push_back(pwEntityName(list[k]));
        }
        // The whole list is compared, so both a missing and a foreign member fail: had Fmt taken
        // the enumerators of Kind, None and Map would appear here. The enumeration itself comes
        // first, then its enumerators as declared. If the class were not listed at all, the lookup
        // would give an empty list and the check would fail in the ordinary way.
        EXPECT_EQ(members["Fmt"], (std::vector<std::string>{"value", "Plain", "Single"})) << reverse;
        // The mirror case. Checking one class alone could pass by luck, since the enumerators of
        // one of the two would be right even if both classes were given the same ones.
        EXPECT_EQ(members["Kind"], (std::vector<std::string>{"value", "None", "Map"})) << reverse;
        // Closed once the comparisons are done and before the pass ends, while the directory that
        // holds the database still exists.
        pwDbClose();
        pwFinish();
    }
}

}  // namespace
