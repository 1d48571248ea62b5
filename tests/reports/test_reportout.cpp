// Report outputs: written beside their names and renamed over them only
// when whole; what stands at a name that is no regular file is refused and
// left alone; a dropped, failed or signalled output leaves the old file and
// nothing beside it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "foundation/filrepl.h"
#include "reports/reportout.h"
#include "reports/support/reporttest.h"

using namespace reporttest;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat sb;
    return ::lstat(path.c_str(), &sb) == 0 ? sb.st_mode : 0;
}

// The last problem logged: its kind and file.
std::pair<int, std::string> lastProblem()
{
    int kind = 0;
    const char* path = nullptr;
    if (reportoutGet(reportoutCount(), &kind, &path, nullptr) != 0) return {0, ""};
    return {kind, path ? path : ""};
}

class ReportOut : public ::testing::Test {
protected:
    void SetUp() override { reportoutClear(); }
    void TearDown() override { reportoutClear(); }
    ScratchDir dir{"reportout"};
};

}  // namespace

// Until it is closed, the output is a file beside its name and the old file
// is whole; the close puts the new one in its place with the old one's
// permission bits.
TEST_F(ReportOut, AnOutputTakesItsNameOnlyWhenClosed)
{
    std::string out = dir.file("r.txt");
    writeFile(out, "old");
    ASSERT_EQ(0, ::chmod(out.c_str(), 0640));
    FILE* f = reportoutOpen(out.c_str(), "report file");
    ASSERT_NE(nullptr, f);
    std::fputs("new text", f);
    std::fflush(f);
    EXPECT_EQ("old", readFile(out));
    std::vector<std::string> names = listDir(dir.path());
    ASSERT_EQ(2u, names.size());
    EXPECT_EQ("r.txt", names[0]);
    EXPECT_EQ(0u, names[1].find("r.txt.")) << names[1];
    EXPECT_EQ(0, reportoutClose(f, out.c_str(), "report file"));
    EXPECT_EQ("new text", readFile(out));
    EXPECT_EQ(mode_t(0640), modeOf(out) & 0777);
    EXPECT_EQ(std::vector<std::string>{"r.txt"}, listDir(dir.path()));
    EXPECT_EQ(0, reportoutCount());

    // A new name gets the mode a plain create would give.
    mode_t mask = ::umask(022);
    f = reportoutOpen(dir.file("fresh.txt").c_str(), "report file");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, reportoutClose(f, dir.file("fresh.txt").c_str(), "report file"));
    ::umask(mask);
    EXPECT_EQ(mode_t(0644), modeOf(dir.file("fresh.txt")) & 0777);

    // A name too long to take six more characters still gets its file.
    std::string longName = dir.file(std::string(250, 'n'));
    f = reportoutOpen(longName.c_str(), "report file");
    ASSERT_NE(nullptr, f);
    std::fputs("long", f);
    EXPECT_EQ(0, reportoutClose(f, longName.c_str(), "report file"));
    EXPECT_EQ("long", readFile(longName));
}

// A dropped output, and every output still open when a signal handler asks
// for the pending files to go, leave the old files and nothing beside them.
TEST_F(ReportOut, DroppedAndPendingOutputsLeaveTheOldFiles)
{
    std::string a = dir.file("a.txt"), b = dir.file("b.txt");
    writeFile(a, "old a");
    FILE* fa = reportoutOpen(a.c_str(), "report file");
    FILE* fb = reportoutOpen(b.c_str(), "report file");
    ASSERT_NE(nullptr, fa);
    ASSERT_NE(nullptr, fb);
    std::fputs("new a", fa);
    reportoutDiscard(fa);
    EXPECT_EQ("old a", readFile(a));
    EXPECT_EQ(2u, listDir(dir.path()).size());  // a.txt and the new file beside b.txt
    filreplRemovePending();
    EXPECT_EQ(std::vector<std::string>{"a.txt"}, listDir(dir.path()));
    reportoutDiscard(fb);
    EXPECT_EQ(0, reportoutCount());
}

// A write that fails (here past the process's file size limit, as on a full
// disk) fails the close, which logs it and keeps the old file.
TEST_F(ReportOut, AFailedWriteKeepsTheOldFile)
{
    std::string out = dir.file("big.txt");
    writeFile(out, "old");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
        FILE* f = reportoutOpen(out.c_str(), "report file");
        if (!f) ::_exit(3);
        for (int i = 0; i < 1000; i++) std::fputs("a line of the report that is far too long\n", f);
        int rc = reportoutClose(f, out.c_str(), "report file");
        ::_exit(rc == 1 && lastProblem() == std::make_pair(int(REPORTOUT_WRITE), out) ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("old", readFile(out));
    EXPECT_EQ(std::vector<std::string>{"big.txt"}, listDir(dir.path()));
}

// What stands at an output name and is no regular file is refused and left
// as it was: a link (never followed), a FIFO, a folder.
TEST_F(ReportOut, NamesThatAreNoRegularFilesAreRefused)
{
    writeFile(dir.file("victim"), "keep");
    ASSERT_EQ(0, ::symlink("victim", dir.file("link").c_str()));
    ASSERT_EQ(0, ::mkfifo(dir.file("fifo").c_str(), 0644));
    ASSERT_EQ(0, ::mkdir(dir.file("folder").c_str(), 0755));
    struct Case {
        const char* name;
        int kind;
        mode_t type;
    };
    for (const Case& c : {Case{"link", REPORTOUT_LINK, S_IFLNK}, Case{"fifo", REPORTOUT_WRITE, S_IFIFO},
                          Case{"folder", REPORTOUT_WRITE, S_IFDIR}}) {
        std::string path = dir.file(c.name);
        EXPECT_EQ(nullptr, reportoutOpen(path.c_str(), "report file")) << c.name;
        EXPECT_EQ(std::make_pair(c.kind, path), lastProblem()) << c.name;
        EXPECT_EQ(c.type, modeOf(path) & S_IFMT) << c.name;
    }
    EXPECT_EQ("keep", readFile(dir.file("victim")));
    EXPECT_EQ((std::vector<std::string>{"fifo", "folder", "link", "victim"}), listDir(dir.path()));

    // A folder that is missing gives no file at all.
    EXPECT_EQ(nullptr, reportoutOpen(dir.file("gone/r.txt").c_str(), "report file"));
    EXPECT_EQ(std::make_pair(int(REPORTOUT_WRITE), dir.file("gone/r.txt")), lastProblem());
}
