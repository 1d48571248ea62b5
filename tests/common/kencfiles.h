// Analysing a few files written for a test with the real kenc: the files
// are written into a folder and analysed there, in name order, into one
// database. Header-only, as the other common helpers.
#ifndef KENWISE_TESTS_COMMON_KENCFILES_H
#define KENWISE_TESTS_COMMON_KENCFILES_H

#include <map>
#include <string>
#include <vector>

#include "testfs.h"

namespace testfs {

// Writes `files` (name -> text) into `dir` and runs `kenc -q -db <db>` on
// them there: the database is `dir`/<db>.kdb.
inline RunResult kencAnalyseFiles(const TempFolder& dir, const std::map<std::string, std::string>& files,
                                  const std::string& db)
{
    std::vector<std::string> argv = {binPath("kenc"), "-q", "-db", db};
    for (const auto& file : files) {
        writeFileMakingFolders(dir.file(file.first), file.second);
        argv.push_back(file.first);
    }
    RunOptions options;
    options.cwd = dir.path();
    return runChild(argv, options);
}

}  // namespace testfs

#endif
