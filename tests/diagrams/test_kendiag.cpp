// kendiag on the sample database: the text listing of a function's
// references, trees and declarations, PostScript documents of every diagram
// kind (golden files, rendered by ghostscript, pictures under
// <build>/screens/), the printing options, usage and failures.
#include "common/sampledb.h"
#include "common/testfs.h"
#include "diagrams/support/psrender.h"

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

// The shipped configuration with its call trees drawn as they once were by
// default (Crossing layout, every level), written into dir: a tree wider
// than a page for the PostScript cases. Its path, empty when it could not
// be written.
std::string wideTreeConfig(const std::string& dir)
{
    std::string text = testfs::readFile(KENWISE_SOURCE_DIR "/conf/kenwise/configs/c.cfg");
    const std::pair<const char*, const char*> edits[] = {
        {"OPTION \"Layout\" [Default] = \"NonCrossing\"", "OPTION \"Layout\" = \"NonCrossing\""},
        {"OPTION \"Level\" [Default] = \"2\"", "OPTION \"Level\" = \"2\""},
        {"OPTION \"Level\" = \"All\"", "OPTION \"Level\" [Default] = \"All\""},
    };
    for (const auto& e : edits) {
        if (text.find(e.first) == std::string::npos) return std::string();
        for (size_t at = text.find(e.first); at != std::string::npos; at = text.find(e.first, at + 1))
            text.replace(at, std::string(e.first).size(), e.second);
    }
    std::string path = dir + "/widetree.cfg";
    testfs::writeFile(path, text);
    return testfs::readFile(path) == text ? path : std::string();
}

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
    // The listing measures 7 units a character and 14 a line. The shipped
    // call trees are laid out NonCrossing: the root centred over its callees.
    EXPECT_EQ(0u, out.find("Invocation of main\n  size 693 x 315\n  main (307,10)-(377,55)\n"
                           "    fill_shapes (61,135)-(180,180)\n"))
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
              "  double ( ) rect_area (161,118)-(331,292)\n"
              "    OuterUpperLeft: Declared In at (110,10)\n"
              "      geometry.h (-100,34)-(0,78)\n"
              "    OuterUpperRight: Defined In at (382,10)\n"
              "      geometry.c (0,34)-(100,78)\n"
              "    OuterLeft: Called By at (110,147)\n"
              "      rect_make (-95,34)-(0,80)\n"
              "      area (-60,92)-(0,138)\n"
              "      main (-60,150)-(0,196)\n"
              "    UpperLeft at (0,59)\n"
              "      r (0,0)-(37,44)\n"
              "    UpperRight at (170,59)\n"
              "      width (-65,0)-(0,44)\n"
              "      height (-72,56)-(0,100)\n",
              out);
    ASSERT_EQ(0, run({"-db", "sample.kdb"}, &out)) << out;
    EXPECT_NE(std::string::npos, out.find("\nXRef\n")) << out;
}

// Writes a PostScript document with kendiag into dir and answers it; an
// empty text when kendiag failed (the failure is reported).
std::string postScript(const std::string& dir, std::vector<std::string> args, const std::string& name)
{
    args.insert(args.end(), {"-ps", name});
    std::string out;
    int rc = testfs::runProgram("kendiag", args, dir, &out);
    EXPECT_EQ(0, rc) << out;
    return rc == 0 ? testfs::readFile(dir + "/" + name) : std::string();
}

// Every page of the document renders without a ghostscript error and shows
// something; one page is kept as a picture.
void expectRendered(const std::string& path, size_t pages, const std::string& picture, int page)
{
    std::vector<psrender::Pgm> rendered = psrender::render(path);
    ASSERT_EQ(pages, rendered.size()) << path;
    for (size_t i = 0; i < rendered.size(); i++) EXPECT_GT(rendered[i].ink, 500) << path << " page " << i + 1;
    psrender::screen(path, picture, page);
}

TEST_F(Kendiag, PostScriptOfEveryDiagramKindMatchesItsGolden)
{
    std::string wide = wideTreeConfig(dir);
    ASSERT_FALSE(wide.empty());
    struct Case {
        std::vector<std::string> args;
        std::string golden;
        size_t pages;
        int screenPage;
    } cases[] = {
        {{"-entity", "main", "-view", "XRef"}, "kendiag_text.ps", 1, 1},
        {{"-entity", "rect_area", "-view", "Declaration"}, "kendiag_decl_shrink.ps", 1, 1},
        // Too large for one page at 40 points: the main box over five
        // sheets, one sheet for the file it is defined in and four for the
        // functions it calls, numbered from 1.
        {{"-entity", "main", "-view", "Declaration", "-connected", "-scale", "40", "-page", "1", "-mt", "3", "-mb",
          "3"},
         "kendiag_decl_connected.ps",
         10,
         8},
        {{"-c", wide, "-entity", "main", "-view", "invocation"}, "kendiag_tree.ps", 1, 1},
        // Wider than the page: cut into two sheets side by side.
        {{"-c", wide, "-entity", "main", "-view", "invocation", "-connected"}, "kendiag_tree_connected.ps", 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"-db", "sample.kdb"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string doc = postScript(dir, args, c.golden);
        psrender::expectGolden(doc, c.golden);
        EXPECT_EQ(1, psrender::count(doc, "%%BoundingBox: 0 0 612 792\n")) << c.golden;
        EXPECT_NE(std::string::npos, doc.find("%%Trailer\n%%Pages: " + std::to_string(c.pages) + "\n")) << c.golden;
        std::string picture = c.golden.substr(0, c.golden.size() - 3) + ".png";
        expectRendered(dir + "/" + c.golden, c.pages, picture, c.screenPage);
    }
}

TEST_F(Kendiag, ConnectedSheetsAreNumberedAndLabelledInThePrintableRoom)
{
    std::string doc = postScript(dir,
                                 {"-db", "sample.kdb", "-entity", "main", "-view", "Declaration", "-connected",
                                  "-scale", "40", "-page", "5", "-mt", "3", "-mb", "3"},
                                 "sheets.ps");
    // 576 points across; (11 - 6) x 72 = 360 down, of which the page
    // number takes 12, the title 30 and the sheet label 12.
    for (int k = 1; k <= 10; k++) {
        std::string n = std::to_string(k), number = std::to_string(k + 4);
        EXPECT_NE(std::string::npos, doc.find("%%Page: " + number + " " + n + "\nsave\n18 216 translate\n")) << k;
        EXPECT_NE(std::string::npos, doc.find("(" + number + ") 576 R 0 B Text 0 12 translate\n")) << k;
        EXPECT_NE(std::string::npos, doc.find("(SHEET " + n + " of 10) 576 R 318 T Text\n")) << k;
    }
    EXPECT_EQ(10, psrender::count(doc, "(Declaration of main) 0 576 M 348 T Text\n"));
    // The main box: jagged where it goes on, straight where it ends.
    EXPECT_EQ(1, psrender::count(doc, "\n12 0 0 1 10 10 ")) << "first sheet";
    EXPECT_EQ(3, psrender::count(doc, "\n13 0 0 1 10 10 ")) << "middle sheets";
    EXPECT_EQ(1, psrender::count(doc, "\n14 0 0 1 10 10 ")) << "last sheet";
    // Sheets after the first of a region lead back with an arrow up.
    EXPECT_EQ(3, psrender::count(doc, " 2 1 Arrow\n"));
    // A tree is cut into sheets of the room at the unshrunk scale (576 and
    // 714 points at 12/14 of a point a unit), each cut at its edges.
    std::string wide = wideTreeConfig(dir);
    ASSERT_FALSE(wide.empty());
    doc = postScript(dir, {"-c", wide, "-db", "sample.kdb", "-entity", "main", "-view", "invocation", "-connected"},
                     "tree.ps");
    EXPECT_EQ(2, psrender::count(doc, " 0.857143 0.857143 scale 0.291667 setlinewidth\nnewpath 0 0 moveto 672 0 "
                                      "lineto 672 833 lineto 0 833 lineto closepath clip newpath\n"));
    EXPECT_NE(std::string::npos, doc.find("(SHEET 2 of 2) 576 R 726 T Text\n"));
    // Shrunk onto one page the same drawing has no sheet label; nor has a
    // connected drawing that fits one page without shrinking.
    for (const char* mode : {"-shrink", "-connected"}) {
        doc = postScript(dir, {"-db", "sample.kdb", "-entity", "main", "-view", "Declaration", mode}, "one.ps");
        EXPECT_EQ(std::string::npos, doc.find("SHEET")) << mode;
        EXPECT_NE(std::string::npos, doc.find("%%Trailer\n%%Pages: 1\n")) << mode;
        EXPECT_NE(std::string::npos, doc.find(" 0.857143 0.857143 scale ")) << mode << ": 12 points / 14";
    }
}

TEST_F(Kendiag, PageOptionsPlaceTheDrawing)
{
    struct Case {
        std::vector<std::string> options;
        std::string placement;  // the page's translation, then its title line
    } cases[] = {
        {{},
         "save\n18 18 translate\n/Helvetica findfont 20 scalefont setfont\n(Declaration of rect_area) 0 576 M 756 T"},
        {{"-landscape"},
         "save\n594 18 translate 90 rotate\n/Helvetica findfont 20 scalefont setfont\n(Declaration of rect_area) 0 756 "
         "M "
         "576 T"},
        // Margins are inches and may be fractions.
        {{"-ml", "0.5", "-mb", "1", "-mt", "1.5"},
         "save\n36 72 translate\n/Helvetica findfont 20 scalefont setfont\n(Declaration of rect_area) 0 558 M 612 T"},
        {{"-land", "-port"}, "save\n18 18 translate\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"-db", "sample.kdb", "-entity", "rect_area", "-view", "Declaration"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string doc = postScript(dir, args, "placed.ps");
        EXPECT_NE(std::string::npos, doc.find(c.placement)) << doc.substr(0, 3000);
        psrender::render(dir + "/placed.ps");
    }
}

// Views of our own: a NonCrossing tree with styled nodes and open
// arrowheads, and declaration regions with one arrow out and none at all.
TEST_F(Kendiag, StylesAndArrowsOfTheViewReachThePage)
{
    std::string cfg = dir + "/styled.cfg";
    testfs::writeFile(cfg, testfs::readFile(std::string(KENWISE_SOURCE_DIR) + "/conf/kenwise/configs/c.cfg") +
                               "\nTree VIEW \"Calls Drawn\" { StartEntity: Function ~Unresolved ~Unknown;"
                               " Relation: Call ~Inactive; Title: \"Calls drawn from [name]\"; Layout: NonCrossing;"
                               " Arrow: Single; Size: Double; Slash: True; Style: Dotted; Shape: Hexagon; }\n"
                               "Decl VIEW \"Calls Only\" { StartEntity: Function; Title: \"Calls of [name]\";"
                               " SUBVIEW OuterRight { Title: \"Calls\"; Relation: Call ~Inactive;"
                               " Arrows: One; Direction: Out; Arrow: Single; }"
                               " SUBVIEW OuterLeft { Title: \"Called By\"; Relation: Callby; Arrows: None; }"
                               " SUBVIEW OuterUpperRight { Title: \"Defined In\"; Relation: Definein;"
                               " Direction: In; Shape: Octagon; Size: Double; } }\n");
    std::string doc =
        postScript(dir, {"-c", cfg, "-db", "sample.kdb", "-entity", "main", "-view", "Calls Drawn"}, "styled-tree.ps");
    // Every node a double slashed dotted hexagon, every edge three lines and
    // an open arrowhead pointing down at the child.
    int nodes = psrender::count(doc, "\n1 0 1 2 "), arrows = psrender::count(doc, " 1 3 Arrow\n");
    EXPECT_GE(nodes, 5) << doc;
    EXPECT_EQ(nodes, psrender::count(doc, " 2 Shape\n"));
    EXPECT_EQ(nodes - 1, arrows);
    EXPECT_EQ(3 * arrows, psrender::count(doc, " 3 Line\n"));
    psrender::render(dir + "/styled-tree.ps");
    psrender::screen(dir + "/styled-tree.ps", "kendiag_tree_noncrossing.png");

    doc = postScript(dir, {"-c", cfg, "-db", "sample.kdb", "-entity", "fill_shapes", "-view", "Calls Only"},
                     "styled-decl.ps");
    // Calls: one open arrowhead into the region (pointing right); Called
    // By: no arrowhead; Defined In: a solid arrowhead into the main box.
    EXPECT_EQ(1, psrender::count(doc, " 1 2 Arrow\n")) << doc;
    EXPECT_EQ(1, psrender::count(doc, " 2 4 Arrow\n")) << doc;
    EXPECT_EQ(2, psrender::count(doc.substr(doc.find("%%Page: 1 1")), " Arrow\n"));
    EXPECT_EQ(1, psrender::count(doc, "\n3 0 0 2 "));
    psrender::render(dir + "/styled-decl.ps");
    psrender::screen(dir + "/styled-decl.ps", "kendiag_decl_arrows.png");
}

// A source file named with "(", ")" and "\": its name reaches the drawings'
// texts, the page titles and the %%Title comment, and every document still
// renders.
TEST_F(Kendiag, NamesFromTheCodeAreEscaped)
{
    testfs::TempFolder folder("kwescape-");
    const std::string& fixture = folder.path();
    testfs::writeFile(fixture + "/x.h", "int helper(int v);\n");
    testfs::writeFile(fixture + "/a(b)\\c.c",
                      "#include \"x.h\"\nint helper(int v) { return v + 1; }\nint entry(void) { return helper(2); }\n");
    testfs::writeFile(fixture + "/esc.kdc",
                      "DbFilename:esc.kdb\nLanguage:2\nLanguageExtC:c\nSources:a(b)\\c.c\nSources:x.h\n");
    std::string out;
    ASSERT_EQ(0, testfs::runProgram("kenc", {"-kdc", "esc.kdc", "-q"}, fixture, &out)) << out;
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
    } cases[] = {
        {{"-entity", "a(b)\\c.c", "-view", "Declaration"},
         {"%%Title: File a(b)\\c.c\n", "(File a\\(b\\)\\\\c.c) 0 576 M 756 T Text\n", "(a\\(b\\)\\\\c.c) "}},
        {{"-entity", "a(b)\\c.c", "-view", "Include"},
         {"%%Title: Includes of a(b)\\c.c\n", "(Includes of a\\(b\\)\\\\c.c) 0 576 M", "(a\\(b\\)\\\\c.c) "}},
        {{"-entity", "entry", "-view", "XRef"},
         {"(    Define      FILE: a\\(b\\)\\\\c.c   LINE: 3      a\\(b\\)\\\\c.c) "}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"-db", "esc.kdb"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string doc = postScript(fixture, args, "esc.ps");
        for (const std::string& text : c.shown) EXPECT_NE(std::string::npos, doc.find(text)) << text;
        std::vector<psrender::Pgm> pages = psrender::render(fixture + "/esc.ps");
        ASSERT_EQ(1u, pages.size());
        EXPECT_GT(pages[0].ink, 500);
    }
}

TEST_F(Kendiag, PrintingFailuresAreRefusedWithAMessage)
{
    const std::vector<std::string> decl{"-db", "sample.kdb", "-entity", "rect_area", "-view", "Declaration"};
    auto with = [](std::vector<std::string> a, std::initializer_list<std::string> more) {
        a.insert(a.end(), more);
        return a;
    };
    struct Case {
        std::vector<std::string> args;
        std::string message;
        std::string unmade;  // a file that must not be left behind
    } cases[] = {
        {{"-ml", "abc"}, "kendiag: invalid margin_left specification 'abc'\n", ""},
        {{"-mt", "1in"}, "kendiag: invalid margin_top specification '1in'\n", ""},
        {{"-scale", "0"}, "kendiag: invalid scale specification '0'\n", ""},
        {{"-scale", "1,5"}, "kendiag: invalid scale specification '1,5'\n", ""},
        {{"-page", "2.5"}, "kendiag: invalid page specification '2.5'\n", ""},
        {{"-ml", "5", "-mr", "4"}, "kendiag: margin_right '4' leaves no room on the paper\n", ""},
        {{"-mb", "11"}, "kendiag: margin_bottom '11' leaves no room on the paper\n", ""},
        // Room on the paper, but none left below the page number and title.
        {with(decl, {"-mt", "5.3", "-mb", "5.3", "-page", "1", "-ps", "noroom.ps"}),
         "kendiag: noroom.ps: the margins leave no room on the paper for a drawing\n", "noroom.ps"},
        // A device at the name is no file to replace: refused before a byte is written.
        {with(decl, {"-ps", "/dev/full"}), "kendiag: /dev/full: cannot create the PostScript file: is a device\n", ""},
        {{"-db", "sample.kdb", "-entity", "main", "-view", "XRef", "-ps", "/dev/full"},
         "kendiag: /dev/full: cannot create the PostScript file: is a device\n",
         ""},
        // A missing folder is made; a file standing in its place is no folder.
        {with(decl, {"-ps", "sample.kdb/x.ps"}),
         "kendiag: sample.kdb/x.ps: cannot create the PostScript file: Not a directory\n",
         ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(1, run(c.args, &out)) << c.message;
        EXPECT_NE(std::string::npos, out.find(c.message)) << out;
        if (!c.unmade.empty()) {
            EXPECT_FALSE(testfs::fileExists(dir + "/" + c.unmade)) << c.unmade;
        }
    }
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
