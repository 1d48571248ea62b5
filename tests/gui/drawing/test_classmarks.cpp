// The class browser's Static and Virtual marks on a C++ project that kenc
// analyses: each comes from the member's declaration in its class body,
// from that declaration's own words (a specifier on an earlier line
// counts; a comment, a string or a neighbouring declaration does not), and
// an out-of-class "= default" that the database lists first changes nothing.
#include "gui/support/guiengine.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "database/pwclass.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classmembersgrid.h"
#include "gui/drawing/drawingtest.h"
#include "gui/main/engine.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Most lines here set one trap for a scan of the declaration text: "virtual" a line above area,
// "static" in a string, a commented-out "virtual", and two members on one line in both orders. In
// "int a; static int b;" the mark belongs to b, in "static int c; int d;" to c.
const char* const kHeader =
    "class Shape {\n"
    "public:\n"
    "    Shape();\n"
    "    virtual\n"
    "        double area() const;\n"
    "    static inline\n"
    "        int count();\n"
    "    int id; // virtual in a comment\n"
    "    int a; static int b;\n"
    "    static int c; int d;\n"
    "    void name(const char* s = \"static\");\n"
    "    /* virtual */ void draw();\n"
    "    virtual ~Shape();\n"
    "};\n";

// The defaulted destructor stands first, ahead of the constructor, and the definitions of count, b
// and c don't repeat "static". Marks read from here instead of from the class body would therefore
// come out wrong.
const char* const kSource =
    "#include \"shape.h\"\n"
    "Shape::~Shape() = default;\n"
    "Shape::Shape() = default;\n"
    "double Shape::area() const { return 0; }\n"
    "int Shape::count() { return 1; }\n"
    "void Shape::name(const char* s) {}\n"
    "void Shape::draw() {}\n"
    "int Shape::b = 0;\n"
    "int Shape::c = 0;\n";

class ClassMarks : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string dir = guiTempDir();
        ASSERT_FALSE(dir.empty());
        // Each stream is a temporary, destroyed at the end of its statement, so both files are
        // flushed and closed before kenc reads them.
        std::ofstream(dir + "/shape.h") << kHeader;
        std::ofstream(dir + "/shape.cc") << kSource;
        // The source precedes the header on the command line. The single quotes keep a folder name
        // with spaces as one word for the shell.
        std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -q -db shape shape.cc shape.h >/dev/null";
        ASSERT_EQ(0, system(cmd.c_str()));
        ASSERT_EQ("", drawingTestSuiteOpen(dir + "/shape.kdb"));
    }
    static void TearDownTestSuite() { drawingTestSuiteClose(); }
};

TEST_F(ClassMarks, ComeFromTheClassBodyDeclarationsOwnWords)
{
    int n = engine::classFind("Shape");
    ASSERT_GE(n, 0);
    auto* b = new ClassBrowserFrame(nullptr, engine::rememberClass(n), CLASSTAB_MEMBERS);
    b->SetSize(900, 480);
    b->Show();
    guiPump(100);
    ClassMembersPanel* p = b->MembersPanel();
    const struct {
        const char* name;
        int isStatic, isVirtual;
    } cases[] = {
        {"Shape", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL}, {"area", PWCLASS_NOT_STATIC, PWCLASS_VIRTUAL},
        {"count", PWCLASS_STATIC, PWCLASS_NOT_VIRTUAL},     {"id", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},
        {"a", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},     {"b", PWCLASS_STATIC, PWCLASS_NOT_VIRTUAL},
        {"c", PWCLASS_STATIC, PWCLASS_NOT_VIRTUAL},         {"d", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},
        {"name", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},  {"draw", PWCLASS_NOT_STATIC, PWCLASS_NOT_VIRTUAL},
        {"~Shape", PWCLASS_NOT_STATIC, PWCLASS_VIRTUAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows and members are numbered separately, so the name is looked up by row and
        // MemberAtRow gives the member that AttributeCode wants. A name that no row shows leaves
        // -1, and the assertion below stops the test.
        int member = -1;
        for (int r = 0; r < p->ShownCount(); r++)
            if (p->AttributeText(p->MemberAtRow(r), CLASSCOL_NAME) == c.name) member = p->MemberAtRow(r);
        ASSERT_GE(member, 0);
        EXPECT_EQ(c.isStatic, p->AttributeCode(member, CLASSCOL_STATIC));
        EXPECT_EQ(c.isVirtual, p->AttributeCode(member, CLASSCOL_VIRTUAL));
    }
    guiSaveWindowPicture(b, "classbrowser_members_marks_from_class_body");
    // A top-level window is not deleted by Destroy at once but from the event loop, hence the pump
    // that follows.
    b->Destroy();
    guiPump(30);
}

}  // namespace
