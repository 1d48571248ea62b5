// The command socket against peers that do not play by the rules: raw
// connections sending a huge length, junk or nothing, many at once, and
// many real clients at once against a kenwise_c they start themselves.
#include "gui/server/commandserver.h"

#include "client/clientprotocol.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace CCP = ClientCommandProtocol;
using Clock = std::chrono::steady_clock;

// The resident size of this process in kB.
long residentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::stol(line.substr(6));
    return -1;
}

int rawConnect(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void rawSend(int fd, const std::string& bytes)
{
    // The server may close before all is sent: that is what some cases test.
    (void)send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// What the server sent back until it closed the connection, pumping the GUI
// meanwhile; "timeout" when it neither closed nor answered `expect` bytes
// within `ms`.
std::string rawAnswer(int fd, size_t expect, int ms)
{
    std::string got;
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        char buf[64];
        ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0) return got;
        if (n > 0) {
            got.append(buf, size_t(n));
            if (expect && got.size() >= expect) return got;
            continue;
        }
        if (errno == ECONNRESET) return got;
        guiPump(5);
    }
    return "timeout";
}

struct ClientRun {
    int status = -1;
    std::string err;
};

// Starts k_client_c with the words, its standard error into errPath.
pid_t startClient(const std::vector<std::string>& words, const std::string& errPath)
{
    return guiStartClient(words, {"/dev/null", errPath});
}

// Waits for a started client (pumping the GUI); -1 when it did not end in
// 60 s.
ClientRun finishClient(pid_t pid, const std::string& errPath)
{
    ClientRun run;
    if (pid < 0) return run;
    run.status = guiWaitChild(pid, 60);
    run.err = guiReadFile(errPath);
    return run;
}

ClientRun runClient(const std::vector<std::string>& words)
{
    std::string err = guiTempDir() + "/stderr";
    return finishClient(startClient(words, err), err);
}

struct CommandPeersTest : WithCommandServer<SampleMainFrameTest> {
    // The real client still gets a command through.
    void ExpectCommandsStillWork()
    {
        int before = frame->ClassBrowsers().Count();
        ClientRun run = runClient({"-c", "Rectangle", "-a", "browseclass"});
        EXPECT_EQ(0, run.status) << run.err;
        EXPECT_TRUE(guiPumpUntil([&] { return frame->ClassBrowsers().Count() == before + 1; }));
    }
};

TEST_F(CommandPeersTest, BadFramesCloseTheConnectionUnread)
{
    std::string junk(3000, 'x');
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a length of 0xffffffff", std::string("\xff\xff\xff\xff\xff", 5) + junk},
        {"data over the limit", std::string("KW\x06\x0f\xa1", 5) + "action" + junk + junk},
        {"an item name over the limit", std::string("KW\xc8\x00\x01", 5) + junk},
        {"an empty item name", std::string("KW\x00\x00\x04", 5) + "exit"},
        {"text, not a frame", "action exit\n"},
    };
    long before = residentKb();
    for (const auto& c : cases) {
        int fd = rawConnect(theCommandServer->SocketPath());
        ASSERT_GE(fd, 0) << c.what;
        rawSend(fd, c.bytes);
        EXPECT_EQ("", rawAnswer(fd, 0, 5000)) << c.what << ": closed without an answer";
        close(fd);
    }
    EXPECT_LT(residentKb() - before, 10 * 1024) << "kB grown";
    EXPECT_TRUE(guiPumpUntil([] { return theCommandServer->ConnectionCount() == 0; }));
    EXPECT_NE(nullptr, theMainFrame) << "nothing ended the program";
    ExpectCommandsStillWork();
}

TEST_F(CommandPeersTest, FramesInPiecesAndUnknownItemsAreAnswered)
{
    // A frame that arrives a byte at a time is still one frame; an item the
    // server does not know is refused, and the connection goes on.
    int before = frame->ClassBrowsers().Count();
    int fd = rawConnect(theCommandServer->SocketPath());
    ASSERT_GE(fd, 0);
    std::string bytes = CCP::frameEncode("class", "Rectangle");
    for (char b : bytes) {
        rawSend(fd, std::string(1, b));
        guiPump(5);
    }
    EXPECT_EQ("A", rawAnswer(fd, 1, 5000));
    rawSend(fd, CCP::frameEncode("nosuchitem", "x") + CCP::frameEncode("action", "browseclass"));
    EXPECT_EQ("RA", rawAnswer(fd, 2, 5000));
    close(fd);
    EXPECT_TRUE(guiPumpUntil([&] { return frame->ClassBrowsers().Count() == before + 1; }));
}

TEST_F(CommandPeersTest, ManyJunkPeersAndSilentOnesDoNotStallTheProgram)
{
    long before = residentKb();
    // Silent peers: one that sends nothing, one half a header, one half a
    // frame. They hold the server only until their deadline.
    std::vector<int> silent;
    for (const std::string& bytes :
         {std::string(), std::string("KW"), CCP::frameEncode("class", "Rect").substr(0, 9)}) {
        silent.push_back(rawConnect(theCommandServer->SocketPath()));
        ASSERT_GE(silent.back(), 0);
        rawSend(silent.back(), bytes);
    }
    // 200 peers at once, each with its own junk (a whole header's worth at
    // least, and not our header): every one is closed.
    std::mt19937 random(39);
    std::vector<int> junk;
    for (int i = 0; i < 200; ++i) {
        int fd = rawConnect(theCommandServer->SocketPath());
        ASSERT_GE(fd, 0) << "connection " << i << " taken by the listen queue";
        std::string bytes(CCP::kFrameHeader + random() % 600, '\0');
        for (char& b : bytes) b = char(random());
        if (bytes[0] == 'K') bytes[0] = 'k';
        rawSend(fd, bytes);
        junk.push_back(fd);
    }
    auto start = Clock::now();
    for (int fd : junk) {
        EXPECT_NE("timeout", rawAnswer(fd, 0, 5000));
        close(fd);
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8)) << "junk took this long";
    EXPECT_LT(residentKb() - before, 10 * 1024) << "kB grown";
    // Meanwhile the program serves a real client, the silent peers still open.
    ExpectCommandsStillWork();
    for (int fd : silent) {
        EXPECT_EQ("", rawAnswer(fd, 0, int(CommandServer::kConnectionSeconds + 3) * 1000)) << "closed at the deadline";
        close(fd);
    }
    EXPECT_EQ(0u, theCommandServer->ConnectionCount());
}

// ---- a server that drops the command or never answers -------------------------

using FakeServerTest = PrivateRuntimeTest;

TEST_F(FakeServerTest, ADroppedOrUnansweredCommandFailsTheClient)
{
    struct {
        const char* what;
        std::string answers;  // sent once the client's frames are in
        bool hangUp;          // then closes; else waits for the client to go
        const char* err;
        int status = 1;
    } cases[] = {
        {"closed after the first answer", "A", true, "closed the connection"},
        {"never answers", "", false, "did not answer in time"},
        // "clear", "action", then "result": refused by a program that does
        // not know it, which only took the command; a failure's reason.
        {"an older program", "AAR", true, "", 0},
        {"not carried out", "AA" + CCP::failureEncode("It failed. \xc3\xa9"), true, "It failed. \xc3\xa9"},
    };
    std::string dir = runtime + "/kenwise";
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    for (const auto& c : cases) {
        std::string path = CCP::socketPath(dir);
        unlink(path.c_str());
        int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
        ASSERT_EQ(0, listen(listener, 4));
        std::thread server([&] {
            // The client first looks whether anyone listens: that
            // connection brings nothing.
            char buf[256];
            int peer = -1;
            while (peer < 0) {
                peer = accept(listener, nullptr, nullptr);
                if (peer < 0) return;
                if (recv(peer, buf, sizeof buf, 0) <= 0) {
                    close(peer);
                    peer = -1;
                }
            }
            if (!c.answers.empty()) (void)send(peer, c.answers.data(), c.answers.size(), MSG_NOSIGNAL);
            if (!c.hangUp)
                while (recv(peer, buf, sizeof buf, 0) > 0) {
                }
            close(peer);
        });
        ClientRun run = runClient({"-a", "iconize"});
        server.join();
        close(listener);
        EXPECT_EQ(c.status, run.status) << c.what;
        EXPECT_NE(std::string::npos, run.err.find(c.err)) << c.what << ": " << run.err;
    }
}

// ---- many real clients against a kenwise_c they start ------------------------

struct ManyClientsTest : testing::Test {
    std::string settings = guiTempDir(), runtime = guiTempDir();
    void SetUp() override
    {
        setenv("windir", settings.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override
    {
        for (pid_t pid : guiKenwisePrograms(runtime)) kill(pid, SIGKILL);
        unsetenv("windir");
        unsetenv("XDG_RUNTIME_DIR");
    }
};

TEST_F(ManyClientsTest, ThirtyClientsAtOnceStartOneProgramAndEachIsDeliveredOrRefused)
{
    // No kenwise_c runs: thirty clients race to start one and to command it.
    std::string project = guiSampleDir() + "/sample.kdc";
    ASSERT_FALSE(guiSampleDir().empty());
    std::vector<std::pair<pid_t, std::string>> clients;
    for (int i = 0; i < 30; ++i) {
        std::string err = guiTempDir() + "/stderr";
        std::vector<std::string> words =
            i % 2 ? std::vector<std::string>{"-a", "iconize"} : std::vector<std::string>{"-p", project, "-a", "open"};
        clients.push_back({startClient(words, err), err});
    }
    int delivered = 0;
    for (const auto& c : clients) {
        ClientRun run = finishClient(c.first, c.second);
        if (run.status == 0) {
            ++delivered;
            EXPECT_EQ("", run.err);
        } else {
            EXPECT_EQ(1, run.status) << run.err;
            EXPECT_NE(std::string::npos, run.err.find("carried out")) << run.err;
        }
    }
    EXPECT_GT(delivered, 0);
    EXPECT_EQ(1u, guiKenwisePrograms(runtime).size()) << "one kenwise_c serves them all";

    ClientRun run = runClient({"-a", "exit"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return guiKenwisePrograms(runtime).empty(); }, 30000)) << "and it ended";
}

}  // namespace
