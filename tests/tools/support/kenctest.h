// Running the real kenc program of the build (KENWISE_BIN_DIR) in a scratch
// folder, without a shell in between, capturing its standard output.
#ifndef KENWISE_TESTS_TOOLS_KENCTEST_H
#define KENWISE_TESTS_TOOLS_KENCTEST_H

#include <string>
#include <vector>

struct RunResult {
    int status = -1;  // exit status, or -1 when the program did not exit normally
    std::string out;  // standard output
};

// Runs KENWISE_BIN_DIR/<program> with args in folder cwd.
RunResult runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& cwd);
// The same, with what the program wrote to standard error in *err.
RunResult runProgramErr(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                        std::string* err);

// A fresh empty folder below TMPDIR (or /tmp), removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

bool fileExists(const std::string& path);
std::string slurp(const std::string& path);
// Writes text, creating the folders on the way.
void spit(const std::string& path, const std::string& text);

#endif
