// The engine facade on the sample database, without a display: one handle
// per remembered entity, handles of a closed database, entity questions,
// popup entries, views, the file list, kind sets and the class browser's
// queries, and the owners of the engine's new texts.
#include "common/sampledb.h"
#include "diagrams/decl.h"
#include "diagrams/main.h"
#include "foundation/mem.h"
#include "gui/main/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The engine starts once for the whole suite, but each test opens and closes the sample database
// itself. A test may therefore close and reopen it in its own body, as long as it leaves TearDown
// something harmless to do: close whatever is open at the end.
class Engine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Before anything was opened the language is empty.
        EXPECT_EQ("", engine::languageName());
        engine::start();
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a missing sample database
        // shows up once with its reason instead of as a string of follow-up failures.
        std::string why;
        db = sampledb::path(&why);
        ASSERT_FALSE(db.empty()) << why;
        open();
    }
    void TearDown() override { engine::closeDatabase(); }
    // Kept apart from SetUp because two tests open the database a second time. The assertion
    // inside leaves only this helper, not the test that called it.
    void open()
    {
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase(db.c_str(), &error)) << (error ? error : "");
    }
    // Static, so that the lambdas in the step table below can call it without capturing the
    // fixture.
    static EntityHandle find(const char* name) { return engine::rememberAt(name, "", 0, 0, false); }
    std::string db;
};

// Each step remembers (or fails to) and answers the handle it made.
TEST_F(Engine, OneHandlePerRememberedEntity)
{
    EXPECT_EQ("C", engine::languageName());
    EntityHandle main = find("main");
    ASSERT_TRUE(main.Resolves());
    // The two flags are separate because appending and resolving are different outcomes:
    // remembering an empty handle again adds a history entry, yet the new handle names nothing.
    struct Step {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which is why the valid
        // handle comes in as a parameter.
        EntityHandle (*remember)(EntityHandle valid);
        bool appends;
        bool resolves;
    };
    const Step steps[] = {
        {"by name", [](EntityHandle) { return find("main"); }, true, true},
        {"by an unknown name", [](EntityHandle) { return find("no_such_entity"); }, false, false},
        {"by an empty name", [](EntityHandle) { return find(""); }, false, false},
        {"file 1", [](EntityHandle) { return engine::rememberFile(1); }, true, true},
        {"a file beyond the list", [](EntityHandle) { return engine::rememberFile(100000); }, false, false},
        {"again, a valid handle", [](EntityHandle valid) { return engine::rememberAgain(valid); }, true, true},
        {"again, no handle", [](EntityHandle) { return engine::rememberAgain(EntityHandle()); }, true, false},
        {"the parent of a non-member", [](EntityHandle valid) { return engine::rememberParentClass(valid); }, false,
         false},
        {"nothing the engine appended", [](EntityHandle) { return engine::takeEngineEntity(); }, false, false},
    };
    for (const Step& s : steps) {
        // Steps that append lengthen the history for those after them, so the length is taken anew
        // for each step and compared relative to that.
        int before = engine::historyLength();
        EntityHandle h = s.remember(main);
        EXPECT_EQ(before + (s.appends ? 1 : 0), engine::historyLength()) << s.what;
        // Positions count from 1, so a handle just made sits at the history's length. With 4
        // entries before an appending step, both the length and the position are 5 after it; a
        // step that appends nothing answers position 0.
        EXPECT_EQ(s.appends ? engine::historyLength() : 0, h.Position()) << s.what;
        EXPECT_EQ(s.resolves, h.Resolves()) << s.what;
        if (s.appends) {
            EXPECT_EQ(h, engine::lastHandle()) << s.what;
        }
    }
    // Valid positions run from 1 to the history's length; these two lines test the first number
    // outside at either end.
    EXPECT_FALSE(EntityHandle(0).Resolves());
    EXPECT_FALSE(EntityHandle(engine::historyLength() + 1).Resolves());
    EXPECT_EQ("main", engine::entityName(main));
    EXPECT_EQ("main", engine::entityNameAttribute(main));
}

// A handle carries the generation of the database it was made under: once
// that database is closed it names nothing, even after the same database
// is opened again and the same entity is remembered anew.
TEST_F(Engine, HandleOfAClosedDatabaseResolvesToNothing)
{
    EntityHandle old = find("main");
    ASSERT_TRUE(old.Resolves());
    EXPECT_NE(0u, old.Generation());
    EXPECT_TRUE(EntityHandle(old.Position()).Resolves()) << "a number takes its entry's generation";
    EXPECT_FALSE(EntityHandle(old.Position(), old.Generation() + 1).Resolves()) << "another database's handle";

    // Closing here, in the middle of the test, leaves the handle object alive. Questions about it
    // must then give empty answers instead of reaching into the closed database.
    engine::closeDatabase();
    EXPECT_FALSE(old.Resolves());
    EXPECT_EQ("", engine::entityName(old));
    EXPECT_FALSE(engine::hasSourceFile(old));
    EXPECT_EQ(0, find("main").Position()) << "nothing is remembered without a database";

    open();
    EntityHandle fresh = find("main");
    ASSERT_TRUE(fresh.Resolves());
    // The same file and the same entity still get another generation, so a stale handle cannot be
    // taken for a fresh one.
    EXPECT_NE(old.Generation(), fresh.Generation());
    EXPECT_FALSE(old.Resolves()) << "a handle of a closed database";
    // A bare number takes the generation of the entry at that position. This one still fails after
    // main was remembered anew, so the new entry did not take over the old position.
    EXPECT_FALSE(EntityHandle(old.Position()).Resolves());
    EXPECT_EQ("", engine::entityName(old));
    // The text starts non-empty to prove that a failed question clears the output and does not
    // just leave it alone.
    std::string file = "unchanged";
    EXPECT_EQ(0, engine::entityFile(old, &file));
    EXPECT_EQ("", file);
    // With a dead handle the three output lists may be null; the answer is simply zero entries.
    EXPECT_EQ(0, engine::viewEntries(old, nullptr, nullptr, nullptr));
    EXPECT_FALSE(engine::sameEntity(old, fresh));
    // The two handles have different positions, because remembering again appends an entry.
    // Sameness is thus decided by the entity and not by the position.
    EXPECT_TRUE(engine::sameEntity(fresh, engine::rememberAgain(fresh)));
}

TEST_F(Engine, EntityQuestionsPopupsAndViews)
{
    EntityHandle h = find("main");
    std::string file;
    EXPECT_EQ(16, engine::entityFile(h, &file));
    // Just a piece of the path is compared, so the folder holding the sample may differ between
    // machines.
    EXPECT_NE(std::string::npos, file.find("/src/main.c"));
    EXPECT_TRUE(engine::hasSourceFile(h));
    EXPECT_FALSE(engine::isClass(h));
    EXPECT_TRUE(engine::lineActive(h, 0));

    // View lookup ignores case and answers 0 for an unknown name. The assertion comes first
    // because 0 would make the later checks on this view meaningless.
    int xref = engine::viewByName("xref");
    ASSERT_GT(xref, 0);
    EXPECT_EQ(xref, engine::viewByName("XRef"));
    EXPECT_EQ(0, engine::viewByName("no such view"));
    EXPECT_TRUE(engine::viewApplies(h, xref));
    EXPECT_FALSE(engine::viewApplies(h, engine::viewByName("Include")));
    EXPECT_FALSE(engine::viewApplies(h, 0));

    std::vector<std::string> texts;
    std::vector<char> enabled;
    std::vector<int> views;
    // The three lists run in parallel: index i in each describes the same popup entry, and the
    // returned count is their common length.
    int count = engine::viewEntries(h, &texts, &enabled, &views);
    ASSERT_EQ(size_t(count), texts.size());
    // The loop passes silently if no entry matches, so the flag is what proves that the entry was
    // there. Its place in the popup is left open.
    bool sawXref = false;
    for (int i = 0; i < count; i++)
        if (texts[size_t(i)] == "View XRef") {
            sawXref = true;
            EXPECT_EQ(xref, views[size_t(i)]);
            EXPECT_EQ(1, enabled[size_t(i)]);
        }
    EXPECT_TRUE(sawXref);
    // The lists still hold main's entries from the call above, so the empty text list shows that
    // old contents are cleared even when there is nothing to add.
    EXPECT_EQ(0, engine::viewEntries(EntityHandle(), &texts, &enabled, &views));
    EXPECT_TRUE(texts.empty());

    EXPECT_EQ(6, engine::newDiagram(xref, h, nullptr));
    EXPECT_EQ(0, engine::newDiagram(xref, EntityHandle(), nullptr));
    // The engine's own entry reaches the history through the glue.
    EXPECT_GT(decl_diagramForView(engine::viewByName("Declaration"), h), 0);
    EXPECT_EQ(0, decl_diagramForView(engine::viewByName("Include"), h));

    EXPECT_GT(engine::mainViewCount(), 0);
    // Main views are numbered from 1, and 0 gives an empty name.
    EXPECT_NE("", engine::mainViewName(1));
    EXPECT_EQ("", engine::mainViewName(0));
}

TEST_F(Engine, FileListLocatorAndKindSets)
{
    std::vector<std::string> names = engine::fileNames();
    ASSERT_EQ(9u, names.size());
    // The list is a vector counted from 0 while file numbers count from 1, so names[2] is file 3.
    EXPECT_EQ(3, engine::fileIndex(names[2]));
    std::string base = names[2].substr(names[2].rfind('/') + 1);
    // A path that is not in the list is still found by its last part: the folder is made up here,
    // and the answer is the same file 3.
    EXPECT_EQ(3, engine::fileIndex("/elsewhere/" + base));
    EXPECT_EQ(-1, engine::fileIndex(""));
    EXPECT_EQ(-1, engine::fileIndex("nothing.c"));
    EntityHandle byPath = engine::rememberFilePath(names[2]);
    EXPECT_TRUE(byPath.Resolves());
    std::string file;
    engine::entityFile(byPath, &file);
    EXPECT_EQ(names[2], file);
    // Failure is position -1 here, while rememberFile answers 0 for a number beyond the list. A
    // caller that compares with 0 alone would miss this case.
    EXPECT_EQ(-1, engine::rememberFilePath("/no/such/file.c").Position());
    std::vector<std::string> analysed = engine::analysedFiles();
    EXPECT_NE(analysed.end(), std::find(analysed.begin(), analysed.end(), names[2])) << names[2];

    EXPECT_EQ(8, engine::kindSetCount());
    EXPECT_EQ("Functions", engine::kindSetTitle(3));
    EXPECT_EQ("", engine::kindSetTitle(9));
    int functions = engine::locatorBuild(1, false, false, false, false, 3);
    ASSERT_GT(functions, 0);
    EXPECT_EQ(functions, engine::locatorCount());
    EXPECT_TRUE(engine::locatorRowHasSourceFile(0));
    // Rows count from 0, so the row whose number equals the count is the first one out of range.
    EXPECT_FALSE(engine::locatorRowHasSourceFile(functions));
    EXPECT_STREQ(engine::locatorRowName(0, false), engine::entityName(engine::rememberLocatorRow(0)).c_str());
    EXPECT_EQ(0, engine::rememberLocatorRow(functions).Position());
    // One row can be remembered in two ways: as its entity, which is the default, or as the file
    // that entity belongs to.
    EntityHandle fileOfRow = engine::rememberLocatorRow(0, engine::LocatorPart::File);
    EXPECT_TRUE(fileOfRow.Resolves());
    EXPECT_STREQ(engine::locatorRowFile(0, false), engine::entityName(fileOfRow).c_str());

    // The view's number is looked up by name so that the test does not depend on the order of the
    // views. Zero is no valid number and marks a failed search.
    int invocation = 0;
    for (int g = 1; g <= engine::mainViewCount(); g++)
        if (engine::mainViewName(g) == "Invocation") invocation = g;
    ASSERT_GT(invocation, 0);
    int all = engine::locatorBuildForView(1, false, false, false, false, invocation, false);
    int top = engine::locatorBuildForView(1, false, false, false, false, invocation, true);
    EXPECT_GT(top, 0);
    // The last argument may only narrow the list, so the second count can equal the first but
    // never exceed it.
    EXPECT_LE(top, all);
    engine::locatorFree();
    EXPECT_EQ(0, engine::locatorCount());
    EXPECT_EQ(0, engine::libraryCount());
}

TEST_F(Engine, ClassBrowserQueries)
{
    ASSERT_GT(engine::classCount(), 0);
    // Class lookup ignores case too, but class numbers count from 0 and a miss is -1, unlike the
    // view numbers.
    int rect = engine::classFind("rectangle");
    ASSERT_GE(rect, 0);
    EXPECT_EQ("Rectangle", engine::className(rect));
    EXPECT_EQ(-1, engine::classFind("NoSuchClass"));
    EntityHandle h = engine::rememberClass(rect);
    ASSERT_TRUE(h.Resolves());
    EXPECT_TRUE(engine::isClass(h));

    int list = 0, count = 0;
    EXPECT_TRUE(engine::classMembersLoad(h, &list, &count));
    EXPECT_GT(count, 0);
    int again = 0, againCount = 0;
    // The result tells whether the list was built by this call. A second call answers false and
    // still hands out the same list number and count.
    EXPECT_FALSE(engine::classMembersLoad(h, &again, &againCount));
    EXPECT_EQ(list, again);
    EXPECT_EQ(count, againCount);
    EXPECT_EQ(size_t(count), engine::classMemberNames(list).size());

    EXPECT_EQ(1, engine::classSupers(h));
    int access = 0, virt = 0;
    // The index refers to the supers gathered by the classSupers call before it, so that call has
    // to come first. Rectangle has one, which makes index 1 the first invalid one.
    EntityHandle shape = engine::rememberClassSuper(0, &access, &virt);
    EXPECT_EQ("Shape", engine::entityName(shape));
    // The same number is given the name Public by memberAttributeName further down.
    EXPECT_EQ(7, access);
    EXPECT_EQ(0, engine::rememberClassSuper(1, &access, &virt).Position());
    int first = engine::classMembersFill(shape, list, true);
    EXPECT_EQ(first, engine::classMembersFill(shape, list, false));
    // Both fill calls give the same number, but the list grows by it once: with 5 own members and
    // 2 from Shape it holds 7, not 9.
    EXPECT_EQ(count + first, engine::classMemberCount(list));
    EXPECT_EQ(0, engine::classMemberCount(list + 100));

    // A member's declaration place remembers its file only with a line.
    int before = engine::historyLength();
    engine::MemberPlace place = engine::classMemberDeclaration(list, 0);
    // Checked as a fatal assertion because the file is remembered only when there is a line;
    // without one the handle checks below would have nothing to look at.
    ASSERT_GT(place.line, 0u);
    EXPECT_EQ(before + 1, place.fileHandle.Position());
    std::string file;
    engine::entityFile(place.fileHandle, &file);
    EXPECT_EQ(place.file, file);
    EXPECT_EQ(0, engine::classMemberDeclaration(list, 100000).fileHandle.Position());

    EXPECT_EQ("", engine::memberAttributeName(21));
    EXPECT_EQ("Public", engine::memberAttributeName(7));
    EXPECT_EQ("", engine::memberAttributeName(-1));

    // After another open the class gets a list of its own again.
    engine::closeDatabase();
    EXPECT_EQ(0, engine::classCount());
    EXPECT_EQ(0, engine::classMemberCount(list)) << "a list of a closed database";
    open();
    // The class is looked up afresh, since neither the index nor the handle from before the close
    // may be carried over.
    EntityHandle h2 = engine::rememberClass(engine::classFind("Rectangle"));
    int list2 = 0;
    EXPECT_TRUE(engine::classMembersLoad(h2, &list2, &count));
    // List numbers are not reused here, so a number kept from the closed database cannot lead to
    // the new list.
    EXPECT_NE(list, list2);
}

// The owners free what the engine hands over; the sanitizer's leak check
// fails the program otherwise.
TEST(EngineTexts, OwnersFreeTheEngineTexts)
{
    engine::EngineText one;
    *one.Slot() = memStr("first", "test");
    EXPECT_EQ("first", one.Str());
    *one.Slot() = memStr("second", "test");  // the first is freed here
    EXPECT_STREQ("second", one.Get());
    // Slot() is no plain getter: it frees the text it holds and returns the emptied place for the
    // engine to fill. This call alone drops "second".
    EXPECT_EQ(nullptr, *one.Slot());
    EXPECT_EQ("", one.Str());

    engine::EngineTexts many{3};
    many.Slots()[0] = memStr("a", "test");
    many.Slots()[2] = memStr("c", "test");
    // Unlike Slot(), Slots() frees nothing: it was called again to store "c", and "a" is still
    // there.
    EXPECT_STREQ("a", many[0]);
    EXPECT_EQ(nullptr, many[1]);
    many.Clear();
    // Clear frees the texts and keeps the number of slots, so the array can be filled again at
    // once.
    EXPECT_EQ(3u, many.Size());
    EXPECT_EQ(nullptr, many[2]);
    many.Slots()[1] = memStr("b", "test");
    // Slot 1 lies beyond the new size, so its text has to be freed by the shrinking itself;
    // afterwards nothing could reach it.
    many.Resize(1);
    EXPECT_EQ(nullptr, many[0]);
    many.Slots()[0] = memStr("kept until the owner goes", "test");
}

}  // namespace
