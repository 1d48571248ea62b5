// Print settings: defaults, copies of texts, and the values that are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "diagrams/print.h"

namespace {

// Checks the print settings, which are held by the module itself and reached through set and get
// functions that take no handle. State set by one test would therefore be seen by the next, so the
// fixture resets the module on both sides of each test. The tests cover the defaults, the copying
// of texts, the accepted values, and the refusal of bad ones without any change to what was
// stored.
class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Finishing first clears whatever earlier code in the same process may have set, so that
        // printInit starts from the defaults.
        printFinish();
        printInit();
    }
    void TearDown() override { printFinish(); }
};

double margin(int side)
{
    // No valid margin is negative, so a result of -1 shows that the getter wrote nothing.
    double v = -1;
    EXPECT_EQ(printGetMargin(side, &v), PRINT_OK);
    return v;
}

TEST_F(PrintTest, DefaultsAreLetterPortraitShrinkWithQuarterInchMargins)
{
    for (int side = PRINT_BOTTOM; side <= PRINT_TOP; side++) EXPECT_EQ(margin(side), 0.25) << side;
    int v = -1;
    printGetOrientation(&v);
    EXPECT_EQ(v, PRINT_PORTRAIT);
    printGetPage(&v);
    EXPECT_EQ(v, 0);
    printGetTitlePosition(&v);
    EXPECT_EQ(v, PRINT_TITLE_TOP);
    printGetMode(&v);
    EXPECT_EQ(v, PRINT_SHRINK);
    double scale = 0, w = 0, h = 0;
    printGetScale(&scale);
    EXPECT_EQ(scale, 12.0);
    printGetPaper(&w, &h);
    EXPECT_EQ(w, 8.5);
    EXPECT_EQ(h, 11.0);
    // Set to a text before each getter, because a null left from the start could not be told from
    // a null written by the call.
    const char* t = "x";
    printGetClass(&t);
    EXPECT_EQ(t, nullptr);
    t = "x";
    printGetTitle(&t);
    EXPECT_EQ(t, nullptr);
    t = "x";
    printGetOutfile(&t);
    EXPECT_EQ(t, nullptr);
}

TEST_F(PrintTest, TextsAreCopiedAndReplaced)
{
    char buf[16];
    std::strcpy(buf, "First");
    printSetTitle(buf);
    printSetClass(buf);
    printSetOutfile(buf);
    // Overwrites the buffer after the three set calls. Had a setter kept the pointer, its getter
    // would now give Other.
    std::strcpy(buf, "Other");
    const char* t = nullptr;
    printGetTitle(&t);
    EXPECT_STREQ(t, "First");
    printGetClass(&t);
    EXPECT_STREQ(t, "First");
    printGetOutfile(&t);
    EXPECT_STREQ(t, "First");
    printSetTitle("Second");
    printGetTitle(&t);
    EXPECT_STREQ(t, "Second");
    // Null is a valid argument and removes the stored title.
    printSetTitle(nullptr);
    printGetTitle(&t);
    EXPECT_EQ(t, nullptr);
}

TEST_F(PrintTest, AcceptedValuesAreStored)
{
    EXPECT_EQ(printSetMargin(PRINT_LEFT, 1.5), PRINT_OK);
    // Zero is the lowest margin accepted; the refused cases below include a negative one.
    EXPECT_EQ(printSetMargin(PRINT_TOP, 0), PRINT_OK);
    EXPECT_EQ(printSetOrientation(PRINT_LANDSCAPE), PRINT_OK);
    EXPECT_EQ(printSetMode(PRINT_CONNECTED), PRINT_OK);
    EXPECT_EQ(printSetScale(9.5), PRINT_OK);
    printSetPage(5);
    printSetTitlePosition(0);
    EXPECT_EQ(margin(PRINT_LEFT), 1.5);
    EXPECT_EQ(margin(PRINT_TOP), 0.0);
    int v = 0;
    printGetOrientation(&v);
    EXPECT_EQ(v, PRINT_LANDSCAPE);
    printGetMode(&v);
    EXPECT_EQ(v, PRINT_CONNECTED);
    printGetPage(&v);
    EXPECT_EQ(v, 5);
    printGetTitlePosition(&v);
    EXPECT_EQ(v, 0);
    double s = 0;
    printGetScale(&s);
    EXPECT_EQ(s, 9.5);
}

// Refused values keep the previous one: a margin pair that leaves no paper
// between them, codes outside their range, and scales that would make every
// drawing vanish or the output meaningless.
TEST_F(PrintTest, ValuesOutOfRangeAreRefusedAndKeepThePreviousValue)
{
    // Every ordered comparison with NaN is false, so a test such as "less than zero" alone would
    // let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int side;
        double inches;
    } margins[] = {
        {0, 1},
        {5, 1},
        {PRINT_LEFT, -0.1},
        {PRINT_LEFT, nan},
        {PRINT_TOP, inf},
        {PRINT_LEFT, 8.25},   // 8.25 + 0.25 is the paper's whole width
        {PRINT_RIGHT, 8.24},  // leaves 0.72 points: less than one
        {PRINT_TOP, 10.75},
        {PRINT_BOTTOM, 11.0},
    };
    // Each case is judged against an opposite margin of 0.25, which holds only because the refused
    // ones before it stored nothing. For the top, 10.75 + 0.25 is the full 11 inches of height.
    for (const Case& c : margins)
        EXPECT_EQ(printSetMargin(c.side, c.inches), PRINT_ERR_VALUE) << c.side << " " << c.inches;
    for (int side = PRINT_BOTTOM; side <= PRINT_TOP; side++) EXPECT_EQ(margin(side), 0.25);
    double v = 7;
    EXPECT_EQ(printGetMargin(0, &v), PRINT_ERR_VALUE);
    // A refused get leaves the caller's variable alone.
    EXPECT_EQ(v, 7);

    // The pair decides: with the right margin moved in, the left one that
    // fitted before no longer does.
    EXPECT_EQ(printSetMargin(PRINT_LEFT, 4), PRINT_OK);
    // 4 + 4.5 uses up all 8.5 inches of width. With 4.4 a strip of 0.1 inch, or 7.2 points,
    // remains, which is enough.
    EXPECT_EQ(printSetMargin(PRINT_RIGHT, 4.5), PRINT_ERR_VALUE);
    EXPECT_EQ(printSetMargin(PRINT_RIGHT, 4.4), PRINT_OK);

    // For orientation and mode alike, 0 and 3 lie just outside the accepted codes.
    EXPECT_EQ(printSetOrientation(0), PRINT_ERR_VALUE);
    EXPECT_EQ(printSetOrientation(3), PRINT_ERR_VALUE);
    EXPECT_EQ(printSetMode(0), PRINT_ERR_VALUE);
    EXPECT_EQ(printSetMode(3), PRINT_ERR_VALUE);
    for (double s : {0.0, -12.0, nan, inf}) EXPECT_EQ(printSetScale(s), PRINT_ERR_VALUE) << s;
    int code = 0;
    printGetOrientation(&code);
    EXPECT_EQ(code, PRINT_PORTRAIT);
    printGetMode(&code);
    EXPECT_EQ(code, PRINT_SHRINK);
    double scale = 0;
    printGetScale(&scale);
    EXPECT_EQ(scale, 12.0);
}

TEST_F(PrintTest, FinishRestoresTheDefaults)
{
    printSetTitle("t");
    printSetMargin(PRINT_BOTTOM, 2);
    printSetPage(3);
    // The getters below work without another printInit, so finishing alone must bring back the
    // defaults. TearDown then finishes a second time, which has to be harmless.
    printFinish();
    const char* t = "x";
    printGetTitle(&t);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(margin(PRINT_BOTTOM), 0.25);
    int page = -1;
    printGetPage(&page);
    EXPECT_EQ(page, 0);
}

}  // namespace
