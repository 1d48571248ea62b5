/*
 * Checks the fixed-format texts, the clock reader and the date parsers of time.h. Formatter
 * results pass through take, which copies and frees them before the comparison. In the parser
 * checks a true result means failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/mem.h"
#include "foundation/time.h"

namespace {

std::string take(char* s)
{
    // A null is replaced first, because building a std::string from a null pointer is undefined.
    // The copy must come before memFree, which ends the life of s.
    std::string out = s ? s : "<null>";
    memFree(s, "test");
    return out;
}

TEST(Time, FixedTexts)
{
    TIMEREC r{1999, 2, 9, 14, 5, 9};
    EXPECT_EQ(take(timeStrFixed1(&r)), "09 February 1999");
    EXPECT_EQ(take(timeStrFixed2(&r)), "February 09, 1999");
    EXPECT_EQ(take(timeStrFixed3(&r)), "Feb  9 1999");
    EXPECT_EQ(take(timeStrFixed4(&r)), "14:05:09");
    EXPECT_EQ(take(timeStrFixed5(&r)), "02/09/1999:14:05");
    TIMEREC d{2024, 12, 25, 0, 0, 0};
    EXPECT_EQ(take(timeStrFixed3(&d)), "Dec 25 2024");
}

TEST(Time, OutOfRangeFieldsStayBounded)
{
    // Month 13 has no name, so only the separators around it remain: two spaces in the first text,
    // a leading one in the next. 4294967295 is the largest 32-bit value, ten digits wide.
    TIMEREC r{4294967295u, 13, 4294967295u, 4294967295u, 4294967295u, 4294967295u};
    EXPECT_EQ(take(timeStrFixed1(&r)), "4294967295  4294967295");
    EXPECT_EQ(take(timeStrFixed3(&r)), " 4294967295 4294967295");
    EXPECT_EQ(take(timeStrFixed5(&r)), "13/4294967295/4294967295:4294967295:4294967295");
}

TEST(Time, NowIsPlausible)
{
    TIMEREC r{};
    timeNow(&r);
    EXPECT_GE(r.year, 2020u);
    EXPECT_GE(r.month, 1u);
    EXPECT_LE(r.month, 12u);
    EXPECT_GE(r.day, 1u);
    EXPECT_LE(r.day, 31u);
    EXPECT_LE(r.hour, 23u);
    EXPECT_LE(r.minute, 59u);
    // 60 rather than 59 leaves room for a leap second.
    EXPECT_LE(r.second, 60u);
}

TEST(Time, Parse)
{
    struct Case {
        const char* text;
        bool fails;
        uint32_t year, month, day;
    } cases[] = {
        {"9 february 1999", false, 1999, 2, 9},
        {"February 9, 1999", false, 1999, 2, 9},
        {" \t9  MARCH \t2001", false, 2001, 3, 9},
        {"december 31 2000", false, 2000, 12, 31},
        {"July4,1776", false, 1776, 7, 4},
        {"9 Febr 1999", true, 0, 0, 0},
        {"0 February 1999", true, 0, 0, 0},
        {"9 February 0", true, 0, 0, 0},
        {"February 9", true, 0, 0, 0},
        {"9February1999", true, 0, 0, 0},
        {"", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so the zeros expected after a failure show that timeParse itself
        // cleared the record.
        TIMEREC r{1, 2, 3, 4, 5, 6};
        EXPECT_EQ(timeParse(c.text, &r), c.fails);
        EXPECT_EQ(r.year, c.year);
        EXPECT_EQ(r.month, c.month);
        EXPECT_EQ(r.day, c.day);
        EXPECT_EQ(r.hour + r.minute + r.second, 0u);
    }
    TIMEREC r{};
    EXPECT_TRUE(timeParse(nullptr, &r));
    // Each one-order parser refuses the order that timeParse would also have taken.
    EXPECT_TRUE(timeParseDMY("February 9, 1999", &r));
    EXPECT_TRUE(timeParseMDY("9 February 1999", &r));
}

}  // namespace
