// The command server in the test process, driven by the real k_client_c:
// each command must change the main frame the way the action says.
#include "gui/server/commandserver.h"

#include "client/clientprotocol.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/support/guiprocess.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ClientRun = GuiClientRun;

// Runs k_client_c with the words, pumping the GUI while it talks to us.
ClientRun runClient(const std::vector<std::string>& words) { return guiRunClient(words, 30, true); }

using CommandServerTest = WithCommandServer<SampleMainFrameTest>;

TEST_F(CommandServerTest, SocketLiesInAPrivateFolderAndOneServerHoldsIt)
{
    struct stat st;
    ASSERT_EQ(0, lstat((runtime + "/kenwise").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    EXPECT_EQ(runtime + "/kenwise/4242", theCommandServer->SocketPath());
    // A second server must not take the socket over from the running one.
    CommandServer second;
    std::string error;
    EXPECT_EQ(0, second.Start(&error));
    EXPECT_NE(std::string::npos, error.find("another kenwise_c")) << error;
}

TEST_F(CommandServerTest, ASecondProgramServesOnceTheFirstHasEnded)
{
    // The program's start while another serves: it waits and takes over.
    CommandServer* first = theCommandServer;
    theCommandServer = nullptr;
    commandServerStart();
    EXPECT_EQ(nullptr, theCommandServer);
    guiPump(1500);
    EXPECT_EQ(nullptr, theCommandServer) << "not while the first serves";
    delete first;
    EXPECT_TRUE(guiPumpUntil([] { return theCommandServer != nullptr; }, 5000));
    ClientRun run = runClient({"Rectangle"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->Locator()->SearchText() == "Rectangle"; }));
}

TEST_F(CommandServerTest, BrowseClassOpensAClassBrowser)
{
    int before = frame->ClassBrowsers().Count();
    ClientRun run = runClient({"-c", "Rectangle", "-a", "browseclass"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->ClassBrowsers().Count() == before + 1; }));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(CommandServerTest, ViewSourceActsOnTheClassAndTheFile)
{
    // One action word, both a class and a file: a File Browser for each.
    int before = frame->FileBrowsers().Count();
    ClientRun run = runClient({"-f", "shape.cpp", "-c", "Rectangle", "-a", "ViewSource"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == before + 2; }));
    // The file by the end of its path.
    run = runClient({"-f", "src/shape.cpp", "-a", "viewsource"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == before + 3; }));
    for (const PromptRequest& r : prompts.asked) ADD_FAILURE() << r.message;
}

TEST_F(CommandServerTest, MissingClassAndFileAreReported)
{
    // Over-long texts are cut at the receive limit and in the message, and
    // still reach the frame as data.
    std::string huge(6000, 'Q');
    struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{"-c", "NoSuchClass", "-a", "browseclass"}, "Class \"NoSuchClass\" was not found in the current project"},
        {{"-f", "nosuch.c", "-a", "viewsource"}, "File \"nosuch.c\" was not found in the current project"},
        // A folder part finds only a file whose path ends with it, whole
        // folder names: the sample's shape.cpp lies in src/.
        {{"-f", "elsewhere/shape.cpp", "-a", "viewsource"},
         "File \"elsewhere/shape.cpp\" was not found in the current project"},
        {{"-f", "rc/shape.cpp", "-a", "xref"}, "File \"rc/shape.cpp\" was not found in the current project"},
        {{"-c", huge, "-a", "BrowseClass"}, "Class \"" + std::string(200, 'Q') + "...\" was not found"},
    };
    for (const auto& c : cases) {
        prompts.asked.clear();
        // The client fails with the box's text as its reason.
        ClientRun run = runClient(c.words);
        EXPECT_EQ(1, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        ASSERT_TRUE(guiPumpUntil([&] { return !prompts.asked.empty(); })) << c.message;
        EXPECT_NE(wxNOT_FOUND, prompts.asked[0].message.Find(c.message)) << prompts.asked[0].message;
        EXPECT_EQ("Client Command Not fully processed", prompts.asked[0].caption);
        EXPECT_EQ(PROMPT_NOTE, prompts.asked[0].kind) << "no box that the next command would wait on";
    }
}

TEST_F(CommandServerTest, ProjectWithoutExtensionIsOpened)
{
    ASSERT_EQ(nullptr, frame->Project());
    ClientRun run = runClient({"-p", dir + "/sample", "-a", "open"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->Project() != nullptr; }));
    EXPECT_EQ(dir + "/sample.kdc", frame->OpenFileName());
}

TEST_F(CommandServerTest, FileSelectionSelectsTheEntityInTheLocator)
{
    ClientRun run = runClient({"Rectangle"});
    EXPECT_EQ(0, run.status) << run.err;
    EntityLocatorPanel* loc = frame->Locator();
    EXPECT_TRUE(guiPumpUntil([&] { return loc->SearchText() == "Rectangle"; }));
    EXPECT_FALSE(loc->List().shown.empty());
    EXPECT_EQ(0, loc->currentRow);

    // A free function named with its namespace: the sample's draw_all of
    // namespace canvas, which the global namespace does not have.
    run = runClient({"canvas::draw_all"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return loc->SearchText() == "canvas::draw_all"; }));
    ASSERT_EQ(1u, loc->List().shown.size());
    const char* name = loc->List().Text(loc->List().shown[0], LOCCOL_ENTITY);
    EXPECT_STREQ("draw_all", name);
    run = runClient({"::draw_all"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("No entity \"::draw_all\" was found")) << run.err;

    // A file the database does not hold: nothing is selected, the entity
    // of that name elsewhere among it.
    run = runClient({"main", "/nonexistent/zz.c", "999", "5"});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("File \"/nonexistent/zz.c\" was not found in the current project"))
        << run.err;
    EXPECT_EQ("::draw_all", loc->SearchText()) << "a failed selection changes nothing";
    // The file it does hold: the row of that entity.
    run = runClient({"main", dir + "/src/main.c", "1", "1"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return loc->SearchText() == "main" && loc->currentRow >= 0; }));
}

TEST_F(CommandServerTest, CommandsWhileBusyAreRefusedAndTheClientSaysSo)
{
    // Busy for the whole of the client's patience: the command is refused,
    // never carried out later, and the client fails with the reason.
    wxString search = frame->Locator()->SearchText();
    BusyScope busy(theCommandGuard, BusyScope::Mark);
    for (std::vector<std::string> words : {std::vector<std::string>{"-a", "iconize"}, {"Rectangle"}}) {
        ClientRun run = runClient(words);
        EXPECT_EQ(1, run.status) << words[0];
        // Named by what was refused: the action word, or the selection.
        EXPECT_NE(std::string::npos, run.err.find("busy and refused \"" + words.back() + "\"")) << run.err;
    }
    guiPump(200);
    EXPECT_FALSE(frame->IsIconized());
    EXPECT_EQ(search, frame->Locator()->SearchText());
    EXPECT_TRUE(theCommandGuard.IsBusy());
}

TEST_F(CommandServerTest, AShortBusyTimeIsWaitedFor)
{
    // Busy for a moment (another command runs): the client asks again and
    // the command goes through.
    auto busy = std::make_unique<BusyScope>(theCommandGuard, BusyScope::Mark);
    wxTimer release;
    release.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { busy.reset(); });
    release.StartOnce(1000);
    ClientRun run = runClient({"Rectangle"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return frame->Locator()->SearchText() == "Rectangle"; }));
}

TEST_F(CommandServerTest, CommandsThatCannotBeCarriedOutFailTheClientWithTheReason)
{
    struct {
        std::vector<std::string> words;
        std::string reason;
    } cases[] = {
        {{"-a", "browseclass"}, "needs a class (-c)"},
        {{"-a", "viewinclude"}, "needs a file (-f)"},
        {{"NoSuchEntityAnywhere"}, "No entity \"NoSuchEntityAnywhere\" was found"},
        // Last: what was open is closed before the opening fails. A project
        // is named as it was given (".kdc" is added to open it).
        {{"-p", dir + "/nosuch", "-a", "open"}, "Unable to find the project \"" + dir + "/nosuch\""},
        {{"-p", dir + "/sample.kdb", "-a", "open"}, "Unable to find the project \"" + dir + "/sample.kdb\""},
        {{"main"}, "No database is open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ClientRun run = runClient(c.words);
        EXPECT_EQ(1, run.status) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
        EXPECT_EQ(std::string::npos, run.err.find(".kdb.kdc")) << "a name nobody typed: " << run.err;
    }
}

// A project whose sources changed since its analysis: a client's command
// loads its database as it is (the status panel shows it stale) instead of
// waiting on the updated-files window, and is carried out on it.
TEST_F(CommandServerTest, AStaleProjectIsLoadedForAClientAndMarkedStale)
{
    timeval later[2];
    gettimeofday(&later[0], nullptr);
    later[0].tv_sec += 60;
    later[1] = later[0];
    ASSERT_EQ(0, utimes((dir + "/src/shape.cpp").c_str(), later));
    int before = frame->FileBrowsers().Count();
    ClientRun run = runClient({"-p", dir + "/sample.kdc", "-f", "shape.cpp", "-a", "viewsource"});
    EXPECT_EQ(0, run.status) << run.err;
    ASSERT_TRUE(guiPumpUntil([&] { return frame->FileBrowsers().Count() == before + 1; }));
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_FALSE(frame->Project()->databaseFresh);
    EXPECT_EQ(1u, frame->Project()->modifiedFiles.size());
    EXPECT_EQ(nullptr, wxWindow::FindWindowByLabel("Updated Project Source Files"));
    for (const PromptRequest& r : prompts.asked) ADD_FAILURE() << r.message;
    // The user's own opening still asks first.
    EXPECT_FALSE(frame->clientOpening);
}

TEST(CommandPokeText, IsBoundedAndEndsAtTheNul)
{
    std::string big(5000, 'a');
    EXPECT_EQ(ClientCommandProtocol::kDataMax, commandPokeText(big.data(), big.size()).size());
    EXPECT_EQ("ab", commandPokeText("ab\0cd", 5));
}

// The client's own command line, without any server.
using ClientLineTest = PrivateRuntimeTest;

TEST_F(ClientLineTest, BadArgumentsAndNoServer)
{
    // A bad command line is said with its reason and the usage, status 2,
    // before anything is sent or started.
    const char* usage = "Usage: k_client_c";
    struct {
        std::vector<std::string> words;
        int status;
        const char* err;
        const char* reason;
    } cases[] = {
        {{}, 2, usage, "no command given"},
        {{"-x", "1"}, 2, usage, "unknown option \"-x\""},
        {{"-p"}, 2, usage, "option \"-p\" needs a value"},
        {{"-a"}, 2, usage, "option \"-a\" needs a value"},
        {{"-p", "x.kdc", "-c"}, 2, usage, "option \"-c\" needs a value"},
        {{"-c", "Shape", "-f"}, 2, usage, "option \"-f\" needs a value"},
        // A value never starts with "-": the next option is no value.
        {{"-p", "-a", "open"}, 2, usage, "option \"-p\" needs a value"},
        {{"-p", "p.kdc", "-c", "-a", "browseclass"}, 2, usage, "option \"-c\" needs a value"},
        {{"-p", "x.kdc"}, 2, usage, "an action is needed"},
        {{"-a", "bogus"}, 2, usage, "unknown action \"bogus\""},
        {{"-p", "x.kdc", "-a", "frobnicate"}, 2, usage, "unknown action \"frobnicate\""},
        {{"main", "f.c", "1", "2", "3"}, 2, usage, "at most four words"},
        {{"--help"}, 0, "", ""},
        {{"-a", "exit"}, 1, "", ""},  // never starts kenwise_c for exit
        {{"-A", "Close"}, 1, "", ""},
        {{"Rectangle"}, 1, "Failed to find Kenwise server", ""},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& w : c.words) words += w + " ";
        SCOPED_TRACE(words);
        ClientRun run = runClient(c.words);
        EXPECT_EQ(c.status, run.status);
        EXPECT_NE(std::string::npos, run.err.find(c.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.reason)) << run.err;
    }
    ClientRun help = runClient({"-h"});
    EXPECT_EQ(0, help.status);
    EXPECT_EQ("", help.err);
    struct stat st;
    EXPECT_NE(0, lstat((runtime + "/kenwise").c_str(), &st)) << "nothing was started";
}

TEST_F(ClientLineTest, UnsafeSocketFolderIsRefused)
{
    std::string dir = runtime + "/kenwise";
    ASSERT_EQ(0, mkdir(dir.c_str(), 0755));
    ASSERT_EQ(0, chmod(dir.c_str(), 0755));
    CommandServer server;
    std::string error;
    EXPECT_EQ(0, server.Start(&error));
    EXPECT_NE(std::string::npos, error.find("0700")) << error;
    ClientRun run = runClient({"-a", "iconize"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("0700")) << run.err;
}

}  // namespace

namespace {

// A lock file that is no regular file would make clients wait for a
// program that is not there: it is named at once, by the client and by the
// program, and nothing is started.
TEST_F(ClientLineTest, ALockFileThatIsNoRegularFileIsNamedAtOnce)
{
    std::string dir = runtime + "/kenwise", lock = dir + "/4242.lock";
    ASSERT_EQ(0, mkdir(dir.c_str(), 0700));
    struct {
        const char* kind;
        int (*make)(const std::string& path);
        int (*remove)(const char* path);
    } cases[] = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, unlink},
        {"a symbolic link", [](const std::string& p) { return symlink("elsewhere", p.c_str()); }, unlink},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, rmdir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_EQ(0, c.make(lock));
        std::string named = lock + ": the command lock is " + c.kind;
        for (std::vector<std::string> words :
             {std::vector<std::string>{"-p", "/nonexistent/p", "-a", "open"}, {"main"}, {"-a", "close"}}) {
            // Well within the half minute a client waits for a program.
            std::string errPath = guiTempDir() + "/stderr";
            int status = guiWaitChild(guiStartClient(words, {"", errPath}), 15);
            std::string err = guiReadFile(errPath);
            EXPECT_EQ(1, status) << words[0] << ": " << err;
            EXPECT_NE(std::string::npos, err.find(named)) << err;
            EXPECT_EQ(std::string::npos, err.find("Failed to find")) << err;
        }
        CommandServer server;
        std::string error;
        EXPECT_EQ(0, server.Start(&error));
        EXPECT_NE(std::string::npos, error.find(named)) << error;
        struct stat st;
        EXPECT_NE(0, lstat((dir + "/4242").c_str(), &st)) << "no socket, no program";
        ASSERT_EQ(0, c.remove(lock.c_str()));
    }
}

// The whole road: no kenwise_c runs, the client starts one from its own
// folder, waits for it and opens the project in it; "exit" ends it again.
TEST_F(ClientLineTest, ClientStartsKenwiseAndEndsIt)
{
    std::string settings = guiTempDir();
    setenv("windir", settings.c_str(), 1);
    std::string socket = runtime + "/kenwise/4242";
    ClientRun run = runClient({"-P", guiSampleDir() + "/sample", "-A", "Open"});
    EXPECT_EQ(0, run.status) << run.err;
    struct stat st;
    EXPECT_EQ(0, lstat(socket.c_str(), &st)) << "kenwise_c serves commands";
    run = runClient({"-a", "exit"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_TRUE(guiPumpUntil([&] { return lstat(socket.c_str(), &st) != 0; }, 20000))
        << "kenwise_c ended and removed its socket";
    unsetenv("windir");
}

}  // namespace
