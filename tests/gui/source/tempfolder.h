// A temporary folder for one test, removed with everything in it afterwards.
#ifndef KENWISE_TESTS_GUI_SOURCE_TEMPFOLDER_H
#define KENWISE_TESTS_GUI_SOURCE_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class TempFolderTest : public testing::Test {
protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kwsrcXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(tmpl));
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("chmod -R u+w '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str()); }
  // Writes a file below the folder and answers its path.
  std::string Write(const std::string &name, const std::string &text) {
    std::string path = dir_ + "/" + name;
    FILE *f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f) << path;
    if (!f) return path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
  }
  std::string dir_;
};

#endif
