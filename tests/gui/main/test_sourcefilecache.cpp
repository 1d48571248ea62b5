// The source file cache on temporary files: widths after tab expansion,
// eviction of the oldest file nobody shows, in-use counting.
#include "gui/main/settingsfile.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/sourcetoken.h"
#include "gui/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class SourceFileCacheTest : public TempFolderTest {};

TEST_F(SourceFileCacheTest, WidthsFollowTheTabSize)
{
    std::string p = Write("t.c", "\tx\nab\n");
    SourceFileCache two(25);
    int w = -1;
    auto lines = two.Get(p, &w);
    ASSERT_EQ(2u, lines->size());
    EXPECT_EQ("\tx\n", (*lines)[0]);
    EXPECT_EQ(4, w);
    SourceFileCache four(25, 4);
    four.Get(p, &w);
    EXPECT_EQ(6, w);
    EXPECT_EQ(6, four.CurrentWidth());
    four.SetTabSize(2);
    EXPECT_EQ(4, four.CurrentWidth());
    EXPECT_EQ(5, SourceFileCache::LineWidth("caf\xc3\xa9\n", 2));  // characters, not bytes
}

TEST_F(SourceFileCacheTest, LinesOfAnyLengthAndLineEnds)
{
    std::string longLine(5000, 'y');
    std::string p = Write("l.c", longLine + "\r\nlast");
    SourceFileCache cache(25);
    int w = 0;
    auto lines = cache.Get(p, &w);
    ASSERT_EQ(2u, lines->size());
    EXPECT_EQ(longLine + "\r\n", (*lines)[0]);
    EXPECT_EQ("last", (*lines)[1]);
    // The line is held whole; it is as wide as a view shows it: its first
    // part, with tabs expanded, and the mark that it is cut.
    EXPECT_EQ(int(SOURCE_LINE_SHOWN + sourceCutMark(5000 - SOURCE_LINE_SHOWN).size()), w);
    EXPECT_EQ(int(SOURCE_LINE_SHOWN + 1 + sourceCutMark(5001 - SOURCE_LINE_SHOWN).size()),
              SourceFileCache::ShownWidth("\t" + longLine, 2));
}

TEST_F(SourceFileCacheTest, EvictsTheOldestFileNobodyShows)
{
    SourceFileCache cache(25);
    std::vector<std::string> paths;
    for (int i = 0; i < 26; ++i) paths.push_back(Write("f" + std::to_string(i) + ".c", std::string(i + 1, 'x') + "\n"));
    for (int i = 0; i < 25; ++i) cache.Get(paths[i]);
    EXPECT_EQ(25, cache.Count());
    int w = -1;
    auto full = cache.Get(paths[25], &w);
    EXPECT_TRUE(full->empty());
    EXPECT_EQ(0, w);
    EXPECT_EQ(24, cache.Current());
    EXPECT_EQ(0, cache.InUse(paths[25]));
    cache.Release(paths[3].c_str());
    auto got = cache.Get(paths[25], &w);
    EXPECT_EQ(1u, got->size());
    EXPECT_EQ(27, w);
    EXPECT_EQ(-1, cache.SlotOf(paths[3]));
    EXPECT_EQ(24, cache.SlotOf(paths[25]));
    // The file after the evicted slot keeps its own width.
    EXPECT_EQ(3, cache.SlotOf(paths[4]));
    EXPECT_EQ(6, cache.Width(3));
}

TEST_F(SourceFileCacheTest, TwoViewsOfOneFileKeepItSafe)
{
    SourceFileCache cache(2);
    std::string a = Write("a.c", "a\n"), b = Write("b.c", "b\n"), c = Write("c.c", "c\n");
    auto la = cache.Get(a);
    cache.Get(a);
    cache.Get(b);
    cache.Release(a.c_str());
    cache.Release(b.c_str());
    EXPECT_EQ(1, cache.InUse(a));
    cache.Get(c);  // b goes, a is still shown once
    EXPECT_EQ(0, cache.SlotOf(a));
    EXPECT_EQ(-1, cache.SlotOf(b));
    cache.Release(nullptr);
    cache.Release("unknown");
    cache.Release(a.c_str());
    cache.Clear();  // a and b nobody shows; c is still in use
    EXPECT_EQ(1, cache.Count());
    EXPECT_EQ(0, cache.SlotOf(c));
    EXPECT_EQ("a\n", (*la)[0]);  // the evicted lines stay valid for their holder
}

// Lines are the text held once with the start of each: a file of nothing
// but line ends costs its size and four bytes a line. A file that large is
// forgotten once no view shows it; a small one stays for the next view.
TEST_F(SourceFileCacheTest, LargeFilesAreHeldCompactlyAndNotKeptUnshown)
{
    const size_t count = 5u << 20;
    std::string big = Write("big.c", std::string(count, '\n')), small = Write("small.c", "int x;\n");
    SourceFileCache cache(25);
    auto lines = cache.Get(big);
    cache.Get(big);
    cache.Get(small);
    ASSERT_EQ(count, lines->size());
    EXPECT_EQ("\n", (*lines)[count - 1]);
    EXPECT_LE(lines->StorageBytes(), count + 4 * count + 64);
    EXPECT_GT(lines->StorageBytes(), SOURCE_CACHE_KEEP_LIMIT);
    cache.Release(big.c_str());
    EXPECT_EQ(0, cache.SlotOf(big)) << "another view still shows it";
    cache.Release(big.c_str());
    cache.Release(small.c_str());
    EXPECT_EQ(-1, cache.SlotOf(big));
    EXPECT_EQ(0, cache.SlotOf(small));
    EXPECT_EQ("\n", (*lines)[0]) << "the holder's lines stay valid";
}

TEST_F(SourceFileCacheTest, ClearKeepsTheTabSize)
{
    SourceFileCache cache(25, 8);
    cache.Get(Write("x.c", "\tx\n"));
    cache.Release((dir_ + "/x.c").c_str());
    cache.Clear();
    EXPECT_EQ(0, cache.Count());
    EXPECT_EQ(8, cache.TabSize());
    int w = 0;
    cache.Get(dir_ + "/x.c", &w);
    EXPECT_EQ(10, w);
}

TEST_F(SourceFileCacheTest, MainWindowCacheTakesTheTabSizeFromSettings)
{
    SettingsFile settings("kenwise_c", dir_);
    settings.WriteInt("SOURCEFILE", "tabspace", 4);
    std::unique_ptr<SourceFileCache> cache(sourceFileCacheCreate(settings));
    EXPECT_EQ(25, cache->Capacity());
    EXPECT_EQ(4, cache->TabSize());
}

TEST_F(SourceFileCacheTest, UnreadableFileGivesAnEmptyList)
{
    SourceFileCache cache(25);
    int w = -1;
    auto lines = cache.Get(dir_ + "/missing.c", &w);
    EXPECT_TRUE(lines->empty());
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, cache.Count());
}

}  // namespace
