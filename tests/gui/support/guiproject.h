// Helpers of the GUI tests of long project runs (analysis, reports): a
// generated project of many small C files, and a timer that acts while
// such a run lets events through.
#ifndef KENWISE_TESTS_GUI_SUPPORT_GUIPROJECT_H
#define KENWISE_TESTS_GUI_SUPPORT_GUIPROJECT_H

#include "gui/support/guisample.h"

#include <wx/timer.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

// Runs `tick` every `ms` from a timer while a run lets events through;
// stops when it answers true.
class Ticker : public wxTimer {
public:
    explicit Ticker(std::function<bool()> tick, int ms = 1) : tick_(std::move(tick)) { Start(ms); }
    void Notify() override
    {
        if (tick_()) Stop();
    }

private:
    std::function<bool()> tick_;
};

// A new folder with `count` C files src/f0000.c, src/f0001.c, ... (the text
// of file i from `text`) and their list src/files.lst, for a project that
// names its sources by the list; empty when the folder could not be made.
inline std::string guiGeneratedSources(int count, const std::function<std::string(int)>& text)
{
    std::string dir = guiTempDir();
    if (dir.empty() || mkdir((dir + "/src").c_str(), 0700) != 0) return std::string();
    std::ofstream list(dir + "/src/files.lst");
    for (int i = 0; i < count; ++i) {
        char name[32];
        snprintf(name, sizeof name, "f%04d.c", i);
        std::ofstream(dir + "/src/" + name) << text(i);
        list << name << "\n";
    }
    return dir;
}

// The text of generated file i: a static variable and a one-line function.
inline std::string guiSmallSource(int i)
{
    std::string n = std::to_string(i);
    return "static int v" + n + ";\nint f" + n + "(int x) { return x + v" + n + "; }\n";
}

#endif
