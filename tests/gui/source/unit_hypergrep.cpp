// Hyper Grep's search engine without a display: token splitting, literal and
// regular-expression matching of lines, the file sets (analysed files, a
// directory by patterns, sub-directories, a looping link), the hit text,
// bad regular expressions, long and odd lines, and the "Search In" filter.
#include "gui/source/hypergrep.h"
#include "gui/support/guisample.h"

#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int lineHits(const std::string& search, const std::string& line, bool wholeWords = false, bool regex = false,
             bool matchCase = true)
{
    HyperGrepRequest r;
    r.searchText = search;
    r.wholeWords = wholeWords;
    r.regularExpression = regex;
    r.matchCase = matchCase;
    HyperGrepMatcher m;
    std::string error;
    EXPECT_TRUE(m.Compile(r, &error)) << error;
    return m.MatchLine(line.data(), line.size());
}

struct Found {
    std::vector<HyperGrepHit> hits;
    int unreadable = 0;
};

// A directory search for a text.
HyperGrepRequest inFolder(const std::string& dir, const char* text, const char* patterns)
{
    HyperGrepRequest r;
    r.searchText = text;
    r.directory = dir;
    r.patterns = patterns;
    return r;
}

Found searchAll(const HyperGrepRequest& r)
{
    Found found;
    HyperGrepMatcher m;
    std::string error;
    EXPECT_TRUE(m.Compile(r, &error)) << error;
    for (const std::string& f : hypergrepGatherFiles(r))
        if (hypergrepSearchFile(
                f, m,
                [&](const HyperGrepHit& h) {
                    found.hits.push_back(h);
                    return true;
                },
                nullptr) != HYPERGREP_FILE_READ)
            ++found.unreadable;
    return found;
}

}  // namespace

TEST(HyperGrepTokens, DelimitersAreTokensOfTheirOwn)
{
    EXPECT_EQ((std::vector<std::string>{"a", ".", "b", "(", "c"}), hypergrepSplitTokens("a.b(c"));
    EXPECT_EQ((std::vector<std::string>{"a", " ", "b"}), hypergrepSplitTokens("a b"));
    EXPECT_EQ((std::vector<std::string>{"x", "-", ">", "y", "*", "\\", "\t"}), hypergrepSplitTokens("x->y*\\\t"));
    EXPECT_TRUE(hypergrepSplitTokens("").empty());
}

TEST(HyperGrepPatterns, CutAtCommasWithBlanksSkippedInFront)
{
    EXPECT_EQ((std::vector<std::string>{"*.c", "*.h "}), hypergrepSplitPatterns("*.c,  *.h ,"));
    EXPECT_EQ((std::vector<std::string>{"*.c", "*.cpp", "*.h"}), hypergrepSplitPatterns("*.c, *.cpp, *.h"));
    EXPECT_EQ((std::vector<std::string>{"*.c"}), hypergrepSplitPatterns("   *.c"));
    EXPECT_TRUE(hypergrepSplitPatterns("   ").empty());
}

TEST(HyperGrepMatch, LiteralTokensMatchAsARun)
{
    struct Case {
        const char* search;
        const char* line;
        bool whole;
        int hits;
    } cases[] = {
        {"foo", "int myfoobar = foo;", false, 1},  // once a line, inside a token
        {"foo", "int myfoobar;", true, 0},         // whole words: the token must be foo
        {"foo", "int foo;", true, 1},
        {"foo(", "x = myfoo(1)", false, 1},  // the first token may carry characters in front
        {"foo(", "foo (1)", false, 0},       // the blank is a token of its own
        {"a b", "a a b", false, 0},          // the breaking a is not tried again
        {"a b", "x a b", false, 1},
        {"a.b", "xa.bc", false, 1},     // last may carry characters behind
        {"a.b.c", "a.xb.c", false, 0},  // a middle token must be equal
        {"*", "anything", false, 1},    // * matches any one token
        {"f?o", "if (fxo)", false, 1},  // ? one character inside a token
        {"Foo", "foo", false, 0},       // case significant here
    };
    for (const Case& c : cases) EXPECT_EQ(c.hits, lineHits(c.search, c.line, c.whole)) << c.search << " in " << c.line;
    EXPECT_EQ(1, lineHits("Foo", "foo", false, false, false));
}

TEST(HyperGrepMatch, RegularExpressionGivesAHitPerMatchingPosition)
{
    EXPECT_EQ(2, lineHits("an", "banana", false, true));
    EXPECT_EQ(0, lineHits("AN", "banana", false, true, false));  // always case-sensitive
    // An anchor is the line's start, not the start of each tried position.
    EXPECT_EQ(1, lineHits("^a", "aaa", false, true));
    EXPECT_EQ(1, lineHits("x\\(y\\)*", "x", false, true));
}

TEST(HyperGrepMatch, BadRegularExpressionIsAMessageNotACrash)
{
    for (const char* bad : {"[abc", "a\\(b", "\\"}) {
        HyperGrepRequest r;
        r.searchText = bad;
        r.regularExpression = true;
        HyperGrepMatcher m;
        std::string error;
        EXPECT_FALSE(m.Compile(r, &error)) << bad;
        EXPECT_NE(std::string::npos, error.find("is not valid")) << bad;
        EXPECT_EQ(0, m.MatchLine("[abc", 4));
    }
    HyperGrepRequest empty;
    HyperGrepMatcher m;
    std::string error;
    EXPECT_FALSE(m.Compile(empty, &error));
}

TEST(HyperGrepText, FileLineAndTextWithTabsAsBlanks)
{
    EXPECT_EQ("main.c (12):  int x;", hypergrepHitText("/src/main.c", 12, "\tint x;", false));
    EXPECT_EQ("/src/main.c (4294967295): y", hypergrepHitText("/src/main.c", 4294967295ul, "y", true));
    EXPECT_EQ("odd\\name.c (1): ", hypergrepHitText("/d/odd\\name.c", 1, "", false));
}

class HyperGrepFiles : public TempFolderTest {};

TEST_F(HyperGrepFiles, DirectorySetByPatternsAndSubdirectories)
{
    Write("a.c", "int foo;\nint bar;\r\nfoo();");  // CR LF and a last line without end
    Write("b.h", "/* foo */\n");
    Write("c.txt", "foo\n");
    ASSERT_EQ(0, mkdir((dir_ + "/sub").c_str(), 0700));
    Write("sub/d.c", "\n\nfoo\n");
    ASSERT_EQ(0, symlink(dir_.c_str(), (dir_ + "/sub/loop").c_str()));  // a loop back up

    HyperGrepRequest r = inFolder(dir_, "foo", "*.c, *.h");
    Found top = searchAll(r);
    ASSERT_EQ(3u, top.hits.size());
    EXPECT_EQ(dir_ + "/a.c", top.hits[0].file);
    EXPECT_EQ(1ul, top.hits[0].line);
    EXPECT_EQ(3ul, top.hits[1].line);
    EXPECT_EQ("foo();", top.hits[1].raw);
    EXPECT_EQ(dir_ + "/b.h", top.hits[2].file);
    EXPECT_EQ("a.c (3): foo();", hypergrepHitText(top.hits[1].file, top.hits[1].line, top.hits[1].raw, false));

    r.subdirectories = true;
    Found all = searchAll(r);
    ASSERT_EQ(4u, all.hits.size());  // the loop is entered once, not for ever
    EXPECT_EQ(dir_ + "/sub/d.c", all.hits[3].file);
    EXPECT_EQ(3ul, all.hits[3].line);

    // Depth first; a walk told to stop keeps what it found.
    ASSERT_EQ(0, mkdir((dir_ + "/sub/deep").c_str(), 0700));
    ASSERT_EQ(0, mkdir((dir_ + "/top2").c_str(), 0700));
    EXPECT_EQ((std::vector<std::string>{dir_, dir_ + "/sub", dir_ + "/sub/deep", dir_ + "/top2"}),
              hypergrepGatherFolders(r));
    size_t asked = 0;
    std::vector<std::string> partial = hypergrepGatherFolders(r, [&](size_t n) {
        asked = n;
        return n < 2;
    });
    EXPECT_EQ(2u, asked);
    EXPECT_EQ(2u, partial.size());
}

TEST_F(HyperGrepFiles, AnalysedSetInItsOrderAndUnreadableFilesSkipped)
{
    std::string a = Write("one.c", "foo\n");
    std::string b = Write("two.c", "x\nfoo\n");
    ASSERT_EQ(0, mkfifo((dir_ + "/pipe.c").c_str(), 0600));  // would block a reader
    HyperGrepRequest r;
    r.searchText = "foo";
    r.analysedMode = true;
    r.analysedFiles = {b, dir_ + "/missing.c", dir_ + "/pipe.c", a};
    r.directory = dir_;  // ignored in this mode
    Found f = searchAll(r);
    ASSERT_EQ(2u, f.hits.size());
    EXPECT_EQ(b, f.hits[0].file);
    EXPECT_EQ(2ul, f.hits[0].line);
    EXPECT_EQ(a, f.hits[1].file);
    EXPECT_EQ(2, f.unreadable);
    // The directory set would not include the fifo either.
    r.analysedMode = false;
    r.patterns = "*.c";
    EXPECT_EQ(2u, searchAll(r).hits.size());
}

TEST_F(HyperGrepFiles, LongAndBinaryLinesAreWholeLines)
{
    std::string longLine(100000, 'x');
    longLine += "needle";
    std::string text = longLine + "\nnext needle\n";
    text += std::string("bin\0ary \xff\xfe needle", 18) + "\n";
    Write("long.c", text);
    HyperGrepRequest r = inFolder(dir_, "needle", "*.c");
    Found f = searchAll(r);
    ASSERT_EQ(3u, f.hits.size());
    EXPECT_EQ(1ul, f.hits[0].line);
    EXPECT_EQ(longLine.size(), f.hits[0].raw.size());
    EXPECT_EQ(2ul, f.hits[1].line);  // the long line counts once
    EXPECT_EQ(3ul, f.hits[2].line);
    EXPECT_EQ(18u, f.hits[2].raw.size());
    r.regularExpression = true;
    r.searchText = "ne*dle";
    EXPECT_EQ(3u, searchAll(r).hits.size());
}

TEST_F(HyperGrepFiles, CommentStateCarriesAcrossLinesAndStopEndsTheFile)
{
    Write("c.c", "/* start\n foo inside\n*/ foo code\n");
    HyperGrepRequest r = inFolder(dir_, "foo", "*.c");
    Found f = searchAll(r);
    ASSERT_EQ(2u, f.hits.size());
    EXPECT_TRUE(f.hits[0].inComment);
    EXPECT_TRUE(f.hits[1].inComment);  // the state at the line's start
    // Only comments: the second foo stands after the comment's end.
    HyperGrepFilter comments;
    comments.searchText = "foo";
    comments.statementsOn = comments.stringsOn = comments.inactiveOn = false;
    EXPECT_TRUE(hypergrepHitShown(f.hits[0], comments, nullptr));
    EXPECT_FALSE(hypergrepHitShown(f.hits[1], comments, nullptr));
    // Answering false stops at once.
    HyperGrepMatcher m;
    std::string error;
    ASSERT_TRUE(m.Compile(r, &error));
    int seen = 0;
    hypergrepSearchFile(
        dir_ + "/c.c", m, [&](const HyperGrepHit&) { return ++seen < 1; }, nullptr);
    EXPECT_EQ(1, seen);
}

TEST(HyperGrepFilter, SearchInChoosesCommentsStringsAndCode)
{
    auto hit = [](const char* raw, bool inComment = false) {
        HyperGrepHit h;
        h.file = "f.c";
        h.line = 7;
        h.raw = raw;
        h.inComment = inComment;
        return h;
    };
    HyperGrepFilter only;
    only.searchText = "foo";
    only.statementsOn = only.stringsOn = only.inactiveOn = false;         // comments only
    EXPECT_TRUE(hypergrepHitShown(hit("foo(); // foo"), only, nullptr));  // a later occurrence qualifies
    EXPECT_FALSE(hypergrepHitShown(hit("foo(); \"foo\""), only, nullptr));
    EXPECT_TRUE(hypergrepHitShown(hit("still foo", true), only, nullptr));
    EXPECT_FALSE(hypergrepHitShown(hit("f.o.o"), only, nullptr));  // no literal occurrence
    only.commentsOn = false;
    only.stringsOn = true;
    EXPECT_TRUE(hypergrepHitShown(hit("x = \"a foo\";"), only, nullptr));
    EXPECT_FALSE(hypergrepHitShown(hit("FOO = \"a\";"), only, nullptr));
    // Code of active and inactive lines: asked only when exactly one is on.
    HyperGrepFilter code;
    code.searchText = "FOO";
    code.commentsOn = code.stringsOn = code.inactiveOn = false;
    int asked = 0;
    auto inactive = [&](const std::string& file, unsigned long line) {
        ++asked;
        EXPECT_EQ("f.c", file);
        EXPECT_EQ(7ul, line);
        return false;
    };
    EXPECT_FALSE(hypergrepHitShown(hit("foo();"), code, inactive));  // case-insensitive, but inactive
    code.inactiveOn = true;
    code.statementsOn = false;
    EXPECT_TRUE(hypergrepHitShown(hit("foo();"), code, inactive));
    EXPECT_EQ(2, asked);
    code.matchCase = true;
    EXPECT_FALSE(hypergrepHitShown(hit("foo();"), code, inactive));
    // All four on: shown without looking.
    HyperGrepFilter all;
    EXPECT_TRUE(hypergrepHitShown(hit("nothing here"), all, nullptr));
}
