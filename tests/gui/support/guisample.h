// Files for GUI tests: reading a whole file, temporary folders, and the
// sample project in a private temporary copy with its database built by
// kenc, made once per test program, for GUI tests that open a real project
// or database. Header-only, so programs with and without a display share it.
#ifndef KENWISE_TESTS_GUI_GUISAMPLE_H
#define KENWISE_TESTS_GUI_GUISAMPLE_H

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <utime.h>

#include "common/testfs.h"

// A whole file's bytes; empty when it cannot be read.
inline std::string guiReadFile(const std::string& path) { return testfs::readFile(path); }

// A fresh empty temporary folder (for settings files and the like),
// removed when the test program ends.
inline std::string guiTempDir() { return testfs::makeTempDir(testfs::tempBase(), "kwtest."); }

// A new private copy of the sample project, without outputs; with `build`
// its database built by kenc. Empty when the copy or the build failed.
inline std::string guiSampleCopy(bool build)
{
    std::string dir = guiTempDir();
    if (dir.empty()) return dir;
    if (system(("cp -r '" KENWISE_SOURCE_DIR "/sample/.' '" + dir + "'").c_str()) != 0) return std::string();
    // Whatever an earlier run left in the source tree is not part of the sample.
    for (const char* made : {"html", "sample.kdb", "sample.txt", "sample.csv"}) testfs::removeTree(dir + "/" + made);
    std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null";
    return !build || system(cmd.c_str()) == 0 ? dir : std::string();
}

// The folder holding sample.kdc and sample.kdb (built), one copy per test
// program; empty when the copy or the build failed.
inline const std::string& guiSampleDir()
{
    static std::string dir = guiSampleCopy(true);
    return dir;
}

// Writes a small file and gives it the modification time `when`; false
// when that failed.
inline bool guiWriteFileAt(const std::string& path, time_t when)
{
    std::ofstream(path) << "x\n";
    struct utimbuf times;
    times.actime = when;
    times.modtime = when;
    return utime(path.c_str(), &times) == 0;
}

#endif
