// kenc and kenreport given damaged or odd input from outside: cut and
// scrambled databases, malformed project files, odd source lists, paths that
// are folders, links or devices. Whatever comes in, a tool ends by itself,
// without a crash or a sanitizer report, with status 0 after a sensible run
// or status 1 after an error message that names the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/sampledb.h"
#include "database/kdbr.h"
#include "support/kenctest.h"

namespace {

// A tool that has not ended after this long is taken to hang. The bound is
// far above what any run here needs, even under the sanitizers; it only
// keeps a hanging tool from stalling the suite.
const int kHangSeconds = 300;

// How a tool ended: timedOut when it was killed after kHangSeconds.
using ToolRun = testfs::RunResult;

// A text with NUL bytes in it, whole.
template <size_t N> std::string bytes(const char (&text)[N]) { return std::string(text, N - 1); }

std::string dataDir() { return std::string(KENWISE_SOURCE_DIR) + "/tests/tools/data/robust"; }

// Starts KENWISE_BIN_DIR/<program> in cwd with standard input from
// /dev/null, collecting both output streams. The sanitizers get exit codes
// of their own so that a report can never pass for the tool's error status.
bool startTool(testfs::ChildProcess& tool, const std::string& program, const std::vector<std::string>& args,
               const std::string& cwd, int hangSeconds = kHangSeconds)
{
    std::vector<std::string> argv{testfs::binPath(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    testfs::RunOptions options;
    options.cwd = cwd;
    options.timeoutSeconds = hangSeconds;
    const char* asan = getenv("ASAN_OPTIONS");
    const char* ubsan = getenv("UBSAN_OPTIONS");
    options.env = {std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":exitcode=86",
                   std::string("UBSAN_OPTIONS=") + (ubsan ? ubsan : "") + ":exitcode=87:print_stacktrace=1"};
    return tool.start(argv, options);
}

// The same, run to its end.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                int hangSeconds = kHangSeconds)
{
    testfs::ChildProcess tool;
    if (!startTool(tool, program, args, cwd, hangSeconds)) return ToolRun();
    return tool.finish();
}

std::string describe(const ToolRun& r)
{
    std::string s = r.timedOut ? "hung"
                    : r.signal ? "signal " + std::to_string(r.signal)
                               : "status " + std::to_string(r.status);
    return s + "\n--- stdout:\n" + r.out.substr(0, 2000) + "\n--- stderr:\n" + r.err.substr(0, 4000);
}

// Ended by itself, exited, and left no sanitizer report.
::testing::AssertionResult endedCleanly(const ToolRun& r)
{
    if (r.timedOut || r.signal || r.status < 0 || r.status > 1 || r.err.find("Sanitizer") != std::string::npos ||
        r.err.find("runtime error:") != std::string::npos)
        return ::testing::AssertionFailure() << describe(r);
    return ::testing::AssertionSuccess();
}

// Ended cleanly with status 1 and an error line that names the file.
::testing::AssertionResult failedNaming(const ToolRun& r, const std::string& name)
{
    ::testing::AssertionResult clean = endedCleanly(r);
    if (!clean) return clean;
    size_t e = r.err.find("Error: ");
    if (r.status != 1 || e == std::string::npos ||
        r.err.substr(e, r.err.find('\n', e) - e).find(name) == std::string::npos)
        return ::testing::AssertionFailure() << "expected an error naming '" << name << "': " << describe(r);
    return ::testing::AssertionSuccess();
}

class Robust : public ::testing::Test {
protected:
    // Analyses one fixture of data/robust/db into <db>.kdb in the scratch
    // folder and returns the database's bytes.
    std::string analyse(const std::string& source, const std::string& db)
    {
        ToolRun r = runTool("kenc", {"-q", "-db", db, dataDir() + "/db/" + source}, dir.path());
        EXPECT_EQ(r.status, 0) << describe(r);
        std::string bytes = slurp(dir.file(db + ".kdb"));
        EXPECT_GT(bytes.size(), 100u);
        return bytes;
    }

    // Every report kind at once from one database.
    ToolRun reportAll(const std::string& db, const std::string& cwd)
    {
        return runTool("kenreport", {"-q", "-kdb", db, "-html", "h", "-text", "t.txt", "-metric", "m.csv"}, cwd);
    }

    TempDir dir;
};

// An empty file is no database of this format; one that starts as a
// database does and is cut inside its header or a block header is damaged.
TEST_F(Robust, DatabaseCutInItsHeadersIsDamaged)
{
    std::string db = analyse("small.c", "small");
    for (size_t len : {0, 1, 3, 7, 8, 10, 16, 24}) {
        TempDir run;
        spit(run.file("cut.kdb"), db.substr(0, len));
        ToolRun r = reportAll("cut.kdb", run.path());
        EXPECT_TRUE(failedNaming(r, "cut.kdb")) << "cut at " << len;
        std::string says = len == 0 ? "Error: database has a bad version or format: cut.kdb\n"
                                    : "Error: database is damaged: cut.kdb\n  damaged database: cut short";
        EXPECT_NE(r.err.find(says), std::string::npos) << "cut at " << len << ": " << r.err;
    }
}

TEST_F(Robust, DatabaseCutAnywhereNeitherCrashesNorHangs)
{
    std::string db = analyse("rich.cpp", "whole");
    // Densely through the file and first block headers, then a stride
    // through the rest.
    for (size_t len = 10; len < db.size(); len += len < 64 ? 5 : 67) {
        TempDir run;
        spit(run.file("cut.kdb"), db.substr(0, len));
        ToolRun r = reportAll("cut.kdb", run.path());
        EXPECT_TRUE(endedCleanly(r)) << "cut at " << len;
        if (r.status == 1) {
            EXPECT_TRUE(failedNaming(r, "cut.kdb")) << "cut at " << len;
        }
    }
}

TEST_F(Robust, DatabaseCutInsideABlockIsReportedAsDamaged)
{
    std::string db = analyse("rich.cpp", "rich");
    for (size_t len : {db.size() / 4, db.size() / 2, db.size() - 1}) {
        TempDir run;
        spit(run.file("cut.kdb"), db.substr(0, len));
        EXPECT_TRUE(failedNaming(reportAll("cut.kdb", run.path()), "cut.kdb")) << "cut at " << len;
    }
}

TEST_F(Robust, ScrambledDatabaseNeitherCrashesNorHangs)
{
    struct Plan {
        const char* source;
        size_t dense;   // every byte below this one is turned over
        size_t stride;  // then every stride-th byte
    } plans[] = {{"small.c", 25, 0}, {"rich.cpp", 0, 41}};
    for (const Plan& p : plans) {
        std::string db = analyse(p.source, "whole");
        for (size_t at = 0; at < db.size(); at += at + 1 < p.dense ? 1 : p.stride) {
            std::string bad = db;
            bad[at] = static_cast<char>(~static_cast<unsigned char>(bad[at]));
            TempDir run;
            spit(run.file("bad.kdb"), bad);
            ToolRun r = reportAll("bad.kdb", run.path());
            EXPECT_TRUE(endedCleanly(r)) << p.source << " byte " << at;
            if (r.status == 1) {
                EXPECT_TRUE(failedNaming(r, "bad.kdb")) << p.source << " byte " << at;
            }
            if (p.stride == 0 && at + 1 >= p.dense) break;
        }
    }
}

TEST_F(Robust, DatabaseLeftInUseByAnInterruptedRun)
{
    std::string db = analyse("small.c", "small");
    db[8] = 1;  // the in-use byte a killed analysis leaves behind
    spit(dir.file("busy.kdb"), db);
    ToolRun busy = runTool("kenreport", {"-q", "-kdb", "busy.kdb"}, dir.path());
    EXPECT_TRUE(failedNaming(busy, "busy.kdb"));
    EXPECT_NE(busy.err.find("incomplete"), std::string::npos) << busy.err;
    // A new analysis into it starts the database afresh.
    ToolRun r = runTool("kenc", {"-q", "-db", "busy", dataDir() + "/db/small.c"}, dir.path());
    EXPECT_TRUE(endedCleanly(r));
    EXPECT_EQ(r.status, 0);
    r = runTool("kenreport", {"-q", "-kdb", "busy.kdb", "-text", "t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(slurp(dir.file("t.txt")).find("area"), std::string::npos);
}

TEST_F(Robust, DatabasePathsThatAreNoDatabase)
{
    analyse("small.c", "good");
    spit(dir.file("folder.kdb/keep"), "");
    spit(dir.file("text.kdb"), "not a database at all\n");
    ASSERT_EQ(symlink("good.kdb", dir.file("link.kdb").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.kdb", dir.file("dangling.kdb").c_str()), 0);
    ASSERT_EQ(symlink("loop2.kdb", dir.file("loop1.kdb").c_str()), 0);
    ASSERT_EQ(symlink("loop1.kdb", dir.file("loop2.kdb").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.kdb").c_str(), 0600), 0);
    for (const char* db : {"folder.kdb", "text.kdb", "dangling.kdb", "loop1.kdb", "fifo.kdb", "missing.kdb",
                           "no/such/folder/x.kdb", "good.kdb/x.kdb", "/dev/null", "/dev/zero"}) {
        ToolRun r = runTool("kenreport", {"-q", "-kdb", db, "-text", "t.txt"}, dir.path());
        EXPECT_TRUE(failedNaming(r, db)) << db;
    }
    // A link to a database is read like the database.
    ToolRun r = runTool("kenreport", {"-q", "-kdb", "link.kdb", "-text", "t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(slurp(dir.file("t.txt")).find("counter"), std::string::npos);
}

TEST_F(Robust, ReportOutputsThatCannotBeWritten)
{
    analyse("small.c", "good");
    spit(dir.file("afile"), "x\n");
    spit(dir.file("afolder/keep"), "");
    struct Case {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"-text", "afolder"}, "afolder"},
        {{"-metric", "afolder"}, "afolder"},
        {{"-metric", "afile/m.csv"}, "afile/m.csv"},
        {{"-html", "afile"}, "afile"},  // refused as a whole, before any page
        {{"-text", "afile/t.txt"}, "afile/t.txt"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-q", "-kdb", "good.kdb"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_TRUE(failedNaming(runTool("kenreport", args, dir.path()), c.named)) << c.named;
    }
    EXPECT_EQ(slurp(dir.file("afile")), "x\n");
    // Folders on the way to an output are made.
    ToolRun r =
        runTool("kenreport", {"-q", "-kdb", "good.kdb", "-html", "new/deep/h", "-text", "t/x/t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_TRUE(fileExists(dir.file("new/deep/h/index.html")));
    EXPECT_TRUE(fileExists(dir.file("t/x/t.txt")));
}

TEST_F(Robust, AnalyzerDatabasePathsThatCannotBeWritten)
{
    std::string src = dataDir() + "/db/small.c";
    analyse("small.c", "target");
    std::string target = slurp(dir.file("target.kdb"));
    spit(dir.file("folder.kdb/keep"), "");
    ASSERT_EQ(symlink("target.kdb", dir.file("link.kdb").c_str()), 0);
    ASSERT_EQ(symlink("loop2.kdb", dir.file("loop1.kdb").c_str()), 0);
    ASSERT_EQ(symlink("loop1.kdb", dir.file("loop2.kdb").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.kdb").c_str(), 0600), 0);
    for (const char* db : {"folder", "fifo", "target.kdb/x"}) {
        ToolRun r = runTool("kenc", {"-q", "-db", db, src}, dir.path());
        EXPECT_TRUE(failedNaming(r, db)) << db;
    }
    struct stat st;
    ASSERT_EQ(lstat(dir.file("fifo.kdb").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // A link at the name is refused, as by every writer: it and whatever it
    // points to are left as they were.
    for (const char* db : {"link", "loop1"}) {
        ToolRun r = runTool("kenc", {"-q", "-db", db, src}, dir.path());
        EXPECT_TRUE(failedNaming(r, db)) << db;
        EXPECT_NE(r.err.find("is a symbolic link"), std::string::npos) << describe(r);
        ASSERT_EQ(lstat(dir.file(std::string(db) + ".kdb").c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << db;
    }
    EXPECT_EQ(slurp(dir.file("target.kdb")), target);
    // The same through a project file.
    spit(dir.file("p.kdc"), "Sources:" + src + "\nDbFilename:folder.kdb\n");
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "p.kdc"}, dir.path()), "folder.kdb"));
}

TEST_F(Robust, MalformedProjectFiles)
{
    std::string src = dataDir() + "/db/small.c";
    std::string junk;
    unsigned v = 12345;
    for (int i = 0; i < 4096; ++i) {
        v = v * 1103515245u + 12345u;
        junk += static_cast<char>(v >> 16);
    }
    struct Case {
        const char* name;
        std::string text;
        bool analyses;  // kenc writes out.kdb from it
    } cases[] = {
        {"junk.kdc", junk, false},
        {"nul.kdc", "Sources:" + src + bytes("\nDbFilename:out.kdb\nHtml:\0True\nReport:True\nIncludes:a\0b\n"), true},
        {"huge.kdc",
         "Sources:" + src + "\nDbFilename:out.kdb\nDefines:" + std::string(200000, 'A') +
             "\nIncludes:" + std::string(100000, '/') + "\n" + std::string(300000, ':') + "\n",
         true},
        {"crlf.kdc", "Sources:" + src + "\r\nDbFilename:out.kdb\r\n\r\nHtml:True\r\n", true},
        {"cr.kdc", "Sources:" + src + "\rDbFilename:out.kdb\r", false},
        {"nokeys.kdc", "just some words\nno separators here\n", false},
        {"empty.kdc", "", false},
        {"numbers.kdc",
         "Sources:" + src +
             "\nDbFilename:out.kdb\nHtmlOption:99999999999999999999\n"
             "HtmlOptionSplitsize:-99999999999999999999\nLanguage:2147483648\nLanguage:-7\n"
             "HtmlOption: -2147483649\nMetricsTitles:\nRepLstDatad:maybe\n",
         true},
        {"defines.kdc",
         "Sources:" + src +
             "\nDbFilename:out.kdb\nDefines:(\nDefines:=\nDefines:A(\nDefines:B(x,\n"
             "Defines:\nDefines:C(x)=x##\nDefines:D=#\nDefines:E(x,x)=x\nDefines:F(...)=__VA_ARGS__\n"
             "Defines:G(=1\nDefines:defined=1\nDefines:__LINE__=5\nDefines:H(a)=H(a)\n",
         true},
        {"paths.kdc",
         "Sources:" + src + "\nSources:\nSources:/\nSources:.\nSources:" + src +
             "/x\nDbFilename:out.kdb\nIncludes:\nIncludes:" + src +
             "\nIncludes:/no/such\nSourceListfile:/\nCompiler:%s%n%s\nLanguageExtC:\nLanguageExtCpp:* * *\n",
         true},
        {"format.kdc",
         "Sources:" + src +
             "\nDbFilename:%n%s%x.kdb\nHtmlDirname:%s%n\nTextFilename:%n.txt\n"
             "Report:True\nMetricsFilename:%n%s.csv\n",
         false},
    };
    for (const Case& c : cases) {
        TempDir run;
        spit(run.file(c.name), c.text);
        ToolRun r = runTool("kenc", {"-q", "-kdc", c.name}, run.path());
        EXPECT_TRUE(endedCleanly(r)) << c.name;
        // One that names no database (no key at all, or all of it on one
        // line) is said to do so, rather than analysing into nothing.
        if (c.analyses || std::string(c.name) == "format.kdc")
            EXPECT_EQ(r.status, 0) << c.name << ": " << describe(r);
        else
            EXPECT_TRUE(failedNaming(r, c.name)) << c.name;
        EXPECT_EQ(fileExists(run.file("out.kdb")), c.analyses) << c.name;
        r = runTool("kenreport", {"-q", "-kdc", c.name}, run.path());
        EXPECT_TRUE(endedCleanly(r)) << c.name;
        if (c.analyses || std::string(c.name) == "format.kdc")
            EXPECT_EQ(r.status, 0) << c.name << ": " << describe(r);
        else
            EXPECT_EQ(r.status, 1) << c.name << ": " << describe(r);
    }
}

TEST_F(Robust, ProjectFileErrorsOfKenreportNameTheFile)
{
    spit(dir.file("folder.kdc/keep"), "");
    spit(dir.file("nodb.kdc"), "Html:True\n");
    for (const char* kdc : {"missing.kdc", "folder.kdc", "nodb.kdc"})
        EXPECT_TRUE(failedNaming(runTool("kenreport", {"-q", "-kdc", kdc}, dir.path()), kdc)) << kdc;
}

TEST_F(Robust, ProjectFileThatIsNoFile)
{
    spit(dir.file("folder.kdc/keep"), "");
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "folder.kdc"}, dir.path()), "folder.kdc"));
    EXPECT_TRUE(endedCleanly(runTool("kenreport", {"-q", "-kdc", "folder.kdc"}, dir.path())));
    EXPECT_TRUE(fileExists(dir.file("folder.kdc/keep")));
    // A project in a folder that does not exist cannot be made.
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "none/p.kdc", "-kdb", "p"}, dir.path()), "none/p.kdc"));
}

TEST_F(Robust, EndlessProjectOrListFile)
{
    std::string src = dataDir() + "/db/small.c";
    EXPECT_TRUE(endedCleanly(runTool("kenc", {"-q", "-db", "out", "-f", "/dev/zero", src}, dir.path(), 60)));
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "/dev/zero"}, dir.path(), 60), "/dev/zero"));
    EXPECT_TRUE(failedNaming(runTool("kenreport", {"-q", "-kdc", "/dev/zero"}, dir.path(), 60), "/dev/zero"));
}

TEST_F(Robust, SourceListWithOddLines)
{
    std::string src = dataDir() + "/db/small.c";
    std::string list = "\xef\xbb\xbf" + src + "\n" +                     // a byte-order mark in front
                       std::string("\0\0\0\n", 4) +                      // NUL bytes
                       "!" + std::string(5000, 'x') + "\n" +             // a long comment line
                       std::string(5000, ' ') + "\t\n" +                 // blanks only
                       src + "\r\r\n" +                                  // stray carriage returns
                       "\n\n!\n#\n" +                                    // empty and bare comment lines
                       std::string(20000, 'y') + ".c\n" +                // a long missing path
                       "/\n.\n..\n" +                                    // folders
                       src + " trailing words \"quoted\" %s%n\n" + src;  // no line end at the end
    spit(dir.file("list.txt"), list);
    ToolRun r = runTool("kenc", {"-db", "out", "-f", "list.txt"}, dir.path());
    EXPECT_TRUE(endedCleanly(r));
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(r.out.find("Analyze small.c\n"), std::string::npos) << r.out;
    r = runTool("kenreport", {"-q", "-kdb", "out.kdb", "-text", "t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(slurp(dir.file("t.txt")).find("counter"), std::string::npos);

    // The same list through a project, and a list that is a folder.
    spit(dir.file("p.kdc"), "SourceListfile:list.txt\nDbFilename:p.kdb\n");
    spit(dir.file("q.kdc"), "SourceListfile:.\nDbFilename:q.kdb\n");
    r = runTool("kenc", {"-q", "-kdc", "p.kdc"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    // A list that cannot be read is named; with nothing else to analyse the
    // run fails.
    r = runTool("kenc", {"-q", "-kdc", "q.kdc"}, dir.path());
    EXPECT_TRUE(failedNaming(r, "q.kdb"));
    EXPECT_EQ(r.err.rfind(dir.path() + "/.: warning: source list cannot be read: is a folder\n", 0), 0u) << r.err;
    r = runTool("kenc", {"-q", "-db", "f", "-f", ".", src}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
}

TEST_F(Robust, SourcesThatAreNoSourceText)
{
    std::string junk;
    unsigned v = 777;
    for (int i = 0; i < 100000; ++i) {
        v = v * 1103515245u + 12345u;
        junk += static_cast<char>(v >> 16);
    }
    spit(dir.file("junk.c"), junk);
    spit(dir.file("nul.c"), bytes("int a;\0int b;\n#define X \0\nint c = X;\n"));
    spit(dir.file("folder.c/keep"), "");
    spit(dir.file("self.h"), "#include \"self.h\"\nint s;\n");
    spit(dir.file("self.c"), "#include \"self.h\"\n#include __FILE__\nint t;\n");
    spit(dir.file("open.c"), "int f(void) { /* never closed\n\"never closed\n#if 1\n{ { (\n");
    spit(dir.file("directives.c"), "#if\n#elif\n#else junk\n#endif junk\n#endif\n#include\n#include <\n"
                                   "#define\n#define (\n#undef\n#line x\n#line 99999999999999999999\n"
                                   "#if 1/0\n#endif\n#if 99999999999999999999999 * 9999999999999\n#endif\n"
                                   "#if (-9223372036854775807-1) / -1\n#endif\n#pragma\n#error x\n# 5 \"x.c\"\n");
    spit(dir.file("cr.c"), "int a;\rint b;\r\rint f(void)\r{ return a; }\r");
    ASSERT_EQ(mkfifo(dir.file("fifo.c").c_str(), 0600), 0);
    std::vector<std::string> args = {"-db",    "out",          "junk.c", "nul.c",  "folder.c",  "self.c",
                                     "open.c", "directives.c", "cr.c",   "fifo.c", "/dev/zero", "missing.c"};
    ToolRun r = runTool("kenc", args, dir.path());
    EXPECT_TRUE(endedCleanly(r));
    EXPECT_EQ(r.status, 0) << describe(r);
    r = reportAll("out.kdb", dir.path());
    EXPECT_TRUE(endedCleanly(r));
    EXPECT_EQ(r.status, 0) << describe(r);
}

TEST_F(Robust, DoublingMacroArgumentsAreBounded)
{
    ToolRun r = runTool("kenc", {"-q", "-db", "out", dataDir() + "/macro/doubling.c"}, dir.path());
    EXPECT_TRUE(endedCleanly(r));
    EXPECT_EQ(r.status, 0) << describe(r);
    r = runTool("kenreport", {"-q", "-kdb", "out.kdb", "-text", "t.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_NE(slurp(dir.file("t.txt")).find("after_the_expansion"), std::string::npos);
}

// ---- the previous database is kept whole -----------------------------------

// Reads a database back through the reader: its entity count, or -1 when it
// does not open or is reported damaged.
long readsComplete(const std::string& db)
{
    long n = -1;
    if (kdbrSetInput(db.c_str()) == KDBR_OK && kdbrDamageCount() == 0) {
        uint32_t count = 0;
        kdbrEntityCount(&count);
        n = static_cast<long>(count);
    }
    kdbrReset();
    return n;
}

// Names in a folder that start with a prefix.
std::vector<std::string> namesStarting(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (struct dirent* e = readdir(d))
            if (std::string(e->d_name).rfind(prefix, 0) == 0) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// Starts kenc in cwd, waits until it has printed `lines` lines (0: not at
// all) and ends it with sig; true when the signal ended it.
bool killDuring(const std::vector<std::string>& args, const std::string& cwd, int lines, int sig)
{
    testfs::ChildProcess kenc;
    if (!startTool(kenc, "kenc", args, cwd)) return false;
    kenc.waitForLines(lines);
    kill(kenc.pid(), sig);
    return kenc.finish().signal == sig;
}

class Keep : public Robust {
protected:
    void SetUp() override
    {
        // Enough code per file that each takes a while, so a kill lands
        // inside the run.
        for (int f = 0; f < 6; ++f) {
            std::string text;
            for (int i = 0; i < 1500; ++i)
                text += "static int f" + std::to_string(f) + "_" + std::to_string(i) + "(int a) { return a * " +
                        std::to_string(i) + " + f" + std::to_string(f) + "_" + std::to_string(i ? i - 1 : 0) +
                        "(a - 1); }\n";
            spit(dir.file("src" + std::to_string(f) + ".c"), text);
        }
        ToolRun r = runTool("kenc", {"-q", "-db", "keep", dataDir() + "/db/small.c"}, dir.path());
        ASSERT_EQ(r.status, 0) << describe(r);
        old = slurp(dir.file("keep.kdb"));
        oldEntities = readsComplete(dir.file("keep.kdb"));
        ASSERT_GT(oldEntities, 0);
    }

    // The database at the name is the old one, whole.
    ::testing::AssertionResult kept()
    {
        if (slurp(dir.file("keep.kdb")) != old) return ::testing::AssertionFailure() << "keep.kdb changed";
        if (readsComplete(dir.file("keep.kdb")) != oldEntities)
            return ::testing::AssertionFailure() << "keep.kdb does not read complete";
        return ::testing::AssertionSuccess();
    }

    std::vector<std::string> sources() const
    {
        std::vector<std::string> s;
        for (int f = 0; f < 6; ++f) s.push_back("src" + std::to_string(f) + ".c");
        return s;
    }

    std::string old;
    long oldEntities = 0;
};

// Killed as it starts and while each of several files is analysed (the
// "Analyze" lines tell where it is), kenc leaves the previous database as it
// was. SIGKILL
// leaves its temporary file behind; SIGTERM and SIGINT take it away.
TEST_F(Keep, AKilledRunLeavesThePreviousDatabase)
{
    std::vector<std::string> args = {"-db", "keep"};
    for (const std::string& s : sources()) args.push_back(s);
    for (int lines : {0, 1, 3, 5}) {
        EXPECT_TRUE(killDuring(args, dir.path(), lines, SIGKILL)) << lines;
        EXPECT_TRUE(kept()) << "killed after " << lines << " lines";
    }
    for (const std::string& t : namesStarting(dir.path(), "keep.kdb.")) unlink(dir.file(t).c_str());
    for (int sig : {SIGTERM, SIGINT}) {
        EXPECT_TRUE(killDuring(args, dir.path(), 2, sig)) << sig;
        EXPECT_TRUE(kept()) << "signal " << sig;
        EXPECT_TRUE(namesStarting(dir.path(), "keep.kdb.").empty()) << sig;
    }
    // A run that finishes replaces it.
    ToolRun r = runTool("kenc", args, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_GT(readsComplete(dir.file("keep.kdb")), oldEntities);
}

// A run whose writes fail (a file size limit, as on a full disk) says so,
// fails, leaves the previous database and removes its temporary file.
TEST_F(Keep, ARunThatCannotWriteLeavesThePreviousDatabase)
{
    std::vector<std::string> args = {"-q", "-db", "keep"};
    for (const std::string& s : sources()) args.push_back(s);
    spit(dir.file("p.kdc"), "Sources:src0.c\nSources:src1.c\nDbFilename:keep\n");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit low = saved;
    low.rlim_cur = old.size() + 4096;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    ToolRun cmd = runTool("kenc", args, dir.path());
    ToolRun proj = runTool("kenc", {"-q", "-kdc", "p.kdc"}, dir.path());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failedNaming(cmd, "keep.kdb"));
    EXPECT_TRUE(failedNaming(proj, "keep.kdb"));
    EXPECT_TRUE(kept());
    EXPECT_TRUE(namesStarting(dir.path(), "keep.kdb.").empty());
}

// Sources named but none analysable, or a project whose sources vanished
// under a misspelt key: each skipped source and list is named on standard
// error, file name first, and the run fails without touching the database.
TEST_F(Keep, ARunThatAnalysesNothingLeavesThePreviousDatabase)
{
    spit(dir.file("folder/keep"), "");
    spit(dir.file("typo.kdc"), "Sourcse:src0.c\nDbFilename:keep\n");
    spit(dir.file("gone.kdc"), "Sources:nosuch.c\nSourceListfile:nosuch.lst\nDbFilename:keep\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> warnings;  // standard error, line by line
        const char* error;                  // the message on standard output
    } cases[] = {
        {{"-db", "keep", "nosuch.c"},
         {dir.file("nosuch.c") + ": warning: source skipped: does not exist"},
         "Error: no source file could be analysed: 'keep.kdb' not written"},
        {{"-db", "keep", "-f", "nosuch.lst"},
         {"nosuch.lst: warning: source list cannot be read: No such file or directory"},
         "Error: no source file could be analysed: 'keep.kdb' not written"},
        {{"-db", "keep", "folder/"},
         {dir.file("folder/") + ": warning: source skipped: is a folder"},
         "Error: no source file could be analysed: 'keep.kdb' not written"},
        {{"-db", "keep"}, {}, "Error: missing source file specification"},
        {{"-kdc", "typo.kdc"},
         {"typo.kdc:1: warning: unknown key 'Sourcse' ignored"},
         "Error: kdc file 'typo.kdc' names no sources: '"},
        {{"-kdc", "gone.kdc"},
         {dir.file("nosuch.lst") + ": warning: source list cannot be read: No such file or directory",
          dir.file("nosuch.c") + ": warning: source skipped: does not exist"},
         "Error: no source file could be analysed: '"},
    };
    for (const Case& c : cases) {
        std::string shown = c.args.back();
        ToolRun r = runTool("kenc", c.args, dir.path());
        EXPECT_TRUE(endedCleanly(r)) << shown;
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << describe(r);
        std::string expect;
        for (const std::string& w : c.warnings) expect += w + "\n";
        EXPECT_EQ(r.err.substr(0, expect.size()), expect) << shown;
        EXPECT_TRUE(kept()) << shown;
    }
    // The "Analyze" line of a folder shows its name.
    ToolRun r = runTool("kenc", {"-db", "keep", "folder/"}, dir.path());
    EXPECT_EQ(r.out.rfind("Analyze folder\n", 0), 0u) << r.out;
    // Among sources that can be read, a skipped one is named and the run
    // succeeds.
    r = runTool("kenc", {"-q", "-db", "keep", "nosuch.c", "src0.c"}, dir.path());
    EXPECT_EQ(r.status, 0) << describe(r);
    EXPECT_EQ(r.err, dir.file("nosuch.c") + ": warning: source skipped: does not exist\n");
    EXPECT_GT(readsComplete(dir.file("keep.kdb")), 0);
}

// Two runs writing one database at once never mix: the name ends on the
// whole database of one of them (the last to finish), which reads complete.
TEST_F(Keep, TwoRunsAtOnceNeverMix)
{
    std::vector<std::string> a = {"-q", "-db", "keep", "src0.c", "src1.c", "src2.c"};
    std::vector<std::string> b = {"-q", "-db", "keep", "src3.c", "src4.c", "src5.c"};
    ASSERT_EQ(runTool("kenc", {"-q", "-db", "alone_a", "src0.c", "src1.c", "src2.c"}, dir.path()).status, 0);
    ASSERT_EQ(runTool("kenc", {"-q", "-db", "alone_b", "src3.c", "src4.c", "src5.c"}, dir.path()).status, 0);
    std::string onlyA = slurp(dir.file("alone_a.kdb"));
    std::string onlyB = slurp(dir.file("alone_b.kdb"));
    for (int round = 0; round < 3; ++round) {
        testfs::ChildProcess other;
        ASSERT_TRUE(startTool(other, "kenc", b, dir.path()));
        ToolRun r = runTool("kenc", a, dir.path());
        ToolRun o = other.finish();
        EXPECT_EQ(r.status, 0) << describe(r);
        EXPECT_EQ(o.status, 0) << describe(o);
        std::string now = slurp(dir.file("keep.kdb"));
        EXPECT_TRUE(now == onlyA || now == onlyB) << "round " << round;
        EXPECT_GT(readsComplete(dir.file("keep.kdb")), 0);
        EXPECT_TRUE(namesStarting(dir.path(), "keep.kdb.").empty());
    }
}

// kenc -kdc on a file that names no database, or is no project file at all,
// says so and fails.
TEST_F(Robust, ProjectFilesWithoutADatabaseName)
{
    analyse("small.c", "small");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty.kdc", "", "Error: kdc file 'empty.kdc' names no database (no DbFilename line)\n"},
        {"blank.kdc", "DbFilename:  \nSources:x.c\n",
         "Error: kdc file 'blank.kdc' names no database (no DbFilename line)\n"},
        {"garbage.kdc", "@@@ ### \x01\x02\x03\n%%%%\n",
         "Error: kdc file 'garbage.kdc' names no database (no DbFilename line)\n"},
        {"cr.kdc", "\r\r\r\r", "Error: kdc file 'cr.kdc' names no database (no DbFilename line)\n"},
        {"utf16.kdc",
         std::string("\xFF\xFE"
                     "D\0b\0F\0i\0l\0e\0n\0a\0m\0e\0:\0x\0\n\0",
                     26),
         "Error: kdc file 'utf16.kdc' is not a text file (UTF-16 or binary)\n"},
        {"utf16be.kdc", std::string("\0D\0b\0F\0i\0l\0e\0n\0a\0m\0e\0:\0x\0\n", 26),
         "Error: kdc file 'utf16be.kdc' is not a text file (UTF-16 or binary)\n"},
        {"small.kdb", "", "Error: 'small.kdb' is a database, not a kdc file\n"},
    };
    for (const Case& c : cases) {
        if (c.text.size() || std::string(c.name) != "small.kdb") spit(dir.file(c.name), c.text);
        ToolRun r = runTool("kenc", {"-q", "-kdc", c.name}, dir.path());
        EXPECT_TRUE(endedCleanly(r)) << c.name;
        EXPECT_EQ(r.status, 1) << c.name;
        // After any warning on the lines read.
        const std::string says = c.says;
        EXPECT_EQ(r.err.substr(r.err.size() - std::min(r.err.size(), says.size())), says) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
    }
    // Given a database, kenc neither reads nor replaces it.
    EXPECT_GT(readsComplete(dir.file("small.kdb")), 0);
}

// A database that is not what a complete run leaves is reported as damaged
// by kenreport, whatever the blocks that are there hold.
TEST_F(Robust, DatabaseNotLeftWholeIsReportedAsDamaged)
{
    std::string db = analyse("rich.cpp", "rich");
    // The block boundaries, from the block headers.
    std::vector<size_t> bounds;
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(db[at])) << 24) | (uint32_t(uint8_t(db[at + 1])) << 16) |
               (uint32_t(uint8_t(db[at + 2])) << 8) | uint32_t(uint8_t(db[at + 3]));
    };
    for (size_t at = 9; at < db.size();) {
        bounds.push_back(at);
        at += 16 + be32(at + 12) + be32(at);
    }
    ASSERT_GE(bounds.size(), 5u);
    size_t last = bounds.back();
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (size_t i = 1; i < bounds.size(); ++i)
        cases.push_back({"cut at block " + std::to_string(i), db.substr(0, bounds[i])});
    std::string unknown =
        db.substr(0, last) + std::string("\0\0\0\1\0\0\0\x09\0\0\0\1\0\0\0\1\0x", 18) + db.substr(last);
    cases.push_back({"unknown block type", unknown});
    std::string pastEnd = db;
    pastEnd[last + 3] = static_cast<char>(pastEnd[last + 3] + 1);
    cases.push_back({"last block size past the end", pastEnd});
    std::string inUse = db;
    inUse[8] = 1;
    cases.push_back({"left in use", inUse});
    for (const Case& c : cases) {
        TempDir run;
        spit(run.file("bad.kdb"), c.bytes);
        ToolRun r = reportAll("bad.kdb", run.path());
        EXPECT_TRUE(failedNaming(r, "bad.kdb")) << c.what;
        EXPECT_NE(r.err.find("Error: database is damaged: bad.kdb"), std::string::npos) << c.what << ": " << r.err;
    }
    TempDir run;
    spit(run.file("good.kdb"), db);
    EXPECT_EQ(reportAll("good.kdb", run.path()).status, 0);
}

// ---- kendiag -----------------------------------------------------------------

// The damage report of a tool's output: the "database is damaged:" line and
// the indented lines that follow it.
std::string damageReport(const std::string& text)
{
    size_t at = text.find("database is damaged: ");
    if (at == std::string::npos) return "";
    size_t end = text.find('\n', at);
    while (end != std::string::npos && text.compare(end + 1, 2, "  ") == 0) end = text.find('\n', end + 1);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// kendiag refuses every database that kenreport reports as damaged or
// incomplete, with the same report, and lists nothing from it.
TEST_F(Robust, KendiagRefusesDamagedDatabasesAsKenreportDoes)
{
    std::string db = analyse("rich.cpp", "rich");
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases{{"cut by one byte", db.substr(0, db.size() - 1)},
                            {"cut inside the first block header", db.substr(0, 12)},
                            {"cut inside the header", db.substr(0, 5)}};
    std::string inUse = db;
    inUse[8] = 1;
    cases.push_back({"left in use", inUse});
    // A turned byte that only a full read finds (the entities still load):
    // the first one, in a stride through the file, that the reader reports.
    for (size_t at = 40; at < db.size(); at += 13) {
        std::string bad = db;
        bad[at] = static_cast<char>(~static_cast<unsigned char>(bad[at]));
        spit(dir.file("probe.kdb"), bad);
        bool found =
            kdbrSetInput(dir.file("probe.kdb").c_str()) == KDBR_OK && kdbrDamageCount() == 0 && kdbrCheck() > 0;
        kdbrReset();
        if (found) {
            cases.push_back({"byte " + std::to_string(at) + " turned", bad});
            break;
        }
    }
    ASSERT_EQ(cases.size(), 5u) << "no turned byte that only a full read finds";
    for (const Case& c : cases) {
        TempDir run;
        spit(run.file("bad.kdb"), c.bytes);
        ToolRun report = runTool("kenreport", {"-q", "-kdb", "bad.kdb"}, run.path());
        ToolRun diag = runTool("kendiag", {"-db", "bad.kdb"}, run.path());
        EXPECT_TRUE(endedCleanly(diag)) << c.what;
        EXPECT_EQ(diag.status, 1) << c.what << ": " << describe(diag);
        EXPECT_EQ(diag.out, "") << c.what;
        std::string said = damageReport(report.err);
        EXPECT_EQ(said.rfind("database is damaged: bad.kdb\n  damaged ", 0), 0u) << c.what << ": " << report.err;
        EXPECT_EQ(damageReport(diag.err), said) << c.what << ": " << diag.err;
        EXPECT_EQ(diag.err.rfind("kendiag: bad.kdb: database is damaged: bad.kdb", 0), 0u) << c.what;
    }
}

// kendiag's PostScript output is opened as the reports' outputs are: a link
// at the name is refused and its target left as it was, a FIFO without a
// reader fails at once instead of holding kendiag.
TEST_F(Robust, KendiagNeverWritesThroughALinkOrWaitsOnAFifo)
{
    std::string why;
    std::string sample = sampledb::path(&why);
    ASSERT_FALSE(sample.empty()) << why;
    spit(dir.file("target.txt"), "keep me\n");
    ASSERT_EQ(symlink(dir.file("target.txt").c_str(), dir.file("link.ps").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.ps").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {{"link.ps", "cannot create the PostScript file: is a symbolic link"},
                 {"fifo.ps", "cannot create the PostScript file: is a FIFO"}};
    for (const Case& c : cases) {
        for (const char* view : {"Declaration", "XRef"}) {  // a drawing and a text diagram
            ToolRun r = runTool("kendiag",
                                {"-db", sample, "-entity", view[0] == 'D' ? "rect_area" : "main", "-view", view, "-ps",
                                 dir.file(c.name)},
                                dir.path(), 60);
            EXPECT_TRUE(endedCleanly(r)) << c.name << " " << view;
            EXPECT_EQ(r.status, 1) << c.name << " " << view;
            EXPECT_NE(r.err.find(std::string(c.name) + ": " + c.says), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(slurp(dir.file("target.txt")), "keep me\n");
    struct stat st;
    ASSERT_EQ(lstat(dir.file("fifo.ps").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
