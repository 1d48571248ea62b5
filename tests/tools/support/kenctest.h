// Running the real programs of the build (KENWISE_BIN_DIR) in a scratch
// folder, without a shell in between, capturing their output; the file
// helpers of the tools' tests, by the names they use.
#ifndef KENWISE_TESTS_TOOLS_KENCTEST_H
#define KENWISE_TESTS_TOOLS_KENCTEST_H

#include <string>
#include <vector>

#include "common/testfs.h"

using testfs::RunResult;

// Runs KENWISE_BIN_DIR/<program> with args in folder cwd: r.out and r.err
// hold what it wrote to standard output and error.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd);
// The same, with the standard error also in *err.
RunResult runProgramErr(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                        std::string* err);

// A fresh empty folder below TMPDIR (or /tmp), removed by the destructor.
class TempDir : public testfs::TempFolder {
public:
    TempDir() : TempFolder("kwkenc-") {}
};

using testfs::fileExists;
inline std::string slurp(const std::string& path) { return testfs::readFile(path); }
// Writes text, creating the folders on the way.
inline void spit(const std::string& path, const std::string& text) { testfs::writeFileMakingFolders(path, text); }

#endif
