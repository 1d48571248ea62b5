// The glue's handle rules and queries on the sample database, without a
// display: one handle per append, stale handles after a close, popup
// entries, view numbers, the file list, kind sets and the class glue.
#include "common/sampledb.h"
#include "diagrams/decl.h"
#include "diagrams/main.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "gui/main/maini.h"
#include "gui/main/mainiloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Glue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Before anything was opened the language is empty.
        EXPECT_STREQ("", mainiGetLanguageName());
        mainiEngineStart();
    }
    void SetUp() override
    {
        std::string why;
        db = sampledb::path(&why);
        ASSERT_FALSE(db.empty()) << why;
        open();
    }
    void TearDown() override { mainiDbClose(); }
    void open()
    {
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase(db.c_str(), &error)) << (error ? error : "");
    }
    KdbrEntity* find(const char* name)
    {
        EXPECT_EQ(1, mainiHistoryAddByLocation(name, nullptr, 0, 0, 0)) << name;
        return mainiHistoryEntity(historyHandleNext());
    }
    std::string db;
};

// Each step of the table acts and then takes a handle the way callers do.
TEST_F(Glue, OneHandlePerAppendAndStaleHandlesResolveToNothing)
{
    EXPECT_STREQ("C", mainiGetLanguageName());
    KdbrEntity* main = find("main");
    ASSERT_NE(nullptr, main);
    int base = mainiHistoryLength();

    struct Step {
        const char* what;
        int appended;   // 1 when the step appends
        bool resolves;  // the handle taken after it names an entity
    };
    const Step steps[] = {
        {"add main", 1, true},
        {"add main again", 1, true},
        {"take without append", 0, false},
        {"add null", 0, false},
        {"readd an invalid handle", 1, false},
        {"readd a valid handle", 1, true},
        {"add by an unknown name", 0, false},
        {"add file 1", 1, true},
        {"add file beyond the list", 0, false},
    };
    mainiFileListLoad();
    int valid = 0;
    for (const Step& s : steps) {
        std::string what = s.what;
        int before = mainiHistoryLength();
        if (what == "add main" || what == "add main again") {
            EXPECT_EQ(0, mainiHistoryAdd(main));
        } else if (what == "add null") {
            EXPECT_NE(0, mainiHistoryAdd(nullptr));
        } else if (what == "readd an invalid handle") {
            mainiHistoryReadd(0);
        } else if (what == "readd a valid handle") {
            mainiHistoryReadd(valid);
        } else if (what == "add by an unknown name") {
            EXPECT_EQ(0, mainiHistoryAddByLocation("no_such_entity", nullptr, 0, 0, 0));
        } else if (what == "add file 1") {
            EXPECT_EQ(1, mainiHistoryAddFile(1));
        } else if (what == "add file beyond the list") {
            EXPECT_EQ(0, mainiHistoryAddFile(100000));
        }
        EXPECT_EQ(before + s.appended, mainiHistoryLength()) << what;
        EntityHandle h = historyHandleNext();
        if (s.appended) {
            EXPECT_EQ(mainiHistoryLength(), h) << what;
        } else {
            EXPECT_EQ(0, h) << what << ": no handle without an append";
        }
        EXPECT_EQ(s.resolves, mainiHistoryEntity(h) != nullptr) << what;
        if (s.resolves) valid = h;
    }
    EXPECT_EQ(nullptr, mainiHistoryEntity(0));
    EXPECT_EQ(nullptr, mainiHistoryEntity(mainiHistoryLength() + 1));
    char* name = nullptr;
    EXPECT_EQ(1, mainiHistoryEntityName(base + 1, &name));
    EXPECT_STREQ("main", name);
    memFree(name, "test");

    // Close and open again: old handles stay dead, new ones continue.
    EntityHandle old = base + 1;
    int length = mainiHistoryLength();
    mainiDbClose();
    EXPECT_EQ(nullptr, mainiHistoryEntity(old));
    EXPECT_EQ(nullptr, mainiHistoryEntityShortName(old));
    EXPECT_EQ(0, mainiHasSourceFile(old));
    EXPECT_NE(0, mainiHistoryAdd(main)) << "nothing is appended without a database";
    open();
    EXPECT_EQ(nullptr, mainiHistoryEntity(old)) << "a handle of a closed database";
    KdbrEntity* again = find("main");
    EXPECT_NE(nullptr, again);
    EXPECT_EQ(length + 1, mainiHistoryLength());
}

TEST_F(Glue, EntityQueriesPopupsAndViews)
{
    find("main");
    EntityHandle h = mainiHistoryLength();
    char* file = nullptr;
    uint32_t line = mainiGetHistoryEntityFile(h, &file);
    ASSERT_NE(nullptr, file);
    EXPECT_NE(std::string::npos, std::string(file).find("/src/main.c"));
    EXPECT_EQ(16u, line);
    memFree(file, "test");
    EXPECT_EQ(1, mainiHasSourceFile(h));

    int xref = mainiViewFindByName("xref");
    ASSERT_GT(xref, 0);
    EXPECT_EQ(xref, mainiViewFindByName("XRef"));
    EXPECT_EQ(0, mainiViewFindByName("no such view"));
    EXPECT_EQ(1, mainiViewApplies(h, xref));
    EXPECT_EQ(0, mainiViewApplies(h, mainiViewFindByName("Include")));
    EXPECT_EQ(0, mainiViewApplies(h, 0));

    int n = get_ViewCount();
    std::vector<char*> texts(n);
    std::vector<unsigned char> enabled(n);
    std::vector<int> views(n);
    int count = 0;
    EXPECT_EQ(1, getpopupFromHistoryHandle(h, &count, texts.data(), enabled.data(), views.data()));
    bool sawXref = false;
    for (int i = 0; i < count; i++) {
        if (std::string(texts[i]) == "View XRef") {
            sawXref = true;
            EXPECT_EQ(xref, views[i]);
            EXPECT_EQ(1, enabled[i]);
        }
        memFree(texts[i], "test");
    }
    EXPECT_TRUE(sawXref);
    EXPECT_EQ(0, getpopupFromHistoryHandle(0, &count, texts.data(), enabled.data(), views.data()));
    EXPECT_EQ(0, count);

    EXPECT_EQ(6, mainiDiagramNew(xref, h, 1, nullptr));
    EXPECT_EQ(0, mainiDiagramNew(xref, 0, 1, nullptr));
    // The engine's own entry reaches the history through the glue.
    EXPECT_GT(decl_diagramForView(mainiViewFindByName("Declaration"), h), 0);
    EXPECT_EQ(0, decl_diagramForView(mainiViewFindByName("Include"), h));
    EXPECT_EQ(0, decl_diagramForView(mainiViewFindByName("Declaration"), 0));

    char* slot = nullptr;
    EXPECT_GT(mainiMainViewCount(), 0);
    mainwx_getViewString(1, &slot);
    EXPECT_NE(nullptr, slot);
    mainwx_getViewString(0, &slot);
    EXPECT_EQ(nullptr, slot);
}

TEST_F(Glue, FileListAndKindSets)
{
    mainiFileListLoad();
    std::vector<std::string> names;
    const char* name = nullptr;
    for (int p = 1; p != -1;) {
        int next = mainiFileListNext(&name, p);
        if (next == -1 && names.size() + 1 != static_cast<size_t>(p)) break;
        names.push_back(name);
        p = next;
    }
    EXPECT_EQ(9u, names.size());
    EXPECT_EQ(-1, mainiFileListNext(&name, 0));
    int byPath = get_FileEntityIndex(names[2].c_str());
    EXPECT_EQ(3, byPath);
    std::string base = names[2].substr(names[2].rfind('/') + 1);
    EXPECT_EQ(3, get_FileEntityIndex(("/elsewhere/" + base).c_str()));
    EXPECT_EQ(-1, get_FileEntityIndex(""));
    EXPECT_EQ(-1, get_FileEntityIndex("nothing.c"));

    // The locator glue reads the kind sets and views from the engine.
    EXPECT_EQ(8, mainiKindSetsLoad());
    EXPECT_STREQ("Functions", mainiKindSetTitle(3));
    EXPECT_EQ(nullptr, mainiKindSetTitle(9));
    EXPECT_GT(mainiLocatorIndexBuild(1, 0, 0, 0, 0, 3), 0);
    ASSERT_GT(mainiMainViewCount(), 0);
    int invocation = 0;
    for (int g = 1; g <= mainiMainViewCount(); g++)
        if (std::string(mainiMainViewName(g)) == "Invocation") invocation = g;
    ASSERT_GT(invocation, 0);
    int all = mainiLocatorIndexBuildForView(1, 0, 0, 0, 0, invocation, 0);
    int top = mainiLocatorIndexBuildForView(1, 0, 0, 0, 0, invocation, 1);
    EXPECT_GT(all, 0);
    EXPECT_GT(top, 0);
    EXPECT_LE(top, all);
    mainiLocatorIndexFree();
    EXPECT_EQ(0, mainiKindSetSize(0));
    EXPECT_EQ(3, mainiKindSetSize(2));  // unresolved headers too
    const char* kinds[4] = {};
    EXPECT_EQ(1, mainiKindSetNames(2, kinds));
    EXPECT_STREQ("Code File", kinds[0]);
    EXPECT_EQ(2, mainiFileKindsLoad());
    EXPECT_GT(mainiAllEntitiesLoad(nullptr, 0), 0);
    EXPECT_EQ(0, mainiLibraryCount());
}

TEST_F(Glue, ClassBrowserGlue)
{
    ASSERT_GT(mainiClassCount(), 0);
    int rect = mainiClassFind("rectangle");
    ASSERT_GE(rect, 0);
    EXPECT_STREQ("Rectangle", mainiClassName(rect, nullptr));
    EXPECT_EQ(-1, mainiClassFind("NoSuchClass"));
    ASSERT_EQ(1, mainiClassHistoryAdd(rect));
    EntityHandle h = historyHandleNext();
    EXPECT_EQ(1, mainiIsClassKind(h));

    int list = 0, count = 0;
    EXPECT_EQ(1, mainiClassMembersLoad(h, &list, &count));
    EXPECT_GT(count, 0);
    int again = 0, againCount = 0;
    EXPECT_EQ(0, mainiClassMembersLoad(h, &again, &againCount));
    EXPECT_EQ(list, again);
    EXPECT_EQ(count, againCount);

    EXPECT_EQ(1, mainiClassSupers(h));
    int access = 0, virt = 0;
    ASSERT_EQ(1, mainiClassSuperInfo(0, &access, &virt));
    EntityHandle shape = historyHandleNext();
    EXPECT_STREQ("Shape", mainiHistoryEntityShortName(shape));
    EXPECT_EQ(7, access);
    int first = mainiClassMembersFill(shape, list, 1);
    EXPECT_EQ(first, mainiClassMembersFill(shape, list, 0));
    EXPECT_EQ(count + first, mainiClassMemberCount(list));
    EXPECT_EQ(0, mainiClassMemberCount(list + 100));

    EXPECT_STREQ("", mainiMemberAttributeName(21));
    EXPECT_STREQ("Public", mainiMemberAttributeName(7));
    EXPECT_STREQ("", mainiMemberAttributeName(-1));

    // After another open the class gets a list of its own again.
    mainiDbClose();
    EXPECT_EQ(0, mainiClassCount());
    EXPECT_EQ(0, mainiClassMemberCount(list)) << "a list of a closed database";
    open();
    ASSERT_EQ(1, mainiClassHistoryAdd(mainiClassFind("Rectangle")));
    EntityHandle h2 = historyHandleNext();
    int list2 = 0;
    EXPECT_EQ(1, mainiClassMembersLoad(h2, &list2, &count));
    EXPECT_NE(list, list2);
}

}  // namespace
