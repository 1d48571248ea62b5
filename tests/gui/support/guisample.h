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

// Temporary folders made here, removed when the test program ends.
inline std::vector<std::string>& guiTempDirs()
{
    struct Dirs {
        std::vector<std::string> list;
        ~Dirs()
        {
            for (const std::string& d : list)
                if (system(("rm -rf '" + d + "'").c_str()) != 0) {
                }
        }
    };
    static Dirs dirs;
    return dirs.list;
}

// A fresh empty temporary folder (for settings files and the like).
inline std::string guiTempDir()
{
    const char* tmp = getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kwtest.XXXXXX";
    if (!mkdtemp(&tmpl[0])) return std::string();
    guiTempDirs().push_back(tmpl);
    return tmpl;
}

// A new private copy of the sample project, without outputs; with `build`
// its database built by kenc. Empty when the copy or the build failed.
inline std::string guiSampleCopy(bool build)
{
    std::string dir = guiTempDir();
    if (dir.empty()) return dir;
    std::string cmd = "cp -r '" KENWISE_SOURCE_DIR "/sample/.' '" + dir + "' && cd '" + dir +
                      "' && rm -rf html sample.kdb sample.txt sample.csv";
    if (build) cmd += " && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null";
    return system(cmd.c_str()) == 0 ? dir : std::string();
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
