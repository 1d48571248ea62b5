// The real kenwise_c on the display: it starts on the sample project and on
// the sample database, opens what its command line names (the recent list in
// its settings file says so), and saves its settings when it is closed.
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

// Starts kenwise_c with `argument` and its settings in `settingsDir`, waits
// until its settings file holds `until`, closes it with SIGTERM and answers
// its exit status (-1 when it did not get there or did not end).
int runKenwise(const std::string& argument, const std::string& settingsDir, const std::string& until)
{
    std::string program = KENWISE_BIN_DIR "/kenwise_c";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "windir=", 7) != 0) env.push_back(*e);
    env.push_back("windir=" + settingsDir);
    std::vector<char*> envp, argv{&program[0], const_cast<char*>(argument.c_str()), nullptr};
    for (std::string& e : env) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    std::string ini = settingsDir + "/kenwise_c.ini";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        reached = guiReadFile(ini).find(until) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return reached && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

TEST(KenwiseProgram, StartsOnAProjectAndSavesItsSettingsWhenClosed)
{
    ASSERT_FALSE(guiSampleDir().empty());
    std::string settings = guiTempDir();
    std::string kdc = guiSampleDir() + "/sample.kdc";
    EXPECT_EQ(0, runKenwise(kdc, settings, "0 = " + kdc));
    std::string text = guiReadFile(settings + "/kenwise_c.ini");
    EXPECT_NE(std::string::npos, text.find("[PAST_PROJECTS]\n0 = " + kdc + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("lwidth = ")) << text;
    EXPECT_NE(std::string::npos, text.find("[PRINT_BOX_OFFSET]\noffset = 1.100\n")) << text;
}

TEST(KenwiseProgram, StartsOnADatabaseGivenRelativeToTheCurrentFolder)
{
    ASSERT_FALSE(guiSampleDir().empty());
    std::string settings = guiTempDir();
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof cwd));
    ASSERT_EQ(0, chdir(guiSampleDir().c_str()));
    int rc = runKenwise("sample.kdb", settings, "sample.kdb");
    ASSERT_EQ(0, chdir(cwd));
    EXPECT_EQ(0, rc);
    EXPECT_NE(std::string::npos,
              guiReadFile(settings + "/kenwise_c.ini").find("0 = " + guiSampleDir() + "/sample.kdb"));
}
