// Tree diagrams laid out on a small call graph analysed by the real kenc:
// a diamond (a calls b and c, both call d) and a pair of mutually recursive
// functions, drawn with a fixed measurer (7 units a character, 14 a line)
// so every coordinate is the layout's own arithmetic. Each golden table
// lists the shown nodes (name, row, box) and the shown edges (points).
#include "common/sampledb.h"
#include "common/testfs.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The source that kenc analyses, one small graph for each question. The functions a, b, c and d
// form the diamond, r and s call each other, e calls itself, and m has two parameters to list as
// sub-items before it leads into r and s. The prototype of s is needed because r calls it before
// its definition. The fixture appends a dense layered graph to this text.
const char* kSource = "void d(void) {}\n"
                      "void b(void) { d(); }\n"
                      "void c(void) { d(); }\n"
                      "void a(void) { b(); c(); }\n"
                      "void s(int n);\n"
                      "void r(int n) { if (n) s(n - 1); }\n"
                      "void s(int n) { r(n); }\n"
                      "void e(void) { e(); }\n"
                      "void m(int width, int h) { r(width + h); }\n";

// The settings shared by the views come first and the body is added behind them, so a body must
// bring complete lines with their own semicolons. Title contains [name], which becomes the name of
// the drawn function.
std::string treeView(const std::string& name, const std::string& body)
{
    return "Tree VIEW \"" + name +
           "\" {\n  StartEntity: Function;\n  Relation: Call ~Inactive;\n"
           "  Title: \"Calls of [name]\";\n  Direction: Out;\n" +
           body + "}\n";
}

// The shown nodes and edges of the current tree drawing, one per line.
std::string dump()
{
    // Answers a text instead of failing, so that a comparison with a golden table shows what
    // happened.
    TreeDrawing* drawing = tree_drawingCurrent();
    if (!drawing) return "no drawing\n";
    std::string out = "size " + std::to_string(drawing->width) + "x" + std::to_string(drawing->height) + "\n";
    int i = 0;
    // The index counts hidden nodes too. Numbers printed for the nodes thus agree with the ends of
    // the edges, and stay the same when a part of the tree is hidden.
    for (LSNODE* n = drawing->nodes->first; n; n = n->next, i++) {
        TreeNode* node = static_cast<TreeNode*>(n->element);
        if (!node->shown) continue;
        char line[160];
        // The star marks a node that repeats an entity already in the tree, as with the second d
        // in the non-crossing tables. snprintf cuts an overlong name at the buffer's end.
        snprintf(line, sizeof line, "%d %s%s r%d (%d,%d)-(%d,%d)\n", i, node->name, node->earlier >= 0 ? "*" : "",
                 node->row, node->x1, node->y1, node->x2, node->y2);
        out += line;
    }
    for (int e = 1; e <= lsCount(drawing->edges); e++) {
        // Four points are the most an edge needs here: a straight crossing edge has two, and a
        // non-crossing edge has four around its three segments.
        int x[4], y[4];
        // Edges are numbered from 1 in this getter and in lsGet. A hidden edge answers -1 and is
        // left out.
        int points = GetTreeRelationLine(e, x, y);
        if (points <= 0) continue;
        void* p = nullptr;
        lsGet(drawing->edges, e, &p);
        TreeRelation* edge = static_cast<TreeRelation*>(p);
        // The ends are node indexes from 0, the same numbers that start the node lines above.
        out += std::to_string(edge->from) + "->" + std::to_string(edge->to);
        for (int k = 0; k < points; k++) out += " " + std::to_string(x[k]) + "," + std::to_string(y[k]);
        out += "\n";
    }
    return out;
}

// Crossing: columns left to right; D is one node with two incoming edges.
const char* const kCrossing = "size 291x120\n"
                              "0 a r1 (10,38)-(47,82)\n"
                              "1 b r2 (127,10)-(164,54)\n"
                              "2 c r2 (127,66)-(164,110)\n"
                              "3 d r3 (244,38)-(281,82)\n"
                              "0->1 47,60 127,32\n"
                              "0->2 47,60 127,88\n"
                              "1->3 164,32 244,60\n"
                              "2->3 164,88 244,60\n";
// Mirrored horizontally, each edge listed from its child end.
const char* const kCrossingMirrored = "size 291x120\n"
                                      "0 a r1 (244,38)-(281,82)\n"
                                      "1 b r2 (127,10)-(164,54)\n"
                                      "2 c r2 (127,66)-(164,110)\n"
                                      "3 d r3 (10,38)-(47,82)\n"
                                      "0->1 164,32 244,60\n"
                                      "0->2 164,88 244,60\n"
                                      "1->3 47,60 127,32\n"
                                      "2->3 47,60 127,88\n";
// NonCrossing under TopToBottom: segments S1, S2, S3 (5, 60, 15).
const char* const kNonCrossingDown = "size 124x312\n"
                                     "0 a r1 (43,10)-(80,54)\n"
                                     "1 b r2 (10,134)-(47,178)\n"
                                     "2 c r2 (77,134)-(114,178)\n"
                                     "3 d r3 (10,258)-(47,302)\n"
                                     "4 d* r3 (77,258)-(114,302)\n"
                                     "0->1 55,54 55,59 28,119 28,134\n"
                                     "0->2 67,54 67,59 95,119 95,134\n"
                                     "1->3 28,178 28,183 28,243 28,258\n"
                                     "2->4 95,178 95,183 95,243 95,258\n";
// Every other orientation takes S3, S2, S1; the second D is a leaf.
const char* const kNonCrossing = "size 124x312\n"
                                 "0 a r1 (43,10)-(80,54)\n"
                                 "1 b r2 (10,134)-(47,178)\n"
                                 "2 c r2 (77,134)-(114,178)\n"
                                 "3 d r3 (10,258)-(47,302)\n"
                                 "4 d* r3 (77,258)-(114,302)\n"
                                 "0->1 55,54 55,69 28,129 28,134\n"
                                 "0->2 67,54 67,69 95,129 95,134\n"
                                 "1->3 28,178 28,193 28,253 28,258\n"
                                 "2->4 95,178 95,193 95,253 95,258\n";
// Mirrored vertically, each edge listed from its child end.
const char* const kNonCrossingMirrored = "size 124x312\n"
                                         "0 a r1 (43,258)-(80,302)\n"
                                         "1 b r2 (10,134)-(47,178)\n"
                                         "2 c r2 (77,134)-(114,178)\n"
                                         "3 d r3 (10,10)-(47,54)\n"
                                         "4 d* r3 (77,10)-(114,54)\n"
                                         "0->1 28,178 28,183 55,243 55,258\n"
                                         "0->2 95,178 95,183 67,243 67,258\n"
                                         "1->3 28,54 28,59 28,119 28,134\n"
                                         "2->4 95,54 95,59 95,119 95,134\n";

// Level 1 shows the root and its children.
const char* const kNonCrossingLevel1 = "size 106x188\n"
                                       "0 a r1 (34,10)-(71,54)\n"
                                       "1 b r2 (10,134)-(47,178)\n"
                                       "2 c r2 (59,134)-(96,178)\n"
                                       "0->1 46,54 46,69 28,129 28,134\n"
                                       "0->2 58,54 58,69 77,129 77,134\n";

// The fields are plain char pointers, hence the casts. This value is used for comparison alone and
// must never be passed to optionValueDestroy, since its strings are literals.
OptionValue kMarked = {const_cast<char*>("Look"), const_cast<char*>("Marked")};

// The sample is analysed once for the whole suite, because running kenc is the slow part. Each
// test then opens the resulting database afresh, draws a named view for a named function and
// compares the text from dump() or asks the getters.
class Tree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = testfs::makeTempDir(testfs::tempBase(), "kwtree-");
        std::string source = kSource;
        // Ten layers of eight functions, each calling all eight of the next
        // layer; the last layer calls back to the first. Unfolded as a tree
        // this has 8^10 paths: the loader must stay bounded.
        const int layers = 10, width = 8;
        // The layers are written from the last to the first, so a function normally follows the
        // ones it calls. Layer 9 calls back to layer 0, which is written last, so just that layer
        // needs prototypes.
        for (int g = 0; g < width; g++) source += "void L0_" + std::to_string(g) + "(void);\n";
        for (int l = layers - 1; l >= 0; l--)
            for (int f = 0; f < width; f++) {
                source += "void L" + std::to_string(l) + "_" + std::to_string(f) + "(void) {";
                // The remainder closes the ring: layer 8 calls layer 9, and layer 9 calls layer 0.
                int next = (l + 1) % layers;
                for (int g = 0; g < width; g++) source += " L" + std::to_string(next) + "_" + std::to_string(g) + "();";
                source += " }\n";
            }
        testfs::writeFile(dir + "/calls.c", source);
        // Source and database are named without a directory, which works because kenc is run
        // inside the temporary directory below.
        testfs::writeFile(dir + "/calls.kdc", "Language:1\nSources:calls.c\nCompiler:GNU C/C++ (x86-64 Linux)\n"
                                              "DbFilename:calls.kdb\nLanguageExtC:c\n");
        std::string cfg;
        const char* layouts[] = {"Crossing", "NonCrossing"};
        const char* orientations[] = {"TopToBottom", "LeftToRight", "BottomToTop", "RightToLeft"};
        // Builds eight views, one for each pair, named like "Crossing TopToBottom". The tests find
        // them by exactly these names.
        for (const char* layout : layouts)
            for (const char* orientation : orientations)
                cfg += treeView(std::string(layout) + " " + orientation,
                                std::string("  Layout: ") + layout + ";\n  Orientation: " + orientation + ";\n");
        cfg += treeView("Level", "  Layout: NonCrossing;\n  Level: 1;\n");
        cfg += treeView("Up", "  Layout: NonCrossing;\n  ArrowDir: Up;\n");
        cfg += treeView("Oval", "  Layout: Crossing;\n  Shape: Oval;\n  Size: Double;\n");
        cfg += treeView("Params", "  Layout: Crossing;\n  SUBVIEW { Relation: Define; Entity: Parameter; }\n");
        // This view carries the option menu tests. Each kind of change has its option: Look
        // restyles, Layout and Level lay out again, and Parameters reloads. The first value listed
        // is the one in force at the start, so the drawing begins as Plain, Crossing and Level 1.
        // Parameters names no values and is offered as Off and On.
        cfg += treeView("Options", "  OPTION \"Look\" [Redraw] = \"Plain\";\n"
                                   "  OPTION \"Look\" = \"Marked\" { Style: Dotted; Slash: True; Arrow: Single; }\n"
                                   "  OPTION \"Layout\" [Relayout] = \"Crossing\" { Layout: Crossing; }\n"
                                   "  OPTION \"Layout\" [Hidden] = \"NonCrossing\" { Layout: NonCrossing; }\n"
                                   "  OPTION \"Level\" [Relayout, Global] = \"1\" { Level: 1; }\n"
                                   "  OPTION \"Level\" = \"All\" { Level: 0; }\n"
                                   "  OPTION \"Parameters\" [Reload] {\n"
                                   "    SUBVIEW { Relation: Define; Entity: Parameter; }\n  }\n");
        cfg += treeView("Styled", "  Slash: Function = True;\n  Style: Function = Dotted;\n  Arrow: Call = Single;\n"
                                  "  DrawHex: 9;\n  DrawPara: 11;\n");
        testfs::writeFile(dir + "/calls.cfg", cfg);
        std::string out;
        // Both the exit code and the file must be right. The outcome is stored, and SetUp turns it
        // into a failure of each test, with kenc's own output as the message.
        built = testfs::runProgram("kenc", {"-kdc", "calls.kdc", "-q"}, dir, &out) == 0 &&
                testfs::fileExists(dir + "/calls.kdb");
        kencOutput = out;
    }
    static void TearDownTestSuite() { testfs::removeTree(dir); }
    void SetUp() override
    {
        ASSERT_TRUE(built) << kencOutput;
        // The glue, the measurer and the configuration are in place before the database is opened.
        // The measurer matters most to the tables: with real fonts the box sizes, and with them
        // nearly all coordinates, would differ.
        mainSetGlue(&engAcceptingGlue);
        mainInit();
        set_TextMeasure(engFakeMeasure);
        main_setConfig((dir + "/calls.cfg").c_str());
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase((dir + "/calls.kdb").c_str(), &error)) << (error ? error : "");
    }
    // These settings are not tied to the fixture object, so they are reset here to keep one test
    // from shaping the next.
    void TearDown() override
    {
        mainDbClose();
        main_setConfig(nullptr);
        set_TextMeasure(nullptr);
    }
    // Draws the named view for the named function on the screen device.
    std::string draw(const std::string& viewName, const char* function)
    {
        // Problems come back as text instead of an assertion, so a comparison with a golden table
        // prints the reason.
        Viewlog* group = viewGroupFind(viewName.c_str(), nullptr);
        if (!group) return "no view " + viewName;
        // The first entity found by that name is used. It stays valid after the list is destroyed,
        // since the list just refers to it.
        LS* found = lookup_entitiesByName(function, nullptr);
        KdbrEntity* entity = found->first ? static_cast<KdbrEntity*>(found->first->element) : nullptr;
        lsDestroy(found);
        if (!entity) return std::string("no entity ") + function;
        // A group can hold several views of one name; this picks the one that fits the entity.
        ViewConfig* view = viewFind(group, entity, nullptr);
        if (diagNew(view, entity, DEVICE_SCREEN, nullptr) != VIEW_KIND_TREE) return "not drawn";
        return dump();
    }
    static std::string dir, kencOutput;
    static bool built;
};

// Static members need these definitions outside the class. With built starting as false, a setup
// that ends early also counts as failed.
std::string Tree::dir, Tree::kencOutput;
bool Tree::built = false;

// The mirrored tables follow from the plain ones by subtracting from the drawing's size. Node a
// spans 10 to 47 in a width of 291, so mirrored it spans 244 to 281. With a height of 312, 10 to
// 54 becomes 258 to 302. The points of an edge are mirrored and then read in reverse.
TEST_F(Tree, DiamondInEveryLayoutAndOrientation)
{
    struct Case {
        const char* title;
        const char* view;
        const char* golden;
    } cases[] = {
        {"Crossing TopToBottom", "Crossing TopToBottom", kCrossing},
        {"Crossing LeftToRight", "Crossing LeftToRight", kCrossing},
        {"Crossing BottomToTop", "Crossing BottomToTop", kCrossingMirrored},
        {"Crossing RightToLeft", "Crossing RightToLeft", kCrossingMirrored},
        {"NonCrossing TopToBottom", "NonCrossing TopToBottom", kNonCrossingDown},
        {"NonCrossing LeftToRight", "NonCrossing LeftToRight", kNonCrossing},
        {"NonCrossing BottomToTop", "NonCrossing BottomToTop", kNonCrossingMirrored},
        {"NonCrossing RightToLeft", "NonCrossing RightToLeft", kNonCrossingMirrored},
    };
    for (const Case& c : cases) EXPECT_EQ(c.golden, draw(c.view, "a")) << c.title;
}

TEST_F(Tree, CyclesEndInLeavesAndLevelLimitsTheTree)
{
    // A call that closes a cycle ends in a starred leaf in both layouts, so r, s and r again make
    // three rows and no more. Level counts the rows below the root, hence level 1 shows two rows.
    // In the last case, the oval and double frame widen the box of d from 37 by 44 to 55 by 45.
    struct Case {
        const char* title;
        const char* view;
        const char* function;
        const char* golden;
    } cases[] = {
        {"mutual recursion, crossing", "Crossing TopToBottom", "r",
         "size 291x64\n"
         "0 r r1 (10,10)-(47,54)\n"
         "1 s r2 (127,10)-(164,54)\n"
         "2 r* r3 (244,10)-(281,54)\n"
         "0->1 47,32 127,32\n"
         "1->2 164,32 244,32\n"},
        {"mutual recursion, non-crossing", "NonCrossing TopToBottom", "r",
         "size 57x312\n"
         "0 r r1 (10,10)-(47,54)\n"
         "1 s r2 (10,134)-(47,178)\n"
         "2 r* r3 (10,258)-(47,302)\n"
         "0->1 28,54 28,59 28,119 28,134\n"
         "1->2 28,178 28,183 28,243 28,258\n"},
        {"self call, crossing", "Crossing LeftToRight", "e",
         "size 174x64\n"
         "0 e r1 (10,10)-(47,54)\n"
         "1 e* r2 (127,10)-(164,54)\n"
         "0->1 47,32 127,32\n"},
        {"level 1 shows two levels", "Level", "a", kNonCrossingLevel1},
        // Up exchanges S1 and S3, so the S3, S2, S1 order reads 5, 60, 15.
        {"arrows up swap the first and last segments", "Up", "a", kNonCrossingDown},
        {"oval double nodes are padded", "Oval", "d",
         "size 75x65\n"
         "0 d r1 (10,10)-(65,55)\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.golden, draw(c.view, c.function)) << c.title;
}
}  // namespace

namespace {

TEST_F(Tree, HidingAnInnerNodeHidesItsSubtree)
{
    ASSERT_NE("not drawn", draw("NonCrossing TopToBottom", "a"));
    // The five nodes are a, b, c and the two copies of d; the non-crossing layout has a copy for
    // each caller.
    EXPECT_EQ(5, GetTreeNodeCount());
    EXPECT_EQ(4, GetTreeRelationCount());
    // This call counts nodes from 0, so 1 is b. Collapsing hides b itself along with the d below
    // it, which leaves a, c and the second d.
    ASSERT_EQ(1, set_TreeNodeExpanded(1, 0));  // b, the parent of the first d
    EXPECT_EQ(3, GetTreeNodeCount());
    EXPECT_EQ(2, GetTreeRelationCount());
    int x[4], y[4];
    // An edge that exists but is hidden answers -1. The answer 0 is kept for the case without a
    // drawing, which another test checks.
    EXPECT_EQ(-1, GetTreeRelationLine(1, x, y));  // a -> b
    EXPECT_EQ(-1, GetTreeRelationLine(3, x, y));  // b -> d
    EXPECT_EQ(4, GetTreeRelationLine(2, x, y));   // a -> c
    int x1, y1, x2, y2, tx, ty, shape, dbl, style;
    unsigned char slash;
    char* name = nullptr;
    // GetTreeNode counts from 1 over the full list, hidden nodes included. Position 4 is therefore
    // the hidden first d, and 5 is the second d, although just three nodes are shown.
    EXPECT_EQ(0, GetTreeNode(4, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &name, &dbl, &slash, &style));
    ASSERT_EQ(1, GetTreeNode(5, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &name, &dbl, &slash, &style));
    EXPECT_STREQ("d", name);
    // The text position is relative to its box: this node starts at x 77, yet the text is reported
    // at 15.
    EXPECT_EQ(15, tx);
    // Counted from 0, the last node is 4, so 5 is out of range and changes nothing.
    EXPECT_EQ(0, set_TreeNodeExpanded(5, 0));
    ASSERT_EQ(1, set_TreeNodeExpanded(1, 1));
    EXPECT_EQ(5, GetTreeNodeCount());
    ASSERT_EQ(1, GetTreeRootBox(&x1, &y1, &x2, &y2));
    // The same left edge as the root has in the golden table, so collapsing and expanding again
    // brings the layout back.
    EXPECT_EQ(43, x1);
    char* title = nullptr;
    // The title is allocated for the caller and freed below, whereas the name from GetTreeNode is
    // not.
    get_TreelDrawingTitle(&title);
    EXPECT_STREQ("Calls of a", title);
    memFree(title, "test");
}

TEST_F(Tree, DenseCallGraphsStayBounded)
{
    // Crossing: every function once, plus a leaf for each call that closes
    // a cycle: the eight calls back to the root, and the calls of the other
    // first-layer functions (reached from the last layer) into the second.
    ASSERT_NE("not drawn", draw("Crossing TopToBottom", "L0_0"));
    TreeDrawing* drawing = tree_drawingCurrent();
    // The 64 leaves are the 8 calls from the last layer to the root, plus 7 other first-layer
    // functions with 8 calls each into the second layer: 8 + 56.
    EXPECT_EQ(80 + 64, lsCount(drawing->nodes));
    // Ten rows for the layers, an eleventh for the other first-layer functions reached from the
    // last layer, and a twelfth for the leaves below those.
    EXPECT_EQ(12, drawing->rowCount);
    // NonCrossing: one node per call (a repeat is a leaf, not unfolded), so
    // the 8^10 paths never appear.
    ASSERT_NE("not drawn", draw("NonCrossing TopToBottom", "L0_0"));
    // Fetched again because the second draw has made a new drawing; the pointer from the first
    // must not be used any more.
    drawing = tree_drawingCurrent();
    // The root plus one node for each of the 640 calls, since each of the 80 functions is unfolded
    // once with its 8 calls.
    EXPECT_EQ(1 + 80 * 8, lsCount(drawing->nodes));
    EXPECT_EQ(1 + 80 * 8, GetTreeNodeCount());
    EXPECT_GT(drawing->width, 0);
}

// Each shown node's text rectangle and its sub-items through the getters.
std::string dumpSubs()
{
    std::string out;
    // The getters count from 1 and see hidden nodes as well; those answer 0 and are skipped.
    for (int i = 1; i <= lsCount(tree_drawingCurrent()->nodes); i++) {
        int x1, y1, x2, y2, tx, ty, shape, dbl, style;
        unsigned char slash;
        char* name = nullptr;
        if (!GetTreeNode(i, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &name, &dbl, &slash, &style)) continue;
        out += std::string(name) + " (" + std::to_string(x1) + "," + std::to_string(y1) + ")-(" + std::to_string(x2) +
               "," + std::to_string(y2) + ") text " + std::to_string(tx) + "," + std::to_string(ty);
        // The text of a sub-item belongs to the caller and is freed in the loop, while the node's
        // name stays with the drawing.
        for (int b = 1; b <= GetParameterCount(i); b++) {
            int x = -1, y = -1;
            char* text = nullptr;
            GetParameter(i, b, &x, &y, &text);
            out += " [" + std::string(text) + " " + std::to_string(x) + "," + std::to_string(y) + "]";
            memFree(text, "test");
        }
        out += "\n";
    }
    return out;
}

TEST_F(Tree, SubItemsAreListedUnderTheNameAndWidenTheBox)
{
    ASSERT_NE("not drawn", draw("Params", "m"));
    // The longest line sets the width: "width" takes 5 times 7 units plus 30 around it, which is
    // 65, against 37 for a single letter. Each sub-item adds a line of 14, so m with two is 87
    // high and r with one is 73. The smaller boxes are centred on the same height, hence 17 to 90
    // beside 10 to 97. The repeated r lists its parameter too.
    EXPECT_EQ("m (10,10)-(75,97) text 15,15 [width 15,44] [h 15,58]\n"
              "r (155,17)-(192,90) text 15,15 [n 15,44]\n"
              "s (272,17)-(309,90) text 15,15 [n 15,44]\n"
              "r (389,17)-(426,90) text 15,15 [n 15,44]\n",
              dumpSubs());
    int x = -1, y = -1;
    char* text = nullptr;
    // Node 1 has two sub-items and the drawing has four nodes, so both requests miss and must
    // leave the outputs as they were set.
    EXPECT_EQ(0, GetParameter(1, 3, &x, &y, &text));
    EXPECT_EQ(0, GetParameter(9, 1, &x, &y, &text));
    EXPECT_EQ(-2, x + y);
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(0, GetParameterCount(9));
    // A view without the unnamed subview lists none.
    ASSERT_NE("not drawn", draw("Crossing TopToBottom", "m"));
    EXPECT_EQ(0, GetParameterCount(1));
}

TEST_F(Tree, StylesAreReadForEachNodeAndEdgeKind)
{
    // The first row has its values from selectors on the kind Function and the relation Call. The
    // second view sets none of these keys and shows the defaults: no slash, style 3, arrow 2.
    struct Case {
        const char* view;
        int slash, style, arrow;
    } cases[] = {{"Styled", 1, 2, 1}, {"Crossing TopToBottom", 0, 3, 2}};
    for (const Case& c : cases) {
        ASSERT_NE("not drawn", draw(c.view, "a")) << c.view;
        for (int i = 1; i <= GetTreeNodeCount(); i++) {
            int x1, y1, x2, y2, tx, ty, shape, dbl, style = 0;
            // Slash starts at 9, a value no case expects, so a getter that leaves it unset cannot
            // pass.
            unsigned char slash = 9;
            char* name = nullptr;
            ASSERT_EQ(1, GetTreeNode(i, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &name, &dbl, &slash, &style));
            EXPECT_EQ(c.slash, slash) << c.view << " node " << i;
            EXPECT_EQ(c.style, style) << c.view << " node " << i;
        }
        TreeDrawing* drawing = tree_drawingCurrent();
        ASSERT_EQ(4, lsCount(drawing->edges));
        for (LSNODE* n = drawing->edges->first; n; n = n->next)
            EXPECT_EQ(c.arrow, static_cast<TreeRelation*>(n->element)->arrow) << c.view;
    }
    // The view's own spacing keys, the defaults for the rest.
    int sizes[6] = {0, 0, 0, 0, 0, 0};
    get_TreeDrawingShapeSizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5]);
    // The drawing in place is the last one of the loop, which sets no spacing keys. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int>{8, 4, 3, 5, 8, 5}), std::vector<int>(sizes, sizes + 6));
    ASSERT_NE("not drawn", draw("Styled", "a"));
    get_TreeDrawingShapeSizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5]);
    // DrawHex: 9 shows up in the fourth size and DrawPara: 11 in the sixth; the other four are as
    // before.
    EXPECT_EQ((std::vector<int>{8, 4, 3, 9, 8, 11}), std::vector<int>(sizes, sizes + 6));
}

// The Options menu of the current tree drawing, one entry a line: text,
// then the hidden, global, value and checked flags (9: left untouched).
std::string menu()
{
    int count = get_TreeOptionMenuCount();
    // The arrays belong to the caller and must have room for the full count, which is why that is
    // asked first. The texts put into them are allocated and freed below, one by one.
    std::vector<char*> texts(count, nullptr);
    std::vector<unsigned char> hidden(count, 9), global(count, 9), value(count, 9), checked(count, 9);
    get_TreeOptionMenu(texts.data(), hidden.data(), global.data(), value.data(), checked.data());
    std::string out;
    for (int i = 0; i < count; i++) {
        out += std::string(texts[i] ? texts[i] : "(null)") + " " + std::to_string(hidden[i]) +
               std::to_string(global[i]) + std::to_string(value[i]) + std::to_string(checked[i]) + "\n";
        memFree(texts[i], "test");
    }
    return out;
}

// The slash and style of every shown node and the arrow of every edge.
std::string styles()
{
    std::string out;
    TreeDrawing* drawing = tree_drawingCurrent();
    for (LSNODE* n = drawing->nodes->first; n; n = n->next) {
        TreeNode* node = static_cast<TreeNode*>(n->element);
        // Style is read from shown nodes only, but the arrows below come from all edges of the
        // drawing, hidden or not.
        if (node->shown) out += std::to_string(node->slash) + std::to_string(node->style) + " ";
    }
    for (LSNODE* n = drawing->edges->first; n; n = n->next)
        out += std::to_string(static_cast<TreeRelation*>(n->element)->arrow);
    return out;
}

TEST_F(Tree, OptionChangesRestyleRelayOutOrReload)
{
    ASSERT_NE("not drawn", draw("Options", "a"));
    // Four options with two values each: one entry for the option and two for its values make 12.
    EXPECT_EQ(12, get_TreeOptionMenuCount());
    // An entry for an option fills the hidden and global flags, and an entry for a value fills the
    // other two, so the rest keep their 9. "Layout 1009" is thus hidden and not global, and
    // "Crossing 9911" is a value that is checked.
    EXPECT_EQ("Look 0009\nPlain 9911\nMarked 9910\n"
              "Layout 1009\nCrossing 9911\nNonCrossing 9910\n"
              "Level 0109\n1 9911\nAll 9910\n"
              "Parameters 0009\nOff 9911\nOn 9910\n",
              menu());
    // This getter numbers the options from 1, not the menu entries: 2 is Layout, the hidden one, 3
    // is Level, and 5 is beyond the four options.
    EXPECT_EQ(1, get_TreeOptionHidden(2));
    EXPECT_EQ(0, get_TreeOptionHidden(3));
    EXPECT_EQ(0, get_TreeOptionHidden(5));
    // Level 1 loads two levels only.
    std::string level1 = dump();
    EXPECT_EQ(3, GetTreeNodeCount());

    // Redraw: styles change, positions stay.
    OptionList* copy = nullptr;
    // Menu entries are counted from 0, so 2 is Marked. The list returned through the second
    // argument belongs to the caller and already contains the new choice.
    set_TreeOption(2, &copy);
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(optionValueHolds(&kMarked, copy));
    optionListDestroy(copy);
    EXPECT_EQ(level1, dump());
    // Each node gives slash 1 and style 2, and the two arrows are 1. Three nodes of three
    // characters and two arrows make exactly 11 characters.
    EXPECT_EQ("12 12 12 11", styles().substr(0, 11));

    // Relayout to a Level deeper than the load went: the tree is loaded
    // again, and keeps its styles.
    set_TreeOption(8, nullptr);
    // Entry 8 is All. The load for Level 1 stopped before d, so a layout of the nodes at hand
    // could not give this table.
    EXPECT_EQ(kCrossing, dump());
    EXPECT_EQ("12 12 12 12 1111", styles());
    // Relayout to the other Layout loads again too.
    set_TreeOption(5, nullptr);
    // The crossing tree holds a single d, while this layout needs one for each caller, so other
    // nodes are required.
    EXPECT_EQ(kNonCrossing, dump());
    // Back to Level 1: a plain relayout of the nodes already there.
    set_TreeOption(7, nullptr);
    EXPECT_EQ(kNonCrossingLevel1, dump());
    // The nodes below level 1 are still loaded and merely hidden: five in the list, three in the
    // table.
    EXPECT_EQ(5, lsCount(tree_drawingCurrent()->nodes));

    // An option's own entry, a value already current, and positions beyond
    // the menu choose nothing; the copy comes all the same.
    for (int n : {0, 3, 7, 12, -1}) {
        // Entries 0 and 3 are the options Look and Layout themselves, 7 is the Level already in
        // force, and 12 and -1 lie outside the twelve entries. The pointer is cleared each time,
        // so a list from the round before cannot pass for a new one.
        copy = nullptr;
        set_TreeOption(n, &copy);
        EXPECT_NE(nullptr, copy) << n;
        optionListDestroy(copy);
        EXPECT_EQ(kNonCrossingLevel1, dump()) << n;
    }
}

TEST_F(Tree, ReloadOptionBringsTheSubItems)
{
    ASSERT_NE("not drawn", draw("Options", "m"));
    // The subview stands inside the Parameters option, which starts as Off, so nothing is listed
    // yet.
    EXPECT_EQ(0, GetParameterCount(1));
    set_TreeOption(11, nullptr);  // Parameters On
    EXPECT_EQ(2, GetParameterCount(1));
    // Setting the value directly lays nothing out again.
    tree_optionValueSet(10);
    // Entry 10 is Off. The option has changed, but the nodes keep the sub-items they were loaded
    // with.
    EXPECT_EQ(2, GetParameterCount(1));
    // The menu is read from the options and not from the nodes, so it already shows Off as
    // checked.
    EXPECT_EQ("Off 9911\nOn 9910\n", menu().substr(menu().find("Off")));
}

TEST_F(Tree, NodePopupListsTheViewsOfTheNodesEntity)
{
    ASSERT_NE("not drawn", draw("Crossing TopToBottom", "a"));
    // The popup can return one entry per view group, so this count gives the room that the arrays
    // need.
    int groups = get_ViewCount();
    ASSERT_GT(groups, 3);
    struct Case {
        int node;
        int enabled;  // d calls nothing, so no call view is enabled for it
    } cases[] = {{0, 1}, {3, 0}};
    // Nodes are counted from 0 here: 0 is a and 3 is the shared d of the crossing layout.
    for (const Case& c : cases) {
        std::vector<char*> texts(groups, nullptr);
        std::vector<unsigned char> enabled(groups, 9);
        std::vector<int> views(groups, 0);
        int count = -1;
        ASSERT_EQ(1, get_TreeNodePopup(0, c.node, &count, texts.data(), enabled.data(), views.data()));
        ASSERT_EQ(groups, count);  // every view of this configuration applies to functions
        // The configuration lists TopToBottom first, so the popup does not follow the order of the
        // file.
        EXPECT_STREQ("View Crossing BottomToTop", texts[0]);
        for (int k = 0; k < count; k++) {
            // The numbers handed out for the views start at 1, unlike the node argument.
            EXPECT_EQ(k + 1, views[k]);
            EXPECT_EQ(c.enabled, enabled[k]) << texts[k];
            memFree(texts[k], "test");
        }
    }
    int count = -1;
    // The drawing has nodes 0 to 3. For 5 the count is set to 0 and the arrays are not needed, so
    // null is accepted for them.
    EXPECT_EQ(0, get_TreeNodePopup(0, 5, &count, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, count);
}

TEST_F(Tree, GettersWithoutADrawingAnswerNothing)
{
    ASSERT_NE("not drawn", draw("Crossing TopToBottom", "a"));
    // Closing the drawing and selecting its number again leaves no current one, which is the state
    // the rest of the test asks about.
    close_TreeDrawing(1);
    select_TreeDrawing(1);
    int w = 1, h = 1, x[4], y[4], x1, y1, x2, y2;
    get_TreeDrawingSize(&w, &h);
    EXPECT_EQ(0, w + h);
    // An address that is never followed, put there so that the null below must come from the call.
    char* title = reinterpret_cast<char*>(1);
    get_TreelDrawingTitle(&title);
    EXPECT_EQ(nullptr, title);
    EXPECT_EQ(0, GetTreeNodeCount());
    EXPECT_EQ(0, GetTreeRelationCount());
    // Without a drawing the answer is 0, not the -1 given for a hidden edge.
    EXPECT_EQ(0, GetTreeRelationLine(1, x, y));
    EXPECT_EQ(0, GetTreeRootBox(&x1, &y1, &x2, &y2));
    EXPECT_EQ(0, get_TreeNodeEntity(0));
    EXPECT_EQ(0, set_TreeNodeExpanded(0, 0));
    EXPECT_EQ(0, GetTreeArrowDir());
    EXPECT_EQ(0, GetParameterCount(1));
    int count = -1;
    EXPECT_EQ(0, get_TreeNodePopup(0, 0, &count, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, get_TreeOptionMenuCount());
    EXPECT_EQ(0, get_TreeOptionHidden(1));
    OptionList* copy = nullptr;
    // No list is handed out here. With a drawing, even an entry outside the menu still brings a
    // copy.
    set_TreeOption(1, &copy);
    tree_optionValueSet(1);
    EXPECT_EQ(nullptr, copy);
    char* text = nullptr;
    EXPECT_EQ(0, GetParameter(1, 1, &x1, &y1, &text));
    EXPECT_EQ(nullptr, text);
    // Started at 1, so the zeros must have been written by the getter and are not left over.
    int sizes[6] = {1, 1, 1, 1, 1, 1};
    get_TreeDrawingShapeSizes(&sizes[0], &sizes[1], &sizes[2], &sizes[3], &sizes[4], &sizes[5]);
    EXPECT_EQ((std::vector<int>(6, 0)), std::vector<int>(sizes, sizes + 6));
}

}  // namespace
