/*
 * Ties the report tests to places on disk: scratch folders go under the build tree, while expected
 * texts are read from the source tree. The golden check compares a text with its file, or in
 * update mode overwrites that file and succeeds.
 */
#include "reports/support/reporttest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace reporttest {

namespace {

std::string scratchBase()
{
    std::string base = std::string(KENWISE_BUILD_DIR) + "/test-scratch";
    // The result is ignored because the folder may exist from an earlier test.
    mkdir(base.c_str(), 0755);
    return base;
}

}  // namespace

ScratchDir::ScratchDir(const std::string& name) : TempFolder(name + "-", scratchBase()) {}

InDir::InDir(const std::string& dir)
{
    char buf[4096];
    if (getcwd(buf, sizeof buf)) old_ = buf;
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}

InDir::~InDir()
{
    // old_ is empty when getcwd failed, so there is nothing to go back to.
    if (!old_.empty() && chdir(old_.c_str()) != 0) std::perror("chdir");
}

std::string dataFile(const std::string& name)
{
    return std::string(KENWISE_SOURCE_DIR) + "/tests/reports/data/" + name;
}

::testing::AssertionResult matchesGolden(const std::string& text, const std::string& golden)
{
    std::string path = dataFile(golden);
    if (std::getenv("KENWISE_UPDATE_GOLDEN")) {
        writeFile(path, text);
        return ::testing::AssertionSuccess();
    }
    if (!fileExists(path)) return ::testing::AssertionFailure() << "no golden file " << path;
    std::string want = readFile(path);
    if (want == text) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << golden << " differs:\n--- want\n" << want << "\n--- got\n" << text;
}

}  // namespace reporttest
