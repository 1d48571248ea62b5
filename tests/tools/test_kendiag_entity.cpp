// kendiag -entity NAME where several entities bear the name: the one drawn
// and the others (kind and file) are named on standard error, and -file
// chooses by the file's full path or its last parts. A qualified name picks
// the one it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/dbfacts.h"
#include "support/kenctest.h"

namespace {

class KendiagEntity : public ::testing::Test {
protected:
    void SetUp() override
    {
        spit(dir.file("src/a.c"), "static int helper(void) { return 1; }\nint a(void) { return helper(); }\n");
        spit(dir.file("lib/b.c"), "static int helper(void) { return 2; }\nint b(void) { return helper(); }\n");
        RunResult r = runProgram("kenc", {"-q", "-db", "two", "src/a.c", "lib/b.c"}, dir.path());
        ASSERT_EQ(r.status, 0) << r.out;
    }
    RunResult diag(std::vector<std::string> extra, std::string* err)
    {
        std::vector<std::string> args = {"-db", "two.kdb", "-entity", "helper", "-view", "XRef"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgramErr("kendiag", args, dir.path(), err);
    }
    TempDir dir;
};

TEST_F(KendiagEntity, SaysWhichOfSeveralItDrawsAndFileChooses)
{
    std::string err;
    RunResult first = diag({}, &err);
    ASSERT_EQ(first.status, 0) << err;
    std::string a = dir.file("src/a.c"), b = dir.file("lib/b.c");
    EXPECT_NE(err.find("2 entities named 'helper'; drawing the "), std::string::npos) << err;
    // The drawn one and the other are each named once, with kind and file.
    size_t drawnA = err.find("Static Function helper(void) in " + a);
    size_t drawnB = err.find("Static Function helper(void) in " + b);
    ASSERT_NE(drawnA, std::string::npos) << err;
    ASSERT_NE(drawnB, std::string::npos) << err;
    EXPECT_NE(err.find("choose with -file PATH"), std::string::npos) << err;

    // The other one by a tail of its path, then by its full path: a listing
    // of its own (it calls nothing; it is called by b).
    bool drewA = drawnA < drawnB;
    std::string other = drewA ? "lib/b.c" : "src/a.c";
    RunResult chosen = diag({"-file", other}, &err);
    ASSERT_EQ(chosen.status, 0) << err;
    EXPECT_NE(err.find("drawing the Static Function helper(void) in " + dir.file(other)), std::string::npos) << err;
    EXPECT_NE(chosen.out, first.out);
    EXPECT_NE(chosen.out.find(drewA ? "b" : "a"), std::string::npos) << chosen.out;
    EXPECT_EQ(diag({"-file", dir.file(other)}, &err).out, chosen.out);

    // A tail must start at a folder boundary; a file with no such entity fails
    // and lists those there are; -file without a value or without -entity fails.
    RunResult none = diag({"-file", "b/b.c"}, &err);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(err.find("no entity named 'helper' in 'b/b.c'; there are:\n"), std::string::npos) << err;
    EXPECT_NE(err.find("  Static Function helper(void) in " + b + "\n"), std::string::npos) << err;
    EXPECT_EQ(diag({"-file"}, &err).status, 1);
    EXPECT_EQ(runProgramErr("kendiag", {"-db", "two.kdb", "-file", "src/a.c"}, dir.path(), &err).status, 1);
    EXPECT_NE(err.find("-file goes with -entity"), std::string::npos) << err;

    // -ps prints one entity's view: without -entity it is a usage error
    // that writes nothing.
    RunResult ps = runProgramErr("kendiag", {"-db", "two.kdb", "-ps", "out.ps"}, dir.path(), &err);
    EXPECT_EQ(ps.status, 1);
    EXPECT_EQ(err, "kendiag: -ps goes with -entity and -view\n");
    EXPECT_EQ(ps.out.find("usage: kendiag"), 0u) << ps.out;
    EXPECT_FALSE(fileExists(dir.file("out.ps")));
}

// A name and the file of the one definition it draws; null: nothing found.
struct NameCase {
    const char* name;
    const char* file;
};

// Each definition lies in a file of its own, so the XRef listing's "FILE:"
// says which entity a name found; a name that finds one entity draws it
// without a word on standard error. The files are analysed in their order
// and again in reverse: definitions join their classes and declarations
// whichever file is read first.
void expectNamesFind(const std::vector<std::pair<std::string, std::string>>& sources,
                     const std::vector<std::string>& defining, const std::vector<NameCase>& cases)
{
    TempDir dir;
    std::vector<std::string> files;
    for (const auto& f : sources) {
        spit(dir.file(f.first), f.second);
        files.push_back(f.first);
    }
    for (int pass = 0; pass < 2; pass++) {
        std::vector<std::string> args = {"-q", "-db", "q"};
        args.insert(args.end(), files.begin(), files.end());
        RunResult r = runProgram("kenc", args, dir.path());
        ASSERT_EQ(r.status, 0) << r.out;
        std::reverse(files.begin(), files.end());
        for (const NameCase& c : cases) {
            std::string err;
            RunResult shown =
                runProgramErr("kendiag", {"-db", "q.kdb", "-entity", c.name, "-view", "XRef"}, dir.path(), &err);
            if (!c.file) {
                EXPECT_EQ(shown.status, 1) << c.name << " (pass " << pass << ")\n" << err << shown.out;
                EXPECT_NE(err.find(std::string("no entity named '") + c.name + "'"), std::string::npos)
                    << c.name << "\n"
                    << err;
                continue;
            }
            EXPECT_EQ(shown.status, 0) << c.name << "\n" << err << shown.out;
            EXPECT_EQ(err, "") << c.name << " (pass " << pass << ")";
            for (const std::string& file : defining)
                EXPECT_EQ(shown.out.find("FILE: " + file) != std::string::npos, file == c.file)
                    << c.name << " drew no definition of " << c.file << " alone (pass " << pass << ")\n"
                    << shown.out;
        }
    }
}

TEST(KendiagQualifiedName, FindsTheEntityItNames)
{
    expectNamesFind({{"lib.h", "namespace lib {\nstruct Set {\n  void Add(int k);\n};\n}\n"
                               "struct Set {\n  void Add(int k);\n};\n"
                               "class C {\n public:\n  void m(int x);\n  void m();\n  int v;\n};\n"},
                     {"libset.cc", "#include \"lib.h\"\nnamespace lib {\nvoid Set::Add(int k) {}\n}\n"},
                     {"set.cc", "#include \"lib.h\"\nvoid Set::Add(int k) {}\n"},
                     {"mint.cc", "#include \"lib.h\"\nvoid C::m(int x) {}\n"},
                     {"mnone.cc", "#include \"lib.h\"\nvoid C::m() {}\n"}},
                    {"libset.cc", "set.cc", "mint.cc", "mnone.cc"},
                    {
                        {"::Set::Add", "set.cc"}, {"lib::Set::Add", "libset.cc"}, {"::lib::Set::Add", "libset.cc"},
                        {"C::m()", "mnone.cc"},   {"C::m(void)", "mnone.cc"},     {"C::m( void )", "mnone.cc"},
                        {"C::m(int)", "mint.cc"}, {"::C::m()", "mnone.cc"},       {"::Set::Node", nullptr},
                        {"::Add", nullptr},       {"other::Set::Add", nullptr},   {"C::v()", nullptr},
                    });
}

// Free functions of one name in two namespaces, a nested and an inline
// namespace, an anonymous one and the global namespace: a name qualified by
// namespaces finds the one declared there only, "::f" only the global one.
// hidden.cc holds lib's function of an anonymous namespace and a global one
// of another; written.cc a definition qualified by a namespace its file
// never opens.
TEST(KendiagQualifiedName, FindsTheFreeFunctionOfTheNamespaceItNames)
{
    expectNamesFind(
        {{"lib.h", "namespace lib {\nstruct Set {};\nvoid helper(int k);\nnamespace detail {\nvoid helper(int k);\n}\n"
                   "inline namespace v2 {\nvoid fresh();\n}\n}\nnamespace app {\nvoid helper(int k);\n}\n"
                   "void helper(int k);\n"},
         {"libhelper.cc", "#include \"lib.h\"\nnamespace lib {\nvoid helper(int k) {}\n}\n"},
         {"detail.cc", "#include \"lib.h\"\nnamespace lib {\nnamespace detail {\nvoid helper(int k) {}\n}\n}\n"},
         {"apphelper.cc", "#include \"lib.h\"\nnamespace app {\nvoid helper(int k) {}\n}\n"},
         {"global.cc", "#include \"lib.h\"\nvoid helper(int k) {}\n"},
         {"fresh.cc", "#include \"lib.h\"\nnamespace lib {\ninline namespace v2 {\nvoid fresh() {}\n}\n}\n"},
         {"hidden.cc", "namespace lib {\nnamespace {\nvoid hidden() {}\n}\n}\nnamespace {\nvoid alone() {}\n}\n"},
         {"written.cc", "void tools::helper(int k) {}\n"}},
        {"libhelper.cc", "detail.cc", "apphelper.cc", "global.cc", "fresh.cc", "hidden.cc", "written.cc"},
        {
            {"lib::helper", "libhelper.cc"},
            {"::lib::helper", "libhelper.cc"},
            {"lib::helper(int)", "libhelper.cc"},
            {"app::helper", "apphelper.cc"},
            {"::helper", "global.cc"},
            {"::helper(int)", "global.cc"},
            {"lib::detail::helper", "detail.cc"},
            {"detail::helper", "detail.cc"},
            {"::detail::helper", nullptr},
            {"lib::fresh", "fresh.cc"},
            {"lib::v2::fresh", "fresh.cc"},
            {"::fresh", nullptr},
            {"lib::hidden", "hidden.cc"},
            {"::hidden", nullptr},
            {"::alone", "hidden.cc"},
            {"tools::helper", "written.cc"},
            {"other::helper", nullptr},
            {"lib::Set::helper", nullptr},
            {"app::helper(double)", nullptr},
            {"lib::detial::helper", nullptr},
            {"lib::v3::fresh", nullptr},
            {"lib::v9::Set", nullptr},
            {"app::v2::helper", nullptr},
        });
}

// Two function templates of one name and parameter list whose headers
// differ in their std::enable_if condition are two entities, whichever
// file is analysed first: each definition (in a file of its own, which sees
// both declarations) is the one of its own declaration.
TEST(KendiagQualifiedName, TwoFunctionTemplatesOfTwoEnableIfConditionsAreTwoEntities)
{
    TempDir dir;
    spit(dir.file("emit.h"), "#include <type_traits>\n"
                             "template <class T, std::enable_if_t<std::is_integral<T>::value, int> = 0>\n"
                             "void emit(T v);\n"
                             "template <class T, std::enable_if_t<std::is_floating_point<T>::value, int> = 0>\n"
                             "void emit(T v);\n");
    spit(dir.file("real.cc"), "#include \"emit.h\"\n"
                              "template <class T, std::enable_if_t<std::is_floating_point<T>::value, int>>\n"
                              "void emit(T v) {}\n");
    spit(dir.file("int.cc"), "#include \"emit.h\"\n"
                             "template <class T, std::enable_if_t<std::is_integral<T>::value, int>>\n"
                             "void emit(T v) {}\n");
    std::vector<std::string> files = {"emit.h", "int.cc", "real.cc"};
    for (int pass = 0; pass < 2; pass++) {
        std::vector<std::string> args = {"-q", "-db", "q"};
        args.insert(args.end(), files.begin(), files.end());
        ASSERT_EQ(runProgram("kenc", args, dir.path()).status, 0);
        std::reverse(files.begin(), files.end());
        std::string err;
        RunResult any = runProgramErr("kendiag", {"-db", "q.kdb", "-entity", "emit", "-view", "XRef"}, dir.path(), &err);
        EXPECT_EQ(any.status, 0) << err;
        EXPECT_NE(err.find("2 entities named 'emit'"), std::string::npos) << "pass " << pass << "\n" << err;
        // The declaration on line 3 is the integral one's, on line 5 the
        // floating point one's.
        for (const auto& [file, line, otherLine] : {std::make_tuple("int.cc", "LINE: 3 ", "LINE: 5 "),
                                                    std::make_tuple("real.cc", "LINE: 5 ", "LINE: 3 ")}) {
            RunResult shown = runProgramErr(
                "kendiag", {"-db", "q.kdb", "-entity", "emit", "-file", file, "-view", "XRef"}, dir.path(), &err);
            EXPECT_EQ(shown.status, 0) << err;
            std::string own = std::string("FILE: emit.h   ") + line, other = std::string("FILE: emit.h   ") + otherLine;
            EXPECT_NE(shown.out.find(std::string("FILE: ") + file), std::string::npos) << shown.out;
            EXPECT_NE(shown.out.find(own), std::string::npos) << file << " (pass " << pass << ")\n" << shown.out;
            EXPECT_EQ(shown.out.find(other), std::string::npos) << file << " (pass " << pass << ")\n" << shown.out;
        }
    }
}

// Objects of one name in two namespaces and the global one: a name
// qualified by a namespace finds the object declared there only (one of an
// anonymous namespace inside it too), "::g" only the global one.
TEST(KendiagQualifiedName, FindsTheObjectOfTheNamespaceItNames)
{
    expectNamesFind({{"g.h", "namespace A {\nextern int g;\n}\nnamespace B {\nextern int g;\n}\nextern int g;\n"},
                     {"ag.cc", "#include \"g.h\"\nnamespace A {\nint g;\nnamespace {\nint h;\n}\n}\n"},
                     {"bg.cc", "#include \"g.h\"\nnamespace B {\nint g;\n}\n"},
                     {"global.cc", "#include \"g.h\"\nint g;\n"}},
                    {"ag.cc", "bg.cc", "global.cc"},
                    {
                        {"A::g", "ag.cc"},
                        {"::A::g", "ag.cc"},
                        {"B::g", "bg.cc"},
                        {"::g", "global.cc"},
                        {"A::h", "ag.cc"},
                        {"C::g", nullptr},
                    });
}

// One drawing of a fixture: the entity, the file that chooses it ("" for
// none), the view, and the names it must and must not draw right below the
// entity.
struct FileView {
    const char* entity;
    const char* file;
    const char* view;
    std::vector<std::string> drawn;
    std::vector<std::string> absent;
};

struct FileFixture {
    const char* title;
    std::map<std::string, std::string> files;
    std::vector<FileView> views;
    // Files on disk the run does not name as sources (found by includes).
    std::vector<std::string> unlisted = {};
};

// Files are the files the code names: a header found in the including
// file's folder is that folder's, whichever other header bears its base
// name; a source included as text lends its statics to the file that
// includes it; an include written in a function body is its file's.
const FileFixture kFileFixtures[] = {
    {"two headers of one base name in two folders, each included from its own folder",
     {{"a/u.h", "#ifndef AU\n#define AU\nint au(void);\n#endif\n"},
      {"a/x.c", "#include \"u.h\"\nint x(void) { return au(); }\n"},
      {"b/u.h", "#ifndef BU\n#define BU\nint bu(void);\n#endif\n"},
      {"b/y.c", "#include \"u.h\"\nint y(void) { return bu(); }\n"}},
     {{"u.h", "a/u.h", "Includeby", {"x.c"}, {"y.c"}},
      {"u.h", "b/u.h", "Includeby", {"y.c"}, {"x.c"}},
      {"x.c", "", "Include", {"u.h"}, {}},
      {"y.c", "", "Include", {"u.h"}, {}}}},
    {"two headers of one base name in two folders, neither analysed, each with its own includer",
     {{"a/u.h", "int au(void);\n"},
      {"a/x.c", "#include \"u.h\"\nint x(void) { return au(); }\n"},
      {"b/u.h", "int bu(void);\n"},
      {"b/y.c", "#include \"u.h\"\nint y(void) { return bu(); }\n"}},
     {{"u.h", "a/u.h", "Includeby", {"x.c"}, {"y.c"}}, {"u.h", "b/u.h", "Includeby", {"y.c"}, {"x.c"}}},
     {"a/u.h", "b/u.h"}},
    {"two headers of one base name in two folders, one analysed, each with its own includer",
     {{"a/u.h", "int au(void);\n"},
      {"a/x.c", "#include \"u.h\"\nint x(void) { return au(); }\n"},
      {"b/u.h", "int bu(void);\n"},
      {"b/y.c", "#include \"u.h\"\nint y(void) { return bu(); }\n"}},
     {{"u.h", "a/u.h", "Includeby", {"x.c"}, {"y.c"}}, {"u.h", "b/u.h", "Includeby", {"y.c"}, {"x.c"}}},
     {"b/u.h"}},
    {"a static function of a source included as text is called from the including file",
     {{"lib/d.c", "static int look(int k) { return k; }\nint rep(void) { return look(1); }\n"},
      {"lib/use.c", "#include \"d.c\"\nint client(void) { return look(3); }\n"},
      {"main.c", "int look(int k) { return k + 1; }\n"}},
     {{"look", "lib/d.c", "Callby", {"rep", "client"}, {}},
      {"look", "main.c", "Callby", {}, {"rep", "client"}},
      {"d.c", "", "Includeby", {"use.c"}, {}}}},
    {"an include written in a function body is its file's",
     {{"body.h", "int v;\n"}, {"f.c", "int g(void) {\n#include \"body.h\"\n  return 0;\n}\n"}},
     {{"f.c", "", "Include", {"body.h"}, {}}, {"body.h", "", "Includeby", {"f.c"}, {}}}},
    {"a function template and a function of one parameter list, each named with its file, draw their own callers",
     {{"t.h", "struct T { T(int a); };\ntemplate <class T> void f(const T& x) {}\nvoid f(const T& x);\n"},
      {"t.cc", "#include \"t.h\"\nvoid f(const T& x) {}\n"},
      {"u.cc", "#include \"t.h\"\nT get();\nvoid exact() { f(get()); }\nvoid other() { f(2); }\n"}},
     {{"f(const T &)", "t.h", "Callby", {"other"}, {"exact"}},
      {"f(const T &)", "t.cc", "Callby", {"exact"}, {"other"}}}},
};

TEST(KendiagFiles, EachFileDrawsItsOwnIncludesAndCallersInEveryFileOrder)
{
    for (const FileFixture& fx : kFileFixtures)
        inEveryFileOrder(fx.title, fx.files, fx.unlisted, [&](const std::string& dir, const std::string& where) {
            for (const FileView& v : fx.views) {
                std::vector<std::string> diag = {"-db", "facts.kdb", "-entity", v.entity, "-view", v.view};
                if (*v.file) diag.insert(diag.end(), {"-file", v.file});
                std::string err;
                RunResult shown = runProgramErr("kendiag", diag, dir, &err);
                std::string what = where + ": " + v.view + " of " + v.entity + " " + v.file + "\n" + err + shown.out;
                EXPECT_EQ(shown.status, 0) << what;
                for (const std::string& n : v.drawn)
                    EXPECT_NE(shown.out.find("\n    " + n + " ("), std::string::npos) << n << " missing in " << what;
                for (const std::string& n : v.absent)
                    EXPECT_EQ(shown.out.find("\n    " + n + " ("), std::string::npos) << n << " drawn in " << what;
            }
        });
}

}  // namespace
