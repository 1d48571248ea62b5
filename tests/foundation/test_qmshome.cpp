/*
 * Checks how the home directory is chosen. The QMSHOME variable wins, then the running program's
 * self link, then the program path given to qmshomeInit, either followed directly or searched for
 * in PATH, and last the install prefix set at build time. The fixture clears QMSHOME and builds
 * small program trees in a scratch folder; a test then removes the sources it does not want, calls
 * qmshomeInit and reads the result through home(). The environment, current directory and self
 * link belong to the whole process, so they are put back after each fixture test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "foundation/support/kwfs.h"

namespace {

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // Copies the value, because the text returned by getenv may not survive a later setenv.
    explicit EnvGuard(const char* name) : name_(name)
    {
        const char* v = getenv(name);
        had_ = v != nullptr;
        if (v) value_ = v;
    }
    ~EnvGuard()
    {
        if (had_)
            setenv(name_.c_str(), value_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::string value_;
    // Tells a variable that was unset from one set to an empty text, so the destructor can restore
    // either state.
    bool had_ = false;
};

// Keeps QMSHOME, PATH, the current directory and the self link as they were.
class QmshomeTest : public ::testing::Test {
protected:
    // The guards are members, so they read the old values before SetUp clears QMSHOME and put them
    // back after TearDown.
    EnvGuard qmshome_{"QMSHOME"};
    EnvGuard path_{"PATH"};
    std::string cwd_ = std::filesystem::current_path().string();
    kwfs::ScratchDir dir_;

    void SetUp() override { unsetenv("QMSHOME"); }
    void TearDown() override
    {
        qmshomeSetSelfLink(nullptr);
        // Leaves the scratch folder before dir_ is destroyed, as some tests make it the current
        // directory.
        std::filesystem::current_path(cwd_);
    }
    // Makes <root>/bin/linux/<name> with the given mode and returns its path.
    std::string program(const std::string& root, const std::string& name, mode_t mode)
    {
        std::string folder = dir_ / (root + "/bin/linux");
        std::filesystem::create_directories(folder);
        std::string p = folder + "/" + name;
        kwfs::writeFile(p, "#!/bin/sh\n");
        chmod(p.c_str(), mode);
        return p;
    }
    // Turns a null result into a visible text, since a std::string must not be built from null.
    std::string home()
    {
        const char* h = nullptr;
        qmshomeGet(&h);
        return h ? h : "(null)";
    }
    // Points the self link at a name that is never created, so the search moves on to the program
    // path.
    void noSelfLink() { qmshomeSetSelfLink((dir_ / "no-such-link").c_str()); }
};

std::string take(char* s)
{
    std::string r = s ? s : "(null)";
    memFree(s, "test");
    return r;
}

}  // namespace

TEST_F(QmshomeTest, EnvironmentNamesTheDirectory)
{
    // The value is used as it stands. File paths get one slash between the parts, and directories
    // a closing slash as well.
    setenv("QMSHOME", "/tools/k", 1);
    qmshomeInit("/somewhere/bin/linux/kenc");
    EXPECT_EQ(home(), "/tools/k");
    char* out = nullptr;
    EXPECT_EQ(take(qmshomeFile("doc/readme.txt", &out)), "/tools/k/doc/readme.txt");
    EXPECT_EQ(take(qmshomeDir("conf", &out)), "/tools/k/conf/");
    EXPECT_EQ(take(qmshomeDir("conf/kenwise/compilers", &out)), "/tools/k/conf/kenwise/compilers/");
    EXPECT_EQ(take(qmshomeBuildBin("kenc", &out)), "/tools/k/bin/linux/kenc");
    // Null leaves the directory unchanged.
    qmshomeSet(nullptr);
    EXPECT_EQ(home(), "/tools/k");
    // The slash already at the end must not be doubled when a file name is added.
    qmshomeSet("/other/");
    EXPECT_EQ(home(), "/other/");
    EXPECT_EQ(take(qmshomeFile("a.cfg", &out)), "/other/a.cfg");
}

TEST_F(QmshomeTest, TheRunningProgramComesFirst)
{
    std::string inst = program("inst", "kenc", 0755);
    qmshomeInit(inst.c_str());  // ignored while /proc/self/exe answers
    // The test binary lives under the build folder, so the parent of that folder is expected. Only
    // the root directory already ends in a slash after canonical.
    std::string want = std::filesystem::canonical(std::string(KENWISE_BUILD_DIR) + "/..").string();
    if (want != "/") want += "/";
    EXPECT_EQ(home(), want);
    // A self link to something that is no executable file is not trusted.
    qmshomeSetSelfLink((dir_ / "dangling").c_str());
    // The link now leads to a real file without execute permission, so the program path passed to
    // qmshomeInit has to decide.
    ASSERT_EQ(symlink((dir_ / "plain.txt").c_str(), (dir_ / "dangling").c_str()), 0);
    kwfs::writeFile(dir_ / "plain.txt", "x");
    qmshomeInit(inst.c_str());
    EXPECT_EQ(home(), dir_.path() + "/inst/");
}

TEST_F(QmshomeTest, ProgramPathAbsoluteOrRelative)
{
    noSelfLink();
    std::string inst = program("inst", "kenc", 0755);
    qmshomeInit(inst.c_str());
    EXPECT_EQ(home(), dir_.path() + "/inst/");
    std::filesystem::current_path(dir_.path());
    qmshomeInit("./inst/bin/linux/kenc");
    EXPECT_EQ(home(), dir_.path() + "/inst/");
    // Started as ./kenc from its own folder: a path, not a name to look up.
    setenv("PATH", "/nonexistent", 1);
    // The text "./kenc" holds no bin/linux to strip, so the answer depends on the current
    // directory being joined to it first.
    std::filesystem::current_path(dir_ / "inst/bin/linux");
    qmshomeInit("./kenc");
    EXPECT_EQ(home(), dir_.path() + "/inst/");
    std::filesystem::current_path(dir_.path());
    // Reached through a symbolic link, the real place counts.
    std::filesystem::create_directories(dir_ / "links");
    // Taken at face value, the link's own path would lead to a directory above the scratch folder.
    ASSERT_EQ(symlink(inst.c_str(), (dir_ / "links/kenc").c_str()), 0);
    qmshomeInit((dir_ / "links/kenc").c_str());
    EXPECT_EQ(home(), dir_.path() + "/inst/");
    char* out = nullptr;
    // Only kenc was created, so the path is built without kenreport having to exist.
    EXPECT_EQ(take(qmshomeBuildBin("kenreport", &out)), dir_.path() + "/inst/bin/linux/kenreport");
}

TEST_F(QmshomeTest, BareNameIsSearchedInPath)
{
    noSelfLink();
    program("inst", "kenc", 0755);
    program("wrong", "kenc", 0644);                              // not executable: skipped
    std::filesystem::create_directories(dir_ / "dironly/kenc");  // a folder: skipped
    // Two empty entries and two unsuitable ones come before the right folder, and the search must
    // get past all four.
    std::string path =
        "::" + (dir_ / "wrong/bin/linux") + ":" + (dir_ / "dironly") + ":" + (dir_ / "inst/bin/linux") + ":/usr/bin";
    setenv("PATH", path.c_str(), 1);
    qmshomeInit("kenc");
    EXPECT_EQ(home(), dir_.path() + "/inst/");
}

TEST_F(QmshomeTest, NothingFoundMeansTheBuildPrefixNeverTheCurrentDirectory)
{
    noSelfLink();
    // The bare name exists in the current directory but not on PATH.
    std::filesystem::current_path(dir_.path());
    kwfs::writeFile(dir_ / "kenc", "#!/bin/sh\n");
    chmod((dir_ / "kenc").c_str(), 0755);
    // The colon at the end leaves an empty entry, which shells read as the current directory. An
    // executable kenc is waiting there, and it must still not be picked.
    setenv("PATH", "/nonexistent:", 1);
    qmshomeInit("kenc");
    EXPECT_EQ(home(), KENWISE_INSTALL_PREFIX);
    // A program path that is not executable is not trusted either.
    std::string plain = program("inst", "kenc", 0644);
    qmshomeInit(plain.c_str());
    EXPECT_EQ(home(), KENWISE_INSTALL_PREFIX);
    qmshomeInit(nullptr);
    EXPECT_EQ(home(), KENWISE_INSTALL_PREFIX);
    qmshomeInit((dir_ / "missing/bin/linux/kenc").c_str());
    EXPECT_EQ(home(), KENWISE_INSTALL_PREFIX);
}

TEST(QmshomeTrace, TraceLineNamesProgramDirectoryAndPlatform)
{
    // The threadsafe style runs the test binary again for the child, so qmshomeInit meets a
    // process untouched by the tests before. The expected line also shows /a/./bin tidied to
    // /a/bin.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("DEBUG_qmshome_trace", "1", 1);
            setenv("QMSHOME", "/q", 1);
            kwfs::stdoutToStderr();
            qmshomeInit("/a/./bin/kenc");
            exit(0);
        },
        ::testing::ExitedWithCode(0), "ARGV0=/a/bin/kenc  QMSHOME=/q  ARCH=linux");
}
