// Key and value store: reading rules, line ends, long lines, writing and the
// all-or-nothing replacement of a file.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/ls.h"
#include "foundation/mem.h"
#include "project/proj.h"
#include "support/projtest.h"

namespace {

std::string lastString(const char* key)
{
    char* v = nullptr;
    if (!projValueStringRead(key, &v)) return "<absent>";
    std::string s(v);
    memFree(v, "test");
    return s;
}

TEST(Proj, KeysValuesCommentsAndSeparators)
{
    ScratchDir dir;
    std::string f = dir.file("p.kdc");
    writeFile(f, "! comment\n"
                 "# comment:too\n"
                 "\n"
                 "Name:first\n"
                 "Name:second\n"
                 "Semi;value:with:colons\n"
                 ";Compiler:X\n"
                 "no separator here\n"
                 "Blank: keep blanks  \n"
                 "Empty:\n");
    ASSERT_EQ(projOpen(f.c_str()), 0);
    EXPECT_EQ(lastString("Name"), "second");
    EXPECT_EQ(lastString("Semi"), "value:with:colons");
    EXPECT_EQ(lastString("Blank"), " keep blanks  ");
    EXPECT_EQ(lastString("Empty"), "");
    EXPECT_EQ(lastString("Compiler"), "<absent>");
    EXPECT_EQ(lastString(""), "Compiler:X");
    EXPECT_EQ(lastString("# comment"), "<absent>");
    EXPECT_EQ(lastString("name"), "<absent>");  // keys keep their letter case

    LS* list = nullptr;
    ASSERT_EQ(projValueListStringRead("Name", &list), 1);
    ASSERT_EQ(lsCount(list), 2);
    void* e = nullptr;
    lsGet(list, 1, &e);
    EXPECT_STREQ(static_cast<char*>(e), "first");
    lsGet(list, 2, &e);
    EXPECT_STREQ(static_cast<char*>(e), "second");
    lsDestroy(list);
    list = nullptr;
    EXPECT_EQ(projValueListStringRead("Missing", &list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(projClose(), 0);
    // Closing empties the table.
    EXPECT_EQ(lastString("Name"), "<absent>");
}

TEST(Proj, BooleansAndIntegers)
{
    ScratchDir dir;
    std::string f = dir.file("p.kdc");
    writeFile(f, "T1:True\nT2:true\nT3:TRUE\nF1:yes\nF2:True \nF3:1\n"
                 "I1:  -42abc\nI2:+7\nI3:x12\nI4:99999999999999\nI5:-99999999999999\n");
    ASSERT_EQ(projOpen(f.c_str()), 0);
    struct {
        const char* key;
        int want;
    } bools[] = {{"T1", 1}, {"T2", 1}, {"T3", 1}, {"F1", 0}, {"F2", 0}, {"F3", 0}};
    for (auto& b : bools) {
        int v = -1;
        EXPECT_EQ(projValueBoolRead(b.key, &v), 1) << b.key;
        EXPECT_EQ(v, b.want) << b.key;
    }
    struct {
        const char* key;
        int want;
    } ints[] = {{"I1", -42}, {"I2", 7}, {"I3", 0}, {"I4", 2147483647}, {"I5", -2147483647 - 1}};
    for (auto& i : ints) {
        int v = -1;
        EXPECT_EQ(projValueIntRead(i.key, &v), 1) << i.key;
        EXPECT_EQ(v, i.want) << i.key;
    }
    int untouched = 5;
    EXPECT_EQ(projValueIntRead("Nope", &untouched), 0);
    EXPECT_EQ(projValueBoolRead("Nope", &untouched), 0);
    EXPECT_EQ(untouched, 5);
    projClose();
}

TEST(Proj, CrLfAndLinesOfAnyLength)
{
    ScratchDir dir;
    std::string f = dir.file("p.kdc");
    std::string longValue(5000, 'x');
    longValue += "tail";
    writeFile(f, "A:one\r\nLong:" + longValue + "\r\nB:two\r\r\nLast:no line end");
    ASSERT_EQ(projOpen(f.c_str()), 0);
    EXPECT_EQ(lastString("A"), "one");
    EXPECT_EQ(lastString("B"), "two");
    EXPECT_EQ(lastString("Long"), longValue);
    EXPECT_EQ(lastString("Last"), "no line end");
    // The long value is one value: no piece of it became a key of its own.
    const std::vector<std::string>* v = proj_dbLookup("Long");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), 1u);
    EXPECT_EQ(proj_dbLookup(longValue.substr(1000, 20).c_str()), nullptr);
    projClose();
}

TEST(Proj, OpenFailures)
{
    ScratchDir dir;
    EXPECT_EQ(projOpen(dir.file("missing.kdc").c_str()), 1);
    EXPECT_EQ(projOpen(dir.path().c_str()), 1);  // a folder is no project file
    EXPECT_EQ(projOpen(nullptr), 1);
}

// A project file is replaced by rename when saved, so only a regular file
// can be one. A device would be read without end, a FIFO would block the
// open: both are refused unopened.
TEST(Proj, OnlyARegularFileIsOpened)
{
    ScratchDir dir;
    EXPECT_EQ(projOpen("/dev/null"), 1);
    EXPECT_EQ(projOpen("/dev/zero"), 1);
    std::string fifo = dir.file("p.kdc");
    // A writer stands ready, so a reader that took the FIFO would get a
    // sound project instead of blocking.
    testfs::FifoFeeder writer;
    ASSERT_TRUE(writer.start(fifo, "Html:True\n"));
    EXPECT_EQ(projOpen(fifo.c_str()), 1);
    EXPECT_EQ(proj_dbLookup("Html"), nullptr);
    writer.end();
    projClose();

    // A link to a project file is read like the file.
    writeFile(dir.file("real.kdc"), "Html:True\n");
    ASSERT_EQ(symlink("real.kdc", dir.file("link.kdc").c_str()), 0);
    ASSERT_EQ(projOpen(dir.file("link.kdc").c_str()), 0);
    EXPECT_NE(proj_dbLookup("Html"), nullptr);
    projClose();
}

TEST(Proj, WriteLinesAndReplaceWhole)
{
    ScratchDir dir;
    std::string f = dir.file("out.kdc");
    writeFile(f, "Old:content\n");
    ASSERT_EQ(projCreate(f.c_str()), 0);
    // Until it is closed, the old file stands untouched.
    EXPECT_EQ(readFile(f), "Old:content\n");
    projValueBoolWrite("B1", 1);
    projValueBoolWrite("B0", 0);
    projValueIntWrite("I", -3);
    projValueStringWrite("S", "a value");
    projValueStringWrite("Split", "one\r\ntwo\nthree");
    LS* list = lsCBNew(lsCBFree);
    lsAdd(list, LS_LAST, memStr("x.c", "test"));
    lsAdd(list, LS_LAST, memStr("y.c", "test"));
    projValueListStringWrite("L", list);
    lsDestroy(list);
    ASSERT_EQ(projClose(), 0);
    EXPECT_EQ(readFile(f), "B1:True\nB0:False\nI:-3\nS:a value\nSplit:one  two three\n"
                           "L:x.c\nL:y.c\n");
    // No temporary is left beside it, and the file has the usual mode.
    EXPECT_EQ(system(("test $(ls -A '" + dir.path() + "' | wc -l) -eq 1").c_str()), 0);
    struct stat st;
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IRUSR);
    EXPECT_TRUE(st.st_mode & S_IWUSR);

    // A value holding line ends reads back as one value.
    ASSERT_EQ(projOpen(f.c_str()), 0);
    EXPECT_EQ(lastString("Split"), "one  two three");
    EXPECT_EQ(lastString("two"), "<absent>");
    projClose();
}

TEST(Proj, CreateInMissingFolderFails)
{
    ScratchDir dir;
    EXPECT_EQ(projCreate(dir.file("no/such/p.kdc").c_str()), 1);
    projValueStringWrite("S", "ignored");  // no output: nothing happens
    EXPECT_EQ(projClose(), 0);
}

}  // namespace
