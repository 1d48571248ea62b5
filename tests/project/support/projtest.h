// Shared helpers of the project-model tests: a private scratch folder and
// whole-file reads and writes.
#ifndef KENWISE_TESTS_PROJECT_PROJTEST_H
#define KENWISE_TESTS_PROJECT_PROJTEST_H

#include <set>
#include <string>

// A fresh empty folder below TMPDIR (or /tmp), removed with its contents by
// the destructor.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
// Writes text, creating the folders on the way.
void writeFile(const std::string& path, const std::string& text);

// Names of every entity of a database; empty when it cannot be read.
std::set<std::string> entityNames(const std::string& db);

#endif
