// The engine as a whole on the sample database: opening and closing with
// the signals, a bad configuration, the shipped c.cfg (every view applies
// and draws), text diagrams and their getters, alias views, the locator
// filter against the library cache, and the front end's command line.
#include "common/sampledb.h"
#include "common/testfs.h"
#include "database/pwloc.h"
#include "diagrams/config.h"
#include "diagrams/decl.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/lookup.h"
#include "diagrams/main.h"
#include "diagrams/print.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"
#include "foundation/mem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Drives the engine in-process through its public calls. The Engine fixture registers hooks,
// initialises the engine and finds the sample database. Its tests then open that database, look up
// an entity by name, choose a view with viewGroupFind and viewFind, and hand both to diagNew or
// diagOutput before checking the result through the getters. The hooks append to this shared
// vector, which SetUp clears last, so a test compares only the signals raised by its own calls.
// The two tests outside the fixture cover argument parsing and text measuring and need no
// database.
std::vector<std::string> events;

// The recording hooks reduce a signal to a short string, so one vector comparison checks kind,
// argument and order together: language 4 is recorded as "open 4", failure code 8 as "failed 8".
void hookOpen(const char*, int language) { events.push_back("open " + std::to_string(language)); }
void hookFailed(int code, const char*) { events.push_back("failed " + std::to_string(code)); }
void hookFinish(void) { events.push_back("finish"); }
// Answers 0 for an entity and 1 for null, and records nothing, so calls to it cannot disturb the
// event sequences the tests compare.
int hookHistory(KdbrEntity* e) { return e ? 0 : 1; }

// The initialiser is positional, so the entries must stay in the member order of MainGlueHooks.
// The table has static lifetime, which keeps the pointer given to mainSetGlue valid for all tests.
const MainGlueHooks testHooks = {nullptr, hookOpen, hookFailed, hookFinish, hookHistory, nullptr};

class Engine : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainSetGlue(&testHooks);
        mainInit();
        // Drops a configuration path set by an earlier test, so this test starts from the default
        // one.
        main_setConfig(nullptr);
        std::string why;
        db = sampledb::path(&why);
        // A fatal failure here makes googletest skip the test body, but TearDown still runs.
        ASSERT_FALSE(db.empty()) << why;
        events.clear();
    }
    // Runs whether the test left the database open, closed it itself or never opened it, so
    // mainDbClose has to accept a closed database. Resetting the configuration keeps a path built
    // from a test's local strings from reaching the next test.
    void TearDown() override
    {
        mainDbClose();
        main_setConfig(nullptr);
    }
    // A failed ASSERT returns from this helper only, not from the calling test, which carries on
    // with no database open. Read the first failure reported, as later ones may just follow from
    // it.
    void open()
    {
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase(db.c_str(), &error)) << (error ? error : "");
    }
    // Answers the first match, or null when the name finds nothing. Only the list is destroyed:
    // the entity is used after lsDestroy, so it must not belong to the list.
    KdbrEntity* entity(const char* name)
    {
        LS* found = lookup_entitiesByName(name, nullptr);
        KdbrEntity* e = found->first ? static_cast<KdbrEntity*>(found->first->element) : nullptr;
        lsDestroy(found);
        return e;
    }
    std::string db;
};

TEST_F(Engine, OpensAndClosesTwiceWithItsSignals)
{
    for (int round = 0; round < 2; round++) {
        unsigned before = mainDbGeneration();
        open();
        EXPECT_EQ(1, mainDbIsOpen());
        EXPECT_EQ(4, mainDbLanguage());
        // The generation has to change on opening and again on closing, so a value remembered from
        // before either step no longer matches.
        EXPECT_NE(before, mainDbGeneration());
        EXPECT_GT(get_ViewCount(), 0);
        unsigned during = mainDbGeneration();
        mainDbClose();
        EXPECT_EQ(0, mainDbIsOpen());
        EXPECT_NE(during, mainDbGeneration());
        mainDbClose();  // closing twice is harmless
    }
    // Two rounds give four events although mainDbClose runs four times: the second close of a
    // round must not signal "finish" again.
    EXPECT_EQ((std::vector<std::string>{"open 4", "finish", "open 4", "finish"}), events);
}

TEST_F(Engine, OpeningAgainClosesTheFirstDatabaseFirst)
{
    open();
    open();
    // The "finish" between the two opens comes from the second open itself, as the test closes
    // nothing. The close in TearDown happens after this comparison, so no final "finish" is
    // expected.
    EXPECT_EQ((std::vector<std::string>{"open 4", "finish", "open 4"}), events);
}

TEST_F(Engine, BadConfigurationLeavesTheDatabaseClosedAndReopenable)
{
    testfs::TempFolder folder("kwbadcfg-");
    const std::string& dir = folder.path();
    std::string bad = dir + "/bad.cfg";
    // The text ends inside the VIEW block, whose closing brace is left out, so parsing has to
    // fail.
    testfs::writeFile(bad, "Decl VIEW \"Broken\" {\n  StartEntity: Function;\n");
    main_setConfig(bad.c_str());
    const char* error = nullptr;
    EXPECT_EQ(0, OpentheDatabase(db.c_str(), &error));
    ASSERT_NE(nullptr, error);
    EXPECT_NE(std::string::npos, std::string(error).find("Syntax Error in config file")) << error;
    EXPECT_EQ(0, mainDbIsOpen());
    EXPECT_EQ(0, mainDbLanguage());
    // The access layer was closed too: nothing of the database is served.
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    EXPECT_EQ(0, lsCount(all));
    lsDestroy(all);
    // The open signal comes before the configuration error, so the failure must also send "finish"
    // to keep the two paired.
    EXPECT_EQ((std::vector<std::string>{"open 4", "finish"}), events);

    main_setConfig((dir + "/missing.cfg").c_str());
    EXPECT_EQ(0, OpentheDatabase(db.c_str(), &error));
    // The variable still holds the syntax error from the first attempt, so this passes only if the
    // second attempt put its own message there.
    EXPECT_NE(std::string::npos, std::string(error).find("unable to open config file")) << error;

    main_setConfig(nullptr);
    open();
    EXPECT_EQ(1, mainDbIsOpen());
}

TEST_F(Engine, MissingDatabaseGivesTheMessageAndNoLanguage)
{
    open();
    const char* error = nullptr;
    EXPECT_EQ(0, OpentheDatabase("/nonexistent/none.kdb", &error));
    ASSERT_NE(nullptr, error);
    EXPECT_STREQ("Unable to open database.\nDatabase does not exist or is unreadable.", error);
    // The sample was open with language 4 before the failed call, so 0 shows that the old language
    // is not left standing.
    EXPECT_EQ(0, mainDbLanguage());
    EXPECT_EQ("failed 8", events.back());
    // No name: nothing touched, no error text written.
    const char* untouched = "x";
    EXPECT_EQ(0, OpentheDatabase(nullptr, &untouched));
    EXPECT_STREQ("x", untouched);
}

// Every view of the shipped configuration applies to some entity of the
// sample, and every applicable entity builds; each view draws something.
TEST_F(Engine, EveryShippedViewAppliesAndDraws)
{
    open();
    // These names are looked up separately because the loop below visits only groups that exist
    // and would not notice a missing one.
    for (const char* required : {"Declaration", "Include", "Includeby", "XRef", "Base Classes", "Derived Classes",
                                 "Invocation", "Callby", "Function Declaration"})
        EXPECT_NE(nullptr, viewGroupFind(required, nullptr)) << required;

    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    LS* groups = viewList(nullptr);
    int views = 0;
    for (LSNODE* g = groups->first; g; g = g->next) {
        Viewlog* group = static_cast<Viewlog*>(g->element);
        for (LSNODE* v = group->views->first; v; v = v->next) {
            ViewConfig* view = static_cast<ViewConfig*>(v->element);
            views++;
            int applicable = 0, best = 0;
            for (LSNODE* e = all->first; e; e = e->next) {
                KdbrEntity* entity = static_cast<KdbrEntity*>(e->element);
                // A group can hold several views, and viewFind picks the one for this entity.
                // Entities served by a sibling view are skipped here and counted when the loop
                // reaches that sibling.
                if (viewFind(group, entity, nullptr) != view) continue;
                int applies = 0;
                viewApplicable(view, entity, &applies, nullptr);
                if (!applies) continue;
                applicable++;
                int items = 0;
                EXPECT_NE(0, diagOutput(view, entity, nullptr, &items)) << group->name;
                // Keeps the largest item count over the entities, since a view may have little to
                // show for some of them and only one needs to reach the minimum.
                best = std::max(best, items);
            }
            EXPECT_GT(applicable, 0) << "view " << group->name << " applies to nothing";
            // Trees hold their root, so something drawn means more than one.
            int least = view->kind == VIEW_KIND_TREE ? 2 : 1;
            EXPECT_GE(best, least) << "view " << group->name << " draws nothing";
        }
    }
    // A lower bound, so that an empty or shortened view list cannot pass simply because the loops
    // had nothing to check.
    EXPECT_GE(views, 12);
    lsDestroy(groups);
    lsDestroy(all);
}

TEST_F(Engine, TextDiagramOfAFunctionsReferences)
{
    open();
    EXPECT_EQ(0, get_TextDrawingLineCount());
    EXPECT_EQ(nullptr, get_TextDrawingTitle(nullptr));
    EXPECT_EQ(0, get_TextDrawingEntity(0));
    KdbrEntity* main = entity("main");
    ASSERT_NE(nullptr, main);
    ViewConfig* view = viewFind(viewGroupFind("XRef", nullptr), main, nullptr);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(VIEW_KIND_TEXT, diagNew(view, main, DEVICE_SCREEN, nullptr));
    int n = text_drawingCurrent();
    ASSERT_GT(n, 0);
    int count = get_TextDrawingLineCount();
    ASSERT_GT(count, 0);
    char* title = get_TextDrawingTitle(nullptr);
    EXPECT_STREQ("Cross Reference of main", title);
    // The title is handed over to the caller, who releases it with memFree.
    memFree(title, "test");
    std::set<std::string> lines;
    // Lines are numbered from 1 to count inclusive; 0 and count + 1 are refused further down.
    for (int i = 1; i <= count; i++) {
        const char* text = nullptr;
        const char* file = nullptr;
        ASSERT_EQ(1, get_TextDrawingLine(i, nullptr, nullptr, &file, nullptr, &text));
        EXPECT_EQ('/', file[0]) << "the full path of the file";
        lines.insert(text);
    }
    EXPECT_TRUE(lines.count("    Call        FILE: main.c   LINE: 19     fill_shapes"));
    EXPECT_EQ(0, get_TextDrawingLine(0, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, get_TextDrawingLine(count + 1, nullptr, nullptr, nullptr, nullptr, nullptr));
    int entries = 0;
    // The caller supplies the arrays before the number of entries is known, so they are sized by
    // the total number of views.
    std::vector<char*> texts(get_ViewCount());
    std::vector<unsigned char> enabled(get_ViewCount());
    std::vector<int> numbers(get_ViewCount());
    // The popup counts differently from get_TextDrawingLine: it refuses count and accepts 0, where
    // the line getter accepts count and refuses 0.
    EXPECT_EQ(0, get_TextDrawingPopup(0, count, &entries, texts.data(), enabled.data(), numbers.data()));
    EXPECT_EQ(1, get_TextDrawingPopup(0, 0, &entries, texts.data(), enabled.data(), numbers.data()));
    // The entry texts belong to the caller, and only the first entries slots have been filled.
    for (int i = 0; i < entries; i++) memFree(texts[i], "test");

    // Closing the database destroys the drawing with its diagram.
    mainDbClose();
    EXPECT_EQ(nullptr, text_drawingGet(n, nullptr));
    EXPECT_EQ(0, get_TextDrawingLineCount());
    EXPECT_EQ(0, diag_liveCount());
}

TEST_F(Engine, ClosingADrawingKeepsTheOthersPositions)
{
    open();
    KdbrEntity* main = entity("main");
    ViewConfig* view = viewFind(viewGroupFind("XRef", nullptr), main, nullptr);
    diagNew(view, main, DEVICE_SCREEN, nullptr);
    int first = text_drawingCurrent();
    diagNew(view, main, DEVICE_SCREEN, nullptr);
    int second = text_drawingCurrent();
    EXPECT_EQ(first + 1, second);
    close_TextDrawing(first);
    // The second drawing was the current one, yet closing the first leaves none current. A drawing
    // must be selected again before the getters answer for it.
    EXPECT_EQ(0, text_drawingCurrent());
    EXPECT_EQ(nullptr, text_drawingGet(first, nullptr));
    // The number handed out earlier still names the same drawing, so closing the first did not
    // shift it down.
    select_TextDrawing(second);
    EXPECT_GT(get_TextDrawingLineCount(), 0);
    EXPECT_EQ(1, diag_liveCount());
}

// Every kind's diagram made on the PostScript device is written to the
// print file and gone again with its drawing; the drawing a window shows
// stays the current one of its kind.
TEST_F(Engine, EveryKindOnThePostScriptDeviceIsWrittenAndKeptNowhere)
{
    open();
    struct Case {
        const char* view;
        const char* entity;
        ViewKind kind;
        // Text drawings are identified by an int and the other kinds by a pointer. Converting both
        // to uintptr_t lets one table compare them, with 0 meaning none.
        uintptr_t (*current)(void);
    } cases[] = {
        {"XRef", "main", VIEW_KIND_TEXT, [] { return uintptr_t(text_drawingCurrent()); }},
        {"Invocation", "main", VIEW_KIND_TREE, [] { return reinterpret_cast<uintptr_t>(tree_drawingCurrent()); }},
        {"Declaration", "rect_area", VIEW_KIND_DECL, [] { return reinterpret_cast<uintptr_t>(decl_drawingCurrent()); }},
    };
    testfs::TempFolder dir("kwengine-");
    for (const Case& c : cases) {
        KdbrEntity* e = entity(c.entity);
        ViewConfig* view = viewFind(viewGroupFind(c.view, nullptr), e, nullptr);
        ASSERT_NE(nullptr, view) << c.view;
        EXPECT_EQ(c.kind, diagNew(view, e, DEVICE_SCREEN, nullptr)) << c.view;
        uintptr_t shown = c.current();
        ASSERT_NE(0u, shown) << c.view;
        // Taken with the screen diagram already alive, so an equal count after the PostScript run
        // means that run left nothing behind.
        int live = diag_liveCount();
        std::string out = dir.file(std::string(c.view) + ".ps");
        printSetOutfile(out.c_str());
        EXPECT_EQ(c.kind, diagNew(view, e, DEVICE_POSTSCRIPT, nullptr)) << c.view;
        printSetOutfile(nullptr);
        std::string doc = testfs::readFile(out);
        EXPECT_EQ(0u, doc.find("%!PS-Adobe")) << c.view;
        EXPECT_NE(std::string::npos, doc.find(c.entity)) << c.view;
        EXPECT_EQ(live, diag_liveCount()) << c.view;
        EXPECT_EQ(shown, c.current()) << c.view;
    }
}

TEST_F(Engine, AliasViewCreatesTheViewsItStandsForAndIsNotKept)
{
    testfs::TempFolder folder("kwalias-");
    const std::string& dir = folder.path();
    std::string cfg = dir + "/alias.cfg";
    // The Alias is appended to the full shipped configuration because the "XRef" view it refers to
    // must be defined as well.
    testfs::writeFile(cfg, testfs::readFile(std::string(KENWISE_SOURCE_DIR) + "/conf/kenwise/configs/c.cfg") +
                               "\nAlias VIEW \"Callees\" { StartEntity: Function; AliasView: \"XRef\";"
                               " Relation: Call ~Inactive; Entity: Function ~Unresolved ~Unknown; }\n");
    main_setConfig(cfg.c_str());
    open();
    KdbrEntity* main = entity("main");
    ViewConfig* alias = viewFind(viewGroupFind("Callees", nullptr), main, nullptr);
    ASSERT_NE(nullptr, alias);
    int applies = 0;
    viewApplicable(alias, main, &applies, nullptr);
    EXPECT_EQ(1, applies);
    // The answer is the kind of the diagrams created, not a kind for the Alias.
    EXPECT_EQ(VIEW_KIND_TEXT, diagNew(alias, main, DEVICE_SCREEN, nullptr));
    // main calls fill_shapes, rect_area, rect_contains and log_number: one
    // text diagram each, and no record of the Alias itself.
    EXPECT_EQ(4, diag_liveCount());
}

// The locator's View and Top lists list what the library cache lists, each
// entity once.
TEST_F(Engine, IndexFilterAgreesWithTheLibraryCache)
{
    open();
    LS* groups = viewList(nullptr);
    for (LSNODE* g = groups->first; g; g = g->next) {
        Viewlog* group = static_cast<Viewlog*>(g->element);
        for (int narrow = 0; narrow <= 1; narrow++) {
            int count = 0;
            KdbrEntity** array = nullptr;
            viewEntityIndexBuild(1, 0, 0, 0, 0, group, narrow, nullptr, &count, &array);
            // Copies the pointers so the array can be freed on the next line. A multiset is used
            // because a set would hide an entity listed twice.
            std::multiset<KdbrEntity*> index(array, array + count);
            pwLocIndexFree(&array);
            // The two calls take the flag in opposite senses: narrow 0 asks the cache with 1 for
            // the full list, narrow 1 asks with 0 for the top list.
            LS* cached = viewLibraryEntityList(group, nullptr, !narrow, nullptr);
            std::multiset<KdbrEntity*> cache;
            for (LSNODE* n = cached->first; n; n = n->next) cache.insert(static_cast<KdbrEntity*>(n->element));
            EXPECT_EQ(cache, index) << group->name << (narrow ? " top" : " all");
            for (KdbrEntity* e : cache) EXPECT_EQ(1u, cache.count(e)) << group->name;
        }
    }
    lsDestroy(groups);
}

// One command line and its expected outcome. The entity and view are compared only when status is
// -1, so they are left empty in the other rows.
struct ArgCase {
    std::vector<std::string> args;
    int status;          // -1: go on
    std::string entity;  // expected entity name ("" for none)
    std::string view;
};

TEST(EngineArgs, FrontEndCommandLine)
{
    // The rows show that -entity gathers words up to the next option and joins them with spaces
    // ("a", "b", "c" become "a b c"), that option names ignore case, and that a missing value ends
    // the run with 1 for -page, -view and -c but not for -db.
    const ArgCase cases[] = {
        {{"-entity", "a", "b", "c", "-view", "XRef"}, -1, "a b c", "XRef"},
        {{"-db"}, -1, "", ""},  // only a message
        {{"-db", "-q"}, -1, "", ""},
        {{"-page"}, 1, "", ""},
        {{"-view"}, 1, "", ""},
        {{"-c"}, 1, "", ""},
        {{"stray.kdb"}, 1, "", ""},
        {{"-HELP"}, 0, "", ""},
        {{"-ENTITY", "main", "-ps", "out.ps"}, -1, "main", ""},
    };
    for (const ArgCase& c : cases) {
        // Parsed values stay in shared state, so without the reset the "XRef" of the first row
        // could show up in the second.
        main_ArgsReset();
        std::vector<char*> argv{const_cast<char*>("kendiag")};
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = main_ParseArgs(static_cast<int>(argv.size()), argv.data());
        // Both captures end before the first EXPECT, so failure reports reach the console and not
        // the captured text.
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.status, status) << c.args[0];
        if (status == -1) {
            const MainArgs* args = main_Args();
            EXPECT_EQ(c.entity, args->entity ? args->entity : "") << c.args[0];
            EXPECT_EQ(c.view, args->view ? args->view : "") << c.args[0];
        }
        if (c.args[0] == "-db") {
            EXPECT_EQ("kendiag: missing database specification\n", err);
        }
        if (c.args[0] == "stray.kdb") {
            EXPECT_EQ("kendiag: unexpected command line argument 'stray.kdb'\n", err);
            EXPECT_EQ(0u, out.find("usage: kendiag [options] [database]\n"));
        }
    }
    main_ArgsReset();
    main_setConfig(nullptr);
}

TEST(EngineDraw, MeasuringLinesThroughTheCallback)
{
    set_TextMeasure([](const char* text, int* w, int* h) {
        *w = static_cast<int>(strlen(text)) * 7;
        *h = 10;
        return 0;
    });
    int w = 0, h = 0;
    draw_textMeasure("a\n\nbcd", &w, &h);
    // The callback sees one line at a time: the widest, "bcd", gives 3 x 7 = 21, and three lines
    // of 10 give 30, with the empty middle line counted.
    EXPECT_EQ(21, w);
    EXPECT_EQ(30, h);
    draw_textMeasure("a\n", &w, &h);
    // A trailing newline starts no further line, so the height stays 10. The empty text below also
    // counts as one line.
    EXPECT_EQ(10, h);
    draw_textMeasure("", &w, &h);
    EXPECT_EQ(10, h);
    set_TextMeasure(nullptr);
    set_TextMetrics(8.0f, 10.0f);
    draw_textEstimate("ab", &w, &h);
    EXPECT_EQ(16, w);  // 2 x 8.32, no widening at a line height of 10
    EXPECT_EQ(10, h);
}

}  // namespace
