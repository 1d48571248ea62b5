#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/mem.h"

namespace {

// These run on the default back end (the platform allocator); the SYSMEM and
// verification back ends are chosen once per process and are tested in
// test_sysmem.cpp in processes of their own.

TEST(Mem, AllocationBasics)
{
    EXPECT_EQ(memAlloc(0, "t"), nullptr);
    EXPECT_EQ(memDup("x", 0, "t"), nullptr);
    EXPECT_EQ(memStr(nullptr, "t"), nullptr);
    EXPECT_EQ(memStrN(nullptr, 3, "t"), nullptr);
    memFree(nullptr, "t");

    unsigned char* z = static_cast<unsigned char*>(memAllocZero(64, nullptr));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(z[i], 0);
    memFree(z, nullptr);

    char* d = static_cast<char*>(memDup("abc", 3, "t"));
    EXPECT_EQ(memcmp(d, "abc", 3), 0);
    d = static_cast<char*>(memRealloc(d, 1000, "t"));
    EXPECT_EQ(memcmp(d, "abc", 3), 0);
    EXPECT_EQ(memRealloc(d, 0, "t"), nullptr);

    void* fresh = memRealloc(nullptr, 8, "t");
    EXPECT_NE(fresh, nullptr);
    memFreeForeign(fresh, "t");
}

TEST(Mem, StringCopies)
{
    char* s = memStr("hello", "t");
    EXPECT_STREQ(s, "hello");
    memFree(s, "t");

    char* n = memStrN("hello", 3, "t");
    EXPECT_STREQ(n, "hel");
    memFree(n, "t");
    // Shorter text: padded with NULs up to position n, as strncpy does.
    char* p = memStrN("hi", 5, "t");
    EXPECT_EQ(memcmp(p, "hi\0\0\0\0", 6), 0);
    memFree(p, "t");
}

TEST(Mem, NumberTexts)
{
    struct Case {
        std::string got, want;
    };
    auto take = [](char* s) {
        std::string out = s;
        memFree(s, "t");
        return out;
    };
    Case cases[] = {
        {take(memLong(-2147483647L - 1, "t")), "-2147483648"},
        {take(memLong(0, "t")), "0"},
        {take(memULong(4294967295UL, "t")), "4294967295"},
        {take(memFloat(3.14159, 2, "t")), "3.14"},
        {take(memFloat(2.5, 0, "t")), "2"},
        {take(memFloat(1.0, 120, "t")), "1." + std::string(120, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // Far wider than any fixed buffer: the text is sized to its digits.
    std::string big = take(memFloat(1e300, 2, "t"));
    EXPECT_EQ(big.size(), 304u);
    EXPECT_EQ(big.substr(0, 2), "10");
    EXPECT_EQ(big.substr(301), ".00");
}

TEST(Mem, MoveAndCompare)
{
    char buf[] = "abcdefgh";
    memMove(buf + 2, buf, 4);  // target above source: overlap
    EXPECT_STREQ(buf, "ababcdgh");
    memMove(buf, buf + 2, 4);  // target below source
    EXPECT_STREQ(buf, "abcdcdgh");
    memZero(buf, 2);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[1], 0);
    EXPECT_LT(memCompare("abc", "abd", 3), 0);
    EXPECT_EQ(memCompare("abc", "abd", 2), 0);
    EXPECT_GT(memCompare("b", "a", 1), 0);
}

}  // namespace
