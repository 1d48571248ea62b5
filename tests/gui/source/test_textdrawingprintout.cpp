// A text drawing printed on pages: 80 lines a page (fewer with banners), its
// intro lines first, each page headed "Page: n of m", printed into a
// PostScript file whose pages and texts are read back.
#include "gui/guipch.h"

#include "gui/drawing/drawingprintout.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TextDrawingLayout layoutOf(const std::string& intro, int rows)
{
    TextDrawingLayout l;
    l.intro = intro;
    for (int i = 1; i <= rows; ++i) l.rows.push_back("ROW" + std::to_string(i) + "X");
    return l;
}

// The text of each page of a PostScript file, cut at its "%%Page:" marks.
std::vector<std::string> psPages(const std::string& ps)
{
    std::vector<std::string> pages;
    size_t at = ps.find("%%Page:");
    while (at != std::string::npos) {
        size_t next = ps.find("%%Page:", at + 1);
        pages.push_back(ps.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return pages;
}

bool holds(const std::string& page, const std::string& text) { return page.find("(" + text + ")") != std::string::npos; }

}  // namespace

TEST(TextDrawingPrintout, PagesCountIntroLinesAndBanners)
{
    struct Case {
        const char* intro;
        int rows;
        bool header, footer;
        int perPage, pages;
    } cases[] = {
        {"a\nb", 100, false, false, 80, 2},  // 2 intro lines + 100 rows
        {"a\nb", 78, false, false, 80, 1},   // exactly one page
        {"a\nb\n", 78, false, false, 80, 1}, // a last line feed ends the last line
        {"", 148, true, true, 74, 2},
        {"", 81, true, false, 77, 2},
        {"", 0, false, false, 80, 0},  // nothing to print
    };
    for (const Case& c : cases) {
        SourcePrintBanners banners;
        banners.header = c.header;
        banners.footer = c.footer;
        TextDrawingPrintout p(layoutOf(c.intro, c.rows), "Print drawing", banners);
        p.OnPreparePrinting();
        EXPECT_EQ(c.perPage, p.LinesPerPage()) << c.rows;
        EXPECT_EQ(c.pages, p.PageCount()) << c.rows;
    }
    TextDrawingPrintout empty(layoutOf("", 0), "Print drawing", SourcePrintBanners());
    EXPECT_FALSE(textDrawingPrint(nullptr, empty, guiTempDir() + "/none.ps"));
}

TEST(TextDrawingPrintout, TwoHundredRowsPrintOnThreePagesWithTheirHeaders)
{
    SourcePrintBanners banners;
    TextDrawingPrintout p(layoutOf("Calls of main\nin sample.c", 200), "Print drawing", banners);
    std::string ps = guiTempDir() + "/text.ps";
    ASSERT_TRUE(textDrawingPrint(nullptr, p, ps));
    std::vector<std::string> pages = psPages(guiReadFile(ps));
    ASSERT_EQ(3u, pages.size());  // 2 + 200 lines, 80 a page
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(holds(pages[size_t(n - 1)], "Page: " + std::to_string(n) + " of 3")) << n;
    // Page 1: the intro and rows 1 to 78; page 2 rows 79 to 158; page 3 the rest.
    EXPECT_TRUE(holds(pages[0], "Calls of main"));
    EXPECT_TRUE(holds(pages[0], "in sample.c"));
    EXPECT_TRUE(holds(pages[0], "ROW1X"));
    EXPECT_TRUE(holds(pages[0], "ROW78X"));
    EXPECT_FALSE(holds(pages[0], "ROW79X"));
    EXPECT_TRUE(holds(pages[1], "ROW79X"));
    EXPECT_TRUE(holds(pages[1], "ROW158X"));
    EXPECT_FALSE(holds(pages[1], "ROW159X"));
    EXPECT_TRUE(holds(pages[2], "ROW159X"));
    EXPECT_TRUE(holds(pages[2], "ROW200X"));

    // With both banners: 74 lines a page and the banners on every page.
    banners.header = banners.footer = true;
    banners.headerText = "TOP SECRET";
    banners.footerText = "PAGE FOOT";
    TextDrawingPrintout b(layoutOf("", 200), "Print drawing", banners);
    ASSERT_TRUE(textDrawingPrint(nullptr, b, ps));
    pages = psPages(guiReadFile(ps));
    ASSERT_EQ(3u, pages.size());
    for (const std::string& page : pages) {
        EXPECT_TRUE(holds(page, "TOP SECRET"));
        EXPECT_TRUE(holds(page, "PAGE FOOT"));
    }
    EXPECT_TRUE(holds(pages[0], "ROW74X"));
    EXPECT_TRUE(holds(pages[1], "ROW75X"));
}
