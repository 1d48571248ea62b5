// PostScript driver: font metrics, page geometry, the written document
// (golden files), page numbering, escaping, write failures and the C locale.
// Every document written here is rendered with ghostscript, which must
// accept it without an error; pictures of some pages are kept under
// <build>/screens/ for anyone to look at.
#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/testfs.h"
#include "diagrams/drvps.h"
#include "diagrams/print.h"
#include "diagrams/support/psrender.h"

namespace {

const std::string kData = std::string(KENWISE_SOURCE_DIR) + "/tests/diagrams/data/";
using psrender::count;
using psrender::expectGolden;
using psrender::fixedDate;
using psrender::Pgm;
using psrender::runTool;

class DrvpsTest : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite() { dir = testfs::makeTempDir(testfs::tempBase(), "drvps"); }
    static void TearDownTestSuite() { testfs::removeTree(dir); }

    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        printFinish();
        printInit();
        drvpsFinish();
        drvpsInit();
        drvpsViewValuesDefault(&values);
    }
    void TearDown() override
    {
        drvpsFinish();
        printFinish();
    }

    // Writes a document to dir/name: begin, the body's pages, document out.
    // Answers the result of the document out (or of the begin when it failed).
    int writeDoc(const std::string& name, const std::function<void()>& body)
    {
        FILE* f = std::fopen((dir + "/" + name).c_str(), "w");
        if (!f) return -1;
        int rc = drvpsDocumentBegin(f, &values);
        if (rc == DRVPS_OK) {
            body();
            rc = drvps_documentOut();
        }
        EXPECT_EQ(std::fclose(f), 0);
        return rc;
    }
    std::string text(const std::string& name) { return testfs::readFile(dir + "/" + name); }

    std::vector<Pgm> render(const std::string& name) { return psrender::render(dir + "/" + name); }
    void screen(const std::string& name, const std::string& picture) { psrender::screen(dir + "/" + name, picture); }

    DrvpsViewValues values;
};
std::string DrvpsTest::dir;

// --- font metrics --------------------------------------------------------

TEST_F(DrvpsTest, MeasuresTextsWithTheFontMetrics)
{
    struct Case {
        const char *font, *size, *text;
        int width, height;
    } cases[] = {
        {"helvetica", "14.0", "A", 9, 14},        // 6.67 x 1.4 = 9.338
        {"Helvetica", "14", "a\nbb\nc", 15, 42},  // three lines; "bb" 15.54
        {"HELVETICA", "10", "f(a)\\b", 23, 10},   // 2.77+3.32+5.55+3.32+2.77+5.55
        {"courier", "10", "abc", 18, 10},         // fixed 6.0
        {"courier", "20", "abc", 36, 20},
        {"helvetica", "10", "", 0, 0},                // no lines
        {"helvetica", "10", "x\n", 4, 10},            // a final line feed adds no line
        {"courier", "10", "\n\n", 0, 20},             // two empty lines
        {"helvetica", "10", "a\tb\x80\xff", 11, 10},  // only 32..126 count
        {"helvetica", " 7.5 ", "W", 7, 7},            // 9.44 x 0.75 = 7.08
    };
    for (const Case& c : cases) {
        drvps_fontSet(c.font, c.size);
        int w = -1, h = -1;
        drvpsTextMeasure(c.text, &w, &h);
        EXPECT_EQ(w, c.width) << c.font << " " << c.size << " '" << c.text << "'";
        EXPECT_EQ(h, c.height) << c.font << " " << c.size << " '" << c.text << "'";
    }
}

TEST_F(DrvpsTest, UnknownFontOrSizeFallsBackWithAMessage)
{
    testing::internal::CaptureStderr();
    drvps_fontSet("Times", "14.0");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unrecognized postscript font 'Times'. Using 'Courier'.\n");
    int w = 0, h = 0;
    drvpsTextMeasure("abcd", &w, &h);
    EXPECT_EQ(w, 33);  // Courier: 4 x 6.0 x 1.4
    EXPECT_EQ(h, 14);

    // A size that is no positive number would scale every drawing to nothing
    // or to infinity; the default size is used instead.
    for (const char* bad : {"abc", "0", "-3", "", "12pt", "nan", "inf"}) {
        testing::internal::CaptureStderr();
        drvps_fontSet("helvetica", bad);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("Unrecognized postscript font size '") + bad + "'. Using '14.0'.\n");
        drvpsTextMeasure("a\nb", &w, &h);
        EXPECT_EQ(h, 28) << bad;
    }
}

// --- page geometry -------------------------------------------------------

// The room left for a drawing, in points when the scale setting equals the
// font size (one point per drawing unit), and where the page is placed.
TEST_F(DrvpsTest, RoomFollowsOrientationMarginsAndPageLines)
{
    struct Case {
        const char* what;
        int orientation;
        double left, right, top, bottom;
        int page;
        const char* cls;
        int titlePosition;
        bool sheets;
        int roomWidth, roomHeight;
        const char* placement;
    } cases[] = {
        {"letter portrait", 2, 0.25, 0.25, 0.25, 0.25, 0, "", 0, false, 576, 756, "18 18 translate\n"},
        {"letter landscape", 1, 0.25, 0.25, 0.25, 0.25, 0, "", 0, false, 756, 576, "594 18 translate 90 rotate\n"},
        {"margins", 2, 1, 0.5, 2, 0.75, 0, "", 0, false, 504, 594, "72 54 translate\n"},
        {"margins landscape", 1, 1, 0.5, 2, 0.75, 0, "", 0, false, 594, 504, "576 54 translate 90 rotate\n"},
        {"truncated points", 2, 0.3, 0.3, 0.3, 0.3, 0, "", 0, false, 568, 748, "21 21 translate\n"},
        {"title at the top", 2, 0.25, 0.25, 0.25, 0.25, 0, "", 2, false, 576, 726, "18 18 translate\n"},
        {"title at the bottom", 2, 0.25, 0.25, 0.25, 0.25, 0, "", 1, false, 576, 726, "18 18 translate\n"},
        {"numbered", 2, 0.25, 0.25, 0.25, 0.25, 3, "", 0, false, 576, 744, "18 18 translate\n"},
        {"class", 2, 0.25, 0.25, 0.25, 0.25, 0, "Widget", 0, false, 576, 666, "18 18 translate\n"},
        {"every line", 1, 0.25, 0.25, 0.25, 0.25, 1, "Widget", 2, true, 756, 432, "594 18 translate 90 rotate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printFinish();
        ASSERT_EQ(printSetOrientation(c.orientation), PRINT_OK);
        ASSERT_EQ(printSetMargin(PRINT_LEFT, c.left), PRINT_OK);
        ASSERT_EQ(printSetMargin(PRINT_RIGHT, c.right), PRINT_OK);
        ASSERT_EQ(printSetMargin(PRINT_TOP, c.top), PRINT_OK);
        ASSERT_EQ(printSetMargin(PRINT_BOTTOM, c.bottom), PRINT_OK);
        ASSERT_EQ(printSetScale(14), PRINT_OK);
        printSetPage(c.page);
        printSetClass(c.cls);
        printSetTitlePosition(c.titlePosition);
        int rc = writeDoc("room.ps", [&] {
            drvpsSetSheets(c.sheets);
            double scale = 0;
            int w = 0, h = 0;
            ASSERT_EQ(drvps_scale(0, 0, &scale, &w, &h), DRVPS_OK);
            EXPECT_EQ(scale, 1.0);
            EXPECT_EQ(w, c.roomWidth);
            EXPECT_EQ(h, c.roomHeight);
            // A drawing of exactly the room's size fits; one unit more does not.
            EXPECT_TRUE(drvpsFitsPage(c.roomWidth, c.roomHeight));
            EXPECT_FALSE(drvpsFitsPage(c.roomWidth + 1, c.roomHeight));
            EXPECT_FALSE(drvpsFitsPage(c.roomWidth, c.roomHeight + 1));
            drvpsPageBegin();
            drvpsDrawShape(DRVPS_RECT, 1, 0, 0, 0, c.roomWidth, c.roomHeight, 0);
            drvpsPageEnd(c.roomWidth, c.roomHeight);
        });
        ASSERT_EQ(rc, DRVPS_OK);
        std::string doc = text("room.ps");
        EXPECT_NE(doc.find("save\n" + std::string(c.placement)), std::string::npos) << doc;
        // The drawing fills the room exactly: no offset, scale 1.
        EXPECT_NE(doc.find("0 0 translate 1 1 scale 0.25 setlinewidth\n"), std::string::npos);

        // Rendered, the box lies on the paper's room: inside the margins, and
        // its far sides on the room's edges (within a pixel).
        std::vector<Pgm> pages = render("room.ps");
        ASSERT_EQ(pages.size(), 1u);
        const Pgm& p = pages[0];
        int paperLeft = (int)(c.left * 72), paperBottom = (int)(c.bottom * 72);
        int paperRight = (int)(612 - c.right * 72), paperTop = (int)(792 - c.top * 72);
        EXPECT_GE(p.left, paperLeft - 1);
        EXPECT_GE(p.bottom, paperBottom - 1);
        EXPECT_LE(p.right, paperRight + 1);
        EXPECT_LE(p.top, paperTop + 1);
        if (c.orientation == 2) {
            EXPECT_NEAR(p.right - p.left, c.roomWidth, 2);
        } else {
            EXPECT_NEAR(p.top - p.bottom, c.roomWidth, 2);
        }
    }
}

TEST_F(DrvpsTest, ScaleKeepsTheSettingForSmallDrawingsAndShrinksLargeOnes)
{
    // Default: scale 12 over font size 14, room 576 by 726 (title at the top).
    struct Case {
        int width, height;
        double scale;
        int roomWidth, roomHeight;
    } cases[] = {
        {0, 0, 12.0 / 14, 672, 847},    {300, 200, 12.0 / 14, 672, 847}, {1152, 100, 0.5, 1152, 1452},  // width decides
        {100, 1452, 0.5, 1152, 1452},    // height decides
        {2304, 2904, 0.25, 2304, 2904},  // both, equally
        {-5, -5, 12.0 / 14, 672, 847},   // no size limits nothing
    };
    for (const Case& c : cases) {
        double scale = 0;
        int w = 0, h = 0;
        ASSERT_EQ(drvps_scale(c.width, c.height, &scale, &w, &h), DRVPS_OK);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(w, c.roomWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.roomHeight) << c.width << "x" << c.height;
    }
    EXPECT_DOUBLE_EQ(drvps_naturalScale(), 12.0 / 14);
    // The fit test compares the scale found with the unshrunk scale (both in
    // points per drawing unit), not with the scale setting in points.
    EXPECT_TRUE(drvpsFitsPage(672, 847));
    EXPECT_FALSE(drvpsFitsPage(673, 10));

    // Written: a shrunk drawing is centred in the room at the smaller scale.
    ASSERT_EQ(writeDoc("shrink.ps",
                       [] {
                           drvpsPageBegin();
                           drvpsDrawShape(DRVPS_OVAL, 2, 1, 0, 0, 2304, 1000, 0);
                           drvpsPageEnd(2304, 1000);
                       }),
              DRVPS_OK);
    std::string doc = text("shrink.ps");
    EXPECT_NE(doc.find("0 238 translate 0.25 0.25 scale 1 setlinewidth\n"), std::string::npos) << doc;
    std::vector<Pgm> pages = render("shrink.ps");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].right - pages[0].left, 576, 2);
    EXPECT_NEAR(pages[0].top - pages[0].bottom, 250, 2);
}

TEST_F(DrvpsTest, PageLinesThatLeaveNoRoomAreRefused)
{
    // 0.2 inches between top and bottom margin: 14 points, less than the
    // title line's 30.
    ASSERT_EQ(printSetMargin(PRINT_TOP, 5.4), PRINT_OK);
    ASSERT_EQ(printSetMargin(PRINT_BOTTOM, 5.4), PRINT_OK);
    double scale = -1;
    int w = -1, h = -1;
    EXPECT_EQ(drvps_scale(10, 10, &scale, &w, &h), DRVPS_ERR_NOROOM);
    EXPECT_EQ(scale, -1);
    EXPECT_FALSE(drvpsFitsPage(1, 1));
    FILE* f = std::fopen((dir + "/noroom.ps").c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(drvpsDocumentBegin(f, &values), DRVPS_ERR_NOROOM);

    // Without the title the 14 points will do, until the sheet labels (12)
    // and then the page numbers (12) come along.
    printSetTitlePosition(0);
    ASSERT_EQ(drvpsDocumentBegin(f, &values), DRVPS_OK);
    drvpsSetSheets(1);
    EXPECT_EQ(drvps_scale(0, 0, &scale, &w, &h), DRVPS_OK);
    EXPECT_EQ(h, 2);
    printSetPage(1);
    EXPECT_EQ(drvpsDocumentBegin(f, &values), DRVPS_OK);
    drvpsSetSheets(1);
    drvpsPageBegin();
    drvpsPageEnd(10, 10);
    EXPECT_EQ(drvps_documentOut(), DRVPS_ERR_NOROOM);
    std::fclose(f);
    EXPECT_EQ(text("noroom.ps"), "");
    int page = 0;
    printGetPage(&page);
    EXPECT_EQ(page, 1);
}

// --- the document --------------------------------------------------------

// A page with a box, a line, an arrow and a text that needs escaping.
TEST_F(DrvpsTest, GoldenPageWithBoxLineArrowAndEscapedText)
{
    printSetTitle("Golden page");
    ASSERT_EQ(writeDoc("basic.ps",
                       [] {
                           ASSERT_EQ(drvpsPageBegin(), DRVPS_OK);
                           EXPECT_EQ(drvpsDrawShape(DRVPS_RECT, 1, 0, 10, 10, 200, 100, 0), DRVPS_OK);
                           EXPECT_EQ(drvpsDrawText("f(a)\\b", DRVPS_HLEFT, DRVPS_VTOP, 25, 25, 185, 85), DRVPS_OK);
                           EXPECT_EQ(drvpsDrawLine(200, 55, 300, 55), DRVPS_OK);
                           EXPECT_EQ(drvpsDrawArrow(DRVPS_ARROW_SOLID, 300, 55, DRVPS_RIGHT), DRVPS_OK);
                           EXPECT_EQ(drvpsPageEnd(320, 120), DRVPS_OK);
                       }),
              DRVPS_OK);
    std::string doc = text("basic.ps");
    EXPECT_NE(doc.find("(f\\(a\\)\\\\b) 25 "), std::string::npos);
    expectGolden(doc, "drvps_basic.ps");
    std::vector<Pgm> pages = render("basic.ps");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].ink, 500);
    screen("basic.ps", "drvps_basic.png");
}

// Every shape, size, slash, erase, line style, arrow and alignment on a
// landscape page with every page line: ghostscript must draw it all.
TEST_F(DrvpsTest, EveryElementRendersOnALandscapePageWithAllPageLines)
{
    printSetOrientation(PRINT_LANDSCAPE);
    printSetPage(1);
    printSetClass("Class (with) \\ odd\tcharacters\xc3\xa9");
    printSetTitle("Title\r\nline (two)");
    printSetTitlePosition(PRINT_TITLE_BOTTOM);
    ASSERT_EQ(writeDoc("all.ps",
                       [] {
                           drvpsSetSheets(1);
                           drvpsPageBegin();
                           int x = 10;
                           for (int shape = 0; shape <= 14; shape++, x += 70) {
                               for (int row = 0; row < 4; row++) {
                                   int y = 10 + row * 90;
                                   drvpsSetLineStyle(row == 3 ? DRVPS_DOTTED : row == 2 ? DRVPS_DASHED : DRVPS_SOLID);
                                   EXPECT_EQ(
                                       drvpsDrawShape(shape, row % 2 + 1, row / 2, x, y, x + 60, y + 75, row == 1),
                                       DRVPS_OK);
                                   drvpsDrawText(std::to_string(shape).c_str(), DRVPS_HCENTRE, DRVPS_VCENTRE, x, y,
                                                 x + 60, y + 75);
                               }
                           }
                           // A shape with erase drawn over a line hides it.
                           drvpsSetLineStyle(DRVPS_SOLID);
                           drvpsDrawLine(10, 420, 1060, 420);
                           drvpsDrawShape(DRVPS_RECT, 1, 0, 500, 400, 560, 440, 1);
                           for (int dir = DRVPS_UP; dir <= DRVPS_LEFT; dir++) {
                               drvpsDrawArrow(DRVPS_ARROW_OPEN, 100 + dir * 60, 480, dir);
                               drvpsDrawArrow(DRVPS_ARROW_SOLID, 100 + dir * 60, 520, dir);
                           }
                           drvpsDrawText("left\ntop", DRVPS_HLEFT, DRVPS_VTOP, 500, 460, 700, 560);
                           drvpsDrawText("right\nbottom", DRVPS_HRIGHT, DRVPS_VBOTTOM, 500, 460, 700, 560);
                           drvpsDrawText("(centre)", DRVPS_HCENTRE, DRVPS_VCENTRE, 500, 460, 700, 560);
                           drvpsDrawText("", DRVPS_HCENTRE, DRVPS_VCENTRE, 0, 0, 0, 0);
                           // Degenerate boxes draw as lines or nothing, never fail.
                           drvpsDrawShape(DRVPS_OVAL, 2, 1, 800, 500, 800, 500, 1);
                           drvpsDrawShape(DRVPS_PARA, 2, 0, 850, 500, 900, 500, 1);
                           drvpsDrawShape(DRVPS_RECT_TOP, 2, 0, 900, 500, 910, 560, 1);
                           drvpsPageEnd(1070, 580);
                       }),
              DRVPS_OK);
    std::string doc = text("all.ps");
    // Escaped page lines: the class at the bottom and the top, the title at
    // the bottom; the comment line holds neither CR nor LF.
    EXPECT_EQ(count(doc, "(Class \\(with\\) \\\\ odd\\011characters\\303\\251) 0 756 M "), 2);
    EXPECT_NE(doc.find("(Title\\015\\012line \\(two\\)) 0 756 M 0 B Text 0 30 translate\n"), std::string::npos);
    EXPECT_NE(doc.find("\n%%Title: Title  line (two)\n"), std::string::npos);
    EXPECT_NE(doc.find("(SHEET 1 of 1) 756 R 444 T Text\n"), std::string::npos);
    EXPECT_NE(doc.find("(1) 756 R 0 B Text 0 12 translate\n"), std::string::npos);
    std::vector<Pgm> pages = render("all.ps");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(pages[0].ink, 5000);
    screen("all.ps", "drvps_all_elements.png");
}

TEST_F(DrvpsTest, TextLinesArePlacedByAlignment)
{
    // Helvetica 14: baseline = top + 14 - 2.2 x 1.4 = top + 10.92; page
    // height 100, so y = 100 - baseline, truncated.
    struct Case {
        int horizontal, vertical;
        const char* lines;
    } cases[] = {
        {DRVPS_HLEFT, DRVPS_VTOP, "(A) 10 89 Text\n(B) 10 75 Text\n"},
        {DRVPS_HCENTRE, DRVPS_VCENTRE, "(A) 10 50 M 63 Text\n(B) 10 50 M 49 Text\n"},
        {DRVPS_HRIGHT, DRVPS_VBOTTOM, "(A) 50 R 37 Text\n(B) 50 R 23 Text\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(writeDoc("align.ps",
                           [&] {
                               drvpsPageBegin();
                               drvpsDrawText("A\nB", c.horizontal, c.vertical, 10, 0, 50, 80);
                               drvpsPageEnd(60, 100);
                           }),
                  DRVPS_OK);
        std::string doc = text("align.ps");
        EXPECT_NE(doc.find("\n\n" + std::string(c.lines) + "showpage"), std::string::npos) << doc;
    }
}

TEST_F(DrvpsTest, PagesAreNumberedAcrossDocuments)
{
    printSetPage(5);
    auto threePages = [] {
        for (int i = 0; i < 3; i++) {
            drvpsPageBegin();
            drvpsDrawShape(DRVPS_HEX, 1, 0, 0, 0, 100 * (i + 1), 50, 0);
            drvpsDrawText(("page " + std::to_string(i + 1)).c_str(), DRVPS_HCENTRE, DRVPS_VCENTRE, 0, 0, 100 * (i + 1),
                          50);
            drvpsPageEnd(100 * (i + 1), 50);
        }
        EXPECT_EQ(drvpsPageCount(), 3);
    };
    ASSERT_EQ(writeDoc("numbered.ps", threePages), DRVPS_OK);
    std::string doc = text("numbered.ps");
    std::string pages;
    std::regex marks("(%%Page: \\d+ \\d+|\\(\\d+\\) 576 R 0 B Text|%%Pages: \\d+)");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), marks); it != std::sregex_iterator(); ++it)
        pages += it->str() + "\n";
    EXPECT_EQ(pages, "%%Page: 5 1\n(5) 576 R 0 B Text\n"
                     "%%Page: 6 2\n(6) 576 R 0 B Text\n"
                     "%%Page: 7 3\n(7) 576 R 0 B Text\n"
                     "%%Pages: 3\n");
    int next = 0;
    printGetPage(&next);
    EXPECT_EQ(next, 8);
    std::vector<Pgm> rendered = render("numbered.ps");
    ASSERT_EQ(rendered.size(), 3u);
    for (const Pgm& p : rendered) {
        EXPECT_GT(p.ink, 100);
        // The number sits at the bottom right of the room.
        EXPECT_GE(p.right, 588);
        EXPECT_LE(p.bottom, 20);
    }

    // The next document goes on from 8.
    ASSERT_EQ(writeDoc("numbered2.ps", threePages), DRVPS_OK);
    EXPECT_NE(text("numbered2.ps").find("%%Page: 8 1\n"), std::string::npos);
    printGetPage(&next);
    EXPECT_EQ(next, 11);

    // Unnumbered pages are labelled by their ordinal and show no number.
    printSetPage(0);
    ASSERT_EQ(writeDoc("plain.ps", threePages), DRVPS_OK);
    doc = text("plain.ps");
    EXPECT_NE(doc.find("%%Page: 1 1\n"), std::string::npos);
    EXPECT_NE(doc.find("%%Page: 3 3\n"), std::string::npos);
    EXPECT_EQ(doc.find(" R 0 B Text"), std::string::npos);
    printGetPage(&next);
    EXPECT_EQ(next, 0);
}

TEST_F(DrvpsTest, NextFirstPutsAnElementBeneathTheOthers)
{
    ASSERT_EQ(writeDoc("order.ps",
                       [] {
                           drvpsPageBegin();
                           drvpsDrawLine(0, 0, 10, 10);
                           drvpsNextFirst();
                           drvpsDrawShape(DRVPS_RECT, 1, 0, 0, 0, 5, 5, 1);
                           drvpsDrawArrow(DRVPS_ARROW_OPEN, 1, 2, DRVPS_UP);
                           drvpsPageEnd(10, 10);
                       }),
              DRVPS_OK);
    EXPECT_NE(text("order.ps").find("\n\n7 1 0 1 0 5 5 10 3 Shape\n0 10 10 0 3 Line\n1 8 1 1 Arrow\n"),
              std::string::npos)
        << text("order.ps");
}

TEST_F(DrvpsTest, MisuseIsRefusedWithAResultCode)
{
    EXPECT_EQ(drvpsPageBegin(), DRVPS_ERR_STATE);
    EXPECT_EQ(drvpsDrawLine(0, 0, 1, 1), DRVPS_ERR_STATE);
    EXPECT_EQ(drvps_documentOut(), DRVPS_ERR_STATE);
    EXPECT_EQ(drvpsDocumentBegin(nullptr, &values), DRVPS_ERR_ARG);

    FILE* f = std::fopen((dir + "/misuse.ps").c_str(), "w");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(drvpsDocumentBegin(f, nullptr), DRVPS_ERR_ARG);
    ASSERT_EQ(drvpsDocumentBegin(f, &values), DRVPS_OK);
    EXPECT_EQ(drvpsPageEnd(1, 1), DRVPS_ERR_STATE);
    EXPECT_EQ(drvpsDrawText("x", DRVPS_HLEFT, DRVPS_VTOP, 0, 0, 1, 1), DRVPS_ERR_STATE);
    ASSERT_EQ(drvpsPageBegin(), DRVPS_OK);
    EXPECT_EQ(drvpsPageBegin(), DRVPS_ERR_STATE);
    struct {
        int rc;
        const char* what;
    } refused[] = {
        {drvpsDrawArrow(0, 0, 0, DRVPS_UP), "arrow style 0"},
        {drvpsDrawArrow(DRVPS_ARROW_OPEN, 0, 0, 5), "direction 5"},
        {drvpsDrawArrow(DRVPS_ARROW_OPEN, 0, 0, 0), "direction 0"},
        {drvpsDrawShape(15, 1, 0, 0, 0, 1, 1, 0), "shape 15"},
        {drvpsDrawShape(-1, 1, 0, 0, 0, 1, 1, 0), "shape -1"},
        {drvpsDrawShape(DRVPS_RECT, 3, 0, 0, 0, 1, 1, 0), "size 3"},
        {drvpsDrawShape(DRVPS_RECT, 1, 2, 0, 0, 1, 1, 0), "slash 2"},
        {drvpsDrawShape(DRVPS_RECT, 1, 0, 0, 0, 1, 1, 2), "erase 2"},
        {drvpsDrawText("x", 1, DRVPS_VTOP, 0, 0, 1, 1), "horizontal 1"},
        {drvpsDrawText("x", DRVPS_HLEFT, 3, 0, 0, 1, 1), "vertical 3"},
        {drvpsSetLineStyle(0), "line style 0"},
        {drvpsSetLineStyle(4), "line style 4"},
    };
    for (const auto& r : refused) EXPECT_EQ(r.rc, DRVPS_ERR_ARG) << r.what;
    EXPECT_EQ(drvpsPageEnd(10, 10), DRVPS_OK);
    EXPECT_EQ(drvps_documentOut(), DRVPS_OK);
    std::fclose(f);
    std::string doc = text("misuse.ps");
    // Nothing refused reached the page.
    EXPECT_NE(doc.find("setlinewidth\n\nshowpage restore\n"), std::string::npos) << doc;
}

// --- failures and locale -------------------------------------------------

TEST_F(DrvpsTest, WriteFailureIsReportedAndKeepsTheNumbering)
{
    printSetPage(5);
    FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "/dev/full is not available";
    ASSERT_EQ(drvpsDocumentBegin(full, &values), DRVPS_OK);
    drvpsPageBegin();
    drvpsDrawText("lost", DRVPS_HLEFT, DRVPS_VTOP, 0, 0, 10, 10);
    drvpsPageEnd(10, 10);
    EXPECT_EQ(drvps_documentOut(), DRVPS_ERR_WRITE);
    std::fclose(full);
    int page = 0;
    printGetPage(&page);
    EXPECT_EQ(page, 5);
    // The failed document is gone; the driver is ready for the next one.
    EXPECT_EQ(drvps_documentOut(), DRVPS_ERR_STATE);

    // A file open for reading only fails at the first write as well.
    std::string path = dir + "/readonly.ps";
    testfs::writeFile(path, "");
    FILE* ro = std::fopen(path.c_str(), "r");
    ASSERT_NE(ro, nullptr);
    ASSERT_EQ(drvpsDocumentBegin(ro, &values), DRVPS_OK);
    EXPECT_EQ(drvps_documentOut(), DRVPS_ERR_WRITE);
    std::fclose(ro);
}

// A locale that writes decimal commas: an installed one, else one built
// with localedef into the test folder and found through LOCPATH.
std::string commaLocale(const std::string& dir)
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return name;
    std::string out;
    runTool({"localedef", "-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"}, dir, &out);
    setenv("LOCPATH", dir.c_str(), 1);
    const char* name = std::setlocale(LC_ALL, "de_DE.UTF-8");
    unsetenv("LOCPATH");
    return name ? name : "";
}

TEST_F(DrvpsTest, NumbersAreWrittenInTheCLocaleWhateverTheProcessLocale)
{
    std::string name = commaLocale(dir);
    if (name.empty()) GTEST_SKIP() << "no comma-decimal locale can be had";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%g", 0.5);
    if (std::string(probe) != "0,5") {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << name << " writes " << probe;
    }
    values.fontSize = "10.5";
    int rc = writeDoc("locale.ps", [] {
        drvpsPageBegin();
        drvpsDrawText("A", DRVPS_HLEFT, DRVPS_VTOP, 0, 0, 10, 10);
        drvpsPageEnd(700, 10);
    });
    int w = 0, h = 0;
    drvpsTextMeasure("A", &w, &h);
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(rc, DRVPS_OK);
    EXPECT_EQ(w, 7);  // 6.67 x 1.05: "10.5" read as ten and a half
    EXPECT_EQ(h, 10);
    std::string doc = text("locale.ps");
    EXPECT_NE(doc.find("/Helvetica findfont 10.5 scalefont setfont\n"), std::string::npos) << doc;
    EXPECT_NE(doc.find(" 0.822857 0.822857 scale 0.303819 setlinewidth\n"), std::string::npos) << doc;
    EXPECT_FALSE(std::regex_search(doc, std::regex("[0-9],[0-9]")));
    EXPECT_EQ(render("locale.ps").size(), 1u);
}

}  // namespace
