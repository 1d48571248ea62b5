// The tree of project directories behind the Sources tab: entering files,
// missing files, order of subdirectories, disabled subtrees in the collected
// lists, the rows it lays out for display, and the filter text.
#include "gui/project/sourcetree.h"

#include "gui/support/guisample.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// Real files are made under a temporary folder because the tree reads folders from disk. The
// helpers turn its collected lists and rows into plain string vectors that can be compared in one
// go.
struct SourceTreeTest : testing::Test {
    std::string root = guiTempDir();
    // Creates the files (and their folders) below root; returns full paths.
    std::vector<std::string> make(std::initializer_list<const char*> names)
    {
        std::vector<std::string> out;
        for (const char* n : names) {
            std::string path = root + "/" + n;
            // mkdir makes one level at a time, so every prefix ending before a slash is created
            // from the top down: for src/a/1.c first src, then src/a. The search starts behind the
            // root's own slash, and ++i steps over the slash just found, which would otherwise be
            // found again. A folder that already exists just makes mkdir fail, and that result is
            // ignored.
            for (size_t i = root.size() + 1; (i = path.find('/', i)) != std::string::npos; ++i)
                mkdir(path.substr(0, i).c_str(), 0755);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before a tree lists the folder.
            std::ofstream(path) << "int x;\n";
            out.push_back(path);
        }
        return out;
    }
    std::vector<std::string> enabled(const SourceTree& t)
    {
        std::vector<std::string> l;
        t.CollectEnabledFiles(l);
        return l;
    }
    std::vector<std::string> disabled(const SourceTree& t)
    {
        std::vector<std::string> l;
        t.CollectDisabledFiles(l);
        return l;
    }
    // Depth becomes leading blanks, so one string checks both nesting and name. Rows before from
    // are left out because the folders above the temporary one also take rows, and their number
    // depends on where it lies.
    std::vector<std::string> names(const std::vector<SourceTreeRow>& rows, size_t from)
    {
        std::vector<std::string> out;
        for (size_t i = from; i < rows.size(); ++i) out.push_back(std::string(rows[i].depth, ' ') + rows[i].name);
        return out;
    }
};

}  // namespace

TEST_F(SourceTreeTest, FilesOfOneFolderShareANodeAndSubfoldersSortByByteOrder)
{
    auto files = make({"src/x.c", "src/y.c", "src/a/1.c", "src/B/2.c", "src/notes.txt"});
    SourceTree tree;
    // The result counts files newly entered into the project, so the repeat below gives 0. The
    // flags true, false, true enter a file with its folder enabled; false, true, true take it out
    // again.
    EXPECT_EQ(4, tree.AddFiles({files[0], files[1], files[2], files[3]}, true, false, true));
    EXPECT_EQ(0, tree.AddFile(files[0], true, false, true));  // already in the project
    ASSERT_EQ(1u, tree.Roots().size());
    EXPECT_EQ("/", tree.Roots()[0]->name);
    // Find accepts a trailing slash, while PathOf gives the path back without one.
    SourceDirectoryNode* src = tree.Find(root + "/src/");
    ASSERT_NE(nullptr, src);
    EXPECT_EQ(root + "/src", SourceTree::PathOf(src));
    // Upper case comes first in byte order: 'B' is 0x42 and 'a' is 0x61.
    ASSERT_EQ(2u, src->children.size());
    EXPECT_EQ("B", src->children[0]->name);
    EXPECT_EQ("a", src->children[1]->name);
    // The folder was listed from disk when its first file joined the project.
    EXPECT_EQ((std::vector<std::string>{files[0], files[1]}), src->projectFiles);
    // x.c, y.c and notes.txt, which was never entered; files of subfolders are not counted here.
    EXPECT_EQ(3u, src->allFiles.size());
    EXPECT_EQ(nullptr, tree.Find(root + "/nowhere"));
    // A folder's own files come before those of its subfolders, and B is visited before a, hence
    // files[3] ahead of files[2].
    EXPECT_EQ((std::vector<std::string>{files[0], files[1], files[3], files[2]}), enabled(tree));
    EXPECT_TRUE(disabled(tree).empty());
}

TEST_F(SourceTreeTest, MissingFilesStayInTheProjectUntilRemoved)
{
    make({"d/here.c"});
    std::string gone = root + "/d/gone.c";
    SourceTree tree;
    EXPECT_EQ(1, tree.AddFile(gone, true, false, true));
    SourceDirectoryNode* d = tree.Find(root + "/d");
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(std::vector<std::string>{gone}, d->missingFiles);
    EXPECT_EQ(std::vector<std::string>{gone}, enabled(tree));
    // File rows appear only under expanded folders. here.c is not in the project yet and no
    // pattern is given, so the missing file is the last row.
    tree.ExpandPath(root + "/d");
    std::vector<SourceTreeRow> rows = tree.Rows({});
    ASSERT_EQ(SourceTreeRow::MISSING_FILE, rows.back().kind);
    EXPECT_TRUE(rows.back().last);
    // Taking it out forgets a missing file altogether; a present one stays
    // known as an other file.
    tree.AddFile(gone, false, true, true);
    tree.AddFile(root + "/d/here.c", true, false, true);
    tree.AddFile(root + "/d/here.c", false, true, true);
    // The node outlives its last project file: d, found earlier, is still used here.
    EXPECT_TRUE(d->projectFiles.empty());
    EXPECT_TRUE(d->missingFiles.empty());
    EXPECT_EQ(std::vector<std::string>{root + "/d/here.c"}, d->allFiles);
}

TEST_F(SourceTreeTest, ADisabledFolderExcludesItsWholeSubtree)
{
    auto files = make({"p/top.c", "p/off/a.c", "p/off/sub/b.c", "p/on/c.c"});
    SourceTree tree;
    tree.AddFiles(files, true, false, true);
    tree.DisablePath(root + "/p/off/");
    tree.DisablePath(root + "/p/unknown");  // not in the tree: nothing
    // The subfolder of the disabled one keeps its own flag, yet is out.
    EXPECT_TRUE(tree.Find(root + "/p/off/sub")->parseEnabled);
    EXPECT_EQ((std::vector<std::string>{files[0], files[3]}), enabled(tree));
    EXPECT_EQ((std::vector<std::string>{files[1], files[2]}), disabled(tree));
    // Entering a file as not enabled switches its folder off too.
    tree.AddFile(files[3], true, false, false);
    // c.c was already in the project, yet entering it again still applies the enabled flag to its
    // folder.
    EXPECT_EQ((std::vector<std::string>{files[0]}), enabled(tree));
}

TEST_F(SourceTreeTest, ASubtreeSwitchesOnAndOffAsAWholeAndItsFoldersChangeList)
{
    auto files = make({"p/top.c", "p/off/a.c", "p/off/sub/b.c"});
    SourceTree tree;
    tree.AddFiles(files, true, false, true);
    std::vector<std::string> on{root + "/p", root + "/p/off"}, off;
    // Both lists are updated in place. p/off moves from on to off, and p/off/sub joins off even
    // though on never held it; p lies outside the subtree and stays.
    SourceTree::SetSubtreeEnabled(tree.Find(root + "/p/off"), false, on, off);
    EXPECT_EQ(std::vector<std::string>{root + "/p"}, on);
    EXPECT_EQ((std::vector<std::string>{root + "/p/off", root + "/p/off/sub"}), off);
    EXPECT_FALSE(tree.Find(root + "/p/off/sub")->parseEnabled);
    EXPECT_EQ(std::vector<std::string>{files[0]}, enabled(tree));
    SourceTree::SetSubtreeEnabled(tree.Find(root + "/p/off"), true, on, off);
    EXPECT_TRUE(off.empty());
    // p, which never left the list, plus the two folders of the subtree.
    EXPECT_EQ(3u, on.size());
    EXPECT_EQ(3u, enabled(tree).size());
}

TEST_F(SourceTreeTest, SingleChildChainsOpenDownToTheFirstFolderWithFiles)
{
    auto files = make({"one/two/three/x.c", "one/two/three/four/y.c"});
    SourceTree tree;
    tree.AddFiles(files, true, false, true);
    tree.OpenSingleChains();
    // Walking up the parents checks the whole chain to the root. Opening stops at three because it
    // holds x.c, so three shows as a closed last row.
    for (SourceDirectoryNode* n = tree.Find(root + "/one/two"); n; n = n->parent) EXPECT_TRUE(n->expanded) << n->name;
    EXPECT_FALSE(tree.Find(root + "/one/two/three")->expanded);
    std::vector<SourceTreeRow> rows = tree.Rows({"*.c"});
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ("three", rows.back().name);
    EXPECT_EQ(SourceTreeRow::DIRECTORY, rows.back().kind);

    tree.ExpandPath(root + "/one/two/three/four");
    rows = tree.Rows({"*.c"});
    // Only the last four rows are known in advance; those above belong to the path of the
    // temporary folder.
    size_t at = rows.size() - 4;
    // A file row has the same depth as its folder's row, while a subfolder is one deeper: x.c
    // lines up with three, and four is indented by one more.
    EXPECT_EQ((std::vector<std::string>{
                  std::string(rows[at].depth, ' ') + "three", std::string(rows[at].depth, ' ') + "x.c",
                  std::string(rows[at].depth + 1, ' ') + "four", std::string(rows[at].depth + 1, ' ') + "y.c"}),
              names(rows, at));
    // x.c is followed by the subfolder, so it is not its folder's last row.
    EXPECT_FALSE(rows[at + 1].last);
    EXPECT_TRUE(rows[at + 3].last);
}

TEST_F(SourceTreeTest, RowsShowProjectFilesFilteredFilesOrEverything)
{
    auto files = make({"f/a.c", "f/b.h", "f/c.cpp", "f/d.txt"});
    SourceTree tree;
    tree.AddFile(files[2], true, false, true);
    SourceDirectoryNode* f = tree.Find(root + "/f");
    tree.ExpandPath(root + "/f");
    // Folder rows are dropped and project files get a star, so a single list shows both what is
    // visible and why.
    auto fileNames = [&](const std::vector<std::string>& patterns) {
        std::vector<std::string> out;
        for (const SourceTreeRow& r : tree.Rows(patterns))
            if (r.kind != SourceTreeRow::DIRECTORY)
                out.push_back(r.name + (r.kind == SourceTreeRow::PROJECT_FILE ? "*" : ""));
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"c.cpp*"}), fileNames({}));
    // c.cpp matches neither pattern; it is shown because project files bypass the filter.
    EXPECT_EQ((std::vector<std::string>{"a.c", "b.h", "c.cpp*"}), fileNames({"*.c", "*.h"}));
    // With showAll set the folder lists everything it knows, d.txt included, whatever the
    // patterns.
    f->showAll = true;
    EXPECT_EQ((std::vector<std::string>{"a.c", "b.h", "c.cpp*", "d.txt"}), fileNames({}));
}

TEST_F(SourceTreeTest, RemovingAFolderCountsItsSubtreeAndRootsGoWithTheirLastFolder)
{
    auto files = make({"r/a.c", "r/s/b.c", "r/s/t/c.c", "other/d.c"});
    SourceTree tree;
    tree.AddFiles(files, true, false, true);
    EXPECT_EQ(3, SourceTree::SubtreeFileCount(tree.Find(root + "/r")));
    EXPECT_EQ(0, SourceTree::SubtreeFileCount(nullptr));
    // Remove reports the project files that went with the subtree: s/b.c and s/t/c.c.
    EXPECT_EQ(2, tree.Remove(tree.Find(root + "/r/s")));
    EXPECT_EQ(nullptr, tree.Find(root + "/r/s/t"));
    // other sorts before r, so d.c now leads although it was entered last.
    EXPECT_EQ((std::vector<std::string>{files[3], files[0]}), enabled(tree));
    // A relative path hangs below a root of its own; removing that root
    // empties the root list of it.
    SourceTree rel;
    // The first flag is false, so x.c does not join the project, but its folder still gets a node.
    // That is why removing the root below counts 0 files.
    rel.AddFile("lib/x.c", false, false, true);
    ASSERT_EQ(1u, rel.Roots().size());
    EXPECT_EQ("lib", rel.Roots()[0]->name);
    EXPECT_EQ(0, rel.Remove(rel.Roots()[0].get()));
    EXPECT_TRUE(rel.Empty());
}

TEST(SourceFilter, SplitsAtCommasAndMatchesWholePaths)
{
    // Blanks after a comma are skipped, and an empty piece between two commas is dropped.
    struct {
        const char* text;
        std::vector<std::string> patterns;
    } cases[] = {
        {"*.c, *.h,,*.cpp", {"*.c", "*.h", "*.cpp"}},
        {"", {}},
        {"   ", {}},
        {"*.c ,x", {"*.c ", "x"}},  // trailing blanks are kept
        {",*.c", {"", "*.c"}},      // the first piece is always kept
    };
    for (const auto& c : cases) EXPECT_EQ(c.patterns, sourceFilterPatterns(c.text)) << c.text;
    // The star also matches slashes, so *.c reaches a file at any depth. The pattern must cover
    // the path to its end, which rules out x.cpp, and case matters.
    EXPECT_TRUE(sourceFilterMatches({"*.c"}, "/a/b/x.c"));
    EXPECT_TRUE(sourceFilterMatches({"*/b/?.c"}, "/a/b/x.c"));
    EXPECT_FALSE(sourceFilterMatches({"*.c"}, "/a/b/x.cpp"));
    EXPECT_FALSE(sourceFilterMatches({"*.C"}, "/a/b/x.c"));
    EXPECT_FALSE(sourceFilterMatches({""}, "/a/b/x.c"));
}
