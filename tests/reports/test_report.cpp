// Report registry and generation: golden text reports of the fixture,
// selection and settings, progress, cancel and output failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "database/kdbkind.h"
#include "reports/report.h"
#include "reports/reportdb.h"
#include "reports/reporttext.h"
#include "reports/support/reportfixture.h"
#include "reports/support/reporttest.h"

using namespace reporttest;

namespace {

struct Call {
    std::string name, log;
    bool hasName, hasLog;
    unsigned long count;
    float fraction;
};

struct Recorder {
    std::vector<Call> calls;
    int cancelAt = 0;  // 1-based call that answers "stop"; 0 never
};
Recorder rec;

int record(const char* name, const char* log, unsigned long count, float fraction)
{
    rec.calls.push_back(Call{name ? name : "", log ? log : "", name != nullptr, log != nullptr, count, fraction});
    return (int)rec.calls.size() == rec.cancelAt ? 1 : 0;
}

// The names in a folder but one.
std::vector<std::string> filesOtherThan(const std::string& folder, const std::string& skipped)
{
    std::vector<std::string> names;
    for (const std::string& name : listDir(folder))
        if (name != skipped) names.push_back(name);
    return names;
}

void selectAll(void)
{
    int count = 0;
    const char** titles = nullptr;
    reportNames(&count, &titles);
    ASSERT_EQ(REPORT_COUNT, count);
    reportSelect(count, titles);
}

class Report : public ::testing::Test {
protected:
    void SetUp() override
    {
        reportInit();
        db = dir.file("fixture.kdb");
        ASSERT_TRUE(writeFixtureDatabase(db));
        ASSERT_TRUE(openDatabase(db));
        rec = Recorder();
    }
    void TearDown() override { closeDatabase(); }
    ScratchDir dir{"report"};
    std::string db;
};

}  // namespace

TEST_F(Report, NamesAreTheFifteenTitlesInRowOrder)
{
    int count = 0;
    const char** titles = nullptr;
    reportNames(&count, &titles);
    ASSERT_EQ(15, count);
    const char* const want[15] = {"Data Dictionary",          "Object Cross Reference", "Type Cross Reference",
                                  "Function Cross Reference", "Macro Cross Reference",  "Include File Cross Reference",
                                  "Invocation Tree",          "Function Complexity",    "Function High Complexity",
                                  "Function Metrics",         "File Metrics",           "File Average Metrics",
                                  "Project Metrics",          "Unused Functions",       "Unused Objects"};
    for (int row = 0; row < 15; row++) EXPECT_STREQ(want[row], titles[row]) << row;
}

// Titles select exactly (letter case counts); reportSelect starts from all
// rows off, reportEnable adds to what is on.
TEST_F(Report, SelectionComparesTitlesExactly)
{
    const char* const picked[] = {"data dictionary", nullptr, "Invocation Tree", "Unused Objects "};
    reportSelect(4, picked);
    for (int row = 0; row < REPORT_COUNT; row++)
        EXPECT_EQ(row == REPORT_INVOCATION_TREE ? 1 : 0, reportEnabled(row)) << row;
    reportEnable("Project Metrics");
    reportEnable(nullptr);
    EXPECT_EQ(1, reportEnabled(REPORT_INVOCATION_TREE));
    EXPECT_EQ(1, reportEnabled(REPORT_PROJECT_METRICS));
    reportSelect(0, picked);
    for (int row = 0; row < REPORT_COUNT; row++) EXPECT_EQ(0, reportEnabled(row)) << row;
}

TEST_F(Report, AllTextReportsInOneFileMatchGoldenFile)
{
    selectAll();
    std::string out = dir.file("all.txt");
    reportSetText(out.c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_TRUE(matchesGolden(readFile(out), "fixture_all.txt"));
}

TEST_F(Report, SeparateTextFilesMatchGoldenFiles)
{
    selectAll();
    std::string folder = dir.file("sep");
    reportSetSeparate(folder.c_str(), "proj");
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    std::vector<std::string> want = {"proj.dic", "proj.fam", "proj.fme", "proj.inc", "proj.inv",
                                     "proj.jme", "proj.max", "proj.obx", "proj.pme", "proj.puc",
                                     "proj.pux", "proj.tyx", "proj.ufu", "proj.uob"};
    ASSERT_EQ(want, listDir(folder));
    for (const std::string& name : want) {
        std::string text = readFile(folder + "/" + name);
        EXPECT_EQ(std::string::npos, text.find('\f')) << name;
        EXPECT_EQ(std::string::npos, text.find("Page")) << name;
        EXPECT_TRUE(matchesGolden(text, "fixture_sep/" + name)) << name;
    }
}

TEST_F(Report, PrefixWithoutFolderWritesIntoTheCurrentFolder)
{
    InDir in(dir.path());
    reportSelect(0, nullptr);
    reportEnable("Project Metrics");
    reportSetSeparate("", "p");
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_TRUE(fileExists(dir.file("p.jme")));
}

TEST_F(Report, MetricNameColumnMarksOnlyNamesThatWereCut)
{
    reportSelect(0, nullptr);
    reportEnable("Function Complexity");
    std::string out = dir.file("cpx.txt");
    reportSetText(out.c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    std::string text = readFile(out);
    // The function column is 30 wide, cut to 25.
    EXPECT_NE(std::string::npos, text.find("\na_function_name_of_25_chr     1"));
    EXPECT_NE(std::string::npos, text.find("\nan_even_longer_function_!     1"));
    EXPECT_NE(std::string::npos, text.find("\nhelper                        2"));
    EXPECT_NE(std::string::npos, text.find("\n" + std::string(25, ' ') + " Cyclomatic  Modified  Strict\n"));
}

TEST_F(Report, SelectionAndOutputsAreConsumedByARun)
{
    std::string out = dir.file("one.txt");
    reportSelect(0, nullptr);
    reportSetText(out.c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_TRUE(fileExists(out));
    EXPECT_EQ("", readFile(out));  // no report selected: an empty file
    for (int row = 0; row < REPORT_COUNT; row++) EXPECT_EQ(0, reportEnabled(row));

    // A second run without new settings writes nothing.
    ASSERT_EQ(0, ::unlink(out.c_str()));
    reportEnable("Data Dictionary");
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_FALSE(fileExists(out));
}

TEST_F(Report, TextFileAndSeparateFilesReplaceEachOther)
{
    std::string out = dir.file("t.txt"), folder = dir.file("s");
    reportSelect(0, nullptr);
    reportEnable("Project Metrics");
    reportSetSeparate(folder.c_str(), "x");
    reportSetText(out.c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_TRUE(fileExists(out));
    EXPECT_TRUE(listDir(folder).empty());

    ASSERT_EQ(0, ::unlink(out.c_str()));
    reportEnable("Project Metrics");
    reportSetText(out.c_str());
    reportSetSeparate(folder.c_str(), "x");
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_FALSE(fileExists(out));
    EXPECT_EQ(std::vector<std::string>{"x.jme"}, listDir(folder));

    // A null folder changes nothing else: the text file stays.
    reportEnable("Project Metrics");
    reportSetText(out.c_str());
    reportSetSeparate(nullptr, nullptr);
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_TRUE(fileExists(out));
}

TEST_F(Report, EnablingOneReportWritesItsFullTable)
{
    reportSelect(0, nullptr);
    reportEnable("File Average Metrics");
    std::string out = dir.file("fam.txt");
    reportSetText(out.c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    std::string text = readFile(out);
    EXPECT_NE(std::string::npos, text.find("File Average Metrics Report"));
    for (const char* f : {"\nmain.c ", "\nutil.c ", "\nutil.h "}) EXPECT_NE(std::string::npos, text.find(f)) << f;
}

TEST_F(Report, ProgressReportsStepsOfTheRun)
{
    double dictionary = 0, unused = 0;
    reportdbBegin();
    for (auto [op, units] : {std::make_pair(reportdbListDictionary, &dictionary),
                             std::make_pair(reportdbListUnusedObjects, &unused)}) {
        LS* list = nullptr;
        op(&list);
        *units = std::max(1, lsCount(list));
        lsDestroy(list);
    }
    reportdbEnd();
    reportSelect(0, nullptr);
    reportEnable("Data Dictionary");
    reportEnable("Unused Objects");
    reportSetText(dir.file("p.txt").c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(100, record));
    ASSERT_EQ(3u, rec.calls.size());
    // Without HTML output: the two reports' entities are the whole run.
    EXPECT_EQ("Data Dictionary", rec.calls[0].name);
    EXPECT_EQ("Generate Data Dictionary Report", rec.calls[0].log);
    EXPECT_EQ(0ul, rec.calls[0].count);
    EXPECT_FLOAT_EQ(0.0f, rec.calls[0].fraction);
    EXPECT_EQ("Unused Objects", rec.calls[1].name);
    EXPECT_EQ("Generate Unused Objects Report", rec.calls[1].log);
    EXPECT_FLOAT_EQ(float(dictionary / (dictionary + unused)), rec.calls[1].fraction);
    EXPECT_FALSE(rec.calls[2].hasName);
    EXPECT_FALSE(rec.calls[2].hasLog);
    EXPECT_EQ(0ul, rec.calls[2].count);
    EXPECT_FLOAT_EQ(1.0f, rec.calls[2].fraction);
}

// The fraction is the work done of the whole run, counted in entities: it
// rises with every call and reaches the end only with the last.
TEST_F(Report, ProgressCountsAreMultiplesOfTheStep)
{
    closeDatabase();
    std::string many = dir.file("many.kdb");
    ASSERT_TRUE(writeFunctionsDatabase(many, 250));
    ASSERT_TRUE(openDatabase(many));
    for (unsigned long step : {100ul, 0ul}) {  // a step of 0 counts as 1
        rec = Recorder();
        reportSelect(0, nullptr);
        reportEnable("Function Metrics");
        reportEnable("Project Metrics");  // one entity after the 250
        reportSetText(dir.file("fm.txt").c_str());
        ASSERT_EQ(REPORT_OK, reportGenerate(step, record));
        unsigned long unit = step ? step : 1;
        std::vector<unsigned long> counts;
        std::vector<float> fractions;
        float lastFraction = 0;
        ASSERT_LE(3u, rec.calls.size());
        size_t projectMetrics = 0;
        for (size_t i = 1; i + 1 < rec.calls.size(); i++) {
            EXPECT_GE(rec.calls[i].fraction, lastFraction);
            lastFraction = rec.calls[i].fraction;
            if (rec.calls[i].hasName) {
                EXPECT_EQ("Project Metrics", rec.calls[i].name);
                EXPECT_FLOAT_EQ(250.0f / 251, rec.calls[i].fraction);
                projectMetrics = i;
                continue;
            }
            if (projectMetrics) continue;
            EXPECT_EQ(0ul, rec.calls[i].count % unit);
            counts.push_back(rec.calls[i].count);
            fractions.push_back(rec.calls[i].fraction);
        }
        EXPECT_NE(0u, projectMetrics);
        EXPECT_FLOAT_EQ(1.0f, rec.calls.back().fraction);
        // 4 head lines then one line per function: 254 lines. The call after
        // line 101 comes after function 97, the one after line 201 after 197.
        if (step == 100) {
            EXPECT_EQ((std::vector<unsigned long>{100, 200}), counts);
            EXPECT_EQ((std::vector<float>{97.0f / 251, 197.0f / 251}), fractions);
        } else {
            EXPECT_LT(100u, counts.size());
        }
    }
}

// A cancelled run leaves the text file of the run before as it was, and
// leaves nothing beside it.
TEST_F(Report, CancelStopsTheRunKeepsTheOldFileAndResetsItsSettings)
{
    selectAll();
    std::string out = dir.file("c.txt");
    writeFile(out, "the report of the run before\n");
    reportSetText(out.c_str());
    rec.cancelAt = 1;  // the start call of the first report
    EXPECT_EQ(REPORT_CANCELLED, reportGenerate(100, record));
    ASSERT_EQ(1u, rec.calls.size());  // no further report, no final call
    EXPECT_EQ("the report of the run before\n", readFile(out));
    EXPECT_EQ(std::vector<std::string>{"c.txt"}, filesOtherThan(dir.path(), "fixture.kdb"));
    for (int row = 0; row < REPORT_COUNT; row++) EXPECT_EQ(0, reportEnabled(row));

    // Cancelled before any run wrote it: no file at all.
    std::remove(out.c_str());
    selectAll();
    reportSetText(out.c_str());
    rec = Recorder();
    rec.cancelAt = 2;
    EXPECT_EQ(REPORT_CANCELLED, reportGenerate(1, record));
    EXPECT_FALSE(fileExists(out));
    EXPECT_TRUE(filesOtherThan(dir.path(), "fixture.kdb").empty());
}

TEST_F(Report, FilesThatCannotBeWrittenFailTheRun)
{
    writeFile(dir.file("plain"), "x");
    std::string out = dir.file("plain/r.txt");  // a folder that is a file
    selectAll();
    reportSetText(out.c_str());
    EXPECT_EQ(REPORT_FAILED, reportGenerate(100, nullptr));
    ASSERT_NE(nullptr, reportFailedFile());
    EXPECT_EQ(out, reportFailedFile());

    selectAll();
    reportSetText(dir.file("fine.txt").c_str());
    EXPECT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    EXPECT_EQ(nullptr, reportFailedFile());
}

TEST_F(Report, HtmlRunsAnnotateFirstAndCountTheirLinesAsTheirWork)
{
    // The work: a line of each source, an entity of the dictionary.
    std::vector<double> sources;
    double dictionary = 0;
    reportdbBegin();
    LS* list = nullptr;
    reportdbListFiles(&list);
    void* e = nullptr;
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &e);
        sources.push_back(std::max<uint32_t>(1, reportdbEntityMetric((KdbrEntity*)e, KDB_METRIC_LINES)));
    }
    lsDestroy(list);
    reportdbListDictionary(&list);
    dictionary = lsCount(list);
    lsDestroy(list);
    reportdbEnd();
    ASSERT_EQ(3u, sources.size());
    double total = sources[0] + sources[1] + sources[2] + dictionary;

    reportSelect(0, nullptr);
    reportEnable("Data Dictionary");
    reportSetHtml(dir.file("html").c_str(), 0, 0);
    ASSERT_EQ(REPORT_OK, reportGenerate(100, record));
    ASSERT_LE(3u, rec.calls.size());
    EXPECT_EQ("Annotate Source Files", rec.calls[0].name);
    EXPECT_EQ("Annotate Source Files", rec.calls[0].log);
    EXPECT_FLOAT_EQ(0.0f, rec.calls[0].fraction);
    // One call after each of the three files (whose sources are gone: one
    // line each, below the step), then the Data Dictionary's start.
    ASSERT_LE(5u, rec.calls.size());
    double done = 0;
    for (size_t i = 1; i <= 3; i++) {
        EXPECT_FALSE(rec.calls[i].hasName);
        EXPECT_FALSE(rec.calls[i].hasLog);
        EXPECT_EQ(0ul, rec.calls[i].count);
        done += sources[i - 1];
        EXPECT_FLOAT_EQ(float(done / total), rec.calls[i].fraction) << i;
    }
    EXPECT_EQ("Data Dictionary", rec.calls[4].name);
    bool found = false;
    for (const Call& c : rec.calls) {
        if (c.name != "Data Dictionary") continue;
        found = true;
        EXPECT_FLOAT_EQ(float(done / total), c.fraction);  // the sources are done
    }
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(1.0f, rec.calls.back().fraction);
    EXPECT_TRUE(fileExists(dir.file("html/index.html")));
    EXPECT_TRUE(fileExists(dir.file("html/dictionary.html")));
}

// A cancel while the sources are annotated keeps the set of the run before:
// its start page, contents and index stay as they were; only the pages the
// run had finished are new.
TEST_F(Report, CancelDuringAnnotationKeepsTheOldSet)
{
    ASSERT_EQ(0, ::mkdir(dir.file("html").c_str(), 0755));
    const char* const kept[] = {"index.html", "table_of_contents.html", "entity_index.html", "dictionary_M.html"};
    for (const char* name : kept) writeFile(dir.file("html/") + name, std::string("old ") + name);
    selectAll();
    reportSetHtml(dir.file("html").c_str(), 1, 0);
    rec.cancelAt = 1;
    EXPECT_EQ(REPORT_CANCELLED, reportGenerate(100, record));
    EXPECT_EQ(1u, rec.calls.size());
    for (const char* name : kept) EXPECT_EQ(std::string("old ") + name, readFile(dir.file("html/") + name)) << name;
    EXPECT_FALSE(fileExists(dir.file("html/dictionary_A.html")));
    EXPECT_EQ((std::vector<std::string>{"dictionary_M.html", "entity_index.html", "glossary.html", "index.html",
                                        "table_of_contents.html", "title.html"}),
              listDir(dir.file("html")));
}

// An entity declared in a header and defined in a code file is listed with
// the file and the line of its definition, in the text and in the HTML set
// (whose line link goes to that file's annotated page), whichever file's
// block holds it.
TEST_F(Report, ListedFileIsTheFileOfTheListedLine)
{
    closeDatabase();
    std::string src = dir.file("split");
    ASSERT_EQ(0, ::mkdir(src.c_str(), 0755));
    writeFile(src + "/impl.c", "\n\n\n\n\n\nint counter;\nint helper(void)\n{ return 0; }\n");
    writeFile(src + "/api.h", "\n\nextern int counter;\nint helper(void);\n");
    std::string splitDb = dir.file("split.kdb");
    ASSERT_TRUE(writeSplitDefinitionDatabase(splitDb, src));
    ASSERT_TRUE(openDatabase(splitDb));

    selectAll();
    reportSetText(dir.file("all.txt").c_str());
    reportSetHtml(dir.file("html").c_str(), 0, 0);
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));

    std::string text = readFile(dir.file("all.txt"));
    EXPECT_NE(std::string::npos, text.find("\ncounter   (Global Object)\n   [impl.c, 7]\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nhelper   (Function)\n   [impl.c, 8]\n")) << text;
    EXPECT_NE(std::string::npos, text.find("\nimpl.c\n    counter ")) << text;
    EXPECT_EQ(std::string::npos, text.find("\napi.h\n    counter ")) << text;

    // Annotated pages are named by file entity id; impl.c's is the one whose
    // title is impl.c.
    std::string implPage;
    for (const std::string& p : listDir(dir.file("html")))
        if (p[0] >= '0' && p[0] <= '9' &&
            readFile(dir.file("html/" + p)).find("<title>impl.c</title>") != std::string::npos)
            implPage = p;
    ASSERT_FALSE(implPage.empty());
    std::string dict = readFile(dir.file("html/dictionary.html"));
    EXPECT_NE(std::string::npos, dict.find("   [<a href=\"" + implPage + "#7\">impl.c, 7</a>]")) << dict;
    EXPECT_NE(std::string::npos, dict.find("   [<a href=\"" + implPage + "#8\">impl.c, 8</a>]")) << dict;
    std::string unused = readFile(dir.file("html/object_unused.html"));
    EXPECT_NE(std::string::npos, unused.find("<a href=\"" + implPage + "\"><b>impl.c</b></a>\n    ")) << unused;
    EXPECT_NE(std::string::npos, unused.find(" <a href=\"" + implPage + "#7\"><b>7</b></a>")) << unused;
}

// Alphabetic pages: a name sorting before "A" (a digit, "_") lands on
// Non-Alpha, one sorting after "Z" ("~") on Z; a report whose names all
// start with one letter links that letter's page from the contents and
// from its navigation row, and shows the other 26 labels as plain cells.
TEST_F(Report, AlphabeticPagesPlaceNamesByLetter)
{
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> pages;  // dictionary pages written
        std::string first;               // the page the contents link
    };
    const Case cases[] = {
        {{"m2", "M1"}, {"dictionary_M.html"}, "dictionary_M.html"},
        {{"zz", "~t", "_u", "9n", "a"},
         {"dictionary_A.html", "dictionary_Non-Alpha.html", "dictionary_Z.html"},
         "dictionary_Non-Alpha.html"},
    };
    int n = 0;
    for (const Case& c : cases) {
        closeDatabase();
        std::string db = dir.file("letters" + std::to_string(n) + ".kdb");
        std::string html = dir.file("letters" + std::to_string(n++));
        ASSERT_TRUE(writeFunctionsDatabase(db, c.names));
        ASSERT_TRUE(openDatabase(db));
        reportSelect(0, nullptr);
        reportEnable("Data Dictionary");
        reportSetHtml(html.c_str(), 1, 0);
        ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
        std::vector<std::string> pages;
        for (const std::string& p : listDir(html))
            if (p.compare(0, 11, "dictionary_") == 0) pages.push_back(p);
        EXPECT_EQ(c.pages, pages);
        EXPECT_NE(std::string::npos,
                  readFile(html + "/table_of_contents.html").find("href=\"" + c.first + "\">Data Dictionary"));
    }
    // The last case: "9n" and "_u" before "A", "~t" after "zz" on Z.
    std::string html = dir.file("letters1");
    EXPECT_NE(std::string::npos, readFile(html + "/dictionary_Non-Alpha.html").find("<b>9n</b>"));
    EXPECT_NE(std::string::npos, readFile(html + "/dictionary_Non-Alpha.html").find("<b>_u</b>"));
    EXPECT_NE(std::string::npos, readFile(html + "/dictionary_Z.html").find("<b>~t</b>"));

    std::string m = readFile(dir.file("letters0/dictionary_M.html"));
    std::string row = "<table BORDER CELLPADDING=4><tr><td>Non-Alpha</td>";
    for (char l = 'A'; l <= 'Z'; l++)
        row += l == 'M' ? std::string("<td><a href=\"dictionary_M.html\">M</a></td>")
                        : "<td>" + std::string(1, l) + "</td>";
    row += "</tr></table>";
    EXPECT_NE(std::string::npos, m.find("<hr>\n" + row + "<pre>\n")) << m;
    EXPECT_NE(std::string::npos, m.find("</pre><hr>\n" + row + "</body></html>")) << m;
}

// A run with no report selected still writes the HTML set's own pages and
// the annotated sources, an empty single text file and no separate files.
TEST_F(Report, EmptySelectionWritesOnlyTheSet)
{
    closeDatabase();
    std::string src = dir.file("src");
    ASSERT_EQ(0, ::mkdir(src.c_str(), 0755));
    writeFile(src + "/impl.c", "int counter;\n");
    writeFile(src + "/api.h", "extern int counter;\n");
    std::string db2 = dir.file("split.kdb");
    ASSERT_TRUE(writeSplitDefinitionDatabase(db2, src));
    ASSERT_TRUE(openDatabase(db2));

    reportSelect(0, nullptr);
    reportSetHtml(dir.file("html").c_str(), 1, 0);
    reportSetSeparate(dir.file("sep").c_str(), "p");
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    std::vector<std::string> pages = listDir(dir.file("html"));
    ASSERT_EQ(7u, pages.size());
    EXPECT_EQ((std::vector<std::string>{"entity_index.html", "glossary.html", "index.html", "table_of_contents.html",
                                        "title.html"}),
              std::vector<std::string>(pages.begin() + 2, pages.end()));
    for (size_t i = 0; i < 2; i++) EXPECT_TRUE(pages[i][0] >= '1' && pages[i][0] <= '9') << pages[i];
    std::string toc = readFile(dir.file("html/table_of_contents.html"));
    EXPECT_EQ(std::string::npos, toc.find("<br><p>"));
    EXPECT_TRUE(listDir(dir.file("sep")).empty());
}

// Pages of n entities: a page takes the namesakes (ignoring case) of its
// n-th entity too, and a navigation cell shows the first two characters
// of its page's first name, or the one a name has.
TEST_F(Report, EveryNPagesKeepNamesakesTogether)
{
    closeDatabase();
    std::string db2 = dir.file("n.kdb"), html = dir.file("n");
    ASSERT_TRUE(writeFunctionsDatabase(db2, {"c", "b", "B", "a"}));
    ASSERT_TRUE(openDatabase(db2));
    reportSelect(0, nullptr);
    reportEnable("Data Dictionary");
    reportSetHtml(html.c_str(), 2, 2);
    ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
    std::vector<std::string> pages;
    for (const std::string& p : listDir(html))
        if (p.compare(0, 11, "dictionary_") == 0) pages.push_back(p);
    ASSERT_EQ((std::vector<std::string>{"dictionary_0.html", "dictionary_1.html"}), pages);
    std::string first = readFile(html + "/dictionary_0.html");
    for (const char* name : {"<b>a</b>", "<b>B</b>", "<b>b</b>"})
        EXPECT_NE(std::string::npos, first.find(name)) << name;
    std::string second = readFile(html + "/dictionary_1.html");
    EXPECT_NE(std::string::npos, second.find("<title>Data Dictionary Summary Report [c]</title>"));
    EXPECT_NE(std::string::npos, second.find("<b>c</b>"));
    EXPECT_NE(std::string::npos,
              second.find("<table BORDER CELLPADDING=4><tr><td><a href=\"dictionary_0.html\">a</a></td>"
                          "<td><a href=\"dictionary_1.html\">c</a></td></tr></table>"))
        << second;
}
