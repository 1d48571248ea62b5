// A real kenwise_c that the test starts itself, with its output in a log
// in its private runtime folder: the steps the client tests share. Include
// after the toolkit's headers (it brings in Xlib through xwindows.h).
#ifndef KENWISE_TESTS_GUI_SUPPORT_STARTEDKENWISE_H
#define KENWISE_TESTS_GUI_SUPPORT_STARTEDKENWISE_H

#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"
#include "gui/support/xwindows.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

struct StartedKenwiseTest : RealKenwiseTest {
    std::string log;
    pid_t pid = 0;

    void SetUp() override
    {
        RealKenwiseTest::SetUp();
        log = runtime + "/kenwise.log";
    }
    // Every kenwise_c left of the test is killed; their windows go with
    // them before the next test looks.
    void TearDown() override
    {
        for (pid_t left : guiKenwisePrograms(runtime)) kill(left, SIGKILL);
        x.WaitFor(kenwiseTitle, false, 10000);
        RealKenwiseTest::TearDown();
    }
    void Start() { ASSERT_EQ(0, guiStartKenwise(log, &pid)); }

    // The command socket is made first in start-up, before the splash ends.
    bool SocketUp(int seconds = 60)
    {
        std::string socket = runtime + "/kenwise/4242";
        struct stat st;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (lstat(socket.c_str(), &st) != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return lstat(socket.c_str(), &st) == 0;
    }

    // A client's exit ends the started program cleanly, with nothing the
    // sanitizers found in its log.
    void ExitsCleanly()
    {
        EXPECT_EQ(0, guiRunClient({"-a", "exit"}, 90, false).status);
        int st = 0;
        EXPECT_EQ(pid, waitpid(pid, &st, 0));
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << guiReadFile(log);
        EXPECT_EQ("", guiSanitizerFindings(guiReadFile(log)));
    }
};

#endif
