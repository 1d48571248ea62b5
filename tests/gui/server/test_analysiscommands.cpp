// A client command that arrives while the Analyze window runs an analysis:
// the window stays alive (its bar moves, its Abort button works) while the
// command is refused, and the project is not replaced before the user has
// closed the window that shows how the run ended. Driven the way a user and
// an editor do it: the real Analyze and Abort buttons clicked, the real
// k_client_c against the server of this process.
#include "gui/server/commandserver.h"

#include "gui/main/busyguard.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/project/analyzeframe.h"
#include "gui/project/progresspanel.h"
#include "gui/support/guiprocess.h"
#include "gui/support/guiproject.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A project of many small C files named by a source list, not analysed yet.
std::string manyFilesProject(int count)
{
    std::string dir = guiGeneratedSources(count, guiSmallSource);
    if (dir.empty()) return dir;
    std::ofstream(dir + "/many.kdc") << "DbFilename:many.kdb\nSourceListfile:src/files.lst\n";
    return dir;
}

void clickOn(wxWindow* w)
{
    wxUIActionSimulator sim;
    sim.MouseMove(w->ClientToScreen(wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)));
    sim.MouseClick();
}

struct AnalysisCommandTest : PrivateRuntimeTest {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;

    void SetUp() override
    {
        PrivateRuntimeTest::SetUp();
        setenv("windir", settingsDir.c_str(), 1);
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
        delete theCommandServer;
        theCommandServer = nullptr;
        unsetenv("windir");
        PrivateRuntimeTest::TearDown();
    }
    // The main window on a new project of many files, the command server
    // up and the Analyze window shown on the project, not run yet.
    void OpenAnalyzeWindow(std::string* dir, AnalyzeFrame** af)
    {
        *dir = manyFilesProject(2000);
        ASSERT_FALSE(dir->empty());
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->OpenFile(*dir + "/many.kdc");
        guiPump(100);
        ASSERT_NE(nullptr, frame->Project());
        commandServerStart();
        ASSERT_NE(nullptr, theCommandServer);
        frame->RunCommand(MENU_ANALYZE);
        *af = theAnalyzeFrame;
        ASSERT_NE(nullptr, *af);
        ASSERT_TRUE(guiPumpUntil([&] { return (*af)->IsShownOnScreen(); }));
        (*af)->Raise();
        guiPump(150);
    }
};

TEST_F(AnalysisCommandTest, ACommandDuringARunIsRefusedWhileTheWindowStaysAlive)
{
    std::string dir;
    AnalyzeFrame* af = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAnalyzeWindow(&dir, &af));
    std::string other = guiSampleDir() + "/sample.kdc";
    ProgressPanel* panel = af->Panel();

    // Once the run is under way the editor asks for another project; the
    // bar must go on moving while the client waits, and Abort must work.
    std::string errPath = guiTempDir() + "/client.err";
    pid_t client = -1;
    float fractionAtCommand = -1, fractionSince = -1;
    int polls = 0;
    bool aborted = false;
    prompts.button = wxYES;
    Ticker ticker([&] {
        if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle()) return false;
        ++polls;
        if (client < 0 && panel->Fraction() > 0.02f) {
            fractionAtCommand = panel->Fraction();
            client = guiStartClient({"-p", other, "-a", "open"}, {"", errPath});
            return false;
        }
        if (client < 0) return false;
        fractionSince = panel->Fraction();
        if (!aborted && fractionSince > fractionAtCommand + 0.05f) {
            clickOn(panel->abortButton);
            aborted = true;
        }
        return false;
    }, 5);
    clickOn(panel->runButton);
    ASSERT_TRUE(guiPumpUntil([&] { return aborted && af->IsIdle(); }, 240000)) << "the run started and was aborted";
    ticker.Stop();
    EXPECT_GT(fractionSince, fractionAtCommand) << "the bar moved while the command waited";
    EXPECT_EQ(-1, af->ShownCode()) << "Abort stopped the run";
    EXPECT_EQ("Build has been Aborted", af->StatusLine());

    // The window still shows the result: the command is refused (the client
    // says so), never carried out behind the user's back.
    ASSERT_GT(client, 0);
    EXPECT_EQ(1, guiWaitChild(client, 60));
    EXPECT_NE(std::string::npos, guiReadFile(errPath).find("busy and refused")) << guiReadFile(errPath);
    guiPump(200);
    EXPECT_EQ(af, theAnalyzeFrame);
    EXPECT_EQ(dir + "/many.kdc", frame->OpenFileName());

    // Once the user has closed the window, the next command is carried out.
    prompts.button = wxNO;  // the partial database is not loaded
    clickOn(panel->closeButton);
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_FALSE(theCommandGuard.IsBusy());
    pid_t again = guiStartClient({"-p", other, "-a", "open"}, {"", errPath});
    EXPECT_EQ(0, guiWaitChild(again, 60)) << guiReadFile(errPath);
    EXPECT_TRUE(guiPumpUntil([&] { return frame->OpenFileName() == other; }));
}

// An exit while the analysis runs stops the run and then closes the
// program's windows. The exit stays asked for in this process: this test
// comes last in this program.
TEST_F(AnalysisCommandTest, AnExitDuringARunStopsItAndEndsTheProgram)
{
    std::string dir;
    AnalyzeFrame* af = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAnalyzeWindow(&dir, &af));
    ProgressPanel* panel = af->Panel();
    pid_t client = -1;
    float fractionAtExit = -1;
    Ticker ticker([&] {
        if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle() || panel->Fraction() <= 0.02f) return false;
        fractionAtExit = panel->Fraction();
        client = guiStartClient({"-a", "exit"});
        return true;
    }, 5);
    clickOn(panel->runButton);
    ASSERT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }, 240000)) << "the program's windows closed";
    frame = nullptr;
    EXPECT_EQ(nullptr, theAnalyzeFrame);
    EXPECT_EQ(0, guiWaitChild(client, 30));
    EXPECT_TRUE(mainExitRequested());
    EXPECT_GT(fractionAtExit, 0.0f);
    // The run stopped part way: the database it wrote (kept aside as the
    // partial one) went with the window, and no complete one was made.
    struct stat sb;
    EXPECT_NE(0, stat((dir + "/many.kdb").c_str(), &sb)) << "the run did not go on to its end";
}

}  // namespace
