// The HTML report set: whole sets of a small project compared with golden
// pages in the three split modes (annotated sources included), every
// internal link and anchor resolving, and the set's edge cases.
//
// The pages are driven here as the report registry drives them: lists of
// each report's entities in name order, then per report its begin, entries
// and end. Set KENWISE_UPDATE_GOLDEN=1 to rewrite the golden pages.
#include <gtest/gtest.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "analyzer/met.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/kdbw.h"
#include "database/pw.h"
#include "foundation/ls.h"
#include "reports/report.h"
#include "reports/reporthtml.h"
#include "reports/reportout.h"
#include "reports/support/htmlcheck.h"
#include "reports/support/reportfixture.h"

namespace {

const std::string kData = std::string(KENWISE_SOURCE_DIR) + "/tests/reports/data/html";
// The fixture database names its sources by full path under this folder, which is how the
// annotator finds them when a set is written.
const std::string kSrc = kData + "/src";

// ---- scratch folders ------------------------------------------------------------------

class TempDir {
public:
    // Members are initialized in the order they are declared, so folder_ has to stay above path_,
    // which is read from it.
    TempDir() : folder_("kwhtml"), path_(folder_.path()) {}
    const std::string& path() const { return path_; }
    std::string sub(const std::string& name) const
    {
        // Makes one level at a time: a nested name such as blocked/table_of_contents.html needs
        // its parent made by an earlier call. The result of mkdir is not checked.
        std::string p = path_ + "/" + name;
        mkdir(p.c_str(), 0700);
        return p;
    }

private:
    testfs::TempFolder folder_;
    std::string path_;
};

using testfs::writeFile;

// ---- the fixture database ----------------------------------------------------------

using reporttest::feedLines;
using reporttest::ref;

// main.c, util.c and util.h of the source folder (the data folder's by
// default), as the analyzer would record them (util.h's "add" is a
// declaration, util.c's the definition).
bool writeFixture(const std::string& db, const std::string& src = kSrc)
{
    if (!reporttest::beginWrite(db)) return false;
    std::string mainPath = src + "/main.c", utilC = src + "/util.c", utilH = src + "/util.h";
    {
        // Each file is measured before its entities are written: metFunction gives the number that
        // the function's entity carries, and rec goes to kdbwFileEnd at the end of the block.
        uint32_t rec = metFile();
        feedLines("bcc ccbccccc");
        metControl(8, MET_CONTROL_IF);
        metControl(8, MET_CONTROL_AND);
        metControl(9, MET_CONTROL_FOR);
        uint32_t fmain = metFunction(5, 12, "main");
        metFileEnd(mainPath.c_str());
        KdbwEntity* file = kdbwFileBegin(mainPath.c_str(), KDB_ENT_CODE_FILE);
        // What main.c refers to but does not define goes in as unresolved or unknown. The entities
        // of the same names in util.c and util.h carry the definitions, so the pages have to bring
        // the two together by name.
        KdbwEntity* stdio = kdbwEntityAdd("stdio.h", "stdio.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* util = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* mainFn =
            kdbwEntityAdd("main", "main", "int main(int argc, char **argv)", KDB_ENT_FUNCTION, nullptr, fmain);
        // Parameters and locals take the function as parent and a qualified name, and below it is
        // the function, not the file, that defines them.
        KdbwEntity* argc = kdbwEntityAdd("argc", "main::argc", "int", KDB_ENT_PARAMETER, mainFn, 0);
        KdbwEntity* argv = kdbwEntityAdd("argv", "main::argv", "char **", KDB_ENT_PARAMETER, mainFn, 0);
        KdbwEntity* i = kdbwEntityAdd("i", "main::i", "int", KDB_ENT_LOCAL_OBJECT, mainFn, 0);
        KdbwEntity* puts = kdbwEntityAdd("puts", "puts", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", nullptr, KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        KdbwEntity* max = kdbwEntityAdd("Max", "Max", nullptr, KDB_ENT_UNKNOWN_MACRO, nullptr, 0);
        ref(file, KDB_REF_INCLUDE, stdio, 2);
        ref(file, KDB_REF_INCLUDE, util, 3);
        ref(file, KDB_REF_DEFINE, mainFn, 5);
        ref(mainFn, KDB_REF_DEFINE, argc, 5);
        ref(mainFn, KDB_REF_DEFINE, argv, 5);
        ref(mainFn, KDB_REF_DEFINE, i, 7);
        ref(mainFn, KDB_REF_USE, argc, 8);
        ref(mainFn, KDB_REF_USE, argv, 8);
        ref(mainFn, KDB_REF_CALL, puts, 8);
        ref(mainFn, KDB_REF_SET, i, 9);
        ref(mainFn, KDB_REF_SET, total, 10);
        ref(mainFn, KDB_REF_CALL, add, 10);
        ref(mainFn, KDB_REF_USE, total, 10);
        ref(mainFn, KDB_REF_USE, max, 11);
        ref(mainFn, KDB_REF_USE, total, 11);
        // As a member function defined away from its class: the reference
        // occurs in main.c while the entity it occurs in stands in util.c.
        ref(add, KDB_REF_USE, total, 12);
        kdbwFileEnd(rec);
    }
    {
        uint32_t rec = metFile();
        feedLines("cb ccc ccccc");
        uint32_t fadd = metFunction(7, 11, "add");
        metFileEnd(utilC.c_str());
        KdbwEntity* file = kdbwFileBegin(utilC.c_str(), KDB_ENT_CODE_FILE);
        KdbwEntity* util = kdbwEntityAdd("util.h", "util.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        // The markup characters in this name, in the SQUARE text below and in Point's type in
        // util.h have to come out escaped, or they would break the pages.
        KdbwEntity* odd =
            kdbwEntityAdd("odd&<name>.h", "odd&<name>.h", nullptr, KDB_ENT_UNRESOLVED_HEADER_FILE, nullptr, 0);
        KdbwEntity* square = kdbwEntityAdd("SQUARE", "SQUARE", "((x) * (x)) && 1 < 2", KDB_ENT_MACRO, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", "int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        // The leading underscore gives alphabetic mode a name that belongs to no letter page.
        KdbwEntity* hidden = kdbwEntityAdd("_hidden", "_hidden", "static int", KDB_ENT_GLOBAL_OBJECT, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", "int add(int a, int b)", KDB_ENT_FUNCTION, nullptr, fadd);
        KdbwEntity* a = kdbwEntityAdd("a", "add::a", "int", KDB_ENT_PARAMETER, add, 0);
        KdbwEntity* b = kdbwEntityAdd("b", "add::b", "int", KDB_ENT_PARAMETER, add, 0);
        KdbwEntity* local =
            kdbwEntityAdd("is_not_a_keyword", "add::is_not_a_keyword", "Int", KDB_ENT_LOCAL_OBJECT, add, 0);
        ref(file, KDB_REF_INCLUDE, util, 1);
        ref(file, KDB_REF_INCLUDE, odd, 1);
        ref(file, KDB_REF_DEFINE, square, 2);
        ref(file, KDB_REF_DEFINE, total, 4);
        ref(file, KDB_REF_DEFINE, hidden, 5);
        ref(file, KDB_REF_DEFINE, add, 7);
        ref(add, KDB_REF_DEFINE, a, 7);
        ref(add, KDB_REF_DEFINE, b, 7);
        ref(add, KDB_REF_DEFINE, local, 9);
        ref(add, KDB_REF_USE, a, 9);
        ref(add, KDB_REF_USE, local, 10);
        ref(add, KDB_REF_USE, b, 10);
        kdbwFileEnd(rec);
    }
    {
        uint32_t rec = metFile();
        // Seven lines: three of comment, then Max on 4, both points on 5, total on 6 and add on 7.
        feedLines("mmmcccc");
        metClass("point");
        metFileEnd(utilH.c_str());
        KdbwEntity* file = kdbwFileBegin(utilH.c_str(), KDB_ENT_HEADER_FILE);
        KdbwEntity* max = kdbwEntityAdd("Max", "Max", "((a) > (b) ? (a) : (b))", KDB_ENT_MACRO, nullptr, 0);
        // point and Point differ in letter case alone, so they are namesakes for the page split
        // yet must remain two entries.
        KdbwEntity* point = kdbwEntityAdd("point", "point", "struct point", KDB_ENT_STRUCT_TYPE, nullptr, 0);
        KdbwEntity* Point = kdbwEntityAdd("Point", "Point", "struct point & <tag>", KDB_ENT_TYPEDEF_TYPE, nullptr, 0);
        KdbwEntity* total = kdbwEntityAdd("total", "total", "extern int", KDB_ENT_UNRESOLVED_OBJECT, nullptr, 0);
        KdbwEntity* add = kdbwEntityAdd("add", "add", "int add(int a, int b)", KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
        ref(file, KDB_REF_DEFINE, max, 4);
        ref(file, KDB_REF_DEFINE, point, 5);
        ref(file, KDB_REF_DEFINE, Point, 5);
        ref(Point, KDB_REF_TYPED, point, 5);
        ref(file, KDB_REF_DECLARE, total, 6);
        ref(file, KDB_REF_DECLARE, add, 7);
        kdbwFileEnd(rec);
    }
    // Results of the single writer calls are not checked above; a failure in the writer shows here
    // as false.
    return reporttest::endWrite();
}

// ---- the set as the registry writes it --------------------------------------------

const char* const kTitles[15] = {
    "Data Dictionary",          "Object Cross Reference", "Type Cross Reference",
    "Function Cross Reference", "Macro Cross Reference",  "Include File Cross Reference",
    "Invocation Tree",          "Function Complexity",    "Function High Complexity",
    "Function Metrics",         "File Metrics",           "File Average Metrics",
    "Project Metrics",          "Unused Functions",       "Unused Objects",
};

// Writes the whole set of a database into folder through the report
// registry, with the rows in off switched off. Answers 1 when the run
// reported an output failure, else 0.
int writeSet(const std::string& db, const std::string& folder, int mode, int n, const std::set<int>& off = {})
{
    // The order matters: the database is open before the run, all rows are switched off before the
    // wanted ones are enabled, and the output is set last. A run consumes selection and output, so
    // each set states them anew.
    reportInit();
    EXPECT_EQ(PW_OK, pwDbOpen(db.c_str(), nullptr, nullptr));
    reportSelect(0, nullptr);
    // off holds indexes into kTitles: {0, 1} leaves out Data Dictionary and Object Cross
    // Reference.
    for (int row = 0; row < 15; row++)
        if (!off.count(row)) reportEnable(kTitles[row]);
    // Mode 0 puts a report on one page, mode 1 splits it by first letter and mode 2 after every n
    // entities.
    reportSetHtml(folder.c_str(), mode, n);
    int rc = reportGenerate(100, nullptr);
    // Closed before the result is judged, so the next call in the same test can open another
    // database.
    pwDbClose();
    // The run gets no progress function, so nothing can ask it to stop and a cancelled result is
    // an error in itself.
    EXPECT_NE(REPORT_CANCELLED, rc);
    return rc == REPORT_FAILED ? 1 : 0;
}

// ---- golden comparison ------------------------------------------------------------

void compareWithGolden(const std::string& folder, const std::string& golden)
{
    std::vector<std::string> got = htmlcheck::pages(folder);
    // The old folder is removed first so that pages the set no longer has do not linger. The
    // comparison below then runs against the pages just copied.
    if (std::getenv("KENWISE_UPDATE_GOLDEN")) {
        testfs::removeTree(golden);
        mkdir(golden.c_str(), 0777);
        for (const std::string& p : got) writeFile(golden + "/" + p, htmlcheck::readFile(folder + "/" + p));
    }
    std::vector<std::string> want = htmlcheck::pages(golden);
    // ASSERT leaves this helper but not the calling test, which still goes on to its link check.
    ASSERT_FALSE(want.empty()) << "no golden pages in " << golden;
    // Comparing the name lists catches surplus pages, which the loop over the golden names would
    // miss.
    EXPECT_EQ(want, got);
    for (const std::string& p : want) {
        // A missing page is already reported by the list comparison, so its text is not compared
        // as well.
        if (std::find(got.begin(), got.end(), p) == got.end()) continue;
        EXPECT_EQ(htmlcheck::readFile(golden + "/" + p), htmlcheck::readFile(folder + "/" + p)) << "page " << p;
    }
}

// Each test gets its own temporary folder and a freshly written fixture database. A failed ASSERT
// in SetUp keeps the test body from running.
class HtmlSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = tmp.path() + "/fixture.kdb";
        ASSERT_TRUE(writeFixture(db));
    }
    TempDir tmp;
    std::string db;
};

std::string page(const std::string& folder, const std::string& name)
{
    return htmlcheck::readFile(folder + "/" + name);
}

void expectLinksResolve(const std::string& folder)
{
    size_t links = 0;
    std::vector<std::string> problems = htmlcheck::check(folder, &links);
    // Guards against an empty success: a set in which the checker finds no links has no broken
    // ones either.
    EXPECT_GT(links, 20u);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// ---- tests -----------------------------------------------------------------------

TEST_F(HtmlSet, SingleModeMatchesGoldenPages)
{
    std::string out = tmp.sub("mode0");
    EXPECT_EQ(0, writeSet(db, out, 0, 100));
    compareWithGolden(out, kData + "/golden/mode0");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, AlphabeticModeMatchesGoldenPages)
{
    std::string out = tmp.sub("mode1");
    EXPECT_EQ(0, writeSet(db, out, 1, 100));
    compareWithGolden(out, kData + "/golden/mode1");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, EveryNModeMatchesGoldenPages)
{
    std::string out = tmp.sub("mode2");
    // Two entities a page are few enough to split even this small project.
    EXPECT_EQ(0, writeSet(db, out, 2, 2));
    compareWithGolden(out, kData + "/golden/mode2");
    expectLinksResolve(out);
}

TEST_F(HtmlSet, SwitchedOffAndEmptyReportsGetNoLinks)
{
    std::string out = tmp.sub("off");
    // Data Dictionary and Object Cross Reference off.
    EXPECT_EQ(0, writeSet(db, out, 1, 100, {0, 1}));
    expectLinksResolve(out);
    for (const std::string& p : htmlcheck::pages(out)) {
        std::string text = page(out, p);
        // The prefix without an ending covers dictionary.html as well as split pages such as
        // dictionary_M.html.
        EXPECT_EQ(std::string::npos, text.find("href=\"dictionary")) << p;
        EXPECT_EQ(std::string::npos, text.find("href=\"object_xref")) << p;
    }
    std::string toc = page(out, "table_of_contents.html");
    EXPECT_EQ(std::string::npos, toc.find("Data Dictionary"));
    // The index lists dictionary entities, so with that report off the whole page is just its
    // heading and a rule.
    EXPECT_EQ("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Entity "
              "Index</title></head><body><h3>List of all Report Entities</h3><hr></body></html>",
              page(out, "entity_index.html"));
    // A dictionary kind without a dictionary shows its name in bold.
    EXPECT_NE(std::string::npos,
              page(out, "function_xref_M.html").find("\n<b>main</b><a name=\"4\"> </a>   (Function)\n"));

    // Reports switched on but without entities are single pages that the
    // contents link; nothing links into them.
    std::string emptyDb = tmp.path() + "/empty.kdb";
    ASSERT_TRUE(reporttest::writeEmptyDatabase(emptyDb));
    std::string none = tmp.sub("none");
    EXPECT_EQ(0, writeSet(emptyDb, none, 1, 100));
    // Calls the checker directly because expectLinksResolve demands more than 20 links, which a
    // set without entities need not have.
    std::vector<std::string> problems = htmlcheck::check(none, nullptr);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    toc = page(none, "table_of_contents.html");
    // The plain name, without a letter, is expected although the set is written in alphabetic
    // mode.
    EXPECT_NE(std::string::npos, toc.find("href=\"type_xref.html\">Type Cross Reference Report"));
    EXPECT_NE(std::string::npos, toc.find("href=\"macro_xref.html\">Macro Cross Reference Report"));
    // Split pages have names such as function_xref_M.html, so this text in a page would mean a
    // link into a report that has no entries.
    for (const std::string& p : htmlcheck::pages(none)) EXPECT_EQ(std::string::npos, page(none, p).find("_xref_")) << p;
}

TEST_F(HtmlSet, WithoutAnnotatedSourcesFileNamesArePlain)
{
    // The database names sources that are gone by the time the set is
    // written, so no annotated page exists.
    std::string gone = tmp.sub("gone");
    // The folder itself exists, but no main.c, util.c or util.h is ever put in it.
    std::string goneDb = tmp.path() + "/gone.kdb";
    ASSERT_TRUE(writeFixture(goneDb, gone));
    std::string out = tmp.sub("plain");
    EXPECT_EQ(0, writeSet(goneDb, out, 0, 100));
    expectLinksResolve(out);
    // Annotated pages are named by the file's entity id, so a leading digit gives them away.
    for (const std::string& p : htmlcheck::pages(out)) EXPECT_FALSE(p[0] >= '0' && p[0] <= '9') << p;
    std::string dict = page(out, "dictionary.html");
    // The cross reference link stays; just the file and line in brackets lose theirs.
    EXPECT_NE(std::string::npos, dict.find("(Function)<a href=\"function_xref.html#4\">[xref]</a>\n   [main.c, 5]\n"));
    EXPECT_NE(std::string::npos, page(out, "filem.html").find("<td ALIGN=left><b>main.c</b></td>"));
    EXPECT_NE(std::string::npos, page(out, "function_unused.html").find("<b>main.c</b>\n"));
}

TEST_F(HtmlSet, SplitSizeBelowOneIsOne)
{
    std::string out = tmp.sub("n0");
    EXPECT_EQ(0, writeSet(db, out, 2, 0));
    expectLinksResolve(out);
    // 14 dictionary names; "point" and "Point" share a page.
    std::vector<std::string> dict;
    // 11 is the length of "dictionary_", so the check takes the split pages and leaves out a plain
    // dictionary.html.
    for (const std::string& p : htmlcheck::pages(out))
        if (p.compare(0, 11, "dictionary_") == 0) dict.push_back(p);
    EXPECT_EQ(13u, dict.size());
    // Pages count from 0 in an order that ignores case: _hidden 0, a 1, add 2, argc 3, argv 4, b
    // 5, i 6, is_not_a_keyword 7, main 8, Max 9. That leaves 10 for both points, then SQUARE 11
    // and total 12.
    EXPECT_NE(std::string::npos, page(out, "dictionary_10.html").find("<b>point</b>"));
    EXPECT_NE(std::string::npos, page(out, "dictionary_10.html").find("<b>Point</b>"));
}

TEST_F(HtmlSet, FailuresReachTheCaller)
{
    // A plain file where the folder should be: refused as a whole, with the
    // reason, before any page is written.
    std::string blocker = tmp.path() + "/blocker";
    writeFile(blocker, "x");
    EXPECT_EQ(1, writeSet(db, blocker, 0, 100));
    // ASSERT rather than EXPECT, because the next line builds a string from this pointer and must
    // not do so from null.
    ASSERT_NE(nullptr, reportFailedFile());
    EXPECT_EQ(blocker, std::string(reportFailedFile()));
    EXPECT_STREQ("is not a folder", reportoutLastWhy());

    // One page that cannot be written: every name is checked first, so the
    // set is refused and no page is written.
    std::string out = tmp.sub("blocked");
    // A folder bearing the page's name blocks the page on any account, whereas removed write
    // permission would not stop a test run as root.
    tmp.sub("blocked/table_of_contents.html");
    EXPECT_EQ(1, writeSet(db, out, 0, 100));
    ASSERT_NE(nullptr, reportFailedFile());
    EXPECT_EQ(out + "/table_of_contents.html", std::string(reportFailedFile()));
    EXPECT_STREQ("is a folder", reportoutLastWhy());
    // Empty text stands for a page that was not written; the dictionary itself had nothing in its
    // way.
    EXPECT_TRUE(page(out, "dictionary.html").empty());

    // An end without a begin writes nothing.
    EXPECT_EQ(0, reporthtmlEnd());

    // A clean run forgets the failure of the one before.
    std::string ok = tmp.sub("ok");
    EXPECT_EQ(0, writeSet(db, ok, 0, 100));
    EXPECT_EQ(nullptr, reporthtmlFailedFile());
}

TEST_F(HtmlSet, AnnotatedSourceCountsRealLines)
{
    ASSERT_EQ(KDBR_OK, kdbrSetInput(db.c_str()));
    // The page takes its name from this entity and its title from the path handed to the
    // annotator, so main.c's entity can serve for any text the test makes up.
    KdbrEntity* mainFile = kdbrFileLookup((kSrc + "/main.c").c_str());
    ASSERT_NE(nullptr, mainFile);
    std::string out = tmp.sub("long");
    std::string src = tmp.path() + "/long.c";
    // The first line is 2006 characters long and must still count as one, so that the lines after
    // it keep their real numbers.
    std::string text = "/* " + std::string(2000, 'x') +
                       " */\n"
                       "int x = 1;\n"
                       "#define S(v) #v\n"
                       "a = b # c;\n"
                       "If (x) return \"&\";";  // no line end on the last line
    writeFile(src, text);
    // Outside a registry run every report list is empty.
    reporthtmlBegin(out.c_str(), 0, 100);
    // The answer is one more than the number of lines: five lines give 6, the last counting
    // without its line end, and a missing source gives 1.
    EXPECT_EQ(6, reporthtmlSourceAnnotate(mainFile, src.c_str()));
    EXPECT_EQ(1, reporthtmlSourceAnnotate(mainFile, (tmp.path() + "/missing.c").c_str()));
    EXPECT_EQ(0, reporthtmlEnd());
    // mainFile comes from the reader, so the reset waits until the annotator is done with it.
    kdbrReset();
    std::string html = page(out, "1.html");  // named by main.c's file entity id
    std::vector<std::string> anchors = htmlcheck::anchors(html);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), anchors);
    // Line numbers are padded with blanks to six characters, and the anchor carries the bare
    // number.
    EXPECT_NE(std::string::npos, html.find("<a name=\"2\"><font size=-1>2     </font></a><b>int</b> x = 1;\n"));
    EXPECT_NE(std::string::npos,
              html.find("<a name=\"3\"><font size=-1>3     </font></a><font color=green>#define</font> S(v) #v\n"));
    EXPECT_NE(std::string::npos, html.find("<a name=\"4\"><font size=-1>4     </font></a>a = b # c;\n"));
    // Keywords match by exact case, so If stays plain while return is bold. The quotes and the &
    // inside the literal are escaped, and the text is closed properly although the file ends
    // without a line end.
    EXPECT_NE(std::string::npos,
              html.find("</a>If (x) <b>return</b> <Font color=#dc0dc0>&quot;&amp;&quot;</Font>;</pre>"));
    EXPECT_NE(std::string::npos, html.find("<title>long.c</title>"));
}

// Every colour an annotated line opens is closed again: a null directive
// ("#" alone), a "*/" inside a line comment and quotes of the other kind
// inside a literal leave no colour open into the lines after them.
TEST_F(HtmlSet, AnnotatedSourceClosesEveryColour)
{
    ASSERT_EQ(KDBR_OK, kdbrSetInput(db.c_str()));
    KdbrEntity* mainFile = kdbrFileLookup((kSrc + "/main.c").c_str());
    ASSERT_NE(nullptr, mainFile);
    std::string out = tmp.sub("colours");
    std::string src = tmp.path() + "/colours.c";
    // Four lines with one trap each, except the last, which has blanks between the # and its word.
    writeFile(src, "#\n"
                   "int a; // see */ int b\n"
                   "char q = '\"'; char *s = \"it's\";\n"
                   "#  if X\n");
    reporthtmlBegin(out.c_str(), 0, 100);
    // Four lines, so 5 by the same count as in the test above.
    EXPECT_EQ(5, reporthtmlSourceAnnotate(mainFile, src.c_str()));
    EXPECT_EQ(0, reporthtmlEnd());
    kdbrReset();
    std::string html = page(out, "1.html");
    // For a lone # the colour takes in the line end and closes right before the next line's
    // anchor.
    EXPECT_NE(std::string::npos, html.find("</a><font color=green>#\n</font><a name=\"2\">")) << html;
    EXPECT_NE(std::string::npos, html.find("</a><b>int</b> a; <font color=red>// see */ int b\n</font><a name=\"3\">"))
        << html;
    EXPECT_NE(std::string::npos, html.find("</a><b>char</b> q = <Font color=#dc0dc0>'&quot;'</Font>; <b>char</b> *s = "
                                           "<Font color=#dc0dc0>&quot;it's&quot;</Font>;\n"))
        << html;
    EXPECT_NE(std::string::npos, html.find("</a><font color=green>#  if</font> X\n")) << html;
    size_t opened = 0, closed = 0;
    // The bound leaves at least seven characters at i, enough for the longer tag. Case is ignored
    // because the pages use both <font and <Font, and a closing tag is not counted as opened since
    // its second character is a slash.
    for (size_t i = 0; i + 6 < html.size(); i++) {
        if (strncasecmp(html.c_str() + i, "<font", 5) == 0) opened++;
        if (strncasecmp(html.c_str() + i, "</font>", 7) == 0) closed++;
    }
    EXPECT_EQ(opened, closed) << html;
}

TEST(HtmlCheck, FindsMissingPagesAndAnchors)
{
    TempDir tmp;
    // Upper-case tags, a blank after the equals sign, a frame source and, in b.html, a name
    // without quotes: all forms the checker has to read.
    writeFile(tmp.path() + "/a.html",
              "<a name=\"top\">x</a><A HREF= \"b.html#there\">b</A><a href=\"b.html#gone\">g</a>"
              "<a href=\"c.html\">c</a><a href=\"#top\">t</a><a href=\"#nowhere\">n</a>"
              "<a href=\"mailto:x@y\">m</a><FRAME SRC=\"d.html\" NAME=\"f\">");
    writeFile(tmp.path() + "/b.html", "<a name=there>b</a>");
    size_t links = 0;
    std::vector<std::string> problems = htmlcheck::check(tmp.path(), &links);
    // Two links to b.html with anchors, one to c.html, two within the page and the frame make six.
    EXPECT_EQ(6u, links);  // the mail link is external
    // Four of the six fail, listed in the order they stand in the page; b.html#there and #top
    // resolve.
    EXPECT_EQ((std::vector<std::string>{"a.html: b.html#gone (no such anchor)", "a.html: c.html (no such page)",
                                        "a.html: #nowhere (no such anchor)", "a.html: d.html (no such page)"}),
              problems);
}

}  // namespace
