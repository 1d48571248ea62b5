// Popup menus under client commands and closes, driven the way they happen:
// a real right click opens the real popup (its own loop, which the
// toolkit's loops do not see), and from a timer inside that loop the real
// k_client_c sends a command to the server of this process, or the popup's
// window is closed, or the database goes. The popup must be closed before
// anything it belongs to is replaced, its loop must return (the test's pump
// goes on), and a choice made once its database has gone does nothing.
// Under the sanitizers, a window destroyed under the handler that waits for
// its popup is a use after free.
#include "gui/server/commandserver.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classlistpanel.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/drawing/drawingwindows.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/mainframe.h"
#include "gui/main/popupmenu.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/sourcetextview.h"
#include "gui/support/guiprocess.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs an action once, from whatever loop runs when it fires: with a popup
// open, from the popup's own loop.
class Later : public wxTimer {
public:
    Later(int ms, std::function<void()> action) : action_(std::move(action)) { StartOnce(ms); }
    void Notify() override { action_(); }

private:
    std::function<void()> action_;
};

// Presses keys (from a timer, inside the popup's loop).
void pressKeys(const std::vector<int>& keys)
{
    wxUIActionSimulator sim;
    for (int k : keys) {
        sim.Char(k);
        wxMilliSleep(30);
    }
}

enum PopupPlace { LOCATOR_ROW, DRAWING_NODE, CLASS_LIST, SOURCE_TEXT };

const char* placeName(PopupPlace p)
{
    static const char* const names[] = {"locator row", "drawing node", "class browser list", "File Browser text"};
    return names[p];
}

struct PopupCommandTest : WithCommandServer<SampleMainFrameTest> {
    DrawingFrame* drawing = nullptr;
    ClassBrowserFrame* browser = nullptr;
    FileBrowserFrame* source = nullptr;
    pid_t clientPid = -1;
    int clientStatus = -1;

    void TearDown() override
    {
        if (clientPid > 0) clientStatus = guiWaitChild(clientPid, 30);
        drawingFrameList().CloseAll();
        for (ClassBrowserFrame* b : classBrowsersOpen()) b->Destroy();
        guiPump(50);
        WithCommandServer<SampleMainFrameTest>::TearDown();
    }
    // A Declaration drawing of main beside the main window, Sync on.
    void OpenDrawing()
    {
        EntityHandle main = engine::rememberAt("main", "", 0, 0, false);
        ASSERT_GT(main, 0);
        drawing = drawingOpenWindow(engine::viewByName("Declaration"), main);
        ASSERT_NE(nullptr, drawing);
        drawing->Move(420, 0);
        drawing->SetSync(true);
        ASSERT_TRUE(guiPumpUntil([&] { return drawing->IsShownOnScreen(); }));
        drawing->Raise();
        guiPump(150);
    }
    // A class browser on its Find tab (every class listed) beside the main
    // window.
    void OpenClassBrowser()
    {
        browser = classBrowserOpen(CLASSTAB_FIND, -1);
        ASSERT_NE(nullptr, browser);
        browser->Move(420, 0);
        browser->SelectTab(CLASSTAB_FIND);
        ASSERT_TRUE(guiPumpUntil([&] { return browser->IsShownOnScreen(); }));
        browser->Raise();
        guiPump(150);
        ASSERT_GT(browser->FindPanel()->List()->GetItemCount(), 0u);
    }
    // A File Browser on main.c at the call of fill_shapes (line 19).
    void OpenFileBrowser()
    {
        fileBrowserOpen(dir + "/src/main.c", 19, "fill_shapes");
        ASSERT_EQ(1, frame->FileBrowsers().Count());
        source = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(1));
        ASSERT_NE(nullptr, source);
        source->Move(420, 0);
        ASSERT_TRUE(guiPumpUntil([&] { return source->IsShownOnScreen(); }));
        source->Raise();
        guiPump(150);
    }
    // Where a right click opens the popup of the place, on the screen.
    wxPoint PopupPoint(PopupPlace place)
    {
        if (place == SOURCE_TEXT) {
            SourceTextView* v = source->View();
            int row = int(19 - v->TopLine()), column = 14;
            return v->ClientToScreen(wxPoint(v->TextLeft() + column * v->CharWidth() + v->CharWidth() / 2,
                                             v->TextTop() + row * v->CharHeight() + v->CharHeight() / 2));
        }
        if (place == CLASS_LIST) {
            ClassListCanvas* list = browser->FindPanel()->List();
            wxRect row = list->GetItemRect(0);
            return list->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2));
        }
        if (place == DRAWING_NODE) {
            DiagramCanvas* c = drawing->Canvas();
            int x = (c->mainX1 + c->mainX2) / 2, y = (c->mainY1 + c->mainY2) / 2;
            return c->ClientToScreen(
                wxPoint(int((x - c->XOffset()) / c->xScale), int((y - c->YOffset()) / c->yScale)));
        }
        int row = Row("main");
        EXPECT_GE(row, 0);
        frame->Raise();
        guiPump(100);
        wxGrid* grid = frame->Locator()->Grid();
        wxRect cell = grid->CellToRect(row, 0);
        return grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(10, 5));
    }
    // Right-clicks there; returns once the popup's loop has returned (the
    // timers set before do their work inside it) or after `ms`.
    bool RightClickAndWait(const wxPoint& at, const std::function<bool()>& done, int ms = 30000)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        guiPump(50);
        sim.MouseClick(wxMOUSE_BTN_RIGHT);
        return guiPumpUntil([&] { return !guiPopupOpen() && done(); }, ms);
    }
    void StartClient(const std::vector<std::string>& words) { clientPid = guiStartClient(words); }
    bool ClientEnded()
    {
        if (clientPid <= 0) return true;
        int st = 0;
        if (waitpid(clientPid, &st, WNOHANG) != clientPid) return false;
        clientStatus = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        clientPid = -1;
        return true;
    }
};

// A client's selection redraws a Sync drawing and selects in the locator;
// a client's "close" closes the database and its windows. Either way the
// popup open at the time is closed first and nothing of it is chosen.
TEST_F(PopupCommandTest, AClientCommandClosesTheOpenPopupBeforeItRuns)
{
    struct Case {
        PopupPlace place;
        std::vector<std::string> words;
    } cases[] = {{DRAWING_NODE, {"Rectangle"}}, {LOCATOR_ROW, {"Rectangle"}},
                 {DRAWING_NODE, {"-a", "close"}}, {LOCATOR_ROW, {"-a", "close"}},
                 {CLASS_LIST, {"-a", "close"}}, {SOURCE_TEXT, {"-a", "close"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(placeName(c.place)) + ", k_client_c " + c.words.back());
        browser = nullptr;
        source = nullptr;
        if (!frame->IsDatabaseOpen()) {
            frame->OpenFile(dir + "/" + openName);
            guiPump(100);
            ASSERT_TRUE(frame->IsDatabaseOpen());
        }
        OpenDrawing();
        if (c.place == CLASS_LIST) OpenClassBrowser();
        if (c.place == SOURCE_TEXT) OpenFileBrowser();
        if (HasFatalFailure()) return;
        wxString title = drawing->GetTitle();
        wxWeakRef<DrawingFrame> window(drawing);
        wxWeakRef<ClassBrowserFrame> classes(browser);
        wxWeakRef<FileBrowserFrame> text(source);
        size_t asked = prompts.asked.size();
        bool openWhenSent = false;
        Later send(500, [&] {
            openWhenSent = guiPopupOpen();
            StartClient(c.words);
        });
        ASSERT_TRUE(RightClickAndWait(PopupPoint(c.place), [&] { return ClientEnded(); }))
            << "the popup's loop returned and the client ended";
        EXPECT_TRUE(openWhenSent) << "the command came while the popup was open";
        EXPECT_EQ(0, clientStatus);
        if (c.words[0] == "Rectangle") {
            EXPECT_TRUE(guiPumpUntil([&] { return frame->Locator()->SearchText() == "Rectangle"; }));
            ASSERT_TRUE(window);
            EXPECT_TRUE(guiPumpUntil([&] { return drawing->GetTitle() != title; }))
                << "the Sync drawing followed: " << drawing->GetTitle();
            if (c.place == DRAWING_NODE) guiSaveWindowPicture(drawing, "popup_sync_redrawn");
        } else {
            EXPECT_TRUE(guiPumpUntil([&] { return !frame->IsDatabaseOpen() && !window && !classes && !text; }));
            // Keys meant for the popup find nothing to choose.
            pressKeys({WXK_DOWN, WXK_RETURN});
            guiPump(300);
            EXPECT_EQ(0u, drawingFrameList().Count());
        }
        EXPECT_EQ(asked, prompts.asked.size()) << "no message";
        drawingFrameList().CloseAll();
        guiPump(50);
    }
}

// The database goes while the popup stays open (not by a client command,
// which would close the popup first): the item chosen afterwards does
// nothing: no drawing opens, none is drawn anew, no message says that
// there is nothing to draw.
TEST_F(PopupCommandTest, AChoiceMadeOnceTheDatabaseHasGoneDoesNothing)
{
    for (PopupPlace place : {LOCATOR_ROW, DRAWING_NODE, CLASS_LIST, SOURCE_TEXT}) {
        SCOPED_TRACE(placeName(place));
        if (!frame->IsDatabaseOpen()) {
            frame->OpenFile(dir + "/" + openName);
            guiPump(100);
            ASSERT_TRUE(frame->IsDatabaseOpen());
        }
        if (place == DRAWING_NODE) OpenDrawing();
        if (place == CLASS_LIST) OpenClassBrowser();
        if (place == SOURCE_TEXT) OpenFileBrowser();
        if (HasFatalFailure()) return;
        size_t asked = prompts.asked.size(), windows = drawingFrameList().Count();
        size_t browsers = classBrowsersOpen().size();
        size_t steps = drawing ? drawing->History().Count() : 0;
        wxWeakRef<DrawingFrame> window(drawing);
        bool closedUnder = false;
        // The first item: a view ("View Declaration" and the like) or
        // "Browse Class".
        Later close(500, [&] {
            closedUnder = guiPopupOpen();
            frame->CloseDatabase();
        });
        Later choose(1000, [] { pressKeys({WXK_DOWN, WXK_RETURN}); });
        ASSERT_TRUE(RightClickAndWait(PopupPoint(place), [&] { return !choose.IsRunning(); }));
        guiPump(300);
        EXPECT_TRUE(closedUnder) << "the database went while the popup was open";
        EXPECT_FALSE(frame->IsDatabaseOpen());
        EXPECT_EQ(windows, drawingFrameList().Count()) << "no drawing opened";
        EXPECT_EQ(browsers, classBrowsersOpen().size()) << "no class browser opened";
        if (window) {
            EXPECT_EQ(steps, window->History().Count()) << "nor drawn in the popup's window";
        }
        EXPECT_EQ(asked, prompts.asked.size()) << "no message";
        drawingFrameList().CloseAll();
        for (ClassBrowserFrame* b : classBrowsersOpen()) b->Destroy();
        frame->CloseAllWindows();
        drawing = nullptr;
        browser = nullptr;
        source = nullptr;
        guiPump(50);
    }
}

// Closing the drawing window under its node's popup closes the popup; the
// window goes once the popup's loop has returned, and the next drawing's
// popup opens and closes as usual.
TEST_F(PopupCommandTest, ClosingADrawingWindowUnderItsPopup)
{
    OpenDrawing();
    if (HasFatalFailure()) return;
    wxWeakRef<DrawingFrame> window(drawing);
    bool openWhenClosed = false;
    Later close(500, [&] {
        openWhenClosed = guiPopupOpen();
        if (window) window->Close();
    });
    ASSERT_TRUE(RightClickAndWait(PopupPoint(DRAWING_NODE), [&] { return !window; }));
    EXPECT_TRUE(openWhenClosed);
    EXPECT_EQ(0u, drawingFrameList().Count());

    OpenDrawing();
    if (HasFatalFailure()) return;
    bool openAgain = false;
    Later escape(500, [&] {
        openAgain = guiPopupOpen();
        pressKeys({WXK_ESCAPE});
    });
    ASSERT_TRUE(RightClickAndWait(PopupPoint(DRAWING_NODE), [&] { return !escape.IsRunning(); }));
    EXPECT_TRUE(openAgain) << "a popup opens again";
    EXPECT_EQ(1u, drawingFrameList().Count());
}

}  // namespace
