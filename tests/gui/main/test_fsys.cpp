// File-system helpers on a temporary tree: sorted listings, exact patterns,
// hidden entries skipped, symbolic-link loops cut, folder creation.
#include "gui/main/fsys.h"
#include "gui/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the fsys functions on real files, folders and links under dir_, checking both their results
// and what they do to the arguments passed in. Touch and Mkdir take names relative to dir_, and a
// parent must be made before what it holds. The listing tests compare whole vectors, so order and
// repeats count too.
class FsysTest : public TempFolderTest {
protected:
    void Touch(const std::string& rel) { Write(rel, ""); }
    // A failed assertion leaves only this helper; the calling test still runs on.
    void Mkdir(const std::string& rel) { ASSERT_EQ(0, mkdir((dir_ + "/" + rel).c_str(), 0755)); }
};

TEST_F(FsysTest, ListsFilesByExactPatternsInNameOrder)
{
    Mkdir("src");
    Touch("src/b.c");
    Touch("src/a.c");
    Touch("src/C.C");
    Touch("src/x.cpp");
    Touch("src/.hidden.c");
    Mkdir("src/dir.c");
    std::string src = dir_ + "/src/";
    std::vector<std::string> out;
    fsysListFiles(src, out, {"*.c", "*.*"});
    EXPECT_EQ(dir_ + "/src", src);  // one trailing "/" removed from the caller's text
    // Matches are grouped by pattern and sorted by byte value within each: "*.c" gives a.c, b.c,
    // then "*.*" gives C.C, a.c, b.c, x.cpp, so a.c and b.c come twice. The folder dir.c is no
    // match.
    std::vector<std::string> expect = {src + "/a.c", src + "/b.c", src + "/C.C",
                                       src + "/a.c", src + "/b.c", src + "/x.cpp"};
    EXPECT_EQ(expect, out);
    out.clear();
    fsysListFiles(src, out, {"*.C"});
    EXPECT_EQ(std::vector<std::string>{src + "/C.C"}, out);
    out.clear();
    std::string missing = dir_ + "/none";
    fsysListFiles(missing, out, {"*"});
    EXPECT_TRUE(out.empty());
}

TEST_F(FsysTest, ListsSubfoldersAndCutsLinkLoops)
{
    Mkdir("b");
    Mkdir("a");
    Mkdir("a/y");
    Mkdir(".git");
    Touch("file");
    // The link's ".." is resolved from a/y, the folder holding it.
    ASSERT_EQ(0, symlink("..", (dir_ + "/a/y/up").c_str()));
    std::vector<std::string> out;
    std::string d = dir_;
    fsysListSubdirs(d, out);
    EXPECT_EQ((std::vector<std::string>{dir_ + "/a", dir_ + "/b"}), out);
    out.clear();
    fsysListSubdirsRecursive(dir_, out);
    // a/y/up leads back to a: listed once, never entered again.
    EXPECT_EQ((std::vector<std::string>{dir_ + "/a", dir_ + "/a/y", dir_ + "/a/y/up", dir_ + "/b"}), out);
}

TEST_F(FsysTest, FolderTestsAndCreation)
{
    std::string empty;
    EXPECT_EQ(0, fsysDirExists(empty));
    std::string d = dir_ + "/";
    EXPECT_EQ(1, fsysDirExists(d));
    EXPECT_EQ(dir_, d);
    EXPECT_EQ(1, fsysCreateDirPath(dir_ + "/p/q/r"));
    std::string r = dir_ + "/p/q/r";
    EXPECT_EQ(1, fsysDirExists(r));
    Touch("blocker");
    // A regular file stands where a parent folder is needed.
    EXPECT_EQ(0, fsysCreateDirPath(dir_ + "/blocker/x"));
    Mkdir("ro");
    chmod((dir_ + "/ro").c_str(), 0555);
    EXPECT_EQ(0, fsysDirWritable(dir_ + "/ro"));
    EXPECT_EQ(1, fsysDirWritable(dir_));
}

TEST_F(FsysTest, TimesAndStoredSpelling)
{
    Touch("t");
    time_t t = 12345;
    EXPECT_EQ(1, fsysModTime(dir_ + "/t", &t));
    EXPECT_NE(12345, t);
    // The 7 shows that a failed call leaves the caller's time alone.
    time_t kept = 7;
    EXPECT_EQ(0, fsysModTime(dir_ + "/missing", &kept));
    EXPECT_EQ(7, kept);
    std::string text;
    time_t zero = 0;
    const char* s = fsysTimeText(&zero, &text);
    EXPECT_EQ(text, s);
    EXPECT_EQ('\n', text.back());
    std::string result = "old";
    // A path already in its stored spelling returns 0 and empties result; the extra slashes below
    // return 1 and the tidied path.
    EXPECT_EQ(0, fsysTrueCasePath(dir_ + "/t", &result));
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(1, fsysTrueCasePath(dir_ + "//t/", &result));
    EXPECT_EQ(dir_ + "/t", result);
    // Starts at 1 so that the 0 below proves it was written.
    int differs = 1;
    EXPECT_EQ("t", fsysStoredName(dir_ + "/t", &differs));
    EXPECT_EQ(0, differs);
    EXPECT_EQ("", fsysStoredName(dir_ + "/nope", &differs));
}

}  // namespace
