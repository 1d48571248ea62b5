// Lines and pages of the class printout, without a display.
#include "gui/drawing/classprintout.h"

#include <gtest/gtest.h>

namespace {

TEST(ClassPrintLayout, InheritancePaddedTo14LinesThenTitleAndMembers)
{
    struct Case {
        int rows, members;
        bool header, footer;
        int linesPerPage, total, pages;
    };
    const Case cases[] = {
        {3, 10, false, false, 80, 25, 1},   // 3 rows padded to 14, the title, 10 members
        {20, 60, false, false, 80, 81, 2},  // 20 rows + title + 60 members
        {1, 0, true, true, 74, 15, 1},      // both banners: 74 lines a page
        {1, 59, true, false, 77, 74, 1},   {1, 63, true, false, 77, 78, 2},
    };
    for (const Case& c : cases) {
        ClassPrintLayout l = classPrintLayout(c.rows, c.members, c.header, c.footer);
        EXPECT_EQ(c.linesPerPage, l.linesPerPage) << c.rows << "/" << c.members;
        EXPECT_EQ(c.total, l.totalLines) << c.rows << "/" << c.members;
        EXPECT_EQ(c.pages, l.pages) << c.rows << "/" << c.members;
    }
}

}  // namespace
