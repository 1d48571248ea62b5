// kenreport's outputs put in place together or not at all: a run ended by a
// signal part way leaves every output as the run before wrote it, and
// nothing beside them; a separate-files prefix
// without a file name is refused before anything is written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/testfs.h"

using testfs::fileExists;
using testfs::listDir;
using testfs::readFile;
using testfs::writeFile;

namespace {

using Tree = std::map<std::string, std::string>;

// Every file below root (relative path -> contents).
void readTree(const std::string& root, const std::string& rel, Tree& out)
{
    for (const std::string& name : listDir(rel.empty() ? root : root + "/" + rel)) {
        std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat sb;
        if (::lstat((root + "/" + path).c_str(), &sb) != 0) continue;
        if (S_ISDIR(sb.st_mode))
            readTree(root, path, out);
        else
            out[path] = readFile(root + "/" + path);
    }
}

Tree treeOf(const std::string& root)
{
    Tree t;
    readTree(root, "", t);
    return t;
}

testfs::RunResult kenreportIn(const std::string& cwd, const std::vector<std::string>& args)
{
    std::vector<std::string> argv{testfs::binPath("kenreport")};
    argv.insert(argv.end(), args.begin(), args.end());
    testfs::RunOptions options;
    options.cwd = cwd;
    options.timeoutSeconds = 1200;
    return testfs::runChild(argv, options);
}

// One kind of run: its outputs and the progress line after which it is
// stopped (its start page, contents, text file and metrics file are then
// still being written, or not yet begun).
struct OutputRun {
    const char* title;
    std::vector<std::string> outputs;
    const char* stopAfter;
};

const std::vector<OutputRun> kRuns = {
    {"html, text file and metrics", {"-html", "h", "-text", "t.txt", "-metric", "m.csv"}, "Annotate Source Files\n"},
    {"separate text files", {"-prefix", "sep/p"}, "Generate Object Cross Reference Report\n"},
};

class KenreportOutputs : public ::testing::Test {
protected:
    // Sources gen/f<i>.c for i in [from, to), each with a few functions
    // that call each other, listed in gen/files.lst; then kenc.
    bool analyse(int from, int to)
    {
        ::mkdir(dir.file("gen").c_str(), 0755);
        for (int i = from; i < to; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "f%05d.c", i);
            std::string n = std::to_string(i);
            writeFile(dir.file("gen/") + name, "static int v" + n + ";\nint g" + n + "(int x)\n{\n    return x + v" +
                                                   n + ";\n}\nint f" + n +
                                                   "(int x)\n{\n    if (x > 1)\n        return g" + n +
                                                   "(x - 1);\n    return g" + n + "(x) * 2;\n}\n");
        }
        std::string list;
        for (const std::string& name : listDir(dir.file("gen")))
            if (name.size() > 2 && name.compare(name.size() - 2, 2, ".c") == 0) list += name + "\n";
        writeFile(dir.file("gen/files.lst"), list);
        writeFile(dir.file("p.kdc"), "DbFilename:p.kdb\nSourceListfile:gen/files.lst\n");
        testfs::RunOptions options;
        options.cwd = dir.path();
        options.timeoutSeconds = 1200;
        testfs::RunResult r = testfs::runChild({testfs::binPath("kenc"), "-kdc", "p.kdc", "-q"}, options);
        EXPECT_EQ(0, r.status) << r.out << r.err;
        return r.status == 0;
    }

    // Every run to its end in folder (relative to the scratch folder).
    void runAll(const std::string& folder)
    {
        ::mkdir(dir.file(folder).c_str(), 0755);
        for (const OutputRun& run : kRuns) {
            std::vector<std::string> args{"-kdb", dir.file("p.kdb"), "-q"};
            args.insert(args.end(), run.outputs.begin(), run.outputs.end());
            testfs::RunResult r = kenreportIn(dir.file(folder), args);
            ASSERT_EQ(0, r.status) << run.title << "\n" << r.out << r.err;
        }
    }

    testfs::TempFolder dir{"kenreport-outputs."};
};

}  // namespace

// The outputs of a run before are in "cut"; the sources then gain a file
// and "new" gets the outputs of complete runs on the new database. A run in
// "cut" ended by SIGTERM part way leaves each of its files as it was (a
// page it had finished too), and nothing beside them; a run to the end then
// replaces them.
TEST_F(KenreportOutputs, ASignalPartWayLeavesEveryOutputAsItWas)
{
    int files = 0;
    for (int target = 300; target <= 30000; target *= 5) {
        SCOPED_TRACE(std::to_string(target) + " files");
        ASSERT_TRUE(analyse(files, target));
        files = target;
        testfs::removeTree(dir.file("cut"));
        testfs::removeTree(dir.file("new"));
        runAll("cut");
        const Tree before = treeOf(dir.file("cut"));
        ASSERT_TRUE(before.count("t.txt") && before.count("h/index.html") && before.count("sep/p.dic"));
        ASSERT_TRUE(analyse(files, files + 1));
        files++;
        runAll("new");
        const Tree after = treeOf(dir.file("new"));
        ASSERT_NE(before.at("t.txt"), after.at("t.txt"));

        bool allStopped = true;
        for (const OutputRun& run : kRuns) {
            SCOPED_TRACE(run.title);
            std::vector<std::string> argv{testfs::binPath("kenreport"), "-kdb", dir.file("p.kdb")};
            argv.insert(argv.end(), run.outputs.begin(), run.outputs.end());
            testfs::RunOptions options;
            options.cwd = dir.file("cut");
            options.timeoutSeconds = 1200;
            testfs::ChildProcess child;
            ASSERT_TRUE(child.start(argv, options));
            int lines = 1;
            while (child.out().find(run.stopAfter) == std::string::npos && child.waitForLines(lines)) lines++;
            ASSERT_NE(std::string::npos, child.out().find(run.stopAfter)) << child.out();
            ::kill(child.pid(), SIGTERM);
            testfs::RunResult r = child.finish();
            ASSERT_FALSE(r.timedOut);
            if (r.signal != SIGTERM) {
                // It ended before the signal came: a bigger project.
                ASSERT_EQ(0, r.status) << r.out << r.err;
                allStopped = false;
                break;
            }
            // No output of the run was put in place: every file is the old
            // one, the pages it had finished included.
            Tree cut = treeOf(dir.file("cut"));
            for (const auto& file : cut) {
                auto old = before.find(file.first);
                EXPECT_TRUE(old != before.end() && old->second == file.second) << file.first << " is not the old file";
            }
            for (const auto& file : before) EXPECT_TRUE(cut.count(file.first)) << file.first << " is gone";
        }
        if (!allStopped) continue;

        runAll("cut");
        Tree cut = treeOf(dir.file("cut"));
        for (const auto& file : after) {
            auto it = cut.find(file.first);
            ASSERT_NE(cut.end(), it) << file.first;
            EXPECT_TRUE(it->second == file.second) << file.first << " differs from a complete run's";
        }
        for (const auto& file : cut)
            EXPECT_TRUE(after.count(file.first) || before.count(file.first)) << file.first << " was left beside";
        return;
    }
    FAIL() << "kenreport always ended before the signal came";
}

// A prefix whose file-name part is empty, blank or only dots would name the
// files " .dic", "..dic" and the like: refused with an error, and nothing is
// written (not even the other outputs of the run).
TEST_F(KenreportOutputs, BlankPrefixesAreRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(analyse(0, 3));
    const std::string usageStart = "usage: kenreport";
    struct Case {
        std::vector<std::string> args;
        std::string project;  // SepPrefix value; the project is used when not empty
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"-prefix", " "}, "", "incorrect prefix specified after -prefix"},
        {{"-prefix", "\t "}, "", "incorrect prefix specified after -prefix"},
        {{"-prefix", "sep/ "}, "", "incorrect prefix specified after -prefix"},
        {{"-prefix", "sep/"}, "", "incorrect prefix specified after -prefix"},
        {{"-prefix", "."}, "", "incorrect prefix specified after -prefix"},
        {{"-prefix", "sep/.."}, "", "incorrect prefix specified after -prefix"},
        {{}, "SepPrefix:sep/\t\n", "incorrect separate text prefix 'sep/\t' in project file: q.kdc"},
        {{}, "SepPrefix:out/  \n", "incorrect separate text prefix 'out/  ' in project file: q.kdc"},
        {{}, "SepPrefix:.\n", "incorrect separate text prefix '.' in project file: q.kdc"},
        {{}, "SepPrefix:sub/..\n", "incorrect separate text prefix 'sub/..' in project file: q.kdc"},
    };
    ::mkdir(dir.file("sep").c_str(), 0755);
    for (const Case& c : cases) {
        std::vector<std::string> args;
        if (c.project.empty()) {
            args = {"-kdb", "p.kdb", "-html", "h", "-metric", "m.csv"};
            args.insert(args.end(), c.args.begin(), c.args.end());
        } else {
            writeFile(dir.file("q.kdc"), "DbFilename:p.kdb\nHtml:True\nHtmlDirname:h\nReport:True\nText:False\n"
                                         "Sep:True\n" +
                                             c.project);
            args = {"-kdc", "q.kdc"};
        }
        testfs::RunResult r = kenreportIn(dir.path(), args);
        std::string shown = c.project.empty() ? "'" + c.args[1] + "'" : c.project;
        EXPECT_EQ(1, r.status) << shown;
        EXPECT_EQ(0u, r.out.find("kenreport v")) << shown << r.out;
        // The command line's own errors come with the usage; the project's
        // without it.
        EXPECT_EQ("Error: " + c.error + "\n", r.err) << shown;
        EXPECT_EQ(c.project.empty(), r.out.find(usageStart) != std::string::npos) << shown << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("Generating")) << shown << r.out;
        EXPECT_FALSE(fileExists(dir.file("h")) || fileExists(dir.file("html")) || fileExists(dir.file("m.csv")))
            << shown;
        EXPECT_TRUE(listDir(dir.file("sep")).empty()) << shown;
        EXPECT_EQ((std::vector<std::string>{"gen", "p.kdb", "p.kdc"}), [&] {
            std::vector<std::string> names;
            for (const std::string& n : listDir(dir.path()))
                if (n != "q.kdc" && n != "sep") names.push_back(n);
            return names;
        }()) << shown;
    }

    // A prefix with a name of its own still works, blanks and all.
    testfs::RunResult r = kenreportIn(dir.path(), {"-kdb", "p.kdb", "-prefix", "sep/ p", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(fileExists(dir.file("sep/ p.dic")));
}
