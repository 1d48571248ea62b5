// A temporary folder for one test, removed when the test ends.
#ifndef KENWISE_TESTS_GUI_SOURCE_TEMPFOLDER_H
#define KENWISE_TESTS_GUI_SOURCE_TEMPFOLDER_H

#include "gui/support/guisample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// Writes a file below the folder `dir` and answers its path; a failure to
// write fails the test.
inline std::string guiWriteFileIn(const std::string& dir, const std::string& name, const std::string& text)
{
    std::string path = dir + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f) << path;
    if (!f) return path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override { dir_ = folder_.path(); }
    // Writes a file below the folder and answers its path.
    std::string Write(const std::string& name, const std::string& text) { return guiWriteFileIn(dir_, name, text); }
    testfs::TempFolder folder_{"kwtest."};
    std::string dir_;
};

#endif
