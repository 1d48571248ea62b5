// The real kenwise_c driven by the real k_client_c: every command ends in
// its truth. What the program would say in a box that asks nothing (no
// class, a source over the size limit, a file the database lacks) is the
// client's failure with the reason, shown in a note that holds nothing up;
// a question (the selector for a source that moved away) is waited for and
// its answer decides the exit status; no empty window is left. Commands
// that arrive during start-up all wait their turn, in the order they came.
#include "gui/main/splashframe.h"
#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"

#include <gtest/gtest.h>

// After the toolkit: Xlib's macros.
#include "gui/support/startedkenwise.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using ClientRun = GuiClientRun;

// The program it talks to is another process.
ClientRun client(const std::vector<std::string>& words, int seconds = 150) { return guiRunClient(words, seconds, false); }

// Two small projects analysed by kenc: p.kdc (a class, a source that is
// moved away afterwards and one that then grows past the size limit) and
// n.kdc (C functions only: no class or struct).
struct Projects {
    std::string dir = guiTempDir(), p, n, moved;
    bool Make()
    {
        std::ofstream(dir + "/shape.cc") << "class Shape {\npublic:\n    int area() const { return 1; }\n};\n"
                                            "int main() { Shape s; return s.area(); }\n";
        std::ofstream(dir + "/util.cc") << "int twice(int x) { return 2 * x; }\n";
        std::ofstream(dir + "/big.cc") << "int small(void) { return 0; }\n";
        std::ofstream(dir + "/plain.c") << "int helper(int x) { return x + 1; }\nint run(void) { return helper(1); }\n";
        std::ofstream(dir + "/p.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:p.kdb\nLanguage:0\n"
                                         "Sources:shape.cc\nSources:util.cc\nSources:big.cc\n";
        std::ofstream(dir + "/n.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:n.kdb\nSources:plain.c\n";
        for (const char* kdc : {"p.kdc", "n.kdc"}) {
            std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc " + kdc + " -q >/dev/null 2>&1";
            if (system(cmd.c_str()) != 0) return false;
        }
        p = dir + "/p.kdc";
        n = dir + "/n.kdc";
        // Moved where no search path of the project leads; the big source
        // made sparse, so the test stays quick.
        moved = dir + "/elsewhere";
        return mkdir(moved.c_str(), 0700) == 0 &&
               rename((dir + "/util.cc").c_str(), (moved + "/util.cc").c_str()) == 0 &&
               truncate((dir + "/big.cc").c_str(), 65L << 20) == 0;
    }
};

struct ClientOutcomeTest : StartedKenwiseTest {
    Projects projects;

    void SetUp() override
    {
        StartedKenwiseTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(projects.Make());
    }
    // The next command is served at once, without "busy" (a box holding
    // the program would have it refused for 5 seconds).
    void NextIsServed()
    {
        auto start = Clock::now();
        ClientRun next = client({"-p", projects.p, "-c", "Shape", "-a", "browseclass"});
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        EXPECT_EQ(0, next.status) << next.err;
        EXPECT_EQ(std::string::npos, next.err.find("busy")) << next.err;
        EXPECT_LT(ms, 4000) << "served while what was said stays open";
    }
    // Ends the selector of that title as a user does with a key.
    bool AnswerSelector(const std::string& title, int key)
    {
        wxRect rect;
        for (int attempt = 0; attempt < 10; ++attempt) {
            Window w = x.Find(title, &rect);
            if (!w) return true;
            x.Focus(w, rect, 400);
            wxUIActionSimulator sim;
            sim.Char(key);
            if (x.WaitFor(title, false, 3000)) return true;
        }
        return false;
    }
};

const char* const kSelector = "Looking for File not in set in current paths";

TEST_F(ClientOutcomeTest, EveryActionEndsInItsTruthAndTheNextCommandIsServedAtOnce)
{
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << guiReadFile(log);
    const std::string& p = projects.p;
    const std::string dir = projects.dir;

    // Each README action on a good target, a missing one, a source over the
    // size limit and a database with no class: the exit status, the reason,
    // the window or note shown, and no File Browser left empty.
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* reason;  // in the client's error output (failures)
        std::string shown;   // a window (title prefix) that shows after
    } cases[] = {
        {{"-p", p, "-a", "open"}, 0, "", kenwiseTitle},
        {{"-p", p, "-f", "shape.cc", "-a", "viewsource"}, 0, "", "File: " + dir + "/shape.cc"},
        {{"-p", p, "-c", "Shape", "-a", "browseclass"}, 0, "", "Class Browser: Shape"},
        {{"-p", p, "-a", "findclass"}, 0, "", "Class Browser:"},
        {{"-p", p, "-f", "shape.cc", "-a", "xref"}, 0, "", "Cross Reference of "},
        {{"-p", p, "-f", "nosuch.cc", "-a", "viewsource"},
         1,
         "File \"nosuch.cc\" was not found in the current project",
         "Client Command Not fully processed"},
        {{"-p", p, "-c", "NoSuch", "-a", "viewbase"},
         1,
         "Class \"NoSuch\" was not found in the current project",
         "Client Command Not fully processed"},
        {{"-p", p, "-f", "shape.cc", "-a", "viewinclude"},
         1,
         "File does not include anything",
         "Drawing Not Available"},
        {{"-p", p, "-f", "big.cc", "-a", "viewsource"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", projects.n, "-a", "findclass"}, 1, "No Classes or Structs in the database", "None Available"},
        {{"-p", dir + "/nosuch.kdc", "-a", "open"}, 1, "no such project or database file", "File Not found"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        ClientRun run = client(c.words);
        EXPECT_EQ(c.status, run.status) << run.err;
        if (c.status == 0)
            EXPECT_EQ("", run.err);
        else
            EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
        EXPECT_TRUE(x.WaitFor(c.shown, true, 30000, nullptr, true)) << c.shown;
        EXPECT_EQ(0u, x.Find("File Browser")) << "no empty File Browser";
        NextIsServed();
    }

    // A source moved away: the selector asks where it went and the client
    // waits for the answer. Cancel: the client fails with the reason and
    // no window is left behind.
    std::string errPath = guiTempDir() + "/stderr";
    pid_t waiting = guiStartClient({"-p", p, "-f", "util.cc", "-a", "viewsource"}, {"", errPath});
    ASSERT_TRUE(x.WaitFor(kSelector, true, 60000)) << guiReadFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int st = 0;
    EXPECT_EQ(0, waitpid(waiting, &st, WNOHANG)) << "the client waits for the answer";
    ASSERT_TRUE(AnswerSelector(kSelector, WXK_ESCAPE));
    EXPECT_EQ(1, guiWaitChild(waiting, 60, false));
    std::string err = guiReadFile(errPath);
    EXPECT_NE(std::string::npos, err.find("util.cc\" was not found; the search for it was cancelled")) << err;
    EXPECT_EQ(0u, x.Find("File Browser")) << "no empty File Browser";
    EXPECT_EQ(0u, x.Find("File: " + dir + "/util.cc"));
    NextIsServed();

    // Asked again, the user names the file: it is shown and the client
    // succeeds.
    waiting = guiStartClient({"-p", p, "-f", "util.cc", "-a", "viewsource"}, {"", errPath});
    ASSERT_TRUE(x.WaitFor(kSelector, true, 60000)) << guiReadFile(log);
    {
        wxRect rect;
        Window w = x.Find(kSelector, &rect);
        ASSERT_NE(0u, w);
        x.Focus(w, rect, 400);
        wxUIActionSimulator sim;
        // Ctrl+L opens the chooser's location field, whatever it shows.
        sim.Char('l', wxMOD_CONTROL);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sim.Text((projects.moved + "/util.cc").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sim.Char(WXK_RETURN);
    }
    EXPECT_EQ(0, guiWaitChild(waiting, 60, false)) << guiReadFile(errPath);
    EXPECT_TRUE(x.WaitFor("File: " + projects.moved + "/util.cc", true, 30000));
    EXPECT_EQ(0u, x.Find(kSelector));
    NextIsServed();

    ExitsCleanly();
}

TEST_F(ClientOutcomeTest, CommandsSentDuringStartUpWaitTheirTurnInTheOrderTheyCame)
{
    // A folder at the settings file's name: start-up says two boxes and no
    // save ever succeeds.
    std::string ini = settings + "/kenwise_c.ini";
    ASSERT_EQ(0, mkdir(ini.c_str(), 0700));
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SocketUp()) << guiReadFile(log);

    // Each command needs the one before it: the first project's file only
    // while it is open, the second's once it replaced the first.
    std::vector<std::vector<std::string>> commands = {
        {"-p", projects.p, "-a", "open"},      {"-f", "shape.cc", "-a", "viewsource"}, {"-p", projects.n, "-a", "open"},
        {"-f", "plain.c", "-a", "viewsource"}, {"-f", "plain.c", "-a", "viewsource"},
    };
    std::vector<pid_t> clients;
    std::vector<std::string> errs;
    for (const auto& words : commands) {
        errs.push_back(guiTempDir() + "/stderr");
        clients.push_back(guiStartClient(words, {"", errs.back()}));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Start-up's boxes are answered only now, long after every client came.
    for (const char* title : {"Settings Not Read", "Settings Not Saved"}) {
        ASSERT_TRUE(x.WaitFor(title, true, 60000)) << title << "\n" << guiReadFile(log);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(x.Answer(title)) << title;
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, guiWaitChild(clients[i], 150, false)) << guiReadFile(errs[i]);
        EXPECT_EQ("", guiReadFile(errs[i]));
    }
    EXPECT_NE(0u, x.Find("File: " + projects.dir + "/plain.c"));
    ASSERT_EQ(1u, guiKenwisePrograms(runtime).size());
    ExitsCleanly();
}

}  // namespace
