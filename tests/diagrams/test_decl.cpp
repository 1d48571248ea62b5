// Declaration diagrams on the sample database through the getters, with a
// fixed measurer (7 units a character, 14 a line): the main box, region
// origins and node boxes, Oval and Double padding, InsideLine offsets and
// the connectors leaving the main box at y1 + AW, y1 + 3 AW.
#include "common/sampledb.h"
#include "common/testfs.h"
#include "diagrams/decl.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "diagrams/print.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Draws functions of the sample database with a view configuration made for these tests and
// compares what the getters report with fixed texts and numbers. The fixture writes kConfig next
// to the database, installs the fake measurer and opens the database; draw then makes a drawing
// and dump reads it back as text. The getters take no handle and answer for the current drawing,
// so a test has to draw first. Tests address menu entries by position, so adding or moving an
// OPTION here shifts the indexes they use.
const char* kConfig = "Decl VIEW \"Padded\" {\n"
                      "  StartEntity: Function;\n"
                      "  Title: \"Padded [name]\";\n"
                      "  PsHex: 20;\n"
                      "  DrawHex: 6;\n"
                      "  OPTION \"Look\" [Redraw] = \"Plain\";\n"
                      "  OPTION \"Look\" = \"Marked\" { Style: Dotted; }\n"
                      "  OPTION \"Brackets\" [Relayout] { Name: \"<[name]>\"; DeclName: \"<<[name]>>\"; }\n"
                      "  OPTION \"Callers\" [Reload] {\n"
                      "    SUBVIEW LowerRight { Relation: Callby; }\n"
                      "  }\n"
                      "  SUBVIEW OuterUpperLeft { Title: \"In\"; Relation: Declarein; Direction: In; }\n"
                      "  SUBVIEW OuterLeft { Title: \"By\"; Relation: Callby; Direction: In; Shape: Oval;\n"
                      "    Style: Dashed; Slash: Function = True; Arrow: Callby = Single; }\n"
                      "  SUBVIEW OuterRight { Title: \"Out\"; Relation: Call ~Inactive; Direction: Out; Size: Double;\n"
                      "    Position: InsideLine; Arrows: One; }\n"
                      "  SUBVIEW UpperLeft { Relation: Define; Entity: Parameter; Shape: Rectangle; }\n"
                      "  SUBVIEW UpperRight { Relation: Use, Set, Modify; Entity: Object; Shape: Rectangle; }\n"
                      "}\n";

// Everything the getters tell of the current declaration drawing.
std::string dump()
{
    int w = 0, h = 0, a = 0, b = 0, c = 0, d = 0;
    get_DeclDrawingSize(&w, &h);
    std::string out = "size " + std::to_string(w) + "x" + std::to_string(h) + "\n";
    // X gives the left and right edge, Y the top and bottom, so the corners are printed in the
    // order a, c, b, d.
    if (!GetDeclnameX(&a, &b) || !GetDeclnameY(&c, &d)) return out + "no main box\n";
    char* name = nullptr;
    int tx = 0, ty = 0;
    GetDeclname(&tx, &ty, &name);
    // snprintf cuts a longer line to 199 characters, so a golden line beyond that would lose its
    // end.
    char line[200];
    snprintf(line, sizeof line, "main %s (%d,%d)-(%d,%d) text %d,%d\n", name, a, c, b, d, tx, ty);
    // The name belongs to the caller, who releases it once it has been copied into the line.
    memFree(name, "test");
    out += line;
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        char* title = nullptr;
        int x = 0, y = 0;
        // Regions that are not visible leave no trace in the dump, so one that wrongly appears or
        // vanishes changes the golden text.
        if (!RegionIsVisible(i, &title, &x, &y)) continue;
        int ox = 0, oy = 0;
        // Node boxes count from this origin. With OuterLeft at 110,147, the box (-95,34)-(0,80)
        // covers 15 to 110 across and 181 to 227 down. Regions inside the main box have origins
        // counted from that box's corner: UpperRight at 139 is the full width, 300 - 161, so its
        // nodes end at the right edge.
        GetRegionOrigin(i, &ox, &oy);
        snprintf(line, sizeof line, "%s \"%s\" at %d,%d title %d,%d\n", decl_regionName(i), title ? title : "", ox, oy,
                 x, y);
        memFree(title, "test");
        out += line;
        // Nodes count from 1 while regions count from 0.
        for (int j = 1; j <= GetRegionNodeCount(i); j++) {
            int x1, y1, x2, y2, shape, dbl, style;
            unsigned char slash;
            char* node = nullptr;
            GetRegionNode(i, j, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &node, &dbl, &slash, &style);
            // The arrow is not among the values asked of GetRegionNode, so it is read from the
            // node itself, at the same position in the region's list.
            void* p = nullptr;
            lsGet(decl_drawingCurrent()->regions[i].nodes, j, &p);
            int arrow = static_cast<DeclNode*>(p)->arrow;
            snprintf(line, sizeof line, "  %s (%d,%d)-(%d,%d) text %d,%d shape %d%s%s style %d arrow %d\n", node, x1,
                     y1, x2, y2, tx, ty, shape, dbl ? " double" : "", slash ? " slash" : "", style, arrow);
            out += line;
        }
        // The arrays hold four points, and 0 means no connector, as for the regions inside the
        // main box. A full line runs sideways, up or down, then sideways again: 161,122 to 130,122
        // to 130,14 to 110,14.
        int px[4], py[4];
        int points = GetRegionLine(i, px, py);
        if (points) {
            out += "  line";
            for (int k = 0; k < points; k++) out += " " + std::to_string(px[k]) + "," + std::to_string(py[k]);
            int ax = 0, ay = 0;
            GetRegionArrowPoint(i, &ax, &ay);
            out += " arrows " + std::to_string(GetRegionArrows(i)) + " end " + std::to_string(GetRegionArrowEnd(i)) +
                   " at " + std::to_string(ax) + "," + std::to_string(ay) + "\n";
        }
    }
    return out;
}

// Gives every test a freshly opened database, with configuration and measurer set anew. The
// strings are members because main_setConfig gets a pointer into cfg, which has to stay valid
// until TearDown resets it.
class Decl : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        db = sampledb::path(&why);
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_FALSE(db.empty()) << why;
        // The configuration goes into the database's own folder, found by cutting the path at its
        // last slash.
        cfg = db.substr(0, db.rfind('/')) + "/padded.cfg";
        testfs::writeFile(cfg, kConfig);
        mainSetGlue(&engAcceptingGlue);
        mainInit();
        // Fixed text sizes make the golden coordinates independent of installed fonts. The
        // configuration and the measurer are both in place before the database is opened.
        set_TextMeasure(engFakeMeasure);
        main_setConfig(cfg.c_str());
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase(db.c_str(), &error)) << (error ? error : "");
    }
    // The configuration and measurer are reset through global setters, so what stayed set here
    // would carry over into the next test.
    void TearDown() override
    {
        mainDbClose();
        main_setConfig(nullptr);
        set_TextMeasure(nullptr);
    }
    // Draws the first entity found under the name on the screen device and returns the dump. The
    // two short texts stand for a failed lookup and for a result other than a declaration drawing.
    std::string draw(const char* function)
    {
        Viewlog* group = viewGroupFind("Padded", nullptr);
        LS* found = lookup_entitiesByName(function, nullptr);
        KdbrEntity* entity = found->first ? static_cast<KdbrEntity*>(found->first->element) : nullptr;
        // Only the list is given up here; the entity is used afterwards and must outlive it.
        lsDestroy(found);
        if (!group || !entity) return "nothing to draw";
        if (diagNew(viewFind(group, entity, nullptr), entity, DEVICE_SCREEN, nullptr) != VIEW_KIND_DECL)
            return "not drawn";
        return dump();
    }
    std::string db, cfg;
};

// Box sizes follow from the measurer. "r" is 7 + 2 x 15 = 37 wide and 14 + 2 x 15 = 44 high; the
// oval rect_make has 16 a side, 63 + 32 = 95; the double fill_shapes has 18 at the left and right,
// 77 + 36 = 113. The drawing ends 10 beyond its outermost box: 300 + 10 = 310 wide, and 147 + 196
// + 10 = 353 high.
TEST_F(Decl, RegionsAroundAndInsideTheMainBox)
{
    struct Case {
        const char* title;
        const char* function;
        const char* golden;
    } cases[] = {
        {"callers left (oval), file above, parameter and the struct's members it uses inside", "rect_area",
         "size 310x353\n"
         "main rect_area (161,118)-(300,292) text 15,15\n"
         "OuterUpperLeft \"In\" at 110,10 title 96,10\n"
         "  geometry.h (-100,34)-(0,78) text 15,15 shape 7 style 3 arrow 2\n"
         "  line 161,122 130,122 130,14 110,14 arrows 2 end 2 at 161,122\n"
         "OuterLeft \"By\" at 110,147 title 96,147\n"
         "  rect_make (-95,34)-(0,80) text 16,16 shape 5 slash style 1 arrow 1\n"
         "  area (-60,92)-(0,138) text 16,16 shape 5 slash style 1 arrow 1\n"
         "  main (-60,150)-(0,196) text 16,16 shape 5 slash style 1 arrow 1\n"
         "  line 161,130 130,130 130,339 110,339 arrows 2 end 2 at 161,130\n"
         "UpperLeft \"\" at 0,59 title 0,59\n"
         "  r (0,0)-(37,44) text 15,15 shape 7 style 3 arrow 2\n"
         "UpperRight \"\" at 139,59 title 139,59\n"
         "  width (-65,0)-(0,44) text 15,15 shape 7 style 3 arrow 2\n"
         "  height (-72,56)-(0,100) text 15,15 shape 7 style 3 arrow 2\n"},
        {"calls right (double, inside the line), objects inside", "main",
         "size 371x474\n"
         "main main (10,10)-(168,464) text 15,15\n"
         "OuterRight \"Out\" at 219,39 title 219,39\n"
         "  fill_shapes (15,34)-(128,78) text 18,15 shape 7 double style 3 arrow 2\n"
         "  rect_area (15,90)-(114,134) text 18,15 shape 7 double style 3 arrow 2\n"
         "  rect_contains (15,146)-(142,190) text 18,15 shape 7 double style 3 arrow 2\n"
         "  log_number (15,202)-(121,246) text 18,15 shape 7 double style 3 arrow 2\n"
         "  line 168,14 199,14 199,281 219,281 arrows 1 end 2 at 219,281\n"
         "UpperRight \"\" at 158,59 title 158,59\n"
         "  probe (-65,0)-(0,44) text 15,15 shape 7 style 3 arrow 2\n"
         "  n (-37,56)-(0,100) text 15,15 shape 7 style 3 arrow 2\n"
         "  hits (-58,112)-(0,156) text 15,15 shape 7 style 3 arrow 2\n"
         "  total (-65,168)-(0,212) text 15,15 shape 7 style 3 arrow 2\n"
         "  i (-37,224)-(0,268) text 15,15 shape 7 style 3 arrow 2\n"
         "  shapes (-72,280)-(0,324) text 15,15 shape 7 style 3 arrow 2\n"
         "  shapes_created (-128,336)-(0,380) text 15,15 shape 7 style 3 arrow 2\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.golden, draw(c.function)) << c.title;
}

TEST_F(Decl, GettersWithoutADrawingAnswerNothing)
{
    // A drawing is made first, so that the close has something to take away and the zeros below
    // come from its absence.
    ASSERT_NE("not drawn", draw("rect_area"));
    close_DeclDrawing(1);
    // The sizes start at 1, so the sum is 0 only if the getter really writes both.
    int w = 1, h = 1, a = 0, b = 0, x[4], y[4];
    get_DeclDrawingSize(&w, &h);
    EXPECT_EQ(0, w + h);
    EXPECT_EQ(0, GetDeclnameX(&a, &b));
    EXPECT_EQ(0, GetRegionNodeCount(3));
    EXPECT_EQ(0, GetRegionLine(3, x, y));
    char* title = nullptr;
    EXPECT_EQ(0, RegionIsVisible(3, &title, &a, &b));
    // Starting from -1 shows that the count is set to 0 even when the call answers 0.
    int count = -1;
    EXPECT_EQ(0, get_DeclMainNodePopup(0, &count, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, get_DeclRegionNodePopup(0, 3, 0, &count, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, get_DeclOptionMenuCount());
    OptionList* copy = nullptr;
    // Without a drawing, setting an option must do nothing: the copy stays null, and the plain
    // value setter simply has to return.
    set_DeclOption(2, &copy);
    decl_optionValueSet(2);
    EXPECT_EQ(nullptr, copy);
    int sizes[6] = {1, 1, 1, 1, 1, 1};
    get_DeclDrawingShapeSizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5]);
    EXPECT_EQ((std::vector<int>(6, 0)), std::vector<int>(sizes, sizes + 6));
}

// kConfig sets PsHex to 20 and DrawHex to 6. The 6 in fourth place shows that the screen key is
// taken; the other five values are not set in kConfig.
TEST_F(Decl, ShapeSizesAreTheScreenKeysOfTheView)
{
    ASSERT_NE("not drawn", draw("rect_area"));
    int sizes[6] = {0, 0, 0, 0, 0, 0};
    get_DeclDrawingShapeSizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5]);
    EXPECT_EQ((std::vector<int>{8, 4, 3, 6, 8, 5}), std::vector<int>(sizes, sizes + 6));
}

TEST_F(Decl, MadeOnThePostScriptDeviceItIsWrittenToThePrintFile)
{
    Viewlog* group = viewGroupFind("Padded", nullptr);
    LS* found = lookup_entitiesByName("rect_area", nullptr);
    KdbrEntity* entity = found->first ? static_cast<KdbrEntity*>(found->first->element) : nullptr;
    lsDestroy(found);
    ASSERT_TRUE(group && entity);
    std::string out = db.substr(0, db.rfind('/')) + "/rect_area.ps";
    // A file left by an earlier run is removed, so the checks below can only pass on what this run
    // writes.
    std::remove(out.c_str());
    printSetOutfile(out.c_str());
    EXPECT_EQ(VIEW_KIND_DECL, diagNew(viewFind(group, entity, nullptr), entity, DEVICE_POSTSCRIPT, nullptr));
    printSetOutfile(nullptr);
    std::string doc = testfs::readFile(out);
    EXPECT_EQ(0u, doc.find("%!PS-Adobe")) << doc.substr(0, 80);
    // PostScript writes strings in parentheses, so this finds the function's name as drawn text.
    EXPECT_NE(std::string::npos, doc.find("(rect_area)"));
    // Nothing is left for the windows, and their measurer is back.
    EXPECT_EQ(nullptr, decl_drawingCurrent());
    EXPECT_EQ(&engFakeMeasure, get_TextMeasure());
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so it ends even when the new text contains the
    // old one.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(Decl, OptionChangesRestyleRelayOutOrReload)
{
    std::string plain = draw("rect_area");
    ASSERT_NE("not drawn", plain);
    // Three options with two values each: a heading and two entries per option, 3 x 3 = 9.
    EXPECT_EQ(9, get_DeclOptionMenuCount());
    std::vector<char*> texts(9, nullptr);
    // The 9s mark what the getter leaves alone. "Look09" below is a heading: its value flag is 0
    // and its checked flag was never written. "Plain11" is a value that is checked.
    std::vector<unsigned char> value(9, 9), checked(9, 9);
    get_DeclOptionMenu(texts.data(), nullptr, nullptr, value.data(), checked.data());
    std::string entries;
    for (int i = 0; i < 9; i++) {
        entries += std::string(texts[i]) + std::to_string(value[i]) + std::to_string(checked[i]) + " ";
        memFree(texts[i], "test");
    }
    EXPECT_EQ("Look09 Plain11 Marked10 Brackets09 Off11 On10 Callers09 Off11 On10 ", entries);

    // Redraw: the view's style reaches the regions whose subview sets none;
    // every position stays.
    OptionList* copy = nullptr;
    // Entry 2 is "Marked". The copy handed back is the caller's to destroy.
    set_DeclOption(2, &copy);
    ASSERT_NE(nullptr, copy);
    optionListDestroy(copy);
    // Only style 3 turns into 2; OuterLeft sets Style itself, so its nodes keep style 1.
    EXPECT_EQ(replaced(plain, "style 3", "style 2"), dump());

    // Relayout: names are made again, and the boxes follow them.
    set_DeclOption(5, nullptr);
    // Entry 5 is "On" of Brackets. The main box takes its name from DeclName with double brackets,
    // the nodes theirs from Name with single ones.
    int x1 = 0, x2 = 0, tx = 0, ty = 0;
    char* name = nullptr;
    ASSERT_EQ(1, GetDeclname(&tx, &ty, &name));
    EXPECT_STREQ("<<rect_area>>", name);
    memFree(name, "test");
    GetDeclnameX(&x1, &x2);
    // (The main box is as wide as its name, or as the members it uses.)
    EXPECT_LE(13 * 7 + 2 * 15, x2 - x1);
    // The node grows with its name: 11 characters are 77, plus 32 for the oval makes 109.
    EXPECT_NE(std::string::npos, dump().find("  <rect_make> (-109,34)-(0,80)")) << dump();

    // Reload: a region whose subview the option brings in is filled.
    EXPECT_EQ(0, GetRegionNodeCount(10));
    set_DeclOption(8, nullptr);
    EXPECT_EQ(3, GetRegionNodeCount(10));
    // decl_optionValueSet changes the value without updating the drawing, so the three nodes
    // remain.
    decl_optionValueSet(7);  // Off again, without loading anything
    EXPECT_EQ(3, GetRegionNodeCount(10));
    EXPECT_EQ(0, get_DeclOptionHidden(3));
}

TEST_F(Decl, PrintsANodeAndTheFirstVisibleRegion)
{
    ASSERT_NE("not drawn", draw("rect_area"));
    testing::internal::CaptureStdout();
    // Nodes count from 1 here, so 2 is "area"; 4 is past the three nodes of the region, answers 0
    // and prints nothing.
    EXPECT_EQ(1, decl_printNode(3, 2));
    EXPECT_EQ(0, decl_printNode(3, 4));
    decl_printRegions();
    EXPECT_EQ("node name:area shape:5\nx1:-60 y1:92 x2:0 y2:138\n(0)REGION TITLE:In\n",
              testing::internal::GetCapturedStdout());
}

TEST_F(Decl, NodePopupsListTheViewsOfTheNodesEntity)
{
    ASSERT_NE("not drawn", draw("rect_area"));
    // With a single view, each popup has at most one entry, so plain variables can serve as the
    // output arrays.
    ASSERT_EQ(1, get_ViewCount());
    char* text = nullptr;
    unsigned char enabled = 9;
    int view = 0, count = -1;
    // Here nodes count from 0, unlike in GetRegionNode.
    ASSERT_EQ(1, get_DeclRegionNodePopup(0, 3, 0, &count, &text, &enabled, &view));  // rect_make
    ASSERT_EQ(1, count);
    EXPECT_STREQ("View Padded", text);
    EXPECT_EQ(1, enabled);
    EXPECT_EQ(1, view);
    memFree(text, "test");
    ASSERT_EQ(1, get_DeclMainNodePopup(0, &count, &text, &enabled, &view));
    EXPECT_EQ(1, count);
    memFree(text, "test");
    // A file is no start entity of the view.
    ASSERT_EQ(1, get_DeclRegionNodePopup(0, 0, 0, &count, &text, &enabled, &view));
    EXPECT_EQ(0, count);
    // Node 3 is one past the last of three when counting from 0; for regions 11 and -1 the region
    // itself is refused. The count is set back to -1 each time to prove that it is written.
    for (int region : {3, 11, -1}) {
        count = -1;
        EXPECT_EQ(0, get_DeclRegionNodePopup(0, region, region == 3 ? 3 : 0, &count, &text, &enabled, &view));
        EXPECT_EQ(0, count);
    }
}

}  // namespace
