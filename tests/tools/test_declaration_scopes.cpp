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
    {"an unqualified call finds the function of its own namespace, not another's of the name",
     {{"a.cc", "namespace a {\nvoid f(int) {}\n}\n"},
      {"b.cc", "namespace b {\nvoid f(int) {}\nvoid g() { f(1); }\n}\n"},
      {"use.cc", "namespace a {\nvoid h() { f(2); }\n}\nnamespace b {\nvoid k();\n}\nvoid b::k() { f(3); }\n"}},
     {"g@b.cc calls f(int)@b.cc", "h@use.cc calls f(int)@a.cc", "k@use.cc calls f(int)@b.cc"},
     {"g@b.cc calls f(int)@a.cc", "h@use.cc calls f(int)@b.cc", "k@use.cc calls f(int)@a.cc"}},
    {"a nested namespace's function is not seen from the namespace around it, however well it fits",
     {{"detail.cc", "namespace fmt {\nnamespace detail {\ntemplate <class T> void Format(T v) {}\n"
                    "void Format(float v, unsigned long n) {}\n}\n}\n"},
      {"fmt.cc", "namespace fmt {\nvoid Format(double v, unsigned long n) {}\n"
                 "void use(float v, unsigned long n) { Format(v, n); }\n}\n"}},
     {"use(float,unsigned long)@fmt.cc calls Format(double,unsigned long)@fmt.cc"},
     {"use(float,unsigned long)@fmt.cc calls Format(float,unsigned long)@detail.cc",
      "use(float,unsigned long)@fmt.cc calls Format(T)@detail.cc"}},
    {"using directives and declarations bring a namespace's functions in; a qualified call looks in its namespace",
     {{"alt.cc", "namespace alt {\nvoid init(int) {}\nvoid stop(int) {}\n}\n"},
      {"lib.cc", "namespace lib {\nvoid init(int) {}\nvoid stop(int) {}\n}\n"},
      {"app.cc", "namespace lib {\nvoid init(int);\nvoid stop(int);\n}\nusing namespace lib;\n"
                 "void start() { init(1); }\n"},
      {"end.cc", "namespace lib {\nvoid stop(int);\n}\nnamespace alt {\nvoid init(int);\n}\n"
                 "using lib::stop;\nvoid end() { stop(1); alt::init(2); }\n"}},
     {"start@app.cc calls init(int)@lib.cc", "end@end.cc calls stop(int)@lib.cc", "end@end.cc calls init(int)@alt.cc"},
     {"start@app.cc calls init(int)@alt.cc", "end@end.cc calls stop(int)@alt.cc", "end@end.cc calls init(int)@lib.cc"}},
    {"a call with an argument of a namespace's class finds that namespace's function too",
     {{"lib.h", "namespace lib {\nstruct Obj {\n  int n;\n};\nvoid f(Obj& o);\n}\n"},
      {"lib.cc", "#include \"lib.h\"\nnamespace lib {\nvoid f(Obj& o) {}\n}\n"},
      {"app.cc", "#include \"lib.h\"\nvoid f(int n) {}\nvoid use() {\n  lib::Obj o;\n  f(o);\n}\n"}},
     {"use@app.cc calls f(Obj &)@lib.cc"},
     {"use@app.cc calls f(int)@app.cc"}},
    {"a member reached through a call's result from classes of a namespace, the call brought in by using",
     {{"impl.h", "namespace lib {\nstruct Impl {\n  int cur();\n};\nImpl* GetImpl();\n}\n"},
      {"impl.cc", "#include \"impl.h\"\nnamespace lib {\nint Impl::cur() { return 0; }\nImpl* GetImpl() { return 0; }\n}\n"},
      {"use.cc", "#include \"impl.h\"\nusing lib::GetImpl;\nnamespace app {\nstruct Base;\nstruct A : Base {\n"
                 "  void run() { GetImpl()->cur(); }\n};\nstruct B : Base {\n  void run() { GetImpl()->cur(); }\n};\n}\n"}},
     {"app::A::run@use.cc calls lib::Impl::cur@impl.cc", "app::B::run@use.cc calls lib::Impl::cur@impl.cc",
      "app::A::run@use.cc calls GetImpl@impl.cc"},
     {}},
    {"a qualifier naming a namespace that declares only functions is no class",
     {{"ns.h", "namespace util {\nvoid helper();\nnamespace deep {\nvoid tool();\n}\n}\n"},
      {"ns.cc", "#include \"ns.h\"\nnamespace util {\nvoid helper() {}\nvoid deep::tool() {}\n}\n"},
      {"use.cc", "void go() {\n  util::helper();\n  util::deep::tool();\n}\n"}},
     {"go@use.cc calls helper@ns.cc", "go@use.cc calls tool@ns.cc"},
     {"Unknown Class Type ?util@?", "listed ?util@?", "Unknown Class Type ?deep@?", "listed ?deep@?"}},
    {"a using directive in a block brings its namespace in for the block's calls only, beside the outer names",
     {{"glob.cc", "void helper(double) {}\n"},
      {"lib.cc", "namespace lib {\nvoid helper(int) {}\n}\n"},
      {"use.cc", "namespace lib {\nvoid helper(int);\n}\nvoid helper(double);\n"
                 "void g() {\n  {\n    using namespace lib;\n    helper(1);\n  }\n}\n"
                 "void h() {\n  using namespace lib;\n  helper(2.0);\n}\n"
                 "void k() {\n  {\n    using namespace lib;\n  }\n  helper(3);\n}\n"}},
     {"g@use.cc calls helper(int)@lib.cc", "h@use.cc calls helper(double)@glob.cc",
      "k@use.cc calls helper(double)@glob.cc"},
     {"g@use.cc calls helper(double)@glob.cc", "h@use.cc calls helper(int)@lib.cc",
      "k@use.cc calls helper(int)@lib.cc"}},
    {"a using declaration in a block hides the outer functions of the name until the block ends",
     {{"glob.cc", "void helper(int) {}\n"},
      {"lib.cc", "namespace lib {\nvoid helper(long) {}\n}\n"},
      {"use.cc", "namespace lib {\nvoid helper(long);\n}\nvoid helper(int);\n"
                 "void g() {\n  using lib::helper;\n  helper(1);\n}\n"
                 "void k() {\n  {\n    using lib::helper;\n  }\n  helper(2);\n}\n"}},
     {"g@use.cc calls helper(long)@lib.cc", "k@use.cc calls helper(int)@glob.cc"},
     {"g@use.cc calls helper(int)@glob.cc", "k@use.cc calls helper(long)@lib.cc"}},
    {"a namespace alias of a function body names its namespace there and nowhere else",
     {{"lib.cc", "namespace lib {\nvoid helper(int) {}\n}\n"},
      {"old.cc", "namespace L {\nvoid helper(int) {}\n}\n"},
      {"use.cc", "namespace lib {\nvoid helper(int);\n}\nnamespace L {\nvoid helper(int);\n}\n"
                 "void g() {\n  namespace L = lib;\n  L::helper(1);\n}\nvoid k() {\n  L::helper(2);\n}\n"}},
     {"g@use.cc calls helper(int)@lib.cc", "k@use.cc calls helper(int)@old.cc"},
     {"g@use.cc calls helper(int)@old.cc", "k@use.cc calls helper(int)@lib.cc"}},
    {"a using directive in a namespace's function does not reach past a function of the name in that namespace",
     {{"lib.cc", "namespace lib {\nvoid helper(int) {}\n}\n"},
      {"app.cc", "namespace lib {\nvoid helper(int);\n}\nnamespace app {\nvoid helper(double) {}\n"
                 "void g() {\n  using namespace lib;\n  helper(1);\n}\n}\n"}},
     {"g@app.cc calls helper(double)@app.cc"},
     {"g@app.cc calls helper(int)@lib.cc"}},
    {"a call qualified by a namespace the file opens looks in that namespace only, whatever the file names",
     {{"alt.cc", "namespace alt {\nvoid helper(int) {}\n}\n"},
      {"lib.cc", "namespace lib {\nvoid helper(int) {}\n}\n"},
      {"use.cc", "namespace lib {\nvoid helper(int);\n}\nvoid g() {\n  lib::helper(1);\n}\n"}},
     {"g@use.cc calls helper(int)@lib.cc"},
     {"g@use.cc calls helper(int)@alt.cc"}},
    {"calls qualified by a namespace that the calling file never opens reach that namespace's functions",
     {{"lib.cc", "namespace lib {\nvoid helper(int) {}\nvoid helper(const char* s) {}\n"
                 "struct Item {\n  static int v();\n};\nint Item::v() { return 0; }\n}\n"},
      {"glob.cc", "void helper(int) {}\nstruct Item {\n  static int v();\n};\nint Item::v() { return 1; }\n"},
      {"b.cc", "#include \"lib.h\"\nvoid use() {\n  lib::helper(3);\n  lib::helper(\"x\");\n  lib::Item::v();\n}\n"}},
     {"use@b.cc calls helper(int)@lib.cc", "use@b.cc calls helper(const char *)@lib.cc",
      "use@b.cc calls lib::Item::v@lib.cc"},
     {"use@b.cc calls helper(int)@glob.cc", "use@b.cc calls Item::v@glob.cc", "Unknown Class Type ?lib@?",
      "listed ?lib@?"}},
    {"a source included as text lends its statics to the including file, never a third file's global of the name",
     {{"lib/d.c",
       "static int count;\nstatic int look(int k) { return k + count; }\nint rep(void) { return look(1); }\n"},
      {"lib/use.c", "#include \"d.c\"\nint client(void) {\n  count = 2;\n  return look(3);\n}\n"},
      {"main.c", "int count;\nint look(int k) { return k + 1; }\n"}},
     {"client(void)@use.c calls look(int)@d.c", "rep(void)@d.c calls look(int)@d.c", "client(void)@use.c Set count@d.c",
      "Function look(int)@main.c"},
     {"client(void)@use.c calls look(int)@main.c", "client(void)@use.c Set count@main.c"}},
    {"a class defined outside the class that declares it is that class's member, defined where it is written",
     {{"t.h", "struct Base {\n  virtual void v();\n};\nstruct A {\n  struct B;\n  B* make();\n};\n"},
      {"t.cc", "#include \"t.h\"\nstruct A::B : Base {\n  void f();\n  int n;\n};\nvoid A::B::f() { v(); }\n"
               "A::B* A::make() {\n  B* b = new B;\n  b->f();\n  return b;\n}\n"
               "void use(A::B* p) { p->f(); }\n"}},
     {"A@t.h Class Define A::B@t.cc", "A::B@t.cc -> Base@t.h", "A::B@t.cc Class Define A::B::n@t.cc",
      "A::B@t.cc Define A::B::f@t.cc", "A::B::f@t.cc calls Base::v@?", "A::make@t.cc calls A::B::f@t.cc",
      "use(A::B *)@t.cc calls A::B::f@t.cc"},
     {"A@t.h Declare A::B@t.cc", "listed B@t.cc", "Struct Type B@t.cc"}},
    {"a line of a use written as a macro the file does not define, with its arguments, declares no member of its own: "
     "the data member on the next line is declared",
     {{"p.h", "#include <memory>\nclass Pipe {\n public:\n  int write();\n\n private:\n  PUBLIC_IN_DLL (class Impl)\n"
              "  std::unique_ptr<Impl> impl;\n  int count;\n};\n"},
      {"p.cc", "#include \"p.h\"\nstruct Desc {\n  int get() const;\n};\nint Desc::get() const { return 0; }\n"
               "class Pipe::Impl {\n public:\n  Desc in;\n};\nint Pipe::write() { return impl->in.get() + count; }\n"}},
     {"Pipe@p.h Class Define Pipe::impl@p.h", "Private Member Object Pipe::impl@p.h",
      "Private Member Object Pipe::count@p.h", "Pipe::write@p.cc calls Desc::get@p.cc"},
     {}},
};

// Several rows let the wrong function fit better, so that matching arguments without looking at
// scopes fails. Format(v, n) with a float must reach Format(double,unsigned long), although detail
// holds one that takes a float, because lookup does not descend into a nested namespace. With
// "using lib::helper" in the block, helper(1) must reach helper(long), since the declaration hides
// the global helper(int). A using directive hides nothing at file scope: helper(2.0) sees both
// functions and takes the double. Once the block ends, helper(3) has only the global one left.
TEST(DeclarationScopes, KeywordsAndQualifiersDecideInEveryFileOrder)
{
    for (const FactsFixture& f : kFixtures) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never, entityFactsOf);
}

}  // namespace
