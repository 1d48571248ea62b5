// The texts of the analysis and report windows, without a display: the
// project and database lines, the report lines with their out-of-date words
// over file times set with utime, and the report options' field rules.
#include "gui/project/progresspanel.h"
#include "gui/project/reportoptions.h"
#include "tests/gui/support/guisample.h"

#include <gtest/gtest.h>

namespace {

const FreshTime T0 = 1700000000;  // a time in 2023

std::string makeFile(const std::string& path, FreshTime when)
{
    EXPECT_TRUE(guiWriteFileAt(path, time_t(when)));
    return path;
}

std::string ctimeOf(FreshTime t)
{
    time_t v = time_t(t);
    return ctime(&v);
}

}  // namespace

TEST(ProgressTexts, ProjectStatusLines)
{
    std::string db = ctimeOf(T0);
    std::string project = ctimeOf(T0 + 60);
    project.pop_back();  // the project line drops the line feed

    ProgressStatusLines none = progressProjectStatus("/p/demo.kdb", -1, T0);
    EXPECT_EQ("Database: /p/demo.kdb", none[0]);
    EXPECT_EQ("Database Does Not Yet Exist", none[1]);
    EXPECT_EQ("", none[2]);

    ProgressStatusLines modified = progressProjectStatus("/p/demo.kdb", T0, T0 + 60);
    EXPECT_EQ("Database Updated: " + db, modified[1]);  // with its line feed
    EXPECT_EQ("Project  Updated: " + project + "  (Modified)", modified[2]);

    ProgressStatusLines current = progressProjectStatus("/p/demo.kdb", T0 + 60, T0 + 60);
    EXPECT_EQ("Project  Updated: " + project, current[2]);

    EXPECT_EQ("Project has not been saved", progressProjectStatus("x", T0, 0)[2]);
    EXPECT_EQ("Project has not been saved", progressProjectStatus("x", T0, -1)[2]);
}

TEST(ProgressTexts, ReportStatusLinesNameWhatIsOutOfDate)
{
    std::string dir = guiTempDir();
    std::string html = makeFile(dir + "/index.html", T0 + 10);
    std::string oldText = makeFile(dir + "/old.txt", T0 - 10);
    makeFile(dir + "/sep.dic", T0 - 10);
    std::string missing = dir + "/missing.txt";

    ProgressReportSettings s;
    s.htmlIndexFile = html;
    s.textReportFile = oldText;
    s.separatePrefix = dir + "/sep";
    s.databaseTime = T0;

    // Nothing selected.
    ProgressStatusLines lines = progressReportStatus(s);
    EXPECT_EQ("No Reports are Selected", lines[0]);
    EXPECT_EQ("No Reports to be Generated", lines[1]);
    EXPECT_EQ("", lines[2]);

    // HTML alone, up to date.
    s.html = true;
    lines = progressReportStatus(s);
    EXPECT_EQ("Generate: HTML    Generated: " + ctimeOf(T0 + 10), lines[0]);
    EXPECT_EQ("", lines[1]);
    EXPECT_EQ("All Selected Reports are up to date.", lines[2]);

    // HTML and an old text file: one word of 13 characters reads "is".
    s.reportText = s.textOneFile = true;
    lines = progressReportStatus(s);
    EXPECT_EQ("Generate: Report File    Generated: " + ctimeOf(T0 - 10), lines[1]);
    EXPECT_EQ("Report File, is currently out of date. ", lines[2]);

    // Only the separate files' prefix out of date: its word is 14
    // characters long, which reads "are".
    s.textOneFile = false;
    s.textSeparate = true;
    lines = progressReportStatus(s);
    EXPECT_EQ("Generate: Prefix Files    Generated: " + ctimeOf(T0 - 10), lines[1]);
    EXPECT_EQ("Prefix Files, are currently out of date. ", lines[2]);

    // A missing HTML index alone.
    s.reportText = s.textSeparate = false;
    s.htmlIndexFile = dir + "/none/index.html";
    lines = progressReportStatus(s);
    EXPECT_EQ("Generate: HTML    Generated: Has Not Been Generated", lines[0]);
    EXPECT_EQ("Html Files, is currently out of date. ", lines[2]);

    // Text without HTML takes the "Updated" wording on line 1.
    s.html = false;
    s.reportText = s.textOneFile = true;
    s.textReportFile = missing;
    lines = progressReportStatus(s);
    EXPECT_EQ("Generate: Report File    Updated: Has Not Been Generated", lines[0]);

    // No database: the words, then why nothing can be generated.
    s.databaseTime = -1;
    lines = progressReportStatus(s);
    EXPECT_EQ("Report File, Can NOT generate Reports, No Project Database Found", lines[2]);
}

TEST(ProgressTexts, TheReportWindowAndTheStatusPanelJudgeOneSecondAlike)
{
    // A report of the database's own second, and one a second later: the
    // report window's words and the status panel's flag agree on both.
    std::string dir = guiTempDir();
    for (FreshTime offset : {FreshTime(0), FreshTime(1)}) {
        SCOPED_TRACE(offset);
        std::string html = makeFile(dir + "/index.html", T0 + offset);
        ProgressReportSettings s;
        s.html = true;
        s.htmlIndexFile = html;
        s.databaseTime = T0;
        FreshReports r;
        r.html = true;
        r.htmlIndex = html;
        bool current = freshReports(r, T0);
        EXPECT_EQ(offset > 0, current);
        EXPECT_EQ(current ? "All Selected Reports are up to date." : "Html Files, is currently out of date. ",
                  progressReportStatus(s)[2]);
    }
}

TEST(ProgressTexts, BarValueAndPercent)
{
    EXPECT_EQ(0, progressBarValue(0.0f));
    EXPECT_EQ(15000, progressBarValue(0.5f));
    EXPECT_EQ(30000, progressBarValue(1.0f));
    EXPECT_EQ(" 50%", progressPercentText(0.5f));
    EXPECT_EQ("100%", progressPercentText(1.0f));
}

TEST(ReportOptionFields, TextFileNameAndSplitSize)
{
    struct {
        const char* in;
        const char* out;
    } names[] = {{"report", "report.txt"},
                 {"report.txt", "report.txt"},
                 {"report.txt.bak", "report.txt.bak"},
                 {"out/report.text", "out/report.text.txt"},
                 {"", ""}};
    for (const auto& n : names) EXPECT_EQ(n.out, reportTextFileName(n.in)) << n.in;
    EXPECT_EQ(0, reportFieldInt(""));
    EXPECT_EQ(0, reportFieldInt("abc"));
    EXPECT_EQ(250, reportFieldInt("  250"));
    EXPECT_EQ(-5, reportFieldInt("-5x"));
}
