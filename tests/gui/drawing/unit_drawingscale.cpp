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

// A left click magnifies and a right click shrinks, whatever order the
// configuration lists its sizes in.
TEST(DrawingScale, ZoomClicksGoToTheNextLargerOrSmallerSize)
{
    const std::vector<int> up{6, 8, 10, 12, 14, 18, 24}, down{24, 18, 14, 12, 10, 8, 6};
    const std::vector<int> mixed{12, 0, 24, 8, 10}, tied{10, 12, 12, 14};
    struct Case {
        const std::vector<int>* sizes;
        int index, count;
        bool magnify;
        int target;
    };
    const Case cases[] = {
        {&up, 3, 6, true, 4},    {&up, 3, 6, false, 2},    {&up, 6, 6, true, -1},     {&up, 0, 6, false, -1},
        {&down, 3, 6, true, 2},  {&down, 3, 6, false, 4},  {&down, 0, 6, true, -1},   {&down, 6, 6, false, -1},
        {&mixed, 0, 4, true, 2}, {&mixed, 0, 4, false, 4}, {&mixed, 3, 4, false, -1},  // 0: a value without a size
        {&up, 3, 4, true, 4},    {&up, 4, 4, true, -1},    // positions beyond count are not the window's
        {&tied, 1, 3, true, 3},  {&tied, 2, 3, false, 0},  // an equal size is no zoom
        {&up, 7, 6, true, -1},   {&up, -1, 6, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target, drawingZoomTarget(*c.sizes, c.index, c.count, c.magnify))
            << c.index << "/" << c.count << (c.magnify ? " magnify" : " shrink");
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

TEST(DrawingScale, ZoomPlaceKeepsThePointUnderTheMouse)
{
    struct Case {
        int p, newSize, oldSize, at, rangeMax;
        int position, rest;
    };
    const Case cases[] = {
        // 1000 high doubled around y = 500 shown 100 pixels down: the point
        // goes to 1000, the view starts at 900 = 30 units and no pixel.
        {500, 2000, 1000, 100, 1000, 30, 0},   // 900 = 30 units
        {500, 2000, 1000, 110, 1000, 29, 20},  // 890 = 29 units and 20 pixels
        {300, 1000, 2000, 100, 1000, 1, 20},   // halved: 150 less 100 = 50
        {10, 2000, 1000, 100, 1000, 0, 0},     // near the start: as near as it goes
        {500, 2000, 1000, 100, 20, 20, 29},    // near the end: the last unit and no more
        {500, 2000, 0, 100, 1000, 0, 0},       // an empty drawing divides by nothing
        {500, 2000, 1000, 100, -1, 0, 0},      // no range at all
    };
    for (const Case& c : cases) {
        DrawingZoomPlace place = drawingZoomPlace(c.p, c.newSize, c.oldSize, 1.0, c.at, c.rangeMax);
        EXPECT_EQ(c.position, place.position) << c.p << " at " << c.at;
        EXPECT_EQ(c.rest, place.rest) << c.p << " at " << c.at;
    }
    EXPECT_EQ(0, drawingZoomPlace(500, 2000, 1000, 0.0, 100, 100).position) << "a zero scale";
}

}  // namespace
