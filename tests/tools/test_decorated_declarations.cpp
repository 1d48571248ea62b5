// Declarations as kenc records them whatever decorates them: attributes in
// double brackets wherever C++ allows them, parameters that have a type but
// no name, and class members defined in an anonymous namespace.  Each
// fixture is analysed by the real kenc and read back through the reader:
// every entity's kind, full name with its parameter list, and type text, as
// the class browser, kendiag and the locator show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/kencfiles.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "support/kenctest.h"

namespace {

struct Fixture {
    const char* title;
    std::map<std::string, std::string> files;
    // "Kind Scope::name(parameters) 'type'" for every entity but files and
    // macros, in any order.
    std::vector<std::string> entities;
};

std::vector<std::string> entitiesOf(const std::string& db)
{
    std::vector<std::string> out;
    pwInit();
    if (pwDbOpen(db.c_str(), nullptr, nullptr) != PW_OK) {
        ADD_FAILURE() << "cannot open " << db;
        return out;
    }
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        std::string kind = kdbKindName(static_cast<int>(kdbrEntityKind(e)));
        if (kdbEntityIsFile(e) || kind.find("Macro") != std::string::npos) continue;
        const char* longName = kdbrEntityLongname(e);
        std::string name = longName && *longName ? longName : kdbrEntityName(e);
        for (KdbrEntity* p = kdbrEntityParent(e); p && kdbEntityIsClass(p); p = kdbrEntityParent(p))
            name = std::string(kdbrEntityName(p)) + "::" + name;
        const char* type = kdbrEntityType(e);
        out.push_back(kind + " " + name + " '" + (type ? type : "") + "'");
    }
    pwDbClose();
    pwFinish();
    std::sort(out.begin(), out.end());
    return out;
}

const Fixture kFixtures[] = {
    {"attributes before static members",
     {{"a.cc", "class C {\n public:\n  [[nodiscard]] static int k();\n  [[maybe_unused]] static int* const x;\n"
               "  int y;\n};\n"}},
     {"Class Type C ''", "Unresolved Public Member Function C::k 'static int ( )'",
      "Unresolved Public Member Object C::x 'static int * const'", "Public Member Object C::y 'int'"}},
    {"attributes before functions: arguments, several in one, namespaced, and nested brackets",
     {{"a.cc", "[[nodiscard]] int freef();\n"
               "[[deprecated(\"use freef\"), gnu::always_inline]] inline int g() { return freef(); }\n"
               "[[gnu::section(\"[x]\")]] [[noreturn]] void h();\n"}},
     {"Function g 'inline int ( )'", "Unresolved Function freef 'int ( )'", "Unresolved Function h 'void ( )'"}},
    {"attributes after a class key and on members",
     {{"a.cc", "struct [[nodiscard]] S2 {};\nclass [[deprecated(\"x\")]] K : public S2 {\n"
               "  [[no_unique_address]] S2 s;\n};\n"}},
     {"Struct Type S2 ''", "Class Type K ''", "Private Member Object K::s 'S2'"}},
    {"attributes on parameters",
     {{"a.cc", "int f([[maybe_unused]] int a, char* b [[maybe_unused]]) { return 0; }\n"}},
     {"Function f(int,char *) 'int ( )'", "Parameter a 'int'", "Parameter b 'char *'"}},
    {"a test class in an anonymous namespace: what it defines by its qualified name is no static",
     {{"a.cc", "namespace {\nclass Case_Test {\n  void TestBody();\n  [[maybe_unused]] static int* const info_;\n"
               "};\nint* const Case_Test::info_ = nullptr;\nvoid Case_Test::TestBody() {}\nint helper() { return 0; }\n"
               "}\n"}},
     {"Class Type Case_Test ''", "Private Member Function Case_Test::TestBody 'void ( )'",
      "Private Member Object Case_Test::info_ 'int * const'", "Static Function helper 'static int ( )'"}},
    {"constructors whose parameters have no name",
     {{"a.cc", "struct E {};\nstruct T {};\nclass A {\n public:\n  A(E);\n  A(T);\n  A(T, int);\n"
               "  A(const T&, const E);\n  A(T[]);\n};\n"}},
     {"Struct Type E ''", "Struct Type T ''", "Class Type A ''", "Unresolved Public Member Function A::A(E) '( )'",
      "Unresolved Public Member Function A::A(T) '( )'", "Unresolved Public Member Function A::A(T,int) '( )'",
      "Unresolved Public Member Function A::A(const T &,const E) '( )'",
      "Unresolved Public Member Function A::A(T [ ]) '( )'"}},
    {"unnamed parameters of definitions, after which an initializer list or a qualifier follows",
     {{"a.cc", "struct Tag {};\nclass N {\n  N(Tag) : m(0) {}\n  void r(Tag) const;\n  void s(Tag) override;\n"
               "  int m;\n};\nvoid use(Tag) { int local = 0; }\n"}},
     {"Struct Type Tag ''", "Class Type N ''", "Private Member Function N::N(Tag) '( )'",
      "Unresolved Private Member Const Function N::r(Tag) 'void ( )'",
      "Unresolved Private Member Function N::s(Tag) 'void ( )'", "Private Member Object N::m 'int'",
      "Function use(Tag) 'void ( )'", "Local Object local 'int'"}},
    // C databases do not change: a lone parameter name stays a name there,
    // also in a C header read as C++ by default, whose member named class is
    // that member and shows no C++.
    {"C and a C header read as C++ by default: prototypes and K&R names as they always were",
     {{"a.c", "typedef unsigned long size_t;\nint h(size_t);\nint f(int, char*);\n"
              "int k(a, b) int a; char *b; { return a; }\n"},
      {"n.h", "typedef const char *name_t;\nstruct s {\n  unsigned int class;\n};\nextern int g(name_t, int);\n"}},
     {"Typedef Type size_t 'unsigned long'", "Unresolved Function h() 'int ( )'",
      "Unresolved Function f(int,char *) 'int ( )'", "Function k(,,int,char *) 'int ( )'", "Parameter a 'int'",
      "Parameter b 'char *'", "Struct Type s ''", "Typedef Type name_t 'const char *'",
      "Public Member Object s::class 'unsigned int'", "Unresolved Function g(,int) 'extern int ( )'"}},
};

TEST(DecoratedDeclarations, AreRecordedAsWithoutTheDecoration)
{
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.title);
        TempDir dir;
        RunResult r = testfs::kencAnalyseFiles(dir, f.files, "decls");
        ASSERT_EQ(r.status, 0) << r.out;
        std::vector<std::string> expected = f.entities;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entitiesOf(dir.file("decls.kdb")), expected);
    }
}

}  // namespace
