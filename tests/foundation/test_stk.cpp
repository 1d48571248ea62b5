/*
 * Exercises the stack of untyped pointers: push, pop, top, count, walking and destruction. The
 * callback given at creation records what leaves the stack, so the tests can check the order of
 * release and which calls skip it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/stk.h"

namespace {
std::vector<std::string> popped;
// Relies on the elements being C strings, as pushed below.
void note(void* data) { popped.push_back(static_cast<const char*>(data)); }
}  // namespace

TEST(Stk, PushPopAndTop)
{
    STK* s = stkCBCreate(note);
    popped.clear();
    // Its own address serves as a marker no pushed element can equal, showing that stkGetTop
    // leaves out alone when empty.
    void* out = &out;
    EXPECT_EQ(stkPop(s), STK_EMPTY);
    EXPECT_EQ(stkError(), STK_EMPTY);
    EXPECT_EQ(stkGetTop(s, &out), STK_EMPTY);
    EXPECT_EQ(out, &out);
    EXPECT_TRUE(stkIsEmpty(s));
    for (const char* t : {"a", "b", "c"}) stkPush(s, const_cast<char*>(t));
    EXPECT_EQ(stkCount(s), 3);
    int n = 0;
    stkCountGet(s, &n);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(stkGetTop(s, &out), STK_OK);
    EXPECT_STREQ(static_cast<char*>(out), "c");
    EXPECT_STREQ(static_cast<char*>(stkTop(s)), "c");
    EXPECT_EQ(stkPop(s), STK_OK);
    EXPECT_EQ(popped, std::vector<std::string>{"c"});
    // The given callback replaces the stack's own.
    EXPECT_EQ(stkCBPop(s, nullptr), STK_OK);
    EXPECT_EQ(popped.size(), 1u);
    stkPush(s, const_cast<char*>("d"));
    EXPECT_EQ(stkDestroy(s), 0);
    // "b" is absent because it was popped with a null callback; destruction then releases from the
    // top, "d" before "a".
    EXPECT_EQ(popped, (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_EQ(stkDestroy(nullptr), 0);
}

TEST(Stk, WalkFromTheTop)
{
    STK* s = nullptr;
    ASSERT_EQ(stkCreate(&s), 0);
    STKELEM* cursor = nullptr;
    void* out = &out;
    EXPECT_EQ(stkNext(s, &cursor, &out), STK_EMPTY);
    EXPECT_EQ(out, nullptr);
    for (const char* t : {"a", "b", "c"}) stkPush(s, const_cast<char*>(t));
    std::string seen;
    // A null cursor starts at the top.
    cursor = nullptr;
    while (stkNext(s, &cursor, &out) == STK_OK) seen += static_cast<char*>(out);
    EXPECT_EQ(seen, "cba");
    EXPECT_EQ(out, nullptr);
    // Once at the end, the cursor must not start over.
    EXPECT_EQ(stkNext(s, &cursor, &out), STK_EMPTY);
    stkCBDestroy(s, nullptr);
}
