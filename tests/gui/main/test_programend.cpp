// How kenwise_c ends, whatever is open: every window the main menus reach
// goes with the main window; the real program, driven by the real
// k_client_c, ends on Exit, a client's "exit" or SIGTERM while a message
// box or a modal dialog is open, survives a client that hangs up while its
// command's message box is open, and a k_client_c that starts it returns
// without the program holding its output. Under the sanitizers, any use of
// freed memory fails the program's exit status or shows on its error output.
#include "gui/support/guiprocess.h"
#include "gui/support/realprogram.h"
#include "gui/support/samplemainframe.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainlogic.h"
#include "gui/main/splashframe.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

// After the toolkit: Xlib's macros.
#include "gui/support/xwindows.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// ---- every window the menus open -------------------------------------------------

// Answers every modal dialog as cancelled and remembers its title; asked
// before the test main's hook, which fails on any modal dialog.
class CancelModals : public wxModalDialogHook {
public:
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void collectIds(wxMenu* menu, std::vector<int>* ids)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu())
            collectIds(item->GetSubMenu(), ids);
        else if (!item->IsSeparator())
            ids->push_back(item->GetId());
    }
}

struct ProgramEndTest : SampleMainFrameTest {
    ProgramEndTest() { openName = "sample.kdc"; }
};

TEST_F(ProgramEndTest, EveryWindowTheMenusOpenEndsWithTheMainWindow)
{
    // Commands that hand documents to other programs, print, or replace or
    // close what is open are not windows of ours.
    const std::set<int> skipped = {MENU_EXIT,          MENU_CLOSE_PROJECT,       MENU_NEW_PROJECT,
                                   MENU_OPEN_DATABASE, MENU_OPEN_PROJECT,        MENU_EXAMPLE_DATABASE,
                                   MENU_VIEW_HTML,     MENU_VIEW_TEXT,           MENU_BROWSE_MANUAL,
                                   MENU_PRINT_ENTITIES, MENU_EXAMPLE_TEXT_REPORT, MENU_EXAMPLE_HTML_REPORT,
                                   MENU_CLOSE_ALL_WINDOWS};
    CancelModals modals;
    modals.Register();
    std::vector<int> ids;
    for (size_t m = 0; m < frame->GetMenuBar()->GetMenuCount(); ++m) collectIds(frame->GetMenuBar()->GetMenu(m), &ids);
    for (int id : ids) {
        if (skipped.count(id) || (id > MENU_RECENT_BASE && id <= MENU_RECENT_BASE + MAIN_RECENT_MAX)) continue;
        wxCommandEvent menu(wxEVT_MENU, id);
        frame->ProcessWindowEvent(menu);
        guiPump(30);
    }
    // And what the windows open in turn: a drawing, a class browser with
    // its Icon Key (a window without a parent that only hides when closed).
    EntityHandle main = engine::rememberAt("main", "", 0, 0, false);
    ASSERT_GT(main, 0);
    drawingOpen(engine::viewByName("Declaration"), main);
    ClassBrowserFrame* browser = classBrowserOpen(CLASSTAB_MEMBERS, -1);
    ASSERT_NE(nullptr, browser);
    browser->Command(CLASSMENU_ICONS);
    wxWeakRef<wxTopLevelWindow> iconKey;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->GetLabel() == "Icon Key") iconKey = static_cast<wxTopLevelWindow*>(w);
    ASSERT_TRUE(iconKey);
    guiPump(100);
    modals.Unregister();
    EXPECT_GE(modals.titles.size(), 4u) << "the modal dialogs were asked for";

    std::vector<wxString> open;
    for (wxWindow* w : wxTopLevelWindows)
        if (w != frame && w->IsShown()) open.push_back(w->GetLabel());
    EXPECT_GE(open.size(), 6u) << "windows of the menus";
    frame->Raise();
    guiSaveWindowPicture(frame, "programend_all_open");

    frame->RunCommand(MENU_EXIT);
    EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr && wxTopLevelWindows.empty(); }, 10000))
        << wxTopLevelWindows.size() << " windows left";
    EXPECT_FALSE(iconKey);
    frame = nullptr;
    std::string ini = guiReadFile(settingsDir + "/kenwise_c.ini");
    EXPECT_NE(std::string::npos, ini.find("lwidth = ")) << "settings saved";
}

// ---- the real program ---------------------------------------------------------------

std::string readAll(const std::string& path) { return guiReadFile(path); }

// Runs k_client_c with the words, its output and error added to `out`; its
// exit status (-1: not within 60 s). The program it talks to is another
// process: nothing here to pump.
int client(const std::vector<std::string>& words, const std::string& out = "/dev/null")
{
    return guiWaitChild(guiStartClient(words, {out, "", true, true}), 60, false);
}

// A kenwise_c of the test's own: private settings and socket folders, its
// output and error in files. Ended in TearDown if a test left it running.
struct RealProgramTest : RealKenwiseTest {
    std::string log = guiTempDir() + "/kenwise.log";
    pid_t pid = 0;
    int status = -1;

    void Start()
    {
        ASSERT_EQ(0, guiStartKenwise(log, &pid));
        // Commands are taken once the main window is up.
        ASSERT_TRUE(x.WaitFor(kenwiseTitle, true, 60000)) << readAll(log);
    }
    // Waits for the program to end; true when it did within `ms`.
    bool Ended(int ms = 30000)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                pid = 0;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The sanitizers' findings in the program's error output.
    std::string Findings() { return guiSanitizerFindings(readAll(log)); }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        RealKenwiseTest::TearDown();
    }
};

// How a message box that a client's command raised is left.
enum BoxEnd { BOX_OK_THEN_EXIT, BOX_CLIENT_EXIT, BOX_SIGTERM };

TEST_F(RealProgramTest, AClientCommandsMessageBoxThenOkayExitOrSignal)
{
    struct Case {
        BoxEnd end;
        const char* name;
    } cases[] = {{BOX_OK_THEN_EXIT, "OK, after the client hung up; then exit"},
                 {BOX_CLIENT_EXIT, "k_client_c -a exit while the box is open"},
                 {BOX_SIGTERM, "SIGTERM while the box is open"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (HasFatalFailure()) return;
        // The client hears the command failed and hangs up; the box stays.
        EXPECT_EQ(1, client({"-p", "/nonexistent/x", "-c", "Foo", "-a", "browseclass"}));
        wxRect box;
        Window w = 0;
        ASSERT_TRUE(x.WaitFor("File Not found", true, 20000, &box)) << readAll(log);
        w = x.Find("File Not found");
        switch (c.end) {
        case BOX_OK_THEN_EXIT:
            x.Focus(w, box);
            {
                wxUIActionSimulator sim;
                sim.Char(WXK_RETURN);
            }
            EXPECT_TRUE(x.WaitFor("File Not found", false, 10000)) << "OK ends the box";
            // The rest of the command runs on copies: the program lives on.
            EXPECT_FALSE(Ended(1000)) << readAll(log);
            EXPECT_EQ(0, client({"-a", "exit"}));
            break;
        case BOX_CLIENT_EXIT: EXPECT_EQ(0, client({"-a", "exit"})); break;
        case BOX_SIGTERM: kill(pid, SIGTERM); break;
        }
        ASSERT_TRUE(Ended()) << "the program ended";
        EXPECT_EQ(0, status);
        EXPECT_EQ("", Findings());
        EXPECT_NE(std::string::npos, readAll(settings + "/kenwise_c.ini").find("lwidth = ")) << "settings saved";
        EXPECT_FALSE(x.WaitFor(kenwiseTitle, true, 100));
    }
}

TEST_F(RealProgramTest, ExitWhileTheConfigurationsDialogIsOpen)
{
    for (bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "k_client_c -a exit");
        Start();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(OpenConfigurations()) << "the dialog opened";
        if (bySignal)
            kill(pid, SIGTERM);
        else
            EXPECT_EQ(0, client({"-a", "exit"}));
        ASSERT_TRUE(Ended()) << "the program ended";
        EXPECT_EQ(0, status);
        EXPECT_EQ("", Findings());
    }
}

// An editor runs out=$(k_client_c ...): the client that starts kenwise_c
// returns once it handed the command over, and its output ends with it.
TEST_F(RealProgramTest, AClientThatStartsTheProgramReturnsAndReleasesItsOutput)
{
    int fds[2];
    ASSERT_EQ(0, pipe2(fds, O_CLOEXEC));
    std::string program = std::string(KENWISE_BIN_DIR) + "/k_client_c";
    std::string project = guiSampleDir() + "/sample.kdc";
    char* argv[] = {&program[0], const_cast<char*>("-p"), &project[0], const_cast<char*>("-a"),
                    const_cast<char*>("open"), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    pid_t clientPid = 0;
    ASSERT_EQ(0, posix_spawn(&clientPid, program.c_str(), &fa, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);

    // Read to the end of the output, as $(...) does.
    std::string output;
    auto start = Clock::now();
    bool eof = false;
    while (!eof && Clock::now() - start < std::chrono::seconds(90)) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            eof = true;
        else
            output.append(buf, size_t(n));
    }
    close(fds[0]);
    int st = 0;
    EXPECT_EQ(clientPid, waitpid(clientPid, &st, 0));
    EXPECT_TRUE(eof) << "the output ended while kenwise_c runs on";
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << output;
    EXPECT_EQ("", output) << "nothing of kenwise_c's in the client's output";
    EXPECT_TRUE(x.WaitFor(kenwiseTitle, true, 30000)) << "kenwise_c runs";

    EXPECT_EQ(0, client({"-a", "exit"}));
    EXPECT_TRUE(x.WaitFor(kenwiseTitle, false, 30000)) << "kenwise_c ended";
    struct stat sb;
    EXPECT_TRUE(guiPumpUntil([&] { return lstat((runtime + "/kenwise/4242").c_str(), &sb) != 0; }, 20000))
        << "and removed its socket";
}

// ---- popup menus ------------------------------------------------------------------

// A popup menu runs a loop of its own that the toolkit's loops do not know.
// Opened by a real right click, on a row of the entity locator or on a node
// of a drawing, an exit by the client or by SIGTERM must still end the
// program, release the command socket and its lock, and let the next
// kenwise_c serve commands.
enum PopupPlace { POPUP_LOCATOR_ROW, POPUP_DRAWING_NODE };
enum PopupEnd { POPUP_CLIENT_EXIT, POPUP_SIGTERM };

// Right-clicks the points in turn until a popup menu shows.
bool rightClickForPopup(XWindows& x, const std::vector<wxPoint>& points)
{
    wxUIActionSimulator sim;
    for (const wxPoint& p : points) {
        sim.MouseMove(p);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        if (x.WaitForPopup(true, 1500)) return true;
    }
    return false;
}

TEST_F(RealProgramTest, ExitOrSignalWhileAPopupMenuIsOpen)
{
    struct Case {
        PopupPlace place;
        PopupEnd end;
        const char* name;
    } cases[] = {{POPUP_LOCATOR_ROW, POPUP_CLIENT_EXIT, "locator row popup, k_client_c -a exit"},
                 {POPUP_LOCATOR_ROW, POPUP_SIGTERM, "locator row popup, SIGTERM"},
                 {POPUP_DRAWING_NODE, POPUP_CLIENT_EXIT, "drawing node popup, k_client_c -a exit"},
                 {POPUP_DRAWING_NODE, POPUP_SIGTERM, "drawing node popup, SIGTERM"}};
    std::string project = guiSampleDir() + "/sample.kdc";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's program is served by the same socket folder: its
        // start and its first command show that the one before let go.
        Start();
        if (HasFatalFailure()) return;
        ASSERT_EQ(0, client({"-p", project, "-a", "open"})) << readAll(log);
        std::vector<wxPoint> points;
        if (c.place == POPUP_LOCATOR_ROW) {
            wxRect main;
            ASSERT_NE(0u, x.Find(kenwiseTitle, &main));
            // The locator's rows fill the window below its title and header.
            for (int y = 140; y < main.height - 120; y += 20) points.push_back(wxPoint(main.x + 60, main.y + y));
        } else {
            ASSERT_EQ(0, client({"-f", "main.c", "-a", "viewdeclaration"})) << readAll(log);
            wxRect drawing;
            Window w = 0;
            auto end = Clock::now() + std::chrono::seconds(30);
            while (!(w = x.FindOther(&drawing)) && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ASSERT_NE(0u, w) << "the drawing window opened; " << readAll(log);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));  // drawn
            points = x.NodePoints(w, drawing);
            ASSERT_FALSE(points.empty()) << "nodes seen on the drawing";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(rightClickForPopup(x, points)) << "a popup menu opened";
        if (c.end == POPUP_CLIENT_EXIT)
            EXPECT_EQ(0, client({"-a", "exit"}));
        else
            kill(pid, SIGTERM);
        ASSERT_TRUE(Ended()) << "the program ended; " << readAll(log);
        EXPECT_EQ(0, status);
        EXPECT_EQ("", Findings());
        EXPECT_FALSE(x.PopupShown()) << "the popup went with it";
        struct stat sb;
        EXPECT_NE(0, lstat((runtime + "/kenwise/4242").c_str(), &sb)) << "the socket was removed";
    }
    // The last one let go too: the next program serves a client.
    Start();
    if (HasFatalFailure()) return;
    EXPECT_EQ(0, client({"-a", "exit"}));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(0, status);
}

}  // namespace
