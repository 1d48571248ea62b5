// kenreport, run as the real program: command line, messages, exit status
// and every file it writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

// The report tests' fixture database and helpers, shared so that both
// compare with the same golden files.
#include "reports/support/reportfixture.cpp"  // NOLINT(bugprone-suspicious-include)
#include "reports/support/reporttest.cpp"     // NOLINT(bugprone-suspicious-include)

using namespace reporttest;

namespace {

struct Result {
  int status = -1;
  std::string out;
};

// Runs kenreport in folder cwd with the arguments; stdout and stderr are
// captured together.
Result run(const std::string &cwd, const std::vector<std::string> &args) {
  Result r;
  r.status = testfs::runProgram("kenreport", args, cwd, &r.out);
  return r;
}

const std::string kBanner = "kenreport v1.2.6b\n\n";
const std::string kUsage =
    "usage: kenreport -kdb kdbfile | -kdc kdcfile\n"
    "    -html dir            directory to create Html reports in\n"
    "    -htmlall             indicate one Html report per file\n"
    "    -htmlalpha           indicate Html reports are split alphabetically\n"
    "    -htmlsplit num       indicate Html reports are split by number of entities\n"
    "    -metric file         file to create Metrics in\n"
    "    -prefix pref         filename prefix for separate Text reports\n"
    "    -quiet               generate reports quietly\n"
    "    -text file           file to create Text reports in\n"
    "\n";

std::string errorText(const std::string &message) {
  return kBanner + "Error: " + message + "\n" + kUsage;
}

class Kenreport : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(writeFixtureDatabase(dir.file("fixture.kdb"))); }
  ScratchDir dir{"kenreport"};
};

}  // namespace

TEST_F(Kenreport, HelpPrintsBannerAndUsage) {
  for (const char *h : {"-h", "-help", "-HELP"}) {
    Result r = run(dir.path(), {h});
    EXPECT_EQ(0, r.status) << h;
    EXPECT_EQ(kBanner + kUsage, r.out) << h;
  }
}

TEST_F(Kenreport, CommandLineErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "missing database specification (use -kdb or -kdc)"},
      {{"-kdb"}, "missing database file specification after -kdb"},
      {{"-db"}, "missing database file specification after -db"},
      {{"-kdc"}, "missing project file specification after -kdc"},
      {{"-kdb", "a.kdb", "-html", "-q"}, "missing Html directory specification after -html"},
      {{"-kdb", "a.kdb", "-html", "o", "-htmlsplit"},
       "missing Html split value specification after -htmlsplit"},
      {{"-kdb", "a.kdb", "-html", "out", "-htmlsplit", "0"},
       "incorrect Html split value specified after -htmlsplit"},
      {{"-kdb", "a.kdb", "-metric"}, "missing Metric file specification after -metric"},
      {{"-kdb", "a.kdb", "-prefix"}, "missing prefix specification after -prefix"},
      {{"-kdb", "a.kdb", "-text"}, "missing Text filename specification after -text"},
      {{"-kdb", "a.kdb", "-kdc", "p.kdc"}, "cannot specify -kdb and -kdc options together"},
      {{"-kdb", "a.kdb", "-htmlall"}, "must specify -html with -htmlall"},
      {{"-kdb", "a.kdb", "-htmlalpha"}, "must specify -html with -htmlalpha"},
      {{"-kdb", "a.kdb", "-htmlsplit", "5"}, "must specify -html with -htmlsplit"},
      {{"-kdb", "a.kdb", "-html", "h", "-htmlall", "-htmlalpha"},
       "cannot specify -htmlall and -htmlalpha"},
      {{"-kdb", "a.kdb", "-html", "h", "-htmlall", "-htmlsplit", "3"},
       "cannot specify -htmlall and -htmlsplit"},
      {{"-kdb", "a.kdb", "-html", "h", "-htmlalpha", "-htmlsplit", "3"},
       "cannot specify -htmlalpha and -htmlsplit"},
      {{"-kdb", "a.kdb", "-text", "t", "-prefix", "p"}, "cannot specify -text and -prefix"},
      // Quiet runs print the banner with an error all the same.
      {{"-q", "-kdb", "a.kdb", "-text", "t", "-prefix", "p"}, "cannot specify -text and -prefix"},
  };
  for (const Case &c : cases) {
    Result r = run(dir.path(), c.args);
    std::string shown;
    for (const std::string &a : c.args) shown += a + " ";
    EXPECT_EQ(1, r.status) << shown;
    EXPECT_EQ(errorText(c.message), r.out) << shown;
  }
}

TEST_F(Kenreport, UnknownWordsPrintTheirLineBeforeTheBanner) {
  Result r = run(dir.path(), {"-kdb", "a.kdb", "-bogus"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("error: unrecognized option '-bogus'\n\n" + kBanner + kUsage, r.out);
  r = run(dir.path(), {"stray"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("error: unexpected argument 'stray'\n\n" + kBanner + kUsage, r.out);
}

TEST_F(Kenreport, DatabaseAloneWritesAlphabeticHtml) {
  Result r = run(dir.path(), {"-kdb", "fixture.kdb"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(0u, r.out.find(kBanner + "Generating Alphabetic Html to directory:\n  html\n\n"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find("\nGenerate Data Dictionary Report\n"));
  EXPECT_NE(std::string::npos, r.out.find("\nGenerate Unused Objects Report\n"));
  EXPECT_TRUE(fileExists(dir.file("html")));
  EXPECT_TRUE(fileExists(dir.file("html/index.html")));
  EXPECT_NE(std::string::npos, r.out.find("\nAnnotate Source Files\n"));
  EXPECT_FALSE(fileExists(dir.file("fixture.csv")));
}

TEST_F(Kenreport, TextAndMetricsFilesMatchGoldenFiles) {
  Result r = run(dir.path(), {"-KDB", "fixture.kdb", "-Text", "all.txt", "-METRIC", "m.csv", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ("", r.out);
  EXPECT_TRUE(matchesGolden(readFile(dir.file("all.txt")), "fixture_all.txt"));
  EXPECT_TRUE(matchesGolden(readFile(dir.file("m.csv")), "fixture_metrics.csv"));
  EXPECT_FALSE(fileExists(dir.file("html")));
}

TEST_F(Kenreport, GeneratingLinesNameEveryOutput) {
  Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-html", "h", "-htmlsplit", "20", "-prefix",
                              "out/proj", "-metric", "m.csv"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(0u, r.out.find(kBanner +
                           "Generating Split (20) Html to directory:\n  h\n"
                           "Generating Separate Text with prefix:\n  out/proj\n"
                           "Generating Metric file:\n  m.csv\n\n"))
      << r.out;
  EXPECT_EQ(14u, listDir(dir.file("out")).size());
  EXPECT_TRUE(matchesGolden(readFile(dir.file("out/proj.dic")), "fixture_sep/proj.dic"));

  r = run(dir.path(), {"-kdb", "fixture.kdb", "-html", "all", "-htmlall", "-text", "t.txt"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(0u, r.out.find(kBanner +
                           "Generating Html to directory:\n  all\n"
                           "Generating Text to file:\n  t.txt\n\n"))
      << r.out;
}

TEST_F(Kenreport, MetricsAloneWritesNoHtml) {
  Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "m.csv"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(kBanner + "Generating Metric file:\n  m.csv\n\n", r.out);
  EXPECT_TRUE(fileExists(dir.file("m.csv")));
  EXPECT_FALSE(fileExists(dir.file("html")));
}

TEST_F(Kenreport, PrefixWithoutFolderWritesIntoTheCurrentFolder) {
  Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-prefix", "proj", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(fileExists(dir.file("proj.dic")));
  EXPECT_TRUE(fileExists(dir.file("proj.uob")));
}

TEST_F(Kenreport, VerboseProgressUnderTheDebugSwitch) {
  Result r = run(dir.path(), {"-debug", "rep:update", "-kdb", "fixture.kdb", "-text", "t.txt"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("Title: Data Dictionary\nLog: Generate Data Dictionary Report\n"
                       "Line: 0   Percent: 0\n"));
  EXPECT_NE(std::string::npos, r.out.find("Line: 0   Percent: 1\n"));
}

TEST_F(Kenreport, FailuresNameTheFileAndExitNonZero) {
  writeFile(dir.file("plain"), "x");
  Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-text", "plain/r.txt", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("unable to write report file: plain/r.txt"), r.out);

  r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "plain/m.csv", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("unable to write metrics file: plain/m.csv"), r.out);

  r = run(dir.path(), {"-kdb", "missing.kdb", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("unable to open database: missing.kdb"), r.out);

  writeFile(dir.file("bad.kdb"), "this is no database at all");
  r = run(dir.path(), {"-kdb", "bad.kdb", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("database has a bad version or format: bad.kdb"), r.out);
}

// A database cut short inside its last block still gives the reports of
// what could be read, but the run fails and says what was lost, also when
// the lost block is one that none of the requested reports needed.
TEST_F(Kenreport, DamagedDatabaseWritesReportsAndFails) {
  std::string whole = readFile(dir.file("fixture.kdb"));
  ASSERT_GT(whole.size(), 20u);
  writeFile(dir.file("cut.kdb"), whole.substr(0, whole.size() - 1));
  for (const char *output : {"-text", "-metric"}) {
    ::unlink(dir.file("out").c_str());
    Result r = run(dir.path(), {"-kdb", "cut.kdb", output, "out", "-q"});
    EXPECT_EQ(1, r.status) << output;
    std::string head = kBanner + "Error: database is damaged: cut.kdb\n  damaged ";
    EXPECT_EQ(0u, r.out.find(head)) << output << ": " << r.out;
    size_t usage = r.out.find(kUsage);
    ASSERT_NE(std::string::npos, usage) << r.out;
    // One indented line per damaged block between the error and the usage.
    for (size_t at = kBanner.size() + 1; (at = r.out.find('\n', at)) + 1 < usage; ++at)
      EXPECT_EQ("  damaged ", r.out.substr(at + 1, 10)) << r.out;
    EXPECT_TRUE(fileExists(dir.file("out"))) << output;
  }
  Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "out", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
}

TEST_F(Kenreport, ProjectGivesDatabaseAndReportSettings) {
  std::string rows;
  for (const char *key : {"RepLstDatad", "RepLstObj", "RepLstTyp", "RepLstFunc", "RepLstMacro",
                          "RepLstInc", "RepLstInv", "RepFuncCplx", "RepFuncMet", "RepFileMet",
                          "RepFileAvgMet", "RepUnusedFunc", "RepUnusedObj"})
    rows += std::string(key) + ":False\n";
  writeFile(dir.file("p.kdc"),
            "DbFilename:fixture.kdb\nHtml:False\nReport:True\nText:True\n"
            "TextFilename:proj.txt\nMetricsFilename:proj.csv\n" +
                rows + "RepProjMet:True\n");
  // Paths of the project are taken relative to its folder.
  Result r = run(dir.path(), {"-kdc", "p.kdc"});
  EXPECT_EQ(0, r.status) << r.out;
  // The project's metrics file is not kenreport's: only -metric names one.
  EXPECT_EQ(0u, r.out.find(kBanner + "Generating Text to file:\n  " + dir.file("proj.txt") +
                           "\n\nGenerate Project Metrics Report\n"))
      << r.out;
  std::string text = readFile(dir.file("proj.txt"));
  EXPECT_NE(std::string::npos, text.find("Project Metrics Summary Report"));
  EXPECT_EQ(std::string::npos, text.find("Data Dictionary Summary Report"));
  EXPECT_FALSE(fileExists(dir.file("proj.csv")));

  // The same from another folder.
  ASSERT_EQ(0, ::unlink(dir.file("proj.txt").c_str()));
  ASSERT_EQ(0, ::mkdir(dir.file("elsewhere").c_str(), 0755));
  r = run(dir.file("elsewhere"), {"-kdc", "../p.kdc", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(fileExists(dir.file("proj.txt")));
  EXPECT_TRUE(listDir(dir.file("elsewhere")).empty());

  // An output on the command line takes only the database from the project.
  r = run(dir.path(), {"-kdc", "p.kdc", "-text", "r.txt", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_TRUE(matchesGolden(readFile(dir.file("r.txt")), "fixture_all.txt"));
  EXPECT_FALSE(fileExists(dir.file("html")));

  r = run(dir.path(), {"-kdc", "missing.kdc", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("unable to open specified project file: missing.kdc"), r.out);

  writeFile(dir.file("nodb.kdc"), "Html:True\n");
  r = run(dir.path(), {"-kdc", "nodb.kdc", "-q"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(errorText("no database specified in project file: nodb.kdc"), r.out);
}

TEST_F(Kenreport, AnalyzedProjectGivesDatabaseHtmlTextAndMetrics) {
  ASSERT_EQ(0, ::mkdir(dir.file("src").c_str(), 0755));
  writeFile(dir.file("src/calc.h"), "#define LIMIT 10\nint add(int a, int b);\n");
  writeFile(dir.file("src/calc.c"),
            "#include \"calc.h\"\n"
            "int total;\n"
            "int add(int a, int b)\n{\n    if (a > LIMIT)\n        return b;\n"
            "    total = a + b;\n    return total;\n}\n");
  writeFile(dir.file("src/main.c"),
            "#include \"calc.h\"\n"
            "static int unused_helper(void) { return 0; }\n"
            "int main(void)\n{\n    return add(1, 2) + add(3, 4);\n}\n");
  writeFile(dir.file("p.kdc"),
            "Compiler:GNU C/C++ (x86-64 Linux)\nIncludes:src\nSources:src/calc.c\n"
            "Sources:src/main.c\nDbFilename:p.kdb\nHtml:True\nHtmlDirname:html\nHtmlOption:1\n"
            "Report:True\nText:True\nTextFilename:p.txt\nMetricsFilename:p.csv\n");
  std::string kenc = std::string(KENWISE_BIN_DIR) + "/kenc";
  ASSERT_TRUE(fileExists(kenc));
  std::string cmd = "cd '" + dir.path() + "' && '" + kenc + "' -kdc p.kdc >/dev/null 2>&1";
  ASSERT_EQ(0, std::system(cmd.c_str()));
  ASSERT_TRUE(fileExists(dir.file("p.kdb")));

  Result r = run(dir.path(), {"-kdc", "p.kdc"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("Generating Alphabetic Html to directory:\n  " +
                                          dir.file("html") + "\n"));
  EXPECT_TRUE(fileExists(dir.file("html")));
  std::string text = readFile(dir.file("p.txt"));
  EXPECT_NE(std::string::npos, text.find("\nadd   (Function)\n   [calc.c, 3]\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\nmain\n| add\n")) << text;
  EXPECT_NE(std::string::npos, text.find("\nmain.c\n    main ")) << text;
  EXPECT_NE(std::string::npos, text.find("    unused_helper ")) << text;
  EXPECT_NE(std::string::npos,
            text.find("\ncalc.h\n    Include  [calc.c, 1]        calc.c\n    Include  [main.c, 1]"))
      << text;
  EXPECT_FALSE(fileExists(dir.file("p.csv")));
  r = run(dir.path(), {"-kdc", "p.kdc", "-metric", "p.csv", "-q"});
  EXPECT_EQ(0, r.status) << r.out;
  std::string csv = readFile(dir.file("p.csv"));
  EXPECT_NE(std::string::npos, csv.find("\nFunction,add,0,0,0,0,0,0,0,0,2,2,2,7,")) << csv;
  EXPECT_NE(std::string::npos, csv.find("\nCodeFile,main.c,")) << csv;
}

// The outputs a project names when the command line names none: its HTML
// folder with the page splitting of HtmlOption, and its text reports as
// one file or, with Sep, one file per report under SepPrefix.
TEST_F(Kenreport, ProjectOutputSettings) {
  struct Case {
    std::string settings;
    std::string generating;  // the lines after the banner
    std::vector<std::string> files;
  };
  const std::string h = dir.file("h");
  const std::vector<Case> cases = {
      {"Html:True\nHtmlDirname:h\nHtmlOption:0\nReport:False\n",
       "Generating Html to directory:\n  " + h + "\n\n", {"h/dictionary.html"}},
      {"Html:True\nHtmlDirname:h\nHtmlOption:2\nHtmlOptionSplitsize:3\nReport:False\n",
       "Generating Split (3) Html to directory:\n  " + h + "\n\n", {"h/dictionary_0.html"}},
      // A split size below 1 pages nothing: alphabetic pages instead.
      {"Html:True\nHtmlDirname:h\nHtmlOption:2\nHtmlOptionSplitsize:0\nReport:False\n",
       "Generating Alphabetic Html to directory:\n  " + h + "\n\n", {"h/dictionary_A.html"}},
      {"Html:False\nReport:True\nSep:True\nSepPrefix:sep/p\n",
       "Generating Separate Text with prefix:\n  " + dir.file("sep/p") + "\n\n",
       {"sep/p.dic", "sep/p.uob"}},
      // Nothing to write: the default HTML folder of the current folder.
      {"Html:False\nReport:False\n", "Generating Alphabetic Html to directory:\n  html\n\n",
       {"html/dictionary_A.html"}},
  };
  for (const Case &c : cases) {
    std::system(("rm -rf '" + h + "' '" + dir.file("sep") + "' '" + dir.file("html") + "'").c_str());
    writeFile(dir.file("p.kdc"), "DbFilename:fixture.kdb\n" + c.settings);
    Result r = run(dir.path(), {"-kdc", "p.kdc"});
    EXPECT_EQ(0, r.status) << c.settings << r.out;
    EXPECT_EQ(0u, r.out.find(kBanner + c.generating)) << c.settings << r.out;
    for (const std::string &f : c.files) EXPECT_TRUE(fileExists(dir.file(f))) << c.settings << f;
  }
}
