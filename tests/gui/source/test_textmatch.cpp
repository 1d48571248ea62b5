// Text pattern matching: literal conversion, position affixes, regular
// expressions, and the entity-list filter.
#include "gui/source/textmatch.h"

#include <gtest/gtest.h>

namespace {

// Position 0 puts ".*" in front so the text may end a token, 1 puts it behind, 2 on both sides,
// and 3 on neither. A set wholeWord drops the front ".*" of position 0, and the odd value 7 gives
// the same shape as 3.
struct PatternCase {
    const char* literal;
    int ignoreCase, position, wholeWord;
    const char* pattern;
};

TEST(TextMatch, LiteralsConvertToPatterns)
{
    // Only "?" and "*" act as wildcards. Parentheses, "|" and braces stay unescaped because the
    // default syntax takes them bare as ordinary characters.
    const PatternCase cases[] = {
        {"a.b", 0, 3, 0, "a\\.b$"},
        {"ab", 1, 2, 0, ".*[Aa][Bb].*"},
        {"f?o", 0, 3, 0, "f.o$"},
        {"*", 0, 3, 0, ".*$"},
        {"foo", 0, 0, 1, "foo$"},
        {"foo", 0, 0, 0, ".*foo$"},
        {"foo", 0, 1, 0, "foo.*"},
        {"x", 0, 7, 0, "x$"},
        {"[a]\\+^$", 0, 3, 0, "\\[a\\]\\\\\\+\\^\\$$"},
        {"[a]\\+^$", 1, 3, 0, "\\[[Aa]\\]\\\\\\+\\^\\$$"},
        {"(a|b){1}", 0, 3, 0, "(a|b){1}$"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(c.pattern, textmatchLiteralPattern(c.literal, c.ignoreCase, c.position, c.wholeWord)) << c.literal;
}

TEST(TextMatch, TokensPassByPosition)
{
    // The free functions share one current pattern, so each test below judges the text against the
    // latest compile.
    ASSERT_EQ(1, textmatchCompileText("a.b", 0, 3, 0));
    EXPECT_GT(textmatchTest("a.b", 0), 0);
    EXPECT_EQ(0, textmatchTest("axb", 0));
    ASSERT_EQ(1, textmatchCompileText("ab", 1, 2, 0));
    // With 0 as second argument the result is the match length: ".*" on both sides takes in all
    // four characters, not just "Ab".
    EXPECT_EQ(4, textmatchTest("xAbx", 0));
    ASSERT_EQ(1, textmatchCompileText("f?o", 0, 3, 0));
    EXPECT_GT(textmatchTest("fao", 0), 0);
    EXPECT_EQ(0, textmatchTest("fo", 0));
    ASSERT_EQ(1, textmatchCompileText("*", 0, 3, 0));
    EXPECT_GT(textmatchTest("anything", 0), 0);
    // ".*$" does match the empty text, but a match of length 0 reads the same as none.
    EXPECT_EQ(0, textmatchTest("", 0));
    ASSERT_EQ(1, textmatchCompileText("foo", 0, 0, 1));
    EXPECT_EQ(1, textmatchTest("foo", 1));
    // The pattern "foo$" carries no "^"; it fails here because a match has to begin at the first
    // character.
    EXPECT_EQ(0, textmatchTest("myfoo", 1));
    EXPECT_EQ(0, textmatchTest("food", 1));
    ASSERT_EQ(1, textmatchCompileText("foo", 0, 0, 0));
    EXPECT_GT(textmatchTest("myfoo", 0), 0);
    ASSERT_EQ(1, textmatchCompileText("foo", 0, 1, 0));
    EXPECT_GT(textmatchTest("food", 0), 0);
    EXPECT_EQ(0, textmatchTest(nullptr, 0));
}

TEST(TextMatch, RegularExpressionsUseTheDefaultSyntax)
{
    ASSERT_EQ(1, textmatchCompileRegex("\\(ab\\)+c"));
    EXPECT_EQ(5, textmatchTest("ababc", 0));
    ASSERT_EQ(1, textmatchCompileRegex("a\\|b"));
    EXPECT_EQ(1, textmatchTest("b", 0));
    ASSERT_EQ(1, textmatchCompileRegex("(x)"));  // ordinary parentheses
    EXPECT_EQ(3, textmatchTest("(x)", 0));
    ASSERT_EQ(1, textmatchCompileRegex("x*"));
    EXPECT_EQ(0, textmatchTest("y", 1));  // only an empty match
    EXPECT_EQ(0, textmatchCompileRegex("[a"));
    EXPECT_EQ(0, textmatchTest("a", 0));  // a failed compile matches nothing
    ASSERT_EQ(1, textmatchCompileRegex("b"));
    EXPECT_EQ(0, textmatchCompileRegex(nullptr));  // keeps the previous pattern
    EXPECT_EQ(1, textmatchTest("b", 0));
}

TEST(TextMatch, EachPatternOwnsItsCompile)
{
    TextPattern mine;
    ASSERT_EQ(1, mine.CompileText("needle", 0, 2, 0));
    // Replaces the shared pattern only; mine must still find "needle" afterwards.
    textmatchCompileRegex("other");
    EXPECT_GT(mine.Test("a needle here", 0), 0);
    // Any positive result becomes 2, so the exact length is not pinned down here.
    EXPECT_EQ(2, mine.MatchAt("xneedle", 7, 1) > 0 ? 2 : 0);
}

TEST(TextMatch, FilterMatchesWholeNames)
{
    ASSERT_EQ(1, filtermatchCompileText("get*", 0));
    EXPECT_TRUE(filtermatchTest("getName"));
    EXPECT_FALSE(filtermatchTest("doget"));
    EXPECT_FALSE(filtermatchTest("GetName"));
    ASSERT_EQ(1, filtermatchCompileText("get*", 1));
    EXPECT_TRUE(filtermatchTest("GetName"));
    ASSERT_EQ(1, filtermatchCompileText("", 0));
    EXPECT_TRUE(filtermatchTest(nullptr));
    EXPECT_TRUE(filtermatchTest(""));
    ASSERT_EQ(1, filtermatchCompileText("x", 0));
    EXPECT_FALSE(filtermatchTest(nullptr));
    ASSERT_EQ(1, filtermatchCompileRegex("a.*z"));
    EXPECT_TRUE(filtermatchTest("abcz"));
    // "a.*z" fits the first four characters, but the filter must cover the whole name and "y" is
    // left over.
    EXPECT_FALSE(filtermatchTest("abczy"));
    // An unclosed group fails to compile, and from then on the filter accepts the empty name but
    // not "a".
    EXPECT_EQ(0, filtermatchCompileRegex("\\("));
    EXPECT_TRUE(filtermatchTest(""));
    EXPECT_FALSE(filtermatchTest("a"));
    // Unlike textmatchCompileRegex, a null text here drops the previous filter.
    EXPECT_EQ(0, filtermatchCompileText(nullptr, 0));
    EXPECT_TRUE(filtermatchTest(nullptr));  // no filter text kept
}

}  // namespace
