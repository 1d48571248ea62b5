// kendiag on the sample database: the text listing of a function's
// references, trees and declarations, PostScript, usage and failures.
#include "common/sampledb.h"
#include "common/testfs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Kendiag : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        db = sampledb::path(&why);
        ASSERT_FALSE(db.empty()) << why;
        dir = db.substr(0, db.rfind('/'));
    }
    int run(const std::vector<std::string>& args, std::string* out)
    {
        return testfs::runProgram("kendiag", args, dir, out);
    }
    std::string db, dir;
};

TEST_F(Kendiag, TextDiagramOfAFunctionsReferences)
{
    std::string out;
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "main", "-view", "XRef"}, &out)) << out;
    EXPECT_EQ(0u, out.find("Cross Reference of main\n")) << out;
    EXPECT_NE(std::string::npos, out.find("\n    Call        FILE: main.c   LINE: 19     fill_shapes\n")) << out;
    EXPECT_NE(std::string::npos, out.find("\n    Define      FILE: main.c   LINE: 18     probe\n")) << out;
}

TEST_F(Kendiag, TreesAndDeclarationsAreListed)
{
    std::string out;
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "main", "-view", "invocation"}, &out)) << out;
    // The listing measures 7 units a character and 14 a line.
    EXPECT_EQ(0u, out.find("Invocation of main\n  size 1043 x 122\n  main (10,38)-(80,83)\n"
                           "    fill_shapes (160,10)-(279,55)\n"))
        << out;
    // The include tree: config.h sits in the deepest column that reaches it.
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "main.c", "-view", "Include"}, &out)) << out;
    EXPECT_EQ("Includes of main.c\n"
              "  size 438 x 120\n"
              "  main.c (10,38)-(82,82)\n"
              "    config.h (342,38)-(428,82)\n"
              "    geometry.h (162,10)-(262,54)\n"
              "    util.h (162,66)-(234,110)\n",
              out);
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "Rectangle", "-view", "Declaration"}, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("OuterLeft: Base Classes at (103,147)\n      Shape (-65,34)-(0,78)\n"))
        << out;
    // A function's declaration: parameters inside, callers left, files above.
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "rect_area", "-view", "Declaration"}, &out)) << out;
    EXPECT_EQ("Declaration of rect_area\n"
              "  size 492 x 353\n"
              "  double ( ) rect_area (161,118)-(331,236)\n"
              "    OuterUpperLeft: Declared In at (110,10)\n"
              "      geometry.h (-100,34)-(0,78)\n"
              "    OuterUpperRight: Defined In at (382,10)\n"
              "      geometry.c (0,34)-(100,78)\n"
              "    OuterLeft: Called By at (110,147)\n"
              "      rect_make (-95,34)-(0,80)\n"
              "      area (-60,92)-(0,138)\n"
              "      main (-60,150)-(0,196)\n"
              "    UpperLeft at (0,59)\n"
              "      r (0,0)-(37,44)\n",
              out);
    ASSERT_EQ(0, run({"-db", "sample.kdb"}, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("\nXRef\n")) << out;
}

TEST_F(Kendiag, PostScriptOfATextDiagram)
{
    std::string out;
    ASSERT_EQ(0, run({"-db", "sample.kdb", "-entity", "main", "-view", "XRef", "-ps", "xref.ps"}, &out)) << out;
    std::string ps = testfs::readFile(dir + "/xref.ps");
    EXPECT_EQ(0u, ps.find("%!PS")) << ps.substr(0, 80);
    EXPECT_NE(std::string::npos, ps.find("fill_shapes"));
}

TEST_F(Kendiag, FailuresNameWhatFailed)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"-db", "none.kdb"}, "kendiag: none.kdb: Unable to open database."},
        {{"-db", "sample.kdb", "-entity", "nosuch", "-view", "XRef"}, "kendiag: no entity named 'nosuch'"},
        {{"-db", "sample.kdb", "-entity", "main", "-view", "Nothing"}, "kendiag: no view named 'Nothing'"},
        {{"-db", "sample.kdb", "-entity", "main.c", "-view", "Invocation"},
         "kendiag: view 'Invocation' does not apply to 'main.c'"},
        {{"-db", "sample.kdb", "-c", "nosuch.cfg"}, "unable to open config file"},
        {{"-page"}, "kendiag: missing page specification"},
        {{"-entity", "main"}, "kendiag: no database given"},
        {{"stray"}, "kendiag: unexpected command line argument 'stray'"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(1, run(c.args, &out)) << c.args[0];
        EXPECT_NE(std::string::npos, out.find(c.message)) << out;
    }
    std::string out;
    EXPECT_EQ(0, run({"-help"}, &out));
    EXPECT_EQ(0u, out.find("usage: "));
    EXPECT_NE(std::string::npos, out.find("  [-view]                   view\n"));
}

}  // namespace
