// What a name in a C++ function body reaches once every file is read, as
// C++ lookup finds it: the members of the class a member body belongs to
// (its header's declarations included) and of its bases, using-declarations
// of a class, the namespaces of the qualified name outward, and the
// namespaces of the arguments' classes and enumerations. Each fixture puts
// the class in a header and the bodies in a .cc, and is analysed in every
// order of its files.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

// Shared by a row of kMemberBodies and a row of kOperators, so a changed signature here also
// changes the facts expected there. The two write overloads take different numbers of arguments:
// m_w.write(s, n) passes two and can only mean write(const char*, int), which makes the
// one-argument overload a usable wrong answer. No function has a body, so the facts name them with
// @? in place of a file. The operator is a member, so a use such as m_w << "\n" is resolved
// through the class of its left operand.
const char* const kWriterHeader = "#include <string>\n"
                                  "class W {\npublic:\n  void write(const std::string& s);\n"
                                  "  void write(const char* s, int n);\n  W& operator<<(const char* s);\n};\n";

// A row holds a title, the files by name with their text, the facts that have to come out, and the
// facts that must not. In a fact a function carries its parameter types, spaced as in (const char
// *,int), and the file of its body: S::M(int)@a.cc. A function declared without a body in the
// fixture ends in @?, as W::write(const char *,int)@? does, and a call whose class was not found
// reads ?other@?. Giving a function a body, or moving the body to another file, therefore changes
// the facts that mention it.
const FactsFixture kMemberBodies[] = {
    {"a sibling overload called from an out-of-class member definition is not the caller",
     {{"a.h", "class S {\npublic:\n  int M(int t) const;\n  int M(int t, int* w) const;\n};\n"
              "class B {\npublic:\n  void f(int a);\n  void f(int a, int b);\n};\n"},
      {"a.cc", "#include \"a.h\"\nint S::M(int t) const { return M(t, 0) + 1; }\n"
               "int S::M(int t, int* w) const { return t; }\n"
               "void B::f(int a, int b) { f(a); }\nvoid B::f(int a) {}\n"}},
     {"S::M(int)@a.cc calls S::M(int,int *)@a.cc", "B::f(int,int)@a.cc calls B::f(int)@a.cc"},
     {"S::M(int)@a.cc calls S::M(int)@a.cc", "B::f(int,int)@a.cc calls B::f(int,int)@a.cc"}},
    {"a call qualified by a namespace, in the member body of a class the file does not show, names no member",
     {{"t.h", "namespace app {\nclass Str {\npublic:\n  Str(const char* s);\n};\nStr translate(const Str& s);\n"
              "Str translate(const char* s);\nclass Local {\npublic:\n  Str translate(const Str& s) const;\n"
              "  static Str with(const char* s);\n};\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace app {\nStr translate(const Str& s) { return s; }\n"
               "Str translate(const char* s) { return Str(s); }\n}\n"},
      {"l.cc", "namespace app {\nStr Local::with(const char* s) { return app::translate(s); }\n}\n"}},
     {"app::Local::with(const char *)@l.cc calls translate(const char *)@t.cc"},
     {"app::Local::with(const char *)@l.cc calls app::Local::translate(const Str &)@?"}},
    {"a data member the class's header declares keeps its type in the member bodies of another file",
     {{"w.h", kWriterHeader},
      {"h.h", "#include \"w.h\"\nclass H {\npublic:\n  void run(const char* s, int n);\n  W m_w;\n  W* m_p;\n};\n"},
      {"h.cc", "#include \"h.h\"\nvoid H::run(const char* s, int n) {\n  m_w.write(s, n);\n  m_p->write(s, n);\n"
               "  m_w << \"\\n\";\n}\n"}},
     {"H::run(const char *,int)@h.cc calls W::write(const char *,int)@?",
      "H::run(const char *,int)@h.cc calls W::operator<<(const char *)@?"},
     {"H::run(const char *,int)@h.cc calls W::write(const std::string &)@?"}},
    {"using Base::f brings the base's overloads beside the derived class's own",
     {{"b.h", "struct Base {\n  void f(int);\n  void f(const char*);\n};\n"},
      {"d.h", "#include \"b.h\"\nstruct Der : Base {\n  using Base::f;\n  void f(double);\n  void g();\n};\n"},
      {"d.cc", "#include \"d.h\"\nvoid Der::g() {\n  f(1);\n  f(\"x\");\n  f(2.5);\n}\n"},
      {"one.cc", "struct One {\n  void h(int);\n};\nstruct Two : One {\n  using One::h;\n  void h(double);\n"
                 "  void k() { h(1); }\n};\n"}},
     {"Der::g@d.cc calls Base::f(int)@?", "Der::g@d.cc calls Base::f(const char *)@?",
      "Der::g@d.cc calls Der::f(double)@?", "Two::k@one.cc calls One::h(int)@?"},
     {"Two::k@one.cc calls Two::h(double)@?"}},
    {"a braced list is one argument, whatever it holds",
     {{"l.h", "struct P {\n  int x, y;\n};\nstruct L {\n  void Set(P p, int b = 0);\n  void Set(double d, double e, "
              "double f);\n"
              "  void Run();\n};\n"},
      {"l.cc", "#include \"l.h\"\nvoid L::Run() {\n  Set({});\n  Set({1, 2}, 3);\n}\n"}},
     {"L::Run@l.cc calls L::Set(P,int)@?"},
     {"L::Run@l.cc calls L::Set(double,double,double)@?"}},
    {"assigning a pointer data member of the class's header calls no operator of its pointee",
     {{"w.h", "class W {\npublic:\n  W& operator=(const W& o) = delete;\n};\n"},
      {"h.h", "#include \"w.h\"\nclass H {\npublic:\n  void run(W* q);\n  W* m_p;\n};\n"},
      {"h.cc", "#include \"h.h\"\nvoid H::run(W* q) {\n  m_p = q;\n  m_p = nullptr;\n}\n"}},
     {"fn H::run(W *)@h.cc"},
     {"H::run(W *)@h.cc calls W::operator=(const W &)@?"}},
    {"a data member of a call's result followed by -> reaches the member of what its -> gives",
     {{"t.h", "#include <memory>\ntemplate <class T> struct Ptr {\n  T* operator->() const;\n};\nstruct Expr {\n"
              "  class Term;\n  Expr get(int s) const;\n  Ptr<Term> term;\n  std::unique_ptr<Term> owned;\n};\n"},
      {"t.cc", "#include \"t.h\"\nclass Expr::Term {\n public:\n  void other() {}\n};\n"
               "void u1(const Expr& e) { e.get(1).term->other(); }\nvoid u2(const Expr& e) { e.get(2).owned->other(); }\n"}},
     {"u1(const Expr &)@t.cc calls Expr::Term::other@t.cc", "u2(const Expr &)@t.cc calls Expr::Term::other@t.cc"},
     {"u1(const Expr &)@t.cc calls ?other@?", "u2(const Expr &)@t.cc calls ?other@?"}},
    {"a member called through the object new makes, in parentheses, is its class's",
     {{"t.h", "namespace ns {\nstruct T {\n  T();\n  T(int);\n  int f();\n};\n}\nstruct U {\n  int g();\n};\n"
              "struct V {\n  int f();\n  int g();\n};\n"},
      {"t.cc", "#include \"t.h\"\nint ns::T::f() { return 0; }\nint U::g() { return 1; }\n"},
      {"u.cc", "#include \"t.h\"\nint a() { return (new ns::T())->f(); }\nint b() { return (new U)->g(); }\n"
               "int c(int x) { return (new ns::T(x))->f(); }\n"
               "int d() {\n  using namespace ns;\n  return (new T)->f();\n}\n"}},
     {"a@u.cc calls ns::T::f@t.cc", "b@u.cc calls U::g@t.cc", "c(int)@u.cc calls ns::T::f@t.cc",
      "d@u.cc calls ns::T::f@t.cc"},
     {"a@u.cc calls ?f@?", "b@u.cc calls ?g@?", "d@u.cc calls ?f@?"}},
};

// Used by two rows of kNamespaces as a file that the calling .cc does not include. The template
// takes an argument of any type, so helper(1) and helper(2) would both fit it if the search went
// down from app into app::detail. C++ lookup goes outward from the point of use and does not enter
// a nested namespace unasked. In one row app::helper(int) is there to be found instead; in the
// other nothing is, and the expected fact merely states that app::D::run was recorded, so that the
// missing call is not due to a missing function.
const char* const kDetailHelper = "namespace app {\nnamespace detail {\ntemplate <class T> void helper(T t) {}\n}\n}\n";

const FactsFixture kNamespaces[] = {
    {"a class named with a namespace a using directive's namespace holds (video::Driver after using namespace "
     "irr), not where two namespaces hold a path of its name",
     {{"dev.h", "namespace irr {\nnamespace video {\nclass Driver {\npublic:\n  void draw(int);\n};\n}\n}\n"
                "namespace alt {\nnamespace gui {\nclass Pane {\npublic:\n  void show();\n};\n}\n}\n"
                "namespace old {\nnamespace gui {\nclass Pane {\npublic:\n  void show();\n};\n}\n}\n"},
      {"main.cc", "#include \"dev.h\"\nusing namespace irr;\nusing namespace alt;\n"
                  "void f(video::Driver* d, gui::Pane& p) { d->draw(1); p.show(); }\n"}},
     {"f(video::Driver *,gui::Pane &)@main.cc calls irr::video::Driver::draw(int)@?"},
     {"f(video::Driver *,gui::Pane &)@main.cc calls old::gui::Pane::show@?"}},
    {"nested classes of one name, in two classes of a namespace and in classes of one name in two namespaces, are "
     "each listed",
     {{"n.h", "namespace x {\nstruct A {\n  struct In {\n    void g();\n  };\n};\nstruct B {\n  struct In {};\n};\n}\n"
              "namespace y {\nstruct A {\n  struct In {\n    void g();\n  };\n};\n}\n"},
      {"n.cc", "#include \"n.h\"\nvoid x::A::In::g() {}\nvoid y::A::In::g() {}\n"
               "void use() { y::A::In i; i.g(); }\n"}},
     {"listed x::A::In@n.h", "listed x::B::In@n.h", "listed y::A::In@n.h", "use@n.cc calls y::A::In::g@n.cc"},
     {"use@n.cc calls x::A::In::g@n.cc"}},
    {"a temporary of a typedef of a class template's instance named with its namespace is made by the template's "
     "constructor",
     {{"v.h", "namespace irr {\nnamespace core {\ntemplate <class T> class vec {\npublic:\n  vec(T x, T y);\n};\n"
              "typedef vec<float> vecf;\n}\n}\n"},
      {"main.cc", "#include \"v.h\"\nusing namespace irr;\nvoid f() { core::vecf a = core::vecf(1, 2); }\n"
                  "void g() { irr::core::vecf b = irr::core::vecf(3, 4); }\n"}},
     {"f@main.cc calls irr::core::vec::vec(T,T)@?", "g@main.cc calls irr::core::vec::vec(T,T)@?"},
     {"f@main.cc calls ?vecf@?", "g@main.cc calls ?vecf@?"}},
    {"a qualifier in a member body is looked up from the member's class and namespace",
     {{"lib.h", "namespace lib {\nclass Shape {\npublic:\n  virtual void paint();\n};\n}\n"},
      {"app.h", "namespace app {\nclass Shape {\npublic:\n  virtual void paint();\n};\n"
                "class Square : public Shape {\npublic:\n  void paint();\n};\n}\n"},
      {"app.cc", "#include \"lib.h\"\n#include \"app.h\"\nvoid app::Square::paint() { Shape::paint(); }\n"}},
     {"app::Square::paint@app.cc calls app::Shape::paint@?"},
     {"app::Square::paint@app.cc calls lib::Shape::paint@?"}},
    {"a class named in a function of a namespace is the namespace's class",
     {{"k.h",
       "class K {\npublic:\n  void go();\n};\nnamespace ns {\nclass K {\npublic:\n  void go();\n};\nvoid i();\n}\n"},
      {"k.cc", "#include \"k.h\"\nvoid ns::i() {\n  K k;\n  k.go();\n}\n"}},
     {"i@k.cc calls ns::K::go@?"},
     {"i@k.cc calls K::go@?"}},
    {"a member body of a class with an unknown base keeps its namespace for free calls",
     {{"c.h", "namespace app {\nvoid helper(int n);\nclass C : public ext::Base {\npublic:\n  void run();\n};\n}\n"},
      {"c.cc", "#include \"c.h\"\nvoid app::C::run() { helper(1); }\n"},
      {"detail.h", kDetailHelper}},
     {"app::C::run@c.cc calls helper(int)@?"},
     {"app::C::run@c.cc calls helper(T)@detail.h"}},
    {"a member body never reaches a nested namespace's function in a file it does not include",
     {{"d.h", "namespace app {\nclass D : public ext::Base {\npublic:\n  void run();\n};\n}\n"},
      {"d.cc", "#include \"d.h\"\nvoid app::D::run() { helper(2); }\n"},
      {"detail.h", kDetailHelper}},
     {"fn app::D::run@d.cc"},
     {"app::D::run@d.cc calls helper(T)@detail.h"}},
    {"an object another file defines is the one of the name the using file's header declares",
     {{"a.h", "struct State {\n  void tick();\n};\nextern State g;\n"},
      {"a.cc", "#include \"a.h\"\nState g;\nvoid State::tick() {}\n"},
      {"b.cc", "struct Html {\n  void tick();\n};\nHtml g;\nvoid Html::tick() {}\nvoid put() { g.tick(); }\n"},
      {"c.cc", "#include \"a.h\"\nvoid more() { g.tick(); }\n"}},
     {"more@c.cc calls State::tick@a.cc", "put@b.cc calls Html::tick@b.cc"},
     {"more@c.cc calls Html::tick@b.cc", "more@c.cc calls ?tick@?"}},
    {"a data member of an object a header declares (extern, or static in a class) has its class in a file that sees "
     "only the header",
     {{"t.h", "namespace pi {\nstruct Pool {\n  int* alloc();\n};\nstruct State {\n  Pool exprs;\n  Pool* more;\n"
              "  void tick();\n};\nextern State g;\nextern State* gp;\nstruct Holder {\n  static State s;\n"
              "  State m;\n  void run();\n};\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace pi {\nState g;\nState* gp;\nState Holder::s;\n"
               "int* Pool::alloc() { return 0; }\nvoid State::tick() {}\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace pi {\nvoid a1() { g.exprs.alloc(); }\nvoid a2() { gp->exprs.alloc(); }\n"
               "void a3() { g.more->alloc(); }\nvoid a4() { Holder::s.exprs.alloc(); }\nvoid a5() { Holder::s.tick(); }\n"
               "void Holder::run() { m.exprs.alloc(); }\n}\nvoid b1() { pi::g.exprs.alloc(); }\n"}},
     {"a1@u.cc calls pi::Pool::alloc@t.cc", "a2@u.cc calls pi::Pool::alloc@t.cc", "a3@u.cc calls pi::Pool::alloc@t.cc",
      "a4@u.cc calls pi::Pool::alloc@t.cc", "a5@u.cc calls pi::State::tick@t.cc",
      "pi::Holder::run@u.cc calls pi::Pool::alloc@t.cc", "b1@u.cc calls pi::Pool::alloc@t.cc"},
     {}},
    {"a data member of the object of one name that the using file's header declares, beside another file's",
     {{"p.h", "namespace pa {\nstruct Pool {\n  int* alloc();\n};\nstruct PState {\n  Pool exprs;\n};\n"
              "extern PState g;\n}\n"},
      {"p.cc", "#include \"p.h\"\nnamespace pa {\nPState g;\nint* Pool::alloc() { return 0; }\n}\n"},
      {"r.cc", "namespace ra {\nstruct List {\n  int* alloc();\n};\nstruct HState {\n  List exprs;\n};\nHState g;\n"
               "int* List::alloc() { return 0; }\nvoid put() { g.exprs.alloc(); }\n}\n"},
      {"u.cc", "#include \"p.h\"\nnamespace pa {\nvoid use() { g.exprs.alloc(); }\n}\n"}},
     {"use@u.cc calls pa::Pool::alloc@p.cc", "put@r.cc calls ra::List::alloc@r.cc"},
     {"use@u.cc calls ra::List::alloc@r.cc"}},
    {"an object of a namespace is the one a use in that namespace finds, where a file of another namespace's object "
     "includes the same header",
     {{"a.h", "struct Other {\n  int alloc();\n};\nnamespace A {\nstruct SA {\n  Other exprs;\n};\nextern SA g;\n}\n"},
      {"b.h", "struct Pool {\n  int alloc();\n};\nnamespace B {\nstruct SB {\n  Pool exprs;\n};\nextern SB g;\n}\n"},
      {"a.cc", "#include \"a.h\"\n#include \"b.h\"\nnamespace A {\nSA g;\n}\nint Other::alloc() { return 2; }\n"},
      {"b.cc", "#include \"b.h\"\nnamespace B {\nSB g;\n}\nint Pool::alloc() { return 1; }\n"},
      {"u.cc", "#include \"b.h\"\nnamespace B {\nint f() { return g.exprs.alloc(); }\n}\n"
               "int h() { return B::g.exprs.alloc(); }\n"}},
     {"f@u.cc calls Pool::alloc@b.cc", "h@u.cc calls Pool::alloc@b.cc"},
     {"f@u.cc calls Other::alloc@a.cc", "h@u.cc calls Other::alloc@a.cc"}},
    {"objects of one name in two namespaces of one file are two objects, each found from its namespace or by its "
     "qualifier",
     {{"p.h", "struct Pool {\n  int alloc();\n};\nstruct Other {\n  int alloc();\n};\n"},
      {"x.cc", "#include \"p.h\"\nnamespace qa {\nOther g;\n}\nnamespace qb {\nPool g;\n}\n"
               "namespace qa {\nint a() { return g.alloc(); }\n}\nnamespace qb {\nint b() { return g.alloc(); }\n}\n"
               "int c() { return qa::g.alloc(); }\nint d() { return qb::g.alloc(); }\n"
               "int Pool::alloc() { return 1; }\nint Other::alloc() { return 2; }\n"}},
     {"a@x.cc calls Other::alloc@x.cc", "b@x.cc calls Pool::alloc@x.cc", "c@x.cc calls Other::alloc@x.cc",
      "d@x.cc calls Pool::alloc@x.cc"},
     {"a@x.cc calls Pool::alloc@x.cc", "b@x.cc calls Other::alloc@x.cc", "c@x.cc calls Pool::alloc@x.cc",
      "d@x.cc calls Other::alloc@x.cc"}},
    {"a function's local object of the name is no object a file including the header sees",
     {{"p.h", "namespace pa {\nstruct Pool {\n  int* alloc();\n};\nstruct PState {\n  Pool exprs;\n};\n"
              "extern PState g;\n}\n"},
      {"p.cc", "#include \"p.h\"\nnamespace pa {\nPState g;\nint* Pool::alloc() { return 0; }\n}\n"},
      {"l.cc", "#include \"p.h\"\nint local() {\n  int g = 1;\n  return g;\n}\n"},
      {"u.cc", "#include \"p.h\"\nnamespace pa {\nvoid use() { g.exprs.alloc(); }\n}\n"}},
     {"use@u.cc calls pa::Pool::alloc@p.cc"},
     {}},
    {"another file's object used as an argument is the one its use's namespace finds, not another namespace's of "
     "the name",
     {{"t.h", "struct Foo {\n  int a;\n};\nstruct Bar {\n  int b;\n};\nvoid f(const Foo& x);\nvoid f(const Bar& x);\n"
              "namespace A {\nextern Foo g;\n}\nnamespace B {\nextern Bar g;\n}\n"},
      {"t.cc", "#include \"t.h\"\nvoid f(const Foo& x) {}\nvoid f(const Bar& x) {}\nnamespace A {\nFoo g;\n}\n"
               "namespace B {\nBar g;\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace B {\nvoid run() { f(g); }\nvoid other() { f(A::g); }\n}\n"
               "void top() { f(B::g); }\nnamespace A {\nvoid own() { f(g); }\n}\n"}},
     {"run@u.cc calls f(const Bar &)@t.cc", "other@u.cc calls f(const Foo &)@t.cc", "top@u.cc calls f(const Bar &)@t.cc",
      "own@u.cc calls f(const Foo &)@t.cc"},
     {"run@u.cc calls f(const Foo &)@t.cc", "other@u.cc calls f(const Bar &)@t.cc", "top@u.cc calls f(const Foo &)@t.cc",
      "own@u.cc calls f(const Bar &)@t.cc"}},
    {"a class named with an absolute or a namespace qualifier is the class of the namespace the qualifier names from "
     "the use, beside a class of the name in the using file's own namespace: temporaries, objects, static members, "
     "casts and parameters",
     {{"t.h", "namespace testing {\nclass Message {\n public:\n  Message();\n"
              "  template <typename T> Message& operator<<(const T& val) { return *this; }\n  void show() const;\n"
              "  static Message make();\n};\n}\n"},
      {"t.cc", "#include \"t.h\"\nnamespace testing {\nMessage::Message() {}\nvoid Message::show() const {}\n"
               "Message Message::make() { return Message(); }\n}\n"},
      {"u.cc", "#include \"t.h\"\nnamespace my_namespace {\nnamespace testing {\nclass Message {\n public:\n"
               "  Message();\n  Message& operator<<(int n);\n  void show() const;\n  static Message make();\n};\n"
               "void abs() {\n  ::testing::Message() << \"x\";\n  ::testing::Message m;\n  m.show();\n"
               "  ::testing::Message::make().show();\n}\n"
               "void cast(void* p) { static_cast<const ::testing::Message*>(p)->show(); }\n"
               "void param(const ::testing::Message& m) { m.show(); }\n"
               "void ptr(::testing::Message* p, const ::testing::Message* q) {\n  p->show();\n  q->show();\n}\n"
               "void rel() {\n  testing::Message() << 1;\n  testing::Message m;\n  m.show();\n}\n}\n}\n"
               "void top() {\n  ::testing::Message() << 2;\n  testing::Message m;\n  m.show();\n"
               "  testing::Message::make();\n}\n"}},
     {"abs@u.cc calls testing::Message::Message@t.cc", "abs@u.cc calls testing::Message::operator<<(const T &)@t.h",
      "abs@u.cc calls testing::Message::show@t.cc", "abs@u.cc calls testing::Message::make@t.cc",
      "cast(void *)@u.cc calls testing::Message::show@t.cc",
      "param(const::testing::Message &)@u.cc calls testing::Message::show@t.cc",
      "ptr(::testing::Message *,const::testing::Message *)@u.cc calls testing::Message::show@t.cc",
      "rel@u.cc calls my_namespace::testing::Message::Message@?",
      "rel@u.cc calls my_namespace::testing::Message::operator<<(int)@?",
      "rel@u.cc calls my_namespace::testing::Message::show@?", "top@u.cc calls testing::Message::Message@t.cc",
      "top@u.cc calls testing::Message::operator<<(const T &)@t.h", "top@u.cc calls testing::Message::show@t.cc",
      "top@u.cc calls testing::Message::make@t.cc"},
     {"abs@u.cc calls my_namespace::testing::Message::show@?", "abs@u.cc calls my_namespace::testing::Message::make@?",
      "ptr(::testing::Message *,const::testing::Message *)@u.cc calls my_namespace::testing::Message::show@?",
      "rel@u.cc calls testing::Message::show@t.cc"}},
    {"a type named through a class, written with its namespace, from inside the namespace, through a typedef of the "
     "class or nested deeper, is the one that class (or its base) declares, never another class's of the name",
     {{"h.h", "namespace a {\nstruct Impl {\n  int get() const;\n};\nstruct Box {\n  typedef Impl value_type;\n};\n"
              "struct Outer {\n  struct Inner {\n    typedef Impl T;\n  };\n};\nstruct Der : Box {};\n}\n"
              "namespace b {\nstruct Impl {\n  int get() const;\n};\nstruct Box {\n  typedef Impl value_type;\n};\n"
              "struct Outer {\n  struct Inner {\n    typedef Impl T;\n  };\n};\nstruct Der : Box {};\n}\n"
              "struct P {\n  struct Node {\n    int size() const;\n  };\n};\n"
              "struct Q {\n  struct Node {\n    int size() const;\n  };\n};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::get() const { return 1; }\nint b::Impl::get() const { return 2; }\n"
               "int P::Node::size() const { return 3; }\nint Q::Node::size() const { return 4; }\n"},
      {"u.cc", "#include \"h.h\"\nint param(const b::Box::value_type& e) { return e.get(); }\n"
               "int local() {\n  b::Box::value_type e;\n  return e.get();\n}\n"
               "int ptr(b::Box::value_type* p) { return p->get(); }\n"
               "int cast(void* p) { return static_cast<b::Box::value_type*>(p)->get(); }\n"
               "typedef b::Box BB;\nint alias(BB::value_type e) { return e.get(); }\n"
               "namespace b {\nint inside(Box::value_type e) { return e.get(); }\n"
               "int deeper(Outer::Inner::T e) { return e.get(); }\n}\n"
               "int nested(b::Outer::Inner::T& e) { return e.get(); }\n"
               "int base(b::Der::value_type& e) { return e.get(); }\n"
               "typedef Q QQ;\nint node(QQ::Node& n) { return n.size(); }\n"}},
     {"param(const b::Box::value_type &)@u.cc calls b::Impl::get@d.cc", "local@u.cc calls b::Impl::get@d.cc",
      "ptr(b::Box::value_type *)@u.cc calls b::Impl::get@d.cc", "cast(void *)@u.cc calls b::Impl::get@d.cc",
      "alias(BB::value_type)@u.cc calls b::Impl::get@d.cc", "inside(Box::value_type)@u.cc calls b::Impl::get@d.cc",
      "deeper(Outer::Inner::T)@u.cc calls b::Impl::get@d.cc",
      "nested(b::Outer::Inner::T &)@u.cc calls b::Impl::get@d.cc",
      "base(b::Der::value_type &)@u.cc calls b::Impl::get@d.cc", "node(QQ::Node &)@u.cc calls Q::Node::size@d.cc"},
     {"param(const b::Box::value_type &)@u.cc calls a::Impl::get@d.cc", "local@u.cc calls a::Impl::get@d.cc",
      "ptr(b::Box::value_type *)@u.cc calls a::Impl::get@d.cc", "cast(void *)@u.cc calls a::Impl::get@d.cc",
      "alias(BB::value_type)@u.cc calls a::Impl::get@d.cc", "inside(Box::value_type)@u.cc calls a::Impl::get@d.cc",
      "deeper(Outer::Inner::T)@u.cc calls a::Impl::get@d.cc",
      "nested(b::Outer::Inner::T &)@u.cc calls a::Impl::get@d.cc",
      "base(b::Der::value_type &)@u.cc calls a::Impl::get@d.cc", "node(QQ::Node &)@u.cc calls P::Node::size@d.cc"}},
    {"a member type of a class template named through an instance is its target with the template's parameters "
     "the instance's arguments in their places (an object's, a pointer's and a parameter's type), an argument "
     "named from where it is written",
     {{"h.h", "namespace a {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "namespace b {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "template <class T> struct Holder {\n  typedef T value_type;\n  typedef T* pointer;\n"
              "  typedef const T& const_reference;\n};\n"
              "template <class K, class V> struct Map {\n  typedef V mapped_type;\n  typedef K key_type;\n};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::run() const { return 1; }\nint b::Impl::run() const { return 2; }\n"},
      {"u.cc", "#include \"h.h\"\nint local() {\n  Holder<b::Impl>::value_type x;\n  return x.run();\n}\n"
               "int ptr() {\n  Holder<b::Impl>::pointer p = 0;\n  return p->run();\n}\n"
               "int param(Holder<b::Impl>::const_reference e) { return e.run(); }\n"
               "int second(Map<a::Impl, b::Impl>::mapped_type& m) { return m.run(); }\n"
               "int first(Map<b::Impl, a::Impl>::key_type& k) { return k.run(); }\n"
               "namespace b {\nint inside(Holder<Impl>::value_type e) { return e.run(); }\n}\n"}},
     {"local@u.cc calls b::Impl::run@d.cc", "ptr@u.cc calls b::Impl::run@d.cc",
      "param(Holder<b::Impl>::const_reference)@u.cc calls b::Impl::run@d.cc",
      "second(Map<a::Impl,b::Impl>::mapped_type &)@u.cc calls b::Impl::run@d.cc",
      "first(Map<b::Impl,a::Impl>::key_type &)@u.cc calls b::Impl::run@d.cc",
      "inside(Holder<Impl>::value_type)@u.cc calls b::Impl::run@d.cc"},
     {"local@u.cc calls a::Impl::run@d.cc", "ptr@u.cc calls a::Impl::run@d.cc",
      "param(Holder<b::Impl>::const_reference)@u.cc calls a::Impl::run@d.cc",
      "second(Map<a::Impl,b::Impl>::mapped_type &)@u.cc calls a::Impl::run@d.cc",
      "first(Map<b::Impl,a::Impl>::key_type &)@u.cc calls a::Impl::run@d.cc",
      "inside(Holder<Impl>::value_type)@u.cc calls a::Impl::run@d.cc"}},
    {"a member type a class template inherits from its base template is the base's with the base's arguments as the "
     "class names them, the instance's in their places, through a base of fixed arguments and two bases deep",
     {{"h.h", "namespace a {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "namespace b {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "template <class T> struct Base {\n  typedef T value_type;\n  typedef T* pointer;\n};\n"
              "template <class T> struct Holder : Base<T> {};\n"
              "template <class U> struct Deep : public Holder<U> {};\n"
              "template <class T> struct Keeps : Base<b::Impl> {\n  typedef T own_type;\n};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::run() const { return 1; }\nint b::Impl::run() const { return 2; }\n"},
      {"u.cc", "#include \"h.h\"\nint local() {\n  Holder<b::Impl>::value_type x;\n  return x.run();\n}\n"
               "int ptr(Holder<b::Impl>::pointer p) { return p->run(); }\n"
               "int deep(Deep<b::Impl>::value_type& e) { return e.run(); }\n"
               "int keeps(Keeps<a::Impl>::value_type& e) { return e.run(); }\n"}},
     {"local@u.cc calls b::Impl::run@d.cc", "ptr(Holder<b::Impl>::pointer)@u.cc calls b::Impl::run@d.cc",
      "deep(Deep<b::Impl>::value_type &)@u.cc calls b::Impl::run@d.cc",
      "keeps(Keeps<a::Impl>::value_type &)@u.cc calls b::Impl::run@d.cc"},
     {"local@u.cc calls a::Impl::run@d.cc", "ptr(Holder<b::Impl>::pointer)@u.cc calls a::Impl::run@d.cc",
      "deep(Deep<b::Impl>::value_type &)@u.cc calls a::Impl::run@d.cc",
      "keeps(Keeps<a::Impl>::value_type &)@u.cc calls a::Impl::run@d.cc"}},
    {"a template parameter an instance leaves out is its default, named from the template's namespace, or the "
     "argument of the earlier parameter it names",
     {{"h.h", "namespace a {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "namespace b {\nstruct Impl {\n  int run() const;\n};\n"
              "template <class K, class V = Impl> struct Map {\n  typedef V mapped_type;\n  typedef K key_type;\n};\n}\n"
              "template <class K, class V = K> struct Same {\n  typedef V mapped_type;\n};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::run() const { return 1; }\nint b::Impl::run() const { return 2; }\n"},
      {"u.cc", "#include \"h.h\"\nint dflt(b::Map<int>::mapped_type& m) { return m.run(); }\n"
               "int given(b::Map<int, a::Impl>::mapped_type& m) { return m.run(); }\n"
               "int earlier(Same<b::Impl>::mapped_type& m) { return m.run(); }\n"
               "namespace a {\nint inside() {\n  b::Map<char>::mapped_type m;\n  return m.run();\n}\n}\n"}},
     {"dflt(b::Map<int>::mapped_type &)@u.cc calls b::Impl::run@d.cc",
      "given(b::Map<int,a::Impl>::mapped_type &)@u.cc calls a::Impl::run@d.cc",
      "earlier(Same<b::Impl>::mapped_type &)@u.cc calls b::Impl::run@d.cc", "inside@u.cc calls b::Impl::run@d.cc"},
     {"dflt(b::Map<int>::mapped_type &)@u.cc calls a::Impl::run@d.cc",
      "given(b::Map<int,a::Impl>::mapped_type &)@u.cc calls b::Impl::run@d.cc",
      "earlier(Same<b::Impl>::mapped_type &)@u.cc calls a::Impl::run@d.cc", "inside@u.cc calls a::Impl::run@d.cc"}},
    {"a pack of type parameters is a template's type parameter, beside a class of its name: a function's parameters "
     "of it are a pack, and an object made of it or a name qualified by it is no class's",
     {{"a.h", "struct A {\n  A(int n);\n  int run() const;\n  static int count();\n};\n"},
      {"a.cc", "#include \"a.h\"\nA::A(int n) {}\nint A::run() const { return 1; }\nint A::count() { return 2; }\n"},
      {"t.h", "#include \"a.h\"\nint sum(int a, int b);\n"
              "template <class... A> int each(A&&... a) { return sum(a.run()...); }\n"
              "template <typename... A> int make(int n) { return sum(A(n).run()...); }\n"
              "template <class... A> int stat() { return sum(A::count()...); }\n"
              "template <class... A> struct Tuple {\n  int all(const A&... a) const { return sum(a.run()...); }\n};\n"},
      {"u.cc", "#include \"a.h\"\nint use(A& x) { return x.run() + A::count(); }\n"}},
     {"use(A &)@u.cc calls A::run@a.cc", "use(A &)@u.cc calls A::count@a.cc",
      "each(A &&,...)@t.h calls sum(int,int)@?", "fn Tuple::all(const A &,...)@t.h"},
     {"make(int)@t.h calls ?A@?", "make(int)@t.h calls A::A(int)@a.cc", "make(int)@t.h calls A::run@a.cc",
      "stat@t.h calls ?A::count@?", "stat@t.h calls A::count@a.cc", "each(A &&,...)@t.h calls A::run@a.cc"}},
    {"a call written in a default argument is the declaring function's, in a declaration and in a definition",
     {{"clock.h", "namespace os {\nstruct Tm {\n  int h;\n};\nTm now();\nTm now(int zone);\n"
                  "int offset(const Tm& t = os::now());\n"
                  "inline int shift(int z, const Tm& t = now(0)) { return z + t.h; }\n}\n"},
      {"clock.cc", "#include \"clock.h\"\nnamespace os {\nTm now() { return Tm(); }\nTm now(int zone) { return Tm(); }\n"
                   "int offset(const Tm& t) { return t.h; }\n}\n"},
      {"use.cc", "#include \"clock.h\"\nint use() { return os::offset() + os::shift(1); }\n"}},
     {"offset(const Tm &)@clock.cc calls now@clock.cc", "shift(int,const Tm &)@clock.h calls now(int)@clock.cc"},
     {"use@use.cc calls now@clock.cc", "use@use.cc calls now(int)@clock.cc"}},
};

// Classes A and B whose data members v are of two classes, Impl and Other,
// each with a member get of its own; D derives from A.
const char* const kTwoVs = "struct Impl {\n  void get();\n};\nstruct Other {\n  void get();\n};\n"
                           "struct A {\n  Impl v;\n};\nstruct B {\n  Other v;\n};\nstruct D : A {};\n";
// Goes with kTwoVs, which has to be stored as s.h for the include to match. It gives both get
// functions a body, so the facts can name them with @s.cc rather than @?. The two have the same
// name and no parameters: neither the number nor the types of the arguments can choose between
// them, and a right answer has to come from the class of the object. Renaming one of them, or
// giving it a parameter, would let a row pass without the data member's type having been worked
// out.
const char* const kTwoGets = "#include \"s.h\"\nvoid Impl::get() {}\nvoid Other::get() {}\n";

// The path to follow in a row is object, data member, type of the member, function. For f(A& x), x
// is an A, A::v is an Impl, auto& e takes that type, and e.get() is Impl::get; for g(B& y) the
// same steps end at Other::get. In the template rows the member's type is a parameter that has to
// be replaced first: in Box<b::Impl>, T v becomes b::Impl and T* p a pointer to it. Fixed is no
// template itself, but its base Base<b::Impl> settles v, the result of get() and value_type alike.
const FactsFixture kDataMembers[] = {
    {"a data member reached through an object, beside the data member of its name of another class in the file",
     {{"s.h", kTwoVs},
      {"s.cc", kTwoGets},
      {"u.cc", "#include \"s.h\"\nvoid f(A& x) {\n  auto& e = x.v;\n  e.get();\n}\nvoid g(B& y) { y.v.get(); }\n"}},
     {"f(A &)@u.cc calls Impl::get@s.cc", "g(B &)@u.cc calls Other::get@s.cc"},
     {"f(A &)@u.cc calls Other::get@s.cc", "g(B &)@u.cc calls Impl::get@s.cc", "g(B &)@u.cc calls ?get@?"}},
    {"through \"->\", through a base, and through locals of one name and two classes in two functions",
     {{"s.h", kTwoVs},
      {"s.cc", kTwoGets},
      {"u.cc", "#include \"s.h\"\nvoid c(B* y) {\n  const auto& e = y->v;\n  e.get();\n}\n"
               "void d(D& d) {\n  auto& e = d.v;\n  e.get();\n}\n"
               "void h1() {\n  A a;\n  auto& e = a.v;\n  e.get();\n}\nvoid h2() {\n  B a;\n  auto& e = a.v;\n  e.get();\n}\n"}},
     {"c(B *)@u.cc calls Other::get@s.cc", "d(D &)@u.cc calls Impl::get@s.cc", "h1@u.cc calls Impl::get@s.cc",
      "h2@u.cc calls Other::get@s.cc"},
     {"c(B *)@u.cc calls Impl::get@s.cc", "d(D &)@u.cc calls Other::get@s.cc", "h1@u.cc calls Other::get@s.cc",
      "h2@u.cc calls Impl::get@s.cc"}},
    {"the same, where the using file only declares the classes",
     {{"s.h", kTwoVs},
      {"s.cc", kTwoGets},
      {"u.cc", "struct A;\nstruct B;\nstruct D;\nvoid f(A& x) {\n  auto& e = x.v;\n  e.get();\n}\n"
               "void g(B& y) { y.v.get(); }\nvoid c(B* y) {\n  const auto& e = y->v;\n  e.get();\n}\n"
               "void d(D& d) {\n  auto& e = d.v;\n  e.get();\n}\n"}},
     {"f(A &)@u.cc calls Impl::get@s.cc", "g(B &)@u.cc calls Other::get@s.cc", "c(B *)@u.cc calls Other::get@s.cc",
      "d(D &)@u.cc calls Impl::get@s.cc"},
     {"f(A &)@u.cc calls Other::get@s.cc", "g(B &)@u.cc calls Impl::get@s.cc", "c(B *)@u.cc calls Impl::get@s.cc",
      "d(D &)@u.cc calls Other::get@s.cc"}},
    {"through an auto pointer holding the data member's address",
     {{"s.h", kTwoVs},
      {"s.cc", kTwoGets},
      {"u.cc", "#include \"s.h\"\nvoid p(A& x) {\n  auto* q = &x.v;\n  q->get();\n}\n"
               "void r(B* y) {\n  const auto* q = &y->v;\n  q->get();\n}\n"}},
     {"p(A &)@u.cc calls Impl::get@s.cc", "r(B *)@u.cc calls Other::get@s.cc"},
     {"p(A &)@u.cc calls ?get@?", "r(B *)@u.cc calls ?get@?"}},
    {"a data member of a class template's instance is of the type the instance's argument makes it, through \".\", "
     "\"->\" and a local object",
     {{"h.h", "namespace a {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "namespace b {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "template <class T> struct Box {\n  T v;\n  T* p;\n};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::run() const { return 1; }\nint b::Impl::run() const { return 2; }\n"},
      {"u.cc", "#include \"h.h\"\nvoid dot(Box<b::Impl>& bx) { bx.v.run(); }\n"
               "void dotp(Box<b::Impl>& bx) { bx.p->run(); }\n"
               "void arrow(Box<b::Impl>* bx) { bx->v.run(); }\nvoid arrowp(Box<b::Impl>* bx) { bx->p->run(); }\n"
               "void local() {\n  Box<b::Impl> bx;\n  bx.v.run();\n}\n"}},
     {"dot(Box<b::Impl> &)@u.cc calls b::Impl::run@d.cc", "dotp(Box<b::Impl> &)@u.cc calls b::Impl::run@d.cc",
      "arrow(Box<b::Impl> *)@u.cc calls b::Impl::run@d.cc", "arrowp(Box<b::Impl> *)@u.cc calls b::Impl::run@d.cc",
      "local@u.cc calls b::Impl::run@d.cc"},
     {"dot(Box<b::Impl> &)@u.cc calls a::Impl::run@d.cc", "dotp(Box<b::Impl> &)@u.cc calls a::Impl::run@d.cc",
      "arrow(Box<b::Impl> *)@u.cc calls a::Impl::run@d.cc", "arrowp(Box<b::Impl> *)@u.cc calls a::Impl::run@d.cc",
      "local@u.cc calls a::Impl::run@d.cc", "local@u.cc calls ?run@?"}},
    {"a data member, a member's result and a member type reached through a base of an instance are of the types the "
     "instance's arguments make them, through a class template's base, two bases deep and a class's base of fixed "
     "arguments",
     {{"h.h", "namespace a {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "namespace b {\nstruct Impl {\n  int run() const;\n};\n}\n"
              "template <class T> struct Base {\n  typedef T value_type;\n  T v;\n  T get();\n};\n"
              "template <class T> struct Holder : Base<T> {};\n"
              "template <class U> struct Deep : public Holder<U> {};\n"
              "struct Fixed : Base<b::Impl> {};\n"},
      {"d.cc", "#include \"h.h\"\nint a::Impl::run() const { return 1; }\nint b::Impl::run() const { return 2; }\n"},
      {"u.cc", "#include \"h.h\"\nvoid field() {\n  Holder<b::Impl> h;\n  h.v.run();\n}\n"
               "void result(Holder<b::Impl>& h) { h.get().run(); }\n"
               "void deep(Deep<b::Impl>* d) { d->v.run(); }\n"
               "void fixed(Fixed& f) { f.v.run(); }\n"
               "void fixedResult(Fixed& f) { f.get().run(); }\n"
               "void fixedType() {\n  Fixed::value_type x;\n  x.run();\n}\n"}},
     {"field@u.cc calls b::Impl::run@d.cc", "result(Holder<b::Impl> &)@u.cc calls b::Impl::run@d.cc",
      "deep(Deep<b::Impl> *)@u.cc calls b::Impl::run@d.cc", "fixed(Fixed &)@u.cc calls b::Impl::run@d.cc",
      "fixedResult(Fixed &)@u.cc calls b::Impl::run@d.cc", "fixedType@u.cc calls b::Impl::run@d.cc"},
     {"field@u.cc calls a::Impl::run@d.cc", "result(Holder<b::Impl> &)@u.cc calls a::Impl::run@d.cc",
      "deep(Deep<b::Impl> *)@u.cc calls a::Impl::run@d.cc", "fixed(Fixed &)@u.cc calls a::Impl::run@d.cc",
      "fixedResult(Fixed &)@u.cc calls a::Impl::run@d.cc", "fixedType@u.cc calls a::Impl::run@d.cc"}},
};

// The call paint(c) stands in namespace app, where paint(int) is declared, and an unscoped
// enumeration converts to int. A lookup that ignored the argument's namespace would thus find a
// function that fits and report a plausible but wrong call. C++ also searches the namespace of the
// argument's enumeration, here gfx, and paint(Color) wins because it needs no conversion. Both
// functions are free, so their facts show no namespace and differ by the parameter alone; neither
// has a body, hence @? on both.
const FactsFixture kArguments[] = {
    {"a call finds the functions of its enumeration argument's namespace beside its own namespace's",
     {{"gfx.h", "namespace gfx {\nenum Color { Red, Blue };\nvoid paint(Color c);\n}\n"},
      {"use.cc", "#include \"gfx.h\"\nnamespace app {\nvoid paint(int n);\nvoid f(gfx::Color c) { paint(c); }\n}\n"}},
     {"f(gfx::Color)@use.cc calls paint(Color)@?"},
     {"f(gfx::Color)@use.cc calls paint(int)@?"}},
};

// In the first row the decoy is other::operator<<, whose double parameter an enumerator could
// convert to. Nothing in the call leads to namespace other, though: the operands belong to io, and
// the using directive names io. The right operator takes Manip itself and has its body in io.cc.
// In the second row the left operand m_out is declared in Base, so its class W is reached from
// Der::run through the base class and then through the header that base.h includes. That row has
// no forbidden facts and checks that the call is there.
const FactsFixture kOperators[] = {
    {"an enumerator as the right operand finds the operator of its enumeration's namespace",
     {{"io.h", "namespace io {\nclass Writer {\npublic:\n  void put(int c);\n};\nenum Manip { Begin, End };\n"
               "Writer& operator<<(Writer& w, Manip m);\n}\n"
               "namespace other {\nio::Writer& operator<<(io::Writer& w, double d);\n}\n"},
      {"io.cc", "#include \"io.h\"\nnamespace io {\nWriter& operator<<(Writer& w, Manip m) { return w; }\n}\n"},
      {"use.cc", "#include \"io.h\"\nusing namespace io;\nvoid f(Writer& out) { out << Begin; }\n"
                 "void g(io::Writer& out) { out << io::End; }\n"}},
     {"f(Writer &)@use.cc calls operator<<(Writer &,Manip)@io.cc",
      "g(io::Writer &)@use.cc calls operator<<(Writer &,Manip)@io.cc"},
     {"f(Writer &)@use.cc calls operator<<(io::Writer &,double)@?",
      "g(io::Writer &)@use.cc calls operator<<(io::Writer &,double)@?"}},
    {"a member inherited from a base is the left operand of an operator in a derived class's body",
     {{"w.h", kWriterHeader},
      {"base.h", "#include \"w.h\"\nclass Base {\nprotected:\n  W m_out;\n};\n"
                 "class Der : public Base {\npublic:\n  void run();\n};\n"},
      {"der.cc", "#include \"base.h\"\nvoid Der::run() { m_out << \"x\"; }\n"}},
     {"Der::run@der.cc calls W::operator<<(const char *)@?"},
     {}},
};

// Two classes of one name that the using file cannot tell apart.
const std::map<std::string, std::string> kTwoHiddenKs = {{"a.h", "namespace x {\nstruct K {\n  void go();\n};\n}\n"},
                                                         {"b.h", "namespace y {\nstruct K {\n  void go();\n};\n}\n"},
                                                         {"use.cc", "void f(K& k) { k.go(); }\n"}};

// The using-declaration row depends on overload ranking. In Der::g, f(1) must reach Base::f(int):
// without "using Base::f" the derived f would hide both base overloads, and 1 would be converted
// for Der::f(double). With it, the three calls f(1), f("x") and f(2.5) go to three different
// functions. The braced-list row depends on counting: Set({1, 2}, 3) has two arguments, which fits
// Set(P, int), while counting the comma inside the braces would give three and pick the overload
// of three doubles.
TEST(NameLookup, MemberBodiesSeeTheirClassItsBasesAndUsingDeclarations)
{
    // The forbidden facts do work that the expected ones cannot. If M(t, 0) in S::M(int) were
    // recorded against both overloads, the expected call to S::M(int,int *) would still be
    // present, and only the listed call of S::M(int) to itself would show the mistake. The pointer
    // assignment row goes further: its expected fact just says that H::run exists, and the point
    // of the row lies in the absence of a call to W::operator=. A new row of that kind needs such
    // an existence fact too, or it would also hold for a function that was not read.
    for (const FactsFixture& f : kMemberBodies) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

TEST(NameLookup, ACallThroughAConstDataMemberOfTheHeaderTakesTheConstOverload)
{
    // H::run is itself not const, so the constness has to come from the declared types of the data
    // members. m_cp is a pointer to const W and m_c is a const W, which makes both calls in run
    // take get() const. m_p points to a plain W, so put takes the other overload, and the const
    // one is forbidden for it. The declarations stand in h.h while the calls stand in h.cc, so the
    // const in a member's declaration has to be kept from one file to the other.
    expectFactsInEveryOrder("const members of the class's header",
                            {{"h.h", "class W {\npublic:\n  int get();\n  int get() const;\n};\nclass H {\npublic:\n"
                                     "  void run();\n  void put();\n  const W* m_cp;\n  W* m_p;\n  const W m_c;\n};\n"},
                             {"h.cc", "#include \"h.h\"\nvoid H::run() {\n  m_cp->get();\n  m_c.get();\n}\n"
                                      "void H::put() { m_p->get(); }\n"}},
                            {"H::run@h.cc calls W::get@? const", "H::put@h.cc calls W::get@?"},
                            {"H::put@h.cc calls W::get@? const"}, constCallsOf);
    // A pointer to const auto holding the address of a data member, in a
    // file that includes the classes and in one that only declares them.
    const char* const uses = "void arrow(b::H* y) {\n  const auto* q = &y->v;\n  q->get();\n}\n"
                             "void dot(b::H& x) {\n  const auto* q = &x.v;\n  q->get();\n}\n"
                             "void plain(b::H& x) {\n  auto* q = &x.v;\n  q->get();\n}\n";
    // The same three functions are analysed in two files, and the @u.cc or @f.cc in the facts
    // tells them apart. In f.cc b::H is only declared, so the type of its member v has to come
    // from h.h. The parameter y is a pointer to a plain H, which makes &y->v a W*; "const auto*"
    // then turns q into a pointer to const W, and get() const is called. In plain, "auto*" adds no
    // const and the other overload is right. a::W has the same two overloads, so a wrong namespace
    // shows as well. std::string is needed because two character pointers cannot be joined with +.
    expectFactsInEveryOrder(
        "const auto pointers to data members",
        {{"h.h", "namespace a {\nstruct W {\n  int get();\n  int get() const;\n};\n}\n"
                 "namespace b {\nstruct W {\n  int get();\n  int get() const;\n};\nstruct H {\n  W v;\n};\n}\n"},
         {"u.cc", std::string("#include \"h.h\"\n") + uses},
         {"f.cc", std::string("namespace b {\nstruct H;\n}\n") + uses}},
        {"arrow(b::H *)@u.cc calls b::W::get@? const", "dot(b::H &)@u.cc calls b::W::get@? const",
         "plain(b::H &)@u.cc calls b::W::get@?", "arrow(b::H *)@f.cc calls b::W::get@? const",
         "dot(b::H &)@f.cc calls b::W::get@? const", "plain(b::H &)@f.cc calls b::W::get@?"},
        {"arrow(b::H *)@u.cc calls a::W::get@? const", "dot(b::H &)@u.cc calls a::W::get@? const",
         "plain(b::H &)@u.cc calls b::W::get@? const", "arrow(b::H *)@f.cc calls a::W::get@? const",
         "dot(b::H &)@f.cc calls a::W::get@? const", "plain(b::H &)@f.cc calls b::W::get@? const"},
        constCallsOf);
}

TEST(NameLookup, NamesAreFoundFromWhereTheyAreWritten)
{
    // The row on default arguments expects the call where the default is written. use() calls
    // os::offset() without arguments, so now() runs on its behalf, yet the fact belongs to offset
    // and is forbidden for use. offset is reported in clock.cc, where its body is, although the
    // default stands in clock.h; shift has its body in the header and is reported there. Rows with
    // an empty last list check only that their calls are found, so an additional wrong call in
    // them would pass unless it is listed.
    for (const FactsFixture& f : kNamespaces) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

TEST(NameLookup, ADataMemberIsTheOneOfTheClassOfTheObjectItIsReachedThrough)
{
    // Some rows forbid an unresolved call such as ?get@? instead of, or beside, a call to the
    // wrong class. In the auto pointer row, q is &x.v, so its type is that of the member with one
    // pointer added, and q->get() has to take that pointer off again to reach Impl::get. Failing
    // to work out the type would leave the bare name get, which is the result listed as forbidden
    // there. When adding a row, list whichever of the two wrong results the case could give.
    for (const FactsFixture& f : kDataMembers) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

// The argument is the single route to the right function here: use.cc has no using directive or
// using-declaration for gfx, and the call paint(c) carries no qualifier. Adding one of these to
// the fixture would let ordinary lookup find gfx::paint, and the row would then hold even if
// argument namespaces were ignored. The parameter is written gfx::Color, and the qualified
// spelling is kept in the caller's fact, f(gfx::Color)@use.cc, while paint(Color) shows the type
// as gfx.h spells it inside its own namespace.
TEST(NameLookup, CallsFindFunctionsOfTheirArgumentsNamespaces)
{
    // A further case needs just another row in kArguments, since the loop takes what the array
    // holds. By default a fatal Google Test assertion in a called function returns from that
    // function and not from the test, so a row that fails in the helper does not keep later rows
    // from running.
    for (const FactsFixture& f : kArguments) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

// The two callers of the first row write the enumerator in different ways. In f, Begin is bare and
// has to be found through "using namespace io" before its type is known; in g, io::End names its
// namespace. Both must be recognised as values of Manip, because an operand of unknown type gives
// no ground for preferring operator<<(Writer&, Manip) to the one taking a double. The facts keep
// the spelling of the parameter, so the callers appear as f(Writer &) and g(io::Writer &) although
// the type is the same.
TEST(NameLookup, OperatorsFindOperatorsOfTheirOperandsNamespaces)
{
    // The operator can be a free function or a member, and the facts differ accordingly:
    // operator<<(Writer &,Manip)@io.cc lists the left operand as a parameter, while
    // W::operator<<(const char *)@? names it by its class and lists the right operand alone. A new
    // row has to use the form that matches the declaration in its header. Cost matters when files
    // are added: a row of n files has n! orders, so three files have 6 and four have 24.
    for (const FactsFixture& f : kOperators) expectFactsInEveryOrder(f.title, f.files, f.facts, f.never);
}

// The name K in use.cc has no visible declaration, and x::K and y::K fit equally well, so C++
// itself offers no answer. What is held fast is that the tool settles on x::K::go and stays with
// it. A choice that followed the order of reading, or a container whose order shifts with the
// number of files, could give x in one run and y in another. The extra file declares no K and
// calls nothing, so any difference it made would come from its mere presence.
TEST(NameLookup, AnUnrelatedFileChangesNoChoice)
{
    // The lambda is called on the spot so that the finished map can be const. It works on a copy,
    // which leaves kTwoHiddenKs with its three files for the first round of the loop. A std::map
    // keeps its keys sorted, so "zz.cc" comes after "use.cc" and the other files keep their
    // relative places when the map is walked.
    const std::map<std::string, std::string> more = [] {
        std::map<std::string, std::string> m = kTwoHiddenKs;
        m["zz.cc"] = "void unrelated() {}\n";
        return m;
    }();
    // The list holds pointers, which saves copying the maps. Both must be const for this to
    // compile: auto needs one element type for the braced list, and the address of a non-const map
    // would have another type than that of kTwoHiddenKs. The size in the title, 3 and then 4,
    // tells which round has failed. Forbidding y::K::go matters as much as expecting x::K::go,
    // because a call recorded against both classes would satisfy the expected fact.
    for (const auto* files : {&kTwoHiddenKs, &more})
        expectFactsInEveryOrder("a class name no file declares visibly, with " + std::to_string(files->size()) +
                                    " files",
                                *files, {"f(K &)@use.cc calls x::K::go@?"}, {"f(K &)@use.cc calls y::K::go@?"});
}

}  // namespace
