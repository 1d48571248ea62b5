// Shared helpers of the project-model tests: a private scratch folder,
// whole-file reads and writes (tests/common) and a database's entity names.
#ifndef KENWISE_TESTS_PROJECT_PROJTEST_H
#define KENWISE_TESTS_PROJECT_PROJTEST_H

#include <set>
#include <string>

#include "common/testfs.h"

// A fresh empty folder below TMPDIR (or /tmp), removed with its contents by
// the destructor.
class ScratchDir : public testfs::TempFolder {
public:
    ScratchDir() : TempFolder("kwproj-") {}
};

using testfs::readFile;
// Writes text, creating the folders on the way.
inline void writeFile(const std::string& path, const std::string& text) { testfs::writeFileMakingFolders(path, text); }

// Names of every entity of a database; empty when it cannot be read.
std::set<std::string> entityNames(const std::string& db);

#endif
