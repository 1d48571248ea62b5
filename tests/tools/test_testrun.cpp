// The child-process runner the program tests rely on: if it misread how a
// program ended, mixed up its outputs or let a hanging one run on, those
// tests would pass or hang for the wrong reason.
#include "common/testfs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sh(const std::string& script) { return {"/bin/sh", "-c", script}; }

TEST(TestRun, HowTheProgramEndedAndWhatItWrote)
{
    testfs::RunResult r = testfs::runChild(sh("printf out; printf err >&2; exit 3"));
    EXPECT_EQ(3, r.status);
    EXPECT_EQ(0, r.signal);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ("out", r.out);
    EXPECT_EQ("err", r.err);

    r = testfs::runChild(sh("kill -TERM $$"));
    EXPECT_EQ(-1, r.status);
    EXPECT_EQ(SIGTERM, r.signal);

    testfs::RunOptions together;
    together.errToOut = true;
    r = testfs::runChild(sh("echo one; echo two >&2; echo three"), together);
    EXPECT_EQ("one\ntwo\nthree\n", r.out);
    EXPECT_EQ("", r.err);

    r = testfs::runChild({"/no/such/program"});
    EXPECT_EQ(127, r.status);
}

TEST(TestRun, FolderEnvironmentAndInput)
{
    testfs::TempFolder dir("kwtestrun-");
    testfs::RunOptions options;
    options.cwd = dir.path();
    options.env = {"KW_TESTRUN=set", "HOME=/elsewhere"};
    testfs::RunResult r = testfs::runChild(sh("pwd; echo $KW_TESTRUN $HOME; cat"), options);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(dir.path() + "\nset /elsewhere\n", r.out);  // input is empty, not the test's

    options.cwd = dir.file("missing");
    EXPECT_EQ(126, testfs::runChild(sh("true"), options).status);
}

// More output than a pipe holds is read while the program runs.
TEST(TestRun, ALargeOutputDoesNotStallTheProgram)
{
    testfs::RunOptions options;
    options.timeoutSeconds = 60;
    testfs::RunResult r = testfs::runChild(sh("head -c 1000000 /dev/zero; head -c 500000 /dev/zero >&2"), options);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(1000000u, r.out.size());
    EXPECT_EQ(500000u, r.err.size());
}

// A program that outlives its time is killed, whether or not it keeps its
// output open; one that is waited for line by line can be stopped midway.
TEST(TestRun, TimeLimitAndStopsMidway)
{
    testfs::RunOptions options;
    options.timeoutSeconds = 1;
    for (const char* script : {"exec sleep 30", "exec >&- 2>&-; exec sleep 30"}) {
        testfs::RunResult r = testfs::runChild(sh(script), options);
        EXPECT_TRUE(r.timedOut) << script;
        EXPECT_EQ(-1, r.status) << script;
        EXPECT_EQ(SIGKILL, r.signal) << script;
    }

    testfs::ChildProcess child;
    options.timeoutSeconds = 60;
    ASSERT_TRUE(child.start(sh("echo a; echo b; exec sleep 30"), options));
    EXPECT_TRUE(child.waitForLines(2));
    kill(child.pid(), SIGINT);
    testfs::RunResult r = child.finish();
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(SIGINT, r.signal);
    EXPECT_EQ("a\nb\n", r.out);
}

// The scratch folder goes with all it holds, folders without rights too.
TEST(TestRun, TempFolderIsRemovedWhole)
{
    std::string path;
    {
        testfs::TempFolder dir("kwtestrun-");
        path = dir.path();
        testfs::writeFileMakingFolders(dir.file("a/b/c.txt"), "x");
        EXPECT_EQ("x", testfs::readFile(dir.file("a/b/c.txt")));
        ASSERT_EQ(0, chmod(dir.file("a/b").c_str(), 0));
        ASSERT_EQ(0, chmod(dir.file("a").c_str(), 0500));
    }
    EXPECT_FALSE(testfs::fileExists(path));
}

// A folder goes whatever way its test ends: a fatal failure or an
// exception still passes through its destructor.
std::string stoppedIn;

void stopHoldingAFolder()
{
    testfs::TempFolder dir("kwtestrun-");
    stoppedIn = dir.path();
    testfs::writeFile(dir.file("f"), "x");
    ASSERT_TRUE(false) << "stopped";
}

TEST(TestRun, TempFolderGoesWhateverTheOutcome)
{
    EXPECT_FATAL_FAILURE(stopHoldingAFolder(), "stopped");
    ASSERT_FALSE(stoppedIn.empty());
    EXPECT_FALSE(testfs::fileExists(stoppedIn));

    std::string path;
    EXPECT_THROW(
        {
            testfs::TempFolder dir("kwtestrun-");
            path = dir.path();
            throw std::runtime_error("thrown");
        },
        std::runtime_error);
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(testfs::fileExists(path));
}

// A folder nobody removed goes when the process that made it ends; a child
// forked by a test that ends through exit() takes only its own.
TEST(TestRun, FoldersLeftGoWhenTheirProcessEnds)
{
    testfs::TempFolder dir("kwtestrun-");
    std::string mine = testfs::makeTempDir(dir.path(), "parent-");
    ASSERT_FALSE(mine.empty());
    testfs::writeFile(mine + "/f", "x");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        std::string its = testfs::makeTempDir(dir.path(), "child-");
        testfs::writeFile(its + "/f", "x");
        testfs::writeFile(dir.file("made"), its);
        std::exit(0);
    }
    ASSERT_GT(pid, 0);
    ASSERT_EQ(pid, waitpid(pid, nullptr, 0));
    std::string its = testfs::readFile(dir.file("made"));
    ASSERT_FALSE(its.empty());
    EXPECT_FALSE(testfs::fileExists(its));
    EXPECT_EQ("x", testfs::readFile(mine + "/f"));
}

}  // namespace
