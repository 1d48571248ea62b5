// The rules every writing program keeps for the names of its outputs: an
// output over an input of its own run (the database, the project file, a
// source, also by a second path) is refused with a message naming both; a
// symbolic link, a FIFO or a folder at the name is refused with the
// reason; a 0600 file keeps its mode and a 250-character name works. A
// refusal exits 1 and leaves every file as it was. Also: a file-size limit
// keeps the previous output, a leftover of a killed run goes with the next
// run, a pipe closed early leaves nothing beside the outputs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/testfs.h"

using testfs::readFile;
using testfs::writeFile;

namespace {

// What a file looks like from outside: its kind, mode bits and contents.
struct Seen {
    mode_t mode = 0;
    std::string text;
    bool operator==(const Seen& o) const { return mode == o.mode && text == o.text; }
};
using Tree = std::map<std::string, Seen>;

void snapshot(const std::string& root, const std::string& rel, Tree& out)
{
    for (const std::string& name : testfs::listDir(rel.empty() ? root : root + "/" + rel)) {
        std::string path = rel.empty() ? name : rel + "/" + name;
        struct stat sb;
        if (::lstat((root + "/" + path).c_str(), &sb) != 0) continue;
        Seen s;
        s.mode = sb.st_mode;
        if (S_ISREG(sb.st_mode)) s.text = readFile(root + "/" + path);
        out[path] = s;
        if (S_ISDIR(sb.st_mode)) snapshot(root, path, out);
    }
}

Tree treeOf(const std::string& root)
{
    Tree t;
    snapshot(root, "", t);
    return t;
}

// The names of the tree that differ between a and b.
std::string changes(const Tree& a, const Tree& b)
{
    std::string out;
    for (const auto& e : a)
        if (!b.count(e.first) || !(b.at(e.first) == e.second)) out += " " + e.first;
    for (const auto& e : b)
        if (!a.count(e.first)) out += " +" + e.first;
    return out;
}

const std::string kLong = std::string(246, 'n');

class OutputRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::mkdir(dir.file("src").c_str(), 0755);
        writeFile(dir.file("src/util.c"), "int util(int x)\n{\n    return x + 1;\n}\n");
        writeFile(dir.file("src/main.c"), "int util(int);\nint main(void)\n{\n    return util(1);\n}\n");
        // A source named as a separate report file of prefix "src/x".
        writeFile(dir.file("src/x.dic"), "int x_dic;\n");
        writeFile(dir.file("p.kdc"), "DbFilename:z.kdb\nSources:src/util.c\nSources:src/main.c\nSources:src/x.dic\n");
        testfs::RunResult r = run("kenc", {"-kdc", "p.kdc", "-q"});
        ASSERT_EQ(0, r.status) << r.out << r.err;
        writeFile(dir.file("target.txt"), "target");
        ASSERT_EQ(0, ::symlink("target.txt", dir.file("link.out").c_str()));
        ASSERT_EQ(0, ::symlink("src/util.c", dir.file("srclink.c").c_str()));
        ASSERT_EQ(0, ::mkfifo(dir.file("fifo.out").c_str(), 0644));
        ASSERT_EQ(0, ::mkdir(dir.file("folder.out").c_str(), 0755));
        writeFile(dir.file("private.out"), "private");
        ASSERT_EQ(0, ::chmod(dir.file("private.out").c_str(), 0600));
    }

    testfs::RunResult run(const std::string& program, const std::vector<std::string>& args,
                          std::function<bool()> inChild = nullptr)
    {
        std::vector<std::string> argv{testfs::binPath(program)};
        argv.insert(argv.end(), args.begin(), args.end());
        testfs::RunOptions options;
        options.cwd = dir.path();
        options.timeoutSeconds = 300;
        options.errToOut = true;
        options.inChild = std::move(inChild);
        return testfs::runChild(argv, options);
    }

    testfs::TempFolder dir{"output-rules."};
};

// One output name: the message's reason when it is refused ("" when the
// run writes it), and what the written file's mode must be.
struct NameCase {
    std::string name;
    std::string reason;
    mode_t mode;
};

}  // namespace

// Each name against each option of kenreport and kendiag's -ps.
TEST_F(OutputRules, EveryOutputOptionKeepsTheSameRules)
{
    const std::string src = "is the source file \"";
    const std::vector<NameCase> names = {
        {"z.kdb", "is the database \"", 0},
        {"p.kdc", "is the project file \"", 0},
        {"src/util.c", src, 0},
        {"src/../src/util.c", src, 0},
        {"srclink.c", src, 0},
        {"link.out", "is a symbolic link", 0},
        {"fifo.out", "is a FIFO", 0},
        {"folder.out", "is a folder", 0},
        {"private.out", "", 0600},
        {kLong, "", 0644},
    };
    struct Option {
        std::string program;
        std::vector<std::string> args;  // the output name follows
    };
    const std::vector<Option> options = {
        {"kenreport", {"-kdc", "p.kdc", "-q", "-text"}},
        {"kenreport", {"-kdc", "p.kdc", "-q", "-metric"}},
        {"kendiag", {"-db", "z.kdb", "-entity", "main", "-view", "Calls", "-ps"}},
    };
    ::umask(022);
    for (const Option& option : options)
        for (const NameCase& c : names) {
            std::string shown = option.program + " " + option.args.back() + " " + c.name.substr(0, 20);
            SCOPED_TRACE(shown);
            // kendiag reads no project file: it is no input of its run.
            if (option.program == "kendiag" && c.name == "p.kdc") continue;
            Tree before = treeOf(dir.path());
            bool existed = before.count(c.name) != 0;
            std::vector<std::string> args = option.args;
            args.push_back(c.name);
            testfs::RunResult r = run(option.program, args);
            if (c.reason.empty()) {
                EXPECT_EQ(0, r.status) << r.out;
                struct stat st;
                ASSERT_EQ(0, ::lstat(dir.file(c.name).c_str(), &st));
                EXPECT_TRUE(S_ISREG(st.st_mode));
                EXPECT_EQ(c.mode, st.st_mode & 0777);
                Tree after = treeOf(dir.path());
                EXPECT_EQ(changes(before, after), (existed ? " " : " +") + c.name);
                if (c.name == "private.out") {
                    writeFile(dir.file("private.out"), "private");
                    ASSERT_EQ(0, ::chmod(dir.file("private.out").c_str(), 0600));
                } else {
                    ::unlink(dir.file(c.name).c_str());
                }
                continue;
            }
            EXPECT_EQ(1, r.status) << r.out;
            EXPECT_NE(std::string::npos, r.out.find(c.name + ": ")) << r.out;
            EXPECT_NE(std::string::npos, r.out.find(c.reason)) << r.out;
            EXPECT_EQ(std::string::npos, r.out.find("usage")) << r.out;
            EXPECT_EQ("", changes(before, treeOf(dir.path())));
        }
}

// kenreport's other outputs: a separate file of -prefix and the -html folder
// over an input; nothing is written, not even the run's other outputs.
TEST_F(OutputRules, PrefixAndHtmlOverAnInputAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"-prefix", "src/x", "-metric", "m.csv"},
         "Error: unable to write report file: src/x.dic: is the source file \"" + dir.file("src/x.dic") +
             "\" read by this run\n"},
        {{"-html", "z.kdb", "-text", "t.txt"}, "Error: unable to write Html directory: z.kdb: is the database \""},
        {{"-text", "t.txt", "-metric", "src/main.c"}, "Error: unable to write metrics file: src/main.c: is the source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Tree before = treeOf(dir.path());
        std::vector<std::string> args{"-kdb", "z.kdb", "-q"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testfs::RunResult r = run("kenreport", args);
        EXPECT_EQ(1, r.status);
        EXPECT_NE(std::string::npos, r.out.find(c.message)) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("usage")) << r.out;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
}

// kenc: a database named as its source list or one of its sources, or
// where a link, FIFO or folder stands, is refused; a database's mode is
// kept from run to run; a long name works.
TEST_F(OutputRules, KencKeepsTheRulesForItsDatabase)
{
    writeFile(dir.file("files.kdb"), "src/util.c\n");
    writeFile(dir.file("src/odd.kdb"), "int odd;\n");
    ASSERT_EQ(0, ::symlink("target.txt", dir.file("dblink.kdb").c_str()));
    ASSERT_EQ(0, ::mkfifo(dir.file("dbfifo.kdb").c_str(), 0644));
    ASSERT_EQ(0, ::mkdir(dir.file("dbfolder.kdb").c_str(), 0755));
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"-db", "files", "-f", "files.kdb"}, "': is the source list \"files.kdb\" read by this run\n"},
        {{"-db", "src/odd", "src/odd.kdb", "src/util.c"},
         "': is the source file \"" + dir.file("src/odd.kdb") + "\" read by this run\n"},
        {{"-db", "src/../src/odd", "src/util.c", "src/odd.kdb"}, "': is the source file \"" + dir.file("src/odd.kdb")},
        {{"-db", "dblink", "src/util.c"}, "': is a symbolic link\n"},
        {{"-db", "dbfifo", "src/util.c"}, "': is a FIFO\n"},
        {{"-db", "dbfolder", "src/util.c"}, "': is a folder\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        Tree before = treeOf(dir.path());
        std::vector<std::string> args{"-q"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        testfs::RunResult r = run("kenc", args);
        EXPECT_EQ(1, r.status);
        EXPECT_NE(std::string::npos, r.out.find(c.reason)) << r.out;
        EXPECT_NE(std::string::npos, r.out.find(c.args[1])) << r.out;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }

    ASSERT_EQ(0, ::chmod(dir.file("z.kdb").c_str(), 0600));
    std::string old = readFile(dir.file("z.kdb"));
    writeFile(dir.file("src/util.c"), "int util(int x)\n{\n    return x + 2;\n}\nint more;\n");
    testfs::RunResult r = run("kenc", {"-kdc", "p.kdc", "-q"});
    ASSERT_EQ(0, r.status) << r.out;
    EXPECT_NE(old, readFile(dir.file("z.kdb")));
    struct stat st;
    ASSERT_EQ(0, ::stat(dir.file("z.kdb").c_str(), &st));
    EXPECT_EQ(mode_t(0600), st.st_mode & 0777);

    r = run("kenc", {"-q", "-db", kLong, "src/util.c"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(testfs::fileExists(dir.file(kLong + ".kdb")));
}

// A folder that cannot be written is named in the one message. (Root
// writes any folder: there is nothing to see then.)
TEST_F(OutputRules, AFolderThatCannotBeWrittenIsNamed)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    ::mkdir(dir.file("ro").c_str(), 0555);
    testfs::RunResult r = run("kenreport", {"-kdb", "z.kdb", "-q", "-text", "ro/t.txt"});
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("ro/t.txt: cannot create a file in folder \"ro\": Permission denied"))
        << r.out;
    r = run("kenc", {"-q", "-db", "ro/db", "src/util.c"});
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("cannot create a file in folder \"ro\""));
    ::chmod(dir.file("ro").c_str(), 0755);
}

// A PostScript file that cannot be written whole (a file-size limit, as a
// full disk) leaves the previous one as it was.
TEST_F(OutputRules, KendiagUnderAFileSizeLimitKeepsThePreviousFile)
{
    std::vector<std::string> args{"-db", "z.kdb", "-entity", "main", "-view", "Calls", "-ps", "out.ps"};
    ASSERT_EQ(0, run("kendiag", args).status);
    std::string good = readFile(dir.file("out.ps"));
    ASSERT_GT(good.size(), 4096u);
    Tree before = treeOf(dir.path());
    testfs::RunResult r = run("kendiag", args, [] {
        struct rlimit limit = {4096, 4096};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("out.ps: cannot write the PostScript file: File too large")) << r.out;
    EXPECT_EQ("", changes(before, treeOf(dir.path())));
}

// A write that fails for want of room (a file-size limit stands for a full
// disk) is said once, with the system's reason, whatever the writer and
// however many files its run writes.
TEST_F(OutputRules, AFailedWriteIsSaidOnceWithItsReason)
{
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"kenreport", {"-kdb", "z.kdb", "-q", "-html", "h"}, "Error: unable to write report file: h/"},
        {"kenreport",
         {"-kdb", "z.kdb", "-q", "-prefix", "sep/x", "-metric", "m.csv"},
         "Error: unable to write report file: sep/x."},
        {"kenc", {"-q", "-db", "full", "src/util.c", "src/main.c"}, "Error: unable to write 'full.kdb'"},
        {"kendiag",
         {"-db", "z.kdb", "-entity", "main", "-view", "Calls", "-ps", "full.ps"},
         "kendiag: full.ps: cannot write the PostScript file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.args[3]);
        Tree before = treeOf(dir.path());
        testfs::RunResult r = run(c.program, c.args, [] {
            struct rlimit limit = {64, 64};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
        EXPECT_EQ(1, r.status) << r.out;
        size_t at = r.out.find(c.message);
        ASSERT_NE(std::string::npos, at) << r.out;
        EXPECT_EQ(r.out.find(c.message, at + 1), std::string::npos) << "said more than once:\n" << r.out;
        EXPECT_EQ(r.out.find(c.program == "kendiag" ? "kendiag:" : "Error:", at + 1), std::string::npos) << r.out;
        size_t end = r.out.find('\n', at);
        EXPECT_EQ(": File too large", r.out.substr(end - 16, 16)) << r.out;
        // Nothing was replaced, not even by a whole file, and no folder the
        // run made stays.
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
}

// A refused run makes no folder: the HTML folder, the missing folders of
// the text file and of the separate files' prefix are made only by a run
// that goes ahead.
TEST_F(OutputRules, ARefusedRunMakesNoFolder)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-html", "new/html", "-metric", "src/main.c"},
        {"-text", "new/text/t.txt", "-metric", "src/main.c"},
        {"-prefix", "new/sep/x", "-metric", "src/main.c"},
        {"-html", "new/html", "-text", "new/text/t.txt", "-metric", "p.kdc"},
    };
    for (const std::vector<std::string>& c : cases) {
        SCOPED_TRACE(c[0] + " " + c[1]);
        Tree before = treeOf(dir.path());
        std::vector<std::string> args{"-kdc", "p.kdc", "-q"};
        args.insert(args.end(), c.begin(), c.end());
        testfs::RunResult r = run("kenreport", args);
        EXPECT_EQ(1, r.status) << r.out;
        EXPECT_NE(std::string::npos, r.out.find("Error: unable to write metrics file: ")) << r.out;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
    // The same run with its outputs allowed makes them.
    testfs::RunResult r = run("kenreport", {"-kdc", "p.kdc", "-q", "-html", "new/html", "-metric", "new/m/m.csv"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_TRUE(testfs::fileExists(dir.file("new/html/index.html")));
    EXPECT_TRUE(testfs::fileExists(dir.file("new/m/m.csv")));
}

// A name that climbs out of a folder not there yet is checked as the file
// the system finds once that folder is made, before any folder is made: a
// refusal says why once and leaves no folder; a run that fails after it
// made its folders removes them.
TEST_F(OutputRules, ANameClimbingOutOfAMissingFolderIsCheckedFirst)
{
    ASSERT_EQ(0, ::link(dir.file("z.kdb").c_str(), dir.file("hard.csv").c_str()));
    ASSERT_EQ(0, ::symlink("target.txt", dir.file("dblink.kdb").c_str()));
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"kenreport", {"-kdb", "z.kdb", "-q", "-text", "nq/../hard.csv"}, "nq/../hard.csv: is the database \""},
        {"kenreport", {"-kdb", "z.kdb", "-q", "-metric", "nq2/../hard.csv"}, "nq2/../hard.csv: is the database \""},
        {"kenreport", {"-kdb", "z.kdb", "-q", "-prefix", "nq3/a/../../src/x"}, "src/x.dic: is the source file \""},
        {"kenreport",
         {"-kdb", "z.kdb", "-q", "-html", "x/../target.txt"},
         "Error: unable to write Html directory: x/../target.txt: is not a folder\n"},
        {"kendiag",
         {"-db", "z.kdb", "-entity", "main", "-view", "Calls", "-ps", "nq6/../fifo.out"},
         "kendiag: nq6/../fifo.out: cannot create the PostScript file: is a FIFO\n"},
        {"kenc", {"-q", "-db", "nq10/../dblink", "src/util.c"}, "Error: unable to create 'nq10/../dblink': is a symbolic link\n"},
        // A run that goes ahead and fails.
        {"kenc", {"-q", "-db", "nk/sub/x", "/nonexistent.c"}, "Error: no source file could be analysed: 'nk/sub/x.kdb'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.args[c.args.size() - 2] + " " + c.args.back());
        Tree before = treeOf(dir.path());
        testfs::RunResult r = run(c.program, c.args);
        EXPECT_EQ(1, r.status) << r.out;
        size_t at = r.out.find(c.message);
        EXPECT_NE(std::string::npos, at) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find(c.message, at + 1)) << "said more than once:\n" << r.out;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
}

// A run's outputs are put in place together: a write that fails for want of
// room (a file-size limit that lets every output of the run through but
// its largest stands for a disk with room for some of them) leaves every
// output as it was, however many the run had finished.
TEST_F(OutputRules, AFailedOutputLeavesEveryOutputAsItWas)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-text", "t/t.txt", "-metric", "t/m.csv"},
        {"-html", "t/h", "-text", "t/t.txt"},
        {"-prefix", "t/sep/p", "-metric", "t/m.csv"},
    };
    for (const std::vector<std::string>& outputs : cases) {
        SCOPED_TRACE(outputs[0] + " " + outputs[2]);
        testfs::removeTree(dir.file("t"));
        std::vector<std::string> args{"-kdb", "z.kdb", "-q"};
        args.insert(args.end(), outputs.begin(), outputs.end());
        ASSERT_EQ(0, run("kenreport", args).status);
        // The run's files by size; each is then made an old file of its own.
        Tree written = treeOf(dir.file("t"));
        std::vector<size_t> sizes;
        for (auto& e : written)
            if (S_ISREG(e.second.mode)) {
                sizes.push_back(e.second.text.size());
                writeFile(dir.file("t/" + e.first), "old " + e.first + "\n");
            }
        std::sort(sizes.begin(), sizes.end());
        ASSERT_GE(sizes.size(), 2u);
        ASSERT_LT(sizes[sizes.size() - 2], sizes.back()) << "no output is larger than the others";
        rlim_t room = sizes.back() - 1;
        Tree before = treeOf(dir.path());
        testfs::RunResult r = run("kenreport", args, [room] {
            struct rlimit limit = {room, room};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        });
        EXPECT_EQ(1, r.status) << r.out;
        size_t at = r.out.find(": File too large\n");
        EXPECT_NE(std::string::npos, at) << r.out;
        EXPECT_EQ(std::string::npos, r.out.find("Error:", r.out.find("Error:") + 1)) << "said more than once:\n" << r.out;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
}

namespace {

// Holds the lock of a folder, as a run that writes a file there holds it
// while it makes its new file.
struct FolderLock {
    int fd;
    explicit FolderLock(const std::string& folder) : fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    ~FolderLock()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Whether process pid waits for a lock (the kernel's table of locks).
bool waitsForALock(pid_t pid)
{
    std::string locks = readFile("/proc/locks");
    std::string mark = " " + std::to_string(pid) + " ";
    for (size_t at = 0; at < locks.size();) {
        size_t end = locks.find('\n', at);
        if (end == std::string::npos) end = locks.size();
        std::string line = locks.substr(at, end - at);
        if (line.find("->") != std::string::npos && line.find(mark) != std::string::npos) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

// A signal that comes between two outputs (the first finished, the next
// about to be made: kenreport waits for the lock of the next one's folder)
// ends the run with every output as it was and nothing beside them.
TEST_F(OutputRules, ASignalBetweenTwoOutputsLeavesEveryOutputAsItWas)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-text", "t.txt", "-metric", "mf/m.csv"},
        {"-html", "h", "-prefix", "sep/p", "-metric", "mf/m.csv"},
    };
    ::mkdir(dir.file("mf").c_str(), 0755);
    for (const std::vector<std::string>& outputs : cases) {
        SCOPED_TRACE(outputs[0]);
        std::vector<std::string> args{testfs::binPath("kenreport"), "-kdb", "z.kdb"};
        args.insert(args.end(), outputs.begin(), outputs.end());
        std::vector<std::string> complete(args.begin() + 1, args.end());
        ASSERT_EQ(0, run("kenreport", complete).status);
        for (const char* name : {"t.txt", "mf/m.csv", "h/index.html", "sep/p.dic"})
            if (testfs::fileExists(dir.file(name))) writeFile(dir.file(name), "old\n");
        Tree before = treeOf(dir.path());
        testfs::ChildProcess child;
        {
            FolderLock held(dir.file("mf"));
            ASSERT_GE(held.fd, 0);
            testfs::RunOptions options;
            options.cwd = dir.path();
            options.timeoutSeconds = 300;
            options.errToOut = true;
            options.discardOutput = true;
            ASSERT_TRUE(child.start(args, options));
            // Until it waits for the lock, or ends without waiting (a
            // run that puts no output in place before the last is written).
            auto running = [&child] {
                siginfo_t info{};
                return ::waitid(P_PID, id_t(child.pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                       info.si_pid == 0;
            };
            while (!waitsForALock(child.pid()) && running())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ASSERT_TRUE(waitsForALock(child.pid())) << "kenreport ended before it waited for the metrics file's folder";
            ::kill(child.pid(), SIGINT);
        }
        testfs::RunResult r = child.finish();
        EXPECT_EQ(SIGINT, r.signal) << r.status;
        EXPECT_EQ("", changes(before, treeOf(dir.path())));
    }
}

namespace {

// The permission bits and access ACL of a file.
std::string accessOf(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "missing";
    char acl[512];
    ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", acl, sizeof acl);
    char mode[16];
    snprintf(mode, sizeof mode, "%03o ", unsigned(st.st_mode & 0777));
    return mode + (n > 0 ? std::string(acl, size_t(n)) : std::string("(no ACL)"));
}

}  // namespace

// A new output is made as a plain create makes a file (touch): the umask
// and the folder's default ACL apply, so the user the ACL names may write
// it as any other new file there.
TEST_F(OutputRules, ANewOutputGetsWhatAPlainCreateGives)
{
    ::mkdir(dir.file("shared").c_str(), 0755);
    testfs::RunResult acl = testfs::runChild({"setfacl", "-d", "-m", "u:nobody:rw", dir.file("shared")});
    if (acl.status != 0) GTEST_SKIP() << "no default ACL here (setfacl missing or unsupported)";
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"kenc", {"-q", "-db", "shared/a", "src/util.c"}, "shared/a.kdb"},
        {"kenreport", {"-kdb", "z.kdb", "-q", "-text", "shared/t.txt"}, "shared/t.txt"},
        {"kenreport", {"-kdb", "z.kdb", "-q", "-html", "shared/h"}, "shared/h/index.html"},
        {"kenreport", {"-kdb", "z.kdb", "-q", "-metric", "shared/m.csv"}, "shared/m.csv"},
        {"kendiag", {"-db", "z.kdb", "-entity", "main", "-view", "Calls", "-ps", "shared/d.ps"}, "shared/d.ps"},
    };
    mode_t saved = ::umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testfs::RunResult r = run(c.program, c.args);
        EXPECT_EQ(0, r.status) << r.out;
        std::string touched = dir.file(c.file) + ".touched";
        ASSERT_EQ(0, testfs::runChild({"touch", touched}).status);
        std::string want = accessOf(touched);
        EXPECT_EQ(std::string::npos, want.find("(no ACL)")) << "the default ACL reaches a new file: " << want;
        EXPECT_EQ(want, accessOf(dir.file(c.file)));
    }
    ::umask(saved);
}

// What a killed run left beside a name goes with the next run that writes
// that name, unless a running program still holds it.
TEST_F(OutputRules, LeftoversOfAKilledRunGoWithTheNextRun)
{
    writeFile(dir.file("t.txt.kwtmp.Ab12Cd"), "left by a killed run");
    writeFile(dir.file("t.txt.kwtmp.Held00"), "held by a running one");
    writeFile(dir.file("z.kdb.kwtmp.Zz9Zz9"), "left by a killed kenc");
    writeFile(dir.file("u.txt.kwtmp.Ab12Cd"), "another name's");
    int held = ::open(dir.file("t.txt.kwtmp.Held00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    testfs::RunResult r = run("kenreport", {"-kdb", "z.kdb", "-q", "-text", "t.txt"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_FALSE(testfs::fileExists(dir.file("t.txt.kwtmp.Ab12Cd")));
    EXPECT_TRUE(testfs::fileExists(dir.file("t.txt.kwtmp.Held00")));
    EXPECT_TRUE(testfs::fileExists(dir.file("u.txt.kwtmp.Ab12Cd")));
    ::close(held);
    r = run("kenc", {"-kdc", "p.kdc", "-q"});
    EXPECT_EQ(0, r.status) << r.out;
    EXPECT_FALSE(testfs::fileExists(dir.file("z.kdb.kwtmp.Zz9Zz9")));
}

// A reader that stops early ends kenreport by SIGPIPE: every new file goes
// with it, the outputs of the run before stay whole.
TEST_F(OutputRules, ABrokenPipeLeavesNothingBeside)
{
    writeFile(dir.file("p.kdc"), readFile(dir.file("p.kdc")) + "Html:True\nHtmlDirname:h\nReport:True\nText:True\n"
                                                                "TextFilename:p.txt\n");
    testfs::RunResult r = run("kenreport", {"-kdc", "p.kdc"});
    ASSERT_EQ(0, r.status) << r.out;
    Tree before = treeOf(dir.path());
    std::string command = "'" + testfs::binPath("kenreport") + "' -kdc p.kdc | head -c 1";
    for (int i = 0; i < 3; ++i) {
        testfs::RunOptions options;
        options.cwd = dir.path();
        options.timeoutSeconds = 300;
        r = testfs::runChild({"/bin/sh", "-c", command}, options);
        Tree after = treeOf(dir.path());
        for (const auto& e : after) EXPECT_EQ(std::string::npos, e.first.find(".kwtmp.")) << e.first;
        EXPECT_EQ("", changes(before, after));
    }
}
