// Members by their full names, on a small C++ project that kenc analyses:
// kendiag -entity with Class::member and ns::Class::member, -file among
// same-named members of one file, whole names in tree listings; and where
// the database places a member's declaration in its class body, with the
// Static and Virtual words read from there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "database/pw.h"
#include "database/pwclass.h"
#include "support/kenctest.h"

namespace {

const char* const kHeader =
    "namespace geo {\n"                                     // 1
    "class Shape {\n"                                       // 2
    "public:\n"                                             // 3
    "    Shape();\n"                                        // 4
    "    virtual\n"                                         // 5
    "        double area() const;\n"                        // 6
    "    static inline\n"                                   // 7
    "        int count();\n"                                // 8
    "    int id; // virtual in a comment\n"                 // 9
    "    int a; static int b;\n"                            // 10
    "    virtual ~Shape();\n"                               // 11
    "    void draw();\n"                                    // 12
    "    class Part {\n"                                    // 13
    "    public:\n"                                         // 14
    "        void draw();\n"                                // 15
    "    };\n"                                              // 16
    "};\n"                                                  // 17
    "}\n"                                                   // 18
    "class Widget {\n"                                      // 19
    "public:\n"                                             // 20
    "    void draw();\n"                                    // 21
    "};\n";                                                 // 22

const char* const kSource =
    "#include \"shape.h\"\n"
    "namespace geo {\n"
    "Shape::Shape() = default;\n"
    "double Shape::area() const { return 0; }\n"
    "int Shape::count() { return 1; }\n"
    "Shape::~Shape() = default;\n"
    "void Shape::draw() {}\n"
    "void Shape::Part::draw() {}\n"
    "int Shape::b = 0;\n"
    "}\n"
    "static int a_helper_with_a_name_over_25_characters(void) { return 1; }\n"
    "void Widget::draw() { a_helper_with_a_name_over_25_characters(); }\n";

class MemberNames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        spit(dir->file("shape.h"), kHeader);
        spit(dir->file("shape.cc"), kSource);
        RunResult r = runProgram("kenc", {"-q", "-db", "shape", "shape.cc", "shape.h"}, dir->path());
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    RunResult diag(const std::string& entity, const std::string& view, std::vector<std::string> extra,
                   std::string* err)
    {
        std::vector<std::string> args = {"-db", "shape.kdb", "-entity", entity, "-view", view};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgramErr("kendiag", args, dir->path(), err);
    }
    static TempDir* dir;
};

TempDir* MemberNames::dir = nullptr;

TEST_F(MemberNames, KendiagTakesAFullNameAndChoosesByClassWithinAFile)
{
    std::string err;
    // The cross reference names the class the member is defined in.
    const struct {
        const char* entity;
        const char* definedLine;  // "LINE: n      Class" of its definition
    } found[] = {
        {"Widget::draw", "LINE: 12     Widget"},
        {"Shape::draw", "LINE: 7      Shape"},
        {"geo::Shape::draw", "LINE: 7      Shape"},
        {"::geo::Shape::draw", "LINE: 7      Shape"},
        {"Shape::Part::draw", "LINE: 8      Part"},
        {"geo :: Shape :: Part :: draw", "LINE: 8      Part"},
    };
    for (const auto& f : found) {
        SCOPED_TRACE(f.entity);
        RunResult r = diag(f.entity, "XRef", {}, &err);
        ASSERT_EQ(r.status, 0) << err;
        EXPECT_NE(r.out.find(f.definedLine), std::string::npos) << r.out;
        // Only one entity bears a full name here: nothing to choose from.
        EXPECT_EQ(err.find("entities named"), std::string::npos) << err;
    }
    // A nested class is part of the full name; a wrong class finds nothing.
    for (const char* missing : {"Part::draw", "Widget::area", "geo::Widget::Shape::draw", "Shape::"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(diag(missing, "XRef", {}, &err).status, 1);
        EXPECT_NE(err.find(std::string("no entity named '") + missing + "'"), std::string::npos) << err;
    }

    // Three members named draw in shape.cc: -file keeps all three, the
    // message says a full name chooses, and a full name with -file does.
    RunResult bare = diag("draw", "XRef", {"-file", "shape.cc"}, &err);
    ASSERT_EQ(bare.status, 0) << err;
    EXPECT_NE(err.find("3 entities named 'draw'"), std::string::npos) << err;
    EXPECT_NE(err.find("choose with -file PATH or a full name, Class::member"), std::string::npos) << err;
    for (const char* described : {"Member Function Shape::draw in ", "Member Function Shape::Part::draw in ",
                                  "Member Function Widget::draw in "})
        EXPECT_NE(err.find(described + dir->file("shape.cc")), std::string::npos) << described << "\n" << err;
    RunResult widget = diag("Widget::draw", "XRef", {"-file", "shape.cc"}, &err);
    ASSERT_EQ(widget.status, 0) << err;
    EXPECT_NE(widget.out.find("LINE: 12     Widget"), std::string::npos) << widget.out;
    EXPECT_EQ(diag("Widget::draw", "XRef", {"-file", "shape.h"}, &err).status, 1);
    EXPECT_NE(err.find("no entity named 'Widget::draw' in 'shape.h'"), std::string::npos) << err;
}

TEST_F(MemberNames, TreeListingsShowWholeNames)
{
    // The shipped configuration wraps names over 25 characters in the
    // drawing's boxes; the listing's line holds the whole name.
    std::string err;
    RunResult r = diag("Widget::draw", "Invocation", {}, &err);
    ASSERT_EQ(r.status, 0) << err;
    EXPECT_NE(r.out.find("\n    a_helper_with_a_name_over_25_characters ("), std::string::npos) << r.out;
    RunResult decl = diag("a_helper_with_a_name_over_25_characters", "Declaration", {}, &err);
    ASSERT_EQ(decl.status, 0) << err;
    EXPECT_NE(decl.out.find("a_helper_with_a_name_over_25_characters"), std::string::npos) << decl.out;
}

TEST_F(MemberNames, MarksAreReadFromTheClassBodyDeclaration)
{
    pwInit();
    ASSERT_EQ(0, pwDbOpen((dir->path() + "/shape.kdb").c_str(), nullptr, nullptr));
    std::string header = slurp(dir->file("shape.h"));
    PwclassSource source;
    pwclassSourceScan(header, &source);
    const int S = PWCLASS_DECL_STATIC, V = PWCLASS_DECL_VIRTUAL;
    // The constructor and the destructor have an out-of-class "= default"
    // that the database lists before the class body's declaration.
    const std::map<std::string, std::pair<uint32_t, int>> expected = {
        {"Shape::Shape", {4, 0}}, {"Shape::area", {6, V}}, {"Shape::count", {8, S}},  {"Shape::id", {9, 0}},
        {"Shape::a", {10, 0}},    {"Shape::b", {10, S}},   {"Shape::~Shape", {11, V}}, {"Shape::draw", {12, 0}},
        {"Shape::Part", {13, 0}},       {"Shape::Part::draw", {15, 0}}, {"Widget::draw", {21, 0}},
    };
    std::map<std::string, std::pair<uint32_t, int>> seen;
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    for (LSNODE* n = all->first; n; n = n->next) {
        KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
        if (!pwclassIsMember(e) || !kdbEntityIsNamed(e)) continue;
        KdbrEntity* file = nullptr;
        uint32_t line = 0, column = 0;
        std::string name = pwclassScope(e) + "::" + pwEntityName(e);
        ASSERT_EQ(1, pwclassMemberDeclarationPlace(e, &file, &line, &column)) << name;
        EXPECT_EQ(dir->file("shape.h"), pwEntityLongname(file)) << name;
        seen[name] = {line, pwclassDeclarationSpecifiers(source, line, column, pwEntityName(e))};
    }
    lsDestroy(all);
    EXPECT_EQ(expected, seen);
    // A non-member has no class-body place.
    KdbrEntity* helper = nullptr;
    uint32_t line = 7;
    pwEntityLookup("a_helper_with_a_name_over_25_characters", nullptr, 0, 0, 0, &helper, nullptr);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(0, pwclassMemberDeclarationPlace(helper, nullptr, &line, nullptr));
    EXPECT_EQ(0u, line);
    EXPECT_EQ("", pwclassScope(helper));
    pwDbClose();
}

}  // namespace
