// Metrics file: golden output of the fixture, quoting, progress, stop and
// output failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "reports/report.h"
#include "reports/reportmetrics.h"
#include "reports/support/reportfixture.h"
#include "reports/support/reporttest.h"

using namespace reporttest;

namespace {

const char* kTitleRow = "Kind,Name,AvgCyclomatic,AvgCyclomaticModified,AvgCyclomaticStrict,AvgLines,AvgLinesBlank,"
                        "AvgLinesCode,AvgLinesComment,CountFunctions,Cyclomatic,CyclomaticModified,CyclomaticStrict,"
                        "Lines,LinesBlank,LinesCode,LinesComment\n";

struct Calls {
    std::vector<std::pair<unsigned long, float>> seen;
    int stopAt = 0;  // 1-based call that answers "stop"; 0 never
};
Calls calls;

int record(const char* name, const char* log, unsigned long count, float fraction)
{
    EXPECT_EQ(nullptr, name);
    EXPECT_EQ(nullptr, log);
    calls.seen.emplace_back(count, fraction);
    return (int)calls.seen.size() == calls.stopAt ? 1 : 0;
}

class ReportMetrics : public ::testing::Test {
protected:
    void SetUp() override { reportInit(); }
    void TearDown() override { closeDatabase(); }
    ScratchDir dir{"metrics"};
};

}  // namespace

TEST_F(ReportMetrics, FixtureMatchesGoldenFile)
{
    std::string db = dir.file("fixture.kdb");
    ASSERT_TRUE(writeFixtureDatabase(db));
    ASSERT_TRUE(openDatabase(db));
    std::string out = dir.file("m.csv");
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 1, 0, nullptr));
    std::string text = readFile(out);
    EXPECT_EQ(0u, text.find(kTitleRow));
    EXPECT_TRUE(matchesGolden(text, "fixture_metrics.csv"));

    // Without the title row the rows are the same.
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 0, 0, nullptr));
    EXPECT_EQ(text.substr(std::string(kTitleRow).size()), readFile(out));
}

TEST_F(ReportMetrics, EmptyDatabaseGivesTitleRowOnly)
{
    std::string db = dir.file("empty.kdb");
    ASSERT_TRUE(writeEmptyDatabase(db));
    ASSERT_TRUE(openDatabase(db));
    std::string out = dir.file("m.csv");
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 1, 100, record));
    EXPECT_EQ(kTitleRow, readFile(out));
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 0, 100, record));
    EXPECT_EQ("", readFile(out));
}

TEST_F(ReportMetrics, NamesWithCommasQuotesOrLineEndsAreQuoted)
{
    std::string db = dir.file("names.kdb");
    ASSERT_TRUE(writeFunctionsDatabase(db, {"plain", "a,b", "say\"hi\"", "two\nlines"}));
    ASSERT_TRUE(openDatabase(db));
    std::string out = dir.file("m.csv");
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 0, 0, nullptr));
    std::string text = readFile(out);
    const char* tail = ",0,0,0,0,0,0,0,0,1,1,1,2,0,2,0\n";
    EXPECT_NE(std::string::npos, text.find(std::string("Function,plain") + tail));
    EXPECT_NE(std::string::npos, text.find(std::string("Function,\"a,b\"") + tail));
    EXPECT_NE(std::string::npos, text.find(std::string("Function,\"say\"\"hi\"\"\"") + tail));
    EXPECT_NE(std::string::npos, text.find(std::string("Function,\"two\nlines\"") + tail));
    EXPECT_NE(std::string::npos, text.find("CodeFile,many.c,"));
}

TEST_F(ReportMetrics, ProgressEveryStepRowsCountingTheTitleRow)
{
    std::string db = dir.file("many.kdb");
    ASSERT_TRUE(writeFunctionsDatabase(db, 248));  // + one code file + title = 250 rows
    ASSERT_TRUE(openDatabase(db));
    std::string out = dir.file("m.csv");
    calls = Calls();
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 1, 100, record));
    ASSERT_EQ(2u, calls.seen.size());
    EXPECT_EQ(100ul, calls.seen[0].first);
    EXPECT_FLOAT_EQ(0.4f, calls.seen[0].second);
    EXPECT_EQ(200ul, calls.seen[1].first);
    EXPECT_FLOAT_EQ(0.8f, calls.seen[1].second);

    // Step 0 makes no calls.
    calls = Calls();
    ASSERT_EQ(0, reportmetricsWrite(out.c_str(), 1, 0, record));
    EXPECT_TRUE(calls.seen.empty());
}

// A stopped export would be a file of part of the rows: the old file stays
// byte for byte, and nothing is left beside it.
TEST_F(ReportMetrics, StopKeepsTheOldFile)
{
    std::string db = dir.file("many.kdb");
    ASSERT_TRUE(writeFunctionsDatabase(db, 248));
    ASSERT_TRUE(openDatabase(db));
    std::string out = dir.file("m.csv");
    writeFile(out, "the export before\n");
    calls = Calls();
    calls.stopAt = 1;
    EXPECT_EQ(1, reportmetricsWrite(out.c_str(), 1, 100, record));
    EXPECT_EQ(1u, calls.seen.size());
    EXPECT_EQ("the export before\n", readFile(out));
    EXPECT_EQ((std::vector<std::string>{"m.csv", "many.kdb"}), listDir(dir.path()));

    // The export that runs to its end replaces it.
    calls = Calls();
    EXPECT_EQ(0, reportmetricsWrite(out.c_str(), 1, 100, record));
    std::string text = readFile(out);
    int rows = 0;
    for (char c : text) rows += c == '\n';
    EXPECT_EQ(250, rows);
}

TEST_F(ReportMetrics, FilesThatCannotBeWrittenFail)
{
    std::string db = dir.file("fixture.kdb");
    ASSERT_TRUE(writeFixtureDatabase(db));
    ASSERT_TRUE(openDatabase(db));
    // A missing folder is made; one that cannot be (a file in its way) fails.
    EXPECT_EQ(0, reportmetricsWrite(dir.file("missing/m.csv").c_str(), 1, 0, nullptr));
    EXPECT_EQ(1, reportmetricsWrite(dir.file("fixture.kdb/m.csv").c_str(), 1, 0, nullptr));
    EXPECT_EQ(1, reportmetricsWrite(nullptr, 1, 0, nullptr));
    // The rows only fail when the buffered text reaches the full device.
    EXPECT_EQ(1, reportmetricsWrite("/dev/full", 1, 0, nullptr));
}
