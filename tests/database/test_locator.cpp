// Locator index: key orders of the four sort modes, long and short names,
// letter case, ties by entity id, kind lists and filters.
#include "database/pwloc.h"

#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Locator : public ::testing::Test {
protected:
    void SetUp() override
    {
        pwInit();
        // a.c: class Zed { zeta(); Alpha(); }, function alpha, object ALPHA
        tdb::File a = tdb::file("/x/a.c");
        uint32_t zed = a.ent("Zed", "Zed", nullptr, 52);
        a.ent("zeta", "Zed::zeta", nullptr, 89, zed);
        a.ent("Alpha", "Zed::Alpha", nullptr, 89, zed);
        a.ent("alpha", "alpha", nullptr, 57);
        a.ent("ALPHA", "ALPHA", nullptr, 58);
        // b.c, listed after a.c: function beta, object alpha
        tdb::File b = tdb::file("/w/b.c");
        b.ent("beta", "beta", nullptr, 57);
        b.ent("alpha", "alpha", nullptr, 95);
        ASSERT_TRUE(tmp.write(tdb::database({a, b})));
        ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    }
    void TearDown() override { pwDbClose(); }
    std::vector<std::string> index(int mode, int longEntity, int longParent, int longFile, int cs,
                                   std::initializer_list<int> kinds)
    {
        LS* list = lsNew();
        for (int k : kinds) lsAdd(list, LS_LAST, pwKind(k));
        int count = -1;
        KdbrEntity** array = nullptr;
        pwLocIndexBuild(mode, longEntity, longParent, longFile, cs, nullptr, list, &count, &array);
        lsDestroy(list);
        std::vector<std::string> out;
        for (int i = 0; i < count; i++) out.push_back(pwEntityLongname(array[i]));
        pwLocIndexFree(&array);
        EXPECT_EQ(nullptr, array);
        return out;
    }
    tdb::TempFile tmp;
};

const std::initializer_list<int> kAll = {52, 57, 58, 89, 95};

TEST_F(Locator, EntityFirstIgnoringCaseTiesByIdThenOrdersByKind)
{
    // Mode 1: entity, kind, parent, file. "Alpha", "alpha" (Function), "ALPHA"
    // (Global Object) and b.c's "alpha" (Function) compare equal by name;
    // the kind "Function" sorts before "Global Object" and "Member Function".
    EXPECT_EQ((std::vector<std::string>{"alpha", "alpha", "ALPHA", "Zed::Alpha", "beta", "Zed", "Zed::zeta"}),
              index(1, 0, 0, 0, 0, kAll));
    // Case-sensitive: upper case letters sort before lower case ones.
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "Zed::Alpha", "Zed", "alpha", "alpha", "beta", "Zed::zeta"}),
              index(1, 0, 0, 0, 1, kAll));
}

TEST_F(Locator, SameNamesOfOneKindFallBackToTheFileThenTheId)
{
    // Mode 1 with long file names: the two "alpha" functions differ only by file.
    std::vector<std::string> got = index(1, 0, 0, 1, 0, {57, 95});
    EXPECT_EQ((std::vector<std::string>{"alpha", "alpha", "beta"}), got);
    int count = 0;
    KdbrEntity** array = nullptr;
    LS* list = lsNew();
    lsAdd(list, LS_LAST, pwKind(57));
    lsAdd(list, LS_LAST, pwKind(95));
    pwLocIndexBuild(1, 0, 0, 1, 0, nullptr, list, &count, &array);
    ASSERT_EQ(3, count);
    // "/w/b.c" sorts before "/x/a.c" by long file name.
    EXPECT_STREQ("b.c", pwEntityName(pwEntityFile(array[0])));
    pwLocIndexFree(&array);
    // By short file name, "a.c" comes first.
    pwLocIndexBuild(1, 0, 0, 0, 0, nullptr, list, &count, &array);
    EXPECT_STREQ("a.c", pwEntityName(pwEntityFile(array[0])));
    pwLocIndexFree(&array);
    lsDestroy(list);
}

TEST_F(Locator, ParentFileAndKindOrders)
{
    // Mode 0: parent first; entities without a parent sort before the members.
    std::vector<std::string> m0 = index(0, 1, 0, 0, 1, kAll);
    ASSERT_EQ(7u, m0.size());
    EXPECT_EQ("Zed::Alpha", m0[5]);
    EXPECT_EQ("Zed::zeta", m0[6]);
    // Mode 2: file (short names) first: a.c entities, then b.c ones.
    EXPECT_EQ((std::vector<std::string>{"ALPHA", "Zed", "Zed::Alpha", "Zed::zeta", "alpha", "alpha", "beta"}),
              index(2, 1, 0, 0, 1, kAll));
    // Any other mode: kind short name first.
    EXPECT_EQ((std::vector<std::string>{"Zed", "alpha", "alpha", "beta", "ALPHA", "Zed::Alpha", "Zed::zeta"}),
              index(7, 1, 0, 0, 1, kAll));
}

int onlyMembers(KdbrEntity* e) { return kdbrEntityKind(e) == 89; }

TEST_F(Locator, FilterAndEmptyResults)
{
    int count = 0;
    KdbrEntity** array = nullptr;
    pwLocIndexBuildFilter(1, 0, 0, 0, 0, nullptr, onlyMembers, &count, &array);
    ASSERT_EQ(2, count);
    EXPECT_STREQ("Alpha", pwEntityName(array[0]));
    pwLocIndexFree(&array);
    EXPECT_TRUE(index(1, 0, 0, 0, 0, {54}).empty());
    LS* none = lsNew();
    pwLocIndexBuild(1, 0, 0, 0, 0, nullptr, none, &count, &array);
    EXPECT_EQ(0, count);
    EXPECT_EQ(nullptr, array);
    lsDestroy(none);
}

}  // namespace
