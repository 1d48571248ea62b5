// The entity locator's list without a window: the index glue, the filter
// cases, sorting by each column, the entity list file and the printout's
// pagination, on a database that kenc builds from a small fixture.
#include "database/pw.h"
#include "diagrams/lookup.h"
#include "foundation/mem.h"
#include "gui/main/locatorlist.h"
#include "gui/main/mainiloc.h"
#include "tests/gui/support/guisample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace {

// Kind sets of the stand-in configuration, 1-based.
enum { SET_ALL = 1, SET_FILES = 2, SET_FUNCTIONS = 3 };

// Runs kenc in dir ("cd dir && kenc -db db sources", after setup when
// given) and opens the database with the stand-in's kind sets, even when
// the engine glue linked in installed the engine's own.
void analyseAndOpen(const std::string& setup, const std::string& dir, const char* db, const char* sources)
{
    std::string cmd = setup + "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -db " + db + " " + sources +
                      " -q >/dev/null";
    ASSERT_EQ(system(cmd.c_str()), 0);
    mainiEngineHooksSet(nullptr);
    int language = 0;
    ASSERT_EQ(pwDbOpen((dir + "/" + db).c_str(), &language, nullptr), PW_OK);
}

class LocatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = guiTempDir();
        ASSERT_FALSE(dir_.empty());
        analyseAndOpen("cp " KENWISE_SOURCE_DIR "/tests/gui/main/data/locator/* '" + dir_ + "' && ", dir_, "fx.kdb",
                       "a.c b.c");
    }
    static void TearDownTestSuite()
    {
        mainiLocatorIndexFree();
        pwDbClose();
    }

    // Names of the shown rows, in order.
    static std::vector<std::string> names(const LocatorList& list)
    {
        std::vector<std::string> out;
        for (unsigned row : list.shown) {
            const char* t = list.Text(row, LOCCOL_ENTITY);
            out.push_back(t ? t : "");
        }
        return out;
    }

    static std::string dir_;
};

std::string LocatorTest::dir_;

using Names = std::vector<std::string>;

TEST_F(LocatorTest, IndexGlueAnswersRowsAndNothingOutsideThem)
{
    EXPECT_EQ(mainiKindSetsLoad(), 8);
    EXPECT_STREQ(mainiKindSetTitle(SET_FUNCTIONS), "Functions");
    EXPECT_EQ(mainiKindSetTitle(9), nullptr);
    int n = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_FUNCTIONS);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(mainiLocatorRowName(0, nullptr, 0), "helper");
    EXPECT_STREQ(mainiLocatorRowKind(0, nullptr), "Function");
    EXPECT_STREQ(mainiLocatorRowDeclaredIn(0, nullptr, 0), "b.c");
    const char* file = nullptr;
    EXPECT_STREQ(mainiLocatorRowFile(2, &file, 0), "a.c");
    EXPECT_STREQ(file, "a.c");
    // The long file name is the full path kenc recorded.
    const char* full = mainiLocatorRowFile(2, nullptr, 1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(std::string(full), dir_ + "/a.c");

    // Row n is outside: no text, an emptied slot.
    EXPECT_EQ(mainiLocatorRowName(n, nullptr, 0), nullptr);
    EXPECT_EQ(mainiLocatorRowName(-1, nullptr, 0), nullptr);
    char* slot = memStr("old", "test");
    EXPECT_EQ(getEntityFilenameFromIndex(n, &slot), 0);
    EXPECT_EQ(slot, nullptr);
    EXPECT_GT(getEntityFilenameFromIndex(1, &slot), 0);  // main, in a.c
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::string(slot), dir_ + "/a.c");
    memFree(slot, "test");

    // A set that is no kind set, and the view lists of the stand-in, are empty.
    EXPECT_EQ(mainiLocatorIndexBuild(1, 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(mainiLocatorIndexBuild(1, 0, 0, 0, 1, 9), 0);
    EXPECT_EQ(mainiMainViewCount(), 0);
    EXPECT_EQ(mainiLocatorIndexBuildForView(1, 0, 0, 0, 1, 1, 0), 0);
    EXPECT_EQ(mainiLocatorCount(), 0);
}

TEST_F(LocatorTest, FindRowGivesTheFirstShownPosition)
{
    ASSERT_EQ(mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_FUNCTIONS), 3);
    // mainly shown twice: the first position counts.
    unsigned shown[] = {0, 2, 1, 2};
    EXPECT_EQ(mainiLocatorFindRow(shown, 4, "mainly", nullptr, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(mainiLocatorFindRow(shown, 4, "main", nullptr, 0, 0, 0, nullptr), 2);
    EXPECT_EQ(mainiLocatorFindRow(shown, 4, "nosuch", nullptr, 0, 0, 0, nullptr), 0);
    unsigned onlyHelper[] = {0};
    EXPECT_EQ(mainiLocatorFindRow(onlyHelper, 1, "main", nullptr, 0, 0, 0, nullptr), 0);
}

// One filter case: the list mode and set, the match mode, the search text,
// an optional selection filter, and the names expected in index order
// (sort mode 1: entity, kind, parent, file).
struct FilterCase {
    const char* title;
    int listBy;  // 0 Kind, 1 View, 2 Top
    int set;
    int mode;
    const char* pattern;
    int filterColumn;  // -1: no selection filter
    const char* filterText;
    Names expected;
};

TEST_F(LocatorTest, FilterCasesGiveTheRightRows)
{
    const FilterCase cases[] = {
        {"Case: exact letters", 0, SET_ALL, LOCMATCH_CASE, "main", -1, "", {"main"}},
        // No Case also sorts ignoring letter case: equal names by entity id.
        {"No Case: any letters", 0, SET_ALL, LOCMATCH_NOCASE, "main", -1, "", {"main", "Main"}},
        {"Case: wildcards cover the whole name",
         0,
         SET_ALL,
         LOCMATCH_CASE,
         "ma?n*",
         -1,
         "",
         {"main", "main_count", "mainly"}},
        {"No Case: wildcards",
         0,
         SET_ALL,
         LOCMATCH_NOCASE,
         "MA*",
         -1,
         "",
         {"main", "Main", "main_count", "mainly", "MAXV"}},
        {"Regex: contains main", 0, SET_ALL, LOCMATCH_REGEX, ".*main.*", -1, "", {"main", "main_count", "mainly"}},
        {"Regex: whole name only", 0, SET_ALL, LOCMATCH_REGEX, "mai", -1, "", {}},
        {"Regex: default syntax groups with \\( \\|",
         0,
         SET_ALL,
         LOCMATCH_REGEX,
         "p\\(x\\|y\\)",
         -1,
         "",
         {"px", "py"}},
        {"Regex that does not compile", 0, SET_ALL, LOCMATCH_REGEX, "[", -1, "", {}},
        {"Star shows every row of the set", 0, SET_FILES, LOCMATCH_CASE, "*", -1, "", {"a.c", "b.c", "b.h"}},
        {"Kind: Functions", 0, SET_FUNCTIONS, LOCMATCH_CASE, "*", -1, "", {"helper", "main", "mainly"}},
        {"View: no view applies with the stand-in", 1, 1, LOCMATCH_CASE, "*", -1, "", {}},
        {"Top: no view applies with the stand-in", 2, 1, LOCMATCH_CASE, "*", -1, "", {}},
        {"Selection filter on Kind, then m*",
         0,
         SET_ALL,
         LOCMATCH_CASE,
         "m*",
         LOCCOL_KIND,
         "Function",
         {"main", "mainly"}},
        {"Selection filter on Declared In", 0, SET_ALL, LOCMATCH_CASE, "*", LOCCOL_DECLAREDIN, "point", {"px", "py"}},
        {"Declared In filter with an empty text: entities without parent",
         0,
         SET_ALL,
         LOCMATCH_CASE,
         "*",
         LOCCOL_DECLAREDIN,
         "",
         {"MAXV", "a.c", "b.c", "b.h"}},
        {"Selection filter text is literal, not a wildcard", 0, SET_ALL, LOCMATCH_CASE, "*", LOCCOL_ENTITY, "ma*", {}},
        {"Remove Filter: the search alone", 0, SET_ALL, LOCMATCH_CASE, "m*", -1, "", {"main", "main_count", "mainly"}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.title);
        LocatorList list;
        list.matchMode = c.mode;
        int count = c.listBy == 0 ? mainiLocatorIndexBuild(1, 0, 0, 0, c.mode == LOCMATCH_CASE, c.set)
                                  : mainiLocatorIndexBuildForView(1, 0, 0, 0, 1, c.set, c.listBy == 2);
        list.ShowAll(unsigned(count));
        if (c.filterColumn >= 0) {
            list.filterActive = true;
            list.filterColumn = c.filterColumn;
            list.filterText = c.filterText;
        }
        bool compiled = list.Filter(unsigned(count), c.pattern);
        EXPECT_EQ(compiled, std::string(c.pattern) != "[");
        EXPECT_EQ(names(list), c.expected);
    }
}

TEST_F(LocatorTest, SelectionFilterFollowsARebuiltIndex)
{
    // A filter set up on one index and applied again after the index was
    // rebuilt in another order must still pick the right entities.
    LocatorList list;
    int count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_ALL);
    list.filterActive = true;
    list.filterColumn = LOCCOL_KIND;
    list.filterText = "Parameter";
    ASSERT_TRUE(list.Filter(unsigned(count), "*"));
    EXPECT_EQ(names(list), (Names{"v", "x"}));
    count = mainiLocatorIndexBuild(0, 0, 0, 0, 1, SET_ALL);  // by declaring entity
    ASSERT_TRUE(list.Filter(unsigned(count), "*"));
    EXPECT_EQ(names(list), (Names{"v", "x"}));  // helper's v before mainly's x
    count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_FUNCTIONS);
    ASSERT_TRUE(list.Filter(unsigned(count), "*"));
    EXPECT_TRUE(list.shown.empty());
}

int compareText(const char* a, const char* b, bool caseSensitive)
{
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    return caseSensitive ? strcmp(a, b) : strcasecmp(a, b);
}

TEST_F(LocatorTest, SortingByEachColumnIsOrderedAndStable)
{
    for (int id = LOCCOL_ENTITY; id <= LOCCOL_FILE; ++id) {
        for (int cs = 0; cs <= 1; ++cs) {
            SCOPED_TRACE("column " + std::to_string(id) + (cs ? " case" : " no case"));
            LocatorList list;
            int count = mainiLocatorIndexBuild(locatorSortMode(id), 0, 0, 0, cs, SET_ALL);
            ASSERT_EQ(count, 15);
            list.ShowAll(unsigned(count));
            for (size_t i = 1; i < list.shown.size(); ++i)
                EXPECT_LE(compareText(list.Text(list.shown[i - 1], id), list.Text(list.shown[i], id), cs != 0), 0) << i;
            // The same order every time, and the other direction exactly reversed.
            std::vector<KdbrEntity*> first;
            for (unsigned r : list.shown) first.push_back(mainiLocatorEntity(int(r)));
            ASSERT_EQ(mainiLocatorIndexBuild(locatorSortMode(id), 0, 0, 0, cs, SET_ALL), count);
            std::vector<KdbrEntity*> again;
            for (unsigned r : list.shown) again.push_back(mainiLocatorEntity(int(r)));
            EXPECT_EQ(first, again);
            list.Reverse();
            std::vector<KdbrEntity*> reversed;
            for (unsigned r : list.shown) reversed.push_back(mainiLocatorEntity(int(r)));
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(reversed, first);
        }
    }
    // Secondary keys: by kind, the functions come in name order.
    LocatorList list;
    list.ShowAll(unsigned(mainiLocatorIndexBuild(3, 0, 0, 0, 1, SET_ALL)));
    Names functions;
    for (unsigned r : list.shown)
        if (std::string(list.Text(r, LOCCOL_KIND)) == "Function") functions.push_back(list.Text(r, LOCCOL_ENTITY));
    EXPECT_EQ(functions, (Names{"helper", "main", "mainly"}));
}

TEST_F(LocatorTest, ColumnsHideAndShow)
{
    LocatorColumns c;
    EXPECT_EQ(c.Count(), 4);
    EXPECT_TRUE(c.Hide(LOCCOL_KIND));
    EXPECT_FALSE(c.Hide(LOCCOL_KIND));
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.IdAt(1), LOCCOL_DECLAREDIN);
    EXPECT_EQ(c.IdAt(2), LOCCOL_FILE);
    EXPECT_EQ(c.PositionOf(LOCCOL_KIND), -1);
    EXPECT_TRUE(c.Show(LOCCOL_KIND));  // back as the rightmost column
    EXPECT_EQ(c.IdAt(3), LOCCOL_KIND);
    EXPECT_FALSE(c.Hide(LOCCOL_ENTITY));
}

using testfs::readFile;

TEST_F(LocatorTest, EntityListFileWithTheKindColumnHidden)
{
    LocatorList list;
    list.columns.Hide(LOCCOL_KIND);
    int count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_ALL);
    ASSERT_TRUE(list.Filter(unsigned(count), "m*"));
    list.filterActive = false;
    std::string path = dir_ + "/list.txt";
    std::string selection = list.SelectionLine("Kind", "All Entities", "m*");
    ASSERT_EQ(list.WriteEntityList(path, "fx.kdb", selection), 1);
    EXPECT_EQ(readFile(path), "Database: fx.kdb \n"
                              "Entity List [ Kind: All Entities   Filtered by: m* ]\n"
                              "\n"
                              "Entity      Declared In  File\n"
                              "-------------------------------\n"
                              "main        a.c          a.c\n"
                              "main_count  a.c          a.c\n"
                              "mainly      a.c          a.c\n"
                              "\n");

    // With a selection filter the header names it.
    list.filterActive = true;
    list.filterColumn = LOCCOL_KIND;
    list.filterText = "Function";
    EXPECT_EQ(list.SelectionLine("Kind", "All Entities", "m*"),
              "Entity List [ Kind: All Entities   Filtered by: m*,Kind:Function ]");
}

TEST_F(LocatorTest, EntityListFileFailuresAreReported)
{
    LocatorList list;
    list.ShowAll(unsigned(mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_ALL)));
    std::string error;
    EXPECT_EQ(list.WriteEntityList(dir_ + "/no/such/folder/list.txt", "fx.kdb", "x", &error), 0);
    EXPECT_FALSE(error.empty());
    // A device that takes no data: the writes or the close fail, not the open.
    error.clear();
    EXPECT_EQ(list.WriteEntityList("/dev/full", "fx.kdb", "x", &error), 0);
    EXPECT_FALSE(error.empty());
    // A link at the name is refused and what it points to is left alone.
    std::string target = dir_ + "/kept.txt", link = dir_ + "/list-link.txt";
    FILE* t = fopen(target.c_str(), "w");
    ASSERT_NE(t, nullptr);
    fputs("kept\n", t);
    fclose(t);
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    error.clear();
    EXPECT_EQ(list.WriteEntityList(link, "fx.kdb", "x", &error), 0);
    EXPECT_EQ(error, "is a symbolic link");
    EXPECT_EQ(readFile(target), "kept\n");
}

// C++ free functions of one name in two namespaces, a nested one and the
// global namespace, each defined in a file of its own: a pattern qualified
// by namespaces shows the functions declared there only, one with a
// leading "::" the global one only.
class LocatorNamespaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = guiTempDir();
        ASSERT_FALSE(dir_.empty());
        const char* const files[][2] = {
            {"lib.h", "namespace lib {\nvoid f(int k);\nnamespace detail {\nvoid f(int k);\n}\n}\n"
                      "namespace app {\nvoid f(int k);\n}\nvoid f(int k);\n"},
            {"libf.cc", "#include \"lib.h\"\nnamespace lib {\nvoid f(int k) {}\n}\n"},
            {"detailf.cc", "#include \"lib.h\"\nnamespace lib {\nnamespace detail {\nvoid f(int k) {}\n}\n}\n"},
            {"appf.cc", "#include \"lib.h\"\nnamespace app {\nvoid f(int k) {}\n}\n"},
            {"globalf.cc", "#include \"lib.h\"\nvoid f(int k) {}\n"},
        };
        for (const auto& file : files) std::ofstream(dir_ + "/" + file[0]) << file[1];
        analyseAndOpen("", dir_, "ns.kdb", "lib.h libf.cc detailf.cc appf.cc globalf.cc");
    }
    static void TearDownTestSuite()
    {
        mainiLocatorIndexFree();
        pwDbClose();
    }
    static std::string dir_;
};

std::string LocatorNamespaceTest::dir_;

TEST_F(LocatorNamespaceTest, AQualifiedPatternShowsTheFunctionsOfTheNamespaceItNames)
{
    const struct {
        const char* pattern;
        Names files;  // of the rows shown, sorted
    } cases[] = {
        {"f", {"appf.cc", "detailf.cc", "globalf.cc", "libf.cc"}},
        {"lib::f", {"libf.cc"}},
        {"::lib::f", {"libf.cc"}},
        {"app::f", {"appf.cc"}},
        {"lib::detail::f", {"detailf.cc"}},
        {"detail::f", {"detailf.cc"}},
        {"::detail::f", {}},
        {"::f", {"globalf.cc"}},
        {"*::f", {"appf.cc", "detailf.cc", "libf.cc"}},
        {"other::f", {}},
    };
    int count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_ALL);
    ASSERT_GT(count, 0);
    for (const auto& c : cases) {
        LocatorList list;
        list.matchMode = LOCMATCH_CASE;
        list.ShowAll(unsigned(count));
        ASSERT_TRUE(list.Filter(unsigned(count), c.pattern)) << c.pattern;
        Names files;
        for (unsigned row : list.shown) {
            const char* file = list.Text(row, LOCCOL_FILE);
            files.push_back(file ? file : "");
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(c.files, files) << c.pattern;
    }
}

// Operator functions are found as C++ writes their names, with or without
// blanks, also through the locator's hint "...operator[]*".
class LocatorOperatorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = guiTempDir();
        ASSERT_FALSE(dir_.empty());
        std::ofstream(dir_ + "/node.h") << "struct Node {\n  int operator[](int i) const;\n  int& operator[](int i);\n"
                                           "  bool operator==(const Node& o) const;\n};\n";
        std::ofstream(dir_ + "/node.cc") << "#include \"node.h\"\nint Node::operator[](int i) const { return i; }\n"
                                            "int& Node::operator[](int i) { static int k; return k; }\n"
                                            "bool Node::operator==(const Node& o) const { return true; }\n";
        analyseAndOpen("", dir_, "op.kdb", "node.h node.cc");
    }
    static void TearDownTestSuite()
    {
        mainiLocatorIndexFree();
        pwDbClose();
    }
    static std::string dir_;
};

std::string LocatorOperatorTest::dir_;

TEST_F(LocatorOperatorTest, OperatorNamesAreFoundAsCppWritesThem)
{
    int count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, SET_ALL);
    ASSERT_GT(count, 0);
    auto shown = [count](const char* pattern) {
        LocatorList list;
        list.matchMode = LOCMATCH_CASE;
        list.ShowAll(unsigned(count));
        EXPECT_TRUE(list.Filter(unsigned(count), pattern)) << pattern;
        Names names;
        for (unsigned row : list.shown) {
            const char* name = list.Text(row, LOCCOL_ENTITY);
            names.push_back(lookup_operatorName(name ? name : ""));
        }
        return names;
    };
    const Names brackets = shown("operator[ ]");
    ASSERT_GE(brackets.size(), 2u);
    for (const char* pattern : {"operator[]", "Node::operator[]", "Node::operator[]*", "operator [] "})
        EXPECT_EQ(shown(pattern), brackets) << pattern;
    for (const std::string& name : brackets) EXPECT_EQ(name, "operator[]");
    EXPECT_FALSE(shown("Node::operator==").empty());
    EXPECT_TRUE(shown("Node::operator()").empty());
}

TEST(LocatorPrint, PageCountsFollowTheBanners)
{
    EXPECT_EQ(locatorPrintPageCount(160, false, false), 2);
    EXPECT_EQ(locatorPrintPageCount(160, true, false), 3);
    EXPECT_EQ(locatorPrintPageCount(160, true, true), 3);
    EXPECT_EQ(locatorPrintPageCount(148, true, true), 2);
    EXPECT_EQ(locatorPrintPageCount(0, false, false), 0);
    EXPECT_EQ(locatorPrintPageCount(80, false, false), 1);
    EXPECT_EQ(locatorPrintPageCount(81, false, false), 2);
    EXPECT_EQ(locatorDatabaseName("/a/b/fx.kdb"), "fx.kdb");
    EXPECT_EQ(locatorDatabaseName("fx.kdb"), "fx.kdb");
}

TEST(LocatorMatch, MissingTextsMatchOnlyAnEmptyPattern)
{
    LocatorMatcher m;
    ASSERT_TRUE(m.Compile("", LOCMATCH_CASE));
    EXPECT_TRUE(m.Test(nullptr));
    ASSERT_TRUE(m.Compile("*", LOCMATCH_CASE));
    EXPECT_TRUE(m.Test(nullptr));
    ASSERT_TRUE(m.Compile("?", LOCMATCH_CASE));
    EXPECT_FALSE(m.Test(nullptr));
    // Regex characters are ordinary in the literal modes.
    ASSERT_TRUE(m.Compile("a.b", LOCMATCH_NOCASE));
    EXPECT_TRUE(m.Test("A.B"));
    EXPECT_FALSE(m.Test("axb"));
    // Long names with many stars do not take long.
    std::string name(5000, 'a');
    ASSERT_TRUE(m.Compile("*a*a*a*a*a*b", LOCMATCH_CASE));
    EXPECT_FALSE(m.Test(name.c_str()));
}

}  // namespace
