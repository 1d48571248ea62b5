// kenreport, run as the real program: command line, messages, exit status
// and every file it writes.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <regex>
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
Result run(const std::string& cwd, const std::vector<std::string>& args)
{
    Result r;
    r.status = testfs::runProgram("kenreport", args, cwd, &r.out);
    return r;
}

const std::string kBanner = "kenreport v1.2.6b\n\n";
const std::string kUsage = "usage: kenreport -kdb kdbfile | -kdc kdcfile\n"
                           "    -html dir            directory to create Html reports in\n"
                           "    -htmlall             indicate one Html report per file\n"
                           "    -htmlalpha           indicate Html reports are split alphabetically\n"
                           "    -htmlsplit num       indicate Html reports are split by number of entities\n"
                           "    -metric file         file to create Metrics in\n"
                           "    -prefix pref         filename prefix for separate Text reports\n"
                           "    -quiet               generate reports quietly\n"
                           "    -text file           file to create Text reports in\n"
                           "\n";

std::string errorText(const std::string& message) { return kBanner + "Error: " + message + "\n" + kUsage; }
// A run that cannot go on: its message alone, no usage.
std::string failText(const std::string& message) { return kBanner + "Error: " + message + "\n"; }

class Kenreport : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFixtureDatabase(dir.file("fixture.kdb"))); }
    ScratchDir dir{"kenreport"};
};

}  // namespace

TEST_F(Kenreport, HelpPrintsBannerAndUsage)
{
    for (const char* h : {"-h", "-help", "-HELP"}) {
        Result r = run(dir.path(), {h});
        EXPECT_EQ(0, r.status) << h;
        EXPECT_EQ(kBanner + kUsage, r.out) << h;
    }
}

TEST_F(Kenreport, CommandLineErrors)
{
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
        {{"-kdb", "a.kdb", "-html", "o", "-htmlsplit"}, "missing Html split value specification after -htmlsplit"},
        {{"-kdb", "a.kdb", "-html", "out", "-htmlsplit", "0"}, "incorrect Html split value specified after -htmlsplit"},
        {{"-kdb", "a.kdb", "-metric"}, "missing Metric file specification after -metric"},
        {{"-kdb", "a.kdb", "-prefix"}, "missing prefix specification after -prefix"},
        {{"-kdb", "a.kdb", "-text"}, "missing Text filename specification after -text"},
        {{"-kdb", "a.kdb", "-kdc", "p.kdc"}, "cannot specify -kdb and -kdc options together"},
        {{"-kdb", "a.kdb", "-htmlall"}, "must specify -html with -htmlall"},
        {{"-kdb", "a.kdb", "-htmlalpha"}, "must specify -html with -htmlalpha"},
        {{"-kdb", "a.kdb", "-htmlsplit", "5"}, "must specify -html with -htmlsplit"},
        {{"-kdb", "a.kdb", "-html", "h", "-htmlall", "-htmlalpha"}, "cannot specify -htmlall and -htmlalpha"},
        {{"-kdb", "a.kdb", "-html", "h", "-htmlall", "-htmlsplit", "3"}, "cannot specify -htmlall and -htmlsplit"},
        {{"-kdb", "a.kdb", "-html", "h", "-htmlalpha", "-htmlsplit", "3"}, "cannot specify -htmlalpha and -htmlsplit"},
        {{"-kdb", "a.kdb", "-text", "t", "-prefix", "p"}, "cannot specify -text and -prefix"},
        // Quiet runs print the banner with an error all the same.
        {{"-q", "-kdb", "a.kdb", "-text", "t", "-prefix", "p"}, "cannot specify -text and -prefix"},
    };
    for (const Case& c : cases) {
        Result r = run(dir.path(), c.args);
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(1, r.status) << shown;
        EXPECT_EQ(errorText(c.message), r.out) << shown;
    }
}

TEST_F(Kenreport, UnknownWordsPrintTheirLineBeforeTheBanner)
{
    Result r = run(dir.path(), {"-kdb", "a.kdb", "-bogus"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("error: unrecognized option '-bogus'\n\n" + kBanner + kUsage, r.out);
    r = run(dir.path(), {"stray"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("error: unexpected argument 'stray'\n\n" + kBanner + kUsage, r.out);
}

TEST_F(Kenreport, DatabaseAloneWritesAlphabeticHtml)
{
    Result r = run(dir.path(), {"-kdb", "fixture.kdb"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ(0u, r.out.find(kBanner + "Generating Alphabetic Html to directory:\n  html\n\n")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\nGenerate Data Dictionary Report\n"));
    EXPECT_NE(std::string::npos, r.out.find("\nGenerate Unused Objects Report\n"));
    EXPECT_TRUE(fileExists(dir.file("html")));
    EXPECT_TRUE(fileExists(dir.file("html/index.html")));
    EXPECT_NE(std::string::npos, r.out.find("\nAnnotate Source Files\n"));
    EXPECT_FALSE(fileExists(dir.file("fixture.csv")));
}

TEST_F(Kenreport, TextAndMetricsFilesMatchGoldenFiles)
{
    Result r = run(dir.path(), {"-KDB", "fixture.kdb", "-Text", "all.txt", "-METRIC", "m.csv", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ("", r.out);
    EXPECT_TRUE(matchesGolden(readFile(dir.file("all.txt")), "fixture_all.txt"));
    EXPECT_TRUE(matchesGolden(readFile(dir.file("m.csv")), "fixture_metrics.csv"));
    EXPECT_FALSE(fileExists(dir.file("html")));
}

TEST_F(Kenreport, GeneratingLinesNameEveryOutput)
{
    Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-html", "h", "-htmlsplit", "20", "-prefix", "out/proj",
                                "-metric", "m.csv"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ(0u, r.out.find(kBanner + "Generating Split (20) Html to directory:\n  h\n"
                                       "Generating Separate Text with prefix:\n  out/proj\n"
                                       "Generating Metric file:\n  m.csv\n\n"))
        << r.out;
    EXPECT_EQ(14u, listDir(dir.file("out")).size());
    EXPECT_TRUE(matchesGolden(readFile(dir.file("out/proj.dic")), "fixture_sep/proj.dic"));

    r = run(dir.path(), {"-kdb", "fixture.kdb", "-html", "all", "-htmlall", "-text", "t.txt"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ(0u, r.out.find(kBanner + "Generating Html to directory:\n  all\n"
                                       "Generating Text to file:\n  t.txt\n\n"))
        << r.out;
}

TEST_F(Kenreport, MetricsAloneWritesNoHtml)
{
    Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "m.csv"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_EQ(kBanner + "Generating Metric file:\n  m.csv\n\n", r.out);
    EXPECT_TRUE(fileExists(dir.file("m.csv")));
    EXPECT_FALSE(fileExists(dir.file("html")));
}

TEST_F(Kenreport, PrefixWithoutFolderWritesIntoTheCurrentFolder)
{
    Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-prefix", "proj", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(fileExists(dir.file("proj.dic")));
    EXPECT_TRUE(fileExists(dir.file("proj.uob")));
}

TEST_F(Kenreport, VerboseProgressUnderTheDebugSwitch)
{
    Result r = run(dir.path(), {"-debug", "rep:update", "-kdb", "fixture.kdb", "-text", "t.txt"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Title: Data Dictionary\nLog: Generate Data Dictionary Report\n"
                                            "Line: 0   Percent: 0\n"));
    EXPECT_NE(std::string::npos, r.out.find("Line: 0   Percent: 1\n"));
}

TEST_F(Kenreport, FailuresNameTheFileAndExitNonZero)
{
    writeFile(dir.file("plain"), "x");
    Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-text", "plain/r.txt", "-q"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(failText("unable to write report file: plain/r.txt: Not a directory"), r.out);

    r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "plain/m.csv", "-q"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(failText("unable to write metrics file: plain/m.csv: Not a directory"), r.out);

    r = run(dir.path(), {"-kdb", "missing.kdb", "-q"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(failText("unable to open database: missing.kdb"), r.out);

    writeFile(dir.file("bad.kdb"), "this is no database at all");
    r = run(dir.path(), {"-kdb", "bad.kdb", "-q"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(failText("database has a bad version or format: bad.kdb"), r.out);
}

// A database cut short inside its last block still gives the reports of
// what could be read, but the run fails and says what was lost, also when
// the lost block is one that none of the requested reports needed.
TEST_F(Kenreport, DamagedDatabaseWritesReportsAndFails)
{
    std::string whole = readFile(dir.file("fixture.kdb"));
    ASSERT_GT(whole.size(), 20u);
    writeFile(dir.file("cut.kdb"), whole.substr(0, whole.size() - 1));
    for (const char* output : {"-text", "-metric"}) {
        ::unlink(dir.file("out").c_str());
        Result r = run(dir.path(), {"-kdb", "cut.kdb", output, "out", "-q"});
        EXPECT_EQ(1, r.status) << output;
        std::string head = kBanner + "Error: database is damaged: cut.kdb\n  damaged ";
        EXPECT_EQ(0u, r.out.find(head)) << output << ": " << r.out;
        EXPECT_EQ(std::string::npos, r.out.find(kUsage)) << r.out;
        size_t usage = r.out.size();
        // One indented line per damaged block after the error.
        for (size_t at = kBanner.size() + 1; (at = r.out.find('\n', at)) + 1 < usage; ++at)
            EXPECT_EQ("  damaged ", r.out.substr(at + 1, 10)) << r.out;
        EXPECT_TRUE(fileExists(dir.file("out"))) << output;
    }
    Result r = run(dir.path(), {"-kdb", "fixture.kdb", "-metric", "out", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
}

TEST_F(Kenreport, ProjectGivesDatabaseAndReportSettings)
{
    std::string rows;
    for (const char* key :
         {"RepLstDatad", "RepLstObj", "RepLstTyp", "RepLstFunc", "RepLstMacro", "RepLstInc", "RepLstInv", "RepFuncCplx",
          "RepFuncMet", "RepFileMet", "RepFileAvgMet", "RepUnusedFunc", "RepUnusedObj"})
        rows += std::string(key) + ":False\n";
    writeFile(dir.file("p.kdc"), "DbFilename:fixture.kdb\nHtml:False\nReport:True\nText:True\n"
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
    EXPECT_EQ(failText("unable to open specified project file: missing.kdc"), r.out);

    writeFile(dir.file("nodb.kdc"), "Html:True\n");
    r = run(dir.path(), {"-kdc", "nodb.kdc", "-q"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(failText("no database specified in project file: nodb.kdc"), r.out);
}

TEST_F(Kenreport, AnalyzedProjectGivesDatabaseHtmlTextAndMetrics)
{
    ASSERT_EQ(0, ::mkdir(dir.file("src").c_str(), 0755));
    writeFile(dir.file("src/calc.h"), "#define LIMIT 10\nint add(int a, int b);\n");
    writeFile(dir.file("src/calc.c"), "#include \"calc.h\"\n"
                                      "int total;\n"
                                      "int add(int a, int b)\n{\n    if (a > LIMIT)\n        return b;\n"
                                      "    total = a + b;\n    return total;\n}\n");
    writeFile(dir.file("src/main.c"), "#include \"calc.h\"\n"
                                      "static int unused_helper(void) { return 0; }\n"
                                      "int main(void)\n{\n    return add(1, 2) + add(3, 4);\n}\n");
    writeFile(dir.file("p.kdc"), "Compiler:GNU C/C++ (x86-64 Linux)\nIncludes:src\nSources:src/calc.c\n"
                                 "Sources:src/main.c\nDbFilename:p.kdb\nHtml:True\nHtmlDirname:html\nHtmlOption:1\n"
                                 "Report:True\nText:True\nTextFilename:p.txt\nMetricsFilename:p.csv\n");
    std::string kenc = std::string(KENWISE_BIN_DIR) + "/kenc";
    ASSERT_TRUE(fileExists(kenc));
    std::string cmd = "cd '" + dir.path() + "' && '" + kenc + "' -kdc p.kdc >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(cmd.c_str()));
    ASSERT_TRUE(fileExists(dir.file("p.kdb")));

    Result r = run(dir.path(), {"-kdc", "p.kdc"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("Generating Alphabetic Html to directory:\n  " + dir.file("html") + "\n"));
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
TEST_F(Kenreport, ProjectOutputSettings)
{
    struct Case {
        std::string settings;
        std::string generating;  // the lines after the banner
        std::vector<std::string> files;
    };
    const std::string h = dir.file("h");
    const std::vector<Case> cases = {
        {"Html:True\nHtmlDirname:h\nHtmlOption:0\nReport:False\n",
         "Generating Html to directory:\n  " + h + "\n\n",
         {"h/dictionary.html"}},
        {"Html:True\nHtmlDirname:h\nHtmlOption:2\nHtmlOptionSplitsize:3\nReport:False\n",
         "Generating Split (3) Html to directory:\n  " + h + "\n\n",
         {"h/dictionary_0.html"}},
        // A split size below 1 pages nothing: alphabetic pages instead.
        {"Html:True\nHtmlDirname:h\nHtmlOption:2\nHtmlOptionSplitsize:0\nReport:False\n",
         "Generating Alphabetic Html to directory:\n  " + h + "\n\n",
         {"h/dictionary_A.html"}},
        {"Html:False\nReport:True\nSep:True\nSepPrefix:sep/p\n",
         "Generating Separate Text with prefix:\n  " + dir.file("sep/p") + "\n\n",
         {"sep/p.dic", "sep/p.uob"}},
    };
    for (const Case& c : cases) {
        for (const std::string& made : {h, dir.file("sep"), dir.file("html")}) testfs::removeTree(made);
        writeFile(dir.file("p.kdc"), "DbFilename:fixture.kdb\n" + c.settings);
        Result r = run(dir.path(), {"-kdc", "p.kdc"});
        EXPECT_EQ(0, r.status) << c.settings << r.out;
        EXPECT_EQ(0u, r.out.find(kBanner + c.generating)) << c.settings << r.out;
        for (const std::string& f : c.files) EXPECT_TRUE(fileExists(dir.file(f))) << c.settings << f;
    }
}

// A project whose outputs would write nothing is refused: status 1, the
// reason naming what the project asks for, and no file written (not even
// the default HTML folder of a database named on the command line).
TEST_F(Kenreport, AProjectThatAsksForNothingIsRefused)
{
    const std::string noRows = testfs::reportRowsOff();
    const std::string offUntilReport = "and no HTML (Html:False), but text reports are off until Report:True";
    struct Case {
        std::string settings;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"Html:False\nText:True\nTextFilename:t.txt\n", "it asks for text reports (Text:True) " + offUntilReport},
        {"Html:False\nReport:False\n", "it asks for text reports (Text:True) " + offUntilReport},
        {"Html:False\nReport:False\nSep:True\nSepPrefix:sep/p\n",
         "it asks for text reports (Sep:True) " + offUntilReport},
        {"Html:False\nReport:False\nText:False\nSep:False\n",
         "it asks for no HTML (Html:False) and no text reports (Report:False)"},
        {"Html:False\nReport:True\nText:True\nTextFilename:t.txt\n" + noRows,
         "it asks for text reports alone (Html:False) and selects none of them"},
        {"Html:False\nReport:True\nSep:True\nSepPrefix:sep/p\n" + noRows,
         "it asks for text reports alone (Html:False) and selects none of them"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("p.kdc"), "DbFilename:fixture.kdb\n" + c.settings);
        const std::vector<std::string> before = listDir(dir.path());
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"-kdc", "p.kdc"}, std::vector<std::string>{"-kdc", "p.kdc", "-q"}}) {
            Result r = run(dir.path(), args);
            EXPECT_EQ(1, r.status) << c.settings << r.out;
            EXPECT_EQ(failText("nothing to generate for project file p.kdc: " + c.reason), r.out) << c.settings;
            EXPECT_EQ(before, listDir(dir.path())) << c.settings;
        }
    }
    // The same project with an output on the command line is no project run.
    Result r = run(dir.path(), {"-kdc", "p.kdc", "-metric", "m.csv", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(fileExists(dir.file("m.csv")));
}

// ---- kenc, then kenreport, on small projects of real sources ---------------------

namespace {

using ProgramRun = testfs::RunResult;

// Runs a program of the build in cwd with stdout and stderr kept apart;
// killed after timeout seconds. With asUser, the child first becomes an
// ordinary user (uid and gid 65534, no groups) when the test runs as root;
// status 125 tells that it could not.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                      int timeout = 60, bool asUser = false)
{
    std::vector<std::string> argv{testfs::binPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    testfs::RunOptions options;
    options.cwd = cwd;
    options.timeoutSeconds = timeout;
    if (asUser)
        options.inChild = [] {
            return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                                      setresuid(65534, 65534, 65534) == 0);
        };
    return testfs::runChild(argv, options);
}

// A small project of real sources: namesakes of one kind in two files (a
// static function and locals), calls across files, a comment before a
// directive, and a byte that is no UTF-8.
const char* const kCalcH = "#define LIMIT 10\nint add(int a, int b);\nint twice(int n);\n";
const char* const kCalcC = "#include \"calc.h\"\n"
                           "static int helper(int v) { int i = v; return i; }\n"
                           "int add(int a, int b)\n{\n    if (a > LIMIT)\n        return helper(b);\n"
                           "    return a + b;\n}\n";
const char* const kMainC = "/* entry */ #include \"calc.h\"\n"
                           "/* caf\xe9 */\n"
                           "static int helper(int v) { int i = v * 2; return i; }\n"
                           "int twice(int n) { return add(n, n); }\n"
                           "int main(void)\n{\n    return helper(twice(1)) + add(3, 4);\n}\n";

class KenreportOnKenc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, ::mkdir(dir.file("src").c_str(), 0755));
        writeFile(dir.file("src/calc.h"), kCalcH);
        writeFile(dir.file("src/calc.c"), kCalcC);
        writeFile(dir.file("src/main.c"), kMainC);
    }

    // kenc over the sources in the order given, into db.
    void analyse(const std::string& db, const std::vector<std::string>& sources)
    {
        std::vector<std::string> args = {"-db", db, "-i", "src", "-q"};
        args.insert(args.end(), sources.begin(), sources.end());
        ProgramRun r = runProgram("kenc", args, dir.path());
        ASSERT_EQ(0, r.status) << r.out << r.err;
        ASSERT_TRUE(fileExists(dir.file(db)));
    }

    ProgramRun kenreport(const std::vector<std::string>& args, const std::string& cwd = "", bool asUser = false)
    {
        return runProgram("kenreport", args, cwd.empty() ? dir.path() : cwd, 60, asUser);
    }

    ScratchDir dir{"kenreport-kenc"};
};

bool isLink(const std::string& path)
{
    struct stat sb;
    return ::lstat(path.c_str(), &sb) == 0 && S_ISLNK(sb.st_mode);
}

// Every file below folder, as paths relative to it.
void filesBelow(const std::string& root, const std::string& rel, std::vector<std::string>& out)
{
    for (const std::string& name : listDir(root + (rel.empty() ? "" : "/" + rel))) {
        std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat sb;
        if (::stat((root + "/" + path).c_str(), &sb) != 0) continue;
        if (S_ISDIR(sb.st_mode))
            filesBelow(root, path, out);
        else
            out.push_back(path);
    }
}

}  // namespace

// A symbolic link planted at any output name is refused with an error that
// names it; its target is left as it was. Every name is checked before the
// first is written, so the run writes nothing.
TEST_F(KenreportOnKenc, LinksAtOutputNamesAreNeverFollowed)
{
    analyse("p.kdb", {"src/calc.c", "src/main.c"});
    writeFile(dir.file("victim"), "keep");
    ASSERT_EQ(0, ::mkdir(dir.file("h").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(dir.file("sep").c_str(), 0755));
    // One link per kind of output: the text file, the metrics file, a
    // separate text file, a fixed page, a report page and an annotated page.
    const std::vector<std::string> links = {"t.txt",   "m.csv", "sep/p.dic", "h/index.html", "h/dictionary_M.html",
                                            "h/1.html"};
    for (const std::string& l : links) {
        // Links in a subfolder point one up to the victim.
        std::string target = l.find('/') == std::string::npos ? "victim" : "../victim";
        ASSERT_EQ(0, ::symlink(target.c_str(), dir.file(l).c_str())) << l;
    }

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"-html", "h", "-text", "t.txt", "-metric", "m.csv"}, "report file: t.txt"},
        {{"-html", "h", "-metric", "m.csv"}, "report file: h/1.html"},  // the first page by name
        {{"-metric", "m.csv"}, "metrics file: m.csv"},
        {{"-prefix", "sep/p"}, "report file: sep/p.dic"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-kdb", "p.kdb", "-q"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun r = kenreport(args);
        EXPECT_EQ(1, r.status) << c.error;
        EXPECT_EQ("Error: unable to write " + c.error + ": is a symbolic link\n", r.err) << c.error;
        EXPECT_EQ("keep", readFile(dir.file("victim")));
        for (const std::string& l : links) EXPECT_TRUE(isLink(dir.file(l))) << l;
        EXPECT_EQ(3u, listDir(dir.file("h")).size()) << c.error;
        EXPECT_EQ(1u, listDir(dir.file("sep")).size()) << c.error;
    }
}

// A source that has become a FIFO or a link to an endless device since the
// analysis is reported and skipped, never waited on or read without end; a
// NUL byte in a source keeps the rest of its line on the annotated page.
TEST_F(KenreportOnKenc, SourcesThatAreNoRegularFilesAreSkipped)
{
    static const char kNul[] = "int before;\0 int after_nul; /* tail */\nint last;\n";
    writeFile(dir.file("src/nul.c"), std::string(kNul, sizeof kNul - 1));
    analyse("p.kdb", {"src/calc.c", "src/main.c", "src/nul.c"});
    ASSERT_EQ(0, ::unlink(dir.file("src/calc.c").c_str()));
    ASSERT_EQ(0, ::mkfifo(dir.file("src/calc.c").c_str(), 0644));
    ASSERT_EQ(0, ::unlink(dir.file("src/main.c").c_str()));
    ASSERT_EQ(0, ::symlink("/dev/zero", dir.file("src/main.c").c_str()));

    ProgramRun r = kenreport({"-kdb", "p.kdb", "-html", "h", "-q"});
    ASSERT_FALSE(r.timedOut) << "kenreport blocked on a FIFO or read /dev/zero without end";
    EXPECT_EQ(0, r.status) << r.out << r.err;
    for (const char* name : {"src/calc.c", "src/main.c"})
        EXPECT_NE(std::string::npos,
                  r.err.find(dir.file(name) + ": warning: not a regular file; no annotated page written\n"))
            << name << "\n"
            << r.err;

    // The one annotated page left is nul.c's, and its NUL is shown as U+FFFD.
    std::string page;
    int annotated = 0;
    for (const std::string& p : listDir(dir.file("h"))) {
        if (p[0] < '0' || p[0] > '9') continue;
        annotated++;
        page = readFile(dir.file("h/" + p));
    }
    EXPECT_EQ(1, annotated);
    EXPECT_NE(std::string::npos,
              page.find("before;\xef\xbf\xbd <b>int</b> after_nul; <font color=red>/* tail */</font>"))
        << page;
    EXPECT_NE(std::string::npos, page.find("<b>int</b> last;")) << page;

    // A source that fails while it is read (a regular file whose reads fail
    // with EIO) is said to be unreadable, not unwritable.
    struct stat sb;
    if (::stat("/proc/self/mem", &sb) != 0 || !S_ISREG(sb.st_mode)) return;
    ASSERT_EQ(0, ::unlink(dir.file("src/nul.c").c_str()));
    ASSERT_EQ(0, ::symlink("/proc/self/mem", dir.file("src/nul.c").c_str()));
    r = kenreport({"-kdb", "p.kdb", "-html", "h", "-q"});
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.err.find("Error: unable to read source file: " + dir.file("src/nul.c") + "\n"))
        << r.err;
    EXPECT_EQ(std::string::npos, r.out.find("unable to write")) << r.out;
}

// The same sources analysed in another order give the same metrics rows and
// reports, and every run on one database gives the same files.
TEST_F(KenreportOnKenc, OutputOrderDoesNotDependOnTheAnalysisOrder)
{
    writeFile(dir.file("src/more.c"), "static int helper(int v) { int i = v + 1; return i; }\n"
                                      "int more(void) { return helper(add(1, 2)); }\n");
    analyse("a.kdb", {"src/calc.c", "src/main.c", "src/more.c"});
    analyse("b.kdb", {"src/more.c", "src/main.c", "src/calc.c"});
    for (const char* db : {"a", "b"}) {
        std::string base = db;
        ProgramRun r = kenreport({"-kdb", base + ".kdb", "-text", base + ".txt", "-metric", base + ".csv", "-q"});
        EXPECT_EQ(0, r.status) << r.out;
        r = kenreport({"-kdb", base + ".kdb", "-metric", base + "2.csv", "-q"});
        EXPECT_EQ(0, r.status) << r.out;
        EXPECT_EQ(readFile(dir.file(base + ".csv")), readFile(dir.file(base + "2.csv")));
    }
    std::string csv = readFile(dir.file("a.csv"));
    EXPECT_EQ(csv, readFile(dir.file("b.csv")));
    EXPECT_EQ(readFile(dir.file("a.txt")), readFile(dir.file("b.txt")));
    // The three helpers follow their files' paths.
    size_t calc = csv.find("Function,helper,0,0,0,0,0,0,0,0,1,1,1,1,0,1,0\n");
    EXPECT_NE(std::string::npos, calc) << csv;
    std::string text = readFile(dir.file("a.txt"));
    size_t first = text.find("\nhelper   (Static Function)\n");
    ASSERT_NE(std::string::npos, first) << text;
    size_t inCalc = text.find("calc.c", first), inMain = text.find("main.c", first),
           inMore = text.find("more.c", first);
    EXPECT_LT(inCalc, inMain);
    EXPECT_LT(inMain, inMore);
}

// As an ordinary user in a folder it cannot write to, kenreport names the
// output it could not write with the reason, writes nothing and fails; a
// database it cannot open is said before any "Generating" line.
TEST_F(KenreportOnKenc, ReadOnlyFolderNamesEveryOutput)
{
    analyse("p.kdb", {"src/calc.c", "src/main.c"});
    // The outputs of a run that could write them all.
    ProgramRun r = kenreport({"-kdb", "p.kdb", "-html", "h", "-prefix", "sep/p", "-metric", "m.csv", "-q"});
    ASSERT_EQ(0, r.status) << r.out;
    std::vector<std::string> outputs;
    filesBelow(dir.path(), "h", outputs);
    filesBelow(dir.path(), "sep", outputs);
    outputs.push_back("m.csv");
    ASSERT_GT(outputs.size(), 40u);

    // The ordinary user the run switches to must reach the folder: a
    // scratch folder is made for its owner alone.
    ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(dir.file("ro").c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(dir.file("ro/sep").c_str(), 0755));
    ASSERT_EQ(0, ::chmod(dir.file("ro/sep").c_str(), 0555));
    ASSERT_EQ(0, ::chmod(dir.file("ro").c_str(), 0555));
    // Every name is checked before the first is written: one message with
    // the reason, and nothing written.
    const std::pair<std::vector<std::string>, std::string> runs[] = {
        {{"-html", "h", "-prefix", "sep/p", "-metric", "m.csv"},
         "report file: sep/p.dic: cannot create a file in folder \"sep\": Permission denied"},
        {{"-html", "h", "-metric", "m.csv"}, "Html directory: h: cannot create folder \"h\": Permission denied"},
        {{"-metric", "m.csv"}, "metrics file: m.csv: cannot create a file in folder \".\": Permission denied"},
    };
    for (const auto& run : runs) {
        std::vector<std::string> args = {"-kdb", "../p.kdb"};
        args.insert(args.end(), run.first.begin(), run.first.end());
        r = kenreport(args, dir.file("ro"), true);
        if (r.status == 125) break;
        EXPECT_EQ(1, r.status) << r.out << r.err;
        EXPECT_EQ("Error: unable to write " + run.second + "\n", r.err);
    }
    ::chmod(dir.file("ro").c_str(), 0755);
    ::chmod(dir.file("ro/sep").c_str(), 0755);
    if (r.status == 125) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_TRUE(listDir(dir.file("ro")).size() == 1u);  // sep, empty
    EXPECT_TRUE(listDir(dir.file("ro/sep")).empty());

    // A database that cannot be opened ends the run before "Generating".
    // Mode 0: unreadable for the ordinary user, and for the owner too when
    // the test itself runs as one.
    ASSERT_EQ(0, ::chmod(dir.file("p.kdb").c_str(), 0));
    r = kenreport({"-kdb", "p.kdb", "-html", "h2"}, "", true);
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("Generating")) << r.out;
    EXPECT_NE(std::string::npos, r.err.find("Error: unable to open database: p.kdb\n")) << r.err;
    r = kenreport({"-kdb", "missing.kdb", "-metric", "m2.csv"});
    EXPECT_EQ(kBanner, r.out);
    EXPECT_EQ("Error: unable to open database: missing.kdb\n", r.err);
    EXPECT_FALSE(fileExists(dir.file("m2.csv")));
}

// Every page of the set, in each splitting mode, is well-formed where the
// page itself could not tell: it ends with </html>, declares its character
// set, spells NOFRAMES, and uses real colours; a byte that is no UTF-8 is
// shown as the Latin-1 character it was.
TEST_F(KenreportOnKenc, HtmlPagesAreValid)
{
    analyse("p.kdb", {"src/calc.c", "src/main.c"});
    const std::regex colour("color\\s*=\\s*\"?\\s*([#A-Za-z0-9]+)", std::regex::icase);
    const std::regex real("#[0-9a-fA-F]{6}|red|green|purple|white|black", std::regex::icase);
    for (const char* mode : {"-htmlall", "-htmlalpha", "-htmlsplit"}) {
        std::string h = std::string("h") + mode;
        std::vector<std::string> args = {"-kdb", "p.kdb", "-html", h, mode};
        if (std::string(mode) == "-htmlsplit") args.push_back("2");
        args.push_back("-q");
        ProgramRun r = kenreport(args);
        ASSERT_EQ(0, r.status) << r.out;
        std::vector<std::string> pages;
        filesBelow(dir.file(h), "", pages);
        ASSERT_GT(pages.size(), 10u);
        for (const std::string& p : pages) {
            std::string html = readFile(dir.file(h + "/" + p));
            while (!html.empty() && html.back() == '\n') html.pop_back();
            ASSERT_GE(html.size(), 7u) << p;
            EXPECT_EQ("</html>", html.substr(html.size() - 7)) << mode << " " << p;
            EXPECT_EQ(html.find("</html>"), html.size() - 7) << mode << " " << p;
            EXPECT_EQ(0u, html.find("<html><head><meta http-equiv=\"Content-Type\" "
                                    "content=\"text/html; charset=utf-8\"><title>"))
                << mode << " " << p;
            EXPECT_EQ(std::string::npos, html.find("NOFRAME>")) << p;
            for (std::sregex_iterator it(html.begin(), html.end(), colour), end; it != end; ++it)
                EXPECT_TRUE(std::regex_match((*it)[1].str(), real)) << p << ": " << (*it)[0];
        }
        std::string index = readFile(dir.file(h + "/index.html"));
        EXPECT_NE(std::string::npos, index.find("<NOFRAMES>You don't seem")) << index;
    }
    // main.c's annotated page: "caf\xe9" in UTF-8.
    bool found = false;
    for (const std::string& p : listDir(dir.file("h-htmlall")))
        if (readFile(dir.file("h-htmlall/" + p)).find("caf\xc3\xa9 */") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

// A project file's settings as kenreport -kdc applies them: HtmlOption also
// without HtmlDirname, text output by Text (TextFilename) or Sep
// (SepPrefix) whatever Report says, and no metrics file of its own.
TEST_F(KenreportOnKenc, ProjectSettingsAsTheProjectMeansThem)
{
    analyse("p.kdb", {"src/calc.c", "src/main.c"});
    struct Case {
        std::string settings;
        std::string generating;  // the lines after the banner
        std::vector<std::string> files;
        std::vector<std::string> absent;
    };
    // Report switches the text reports on, Text and Sep only say where they
    // go; unset names are the project's defaults beside it.
    const std::vector<Case> cases = {
        {"Html:True\nHtmlOption:2\nHtmlOptionSplitsize:3\n",
         "Generating Split (3) Html to directory:\n  " + dir.file("p_html") + "\n\n",
         {"p_html/dictionary_0.html"},
         {"html"}},
        {"Html:False\nReport:True\nText:False\nSep:True\nSepPrefix:sep/p\n",
         "Generating Separate Text with prefix:\n  " + dir.file("sep/p") + "\n\n",
         {"sep/p.dic"},
         {"html", "p_html"}},
        {"Html:False\nReport:True\nText:False\nTextFilename:t.txt\nMetricsFilename:m.csv\n",
         "Generating Text to file:\n  " + dir.file("t.txt") + "\n\n",
         {"t.txt"},
         {"p_html", "m.csv"}},
        {"Html:True\nHtmlOption:0\n",
         "Generating Html to directory:\n  " + dir.file("p_html") + "\n\n",
         {"p_html/dictionary.html"},
         {"p_html/dictionary_A.html", "p.txt"}},
    };
    for (const Case& c : cases) {
        for (const char* made : {"p_html", "sep", "t.txt", "m.csv"}) testfs::removeTree(dir.file(made));
        writeFile(dir.file("p.kdc"), "DbFilename:p.kdb\n" + c.settings);
        ProgramRun r = kenreport({"-kdc", "p.kdc"});
        EXPECT_EQ(0, r.status) << c.settings << r.out;
        EXPECT_EQ(0u, r.out.find(kBanner + c.generating)) << c.settings << r.out;
        for (const std::string& f : c.files) EXPECT_TRUE(fileExists(dir.file(f))) << c.settings << f;
        for (const std::string& f : c.absent) EXPECT_FALSE(fileExists(dir.file(f))) << c.settings << f;
    }

    // A "#" after nothing but a comment opens a directive, as at the line's
    // start; one after code does not.
    std::string page;
    for (const std::string& p : listDir(dir.file("p_html")))
        if (readFile(dir.file("p_html/" + p)).find("<title>main.c</title>") != std::string::npos)
            page = readFile(dir.file("p_html/" + p));
    EXPECT_NE(std::string::npos, page.find("</a><font color=red>/* entry */</font> <font color=green>#include</font> "))
        << page;
}
