// The Scale and zoom arithmetic of drawing windows, without a display.
#include "gui/drawing/drawingscale.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawingScale, SizesAreReadFromTheValueTexts)
{
    struct Case {
        const char* text;
        int size;
    };
    const Case cases[] = {{"12pt", 12}, {"  8pt", 8}, {"10 points", 10},         {"pt", 0},
                          {"", 0},      {nullptr, 0}, {"99999999999999pt", 1000}};
    for (const Case& c : cases) EXPECT_EQ(c.size, drawingScaleSize(c.text)) << (c.text ? c.text : "(null)");
}

TEST(DrawingScale, ZoomClicksStayWithinThePositions)
{
    struct Case {
        int index, count;
        bool left;
        int target;
    };
    const Case cases[] = {{2, 4, true, 1},   {0, 4, true, -1}, {2, 4, false, 3},
                          {4, 4, false, -1}, {3, 4, false, 4}, {0, 0, false, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.target, drawingZoomTarget(c.index, c.count, c.left)) << c.index << "/" << c.count << c.left;
}

TEST(DrawingScale, TheOptionEntryOfAPosition)
{
    DrawingScale s;
    s.base = 7;
    s.count = 4;
    s.last = 4;
    EXPECT_EQ(9, drawingScaleEntry(s, 2));
    s.last = 3;  // a later drawing with one value fewer
    EXPECT_EQ(8, drawingScaleEntry(s, 2));
}

TEST(DrawingScale, ScrollPositionKeepsTheClickedPointInView)
{
    // 1000 pixels high zoomed to 2000 around y = 500, 10 units visible.
    EXPECT_EQ(28, drawingZoomScrollPosition(500, 2000, 1000, 1.0, 10, 1000));
    EXPECT_EQ(20, drawingZoomScrollPosition(500, 2000, 1000, 1.0, 10, 20)) << "at most the range maximum";
    EXPECT_EQ(0, drawingZoomScrollPosition(10, 500, 1000, 1.0, 10, 100)) << "never before the start";
    // An empty drawing or a zero scale divides by nothing.
    EXPECT_EQ(0, drawingZoomScrollPosition(500, 2000, 0, 1.0, 10, 100));
    EXPECT_EQ(0, drawingZoomScrollPosition(500, 2000, 1000, 0.0, 10, 100));
    EXPECT_EQ(0, drawingZoomScrollPosition(500, 0, 0, 1.0, 0, 0));
}

}  // namespace
