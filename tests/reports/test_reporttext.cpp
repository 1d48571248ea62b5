// Text report writer: page layout, paging, the two file modes and output
// failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "reports/report.h"
#include "reports/reporttext.h"
#include "reports/support/reporttest.h"

using reporttest::InDir;
using reporttest::readFile;
using reporttest::ScratchDir;

namespace {

// Builds the expected top of a one-file page from the test's own arithmetic, so layout changes in
// the writer show up as text differences. It gives three lines, or four with a column heading,
// which are the counts reporttextReportBegin is expected to return.
std::string pageHead(int page, const std::string& title, const std::string& heading = "")
{
    std::string s;
    // The form feed goes between pages, so page 1 must not start with one; the page-splitting loop
    // further down relies on that.
    if (page > 1) s += "\f";
    s += std::string(69, ' ') + "Page " + std::to_string(page) + "\n";
    // Centres the title on 80 columns: the 30 characters of "Data Dictionary Summary Report" give
    // (80 - 30) / 2 = 25 spaces. A title wider than 80 would make pad negative, hence the guard
    // below.
    int pad = (80 - (int)title.size()) / 2;
    s += std::string(pad > 0 ? pad : 0, ' ') + title + "\n";
    s += std::string(79, '=') + "\n";
    if (!heading.empty()) s += heading + "\n";
    return s;
}

}  // namespace

// The numbers compared here are lines written per call. Page numbers run on over both reports, so
// the second one starts as page 2 in the same file.
TEST(ReportText, OneFilePagesEveryReportAndNumbersPages)
{
    ScratchDir dir("rt-onefile");
    std::string file = dir.file("all.txt");
    ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
    EXPECT_EQ(3, reporttextReportBegin(REPORT_DICTIONARY, 0));
    // Three lines: a blank one, the name with its kind, and the place. The folder part of the path
    // is dropped, so "/src/app/main.c" prints as "main.c".
    EXPECT_EQ(3, reporttextDictionaryEntry("main", "Function", "/src/app/main.c", "3"));
    // Without a file there is no place line, so the count falls to two.
    EXPECT_EQ(2, reporttextDictionaryEntry("ext", "Global Object", nullptr, "0"));
    EXPECT_EQ(0, reporttextReportEnd());
    // The column heading adds a fourth line. The 6 is the width of the padded name "main  ", and
    // the heading is indented one column more, by 7 spaces.
    EXPECT_EQ(4, reporttextReportBegin(REPORT_FUNCTION_COMPLEXITY, 6));
    EXPECT_EQ(1, reporttextFunctionComplexityEntry("main  ", 3, 2, 4));
    reporttextReportEnd();
    EXPECT_EQ(0, reporttextEnd());
    EXPECT_EQ(nullptr, reporttextFailedFile());

    std::string want = pageHead(1, "Data Dictionary Summary Report") +
                       "\nmain   (Function)\n   [main.c, 3]\n"
                       "\next   (Global Object)\n" +
                       pageHead(2, "Function Complexity Report", "       Cyclomatic  Modified  Strict") +
                       "main       3         2         4\n";
    EXPECT_EQ(want, readFile(file));
}

// Tries both sides of the page limit: an entry of three lines either fits whole or moves whole to
// the next page.
TEST(ReportText, AnEntryIsNotSplitOverTwoPages)
{
    // The head leaves the page count at 4; each reference line adds one.
    for (int fill : {53, 54}) {
        ScratchDir dir("rt-need");
        std::string file = dir.file("all.txt");
        ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
        reporttextReportBegin(REPORT_DICTIONARY, 0);
        // A reference line has no blank line before it, so 53 of them bring the count from 4 to 57
        // and 54 bring it to 58.
        for (int i = 0; i < fill; i++) reporttextXrefRefLine("Use     ", "a.c", "1", "f", 0);
        reporttextDictionaryEntry("x", "Macro", "a.c", "1");
        reporttextReportEnd();
        reporttextEnd();
        std::string text = readFile(file);
        // Starting on line 58 with three lines to write moves the entry on.
        bool newPage = text.find('\f') != std::string::npos;
        EXPECT_EQ(fill == 54, newPage) << "fill " << fill;
        if (newPage) {
            // The new page repeats the report's head under its own number, and the entry keeps its
            // leading blank line below it.
            EXPECT_NE(std::string::npos, text.find(pageHead(2, "Data Dictionary Summary Report") + "\nx   (Macro)\n"));
        }
    }
}

// Checks the page length on single lines, where no entry has to be kept together and so each page
// can fill up.
TEST(ReportText, PagesHoldAtMostFiftyNineWrittenLines)
{
    ScratchDir dir("rt-pagelen");
    std::string file = dir.file("all.txt");
    ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
    reporttextReportBegin(REPORT_OBJECT_XREF, 0);
    for (int i = 0; i < 200; i++) reporttextXrefRefLine("Set     ", "a.c", "7", "g", 2);
    reporttextReportEnd();
    reporttextEnd();
    std::string text = readFile(file);
    size_t start = 0;
    int pages = 0;
    // Cuts the text at its form feeds and counts newlines in each piece; the form feed itself
    // belongs to neither page.
    while (start < text.size()) {
        size_t ff = text.find('\f', start);
        std::string page = text.substr(start, ff == std::string::npos ? std::string::npos : ff - start);
        int lines = 0;
        for (char c : page) lines += c == '\n';
        EXPECT_LE(lines, 59);
        pages++;
        // The last page has no form feed after it. Without this break, start would become npos +
        // 1, which is 0, and the loop would begin again.
        if (ff == std::string::npos) break;
        start = ff + 1;
    }
    // Three head lines and 56 references make the 59. Three full pages hold 168 lines, and the
    // remaining 32 need a fourth.
    EXPECT_EQ(4, pages);  // 200 lines at 56 a page
    EXPECT_NE(std::string::npos, text.find("    Set      [a.c, 7]     g\n"));
}

TEST(ReportText, DeclaredAsCutsLongTypeTexts)
{
    ScratchDir dir("rt-declared");
    std::string file = dir.file("all.txt");
    // The two lengths on either side of the limit: 63 characters print whole, 64 are cut. The
    // different last letters of t64 show which characters the cut removes.
    std::string t63(63, 't'), t64(62, 'u');
    t64 += "vw";
    ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
    reporttextReportBegin(REPORT_TYPE_XREF, 0);
    EXPECT_EQ(3, reporttextXrefEntry("a", "Typedef Type", t63.c_str()));
    EXPECT_EQ(3, reporttextXrefEntry("b", "Typedef Type", t64.c_str()));
    // With no type text the "Declared as" line is left out, leaving the blank line and the name.
    EXPECT_EQ(2, reporttextXrefEntry("c", "Struct Type", nullptr));
    EXPECT_EQ(3, reporttextMacroXrefEntry("M", "1"));
    EXPECT_EQ(2, reporttextIncludeXrefEntry("stdio.h"));
    reporttextReportEnd();
    reporttextEnd();
    std::string text = readFile(file);
    EXPECT_NE(std::string::npos, text.find("\na   (Typedef Type)\n  Declared as: " + t63 + "\n"));
    // The cut keeps 61 characters and adds three dots, so the result is again 64 long; the last
    // 'u' and "vw" are gone.
    EXPECT_NE(std::string::npos, text.find("\nb   (Typedef Type)\n  Declared as: " + std::string(61, 'u') + "...\n"));
    EXPECT_NE(std::string::npos, text.find("\nc   (Struct Type)\n\nM\n  Declared as: 1\n\nstdio.h\n"));
}

TEST(ReportText, InvocationTreeAndGroupedReports)
{
    ScratchDir dir("rt-tree");
    std::string file = dir.file("all.txt");
    ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
    reporttextReportBegin(REPORT_INVOCATION_TREE, 0);
    // Depth 0 starts a new tree with a blank line before the name, so it counts two lines; deeper
    // calls add one line each, marked with a bar.
    EXPECT_EQ(2, reporttextInvocationEntry(0, "main"));
    EXPECT_EQ(1, reporttextInvocationEntry(1, "helper"));
    EXPECT_EQ(1, reporttextInvocationEntry(1, "printf"));
    EXPECT_EQ(0, reporttextInvocationEntryEnd());
    reporttextReportEnd();
    reporttextReportBegin(REPORT_UNUSED_FUNCTIONS, 0);
    EXPECT_EQ(2, reporttextUnusedFileHeading("util.c"));
    EXPECT_EQ(1, reporttextUnusedEntry("spare", "12", 3));
    EXPECT_EQ(0, reporttextUnusedGroupEnd());
    reporttextReportEnd();
    reporttextReportBegin(REPORT_PROJECT_METRICS, 0);
    // 4000000000 is above 2147483647, the largest 32-bit signed value, so a signed conversion on
    // the way to the file would show as a wrong number.
    EXPECT_EQ(4, reporttextProjectMetricsEntry(1, 2, 3, 4000000000u));
    reporttextReportEnd();
    reporttextEnd();
    std::string text = readFile(file);
    EXPECT_NE(std::string::npos, text.find("\nmain\n| helper\n| printf\n"));
    EXPECT_NE(std::string::npos, text.find("\nutil.c\n    spare    12\n"));
    EXPECT_NE(std::string::npos, text.find("Classes:   1\nFiles:     2\nFunctions: 3\nLines:     4000000000\n"));
}

// The entry functions take the blank count before code and comment, but the columns print it after
// them. Different values in each row make a swapped pair visible.
TEST(ReportText, MetricRowsKeepTheirColumnOrder)
{
    ScratchDir dir("rt-metrics");
    std::string file = dir.file("all.txt");
    ASSERT_EQ(0, reporttextBegin(file.c_str(), nullptr, nullptr));
    reporttextReportBegin(REPORT_FUNCTION_METRICS, 4);
    // Arguments: lines, blank, code, comment; printed lines, code, comment, blank.
    reporttextFunctionMetricsEntry("fn  ", 10, 1, 7, 2);
    reporttextReportEnd();
    reporttextReportBegin(REPORT_FILE_METRICS, 3);
    // The arguments 20, 2, 15, 3, 4 must print as 20, 15, 3, 2, 4: blank moves behind comment, and
    // the function count stays last.
    reporttextFileMetricsEntry("a.c", 20, 2, 15, 3, 4);
    reporttextReportEnd();
    reporttextReportBegin(REPORT_FILE_AVERAGE_METRICS, 3);
    // Three complexity averages come first, then lines, blank, code and comment: 40, 5, 30, 6
    // print as 40, 30, 6, 5.
    reporttextFileAverageMetricsEntry("a.c", 1, 2, 3, 40, 5, 30, 6);
    reporttextReportEnd();
    reporttextEnd();
    std::string text = readFile(file);
    EXPECT_NE(std::string::npos, text.find("     Lines   Code  Comment  Blank\nfn      10      7      2      1\n"));
    EXPECT_NE(std::string::npos,
              text.find("    Lines   Code  Comment  Blank  Functions\na.c    20     15      3      2      4\n"));
    EXPECT_NE(std::string::npos, text.find("    Cyclomatic  Modified  Strict  Lines   Code  Comment  Blank\n"
                                           "a.c     1         2         3        40     30      6      5\n"));
}

// In this mode each report gets its own file, named from the prefix and an extension for the
// report kind, with no "Page" line and no form feed.
TEST(ReportText, SeparateFilesHaveNoPaging)
{
    ScratchDir dir("rt-separate");
    std::string out = dir.file("out");
    ASSERT_EQ(0, ::mkdir(out.c_str(), 0755));
    ASSERT_EQ(0, reporttextBegin(nullptr, out.c_str(), "proj"));
    reporttextReportBegin(REPORT_DICTIONARY, 0);
    reporttextDictionaryEntry("main", "Function", "main.c", "3");
    reporttextReportEnd();
    // A report without entries still has to produce its file, proj.max.
    reporttextReportBegin(REPORT_MACRO_XREF, 0);
    reporttextReportEnd();
    EXPECT_EQ(0, reporttextEnd());
    EXPECT_EQ(std::vector<std::string>({"proj.dic", "proj.max"}), reporttest::listDir(out));
    std::string title = "Data Dictionary Summary Report";
    // The same centring as in pageHead, written out: 25 spaces before the 30-character title.
    EXPECT_EQ(std::string(25, ' ') + title + "\n" + std::string(79, '=') + "\n\nmain   (Function)\n   [main.c, 3]\n",
              readFile(out + "/proj.dic"));
}

// With no folder to put in front, the file name must be relative to the working directory, not
// start at the root.
TEST(ReportText, PrefixWithoutFolderWritesIntoTheCurrentFolder)
{
    ScratchDir dir("rt-nofolder");
    InDir in(dir.path());
    ASSERT_EQ(0, reporttextBegin(nullptr, "", "proj"));
    reporttextReportBegin(REPORT_UNUSED_OBJECTS, 0);
    reporttextReportEnd();
    EXPECT_EQ(0, reporttextEnd());
    EXPECT_TRUE(reporttest::fileExists(dir.file("proj.uob")));
}

TEST(ReportText, BlankPrefixesFailTheRunAtItsBeginAndWriteNothing)
{
    ScratchDir dir("rt-blank");
    std::string out = dir.file("out");
    ASSERT_EQ(0, ::mkdir(out.c_str(), 0755));
    // The last case is not blank as a whole: only the part after its slash is, and that part would
    // be the file's name.
    for (const char* prefix : {"", "  ", "sub/ \t"}) {
        SCOPED_TRACE(std::string("prefix '") + prefix + "'");
        EXPECT_EQ(1, reporttextBegin(nullptr, out.c_str(), prefix));
        // Two lines instead of three, because separate files have no "Page" line. The writer
        // counts as usual although the run has already failed.
        EXPECT_EQ(2, reporttextReportBegin(REPORT_OBJECT_XREF, 0));  // counts go on
        reporttextReportEnd();
        reporttextReportBegin(REPORT_MACRO_XREF, 0);
        reporttextReportEnd();
        EXPECT_EQ(1, reporttextEnd());
        ASSERT_NE(nullptr, reporttextFailedFile());
        // The name ends in .dic although no dictionary report is begun here: the failure was
        // recorded by reporttextBegin, before any report was chosen.
        EXPECT_EQ(out + "/" + prefix + ".dic", std::string(reporttextFailedFile()));
        EXPECT_TRUE(reporttest::listDir(out).empty());
    }
}

TEST(ReportText, FilesThatCannotBeWrittenAreReported)
{
    ScratchDir dir("rt-fail");
    std::string missing = dir.file("no/such/folder/r.txt");
    // One-file mode opens its output at the begin, so a missing folder shows there at once, and
    // the end reports the failure again.
    EXPECT_EQ(1, reporttextBegin(missing.c_str(), nullptr, nullptr));
    EXPECT_EQ(3, reporttextReportBegin(REPORT_DICTIONARY, 0));  // counts go on
    reporttextReportEnd();
    EXPECT_EQ(1, reporttextEnd());
    ASSERT_NE(nullptr, reporttextFailedFile());
    EXPECT_EQ(missing, reporttextFailedFile());

    // A separate report file in a missing folder.
    std::string folder = dir.file("gone");
    // Separate files are opened report by report, so this begin succeeds and the missing folder
    // shows only in the result of reporttextEnd.
    EXPECT_EQ(0, reporttextBegin(nullptr, folder.c_str(), "p"));
    reporttextReportBegin(REPORT_OBJECT_XREF, 0);
    reporttextReportEnd();
    EXPECT_EQ(1, reporttextEnd());
    EXPECT_EQ(folder + "/p.obx", std::string(reporttextFailedFile()));

    // A device at the name is refused: renaming over it would destroy it.
    EXPECT_EQ(1, reporttextBegin("/dev/full", nullptr, nullptr));
    reporttextReportBegin(REPORT_DICTIONARY, 0);
    reporttextReportEnd();
    EXPECT_EQ(1, reporttextEnd());
    EXPECT_EQ(std::string("/dev/full"), reporttextFailedFile());
    struct stat sb;
    // The refusal must also leave the device in place: the name still has to be a character device
    // afterwards.
    EXPECT_TRUE(::stat("/dev/full", &sb) == 0 && S_ISCHR(sb.st_mode));

    // The next run starts clean.
    EXPECT_EQ(0, reporttextBegin(dir.file("ok.txt").c_str(), nullptr, nullptr));
    EXPECT_EQ(0, reporttextEnd());
    // The failed name from the run before must be gone, and a run without any report still ends
    // well.
    EXPECT_EQ(nullptr, reporttextFailedFile());
}
