// No program writes over what it reads: every writing command and option
// against every kind of input of its run (the database, the project file,
// the source list, a source reached through a linked folder, the view
// configuration) exits 1 with the reason on standard error and changes
// nothing. A run writing several files checks them all before the first,
// so one refused name leaves every other output unwritten; a refused HTML
// folder gets one message with its reason. A signal ignored when a program
// starts (nohup) stays ignored.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <string>
#include <vector>

#include "common/testfs.h"

using testfs::readFile;
using testfs::writeFile;

namespace {

// Every file below root with its bytes (folders by name), to see that a
// refused run changed nothing at all.
std::map<std::string, std::string> treeOf(const std::string& root, const std::string& rel = "")
{
    std::map<std::string, std::string> out;
    for (const std::string& name : testfs::listDir(rel.empty() ? root : root + "/" + rel)) {
        std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat sb;
        if (::lstat((root + "/" + path).c_str(), &sb) != 0) continue;
        out[path] = S_ISREG(sb.st_mode) ? readFile(root + "/" + path) : std::to_string(sb.st_mode);
        if (S_ISDIR(sb.st_mode)) {
            auto below = treeOf(root, path);
            out.insert(below.begin(), below.end());
        }
    }
    return out;
}

class OutputInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::mkdir(dir.file("src").c_str(), 0755);
        writeFile(dir.file("src/util.c"), "int util(int x)\n{\n    return x + 1;\n}\n");
        writeFile(dir.file("src/main.c"), "int util(int);\nint main(void)\n{\n    return util(1);\n}\n");
        writeFile(dir.file("list.lst"), "src/util.c\nsrc/main.c\n");
        writeFile(dir.file("p.kdc"), "DbFilename:p.kdb\nSourceListfile:list.lst\n");
        writeFile(dir.file("my.cfg"), readFile(std::string(KENWISE_BUILD_DIR) + "/conf/kenwise/configs/c.cfg"));
        ASSERT_EQ(0, ::symlink("src", dir.file("via").c_str()));
        testfs::RunResult r = run("kenc", {"-q", "-kdc", "p.kdc"});
        ASSERT_EQ(0, r.status) << r.out << r.err;
    }

    testfs::RunResult run(const std::string& program, const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{testfs::binPath(program)};
        argv.insert(argv.end(), args.begin(), args.end());
        testfs::RunOptions options;
        options.cwd = dir.path();
        options.timeoutSeconds = 300;
        return testfs::runChild(argv, options);
    }

    testfs::TempFolder dir{"output-inputs."};
};

}  // namespace

// Each writing command and option against each input of its run.
TEST_F(OutputInputs, NoOutputOverAnInputOfTheRun)
{
    struct Target {
        std::string name, what;
    };
    const Target db{"p.kdb", "database"}, project{"p.kdc", "project file"}, list{"list.lst", "source list"},
        source{"via/util.c", "source file"}, config{"my.cfg", "view configuration"};
    const std::string T = "@";  // the output name in a command
    struct Writer {
        std::string program;
        std::vector<std::string> args;
        std::string projectLines;  // a project of its own, t.kdc, holding the output's name
        std::vector<Target> targets;
    };
    const std::vector<Target> reportTargets = {db, project, list, source};
    const std::vector<Writer> writers = {
        {"kenreport", {"-kdc", "p.kdc", "-q", "-text", T}, "", reportTargets},
        {"kenreport", {"-kdc", "p.kdc", "-q", "-metric", T}, "", reportTargets},
        {"kenreport", {"-kdc", "p.kdc", "-q", "-html", T}, "", reportTargets},
        // A separate report's name: pre.dic is made a second name of the input.
        {"kenreport", {"-kdc", "p.kdc", "-q", "-prefix", "pre"}, "", reportTargets},
        {"kenreport", {"-kdb", "p.kdb", "-q", "-text", T}, "", {db, source}},
        {"kenreport", {"-kdc", "t.kdc", "-q"}, "Html:False\nReport:True\nText:True\nTextFilename:@\n", reportTargets},
        {"kenreport", {"-kdc", "t.kdc", "-q"}, "Html:False\nReport:True\nSep:True\nSepPrefix:pre\n", reportTargets},
        {"kenreport", {"-kdc", "t.kdc", "-q", "-metric", T}, "MetricsFilename:@\n", reportTargets},
        {"kendiag",
         {"-db", "p.kdb", "-c", "my.cfg", "-entity", "util", "-view", "Callby", "-ps", T},
         "",
         {db, source, config}},
        // kenc reads its sources; the database name takes ".kdb".
        {"kenc", {"-q", "-db", "src/old", "src/main.c", "src/old.kdb"}, "", {{"src/old.kdb", "source file"}}},
        {"kenc", {"-q", "-db", "via/old", "src/main.c", "src/old.kdb"}, "", {{"src/old.kdb", "source file"}}},
        {"kenc",
         {"-q", "-kdc", "t.kdc"},
         "DbFilename:list.kdb\nSources:src/main.c\nSourceListfile:list.kdb\n",
         {{"list.kdb", "source list"}}},
    };
    writeFile(dir.file("src/old.kdb"), "int old;\n");
    writeFile(dir.file("list.kdb"), "src/util.c\n");
    for (const Writer& w : writers)
        for (const Target& t : w.targets) {
            std::string shown = w.program;
            std::string lines = w.projectLines;
            bool ownProject = !lines.empty();
            // A project of its own is the project file read by its run.
            std::string target = t.name == "p.kdc" && ownProject ? "t.kdc" : t.name;
            std::vector<std::string> args = w.args;
            for (std::string& a : args) {
                if (a == T) a = target;
                shown += " " + a;
            }
            if (ownProject) {
                if (lines.find('@') != std::string::npos) lines.replace(lines.find('@'), 1, target);
                if (lines.find("DbFilename") == std::string::npos)
                    lines = "DbFilename:p.kdb\nSourceListfile:list.lst\n" + lines;
                writeFile(dir.file("t.kdc"), lines);
                shown += " [" + lines + "]";
            }
            bool prefix = lines.find("SepPrefix:pre") != std::string::npos;
            for (const std::string& a : args) prefix = prefix || a == "pre";
            if (prefix) ASSERT_EQ(0, ::link(dir.file(target).c_str(), dir.file("pre.dic").c_str())) << shown;
            auto before = treeOf(dir.path());
            testfs::RunResult r = run(w.program, args);
            EXPECT_EQ(1, r.status) << shown << "\n" << r.out << r.err;
            EXPECT_NE(std::string::npos, r.err.find("is the " + t.what + " \"")) << shown << "\n" << r.err;
            EXPECT_NE(std::string::npos, r.err.find("\" read by this run\n")) << shown << "\n" << r.err;
            EXPECT_EQ(std::string::npos, r.out.find("read by this run")) << shown;
            EXPECT_TRUE(before == treeOf(dir.path())) << shown;
            if (prefix) ::unlink(dir.file("pre.dic").c_str());
            ::unlink(dir.file("t.kdc").c_str());
        }
}

// One refused name among several outputs writes none of them, and a folder
// that cannot take the HTML pages is one message with its reason.
TEST_F(OutputInputs, ARefusedNameWritesNothing)
{
    ::mkdir(dir.file("sep").c_str(), 0755);
    ASSERT_EQ(0, ::mkfifo(dir.file("sep/p.fam").c_str(), 0644));
    ::mkdir(dir.file("h").c_str(), 0755);
    ASSERT_EQ(0, ::link(dir.file("src/util.c").c_str(), dir.file("h/1.html").c_str()));
    ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0644));
    writeFile(dir.file("plain"), "plain");
    writeFile(dir.file("old.txt"), "old");
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"-prefix", "sep/p"}, "report file: sep/p.fam: is a FIFO"},
        {{"-html", "h"},
         "report file: h/1.html: is the source file \"" + dir.file("src/util.c") + "\" read by this run"},
        {{"-text", "old.txt", "-metric", "fifo"}, "metrics file: fifo: is a FIFO"},
        {{"-html", "fifo"}, "Html directory: fifo: is a FIFO"},
        {{"-html", "/dev/null"}, "Html directory: /dev/null: is a device"},
        {{"-html", "plain"}, "Html directory: plain: is not a folder"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-kdb", "p.kdb", "-q"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto before = treeOf(dir.path());
        testfs::RunResult r = run("kenreport", args);
        EXPECT_EQ(1, r.status) << c.error;
        EXPECT_EQ("Error: unable to write " + c.error + "\n", r.err);
        EXPECT_TRUE(before == treeOf(dir.path())) << c.error;
    }
}

// Text reports asked for beside HTML with no report selected keep the old
// text file, say so and fail, as every run that writes nothing of what it
// was asked for.
TEST_F(OutputInputs, AnEmptyTextReportKeepsTheOldFile)
{
    writeFile(dir.file("old.txt"), "old");
    writeFile(dir.file("t.kdc"), "DbFilename:p.kdb\nHtml:True\nHtmlDirname:h\nReport:True\nText:True\n"
                                 "TextFilename:old.txt\n" +
                                     testfs::reportRowsOff());
    testfs::RunResult r = run("kenreport", {"-kdc", "t.kdc"});
    EXPECT_EQ(1, r.status) << r.out << r.err;
    EXPECT_EQ("Error: no text reports generated for project file t.kdc: it selects none of the text reports, so \"" +
                  dir.file("old.txt") + "\" is left as it was\n",
              r.err);
    EXPECT_EQ(std::string::npos, r.out.find("Generating Text")) << r.out;
    EXPECT_EQ("old", readFile(dir.file("old.txt")));
    EXPECT_TRUE(testfs::fileExists(dir.file("h/index.html")));
}

// A signal ignored when kenc starts (nohup, a script's background job) does
// not end the analysis; one that is not ignored ends it and leaves nothing
// beside the database's name.
TEST_F(OutputInputs, SignalsIgnoredAtStartStayIgnored)
{
    std::string big;
    for (int i = 0; i < 20000; ++i)
        big += "int f" + std::to_string(i) + "(int a) { return a + " + std::to_string(i) + "; }\n";
    writeFile(dir.file("big.c"), big);
    writeFile(dir.file("b.kdc"), "DbFilename:b.kdb\nSources:big.c\nSources:src/main.c\n");
    for (int sig : {SIGHUP, SIGINT, SIGQUIT})
        for (bool ignored : {true, false}) {
            testfs::ChildProcess child;
            testfs::RunOptions options;
            options.cwd = dir.path();
            options.timeoutSeconds = 300;
            if (ignored) options.inChild = [sig] { return signal(sig, SIG_IGN) != SIG_ERR; };
            ASSERT_TRUE(child.start({testfs::binPath("kenc"), "-kdc", "b.kdc"}, options));
            // The first path is printed once the run has begun.
            ASSERT_TRUE(child.waitForLines(1)) << child.out();
            kill(child.pid(), sig);
            testfs::RunResult r = child.finish();
            if (ignored) {
                EXPECT_EQ(0, r.status) << sig << r.err;
                EXPECT_TRUE(testfs::fileExists(dir.file("b.kdb"))) << sig;
            } else {
                EXPECT_EQ(sig, r.signal) << sig << r.err;
            }
            for (const std::string& name : testfs::listDir(dir.path()))
                EXPECT_EQ(std::string::npos, name.find(".kwtmp.")) << sig << " " << name;
            ::unlink(dir.file("b.kdb").c_str());
        }
}

// Every program makes a missing folder on the way to an output's name.
TEST_F(OutputInputs, AMissingOutputFolderIsMade)
{
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string made;
    };
    const Case cases[] = {
        {"kenc", {"-q", "-db", "n1/a/x", "src/main.c"}, "n1/a/x.kdb"},
        {"kenreport", {"-kdb", "p.kdb", "-q", "-metric", "n2/a/m.csv"}, "n2/a/m.csv"},
        {"kenreport", {"-kdb", "p.kdb", "-q", "-text", "n3/a/t.txt"}, "n3/a/t.txt"},
        {"kenreport", {"-kdb", "p.kdb", "-q", "-prefix", "n4/a/p"}, "n4/a/p.dic"},
        {"kenreport", {"-kdb", "p.kdb", "-q", "-html", "n5/a/h"}, "n5/a/h/index.html"},
        {"kendiag", {"-db", "p.kdb", "-entity", "util", "-view", "Callby", "-ps", "n6/a/d.ps"}, "n6/a/d.ps"},
    };
    for (const Case& c : cases) {
        testfs::RunResult r = run(c.program, c.args);
        EXPECT_EQ(0, r.status) << c.made << "\n" << r.err;
        EXPECT_TRUE(testfs::fileExists(dir.file(c.made))) << c.made;
    }
}
