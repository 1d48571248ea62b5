// The real kenwise_c started on settings that would have held or broken it:
// a FIFO at the settings file's name, and column widths and window places
// at the ends of the integer range. It comes up (its command socket
// answers) without a sanitizer report or a toolkit assertion.
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

struct Started {
    bool serving = false;  // the command socket appeared
    std::string err;       // what it wrote to standard error
};

// Starts kenwise_c with its settings in settingsDir and a private socket
// folder, waits until it serves commands, then ends it.
Started startKenwise(const std::string& settingsDir)
{
    std::string program = KENWISE_BIN_DIR "/kenwise_c";
    std::string runtime = guiTempDir();
    std::string errFile = runtime + "/stderr.txt";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "windir=", 7) != 0 && strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0) env.push_back(*e);
    env.push_back("windir=" + settingsDir);
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    std::vector<char*> envp, argv{&program[0], nullptr};
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid;
    Started s;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return s;
    std::string socket = runtime + "/kenwise/4242";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!s.serving && std::chrono::steady_clock::now() < deadline) {
        struct stat st;
        s.serving = stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A moment for the start-up that follows (column widths, layout).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 100 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    s.err = guiReadFile(errFile);
    return s;
}

TEST(KenwiseStart, SettingsThatWouldHoldOrBreakItAreNotObeyed)
{
    struct Case {
        const char* what;
        bool (*make)(const std::string& ini);
    } cases[] = {
        {"FIFO at the settings file", [](const std::string& ini) { return mkfifo(ini.c_str(), 0600) == 0; }},
        {"widths and places at the integer ends",
         [](const std::string& ini) {
             std::ofstream out(ini);
             out << "[LOCATOR]\nviewfilew=2147483647\nviewentw=2147483647\nviewtypew=2147483647\n"
                    "viewdeclaredinw=2147483647\nlwidth=2147483647\nlheight=400\n"
                    "posx=-2147483648\nposy=2147483647\n";
             return bool(out);
         }},
    };
    for (const auto& c : cases) {
        std::string dir = guiTempDir();
        ASSERT_TRUE(c.make(dir + "/kenwise_c.ini")) << c.what;
        Started s = startKenwise(dir);
        EXPECT_TRUE(s.serving) << c.what << ": never came up\n" << s.err;
        EXPECT_EQ(std::string::npos, s.err.find("runtime error")) << c.what << "\n" << s.err;
        EXPECT_EQ(std::string::npos, s.err.find("Sanitizer")) << c.what << "\n" << s.err;
        EXPECT_EQ(std::string::npos, s.err.find("assert")) << c.what << "\n" << s.err;
    }
}

}  // namespace
