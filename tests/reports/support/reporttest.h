// Helpers shared by the report tests: scratch folders, whole-file reads and
// golden-file comparison.
#ifndef KENWISE_TESTS_REPORTS_REPORTTEST_H
#define KENWISE_TESTS_REPORTS_REPORTTEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testfs.h"

namespace reporttest {

// A fresh empty folder name-XXXXXX under the build tree, removed with its
// contents by the destructor.
class ScratchDir : public testfs::TempFolder {
public:
    explicit ScratchDir(const std::string& name);
};

// Sets the current folder to dir for its lifetime.
class InDir {
public:
    explicit InDir(const std::string& dir);
    ~InDir();

private:
    std::string old_;
};

using testfs::fileExists;
using testfs::listDir;
using testfs::readFile;
using testfs::writeFile;

// Path of a file under tests/reports/data.
std::string dataFile(const std::string& name);

// Compares text with the golden file; with KENWISE_UPDATE_GOLDEN set in
// the environment the golden file is written instead.
::testing::AssertionResult matchesGolden(const std::string& text, const std::string& golden);

}  // namespace reporttest

#endif
