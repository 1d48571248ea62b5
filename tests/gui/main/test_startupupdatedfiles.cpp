// Start-up on a project whose sources changed since its analysis: the
// "Updated Project Source Files" window is one of start-up's questions.
// Client commands that the real k_client_c sends while it is open wait, in
// the order they came, and none is refused; after Close they run on the
// database it loaded; after Analyze they wait for the analysis and for its
// window, whose closing loads the new database, and then run on that, or
// are told why not when the run made none.
// Driven as a user does: the program's own start-up, the real buttons
// clicked.
#include "gui/server/commandserver.h"

#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/project/analyzeframe.h"
#include "gui/project/progresspanel.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/support/guiprocess.h"
#include "gui/support/guiproject.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

void clickOn(wxWindow* w)
{
    wxUIActionSimulator sim;
    sim.MouseMove(w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)));
    sim.MouseClick();
}

UpdatedSourceFilesFrame* updatedFilesWindow()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<UpdatedSourceFilesFrame*>(w))
            if (f->IsShown()) return f;
    return nullptr;
}

struct StartUpQuestionTest : PrivateRuntimeTest {
    std::string settingsDir = guiTempDir(), dir = guiTempDir();
    MainFrame* frame = nullptr;
    SplashTimer* timer = nullptr;
    std::vector<pid_t> clients;
    std::vector<std::string> errs;

    void SetUp() override
    {
        PrivateRuntimeTest::SetUp();
        setenv("windir", settingsDir.c_str(), 1);
        // s.kdc: class Stale, its source changed after the analysis;
        // o.kdc: another project, fresh.
        std::ofstream(dir + "/s.cc") << "class Stale {\npublic:\n    int get() const { return 1; }\n};\n";
        std::ofstream(dir + "/other.c") << "int other(void) { return 2; }\n";
        std::ofstream(dir + "/s.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:s.kdb\nSources:s.cc\n";
        std::ofstream(dir + "/o.kdc") << "Compiler:GNU C/C++ (x86-64 Linux)\nDbFilename:o.kdb\nSources:other.c\n";
        for (const char* kdc : {"s.kdc", "o.kdc"}) {
            std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc " + kdc + " -q >/dev/null 2>&1";
            ASSERT_EQ(0, system(cmd.c_str())) << kdc;
        }
        struct timeval later[2];
        gettimeofday(&later[0], nullptr);
        later[0].tv_sec += 100;
        later[1] = later[0];
        ASSERT_EQ(0, utimes((dir + "/s.cc").c_str(), later));
    }
    void TearDown() override
    {
        for (pid_t c : clients) guiWaitChild(c, 30);
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }, 30000));
        }
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
        delete timer;
        delete theCommandServer;
        theCommandServer = nullptr;
        unsetenv("windir");
        PrivateRuntimeTest::TearDown();
    }
    // The program's start-up on s.kdc, its command server up, until the
    // updated-files window asks its question.
    UpdatedSourceFilesFrame* StartOnStaleProject()
    {
        timer = mainStartWindows(dir + "/s.kdc", 100);
        frame = theMainFrame;
        commandServerStart();
        EXPECT_NE(nullptr, theCommandServer);
        UpdatedSourceFilesFrame* check = nullptr;
        EXPECT_TRUE(guiPumpUntil(
            [&] { return (check = updatedFilesWindow()) && check->IsShownOnScreen() && !check->Checking(); }, 30000));
        return check;
    }
    // Clients sent one after the other while the question is open, each
    // once the one before it waits in the queue.
    void Send(const std::vector<std::vector<std::string>>& commands)
    {
        for (const auto& words : commands) {
            size_t waiting = commandQueueWaiting();
            errs.push_back(guiTempDir() + "/stderr");
            clients.push_back(guiStartClient(words, {"", errs.back()}));
            EXPECT_TRUE(guiPumpUntil([&] { return commandQueueWaiting() == waiting + 1; }, 30000));
        }
    }
    // True while every client sent waits for its command's outcome: each
    // command still in the queue, and no client ended.
    bool AllWaiting()
    {
        guiPump(100);
        if (commandQueueWaiting() != clients.size()) return false;
        for (pid_t c : clients) {
            int st = 0;
            if (waitpid(c, &st, WNOHANG) != 0) return false;
        }
        return true;
    }
    // Every client's exit status and error output, once it has ended.
    std::vector<std::pair<int, std::string>> Ended()
    {
        std::vector<std::pair<int, std::string>> out;
        for (size_t i = 0; i < clients.size(); ++i) {
            int status = guiWaitChild(clients[i], 90);
            out.emplace_back(status, guiReadFile(errs[i]));
        }
        clients.clear();
        return out;
    }
    void AllServed()
    {
        for (size_t i = 0; i < clients.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(0, guiWaitChild(clients[i], 90)) << guiReadFile(errs[i]);
            EXPECT_EQ("", guiReadFile(errs[i]));
        }
        clients.clear();
    }
};

TEST_F(StartUpQuestionTest, CommandsWaitForCloseThenRunInOrderOnTheLoadedDatabase)
{
    UpdatedSourceFilesFrame* check = StartOnStaleProject();
    ASSERT_NE(nullptr, check);
    // Each command needs the one before it: the class only on the stale
    // project's loaded database, the other file once its project replaced
    // the first.
    Send({{"-c", "Stale", "-a", "browseclass"},
          {"-p", dir + "/o.kdc", "-a", "open"},
          {"-f", "other.c", "-a", "viewsource"}});
    EXPECT_TRUE(AllWaiting()) << "no command runs while the question is open";
    EXPECT_TRUE(mainStartupBusy());
    EXPECT_FALSE(frame->IsDatabaseOpen());

    clickOn(check->CloseButton());
    AllServed();
    EXPECT_EQ(dir + "/o.kdc", frame->OpenFileName());
    EXPECT_EQ(1, frame->FileBrowsers().Count());
    EXPECT_FALSE(mainStartupBusy());
}

TEST_F(StartUpQuestionTest, AfterAnalyzeCommandsRunOnTheNewDatabase)
{
    UpdatedSourceFilesFrame* check = StartOnStaleProject();
    ASSERT_NE(nullptr, check);
    Send({{"-c", "Stale", "-a", "browseclass"}, {"-c", "Stale", "-a", "viewsource"}});
    EXPECT_TRUE(AllWaiting());

    clickOn(check->AnalyzeButton());
    ASSERT_TRUE(guiPumpUntil(
        [] { return theAnalyzeFrame && theAnalyzeFrame->IsIdle() && theAnalyzeFrame->ShownCode() == 0; }, 120000))
        << "the analysis ran to its end";
    // The analysis ended; its window still shows how: the commands wait
    // for its closing, which loads the new database.
    EXPECT_TRUE(AllWaiting());
    EXPECT_TRUE(mainStartupBusy());
    clickOn(theAnalyzeFrame->Panel()->closeButton);
    AllServed();
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_EQ(1, frame->ClassBrowsers().Count());
    EXPECT_EQ(1, frame->FileBrowsers().Count());
    EXPECT_FALSE(mainStartupBusy());
}

// Analyze, then Abort part way, and "Load Anyways?" answered No: the
// database that start-up never loaded stays unloaded, and the commands that
// waited are told so.
TEST_F(StartUpQuestionTest, AfterAnAbortedAnalysisDeclinedCommandsAreToldNoDatabaseIsLoaded)
{
    // The stale project names sources enough for an abort part way.
    {
        std::ofstream kdc(dir + "/s.kdc", std::ios::app);
        std::ofstream list(dir + "/more.lst");
        for (int i = 0; i < 40; ++i) {
            std::string name = "m" + std::to_string(i) + ".c";
            std::ofstream(dir + "/" + name) << "int f" << i << "(void) { return " << i << "; }\n";
            list << name << "\n";
        }
        kdc << "SourceListfile:more.lst\n";
    }
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc s.kdc -q >/dev/null 2>&1").c_str()));
    struct timeval later[2];
    gettimeofday(&later[0], nullptr);
    later[0].tv_sec += 100;
    later[1] = later[0];
    ASSERT_EQ(0, utimes((dir + "/s.cc").c_str(), later));
    PromptLog prompts;
    UpdatedSourceFilesFrame* check = StartOnStaleProject();
    ASSERT_NE(nullptr, check);
    Send({{"-c", "Stale", "-a", "browseclass"}});
    EXPECT_TRUE(AllWaiting());

    // Abort once a few files were analysed; Yes to its question.
    bool aborted = false;
    Ticker ticker([&] {
        if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle()) return false;
        wxString log = theAnalyzeFrame->Panel()->log->GetValue();
        if (log.Freq('\n') < 3) return false;
        prompts.button = wxYES;
        theAnalyzeFrame->ConfirmAbort();
        aborted = true;
        return true;
    });
    clickOn(check->AnalyzeButton());
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->IsIdle() && theAnalyzeFrame->ShownCode() == -1; },
                             120000))
        << "the analysis was aborted";
    ticker.Stop();
    ASSERT_TRUE(aborted);
    EXPECT_TRUE(AllWaiting());
    prompts.button = wxNO;
    clickOn(theAnalyzeFrame->Panel()->closeButton);
    for (const auto& ended : Ended()) {
        EXPECT_EQ(1, ended.first);
        EXPECT_NE(std::string::npos, ended.second.find("the project's database is not loaded")) << ended.second;
    }
    bool askedToLoad = false;
    for (const PromptRequest& r : prompts.asked)
        askedToLoad = askedToLoad || r.message == "Current Database is Only Partially Updated\nLoad Anyways?";
    EXPECT_TRUE(askedToLoad);
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_EQ(0, frame->ClassBrowsers().Count());
    EXPECT_FALSE(mainStartupBusy());
}

TEST_F(StartUpQuestionTest, AfterAFailedAnalysisCommandsAreToldWhyNot)
{
    // The source became a folder: the window lists it, and Analyze can
    // analyse nothing.
    ASSERT_EQ(0, unlink((dir + "/s.cc").c_str()));
    ASSERT_EQ(0, mkdir((dir + "/s.cc").c_str(), 0700));
    UpdatedSourceFilesFrame* check = StartOnStaleProject();
    ASSERT_NE(nullptr, check);
    ASSERT_TRUE(check->AnalyzeButton()->IsEnabled());
    Send({{"-c", "Stale", "-a", "browseclass"}});
    EXPECT_TRUE(AllWaiting());

    clickOn(check->AnalyzeButton());
    ASSERT_TRUE(guiPumpUntil(
        [] { return theAnalyzeFrame && theAnalyzeFrame->IsIdle() && theAnalyzeFrame->ShownCode() > 0; }, 120000))
        << "the analysis failed";
    EXPECT_TRUE(AllWaiting());
    clickOn(theAnalyzeFrame->Panel()->closeButton);
    for (const auto& ended : Ended()) {
        EXPECT_EQ(1, ended.first);
        EXPECT_NE(std::string::npos, ended.second.find("the project's database is not loaded")) << ended.second;
    }
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_EQ(0, frame->ClassBrowsers().Count());
    EXPECT_FALSE(mainStartupBusy());
}

}  // namespace
