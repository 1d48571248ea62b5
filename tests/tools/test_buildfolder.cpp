// A build folder anywhere: the build tree mirrors the installed layout
// (bin/linux beside conf/), so a program run from a build folder outside the
// source tree finds its view configuration with no QMSHOME set, and looks
// for it in that folder and nowhere else.
#include "common/sampledb.h"
#include "common/testfs.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

class BuildFolderElsewhere : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        db_ = sampledb::path(&why);
        ASSERT_FALSE(db_.empty()) << why;
        // ctest names the build's tree in QMSHOME; the program must do without.
        if (const char* q = getenv("QMSHOME")) saved_ = q, hadQmshome_ = true;
        unsetenv("QMSHOME");
        build_ = testfs::makeTempDir(testfs::tempBase(), "kwbuild-");
        ASSERT_FALSE(build_.empty());
        ASSERT_EQ(0, mkdir((build_ + "/bin").c_str(), 0700));
        ASSERT_EQ(0, mkdir((build_ + "/bin/linux").c_str(), 0700));
        // A copy, not a link: the program finds its home from /proc/self/exe,
        // which names the file a link points to.
        program_ = build_ + "/bin/linux/kendiag";
        testfs::writeFile(program_, testfs::readFile(std::string(KENWISE_BIN_DIR) + "/kendiag"));
        ASSERT_EQ(0, chmod(program_.c_str(), 0700));
        ASSERT_EQ(0, symlink((std::string(KENWISE_SOURCE_DIR) + "/conf").c_str(), (build_ + "/conf").c_str()));
    }
    void TearDown() override
    {
        if (hadQmshome_) setenv("QMSHOME", saved_.c_str(), 1);
        if (!build_.empty()) testfs::removeTree(build_);
    }
    // Runs the copied kendiag on the sample database from an unrelated folder.
    int run(std::string* out)
    {
        std::string cwd = db_.substr(0, db_.rfind('/'));
        return testfs::runCommand({program_, "-db", db_}, cwd, out);
    }
    std::string db_, build_, program_, saved_;
    bool hadQmshome_ = false;
};

TEST_F(BuildFolderElsewhere, ProgramFindsTheDataOfItsOwnBuildFolder)
{
    std::string out;
    ASSERT_EQ(0, run(&out)) << out;
    EXPECT_NE(std::string::npos, out.find("\nXRef\n")) << out;

    // Without conf/ beside bin/ it names the file it looked for there.
    ASSERT_EQ(0, unlink((build_ + "/conf").c_str()));
    EXPECT_NE(0, run(&out)) << out;
    EXPECT_NE(std::string::npos, out.find(build_ + "/conf/kenwise/configs/c.cfg")) << out;
}

}  // namespace
