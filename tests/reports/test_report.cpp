// Report registry and generation: golden text reports of the fixture,
// selection and settings, progress, cancel and output failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <tuple>
#include <vector>

#include "reports/report.h"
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

int record(const char *name, const char *log, unsigned long count, float fraction) {
  rec.calls.push_back(Call{name ? name : "", log ? log : "", name != nullptr, log != nullptr,
                           count, fraction});
  return (int)rec.calls.size() == rec.cancelAt ? 1 : 0;
}

void selectAll(void) {
  int count = 0;
  const char **titles = nullptr;
  reportNames(&count, &titles);
  ASSERT_EQ(REPORT_COUNT, count);
  reportSelect(count, titles);
}

class Report : public ::testing::Test {
 protected:
  void SetUp() override {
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

TEST_F(Report, NamesAreTheFifteenTitlesInRowOrder) {
  int count = 0;
  const char **titles = nullptr;
  reportNames(&count, &titles);
  ASSERT_EQ(15, count);
  EXPECT_STREQ("Data Dictionary", titles[0]);
  EXPECT_STREQ("Function High Complexity", titles[8]);
  EXPECT_STREQ("Unused Objects", titles[14]);
}

TEST_F(Report, AllTextReportsInOneFileMatchGoldenFile) {
  selectAll();
  std::string out = dir.file("all.txt");
  reportSetText(out.c_str());
  ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
  EXPECT_TRUE(matchesGolden(readFile(out), "fixture_all.txt"));
}

TEST_F(Report, SeparateTextFilesMatchGoldenFiles) {
  selectAll();
  std::string folder = dir.file("sep");
  reportSetSeparate(folder.c_str(), "proj");
  ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
  std::vector<std::string> want = {"proj.dic", "proj.fam", "proj.fme", "proj.inc", "proj.inv",
                                   "proj.jme", "proj.max", "proj.obx", "proj.pme", "proj.puc",
                                   "proj.pux", "proj.tyx", "proj.ufu", "proj.uob"};
  ASSERT_EQ(want, listDir(folder));
  for (const std::string &name : want) {
    std::string text = readFile(folder + "/" + name);
    EXPECT_EQ(std::string::npos, text.find('\f')) << name;
    EXPECT_EQ(std::string::npos, text.find("Page")) << name;
    EXPECT_TRUE(matchesGolden(text, "fixture_sep/" + name)) << name;
  }
}

TEST_F(Report, PrefixWithoutFolderWritesIntoTheCurrentFolder) {
  InDir in(dir.path());
  reportSelect(0, nullptr);
  reportEnable("Project Metrics");
  reportSetSeparate("", "p");
  ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
  EXPECT_TRUE(fileExists(dir.file("p.jme")));
}

TEST_F(Report, MetricNameColumnMarksOnlyNamesThatWereCut) {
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
  EXPECT_NE(std::string::npos,
            text.find("\n" + std::string(25, ' ') + " Cyclomatic  Modified  Strict\n"));
}

TEST_F(Report, SelectionAndOutputsAreConsumedByARun) {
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

TEST_F(Report, TextFileAndSeparateFilesReplaceEachOther) {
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

TEST_F(Report, EnablingOneReportWritesItsFullTable) {
  reportSelect(0, nullptr);
  reportEnable("File Average Metrics");
  std::string out = dir.file("fam.txt");
  reportSetText(out.c_str());
  ASSERT_EQ(REPORT_OK, reportGenerate(100, nullptr));
  std::string text = readFile(out);
  EXPECT_NE(std::string::npos, text.find("File Average Metrics Report"));
  for (const char *f : {"\nmain.c ", "\nutil.c ", "\nutil.h "})
    EXPECT_NE(std::string::npos, text.find(f)) << f;
}

TEST_F(Report, ProgressReportsStepsOfTheRun) {
  reportSelect(0, nullptr);
  reportEnable("Data Dictionary");
  reportEnable("Unused Objects");
  reportSetText(dir.file("p.txt").c_str());
  ASSERT_EQ(REPORT_OK, reportGenerate(100, record));
  ASSERT_EQ(3u, rec.calls.size());
  // Without HTML output: steps 1 and 2 of 15.
  EXPECT_EQ("Data Dictionary", rec.calls[0].name);
  EXPECT_EQ("Generate Data Dictionary Report", rec.calls[0].log);
  EXPECT_EQ(0ul, rec.calls[0].count);
  EXPECT_FLOAT_EQ(0.0f, rec.calls[0].fraction);
  EXPECT_EQ("Unused Objects", rec.calls[1].name);
  EXPECT_EQ("Generate Unused Objects Report", rec.calls[1].log);
  EXPECT_FLOAT_EQ(1.0f / 15, rec.calls[1].fraction);
  EXPECT_FALSE(rec.calls[2].hasName);
  EXPECT_FALSE(rec.calls[2].hasLog);
  EXPECT_EQ(0ul, rec.calls[2].count);
  EXPECT_FLOAT_EQ(1.0f, rec.calls[2].fraction);
}

TEST_F(Report, ProgressCountsAreMultiplesOfTheStep) {
  closeDatabase();
  std::string many = dir.file("many.kdb");
  ASSERT_TRUE(writeFunctionsDatabase(many, 250));
  ASSERT_TRUE(openDatabase(many));
  for (unsigned long step : {100ul, 0ul}) {  // a step of 0 counts as 1
    rec = Recorder();
    reportSelect(0, nullptr);
    reportEnable("Function Metrics");
    reportSetText(dir.file("fm.txt").c_str());
    ASSERT_EQ(REPORT_OK, reportGenerate(step, record));
    unsigned long unit = step ? step : 1;
    std::vector<unsigned long> counts;
    float lastFraction = 0;
    for (size_t i = 1; i + 1 < rec.calls.size(); i++) {
      EXPECT_FALSE(rec.calls[i].hasName);
      EXPECT_EQ(0ul, rec.calls[i].count % unit);
      EXPECT_GE(rec.calls[i].fraction, lastFraction);
      EXPECT_LT(rec.calls[i].fraction, 1.0f / 15 + 1e-6f);
      lastFraction = rec.calls[i].fraction;
      counts.push_back(rec.calls[i].count);
    }
    // 4 head lines then one line per function: 254 lines.
    if (step == 100) {
      EXPECT_EQ((std::vector<unsigned long>{100, 200}), counts);
    } else {
      EXPECT_LT(100u, counts.size());
    }
  }
}

TEST_F(Report, CancelStopsTheRunAndResetsItsSettings) {
  selectAll();
  std::string out = dir.file("c.txt");
  reportSetText(out.c_str());
  rec.cancelAt = 1;  // the start call of the first report
  EXPECT_EQ(REPORT_CANCELLED, reportGenerate(100, record));
  ASSERT_EQ(1u, rec.calls.size());  // no further report, no final call
  std::string text = readFile(out);
  EXPECT_NE(std::string::npos, text.find("Data Dictionary Summary Report"));
  EXPECT_EQ(std::string::npos, text.find("\nmain   (Function)"));
  EXPECT_EQ(std::string::npos, text.find("Object Cross Reference Report"));
  for (int row = 0; row < REPORT_COUNT; row++) EXPECT_EQ(0, reportEnabled(row));
}

TEST_F(Report, FilesThatCannotBeWrittenFailTheRun) {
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

#if __has_include("reports/reporthtml.h")
TEST_F(Report, HtmlRunsAnnotateFirstAndCountSixteenSteps) {
  reportSelect(0, nullptr);
  reportEnable("Data Dictionary");
  reportSetHtml(dir.file("html").c_str(), 0, 0);
  ASSERT_EQ(REPORT_OK, reportGenerate(100, record));
  ASSERT_LE(3u, rec.calls.size());
  EXPECT_EQ("Annotate Source Files", rec.calls[0].name);
  EXPECT_EQ("Annotate Source Files", rec.calls[0].log);
  EXPECT_FLOAT_EQ(0.0f, rec.calls[0].fraction);
  bool found = false;
  for (const Call &c : rec.calls) {
    if (c.name != "Data Dictionary") continue;
    found = true;
    EXPECT_FLOAT_EQ(1.0f / 16, c.fraction);  // step 2 of 16
  }
  EXPECT_TRUE(found);
  EXPECT_FLOAT_EQ(1.0f, rec.calls.back().fraction);
  EXPECT_TRUE(fileExists(dir.file("html/index.html")));
  EXPECT_TRUE(fileExists(dir.file("html/dictionary.html")));
}

TEST_F(Report, CancelDuringAnnotationStillClosesTheSet) {
  selectAll();
  reportSetHtml(dir.file("html").c_str(), 1, 0);
  rec.cancelAt = 1;
  EXPECT_EQ(REPORT_CANCELLED, reportGenerate(100, record));
  EXPECT_EQ(1u, rec.calls.size());
  EXPECT_TRUE(fileExists(dir.file("html/table_of_contents.html")));
  EXPECT_TRUE(fileExists(dir.file("html/entity_index.html")));
  EXPECT_FALSE(fileExists(dir.file("html/dictionary_A.html")));
}
#endif
