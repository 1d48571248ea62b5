// Hyper Grep's search engine without a display: token splitting, literal and
// regular-expression matching of lines, the file sets (analysed files, a
// directory by patterns, sub-directories, a looping link, one file's name
// taken literally), the hit text, bad regular expressions, long and odd
// lines, unreadable files, the block reader against a line-by-line reading,
// and the "Search In" filter judging the spans really matched.
#include "gui/source/hypergrep.h"
#include "gui/main/sourcetoken.h"
#include "gui/support/guisample.h"

#include "gui/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>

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
    return m.MatchLine(line.data(), line.size()) ? 1 : 0;
}

// The starts of the matches of a line.
std::vector<size_t> matchStarts(const HyperGrepRequest& r, const std::string& line)
{
    HyperGrepMatcher m;
    std::string error;
    EXPECT_TRUE(m.Compile(r, &error)) << error;
    std::vector<size_t> starts;
    m.ForEachMatch(line.data(), line.size(), [&](size_t at, size_t) {
        starts.push_back(at);
        return true;
    });
    return starts;
}

struct Found {
    std::vector<HyperGrepHit> hits;
    int unreadable = 0;
    std::vector<std::string> reasons;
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
    for (const std::string& f : hypergrepGatherFiles(r)) {
        std::string reason;
        if (hypergrepSearchFile(
                f, m,
                [&](const HyperGrepHit& h) {
                    found.hits.push_back(h);
                    return true;
                },
                nullptr, &reason) != HYPERGREP_FILE_READ) {
            ++found.unreadable;
            found.reasons.push_back(reason);
        }
    }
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
        {"a b", "a a b", false, 1},          // a run may start at the token that broke one
        {"a a b", "a a a b", false, 1},      // ... or after it
        {"a b", "x a b", false, 1},
        {"a b", "a  b", false, 0},                  // two blanks are two tokens
        {"a.b", "xa.bc", false, 1},                 // last may carry characters behind
        {"a.b.c", "a.xb.c", false, 0},              // a middle token must be equal
        {"*", "anything", false, 1},                // * matches any one token
        {"f?o", "if (fxo)", false, 1},              // ? one character inside a token
        {"Foo", "foo", false, 0},                   // case significant here
        {"x.needle", "needle x.needle", false, 1},  // the longest piece first stands where no run fits
        {"ab.needle", "b.needle", false, 0},
        {"ab.needle", "xab.needle", false, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hits, lineHits(c.search, c.line, c.whole)) << c.search << " in " << c.line;
    EXPECT_EQ(1, lineHits("Foo", "foo", false, false, false));
}

// Whole words are cut as grep -w cuts them: every character that cannot
// stand in an identifier bounds a word, whatever the search delimiters are.
TEST(HyperGrepMatch, WholeWordsEndAtEveryNonIdentifierCharacter)
{
    struct Case {
        const char* search;
        const char* line;
        int hits;
    } cases[] = {
        {"foo", "/* use `foo' here */", 1},  // the old quote style of GNU comments
        {"foo", "'foo'", 1},
        {"foo", "foo's", 1},
        {"foo", "\"foo\"", 1},
        {"foo", "(foo)", 1},
        {"foo", "$foo", 1},
        {"foo", "@foo%", 1},
        {"foo", "~foo^", 1},
        {"foo", "foo", 1},             // start and end of the line
        {"foo", "foo x", 1},
        {"foo", "x foo", 1},
        {"foo", "foo_bar", 0},         // an underscore is part of the word
        {"foo", "_foo", 0},
        {"foo", "foo1", 0},
        {"foo", "myfoo", 0},
        {"foo", "\xc3\xa9" "foo", 0},     // a UTF-8 letter in front is part of the word
        {"foo", "foo\xc3\xa9", 0},
        {"foo", "\xc3\xa9 foo \xc3\xa9", 1},
        {"`foo'", "use `foo' here", 1},  // punctuation in the search text is a word of its own
        {"`foo'", "use 'foo' here", 0},
        {"f?o", "`fxo'", 1},             // "?" stays a character inside a word
        {"f?o", "f`o", 0},
        {"a.b", "x `a.b' y", 1},
        {"*", "`", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hits, lineHits(c.search, c.line, true)) << c.search << " in " << c.line;
    EXPECT_EQ((std::vector<std::string>{"`", "f?o", "'", "$", "x_1"}), hypergrepSplitTokens("`f?o'$x_1", true));
}

TEST(HyperGrepMatch, OneHitALineWhateverTheMatchesItHolds)
{
    EXPECT_EQ(1, lineHits("an", "banana", false, true));
    EXPECT_EQ(0, lineHits("AN", "banana", false, true, false));  // always case-sensitive
    // An anchor is the line's start, not the start of each tried position.
    EXPECT_EQ(1, lineHits("^a", "aaa", false, true));
    EXPECT_EQ(0, lineHits("^b", "abb", false, true));
    EXPECT_EQ(1, lineHits("x\\(y\\)*", "x", false, true));
    // The matches a line holds, for the filter: every start of a non-empty
    // regular-expression match; every run of tokens for a literal.
    HyperGrepRequest regex;
    regex.searchText = "an";
    regex.regularExpression = true;
    EXPECT_EQ((std::vector<size_t>{1, 3}), matchStarts(regex, "banana"));
    HyperGrepRequest literal;
    literal.searchText = "a b";
    literal.matchCase = true;
    EXPECT_EQ((std::vector<size_t>{2, 6}), matchStarts(literal, "a a b a b"));
    literal.searchText = "f?o";  // a wildcard inside one token
    EXPECT_EQ((std::vector<size_t>{0, 7}), matchStarts(literal, "foo(); xfyo"));
    literal.searchText = "a*c";  // "*" stands for one whole token
    EXPECT_EQ((std::vector<size_t>{4}), matchStarts(literal, "abc xa.cd"));
    literal.searchText = "x.needle";
    EXPECT_EQ((std::vector<size_t>{7, 18}), matchStarts(literal, "needle x.needle q x.needle"));
    literal.searchText = "needle";  // a token holding it twice is one run
    EXPECT_EQ((std::vector<size_t>{0, 13}), matchStarts(literal, "needleneedle needle"));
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

TEST_F(HyperGrepFiles, WholeWordsFindEveryLineThatHoldsTheWord)
{
    Write("q.c", "foo();\n/* use `foo' here */\n'foo'\nfoo's\n\"foo\"\n(foo)\n$foo\nx = foo\n");
    HyperGrepRequest r = inFolder(dir_, "foo", "*.c");
    EXPECT_EQ(8u, searchAll(r).hits.size());
    r.wholeWords = true;
    EXPECT_EQ(8u, searchAll(r).hits.size());
}

TEST_F(HyperGrepFiles, AnalysedSetInItsOrderAndUnreadableFilesNamed)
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
    ASSERT_EQ(2, f.unreadable);
    EXPECT_EQ("No such file or directory", f.reasons[0]);
    EXPECT_EQ("not a regular file", f.reasons[1]);
    HyperGrepHit failed;
    failed.file = dir_ + "/missing.c";
    failed.error = f.reasons[0];
    // A failure names the file in full, also where the list shows names only;
    // a relative one from the current folder, where it was looked for.
    EXPECT_EQ(dir_ + "/missing.c: Could not Open File (No such file or directory)", hypergrepHitText(failed, false));
    failed.file = "machine/endian.h";
    char here[4096];
    ASSERT_NE(nullptr, getcwd(here, sizeof here));
    EXPECT_EQ(std::string(here) + "/machine/endian.h: Could not Open File (No such file or directory)",
              hypergrepHitText(failed, false));
    if (geteuid() != 0) {  // root reads anything
        std::string locked = Write("locked.c", "foo\n");
        ASSERT_EQ(0, chmod(locked.c_str(), 0));
        r.analysedFiles = {locked};
        Found l = searchAll(r);
        ASSERT_EQ(1, l.unreadable);
        EXPECT_EQ("Permission denied", l.reasons[0]);
    }
    // The directory set would not include the fifo either.
    r.analysedMode = false;
    r.patterns = "*.c";
    EXPECT_EQ(2u, searchAll(r).hits.size());
}

TEST_F(HyperGrepFiles, OneFilesNameIsTakenLiterally)
{
    Write("a,b.c", "foo\n");
    Write("x[1].c", "foo\n");
    Write("x1.c", "foo\n");
    ASSERT_EQ(0, mkdir((dir_ + "/sub").c_str(), 0700));
    Write("sub/x[1].c", "foo\n");
    for (const char* name : {"a,b.c", "x[1].c"}) {
        HyperGrepRequest r = inFolder(dir_, "foo", name);
        r.exactFileName = true;
        Found f = searchAll(r);
        ASSERT_EQ(1u, f.hits.size()) << name;
        EXPECT_EQ(dir_ + "/" + name, f.hits[0].file);
        r.subdirectories = true;
        EXPECT_EQ(std::string(name) == "x[1].c" ? 2u : 1u, searchAll(r).hits.size()) << name;
    }
    // As patterns the same texts find other files or none.
    HyperGrepRequest pattern = inFolder(dir_, "foo", "x[1].c");
    Found p = searchAll(pattern);
    ASSERT_EQ(1u, p.hits.size());
    EXPECT_EQ(dir_ + "/x1.c", p.hits[0].file);
    HyperGrepRequest missing = inFolder(dir_, "foo", "none.c");
    missing.exactFileName = true;
    EXPECT_TRUE(hypergrepGatherFiles(missing).empty());
}

TEST_F(HyperGrepFiles, ALongLineIsOneHitKeptAsFarAsItIsShown)
{
    std::string line(10000, 'a');
    Write("wide.c", line + "\nb\n");
    HyperGrepRequest r = inFolder(dir_, "a", "*.c");
    r.regularExpression = true;
    Found f = searchAll(r);
    ASSERT_EQ(1u, f.hits.size());
    EXPECT_EQ(line.substr(0, SOURCE_LINE_SHOWN), f.hits[0].raw);
    EXPECT_EQ(10000 - SOURCE_LINE_SHOWN, f.hits[0].hiddenBytes);
    EXPECT_EQ("wide.c (1): " + f.hits[0].raw + sourceCutMark(f.hits[0].hiddenBytes),
              hypergrepHitText(f.hits[0], false));
    r.regularExpression = false;
    EXPECT_EQ(1u, searchAll(r).hits.size());
}

// A line of megabytes is matched whole, found where its match lies far past
// what a hit keeps, and judged by the kind of text its matches stand in
// there; the comment state it leaves is the whole line's. Many near misses
// on it cost a pass over it, not a pass for each.
TEST_F(HyperGrepFiles, AMegabyteLineIsMatchedAndJudgedWhole)
{
    const std::string piece = "ab = ab + 1; s = \"ab\"; ";
    std::string line;
    while (line.size() < (1u << 20)) line += piece;
    Write("big.c", line + "/* ab cd */ /*\nab cd;\n*/ ab cd;\n");
    HyperGrepRequest r = inFolder(dir_, "ab cd", "*.c");
    r.matchCase = true;
    Found f = searchAll(r);
    ASSERT_EQ(3u, f.hits.size());
    const HyperGrepHit& big = f.hits[0];
    EXPECT_EQ(1ul, big.line);
    EXPECT_EQ(line.substr(0, SOURCE_LINE_SHOWN), big.raw);
    EXPECT_EQ(line.size() + 14 - SOURCE_LINE_SHOWN, big.hiddenBytes);
    EXPECT_EQ(HYPERGREP_IN_COMMENT, big.kinds);
    EXPECT_TRUE(f.hits[1].inComment) << "the comment left open at the end of the long line";
    EXPECT_EQ(3ul, f.hits[2].line);
    HyperGrepMatcher m;
    ASSERT_TRUE(m.Compile(r, nullptr));
    HyperGrepFilter comments, code;
    comments.statementsOn = comments.stringsOn = comments.inactiveOn = false;
    code.commentsOn = code.stringsOn = false;
    EXPECT_TRUE(hypergrepHitShown(big, comments, m, nullptr));
    EXPECT_FALSE(hypergrepHitShown(big, code, m, nullptr));
    EXPECT_FALSE(hypergrepHitShown(f.hits[2], comments, m, nullptr));
    EXPECT_TRUE(hypergrepHitShown(f.hits[2], code, m, nullptr));
    // Every "ab" token is a near miss of "ab = 2": none completes the run.
    r.searchText = "ab = 2";
    ASSERT_TRUE(m.Compile(r, nullptr));
    EXPECT_FALSE(m.MatchLine(line.data(), line.size()));
    size_t runs = 0;
    r.searchText = "ab = ab";
    ASSERT_TRUE(m.Compile(r, nullptr));
    m.ForEachMatch(line.data(), line.size(), [&](size_t, size_t) { return ++runs > 0; });
    EXPECT_EQ(line.size() / piece.size(), runs);
}

// The block reader skips the lines that can't match and carries the comment
// state past them by the markers alone: it must give what matching every
// line in turn gives, across block boundaries, CR LF ends and a last line
// without its end.
TEST_F(HyperGrepFiles, BlockReaderAgreesWithReadingEveryLine)
{
    const char* pieces[] = {"int memcpy_x;", "/* memcpy in a comment", "still in it memcpy */ x = memcpy(a);",
                            "s = \"/* not a comment memcpy\";", "// memcpy */", "plain line",
                            "y = MEMCPY; /* one */ /* two", "*/ memcpy", "\tmemcpy\r"};
    std::string text;
    unsigned seed = 7;
    while (text.size() < 700000) {  // several blocks
        seed = seed * 1103515245u + 12345u;
        text += pieces[(seed >> 8) % (sizeof pieces / sizeof pieces[0])];
        if ((seed >> 20) % 97 == 0) text += std::string(5000 + (seed >> 12) % 300000, 'm');  // long lines
        text += "\n";
    }
    text += "memcpy at the end";
    std::string path = Write("big.c", text);
    for (int variant = 0; variant < 4; ++variant) {
        HyperGrepRequest r;
        r.searchText = variant == 3 ? "mem\\(cpy\\)" : "memcpy";
        r.matchCase = variant != 1;
        r.wholeWords = variant == 2;
        r.regularExpression = variant == 3;
        HyperGrepMatcher m;
        std::string error;
        ASSERT_TRUE(m.Compile(r, &error)) << error;
        std::vector<HyperGrepHit> expected;
        bool inComment = false;
        unsigned long number = 0;
        for (size_t at = 0; at <= text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++number;
            if (m.MatchLine(line.data(), line.size())) {
                HyperGrepHit h;
                h.line = number;
                h.raw = line.substr(0, sourceShownLength(line.data(), line.size()));
                h.hiddenBytes = line.size() - h.raw.size();
                h.inComment = inComment;
                expected.push_back(h);
            }
            inComment = hypergrepCommentStateAfter(line.data(), line.size(), inComment);
            at = end + 1;
        }
        std::vector<HyperGrepHit> got;
        int blocks = 0;
        ASSERT_EQ(HYPERGREP_FILE_READ, hypergrepSearchFile(
                                           path, m,
                                           [&](const HyperGrepHit& h) {
                                               got.push_back(h);
                                               return true;
                                           },
                                           [&] { return ++blocks > 0; }));
        EXPECT_GT(blocks, 2);
        ASSERT_EQ(expected.size(), got.size()) << variant;
        ASSERT_GT(expected.size(), 100u);
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(expected[i].line, got[i].line) << variant << " hit " << i;
            ASSERT_EQ(expected[i].inComment, got[i].inComment) << variant << " line " << got[i].line;
            ASSERT_EQ(expected[i].raw, got[i].raw);
            ASSERT_EQ(expected[i].hiddenBytes, got[i].hiddenBytes);
        }
    }
}

TEST_F(HyperGrepFiles, LongAndBinaryLinesAreOneLineEach)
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
    EXPECT_EQ(SOURCE_LINE_SHOWN, f.hits[0].raw.size());
    EXPECT_EQ(longLine.size() - SOURCE_LINE_SHOWN, f.hits[0].hiddenBytes);
    EXPECT_EQ(2ul, f.hits[1].line);  // the long line counts once
    EXPECT_EQ(3ul, f.hits[2].line);
    EXPECT_EQ(18u, f.hits[2].raw.size());
    r.regularExpression = true;
    r.searchText = "ne*dle";
    EXPECT_EQ(3u, searchAll(r).hits.size());
}

TEST(HyperGrepComments, StateAfterALineIsTheTokenizers)
{
    const char* lines[] = {"a /* b", "a /* b */ c", "/*/ x", "/**/", "x // y /* z", "x /* y // z",
                           "*/ a /* b */ /*", "a = b / c * d;", "s = \"/*\";", "c = '/'; /* x", "x */ y \"*/\" /*",
                           "// a \\", "#include <a/*b>", "# define X /* y", "", "/", "*", "*/", "/*"};
    for (const char* line : lines)
        for (bool start : {false, true})
            EXPECT_EQ(sourceLineEndsInComment(line, std::strlen(line), start),
                      hypergrepCommentStateAfter(line, std::strlen(line), start))
                << line << " from " << start;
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
    HyperGrepMatcher m;
    std::string error;
    ASSERT_TRUE(m.Compile(r, &error));
    HyperGrepFilter comments;
    comments.statementsOn = comments.stringsOn = comments.inactiveOn = false;
    EXPECT_TRUE(hypergrepHitShown(f.hits[0], comments, m, nullptr));
    EXPECT_FALSE(hypergrepHitShown(f.hits[1], comments, m, nullptr));
    // Answering false stops at once.
    int seen = 0;
    hypergrepSearchFile(
        dir_ + "/c.c", m, [&](const HyperGrepHit&) { return ++seen < 1; }, nullptr);
    EXPECT_EQ(1, seen);
}

// Each search kind under each "Search In" choice: a hit is listed when one
// of the matches the matcher really found stands in a chosen kind of text.
TEST(HyperGrepFilter, SearchInJudgesTheMatchedSpans)
{
    enum Kind { LITERAL, REGEX, WILDCARD };
    enum { C = 1, S = 2, CODE = 4, INACTIVE = 8 };  // the boxes left on
    struct Case {
        Kind kind;
        const char* search;
        const char* line;
        bool inComment;
        bool active;
        int on;
        bool shown;
    } cases[] = {
        {LITERAL, "foo", "foo(); // foo", false, true, C, true},  // a later match qualifies
        {LITERAL, "foo", "foo(); \"foo\"", false, true, C, false},
        {LITERAL, "foo", "still foo", true, true, C, true},  // inside a comment opened above
        {LITERAL, "foo", "x = \"a foo\";", false, true, S, true},
        {LITERAL, "foo", "foo = 1;", false, false, CODE, false},  // an inactive line
        {LITERAL, "foo", "foo = 1;", false, false, INACTIVE, true},
        {LITERAL, "foo", "foo = 1;", false, true, INACTIVE, false},
        {LITERAL, "a b", "/* a a b */", false, true, C, true},
        {REGEX, "fo*", "x = 1; // fooo", false, true, C, true},  // no literal "fo*" in the line
        {REGEX, "fo*", "x = 1; // fooo", false, true, CODE, false},
        {REGEX, "f[aeiou]o", "\"fao\"; fio();", false, true, S, true},
        {REGEX, "f[aeiou]o", "\"fao\"; fio();", false, true, CODE, true},
        {REGEX, "f[aeiou]o", "\"fao\"; x();", false, true, CODE, false},
        {REGEX, "f[aeiou]o", "fio();", false, false, INACTIVE, true},
        {WILDCARD, "f??o", "x = 1; /* fxxo */", false, true, C, true},
        {WILDCARD, "f??o", "x = 1; /* fxxo */", false, true, CODE | S, false},
        {WILDCARD, "a*c", "abc; // a.c", false, true, C, true},  // "*": any one token
        {WILDCARD, "a*c", "abc; // a.c", false, true, CODE, false},
        {WILDCARD, "g?t", "s = \"got\";", false, true, S, true},
        {WILDCARD, "g?t", "get(); // x", false, true, C, false},
    };
    for (const Case& c : cases) {
        HyperGrepRequest r;
        r.searchText = c.search;
        r.matchCase = true;
        r.regularExpression = c.kind == REGEX;
        HyperGrepMatcher m;
        std::string error;
        ASSERT_TRUE(m.Compile(r, &error)) << error;
        HyperGrepHit h;
        h.file = "f.c";
        h.line = 7;
        h.raw = c.line;
        h.inComment = c.inComment;
        ASSERT_TRUE(m.MatchLine(h.raw.data(), h.raw.size())) << c.search << " in " << c.line;
        HyperGrepFilter f;
        f.commentsOn = c.on & C;
        f.stringsOn = c.on & S;
        f.statementsOn = c.on & CODE;
        f.inactiveOn = c.on & INACTIVE;
        int asked = 0;
        auto isActive = [&](const std::string& file, unsigned long line) {
            ++asked;
            EXPECT_EQ("f.c", file);
            EXPECT_EQ(7ul, line);
            return c.active;
        };
        EXPECT_EQ(c.shown, hypergrepHitShown(h, f, m, isActive)) << c.search << " in " << c.line << " on " << c.on;
        // Activity is asked only when exactly one of code and inactive is on.
        EXPECT_EQ(f.statementsOn != f.inactiveOn, asked > 0) << c.search << " in " << c.line;
    }
    // All four on, and a file that could not be read: listed without looking.
    HyperGrepRequest r;
    r.searchText = "foo";
    HyperGrepMatcher m;
    ASSERT_TRUE(m.Compile(r, nullptr));
    HyperGrepHit nothing;
    nothing.raw = "nothing here";
    EXPECT_TRUE(hypergrepHitShown(nothing, HyperGrepFilter(), m, nullptr));
    HyperGrepHit failed;
    failed.file = "gone.c";
    failed.error = "Permission denied";
    HyperGrepFilter none;
    none.statementsOn = none.commentsOn = none.stringsOn = none.inactiveOn = false;
    EXPECT_TRUE(hypergrepHitShown(failed, none, m, nullptr));
}
