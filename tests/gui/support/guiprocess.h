// Helpers of the GUI test programs that run the real k_client_c: start it
// with its output where the test wants it, wait for it while the GUI (the
// command server in the test process) keeps answering, and fixtures that
// give each test a private socket folder, with that server or without.
#ifndef KENWISE_TESTS_GUI_SUPPORT_GUIPROCESS_H
#define KENWISE_TESTS_GUI_SUPPORT_GUIPROCESS_H

#include "gui/server/commandserver.h"
#include "gui/main/mainapp.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// Where a started client's output goes. An empty path leaves that stream
// the test's own; errToOut sends the error output where the standard output
// goes; appendOut adds to the output file instead of starting it afresh.
struct GuiClientOutput {
    std::string out;
    std::string err;
    bool appendOut = false;
    bool errToOut = false;
};

// Starts KENWISE_BIN_DIR/`name` with the words; its process id, -1 when it
// did not start.
inline pid_t guiStartProgram(const char* name, const std::vector<std::string>& words, const GuiClientOutput& to = {})
{
    std::string program = std::string(KENWISE_BIN_DIR) + "/" + name;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!to.out.empty())
        posix_spawn_file_actions_addopen(&fa, 1, to.out.c_str(),
                                         O_WRONLY | O_CREAT | (to.appendOut ? O_APPEND : O_TRUNC), 0600);
    if (to.errToOut)
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
    else if (!to.err.empty())
        posix_spawn_file_actions_addopen(&fa, 2, to.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

// Starts k_client_c with the words; its process id, -1 when it did not start.
inline pid_t guiStartClient(const std::vector<std::string>& words, const GuiClientOutput& to = {})
{
    return guiStartProgram("k_client_c", words, to);
}

// Waits for a started process: its exit status, or -1 when it did not
// start, did not exit normally or did not end within `seconds` (then it is
// killed). Meanwhile it pumps the GUI, or only sleeps when `pump` is false
// (the server is another process).
inline int guiWaitChild(pid_t pid, int seconds, bool pump = true)
{
    if (pid < 0) return -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int st = 0;
    while (waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &st, 0);
            return -1;
        }
        if (pump)
            guiPump(10);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// How a k_client_c run ended: its exit status (-1 when it did not end in
// time) and its standard error.
struct GuiClientRun {
    int status = -1;
    std::string err;
};

// Runs k_client_c with the words to its end, its standard error kept.
// `pump` as for guiWaitChild: true when the server is this process.
inline GuiClientRun guiRunClient(const std::vector<std::string>& words, int seconds, bool pump)
{
    GuiClientRun run;
    std::string errPath = guiTempDir() + "/stderr";
    pid_t pid = guiStartClient(words, {"", errPath});
    if (pid < 0) return run;
    run.status = guiWaitChild(pid, seconds, pump);
    if (pump) guiPump(50);
    run.err = guiReadFile(errPath);
    return run;
}

// A private runtime folder, where clients and servers look for the command
// socket, for each test.
struct PrivateRuntimeTest : testing::Test {
    std::string runtime = guiTempDir();
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1); }
    void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }
};

// Adds to a main window fixture the command server of the test process,
// its socket in a private runtime folder, gone again after each test.
template <class Base>
struct WithCommandServer : Base {
    std::string runtime = guiTempDir();
    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        Base::SetUp();
        // A guard still held here is a holder that never let go.
        EXPECT_FALSE(theCommandGuard.IsBusy());
        commandServerStart();
        ASSERT_NE(nullptr, theCommandServer);
    }
    void TearDown() override
    {
        delete theCommandServer;
        theCommandServer = nullptr;
        Base::TearDown();
        unsetenv("XDG_RUNTIME_DIR");
    }
};

#endif
