// The real kenwise_c and k_client_c around start-up: a client that arrives
// while the program starts finds it (its lock) and is served by it, never
// starting a second one; the settings boxes that start-up raises come once,
// one at a time, after the main window is up, also when the settings can
// never be saved; a client that starts the program on a project whose
// sources changed since analysis is served from the stale database; a
// command that fails leaves the program free for the next one. Under the
// sanitizers, any fault shows in the program's exit status or its error
// output.
#include "gui/main/splashframe.h"
#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"

#include <gtest/gtest.h>

// After the toolkit: Xlib's macros.
#include "gui/support/startedkenwise.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <map>
#include <set>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using ClientRun = GuiClientRun;

// Runs k_client_c to its end (the program it talks to is another process).
ClientRun client(const std::vector<std::string>& words, int seconds = 90) { return guiRunClient(words, seconds, false); }

// Private settings and socket folders; every kenwise_c left of the test is
// killed at its end.
struct RealStartTest : StartedKenwiseTest {
    std::string project;

    // kenwise_c started with its output in the log, the sample project at
    // hand for its clients.
    void Start()
    {
        ASSERT_FALSE(guiSampleDir().empty());
        project = guiSampleDir() + "/sample.kdc";
        StartedKenwiseTest::Start();
    }

    bool Ended(int ms = 30000)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (!guiKenwisePrograms(runtime).empty())
            if (Clock::now() > end)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return true;
    }
};

TEST_F(RealStartTest, AClientArrivingDuringStartUpIsServedByTheOneProgramAfterItsSettingsBoxes)
{
    // A folder at the settings file's name: start-up can neither read nor
    // save its settings.
    std::string ini = settings + "/kenwise_c.ini";
    ASSERT_EQ(0, mkdir(ini.c_str(), 0700));
    Start();
    if (HasFatalFailure()) return;

    // The socket (and the lock before it) come first in start-up: the
    // client arrives while the splash is still up.
    ASSERT_TRUE(SocketUp()) << guiReadFile(log);
    EXPECT_EQ(0, x.Find(kenwiseTitle)) << "the main window is not up yet";
    std::string errPath = guiTempDir() + "/stderr";
    pid_t clientPid = guiStartClient({"-p", project, "-f", "shape.cpp", "-a", "viewsource"}, {"", errPath});
    ASSERT_GT(clientPid, 0);

    // Each box once, after start-up: the main window is up beneath it.
    for (const char* title : {"Settings Not Read", "Settings Not Saved"}) {
        ASSERT_TRUE(x.WaitFor(title, true, 60000)) << title << "\n" << guiReadFile(log);
        EXPECT_NE(0u, x.Find(kenwiseTitle)) << title << " only once the main window is up";
        // From here on the settings can be saved again.
        if (std::string(title) == "Settings Not Read") {
            ASSERT_EQ(0, rmdir(ini.c_str()));
        }
        ASSERT_TRUE(x.Answer(title)) << title;
    }
    // Then the client's command runs: the file's source opens.
    int status = guiWaitChild(clientPid, 120, false);
    EXPECT_EQ(0, status) << guiReadFile(errPath);
    EXPECT_TRUE(x.WaitFor("File: ", true, 30000, nullptr, true)) << "the command was served";
    EXPECT_FALSE(x.WaitFor("Settings Not Read", true, 1500));
    EXPECT_FALSE(x.WaitFor("Settings Not Saved", true, 100));
    std::vector<pid_t> programs = guiKenwisePrograms(runtime);
    ASSERT_EQ(1u, programs.size()) << "one kenwise_c";
    EXPECT_EQ(pid, programs[0]);

    ExitsCleanly();
}

TEST_F(RealStartTest, SettingsThatCannotBeSavedAreSaidOnceOneBoxAtATimeWhileAClientArrives)
{
    // A folder at the settings file's name for the whole run: no read and
    // no save ever succeeds.
    std::string ini = settings + "/kenwise_c.ini";
    ASSERT_EQ(0, mkdir(ini.c_str(), 0700));
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(SocketUp()) << guiReadFile(log);
    // The client arrives while the splash is up; its command opens the
    // project, which changes the recent list: one more save that fails.
    std::string errPath = guiTempDir() + "/stderr";
    pid_t clientPid = guiStartClient({"-p", project, "-f", "shape.cpp", "-a", "viewsource"}, {"", errPath});
    ASSERT_GT(clientPid, 0);

    // Every box or note that comes up is counted and answered with Return,
    // as a user does, until the client has ended and nothing more comes.
    const char* titles[] = {"Settings Not Read",  "Settings Not Saved",          "File Not found",
                            "Database Not Opened", "Unable to Open Project File", "Unable to Open database",
                            "Client Command Not fully processed"};
    std::map<std::string, int> appeared;
    std::set<std::string> before;
    size_t mostAtOnce = 0;
    int clientStatus = -1;
    auto quietSince = Clock::now();
    auto deadline = Clock::now() + std::chrono::seconds(180);
    while (Clock::now() < deadline) {
        std::set<std::string> now;
        for (const char* t : titles)
            if (x.Find(t)) now.insert(t);
        for (const std::string& t : now)
            if (!before.count(t)) ++appeared[t];
        mostAtOnce = std::max(mostAtOnce, now.size());
        before = now;
        if (clientStatus < 0) {
            int wst = 0;
            if (waitpid(clientPid, &wst, WNOHANG) == clientPid) clientStatus = WIFEXITED(wst) ? WEXITSTATUS(wst) : 128;
        }
        if (!now.empty()) {
            EXPECT_NE(0u, x.Find(kenwiseTitle)) << *now.begin() << " only once the main window is up";
            ASSERT_TRUE(x.Answer(*now.begin())) << *now.begin();
            quietSince = Clock::now();
            continue;
        }
        if (clientStatus >= 0 && Clock::now() - quietSince > std::chrono::seconds(3)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(1, appeared["Settings Not Read"]) << guiReadFile(log);
    EXPECT_EQ(1, appeared["Settings Not Saved"]) << "said once, not at every save";
    EXPECT_EQ(2u, appeared.size()) << "no other box";
    EXPECT_EQ(1u, mostAtOnce) << "one box at a time";
    EXPECT_EQ(0, clientStatus) << guiReadFile(errPath);
    EXPECT_TRUE(x.WaitFor("File: ", true, 30000, nullptr, true)) << "the command was served";

    // The main window takes the keyboard: Options > Configurations.
    EXPECT_TRUE(OpenConfigurations()) << "the main window took the keys";

    ExitsCleanly();
}

TEST_F(RealStartTest, AFailedCommandLeavesTheProgramFreeForTheNextOne)
{
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << guiReadFile(log);
    ClientRun run = client({"-p", project, "-a", "open"});
    ASSERT_EQ(0, run.status) << run.err;

    // An editor's key that misses, then one that hits: the miss is told to
    // the client and shown in the program, and nobody answers what is
    // shown; the next command is carried out all the same.
    struct Case {
        std::vector<std::string> miss;
        const char *reason, *shown, *nextClass;
    } cases[] = {
        {{"-f", "nosuch.c", "-a", "viewsource"}, "File \"nosuch.c\" was not found in the current project",
         "Client Command Not fully processed", "Rectangle"},
        {{"-c", "NoSuchClass", "-a", "browseclass"}, "Class \"NoSuchClass\" was not found in the current project",
         "Client Command Not fully processed", "Square"},
        {{"-p", settings + "/nosuch.kdc", "-a", "open"}, "no such project or database file", "File Not found",
         "Shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        run = client(c.miss);
        EXPECT_EQ(1, run.status);
        EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
        EXPECT_TRUE(x.WaitFor(c.shown, true, 30000)) << "the user is told too";
        run = client({"-p", project, "-c", c.nextClass, "-a", "browseclass"});
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("busy")) << run.err;
        EXPECT_TRUE(x.WaitFor(std::string("Class Browser: ") + c.nextClass, true, 30000)) << "the command was served";
        EXPECT_NE(0u, x.Find(c.shown)) << "what was shown waits for the user, holding nothing up";
    }

    ExitsCleanly();
}

// An editor's two quick commands when no kenwise_c runs: the first client
// starts the program, the second comes while it starts. The first is
// served first: the second's file is found in the project the first opened.
TEST_F(RealStartTest, TheClientThatStartsTheProgramIsServedFirst)
{
    ASSERT_FALSE(guiSampleDir().empty());
    project = guiSampleDir() + "/sample.kdc";
    std::string firstErr = guiTempDir() + "/stderr", secondErr = guiTempDir() + "/stderr";
    pid_t first = guiStartClient({"-p", project, "-a", "open"}, {"", firstErr});
    ASSERT_GT(first, 0);
    // The second once the first has started the program (and before that
    // program serves anyone).
    auto deadline = Clock::now() + std::chrono::seconds(60);
    while (guiKenwisePrograms(runtime).empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(1u, guiKenwisePrograms(runtime).size());
    pid_t second = guiStartClient({"-f", "shape.cpp", "-a", "viewsource"}, {"", secondErr});
    ASSERT_GT(second, 0);
    EXPECT_EQ(0, guiWaitChild(first, 120, false)) << guiReadFile(firstErr);
    EXPECT_EQ(0, guiWaitChild(second, 120, false)) << guiReadFile(secondErr);
    EXPECT_EQ("", guiReadFile(secondErr));
    EXPECT_TRUE(x.WaitFor("File: " + guiSampleDir() + "/src/shape.cpp", true, 30000));
    ASSERT_EQ(1u, guiKenwisePrograms(runtime).size());
    EXPECT_EQ(0, client({"-a", "exit"}).status);
    EXPECT_TRUE(Ended()) << "kenwise_c ended";
}

// Two headers of one name in two folders: -f with a folder reaches only the
// file whose path ends with it; a folder that holds none finds nothing.
TEST_F(RealStartTest, AFileNamedWithItsFolderIsOnlyTheFileThere)
{
    std::string dir = guiTempDir();
    ASSERT_EQ(0, mkdir((dir + "/a").c_str(), 0700));
    ASSERT_EQ(0, mkdir((dir + "/b").c_str(), 0700));
    std::ofstream(dir + "/a/u.h") << "int fromA(void);\n";
    std::ofstream(dir + "/b/u.h") << "int fromB(void);\n";
    std::ofstream(dir + "/m.c") << "#include \"a/u.h\"\nint main(void) { return fromA(); }\n";
    std::ofstream(dir + "/p.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:p.kdb\nSources:a/u.h\n"
                                     "Sources:b/u.h\nSources:m.c\n";
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc p.kdc -q >/dev/null 2>&1").c_str()));
    for (const char* folder : {"b", "a"}) {
        ClientRun run = client({"-p", dir + "/p.kdc", "-f", std::string(folder) + "/u.h", "-a", "viewsource"});
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_TRUE(x.WaitFor("File: " + dir + "/" + folder + "/u.h", true, 30000)) << folder;
    }
    ClientRun run = client({"-p", dir + "/p.kdc", "-f", "c/u.h", "-a", "viewsource"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("File \"c/u.h\" was not found in the current project")) << run.err;
    EXPECT_EQ(0, client({"-a", "exit"}).status);
    EXPECT_TRUE(Ended()) << "kenwise_c ended";
}

// A class named with its namespace is the class of that namespace (the
// sample's canvas::Sprite); a leading "::" names the global namespace, which
// has no Sprite.
TEST_F(RealStartTest, AClassNamedWithItsNamespaceIsBrowsed)
{
    Start();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << guiReadFile(log);
    ClientRun run = client({"-p", project, "-c", "canvas::Sprite", "-a", "browseclass"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(x.WaitFor("Class Browser: Sprite", true, 30000)) << "the command was served";
    run = client({"-c", "::Sprite", "-a", "browseclass"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("Class \"::Sprite\" was not found in the current project")) << run.err;
    ExitsCleanly();
}

TEST_F(RealStartTest, AClientStartingTheProgramOnAStaleProjectIsServedFromItsDatabase)
{
    // A project analysed, then a source changed: the database is stale.
    std::string dir = guiTempDir();
    {
        std::ofstream(dir + "/a.c") << "int helper(int x) { return x + 1; }\nint main(void) { return helper(2); }\n";
        std::ofstream(dir + "/p.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:p.kdb\nSources:a.c\n";
    }
    std::string kenc = std::string(KENWISE_BIN_DIR) + "/kenc", kdc = dir + "/p.kdc";
    char* argv[] = {&kenc[0], const_cast<char*>("-kdc"), &kdc[0], const_cast<char*>("-q"), nullptr};
    pid_t analysis = 0;
    ASSERT_EQ(0, posix_spawn(&analysis, kenc.c_str(), nullptr, nullptr, argv, environ));
    ASSERT_EQ(0, guiWaitChild(analysis, 120, false));
    timeval later[2];
    gettimeofday(&later[0], nullptr);
    later[0].tv_sec += 60;
    later[1] = later[0];
    ASSERT_EQ(0, utimes((dir + "/a.c").c_str(), later));

    // No kenwise_c runs: the client starts one; the command is carried out
    // on the stale database, without waiting on the updated-files window.
    ClientRun run = client({"-p", kdc, "-f", "a.c", "-a", "viewsource"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(x.WaitFor("File: " + dir + "/a.c", true, 30000));
    EXPECT_EQ(0u, x.Find("Updated Project Source Files"));
    ASSERT_EQ(1u, guiKenwisePrograms(runtime).size());

    // A file the database lacks: the client fails with the reason at once,
    // while the program's box waits for the user.
    run = client({"-p", kdc, "-f", "b.c", "-a", "viewsource"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("File \"b.c\" was not found in the current project")) << run.err;
    EXPECT_TRUE(x.WaitFor("Client Command Not fully processed", true, 30000));

    EXPECT_EQ(0, client({"-a", "exit"}).status);
    EXPECT_TRUE(Ended()) << "kenwise_c ended";
}

}  // namespace
