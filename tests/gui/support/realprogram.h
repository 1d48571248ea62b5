// Helpers of the GUI tests that run the real kenwise_c as another process:
// start it with its output in a file, find it (and the ones a client
// started) by its runtime folder, and read the sanitizers' findings in its
// error output. Its windows: gui/support/xwindows.h.
#ifndef KENWISE_TESTS_GUI_SUPPORT_REALPROGRAM_H
#define KENWISE_TESTS_GUI_SUPPORT_REALPROGRAM_H

#include "gui/support/guiprocess.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Starts KENWISE_BIN_DIR/kenwise_c with its output and error in `log`: 0
// when it started (its id then in *pid), -1 when not.
inline int guiStartKenwise(const std::string& log, pid_t* pid)
{
    GuiClientOutput to;
    to.out = log;
    to.errToOut = true;
    *pid = guiStartProgram("kenwise_c", {}, to);
    return *pid > 0 ? 0 : -1;
}

// The kenwise_c processes whose environment names `runtime` as their
// XDG_RUNTIME_DIR: ours, whoever started them.
inline std::vector<pid_t> guiKenwisePrograms(const std::string& runtime)
{
    std::vector<pid_t> found;
    std::string want = "XDG_RUNTIME_DIR=" + runtime;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* e = readdir(proc)) {
        pid_t pid = atoi(e->d_name);
        if (pid <= 0) continue;
        std::string base = std::string("/proc/") + e->d_name;
        char exe[4096];
        ssize_t n = readlink((base + "/exe").c_str(), exe, sizeof exe - 1);
        if (n <= 0) continue;
        exe[n] = '\0';
        std::string name = exe;
        if (name.size() < 10 || name.compare(name.size() - 10, 10, "/kenwise_c") != 0) continue;
        std::stringstream env(guiReadFile(base + "/environ"));
        std::string var;
        bool ours = false;
        while (std::getline(env, var, '\0')) ours = ours || var == want;
        if (ours) found.push_back(pid);
    }
    closedir(proc);
    return found;
}

// The sanitizers' findings in a program's error output; empty when none.
inline std::string guiSanitizerFindings(const std::string& text)
{
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error"})
        if (text.find(mark) != std::string::npos) return text.substr(text.find(mark), 3000);
    return std::string();
}

#endif
