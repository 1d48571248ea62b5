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
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "support/kenctest.h"

namespace {

// A tool that has not ended after this long is taken to hang. The bound is
// far above what any run here needs, even under the sanitizers; it only
// keeps a hanging tool from stalling the suite.
const int kHangSeconds = 300;

struct ToolRun {
    bool hung = false;     // killed after kHangSeconds
    int status = -1;       // exit status when it exited
    int signal = 0;        // the signal that ended it otherwise
    std::string out, err;  // standard output and error
};

// A text with NUL bytes in it, whole.
template <size_t N>
std::string bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

std::string dataDir()
{
    return std::string(KENWISE_SOURCE_DIR) + "/tests/tools/data/robust";
}

// Runs KENWISE_BIN_DIR/<program> in cwd with standard input from /dev/null,
// collecting both output streams. The sanitizers get exit codes of their own
// so that a report can never pass for the tool's error status.
ToolRun runTool(const std::string &program, const std::vector<std::string> &args,
                const std::string &cwd, int hangSeconds = kHangSeconds)
{
    std::string exe = std::string(KENWISE_BIN_DIR) + "/" + program;
    int outp[2], errp[2];
    if (pipe(outp) != 0 || pipe(errp) != 0)
        ADD_FAILURE() << "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(outp[1], 1);
        dup2(errp[1], 2);
        close(outp[0]);
        close(outp[1]);
        close(errp[0]);
        close(errp[1]);
        if (chdir(cwd.c_str()) != 0)
            _exit(126);
        const char *asan = getenv("ASAN_OPTIONS");
        std::string a = std::string(asan ? asan : "") + ":exitcode=86";
        setenv("ASAN_OPTIONS", a.c_str(), 1);
        const char *ubsan = getenv("UBSAN_OPTIONS");
        std::string u = std::string(ubsan ? ubsan : "") + ":exitcode=87:print_stacktrace=1";
        setenv("UBSAN_OPTIONS", u.c_str(), 1);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(exe.c_str()));
        for (const std::string &w : args)
            argv.push_back(const_cast<char *>(w.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    close(outp[1]);
    close(errp[1]);
    ToolRun r;
    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    struct pollfd fds[2] = {{outp[0], POLLIN, 0}, {errp[0], POLLIN, 0}};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long left = (start.tv_sec + hangSeconds - now.tv_sec) * 1000L;
        if (left <= 0) {
            r.hung = true;
            kill(pid, SIGKILL);
            break;
        }
        int n = poll(fds, 2, static_cast<int>(left > 1000 ? 1000 : left));
        if (n < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            ssize_t got = read(fds[i].fd, buf, sizeof buf);
            if (got > 0) {
                (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (struct pollfd &p : fds)
        if (p.fd >= 0)
            close(p.fd);
    int st = 0;
    waitpid(pid, &st, 0);
    if (WIFEXITED(st))
        r.status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st))
        r.signal = WTERMSIG(st);
    return r;
}

std::string describe(const ToolRun &r)
{
    std::string s = r.hung ? "hung" : r.signal ? "signal " + std::to_string(r.signal)
                                               : "status " + std::to_string(r.status);
    return s + "\n--- stdout:\n" + r.out.substr(0, 2000) + "\n--- stderr:\n" + r.err.substr(0, 4000);
}

// Ended by itself, exited, and left no sanitizer report.
::testing::AssertionResult endedCleanly(const ToolRun &r)
{
    if (r.hung || r.signal || r.status < 0 || r.status > 1 ||
        r.err.find("Sanitizer") != std::string::npos ||
        r.err.find("runtime error:") != std::string::npos)
        return ::testing::AssertionFailure() << describe(r);
    return ::testing::AssertionSuccess();
}

// Ended cleanly with status 1 and an error line that names the file.
::testing::AssertionResult failedNaming(const ToolRun &r, const std::string &name)
{
    ::testing::AssertionResult clean = endedCleanly(r);
    if (!clean)
        return clean;
    size_t e = r.out.find("Error: ");
    if (r.status != 1 || e == std::string::npos ||
        r.out.substr(e, r.out.find('\n', e) - e).find(name) == std::string::npos)
        return ::testing::AssertionFailure() << "expected an error naming '" << name << "': "
                                             << describe(r);
    return ::testing::AssertionSuccess();
}

class Robust : public ::testing::Test {
protected:
    // Analyses one fixture of data/robust/db into <db>.kdb in the scratch
    // folder and returns the database's bytes.
    std::string analyse(const std::string &source, const std::string &db)
    {
        ToolRun r = runTool("kenc", {"-q", "-db", db, dataDir() + "/db/" + source}, dir.path());
        EXPECT_EQ(r.status, 0) << describe(r);
        std::string bytes = slurp(dir.file(db + ".kdb"));
        EXPECT_GT(bytes.size(), 100u);
        return bytes;
    }

    // Every report kind at once from one database.
    ToolRun reportAll(const std::string &db, const std::string &cwd)
    {
        return runTool("kenreport", {"-q", "-kdb", db, "-html", "h", "-text", "t.txt", "-metric", "m.csv"},
                       cwd);
    }

    TempDir dir;
};

TEST_F(Robust, DatabaseCutInAHeaderIsABadFormat)
{
    std::string db = analyse("small.c", "small");
    for (size_t len : {0, 1, 3, 7, 8, 10, 16, 24}) {
        TempDir run;
        spit(run.file("cut.kdb"), db.substr(0, len));
        ToolRun r = reportAll("cut.kdb", run.path());
        EXPECT_TRUE(failedNaming(r, "cut.kdb")) << "cut at " << len;
        EXPECT_NE(r.out.find("Error: database has a bad version or format: cut.kdb\n"), std::string::npos)
            << "cut at " << len << ": " << r.out;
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
        const char *source;
        size_t dense;   // every byte below this one is turned over
        size_t stride;  // then every stride-th byte
    } plans[] = {{"small.c", 25, 0}, {"rich.cpp", 0, 41}};
    for (const Plan &p : plans) {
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
            if (p.stride == 0 && at + 1 >= p.dense)
                break;
        }
    }
}

TEST_F(Robust, DatabaseLeftInUseByAnInterruptedRun)
{
    std::string db = analyse("small.c", "small");
    db[8] = 1;  // the in-use byte a killed analysis leaves behind
    spit(dir.file("busy.kdb"), db);
    EXPECT_TRUE(failedNaming(runTool("kenreport", {"-q", "-kdb", "busy.kdb"}, dir.path()), "busy.kdb"));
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
    for (const char *db : {"folder.kdb", "text.kdb", "dangling.kdb", "loop1.kdb", "fifo.kdb",
                           "missing.kdb", "no/such/folder/x.kdb", "good.kdb/x.kdb", "/dev/null",
                           "/dev/zero"}) {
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
        const char *named;
    } cases[] = {
        {{"-text", "afolder"}, "afolder"},
        {{"-metric", "afolder"}, "afolder"},
        {{"-metric", "no/such/m.csv"}, "no/such/m.csv"},
        {{"-html", "afile"}, "afile/index.html"},
        {{"-text", "afile/t.txt"}, "afile/t.txt"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"-q", "-kdb", "good.kdb"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_TRUE(failedNaming(runTool("kenreport", args, dir.path()), c.named)) << c.named;
    }
    EXPECT_EQ(slurp(dir.file("afile")), "x\n");
    // Folders on the way to an output are made.
    ToolRun r = runTool("kenreport", {"-q", "-kdb", "good.kdb", "-html", "new/deep/h", "-text", "t/x/t.txt"},
                        dir.path());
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
    for (const char *db : {"folder", "fifo", "no/such/folder/x", "target.kdb/x"}) {
        ToolRun r = runTool("kenc", {"-q", "-db", db, src}, dir.path());
        EXPECT_TRUE(failedNaming(r, db)) << db;
    }
    struct stat st;
    ASSERT_EQ(lstat(dir.file("fifo.kdb").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    // A link at the name is replaced as a name: whatever it points to is left
    // as it was.
    for (const char *db : {"link", "loop1"}) {
        ToolRun r = runTool("kenc", {"-q", "-db", db, src}, dir.path());
        EXPECT_EQ(r.status, 0) << describe(r);
        ASSERT_EQ(lstat(dir.file(std::string(db) + ".kdb").c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << db;
    }
    EXPECT_EQ(slurp(dir.file("target.kdb")), target);
    EXPECT_EQ(slurp(dir.file("link.kdb")), target);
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
        const char *name;
        std::string text;
        bool analyses;  // kenc writes out.kdb from it
    } cases[] = {
        {"junk.kdc", junk, false},
        {"nul.kdc", "Sources:" + src + bytes("\nDbFilename:out.kdb\nHtml:\0True\nIncludes:a\0b\n"), true},
        {"huge.kdc", "Sources:" + src + "\nDbFilename:out.kdb\nDefines:" + std::string(200000, 'A') +
                         "\nIncludes:" + std::string(100000, '/') + "\n" + std::string(300000, ':') + "\n",
         true},
        {"crlf.kdc", "Sources:" + src + "\r\nDbFilename:out.kdb\r\n\r\nHtml:True\r\n", true},
        {"cr.kdc", "Sources:" + src + "\rDbFilename:out.kdb\r", false},
        {"nokeys.kdc", "just some words\nno separators here\n", false},
        {"empty.kdc", "", false},
        {"numbers.kdc",
         "Sources:" + src + "\nDbFilename:out.kdb\nHtmlOption:99999999999999999999\n"
         "HtmlOptionSplitsize:-99999999999999999999\nLanguage:2147483648\nLanguage:-7\n"
         "HtmlOption: -2147483649\nMetricsTitles:\nRepLstDatad:maybe\n",
         true},
        {"defines.kdc",
         "Sources:" + src + "\nDbFilename:out.kdb\nDefines:(\nDefines:=\nDefines:A(\nDefines:B(x,\n"
         "Defines:\nDefines:C(x)=x##\nDefines:D=#\nDefines:E(x,x)=x\nDefines:F(...)=__VA_ARGS__\n"
         "Defines:G(=1\nDefines:defined=1\nDefines:__LINE__=5\nDefines:H(a)=H(a)\n",
         true},
        {"paths.kdc",
         "Sources:" + src + "\nSources:\nSources:/\nSources:.\nSources:" + src +
             "/x\nDbFilename:out.kdb\nIncludes:\nIncludes:" + src +
             "\nIncludes:/no/such\nSourceListfile:/\nCompiler:%s%n%s\nLanguageExtC:\nLanguageExtCpp:* * *\n",
         true},
        {"format.kdc", "Sources:" + src + "\nDbFilename:%n%s%x.kdb\nHtmlDirname:%s%n\nTextFilename:%n.txt\n"
                       "Report:True\nMetricsFilename:%n%s.csv\n",
         false},
    };
    for (const Case &c : cases) {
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
    for (const char *kdc : {"missing.kdc", "folder.kdc", "nodb.kdc"})
        EXPECT_TRUE(failedNaming(runTool("kenreport", {"-q", "-kdc", kdc}, dir.path()), kdc)) << kdc;
}

TEST_F(Robust, ProjectFileThatIsNoFile)
{
    spit(dir.file("folder.kdc/keep"), "");
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "folder.kdc"}, dir.path()), "folder.kdc"));
    EXPECT_TRUE(endedCleanly(runTool("kenreport", {"-q", "-kdc", "folder.kdc"}, dir.path())));
    EXPECT_TRUE(fileExists(dir.file("folder.kdc/keep")));
    // A project in a folder that does not exist cannot be made.
    EXPECT_TRUE(failedNaming(runTool("kenc", {"-q", "-kdc", "none/p.kdc", "-kdb", "p"}, dir.path()),
                             "none/p.kdc"));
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
    std::string list = "\xef\xbb\xbf" + src + "\n" +                // a byte-order mark in front
                       std::string("\0\0\0\n", 4) +                   // NUL bytes
                       "!" + std::string(5000, 'x') + "\n" +          // a long comment line
                       std::string(5000, ' ') + "\t\n" +              // blanks only
                       src + "\r\r\n" +                               // stray carriage returns
                       "\n\n!\n#\n" +                                 // empty and bare comment lines
                       std::string(20000, 'y') + ".c\n" +             // a long missing path
                       "/\n.\n..\n" +                                 // folders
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
    std::vector<std::string> args = {"-db", "out", "junk.c", "nul.c", "folder.c", "self.c",
                                     "open.c", "directives.c", "cr.c", "fifo.c", "/dev/zero",
                                     "missing.c"};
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

}  // namespace
