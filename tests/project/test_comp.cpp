// Compiler definitions: which files of the folder count, display names,
// listing, loading and the shipped definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "analyzer/test_pp_util.h"
#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "project/comp.h"
#include "support/projtest.h"

namespace {

// The names are copied into strings, so a result can still be compared after a later compList
// call. With no definitions the range is empty.
std::vector<std::string> names()
{
    char** a = nullptr;
    int n = 0;
    compList(&a, &n);
    return std::vector<std::string>(a, a + n);
}

// List positions run from 1 to lsCount. A null list gives an empty vector, so a key that a
// definition lacks can be compared like an empty list.
std::vector<std::string> texts(LS* list)
{
    std::vector<std::string> out;
    if (!list) return out;
    for (int i = 1; i <= lsCount(list); ++i) {
        void* e = nullptr;
        lsGet(list, i, &e);
        out.push_back(static_cast<char*>(e));
    }
    return out;
}

// Points the home folder at a scratch folder for the length of a test, so the compiler functions
// see just the definitions the test puts there.
class Comp : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmshomeGet(&saved_);
        // The home text is copied before qmshomeSet replaces it, because TearDown needs the old
        // value. A null home is put back as an empty string.
        savedHome_ = saved_ ? saved_ : "";
        std::string folder = dir.path() + "/conf/kenwise/compilers";
        ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
        // The slash at the end lets put append a bare file name, and it is also part of what
        // comp_dirName is expected to return.
        folder_ = folder + "/";
        qmshomeSet(dir.path().c_str());
    }
    void TearDown() override { qmshomeSet(savedHome_.c_str()); }
    void put(const std::string& name, const std::string& text) { writeFile(folder_ + name, text); }
    ScratchDir dir;
    std::string folder_;
    const char* saved_ = nullptr;
    std::string savedHome_;
};

TEST_F(Comp, FolderListingKeepsDefinitionFilesInNameOrder)
{
    put("b.cfg", "Compiler:B\n");
    put("a.CFG", "Compiler:A\n");
    put("x.cfg.bak", "Compiler:Bak\n");
    put(".cfg", "Compiler:Short\n");
    put("notes.txt", "Compiler:Txt\n");
    LS* list = comp_dirList();
    // The ending counts whatever its case, but it must close the name, so x.cfg.bak is left out,
    // while a file called just .cfg is kept. The order is by character code: '.' comes before 'a',
    // and 'a' before 'b'.
    EXPECT_EQ(texts(list), (std::vector<std::string>{folder_ + ".cfg", folder_ + "a.CFG", folder_ + "b.cfg"}));
    lsDestroy(list);
    char* d = comp_dirName();
    EXPECT_EQ(std::string(d), folder_);
    memFree(d, "test");
}

TEST_F(Comp, LoadReadsEveryKey)
{
    // Compiler stands twice to show that the last line wins. Blanks and tabs around a name are
    // dropped while the one inside "Final name" stays, and repeated Macro lines add up in file
    // order.
    put("g.cfg", "Compiler: \tGNU x \t\nMacro:__GNUC__=12\nMacro:F(a)=a\nType:__int128\n"
                 "Ignore:__extension__\nExtension:c\nCompiler:  Final name\t\n");
    CompDefn* d = nullptr;
    ASSERT_EQ(comp_defnLoad((folder_ + "g.cfg").c_str(), &d), 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name, "Final name");
    EXPECT_EQ(texts(d->Macro), (std::vector<std::string>{"__GNUC__=12", "F(a)=a"}));
    EXPECT_EQ(texts(d->Type), std::vector<std::string>{"__int128"});
    EXPECT_EQ(texts(d->Ignore), std::vector<std::string>{"__extension__"});
    EXPECT_EQ(texts(d->Extension), std::vector<std::string>{"c"});
    comp_defnFree(d);

    put("bare.cfg", "Macro:X\n");
    ASSERT_EQ(comp_defnLoad((folder_ + "bare.cfg").c_str(), &d), 0);
    // Keys that do not occur leave null, not an empty text or list, so users of a definition have
    // to test for null.
    EXPECT_EQ(d->name, nullptr);
    EXPECT_EQ(d->Type, nullptr);
    comp_defnFree(d);

    // The pointer starts as a non-null dummy, so the null check below proves that a failed load
    // overwrites it. A caller can then pass the result to comp_defnFree, which takes null.
    d = reinterpret_cast<CompDefn*>(1);
    EXPECT_EQ(comp_defnLoad((folder_ + "missing.cfg").c_str(), &d), 1);
    EXPECT_EQ(d, nullptr);
    comp_defnFree(nullptr);
}

TEST_F(Comp, ListSortsAndMergesNames)
{
    // Four files give two names: the two Zeta entries merge, Alpha loses its blanks and sorts
    // first, and the file without a Compiler line adds nothing.
    put("1.cfg", "Compiler:Zeta\n");
    put("2.cfg", "Compiler:  Alpha \n");
    put("3.cfg", "Compiler:Zeta\n");
    put("4.cfg", "Macro:NoName\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Zeta"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Zeta"}));  // a second call is the same
}

TEST_F(Comp, EmptyOrMissingFolder)
{
    EXPECT_TRUE(names().empty());
    // A home without a compilers folder still yields a list, with a count of 0, so the caller
    // destroys it as usual.
    qmshomeSet((dir.path() + "/nowhere").c_str());
    LS* list = comp_dirList();
    EXPECT_EQ(lsCount(list), 0);
    lsDestroy(list);
    compApply("Anything");  // nothing to apply, nothing happens
}

TEST(CompShipped, DefinitionsOfTheInstallation)
{
    // The home is the source tree here, so the names come from the definitions kept with the
    // project and not from a scratch folder.
    qmshomeSet(KENWISE_SOURCE_DIR);
    std::vector<std::string> n = names();
    EXPECT_NE(std::find(n.begin(), n.end(), compDefault()), n.end());
    EXPECT_NE(std::find(n.begin(), n.end(), "GNU C/C++ (x86-64 Linux)"), n.end());
    CompDefn* d = nullptr;
    ASSERT_EQ(comp_defnLoad(KENWISE_SOURCE_DIR "/conf/kenwise/compilers/gnu-linux-x86_64.cfg", &d), 0);
    std::vector<std::string> macros = texts(d->Macro);
    for (const char* m : {"__GNUC__=12", "__linux__=1", "__x86_64__=1", "__STDC_VERSION__=201710L"})
        EXPECT_NE(std::find(macros.begin(), macros.end(), m), macros.end()) << m;
    std::vector<std::string> types = texts(d->Type);
    for (const char* t : {"__int128", "__builtin_va_list"})
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;
    EXPECT_FALSE(texts(d->Ignore).empty());
    comp_defnFree(d);
}

}  // namespace

// The GNU compiler definition that we ship lists what GCC 12 has, so the
// preprocessor's query operators answer as that compiler does.
TEST(CompShipped, GnuDefinitionAnswersTheQueryOperators)
{
    using namespace pptest;
    beginRun();
    // Clearing before compApply ensures that the macros come from this definition alone; the clear
    // at the end keeps them out of later tests.
    macroCompilerClear();
    compApply("GNU C/C++ (x86-64 Linux)");
    TempDir d;
    // The text gcc12 comes out only if every operator answers as expected. The last term checks
    // the width of long: 64 bits give 2^64-1, which shifted right by 62 in total leaves 3, while
    // 32 bits would leave 0.
    std::string f =
        d.write("g.c", "#if __has_attribute(__nonnull__) && __has_attribute(warn_unused_result) && "
                       "__has_builtin(__builtin_add_overflow) && __has_cpp_attribute(fallthrough) >= 201603L && "
                       "!__has_feature(address_sanitizer) && (((__LONG_MAX__ * 2UL + 1UL) >> 31) >> 31) >= 3\n"
                       "gcc12\n#endif\n");
    ASSERT_EQ(openFile(f), 0);
    EXPECT_EQ(joined(readAll()), "gcc12");
    macroCompilerClear();
    endRun();
}
