// The drawing history without a display: positions, cutting back, titles,
// kinds, Scale and scroll positions, and positions outside the history.
#include "gui/drawing/drawinghistory.h"

#include <gtest/gtest.h>

namespace {

// Entries of a kind without an engine drawing, so nothing is selected or closed.
const int kNoDrawing = 4;

void fill(DrawingHistory& h, int n)
{
    for (int i = 1; i <= n; ++i) h.Add(i, kNoDrawing, 10 + i, i, 12, "entry " + std::to_string(i), 0);
}

TEST(DrawingHistory, AddAppendsOrReplacesTheEntriesFromItsPosition)
{
    DrawingHistory h;
    EXPECT_EQ(0, h.Count());
    EXPECT_EQ(2, h.GetScale(1)) << "empty history";
    fill(h, 5);
    EXPECT_EQ(5, h.Count());
    h.Add(3, kNoDrawing, 99, 7, 14, "new three", 0);
    EXPECT_EQ(3, h.Count());
    EXPECT_EQ("entry 1", h.Title(1));
    EXPECT_EQ("entry 2", h.Title(2));
    EXPECT_EQ("new three", h.Title(3));
    EXPECT_EQ("", h.Title(4));
    h.Add(1, kNoDrawing, 5, 1, 12, "alone", 0);
    EXPECT_EQ(1, h.Count());
    EXPECT_EQ("alone", h.Title(1));
    h.Add(9, 3, 6, 2, 12, "appended", 0);  // beyond the count: appended
    EXPECT_EQ(2, h.Count());
    EXPECT_EQ(3, h.Kind(2));
    EXPECT_EQ(0, h.Kind(3));
}

TEST(DrawingHistory, RestoreScaleAndScrollOfPositionsInAndOutOfTheHistory)
{
    DrawingHistory h;
    fill(h, 3);
    EntityHandle handle = 0;
    int view = 0, size = 0;
    EXPECT_TRUE(h.Restore(2, &handle, &view, &size));
    EXPECT_EQ(12, handle);
    EXPECT_EQ(2, view);
    EXPECT_EQ(12, size);
    for (int p : {0, 4, -1}) {
        handle = view = -5;
        EXPECT_FALSE(h.Restore(p, &handle, &view, nullptr)) << p;
        EXPECT_EQ(-5, handle);
        EXPECT_EQ(-5, view);
    }
    EXPECT_EQ(1, h.GetScale(2)) << "new entries start at 1";
    h.SetScale(2, 4);
    h.SetScale(7, 9);  // not in the history: nothing
    EXPECT_EQ(4, h.GetScale(2));
    EXPECT_EQ(2, h.GetScale(7));
    h.SetScroll(3, 5, 6);
    int x = -1, y = -1;
    h.GetScroll(3, &x, &y);
    EXPECT_EQ(5, x);
    EXPECT_EQ(6, y);
    h.GetScroll(8, &x, &y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
}

}  // namespace
