/*
 * Checks the string helpers, above all where they differ from the C library: they accept null,
 * treat an empty search text as not found, and read numbers the same way in any locale. Helpers
 * that return new text pass through take, which copies the result and releases the block; the
 * in-place ones work on local arrays, as literals must not be written to.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "foundation/mem.h"
#include "foundation/str.h"

namespace {

// Reduces a comparison to -1, 0 or 1, so the tables depend on the order alone and not on the size
// of the result.
int sign(int v) { return (v > 0) - (v < 0); }

std::string take(char* s)
{
    std::string out = s ? s : "<null>";
    memFree(s, "test");
    return out;
}

TEST(Str, ComparesPutNullFirst)
{
    struct Case {
        const char *a, *b;
        // The "_x" row pins the folding to lower case: '_' (95) sorts after 'A' (65) but before
        // 'a' (97).
        int cmp, icmp;
    } cases[] = {
        {nullptr, "a", -1, -1}, {"a", nullptr, 1, 1},   {nullptr, nullptr, 0, 0}, {"abc", "ABC", 1, 0},
        {"_x", "Ax", 1, -1},    {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},    {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "null") + " vs " + (c.b ? c.b : "null"));
        EXPECT_EQ(sign(strCmp(c.a, c.b)), c.cmp);
        EXPECT_EQ(sign(strICmp(c.a, c.b)), c.icmp);
        // The limit of 100 exceeds all the texts, so the bounded forms must agree with the
        // unbounded ones.
        EXPECT_EQ(sign(strNCmp(c.a, c.b, 100)), c.cmp);
        EXPECT_EQ(sign(strNICmp(c.a, c.b, 100)), c.icmp);
    }
    EXPECT_EQ(strNICmp("abcX", "ABCy", 3), 0);
    EXPECT_EQ(strNCmp("abcX", "abcy", 3), 0);
    // Null sorts first even when zero characters are to be compared.
    EXPECT_LT(strNICmp(nullptr, "x", 0), 0);
}

TEST(Str, NullTolerantWrappers)
{
    char buf[16] = "ab";
    EXPECT_EQ(strCpy(nullptr, "x"), nullptr);
    EXPECT_EQ(strCpy(buf, nullptr), nullptr);
    EXPECT_STREQ(buf, "ab");
    // A count of zero gives null instead of the target, and the same goes for strNCat below.
    EXPECT_EQ(strNCpy(buf, "zz", 0), nullptr);
    EXPECT_EQ(strCat(buf, "cd"), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(strNCat(buf, "efgh", 2), buf);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_EQ(strNCat(buf, "x", 0), nullptr);
    EXPECT_EQ(strChr(nullptr, 'a'), nullptr);
    EXPECT_EQ(strRChr("a/b/c", '/'), strChr("a/b/c", '/') + 2);
    EXPECT_EQ(strPBrk("abc", nullptr), nullptr);
    EXPECT_EQ(strLen(nullptr), 0u);
    EXPECT_EQ(strToInt(nullptr), 0);
    EXPECT_EQ(strToInt("42x"), 42);
    EXPECT_EQ(strToLong("-7"), -7);
    EXPECT_EQ(strToDouble(nullptr), 0.0);
    EXPECT_EQ(strEnd(nullptr), nullptr);
    const char* s = "abc";
    EXPECT_EQ(strEnd(s), s + 3);
}

TEST(Str, ToDoubleReadsThePointWhateverTheLocale)
{
    // A locale with a decimal comma must not change how numbers in our files
    // are read.
    const char* old = setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the returned text.
    std::string saved = old ? old : "C";
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    // Under the German locale plain strtod would stop at the point and give 2. EXPECT rather than
    // ASSERT lets the test go on to restore the locale.
    EXPECT_DOUBLE_EQ(strToDouble("2.5"), 2.5);
    setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Str, Find)
{
    const char* s = "abcabc";
    // Unlike strstr, which finds an empty text at the start.
    EXPECT_EQ(strStr(s, ""), nullptr);
    EXPECT_EQ(strStr(s, nullptr), nullptr);
    EXPECT_EQ(strStr(nullptr, "a"), nullptr);
    EXPECT_EQ(strStr(s, "ca"), s + 2);
    EXPECT_EQ(strStr(s, "bcd"), nullptr);
    EXPECT_EQ(strStr(s, "abcabcx"), nullptr);
    EXPECT_EQ(strIStr(s, "CAB"), s + 2);
    // The first try fails at its third letter, and the match begins one place later, so the search
    // may not skip what it has already compared.
    const char* t = "aaAB";
    EXPECT_EQ(strIStr(t, "aab"), t + 1);
}

TEST(Str, CharSets)
{
    EXPECT_TRUE(strHasChar('b', "abc"));
    EXPECT_FALSE(strHasChar('x', "abc"));
    // The closing NUL does not count as a member of the set, though strchr would find it.
    EXPECT_FALSE(strHasChar(0, "abc"));
    EXPECT_FALSE(strHasChar('a', nullptr));
    const char* blanks = "  ";
    // If nothing is left after skipping, the result is null and not a pointer to the end.
    EXPECT_EQ(strSkip(blanks, " "), nullptr);
    const char* bx = "  x";
    EXPECT_EQ(strSkip(bx, " "), bx + 2);
    EXPECT_EQ(strSkip("", " "), nullptr);
    EXPECT_EQ(strSkip(nullptr, " "), nullptr);
}

TEST(Str, InPlaceEdits)
{
    // Each run shrinks to a single character; runs at either end are kept as one, not trimmed.
    char path[] = "a//b///c";
    EXPECT_STREQ(strSqueeze(path, '/'), "a/b/c");
    char lead[] = "//x//";
    EXPECT_STREQ(strSqueeze(lead, '/'), "/x/");
    EXPECT_EQ(strSqueeze(nullptr, '/'), nullptr);
    char mixed[] = "MiXed_1";
    EXPECT_STREQ(strLower(mixed), "mixed_1");
    EXPECT_STREQ(strUpper(mixed), "MIXED_1");
    EXPECT_EQ(strLower(nullptr), nullptr);
}

TEST(Str, RemoveAndReplace)
{
    struct Case {
        // Matches are taken from the left without overlap, so "aaa" with "aa" to "b" gives "ba".
        // Inserted text is not searched again, or "ab" to "abab" would never finish.
        const char *s, *old, *repl, *want;
    } cases[] = {
        {"aaa", "a", "bb", "bbbbbb"}, {"aaa", "aa", "b", "ba"},           {"abc", "", "x", "abc"},
        {"abc", nullptr, "x", "abc"}, {"abcb", "b", nullptr, "ac"},       {"xyz", "q", "long", "xyz"},
        {"", "a", "b", ""},           {"abab", "ab", "abab", "abababab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(take(strReplace(c.s, c.old, c.repl)), c.want);
    }
    EXPECT_EQ(strReplace(nullptr, "a", "b"), nullptr);
    // The memStr block is handed over here, as the test keeps no pointer to free it with.
    EXPECT_EQ(take(strReplaceFree(memStr("a.b.c", "test"), ".", "::")), "a::b::c");

    // The second argument is a set of characters, not a text to be found whole.
    EXPECT_EQ(take(strRemove("a-b_c", "-_")), "abc");
    EXPECT_EQ(take(strRemove("abc", nullptr)), "abc");
    EXPECT_EQ(take(strRemove("abc", "")), "abc");
    EXPECT_EQ(strRemove(nullptr, "a"), nullptr);
}

}  // namespace
