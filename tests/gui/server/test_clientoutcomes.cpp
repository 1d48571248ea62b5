// The real kenwise_c driven by the real k_client_c: every command ends in
// its truth, decided by what it asked for. Exit 0 only when the window it
// asked for shows what it needs; what the program would say in a box that
// asks nothing (no class, a source over the size limit, a file the database
// lacks) is the client's failure with the reason, shown in a note that
// holds nothing up; a question (the selector for a source that moved away)
// is waited for and its answer decides the outcome, Cancel failing every
// action alike. A command that fails leaves no window of its own, and the
// next command is served at once. Commands that arrive during start-up all
// wait their turn, in the order they came.
#include "gui/main/splashframe.h"
#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"

#include <gtest/gtest.h>

// After the toolkit: Xlib's macros.
#include "gui/support/startedkenwise.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using ClientRun = GuiClientRun;

// The program it talks to is another process.
ClientRun client(const std::vector<std::string>& words, int seconds = 150)
{
    return guiRunClient(words, seconds, false);
}

// Small projects analysed by kenc. p.kdc: class Shape (declared in shape.h,
// which shape.cc includes), class Util whose source util.cc is moved away
// afterwards, and class Big whose source big.cc then grows past the size
// limit. q.kdc and b.kdc hold only util.cc and big.cc: the class a class
// browser shows first has that source. n.kdc: C functions only, no class
// or struct.
struct Projects {
    std::string dir = guiTempDir(), p, q, b, n, util;
    int moves = 0;
    bool Make()
    {
        std::ofstream(dir + "/shape.h") << "class Shape {\npublic:\n    int area() const { return 1; }\n};\n";
        std::ofstream(dir + "/shape.cc") << "#include \"shape.h\"\nint main() { Shape s; return s.area(); }\n";
        std::ofstream(dir + "/util.cc") << "class Util {\npublic:\n    int twice(int x) const { return 2 * x; }\n};\n"
                                           "int useUtil() { Util u; return u.twice(1); }\n";
        std::ofstream(dir + "/big.cc") << "class Big {\npublic:\n    int small() const { return 0; }\n};\n"
                                          "int useBig() { Big b; return b.small(); }\n";
        std::ofstream(dir + "/plain.c") << "int helper(int x) { return x + 1; }\nint run(void) { return helper(1); }\n";
        const char* head = "Compiler:GNU C/C++ (x86-64 Linux)\nLanguage:0\n";
        std::ofstream(dir + "/p.kdc") << head
                                      << "DbFilename:p.kdb\nSources:shape.h\nSources:shape.cc\n"
                                         "Sources:util.cc\nSources:big.cc\n";
        std::ofstream(dir + "/q.kdc") << head << "DbFilename:q.kdb\nSources:util.cc\n";
        std::ofstream(dir + "/b.kdc") << head << "DbFilename:b.kdb\nSources:big.cc\n";
        std::ofstream(dir + "/n.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:n.kdb\nSources:plain.c\n";
        for (const char* kdc : {"p.kdc", "q.kdc", "b.kdc", "n.kdc"}) {
            std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc " + kdc + " -q >/dev/null 2>&1";
            if (system(cmd.c_str()) != 0) return false;
        }
        p = dir + "/p.kdc";
        q = dir + "/q.kdc";
        b = dir + "/b.kdc";
        n = dir + "/n.kdc";
        util = dir + "/util.cc";
        // The big source made sparse, so the test stays quick.
        return MoveUtil() && truncate((dir + "/big.cc").c_str(), 65L << 20) == 0;
    }
    // util.cc goes to a folder of its own where no search path of the
    // project leads: a folder chosen in a selector joins the search paths.
    bool MoveUtil()
    {
        std::string folder = dir + "/elsewhere" + std::to_string(++moves);
        if (mkdir(folder.c_str(), 0700) != 0 || rename(util.c_str(), (folder + "/util.cc").c_str()) != 0) return false;
        util = folder + "/util.cc";
        return true;
    }
};

const char* const kSelector = "Looking for File not in set in current paths: util.cc";
const char* const kCancelled = "util.cc\" was not found; the search for it was cancelled";

struct ClientOutcomeTest : StartedKenwiseTest {
    Projects projects;

    void SetUp() override
    {
        StartedKenwiseTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(projects.Make());
    }
    // The titles of the shown windows, each with its count.
    std::map<std::string, int> Shown()
    {
        std::map<std::string, int> titles;
        x.First([&](Window w, const XWindowAttributes& a) {
            if (a.map_state == IsViewable && !a.override_redirect) ++titles[x.Title(w)];
            return false;
        });
        return titles;
    }
    // The windows shown now that were not before, except those whose
    // title begins with one of `allowed`; waits a while for windows that
    // are on their way out.
    std::vector<std::string> LeftBehind(const std::map<std::string, int>& before,
                                        const std::vector<std::string>& allowed)
    {
        std::vector<std::string> left;
        auto end = Clock::now() + std::chrono::seconds(5);
        do {
            left.clear();
            for (const auto& t : Shown()) {
                auto was = before.find(t.first);
                if (t.second <= (was == before.end() ? 0 : was->second)) continue;
                bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const std::string& a) {
                    return !a.empty() && t.first.compare(0, a.size(), a) == 0;
                });
                if (!ok) left.push_back(t.first);
            }
            if (left.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (Clock::now() < end);
        return left;
    }
    // The next command is served while what was said (the window titled
    // `shown`, when given) stays open: a box holding the program would have
    // it refused as busy.
    void NextIsServed(const std::string& shown = std::string())
    {
        ClientRun next = client({"-p", projects.p, "-c", "Shape", "-a", "browseclass"});
        EXPECT_EQ(0, next.status) << next.err;
        EXPECT_EQ(std::string::npos, next.err.find("busy")) << next.err;
        if (!shown.empty()) {
            EXPECT_NE(0u, x.Find(shown, nullptr, true)) << "served while " << shown << " stays open";
        }
    }
    // Waits until kenwise_c (started with DEBUG_commands_trace) has taken
    // `count` commands in all.
    bool Taken(size_t count)
    {
        auto end = Clock::now() + std::chrono::seconds(60);
        for (;;) {
            std::string text = guiReadFile(log);
            size_t n = 0;
            for (size_t at = text.find("command taken: "); at != std::string::npos;
                 at = text.find("command taken: ", at + 1))
                ++n;
            if (n >= count) return true;
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Starts kenwise_c with a folder at the settings file's name, so that
    // start-up says two boxes and no save ever succeeds; sends each command
    // once the one before it was taken, then answers start-up's boxes. The
    // clients are left running, their standard errors named in errs.
    void SendDuringStartUp(const std::vector<std::vector<std::string>>& commands, std::vector<pid_t>& clients,
                           std::vector<std::string>& errs)
    {
        std::string ini = settings + "/kenwise_c.ini";
        ASSERT_EQ(0, mkdir(ini.c_str(), 0700));
        setenv("DEBUG_commands_trace", "1", 1);
        Start();
        unsetenv("DEBUG_commands_trace");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(SocketUp()) << guiReadFile(log);
        for (const auto& words : commands) {
            errs.push_back(guiTempDir() + "/stderr");
            clients.push_back(guiStartClient(words, {"", errs.back()}));
            ASSERT_TRUE(Taken(clients.size())) << guiReadFile(log);
        }
        // Start-up's boxes are answered only now, after every client came.
        for (const char* title : {"Settings Not Read", "Settings Not Saved"}) {
            ASSERT_TRUE(x.WaitFor(title, true, 60000)) << title << "\n" << guiReadFile(log);
            ASSERT_TRUE(x.Answer(title)) << title;
        }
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
    // Types the path into the selector's location field and takes it.
    void ChooseInSelector(const std::string& path)
    {
        wxRect rect;
        Window w = x.Find(kSelector, &rect);
        ASSERT_NE(0u, w);
        x.Focus(w, rect, 400);
        wxUIActionSimulator sim;
        // Ctrl+L opens the chooser's location field, whatever it shows.
        sim.Char('l', wxMOD_CONTROL);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sim.Text(path.c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sim.Char(WXK_RETURN);
    }
};

std::string line(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words) text += w + " ";
    return text;
}

TEST_F(ClientOutcomeTest, EveryActionEndsInItsTruthAndTheNextCommandIsServedAtOnce)
{
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << guiReadFile(log);
    const std::string &p = projects.p, dir = projects.dir, nosuch = dir + "/nosuch.kdc";
    const std::string note = "Client Command Not fully processed";

    // Each action on a good target, a missing one, a class whose source is
    // over the size limit and a database with no class: the exit status,
    // the reason, the window shown (on success) or the note (on failure),
    // and no other window left.
    struct Case {
        std::vector<std::string> words;
        int status;
        const char* reason;  // in the client's error output (failures)
        std::string shown;   // the title (its start) of the window shown after
    } cases[] = {
        // Good targets.
        {{"-p", p, "-a", "open"}, 0, "", kenwiseTitle},
        {{"-p", p, "-a", "hypergrep"}, 0, "", "Hyper Grep"},
        {{"-p", p, "-a", "findclass"}, 0, "", "Class Browser:"},
        {{"-p", p, "-a", "configure"}, 0, "", "Project Configuration"},
        {{"-p", p, "-c", "Shape", "-a", "browseclass"}, 0, "", "Class Browser: Shape"},
        {{"-p", p, "-c", "Shape", "-a", "viewbase"}, 0, "", "Class Browser: Shape"},
        {{"-p", p, "-c", "Shape", "-a", "viewderived"}, 0, "", "Class Browser: Shape"},
        {{"-p", p, "-c", "Shape", "-a", "viewsourcedecl"}, 0, "", "Class Browser: Shape"},
        {{"-p", p, "-c", "Shape", "-a", "hypergrepfor"}, 0, "", "Hyper Grep"},
        {{"-p", p, "-c", "Shape", "-a", "viewsource"}, 0, "", "File: " + dir + "/shape.h"},
        {{"-p", p, "-f", "shape.cc", "-a", "viewsource"}, 0, "", "File: " + dir + "/shape.cc"},
        {{"-p", p, "-c", "Shape", "-a", "xref"}, 0, "", "Cross Reference of Shape"},
        {{"-p", p, "-f", "shape.cc", "-a", "xref"}, 0, "", "Cross Reference of "},
        {{"-p", p, "-f", "shape.cc", "-a", "viewdeclaration"}, 0, "", "File shape.cc"},
        {{"-p", p, "-f", "shape.cc", "-a", "viewinclude"}, 0, "", "Includes of shape.cc"},
        {{"-p", p, "-f", "shape.h", "-a", "viewincludeby"}, 0, "", "Included by shape.h"},
        // The class browser opened by findclass shows a class nobody chose:
        // its source moved away or over the limit is said in its pane,
        // never asked for nor failing the command.
        {{"-p", projects.q, "-a", "findclass"}, 0, "", "Class Browser: Util"},
        {{"-p", projects.b, "-a", "findclass"}, 0, "", "Class Browser: Big"},
        // Missing targets: nothing of the action is done.
        {{"-p", p, "-c", "NoSuch", "-a", "browseclass"},
         1,
         "Class \"NoSuch\" was not found in the current project",
         note},
        {{"-p", p, "-c", "NoSuch", "-a", "viewbase"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-c", "NoSuch", "-a", "viewderived"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-c", "NoSuch", "-a", "viewsourcedecl"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-c", "NoSuch", "-a", "hypergrepfor"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-c", "NoSuch", "-a", "viewsource"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-c", "NoSuch", "-a", "xref"}, 1, "Class \"NoSuch\" was not found", note},
        {{"-p", p, "-f", "nosuch.cc", "-a", "viewsource"},
         1,
         "File \"nosuch.cc\" was not found in the current project",
         note},
        {{"-p", p, "-f", "nosuch.cc", "-a", "xref"}, 1, "File \"nosuch.cc\" was not found", note},
        {{"-p", p, "-f", "nosuch.cc", "-a", "viewdeclaration"}, 1, "File \"nosuch.cc\" was not found", note},
        {{"-p", p, "-f", "nosuch.cc", "-a", "viewinclude"}, 1, "File \"nosuch.cc\" was not found", note},
        {{"-p", p, "-f", "nosuch.cc", "-a", "viewincludeby"}, 1, "File \"nosuch.cc\" was not found", note},
        {{"-p", p, "-f", "shape.h", "-a", "viewinclude"}, 1, "File does not include anything", "Drawing Not Available"},
        {{"-p", nosuch, "-a", "open"}, 1, "no such project or database file", "File Not found"},
        {{"-p", nosuch, "-a", "hypergrep"}, 1, "no such project or database file", "File Not found"},
        {{"-p", nosuch, "-a", "findclass"}, 1, "no such project or database file", "File Not found"},
        {{"-p", nosuch, "-a", "configure"}, 1, "no such project or database file", "File Not found"},
        {{"-p", nosuch, "-a", "analyze"}, 1, "no such project or database file", "File Not found"},
        {{"-p", nosuch, "-c", "Shape", "-a", "browseclass"}, 1, "no such project or database file", "File Not found"},
        // A source over the size limit: the window that would show it goes.
        {{"-p", p, "-c", "Big", "-a", "browseclass"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-c", "Big", "-a", "viewbase"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-c", "Big", "-a", "viewderived"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-c", "Big", "-a", "viewsourcedecl"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-c", "Big", "-a", "viewsource"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-c", "Big", "-a", "xref"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-f", "big.cc", "-a", "viewsource"}, 1, "larger than 67108864 bytes", "Warning"},
        {{"-p", p, "-f", "big.cc", "-a", "xref"}, 1, "larger than 67108864 bytes", "Warning"},
        // A database with no class.
        {{"-p", projects.n, "-a", "findclass"}, 1, "No Classes or Structs in the database", "None Available"},
        {{"-p", projects.n, "-c", "Shape", "-a", "browseclass"}, 1, "Class \"Shape\" was not found", note},
        // The main window's own actions last: they close or hide what is open.
        {{"-p", p, "-a", "iconize"}, 0, "", ""},
        {{"-p", p, "-a", "close"}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(line(c.words));
        auto before = Shown();
        ClientRun run = client(c.words);
        EXPECT_EQ(c.status, run.status) << run.err;
        if (c.status == 0)
            EXPECT_EQ("", run.err);
        else
            EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
        if (!c.shown.empty()) {
            EXPECT_TRUE(x.WaitFor(c.shown, true, 30000, nullptr, true)) << c.shown;
        }
        for (const std::string& left : LeftBehind(before, {c.shown, kenwiseTitle}))
            ADD_FAILURE() << "left behind: " << left;
        EXPECT_EQ(0u, x.Find("Looking for File", nullptr, true)) << "nobody was asked for a file";
        // What a failure said stays open while the next is served (the
        // windows of a success may go with the next command's project).
        NextIsServed(c.status != 0 ? c.shown : std::string());
    }
    ExitsCleanly();
}

TEST_F(ClientOutcomeTest, ASourceMovedAwayIsAskedForAndItsAnswerDecidesEveryAction)
{
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << guiReadFile(log);
    const std::string& p = projects.p;

    // Each action that shows class Util's source or util.cc: the selector,
    // titled with the file it looks for, asks where it went while the
    // client waits. Cancel fails the command, leaving no window; the file
    // chosen is shown and the command succeeds.
    struct Case {
        std::vector<std::string> words;
        std::string shown;  // the window once the file was chosen
        bool named;         // its title names the file chosen
    } cases[] = {
        {{"-p", p, "-c", "Util", "-a", "viewsource"}, "File: ", true},
        {{"-p", p, "-f", "util.cc", "-a", "viewsource"}, "File: ", true},
        {{"-p", p, "-c", "Util", "-a", "xref"}, "Cross Reference of Util", false},
        {{"-p", p, "-f", "util.cc", "-a", "xref"}, "Cross Reference of ", false},
        {{"-p", p, "-c", "Util", "-a", "browseclass"}, "Class Browser: Util", false},
        {{"-p", p, "-c", "Util", "-a", "viewbase"}, "Class Browser: Util", false},
        {{"-p", p, "-c", "Util", "-a", "viewderived"}, "Class Browser: Util", false},
        {{"-p", p, "-c", "Util", "-a", "viewsourcedecl"}, "Class Browser: Util", false},
    };
    std::string errPath = guiTempDir() + "/stderr";
    for (const Case& c : cases) {
        SCOPED_TRACE(line(c.words));
        // Cancel.
        ASSERT_TRUE(projects.MoveUtil());
        auto before = Shown();
        pid_t waiting = guiStartClient(c.words, {"", errPath});
        ASSERT_TRUE(x.WaitFor(kSelector, true, 60000)) << guiReadFile(log);
        // The client waits for the answer: it ends only with the reason
        // the answer gives (below).
        int st = 0;
        EXPECT_EQ(0, waitpid(waiting, &st, WNOHANG)) << "the client waits for the answer";
        ASSERT_TRUE(AnswerSelector(kSelector, WXK_ESCAPE));
        EXPECT_EQ(1, guiWaitChild(waiting, 60, false));
        std::string err = guiReadFile(errPath);
        EXPECT_NE(std::string::npos, err.find(kCancelled)) << err;
        for (const std::string& left : LeftBehind(before, {})) ADD_FAILURE() << "left behind after Cancel: " << left;
        NextIsServed();

        // The file chosen.
        ASSERT_TRUE(projects.MoveUtil());
        before = Shown();
        waiting = guiStartClient(c.words, {"", errPath});
        ASSERT_TRUE(x.WaitFor(kSelector, true, 60000)) << guiReadFile(log);
        ChooseInSelector(projects.util);
        EXPECT_EQ(0, guiWaitChild(waiting, 60, false)) << guiReadFile(errPath);
        std::string shown = c.named ? c.shown + projects.util : c.shown;
        EXPECT_TRUE(x.WaitFor(shown, true, 30000, nullptr, !c.named)) << shown;
        EXPECT_EQ(0u, x.Find(kSelector));
        for (const std::string& left : LeftBehind(before, {shown})) ADD_FAILURE() << "left behind: " << left;
        NextIsServed();
    }
    ExitsCleanly();
}

TEST_F(ClientOutcomeTest, CommandsSentDuringStartUpWaitTheirTurnInTheOrderTheyCame)
{
    // Each command needs the one before it: the first project's file only
    // while it is open, the second's once it replaced the first. Each is
    // sent once the one before it was taken.
    std::vector<std::vector<std::string>> commands = {
        {"-p", projects.p, "-a", "open"},      {"-f", "shape.cc", "-a", "viewsource"}, {"-p", projects.n, "-a", "open"},
        {"-f", "plain.c", "-a", "viewsource"}, {"-f", "plain.c", "-a", "viewsource"},
    };
    std::vector<pid_t> clients;
    std::vector<std::string> errs;
    SendDuringStartUp(commands, clients, errs);
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, guiWaitChild(clients[i], 150, false)) << guiReadFile(errs[i]);
        EXPECT_EQ("", guiReadFile(errs[i]));
    }
    EXPECT_NE(0u, x.Find("File: " + projects.dir + "/plain.c"));
    ASSERT_EQ(1u, guiKenwisePrograms(runtime).size());
    ExitsCleanly();
}

// "exit" sent during start-up waits its turn too: the commands before it
// run, then it ends the program; nobody hears that the connection closed.
TEST_F(ClientOutcomeTest, AnExitQueuedDuringStartUpRunsAfterTheCommandsBeforeIt)
{
    std::vector<std::vector<std::string>> commands = {
        {"-p", projects.p, "-a", "open"}, {"-f", "shape.cc", "-a", "viewsource"}, {"-a", "exit"}};
    std::vector<pid_t> clients;
    std::vector<std::string> errs;
    SendDuringStartUp(commands, clients, errs);
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(commands[i].back());
        EXPECT_EQ(0, guiWaitChild(clients[i], 150, false)) << guiReadFile(errs[i]);
        EXPECT_EQ("", guiReadFile(errs[i]));
    }
    int st = 0;
    EXPECT_EQ(pid, waitpid(pid, &st, 0));
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << guiReadFile(log);
    EXPECT_EQ("", guiSanitizerFindings(guiReadFile(log)));
}

}  // namespace
