// The sample project analysed by the real kenc into a scratch copy, once per
// test program: the database the engine and glue tests read. Header-only,
// like testfs.h.
#ifndef KENWISE_TESTS_COMMON_SAMPLEDB_H
#define KENWISE_TESTS_COMMON_SAMPLEDB_H

#include "common/testfs.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace sampledb {

inline void copyTree(const std::string& from, const std::string& to)
{
    mkdir(to.c_str(), 0700);
    for (const std::string& name : testfs::listDir(from)) {
        std::string src = from + "/" + name;
        struct stat st;
        if (stat(src.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            copyTree(src, to + "/" + name);
        else if (S_ISREG(st.st_mode))
            testfs::writeFile(to + "/" + name, testfs::readFile(src));
    }
}

// The path of the sample database (empty, with *why set, when kenc failed).
inline std::string path(std::string* why)
{
    static std::string db;
    static std::string failure;
    if (db.empty() && failure.empty()) {
        // The copy serves the whole test program and goes when it ends.
        static testfs::TempFolder folder("kwsample-");
        const std::string& dir = folder.path();
        copyTree(std::string(KENWISE_SOURCE_DIR) + "/sample", dir);
        std::string out;
        if (testfs::runProgram("kenc", {"-kdc", "sample.kdc", "-q"}, dir, &out) != 0 ||
            !testfs::fileExists(dir + "/sample.kdb")) {
            failure = "kenc failed on the sample: " + out;
        } else {
            db = dir + "/sample.kdb";
        }
    }
    if (why) *why = failure;
    return db;
}

}  // namespace sampledb

#endif
