// A data member set, used or modified through an object, a pointer, "this"
// or by its name in a member body is the member of the class the code
// names (or of a base), whatever file declares the class, and an object
// named with its namespace is that namespace's: kendiag's references of
// each list every function that reaches it, and no function that reaches
// one of its name in another class or namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

// A member (as -entity names it, and the file that chooses it) and the
// references it must show: "Set f" for a Set from function f, one entry per
// reference, in any order.
struct MemberRefs {
    // Handed unchanged to -entity. Members of a named class are written with their class, as in
    // "outer::inner::z"; those of a class without a name have no qualifier to give and stand bare,
    // as "x" or "b" do.
    const char* entity;
    // An empty string means that the name alone must pick out one entity; otherwise it is the file
    // given to -file, such as "a/s.h" for the node::val of that folder. It must not be null,
    // because the test reads its first character to decide.
    const char* file;
    // Repeats count: two assignments in one function need two equal entries. A reference made by
    // an initializer at file scope comes from the file, so it is written "Set one.c" instead of
    // with a function's name.
    std::vector<std::string> refs;
};

// One small program together with the members to look up in it. The members share the program, so
// a row can also show that a reference counted for one class's member is absent from the other's
// list.
struct MemberFixture {
    // Passed to the helper that runs the orders, and the quickest way to find a row, since many
    // rows share one test.
    const char* title;
    // Path to text. A path may have a folder, which lets a row hold both a/s.h and b/s.h, while
    // two files of one row cannot have the same path. The map sorts by path, so the order in which
    // a row writes its files carries no meaning.
    std::map<std::string, std::string> files;
    // Only the members listed here are looked up; a member that a fixture's code touches but the
    // row leaves out is not checked.
    std::vector<MemberRefs> members;
};

// b is declared in Base, so m.b on an M must be counted for Base::b and not for a member of M. The
// static s is only declared here, and m.cc supplies its definition "int M::s;".
const char* const kClasses = "struct Base { int b; };\n"
                             "struct M : Base { int v; void set(); static int s; };\n";

// A reference list follows the written accesses one by one. For M::v in the first row, "v = 1" and
// "this->v = 2" give two "Set set", "m.v++" gives both "Modify other" and "Use other", and "k =
// p->v" gives the second "Use other". Each member on the way to an assigned one counts as set too:
// "p->next->val = 1" is a Set of node::next as well as of node::val. In an initializer, ".in.z =
// 3" likewise sets ops::in and inner::z.
const MemberFixture kFixtures[] = {
    {"through an object, a pointer and a reference, by name and through this in a member body, a base's and a "
     "static member",
     {{"m.h", kClasses},
      {"m.cc", "#include \"m.h\"\nint M::s;\n"
               "void M::set() { v = 1; this->v = 2; b = 3; this->b = 4; s = 5; }\n"},
      {"use.cc", "#include \"m.h\"\n"
                 "void other(M& m, M* p) { m.b = 1; p->b = 2; m.v++; int k = p->v; M::s = 3; }\n"}},
     {{"M::v", "", {"Set set", "Set set", "Modify other", "Use other", "Use other"}},
      {"Base::b", "", {"Set set", "Set set", "Set other", "Set other"}},
      {"M::s", "", {"Set set", "Set other"}}}},
    {"members of one name of two classes of one name in two namespaces",
     {{"a.h", "namespace x { struct A { int v; void f(); }; }\nnamespace y { struct A { int v; void f(); }; }\n"},
      {"a.cc", "#include \"a.h\"\nvoid x::A::f() { v = 1; }\nvoid y::A::f() { this->v = 2; }\n"},
      {"use.cc", "#include \"a.h\"\nvoid usey(y::A& a) { a.v = 3; }\nvoid usex(x::A* a) { a->v = 4; }\n"
                 "namespace y { void inner() { A a; a.v = 5; } }\n"}},
     {{"x::A::v", "", {"Set f", "Set usex"}}, {"y::A::v", "", {"Set f", "Set usey", "Set inner"}}}},
    {"a name two classes' member bodies set, each class's own, and one no class declares, the global",
     {{"p.h", "struct P { int n; void go(); };\nstruct Q { int n; void go(); };\n"},
      {"p.cc", "#include \"p.h\"\nvoid P::go() { n = 1; total = 2; }\nvoid Q::go() { n = 3; }\n"},
      {"g.cc", "int total;\nvoid reset() { total = 0; }\n"}},
     {{"P::n", "", {"Set go"}}, {"Q::n", "", {"Set go"}}, {"total", "g.cc", {"Set go", "Set reset"}}}},
    {"a member of a member, of an object, a pointer and a member of the class, through . and ->",
     {{"a.h", "struct Pt { int x; int y; };\nstruct Seg { Pt a; Pt b; Pt* p; };\n"
              "struct Owner { Seg s; Seg* next; void go(); };\n"},
      {"a.cc", "#include \"a.h\"\nvoid Owner::go() { s.a.x = 1; next->b.y = 2; s.p->x = 3; }\n"
               "void use(Seg& g, Seg* q) { g.a.x = 4; q->b.y = 5; }\n"}},
     {{"Pt::x", "", {"Set go", "Set go", "Set use"}},
      {"Pt::y", "", {"Set go", "Set use"}},
      {"Seg::a", "", {"Set go", "Set use"}},
      {"Seg::p", "", {"Set go"}}}},
    {"objects of one name in two namespaces, set with their namespace where the file never opens it",
     {{"g.h", "namespace ns { extern int g; }\nnamespace other { extern int g; }\n"},
      {"a.cc", "#include \"g.h\"\nnamespace ns { int g; }\n"},
      {"b.cc", "#include \"g.h\"\nnamespace other { int g; }\n"},
      {"use.cc", "#include \"g.h\"\nvoid f() { ns::g = 1; }\nvoid h() { other::g = 2; }\n"
                 "struct C { void m() { ns::g = 3; } };\n"}},
     {{"ns::g", "", {"Set f", "Set m"}}, {"other::g", "", {"Set h"}}}},
    {"C: members of structs through a pointer, a typedef of one, an array element and a member; structs of one "
     "name in two folders each their own",
     {{"a/s.h", "struct node { int val; struct node *next; };\ntypedef struct node *NodeP;\n"
                "struct outer { struct inner { int z; } in; };\n"},
      {"b/s.h", "struct node { long val; char *name; };\n"},
      {"a/one.c", "#include \"s.h\"\nint one(NodeP p, struct outer *o, struct node arr[], int i) {\n"
                  "  p->next->val = 1; arr[i].val = 2; o->in.z = 3; return p->val;\n}\n"},
      {"b/two.c", "#include \"s.h\"\nlong two(struct node *n) { n->val = 4; return (long)n->name; }\n"}},
     {{"node::val", "a/s.h", {"Set one", "Set one", "Use one"}},
      {"node::next", "a/s.h", {"Set one"}},
      {"node::val", "b/s.h", {"Set two"}},
      {"node::name", "b/s.h", {"Use two"}},
      {"outer::in", "", {"Set one"}},
      {"outer::inner::z", "", {"Set one"}}}},
    {"C: designated initializers, nested, chained, of array elements and of a compound literal, and a global of a "
     "header set through",
     {{"s.h", "struct gap { unsigned start, end; };\nstruct inner { int z; };\n"
              "struct ops { int (*open)(void); struct inner in; struct inner arr[2]; };\ntypedef struct ops ops_t;\n"
              "extern struct ops global_ops;\n"},
      {"one.c", "#include \"s.h\"\nstatic int my_open(void) { return 0; }\n"
                "static const struct gap tab[] = { { .start = 1, .end = 2 }, { .start = 3 } };\n"
                "const ops_t o = { .open = my_open, .in = { .z = 1 }, .arr = { [1] = { .z = 2 } }, .in.z = 3 };\n"
                "struct local { int a; struct { int b; } s; } l = { .a = 1, .s = { .b = 2 } };\n"
                "void f(void) { struct gap g = { .end = 5 }; global_ops.in.z = 6; }\n"
                "void k(void) { struct gap h = (struct gap){ .start = 9 }; }\n"},
      {"def.c", "#include \"s.h\"\nstruct ops global_ops;\n"}},
     {{"gap::start", "", {"Set one.c", "Set one.c", "Set k"}},
      {"gap::end", "", {"Set one.c", "Set f"}},
      {"ops::open", "", {"Set one.c"}},
      {"ops::in", "", {"Set one.c", "Set one.c", "Set f"}},
      {"ops::arr", "", {"Set one.c"}},
      {"inner::z", "", {"Set one.c", "Set one.c", "Set one.c", "Set f"}},
      {"local::a", "", {"Set one.c"}},
      {"b", "", {"Set one.c"}}}},
    {"C++: an object of a namespace that holds only objects, defined with its qualifier where the file does not see "
     "the namespace, is one object",
     {{"a.h", "namespace ns { extern int h; }\nnamespace y { struct B { int v; }; extern int g; }\n"},
      {"def.cc", "#include \"a.h\"\nint ns::h;\nint y::g;\n"},
      {"use.cc", "#include \"a.h\"\nvoid f() { ns::h = 3; y::g = 2; }\n"}},
     {{"ns::h", "", {"Set f"}}, {"y::g", "", {"Set f"}}}},
    {"C: members through a group, a macro's argument, a cast to another struct, a dereference and a function's "
     "result",
     {{"s.h", "struct A { int x; struct A *n; };\nstruct B { int x; };\nstruct A *get(void);\n"},
      {"one.c", "#include \"s.h\"\n#define X(o) ((o)->x)\n"
                "int f(struct B *b, struct A *a, void *v) {\n"
                "  ((struct A *)b)->x = 1;\n  (*a).x = 2;\n  get()->n = a;\n"
                "  return X(a) +\n    ((struct A *)v)->x + (b)->x;\n}\n"},
      {"def.c", "#include \"s.h\"\nstatic struct A one;\nstruct A *get(void) { return &one; }\n"}},
     {{"A::x", "", {"Set f", "Set f", "Use f", "Use f"}},
      {"A::n", "", {"Set f"}},
      {"B::x", "", {"Use f"}}}},
    {"C: structs without a name each their own, and members of anonymous unions and structs",
     {{"a.h", "typedef struct { int x; int y; } A;\n"},
      {"b.h", "typedef struct { int x; long z; } B;\n"},
      {"u.h", "struct U { int kind; union { int i; struct { float f; } in; }; struct { int a; }; struct { int m; } s; };\n"},
      {"one.c", "#include \"a.h\"\n#include \"b.h\"\n#include \"u.h\"\nint f(A *pa, B pb, struct U *u) {\n"
                "  pa->x = 1;\n  pb.x = 2;\n  u->i = 3;\n  u->a = 4;\n  u->s.m = 5;\n  return pa->y + (int)pb.z;\n}\n"
                "struct U g = { .kind = 1, .i = 2 };\n"}},
     {{"x", "a.h", {"Set f"}},
      {"x", "b.h", {"Set f"}},
      {"y", "", {"Use f"}},
      {"z", "", {"Use f"}},
      {"i", "", {"Set f", "Set one.c"}},
      {"a", "", {"Set f"}},
      {"s", "", {"Set f"}},
      {"m", "", {"Set f"}},
      {"kind", "", {"Set one.c"}}}},
    {"C: members of elements: of a member array, an array of pointers, a pointer indexed, a two-dimensional array",
     {{"s.h", "struct X { int z; };\nstruct U { struct X arr[4]; struct X *parr[4]; struct X *p; };\n"},
      {"one.c", "#include \"s.h\"\nint f(struct U *u, int i) {\n  u->arr[1].z = 1;\n  u->parr[i]->z = 2;\n"
                "  u->p[2].z = 3;\n  return u->p->z;\n}\n"},
      {"two.c", "#include \"s.h\"\nvoid g(int t, int i) {\n  struct X tests[2][3];\n  struct X *pp[2];\n"
                "  tests[t][i].z = 4;\n  pp[i]->z = 5;\n}\n"}},
     {{"z", "", {"Set f", "Set f", "Set f", "Use f", "Set g", "Set g"}}}},
    {"C: chains of members through an object or a function another file only declares, through a pointer "
     "moved by an offset, and through a pointer a pointer points to",
     {{"s.h", "struct leaf { int z; };\nstruct mid { struct leaf *y; struct leaf l; };\n"
              "struct in { struct mid *m; int x; };\nstruct node { struct in *n; struct in arr[2]; int v; };\n"
              "struct node *get(void);\nextern struct node *cur;\nextern struct node table[4];\n"},
      {"one.c", "#include \"s.h\"\nint f(struct node *p, int i, struct node **pp) {\n  get()->n->m->y->z = 1;\n"
                "  cur->n->x = 2;\n  table[1].arr[i].m->l.z = 3;\n  (p + 1)->n->x = 4;\n  (*pp)->v = 5;\n"
                "  i = (*(p + 2)).v + (*get()).v;\n"
                "  return (p - i)->v + (cur + i)->v + get()->arr[0].x;\n}\n"}},
     {{"leaf::z", "", {"Set f", "Set f"}},
      {"in::x", "", {"Set f", "Set f", "Use f"}},
      {"in::m", "", {"Set f", "Set f"}},
      {"node::n", "", {"Set f", "Set f", "Set f"}},
      {"node::v", "", {"Set f", "Use f", "Use f", "Use f", "Use f"}},
      {"node::arr", "", {"Set f", "Use f"}},
      {"mid::y", "", {"Set f"}},
      {"mid::l", "", {"Set f"}}}},
    {"a group as the target's object: (p)->v = 1 sets the member as p->v = 1 does",
     {{"s.h", "struct node { int v; struct node *next; };\n"},
      {"one.c", "#include \"s.h\"\nvoid f(struct node *p) {\n  struct node s;\n  (p)->v = 1;\n  (s).next = p;\n"
                "  (&s)->v = 2;\n}\n"},
      {"two.cc", "#include \"s.h\"\nvoid g(node *p) {\n  (p)->next->v = 3;\n}\n"}},
     {{"node::v", "", {"Set f", "Set f", "Set g"}}, {"node::next", "", {"Set f", "Set g"}}}},
    {"C++: members of elements of objects another file declares: of an array, of a member array, of a "
     "pointer, and of a class's operator[]",
     {{"s.h", "#include <vector>\nstruct in { int x; };\nstruct Row { in& operator[](int i); };\n"
              "struct node { in* n; in arr[2]; std::vector<in> vec; Row row; int v; };\n"
              "extern node table[4];\nextern node* cur;\n"},
      {"one.cc", "#include \"s.h\"\nint f(int i) {\n  table[1].n->x = 1;\n  cur->arr[i].x = 2;\n"
                 "  cur->vec[i].x = 3;\n  return cur->row[i].x + cur->n[0].x + table[i].v;\n}\n"}},
     {{"in::x", "", {"Set f", "Set f", "Set f", "Use f", "Use f"}},
      {"node::n", "", {"Set f", "Use f"}},
      {"node::v", "", {"Use f"}}}},
    {"C++: classes without a name each their own",
     {{"a.h", "typedef struct { int x; } A;\n"},
      {"b.h", "typedef struct { int x; } B;\n"},
      {"one.cc", "#include \"a.h\"\n#include \"b.h\"\nvoid f(A* pa, B& pb) {\n  pa->x = 1;\n  pb.x = 2;\n  pb.x++;\n}\n"}},
     {{"x", "a.h", {"Set f"}}, {"x", "b.h", {"Set f", "Use f", "Modify f"}}}},
    {"C++: classes of one name in headers of one name in two folders, each file's the one it includes",
     {{"a/s.h", "struct Node { int val; Node* next; };\n"},
      {"b/s.h", "struct Node { long val; const char* name; };\n"},
      {"a/one.cc", "#include \"s.h\"\nint one(Node* p) { p->next->val = 1; return p->val; }\n"},
      {"b/two.cc", "#include \"s.h\"\nlong two(Node& n) { n.val = 2; return n.name != 0; }\n"}},
     {{"Node::val", "a/s.h", {"Set one", "Use one"}},
      {"Node::next", "a/s.h", {"Set one"}},
      {"Node::val", "b/s.h", {"Set two"}},
      {"Node::name", "b/s.h", {"Use two"}}}},
};

// The references kendiag's text view lists for the entity, as "Kind from".
std::vector<std::string> referencesShown(const std::string& out)
{
    // Kept as a list and not a set, so that repeated references stay countable.
    std::vector<std::string> refs;
    std::istringstream lines(out);
    std::string line;
    // Each output line is taken apart on its own, so a heading or a short line cannot shift the
    // words of the next one.
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, fileWord, file, lineWord, number, from;
        // A reference line has at least six words, the second of them "FILE:"; anything else is
        // skipped. The words are split at blanks, so a file path with a space would move the later
        // fields, and of the last field just its first word is kept. The line number is read as
        // text and its label is not checked, because both are dropped.
        if (!(words >> kind >> fileWord >> file >> lineWord >> number >> from) || fileWord != "FILE:") continue;
        // These place the member itself and are no access to it, so the rows do not list them.
        if (kind == "Define" || kind == "Declare") continue;
        // File and line are left out, so a line "Set FILE: m.cc LINE: 3 set" becomes "Set set",
        // and two accesses from one function become two equal entries.
        refs.push_back(kind + " " + from);
    }
    // The caller sorts its expected list in the same way, which makes the comparison independent
    // of the order kendiag prints in.
    std::sort(refs.begin(), refs.end());
    return refs;
}

// Every row in every file order, each member read back through kendiag.
void expectMembersInEveryFileOrder(const MemberFixture& fx)
{
    // The body runs against the database built for one order of the files; dir is where that
    // database lies and where describes the order for the failure messages. Keep where in each
    // message, or a failure that shows up in a single order cannot be traced to it.
    inEveryFileOrder(fx.title, fx.files, {}, [&](const std::string& dir, const std::string& where) {
        // Each member gets a kendiag run of its own, so the cost of a row grows with its members
        // times its file orders.
        for (const MemberRefs& m : fx.members) {
            // The database is given by its bare name, so the run depends on dir being passed along
            // below.
            std::vector<std::string> diag = {"-db", "facts.kdb", "-entity", m.entity, "-view", "Object References"};
            // Option and value go in together or not at all. For node::val with "a/s.h" this adds
            // "-file" and "a/s.h"; with an empty file the choice is left to the name, and the
            // check further down then insists that the name was unambiguous.
            if (*m.file) diag.insert(diag.end(), {"-file", m.file});
            // Collected apart from the output: it serves the check for several entities of one
            // name and explains a failed run.
            std::string err;
            RunResult shown = runProgramErr("kendiag", diag, dir, &err);
            // A copy, because the fixture is const and its lists stay in the order their rows
            // wrote them.
            std::vector<std::string> want = m.refs;
            std::sort(want.begin(), want.end());
            // An expectation and not an assertion, so after a failed run the remaining checks,
            // members and orders are still reported.
            EXPECT_EQ(shown.status, 0) << where << ": " << m.entity << "\n" << err;
            // One entity of the name, unless the row chooses by file.
            if (!*m.file) EXPECT_EQ(err.find("entities named"), std::string::npos) << where << ": " << err;
            // Both lists are sorted and hold repeats, so a missing, an extra or a doubled
            // reference each fails: node::n in the chains row needs "Set f" exactly three times.
            // The raw output is printed too, since the parsing above drops the lines it does not
            // recognise.
            EXPECT_EQ(referencesShown(shown.out), want) << where << ": " << m.entity << "\n" << err << shown.out;
        }
    });
}

// The table runs as two tests of half its rows each, so that neither comes
// near a test's time limit on a loaded machine.
const size_t kHalf = std::size(kFixtures) / 2;

// A row's place in the table decides which test runs it, so adding a row can move another one
// across the middle. Look for a failing row by its title, not by the test's name.
TEST(DataMembers, EachReachesTheMemberOfTheClassItNamesInEveryFileOrder)
{
    // Stops just before kHalf, where the other test begins.
    for (size_t i = 0; i < kHalf; i++) expectMembersInEveryFileOrder(kFixtures[i]);
}

// Has to stay the exact complement of the test above: together they cover the table once, with no
// row skipped or run twice.
TEST(DataMembers, EachOfTheTablesLaterRowsReachesTheMemberOfTheClassItNamesInEveryFileOrder)
{
    // Runs to the real end of the table and not to twice kHalf, which would lose the last row of
    // an odd table.
    for (size_t i = kHalf; i < std::size(kFixtures); i++) expectMembersInEveryFileOrder(kFixtures[i]);
}

}  // namespace
