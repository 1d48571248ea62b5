// The main frame under a display: its menus and their enabling with nothing,
// a database or a project open (the sample project, built by kenc), status
// texts, the Windows menu, settings that survive a restart, the refusal to
// close during an operation, the About box, and start-up with its splash.
#include "gui/guipch.h"

#include "diagrams/main.h"
#include "gui/main/aboutdialog.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/notewindow.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/splashframe.h"
#include "gui/main/statuspanel.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <wx/uiaction.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Fixture for the main frame tests. Each test has its own temporary settings folder and a prompt
// log, which keeps the questions and messages in `asked` and answers them from `button` and
// `path`. SetUp makes no frame: a test calls makeFrame itself, once its files are ready, and may
// do so again after closeFrame to act out a restart.
struct MainFrameTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(guiSampleDir().empty()) << "the sample database could not be built";
        // Set before a frame exists, because the frame keeps its settings in kenwise_c.ini in this
        // folder. The third argument overwrites a value already in the environment.
        setenv("windir", settingsDir.c_str(), 1);
    }
    // Also runs after a failed ASSERT, so a frame left open by a test that stopped early is still
    // closed. The frame goes first, while windir still names the temporary folder, because closing
    // it writes the settings file.
    void TearDown() override
    {
        closeFrame();
        unsetenv("windir");
    }
    // Makes the frame with a fixed size and pumps events until it is really on the screen, since
    // Show alone only asks for that. The frame is a top-level window that destroys itself on
    // closing, so the fixture keeps a plain pointer and never deletes it.
    MainFrame* makeFrame()
    {
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        EXPECT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        return frame;
    }
    // Closes the frame and waits for its end. It does nothing without a frame, so a test may close
    // it early to read the saved settings and TearDown can still call it.
    void closeFrame()
    {
        if (!frame) return;
        // Forced: the close handler cannot veto it.
        frame->Close(true);
        // A closed top-level window is deleted later, from the event loop. The global pointer
        // turning null is the sign that the frame has gone; only then is it right to read the
        // settings file or to make the next frame.
        EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        frame = nullptr;
    }
    bool enabled(int id) { return frame->GetMenuBar()->IsEnabled(id); }
    // Chooses an item as the user does: the menu sends the command to the
    // frame the way a click on the item does. The item's id; -1 when the
    // menu has no such item.
    int choose(const char* menu, const char* item)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        // The lookup ignores mnemonics, so "Search" finds the menu labelled "&Search".
        int id = bar->FindMenuItem(menu, item);
        if (id == wxNOT_FOUND) return -1;
        // The event has to come from the menu that holds the item, which may be a submenu.
        // FindItem fills in that menu along with the item.
        wxMenu* owner = nullptr;
        bar->FindItem(id, &owner);
        owner->SendEvent(id);
        return id;
    }
    std::string settingsText() { return guiReadFile(settingsDir + "/kenwise_c.ini"); }
};

// The shown top-level window whose title starts with the text, else null.
wxTopLevelWindow* shownWindow(const wxString& title)
{
    // Windows already marked for deletion stay in this list until the event loop removes them, so
    // they are skipped. Matching by prefix lets a caller leave out the end of a title. The cast
    // holds because the list contains top-level windows only.
    for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown() && !w->IsBeingDeleted() && w->GetLabel().StartsWith(title))
            return static_cast<wxTopLevelWindow*>(w);
    return nullptr;
}

// Answers the next modal dialog with Cancel and keeps its title.
class ExpectAnyDialog : public wxModalExpectation {
public:
    // Mutable because Invoke is const in the base class; the test reads the title after the dialog
    // call has returned.
    mutable wxString title;
    // Called in place of showing the dialog: the returned id becomes the result of ShowModal, so
    // no modal loop starts and the test cannot hang in it.
    int Invoke(wxDialog* dialog) const override
    {
        title = dialog->GetTitle();
        return wxID_CANCEL;
    }

protected:
    wxString GetDefaultDescription() const override { return "a dialog"; }
};

// The menu items whose enabling follows the state.
const int projectItems[] = {MENU_CLOSE_PROJECT, MENU_ANALYZE, MENU_CONFIGURE_PROJECT, MENU_CONFIGURE_REPORT,
                            MENU_GENERATE_REPORT};
// Kept apart from the project items because the two states are independent: a plain database
// enables only this group, and a project whose database is missing enables only the other one.
const int databaseItems[] = {MENU_CHECK_UPDATED, MENU_METRICS_SUMMARY, MENU_EXPORT_METRICS,
                             MENU_HYPER_GREP,    MENU_PRINT_ENTITIES,  MENU_PRINT_TO_FILE};

}  // namespace

// The base state the other tests start from: what needs a project or a database is disabled, while
// opening a file and leaving the program stay possible.
TEST_F(MainFrameTest, StartsWithItsMenusAndNothingOpen)
{
    makeFrame();
    EXPECT_EQ(frame, theMainFrame);
    EXPECT_EQ("Kenwise for C++", frame->GetTitle());
    wxMenuBar* bar = frame->GetMenuBar();
    const char* menus[] = {"&File", "&Search", "&Project", "&Report", "&Options", "&Windows", "&Help"};
    // An ASSERT, because the loop below reads the menus by position and needs all seven to be
    // there.
    ASSERT_EQ(7u, bar->GetMenuCount());
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(menus[i], bar->GetMenuLabel(i));
    EXPECT_EQ("Show/Hide a Column on the Locator", bar->FindItem(MENU_LOCATOR_VIEW)->GetHelp());
    EXPECT_FALSE(enabled(MENU_REMOVE_FILTER));
    for (int id : projectItems) EXPECT_FALSE(enabled(id)) << id;
    for (int id : databaseItems) EXPECT_FALSE(enabled(id)) << id;
    // Not part of the database group, because it also depends on the open database holding at
    // least one class.
    EXPECT_FALSE(enabled(MENU_FIND_CLASS));
    EXPECT_FALSE(enabled(MENU_VIEW_HTML));
    EXPECT_FALSE(enabled(MENU_VIEW_TEXT));
    EXPECT_TRUE(enabled(MENU_OPEN_PROJECT));
    EXPECT_TRUE(enabled(MENU_EXIT));
    EXPECT_EQ("", frame->StatusText());
    EXPECT_FALSE(frame->Locator()->ControlsEnabled());
    EXPECT_FALSE(frame->Status()->PicturesShown());
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainframe_empty"));
}

// Opening a .kdb directly gives a database without a project object, so the two groups of menu
// items must end up in opposite states.
TEST_F(MainFrameTest, ADatabaseEnablesTheDatabaseItems)
{
    makeFrame();
    std::string db = guiSampleDir() + "/sample.kdb";
    frame->OpenFile(db);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    // Nothing was open before, so there was nothing to ask about closing.
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(nullptr, frame->Project());
    for (int id : projectItems) EXPECT_FALSE(enabled(id)) << id;
    for (int id : databaseItems) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_EQ(engine::classCount() > 0, enabled(MENU_FIND_CLASS));
    EXPECT_GT(engine::classCount(), 0) << "the sample holds C++ classes";
    EXPECT_GT(frame->Locator()->EntityCount(), 10);
    EXPECT_TRUE(frame->Locator()->ControlsEnabled());
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    EXPECT_EQ("C Database: sample", frame->Locator()->TitleLabel());
    std::vector<std::string> files;
    // The call answers 1 when it has filled the list. The entries are full paths, which is why the
    // sample folder is part of the name looked for.
    EXPECT_EQ(1, frame->GetDatabaseFileList(files));
    EXPECT_NE(files.end(), std::find(files.begin(), files.end(), guiSampleDir() + "/src/util.c"));
    // Recent files have ids counted from 1 above the base, the newest first, so the file just
    // opened is at base + 1.
    wxMenuItem* recent = frame->FileMenu()->FindItem(MENU_RECENT_BASE + 1);
    ASSERT_NE(nullptr, recent);
    // GetItemLabelText drops mnemonics, so what is compared is the path as the user reads it.
    EXPECT_EQ(wxString::FromUTF8(db), recent->GetItemLabelText());
    frame->SetSize(700, 520);
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainframe_database"));
}

// Follows one project from opening to closing, including the report item, which depends on a file
// on disk and not only on what is open.
TEST_F(MainFrameTest, AProjectEnablesEverythingAndItsReportsWhenTheyExist)
{
    makeFrame();
    // Both sample.kdc and sample.kdb lie in this folder. The project object checked next shows
    // that the project file wins when the name has no extension.
    frame->OpenFile(guiSampleDir() + "/sample");  // ".kdc" is found
    ASSERT_NE(nullptr, frame->Project());
    ASSERT_TRUE(frame->IsDatabaseOpen());
    for (int id : projectItems) EXPECT_TRUE(enabled(id)) << id;
    for (int id : databaseItems) EXPECT_TRUE(enabled(id)) << id;
    EXPECT_TRUE(enabled(MENU_FIND_CLASS));
    EXPECT_TRUE(frame->Status()->PicturesShown());
    EXPECT_FALSE(enabled(MENU_VIEW_TEXT));
    EXPECT_EQ(guiSampleDir() + "/sample.txt", frame->Project()->textReportFile);
    // The stream is a temporary, so the file is written and closed by the end of this statement
    // and exists when the menu is updated next.
    std::ofstream(frame->Project()->textReportFile) << "report\n";
    // The item follows the existence of the report file, which this test creates behind the
    // frame's back, so the menu has to be updated by hand.
    frame->UpdateWindowsMenu();
    EXPECT_TRUE(enabled(MENU_VIEW_TEXT));
    EXPECT_FALSE(enabled(MENU_VIEW_HTML));
    // Other tests use the same sample folder and expect a project without reports, so the file
    // must not stay behind.
    remove(frame->Project()->textReportFile.c_str());
    frame->SetSize(700, 520);
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainframe_project"));

    // Closing asks first; Cancel keeps everything open.
    prompts.button = wxCANCEL;
    frame->RunCommand(MENU_CLOSE_PROJECT);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Close the Project and all Associated Windows?", prompts.asked[0].message);
    EXPECT_NE(nullptr, frame->Project());
    prompts.button = wxOK;
    // With OK the project takes its database along: both groups of items are disabled again, the
    // status text is cleared and the locator is emptied.
    frame->RunCommand(MENU_CLOSE_PROJECT);
    EXPECT_EQ(nullptr, frame->Project());
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_FALSE(enabled(MENU_ANALYZE));
    EXPECT_FALSE(enabled(MENU_HYPER_GREP));
    EXPECT_EQ("", frame->StatusText());
    EXPECT_EQ(0, frame->Locator()->EntityCount());
}

// A database load handles no event until it ends (seconds for a large
// one): its busy state, "Loading Database..." under a busy cursor, is
// painted before the load starts, not once it is over.
TEST_F(MainFrameTest, ALoadPaintsItsBusyStateBeforeItStarts)
{
    makeFrame();
    guiPump(100);
    // Shared and captured by value, as is the frame pointer: the paint handler stays bound until
    // TearDown closes the frame, and by then the locals of this test body are gone.
    auto painted = std::make_shared<std::vector<wxString>>();
    MainFrame* f = frame;
    frame->Status()->Bind(wxEVT_PAINT, [painted, f](wxPaintEvent& event) {
        // Notes the status text and the busy cursor at the moment of painting. A check after
        // OpenFile would come too late, since the load is over by then.
        painted->push_back(f->StatusText() + (wxIsBusy() ? " (busy)" : ""));
        // Lets the panel's own paint handler run as well.
        event.Skip();
    });
    // A database opened directly and one opened through its project are both tried, and both must
    // show the busy state.
    for (const std::string& file : {guiSampleDir() + "/sample.kdb", guiSampleDir() + "/sample.kdc"}) {
        SCOPED_TRACE(file);
        painted->clear();
        frame->OpenFile(file);
        ASSERT_TRUE(frame->IsDatabaseOpen());
        EXPECT_NE(painted->end(), std::find(painted->begin(), painted->end(), "Loading Database... (busy)"))
            << painted->size() << " paints";
        // Brings the frame back to nothing open, whichever of the two kinds was loaded, so that
        // the second round starts like the first.
        frame->CloseProject();
        frame->CloseDatabase();
    }
}

// Covers a project whose database is missing, then one whose database cannot be read. The project
// itself opens in the first case and keeps its menu items enabled.
TEST_F(MainFrameTest, AProjectWithoutItsDatabaseSaysSo)
{
    std::string dir = guiTempDir();
    std::ofstream(dir + "/p.kdc") << "DbFilename:p.kdb\nSources:main.c\n";
    makeFrame();
    frame->OpenFile(dir + "/p.kdc");
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_FALSE(frame->IsDatabaseOpen());
    for (int id : projectItems) EXPECT_TRUE(enabled(id)) << id;
    for (int id : databaseItems) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_EQ("Database has been moved OR has not yet been built", frame->StatusText());

    // A file that is no database is reported, and the state stays sound.
    std::ofstream(dir + "/p.kdb") << "not a database";
    // Tries again for the project already open, now that p.kdb exists but holds plain text.
    frame->LoadProjectDatabase();
    EXPECT_FALSE(frame->IsDatabaseOpen());
    // Exactly one message for both attempts: the missing file earlier was told in the status line
    // only, while the unreadable one is worth a message box.
    EXPECT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Unable to Open database", prompts.asked.back().caption);
}

TEST_F(MainFrameTest, ANoteIsNotModalOneAtATimeAndEndsWithTheFrame)
{
    makeFrame();
    const wxString title = "Client Command Not fully processed";
    NoteWindow* note =
        NoteWindow::Say(frame, "Class \"Nothing\" was not found in the current project", title, wxOK | wxICON_INFORMATION);
    // Say returns at once, without waiting for an answer, so the test has to pump until the note
    // is on the screen.
    ASSERT_TRUE(guiPumpUntil([&] { return note->IsShownOnScreen(); }));
    EXPECT_FALSE(note->IsModal());
    EXPECT_TRUE(frame->IsEnabled()) << "the main window takes input meanwhile";
    // A second note takes the open one's place instead of stacking on it.
    NoteWindow* second =
        NoteWindow::Say(frame, "File \"nosuch.c\" was not found in the current project", title, wxOK | wxICON_INFORMATION);
    // The same window object is used again with the new text, so there is never a stack of notes.
    EXPECT_EQ(note, second);
    EXPECT_EQ("File \"nosuch.c\" was not found in the current project", second->Text());
    EXPECT_EQ(title, second->GetTitle());
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(second, "note_client_command"));

    // Its OK closes it, as a user clicks it.
    wxWeakRef<NoteWindow> shown(second);
    // A weak reference turns null when the window is destroyed, which a plain pointer could not
    // show.
    wxWindow* ok = second->FindWindow(wxID_OK);
    ASSERT_NE(nullptr, ok);
    wxUIActionSimulator sim;
    // Half the size added to the screen position gives the middle of the button. The pump after
    // the move lets the pointer arrive before the click is sent.
    sim.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
    guiPump(50);
    sim.MouseClick();
    EXPECT_TRUE(guiPumpUntil([&] { return !shown; }));
    EXPECT_EQ(nullptr, NoteWindow::Current());

    // One left open goes with the main window.
    shown = NoteWindow::Say(frame, "Unable to Find Given File", "File Not found", wxOK | wxICON_EXCLAMATION);
    ASSERT_TRUE(guiPumpUntil([&] { return shown->IsShownOnScreen(); }));
    closeFrame();
    // The note belongs to the frame, so it must be destroyed along with it and Current must not
    // keep a dangling pointer.
    EXPECT_TRUE(guiPumpUntil([&] { return !shown; }));
    EXPECT_EQ(nullptr, NoteWindow::Current());
}

// A name without an extension that fits neither a project nor a database gives a single message
// and leaves the frame empty.
TEST_F(MainFrameTest, AMissingFileIsReported)
{
    makeFrame();
    frame->OpenFile("/nonexistent/kenwise/nothing");
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Unable to Find Given File\n or File is not a Valid database or Project File", prompts.asked[0].message);
    EXPECT_EQ("File Not found", prompts.asked[0].caption);
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_EQ(nullptr, frame->Project());
}

TEST_F(MainFrameTest, RecentProjectsAndGeometrySurviveARestart)
{
    makeFrame();
    std::string kdc = guiSampleDir() + "/sample.kdc";
    std::string kdb = guiSampleDir() + "/sample.kdb";
    frame->OpenFile(kdb);
    frame->OpenFile(kdc);
    frame->SetSize(30, 40, 640, 480);
    guiPump(100);
    // Read back from the window and not assumed to be 640 by 480, because a window manager may
    // grant another size or place.
    wxSize size = frame->GetSize();
    wxPoint pos = frame->GetPosition();
    closeFrame();
    std::string text = settingsText();
    // The settings file lists the oldest first: the database opened first is 0 and the project
    // opened after it is 1. The File menu shows them the other way round.
    EXPECT_NE(std::string::npos, text.find("[PAST_PROJECTS]\n0 = " + kdb + "\n1 = " + kdc + "\n")) << text;
    EXPECT_NE(std::string::npos, text.find("lwidth = " + std::to_string(size.x))) << text;

    makeFrame();
    EXPECT_EQ((std::vector<std::string>{kdb, kdc}), frame->RecentProjects());
    // After the restart the stored geometry is only in the preferences. The new window takes it on
    // when ApplyStoredGeometry is called.
    EXPECT_EQ(size.x, frame->Prefs().lwidth);
    EXPECT_EQ(size.y, frame->Prefs().lheight);
    EXPECT_EQ(pos.x, frame->Prefs().posx);
    EXPECT_EQ(pos.y, frame->Prefs().posy);
    frame->ApplyStoredGeometry();
    guiPump(100);
    EXPECT_EQ(size, frame->GetSize());
    // Newest first in the File menu; item 802 opens the older one.
    EXPECT_EQ(wxString::FromUTF8(kdc), frame->FileMenu()->FindItem(801)->GetItemLabelText());
    EXPECT_EQ(wxString::FromUTF8(kdb), frame->FileMenu()->FindItem(802)->GetItemLabelText());
    frame->RunCommand(802);
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_EQ(nullptr, frame->Project());
    // Opening a file from the list moves it to the front: the database goes from 802 to 801.
    EXPECT_EQ(wxString::FromUTF8(kdb), frame->FileMenu()->FindItem(801)->GetItemLabelText());
    // Exit stays the last item.
    wxMenuItemList& items = frame->FileMenu()->GetMenuItems();
    EXPECT_EQ(MENU_EXIT, items.GetLast()->GetData()->GetId());
}

TEST_F(MainFrameTest, SettingsStayUntilEverySecondaryWindowHasClosed)
{
    makeFrame();
    // This window has no parent, so the frame knows it only through the list it is added to below,
    // and has to close it from there.
    auto* grep = new wxFrame(nullptr, wxID_ANY, "Hyper Grep", wxDefaultPosition, wxSize(200, 100));
    grep->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        // A window that stores its choices as it closes.
        theMainFrame->Settings()->WriteInt("GREPRESULTS_FILENAME_DIPLAY", "fullname", 1);
        // Lets the default close handler run, which destroys the window.
        event.Skip();
    });
    frame->HyperGrepWindows().Add(grep);
    // The window's handler writes through theMainFrame, so the order inside closing matters:
    // secondary windows first, with the frame and its settings still alive, and the file saved
    // after them. Saved earlier, the file would lack the value.
    closeFrame();
    EXPECT_NE(std::string::npos, settingsText().find("[GREPRESULTS_FILENAME_DIPLAY]\nfullname = 1\n"))
        << settingsText();
}

// The order of the prompts is the point here: choose a file, check it, and only then ask about
// closing what is open.
TEST_F(MainFrameTest, OpenCommandsAskForAFile)
{
    makeFrame();
    // The log answers a file selector with this path; an empty path stands for Cancel.
    prompts.path = wxString::FromUTF8(guiSampleDir() + "/sample.kdb");
    frame->RunCommand(MENU_OPEN_DATABASE);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Open Database", prompts.asked[0].message);
    EXPECT_EQ("*.kdb", prompts.asked[0].wildcard);
    EXPECT_TRUE(frame->IsDatabaseOpen());
    prompts.path = wxString::FromUTF8(guiSampleDir() + "/sample.kdc");
    frame->RunCommand(MENU_OPEN_PROJECT);
    EXPECT_NE(nullptr, frame->Project());
    // The open database was closed only after the question.
    ASSERT_EQ(3u, prompts.asked.size());
    // Prompt 0 chose the database and prompt 1 the project, so the question about closing is
    // number 2.
    EXPECT_EQ("Close the database and all associated windows?", prompts.asked[2].message);
    prompts.path = "/no/such/project.kdc";
    frame->RunCommand(MENU_OPEN_PROJECT);
    ASSERT_EQ(5u, prompts.asked.size());
    // Only two prompts were added: the selector at index 3 and this message at index 4. The
    // question about closing is not among them, since the file had already been found missing.
    EXPECT_EQ("Unable to Open File", prompts.asked[4].caption);
    EXPECT_NE(nullptr, frame->Project()) << "a failed choice leaves the open project alone";
    prompts.path.clear();
    frame->RunCommand(MENU_OPEN_DATABASE);
    EXPECT_NE(nullptr, frame->Project()) << "a cancelled choice changes nothing";
}

TEST_F(MainFrameTest, SharedDialogButtonsHideAndCloseTheirDialog)
{
    makeFrame();
    // The two handlers serve two layouts. With a panel the dialog is the button's grandparent,
    // without one it is its parent, so each handler is tried with the layout it is bound for.
    for (bool onPanel : {true, false}) {
        auto* dialog = new wxDialog(frame, wxID_ANY, "Dialog");
        wxWindow* holder = onPanel ? new wxPanel(dialog) : static_cast<wxWindow*>(dialog);
        auto* button = new wxButton(holder, wxID_ANY, "Cancel");
        button->Bind(wxEVT_BUTTON, onPanel ? OnDialogCloseButton : OnDialogBoxCloseButton);
        bool closeAsked = false;
        dialog->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
            closeAsked = event.CanVeto();  // asked, not forced
            // The dialog must already be hidden when its close handler runs.
            EXPECT_FALSE(dialog->IsShown());
            dialog->Destroy();
        });
        dialog->Show();
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        // A hand-made event has no source. The handlers are free functions and have only the event
        // from which to find the dialog.
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        EXPECT_TRUE(closeAsked) << onPanel;
        // Destroy only queues the dialog. The pump deletes it while the locals its close handler
        // refers to still exist.
        guiPump(20);
    }
}

TEST_F(MainFrameTest, RefusesToCloseWhileAnOperationRuns)
{
    makeFrame();
    // Shows whether the frame was destroyed without touching a pointer that may dangle.
    wxWeakRef<MainFrame> alive(frame);
    {
        // Marks the frame as busy until the closing brace, where the destructor ends the
        // operation.
        BusyScope busy(frame->Busy());
        ASSERT_TRUE(bool(busy));
        // Not forced, so the handler may veto it; false means that it did. Events are pumped
        // afterwards because a deletion would only happen then.
        EXPECT_FALSE(frame->Close());
        guiPump(50);
        ASSERT_TRUE(alive);
        EXPECT_EQ(frame, theMainFrame);
        // A second long operation is refused while one runs.
        frame->OpenFile(guiSampleDir() + "/sample.kdb");
        EXPECT_FALSE(frame->IsDatabaseOpen());
    }
    // The same call that was refused inside the block succeeds once the scope has ended, so the
    // refusal leaves no lasting state.
    frame->OpenFile(guiSampleDir() + "/sample.kdb");
    EXPECT_TRUE(frame->IsDatabaseOpen());
    closeFrame();
    EXPECT_FALSE(alive);
}

// The ids follow the position in each list: drawing windows count from 1001 and file browsers from
// 1101. An id therefore names another window once an earlier one has closed.
TEST_F(MainFrameTest, TheWindowsMenuListsOpenWindowsByPosition)
{
    makeFrame();
    std::vector<wxFrame*> windows;
    for (const char* title : {"Draw A&B", "Draw two", "Draw three"}) {
        auto* w = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(200, 100));
        w->Show();
        frame->DrawingWindows().Add(w);
        windows.push_back(w);
    }
    auto* browser = new wxFrame(nullptr, wxID_ANY, "File Browser", wxDefaultPosition, wxSize(200, 100));
    frame->FileBrowsers().Add(browser);
    frame->UpdateWindowsMenu();
    wxMenu* menu = frame->WindowsMenu();
    ASSERT_NE(nullptr, menu->FindItem(1001));
    // GetItemLabelText strips single ampersands as mnemonics, so this title comes back whole only
    // if its '&' was doubled when the item was made.
    EXPECT_EQ("Draw A&B", menu->FindItem(1001)->GetItemLabelText());
    EXPECT_NE(nullptr, menu->FindItem(1003));
    EXPECT_NE(nullptr, menu->FindItem(1101));
    // The two ways a window can end: destroyed without a close event, and closed by force. Both
    // must take it off the list.
    windows[0]->Destroy();
    windows[2]->Close(true);
    guiPump(50);
    frame->UpdateWindowsMenu();
    ASSERT_NE(nullptr, menu->FindItem(1001));
    // Of three drawings the first and third are gone, so the second moves from 1002 to 1001 and
    // the two ids after it are removed.
    EXPECT_EQ("Draw two", menu->FindItem(1001)->GetItemLabelText());
    EXPECT_EQ(nullptr, menu->FindItem(1002));
    EXPECT_EQ(nullptr, menu->FindItem(1003));
    EXPECT_EQ(1, frame->DrawingWindows().Count());
    frame->RunCommand(MENU_CLOSE_ALL_WINDOWS);
    guiPump(50);
    EXPECT_EQ(0, frame->DrawingWindows().Count());
    EXPECT_EQ(0, frame->FileBrowsers().Count());
    EXPECT_EQ(nullptr, menu->FindItem(1001));
    EXPECT_EQ(nullptr, menu->FindItem(1101));
}

TEST_F(MainFrameTest, UnknownCommandsDoNothingAndToolsStartByArgumentVector)
{
    makeFrame();
    // Ids that no menu item handles must be ignored quietly, without a prompt.
    frame->RunCommand(201);
    frame->RunCommand(4242);
    EXPECT_EQ(0u, prompts.asked.size());
    frame->RunCommand(MENU_CPP_NOTICE);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("C++ Features", prompts.asked[0].caption);

    // A bare name and a name with a folder fail with different messages. The status line shows the
    // command joined with blanks, which is for reading only: the words are not passed on in that
    // form.
    frame->RunTool("no-such-kenwise-tool", {"a b", "c"});
    EXPECT_EQ("Sent Command: no-such-kenwise-tool a b c", frame->StatusText());
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ("The configured tool \"no-such-kenwise-tool\" was not found.", prompts.asked[1].message);
    frame->RunTool("/no/such/dir/tool", {});
    EXPECT_EQ("The path \"/no/such/dir/tool\" was not found for the configured tool.", prompts.asked[2].message);

    // A tool gets each argument as one word, whatever it holds.
    std::string dir = guiTempDir();
    std::string out = dir + "/args";
    // The shell takes "sh" as $0 and the last two words as $1 and $2, and prints each followed by
    // '|'. The result "x; y|$(z)|" proves that neither the semicolon nor the $(...) was
    // interpreted on the way. The tool runs on its own, so the test waits for its output.
    frame->RunTool("/bin/sh", {"-c", "printf '%s|' \"$@\" > '" + out + "'", "sh", "x; y", "$(z)"});
    EXPECT_TRUE(guiPumpUntil([&] { return guiReadFile(out) == "x; y|$(z)|"; }, 5000)) << guiReadFile(out);
    EXPECT_EQ(3u, prompts.asked.size());
}

TEST_F(MainFrameTest, LocatesFilesAlongTheSearchPathsOrByAsking)
{
    makeFrame();
    frame->OpenFile(guiSampleDir() + "/sample.kdb");
    std::string found;
    // Only the last part of the name is searched for: /elsewhere does not exist, yet the file is
    // found beside the open database, without a question.
    EXPECT_EQ(1, frame->LocateFile("/elsewhere/sample.kdc", &found));
    EXPECT_EQ(guiSampleDir() + "/sample.kdc", found);
    EXPECT_TRUE(prompts.asked.empty());
    std::string dir = guiTempDir();
    std::ofstream(dir + "/lost.c") << "int x;\n";
    prompts.path = wxString::FromUTF8(dir + "/lost.c");
    // The file is on no known path, so the user is asked, and the chosen file is the answer.
    EXPECT_EQ(1, frame->LocateFile("/old/place/lost.c", &found));
    EXPECT_EQ(dir + "/lost.c", found);
    ASSERT_EQ(1u, prompts.asked.size());
    // The title names the file looked for.
    EXPECT_EQ("Looking for File not in set in current paths: lost.c", prompts.asked[0].message);
    EXPECT_EQ(1, frame->LocateFile("/again/lost.c", &found));
    EXPECT_EQ(1u, prompts.asked.size()) << "the chosen folder joined the search paths";
    prompts.path.clear();
    // The empty path cancels the question, and LocateFile answers 0.
    EXPECT_EQ(0, frame->LocateFile("/nowhere/none.c", &found));
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ("Looking for File not in set in current paths: none.c", prompts.asked[1].message);
}

TEST_F(MainFrameTest, TheAboutBoxShowsTitleVersionAndDismisses)
{
    makeFrame();
    // Shown without a modal loop first, so that the test itself can look through its contents and
    // take a picture. The menu command further down covers the modal way.
    auto* about = new AboutDialog(frame);
    about->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return about->IsShownOnScreen(); }));
    guiPump(100);
    EXPECT_EQ("About", about->GetTitle());
    bool title = false, version = false;
    // A std::function, because the lambda has to call itself for the children. It searches the
    // whole tree, so the test does not depend on how the texts are nested in panels.
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (auto* t = dynamic_cast<wxStaticText*>(w)) {
            title = title || t->GetLabel() == "Kenwise for C++";
            version = version || t->GetLabel() == "Version: 1.2.6b";
        }
        for (wxWindow* c : w->GetChildren()) walk(c);
    };
    walk(about);
    EXPECT_TRUE(title);
    EXPECT_TRUE(version);
    EXPECT_TRUE(guiSaveWindowPicture(about, "about"));
    about->Destroy();
    guiPump(20);

    wxTEST_DIALOG(frame->RunCommand(MENU_ABOUT), wxExpectDismissableModal<AboutDialog>(wxID_OK));
    // The command must give the guard back when the box ends, or client commands would stay locked
    // out.
    EXPECT_FALSE(theCommandGuard.IsBusy());
}

TEST_F(MainFrameTest, TabRepaintsOnlyWhenARepaintIsPendingAndWindowsFitTheWorkArea)
{
    makeFrame();
    int guard = 0;
    wxKeyEvent tab(wxEVT_CHAR_HOOK);
    tab.m_keyCode = WXK_TAB;
    // Set by hand to stand for a repaint that is due. Tab carries it out and clears the mark,
    // while the letter key further down leaves the mark at 1.
    frame->repaintPending = 1;
    mainKeyHook(tab, &guard);
    EXPECT_EQ(0, frame->repaintPending);
    // The hook gets the guard by address and must leave it at 0, so that the next key is handled
    // too.
    EXPECT_EQ(0, guard);
    frame->repaintPending = 1;
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'a';
    mainKeyHook(other, &guard);
    EXPECT_EQ(1, frame->repaintPending);
    EXPECT_EQ(wxPAPER_LETTER, frame->PrintData().GetPaperId());

    int w = 0, h = 0;
    GetWorkAreaSize(&w, &h);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // Larger than the work area on purpose. Centring alone would put the left edge at about -250,
    // half of the extra 500, so the window must also be made smaller to pass the checks.
    auto* big = new wxFrame(nullptr, wxID_ANY, "big", wxPoint(0, 0), wxSize(w + 500, h + 300));
    CentreOnWorkArea(big);
    wxRect r = big->GetRect();
    EXPECT_LE(r.width, w);
    EXPECT_LE(r.height, h);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    big->Destroy();
}

TEST_F(MainFrameTest, StartUpShowsTheSplashThenTheFrameWithTheArgumentOpen)
{
    SplashTimer* timer = mainStartWindows(guiSampleDir() + "/sample.kdc", 2000);
    // Start-up makes the frame itself, so the fixture's pointer is taken from the global one and
    // TearDown can close it.
    frame = theMainFrame;
    ASSERT_NE(nullptr, frame);
    wxWeakRef<SplashFrame> splash(timer->Splash());
    ASSERT_TRUE(guiPumpUntil([&] { return splash->IsShownOnScreen(); }));
    // The frame already exists behind the splash but is not shown until the splash has ended.
    EXPECT_FALSE(frame->IsShown());
    EXPECT_TRUE(theCommandGuard.IsBusy()) << "client commands wait until the frame is shown";
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(splash.get(), "splash"));
    // The argument is opened from the main loop once the splash has ended.
    ASSERT_TRUE(guiPumpUntil([&] { return timer->Ended() && !mainStartupBusy(); }, 5000));
    EXPECT_TRUE(frame->IsShown());
    // The splash is only hidden at this point; it is destroyed later, together with the main
    // frame.
    EXPECT_FALSE(splash->IsShown());
    EXPECT_FALSE(theCommandGuard.IsBusy());
    EXPECT_NE(nullptr, frame->Project());
    EXPECT_TRUE(frame->IsDatabaseOpen());
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainframe_startup"));
    closeFrame();
    guiPump(50);
    EXPECT_FALSE(splash) << "closing the main frame closes the splash";
    // The timer belongs to the caller of mainStartWindows and is deleted after the splash it
    // refers to has gone.
    delete timer;
}

TEST_F(MainFrameTest, MenuItemsOpenTheWindowsTheyName)
{
    // Each item, chosen with a project and its database open, reaches the
    // window of another family that the main window knows only through its
    // service table.
    makeFrame();
    frame->OpenFile(guiSampleDir() + "/sample.kdc");
    ASSERT_TRUE(frame->IsDatabaseOpen());
    // The menu and item as the user reads them, and the title of the window that must appear: its
    // beginning for the frames, the whole title for the dialogs.
    struct Case {
        const char *menu, *item, *window;
    } frames[] = {
        {"Search", "Hyper Grep", "Hyper Grep"},
        {"Search", "Find Class", "Class Browser"},
        {"Project", "Configure", "Project Configuration"},
        {"Project", "Analyze", "Analyze Project: sample"},
        {"Project", "Check for Updated Files", "Updated Project Source Files"},
        {"Project", "Export Metrics", "Generate Metric Files"},
        {"Report", "Generate", "Generate Report Files"},
        {"Options", "Source File Preferences", "Source File Preferences"},
    };
    // These windows are not modal, so each stays open while the next item is chosen.
    for (const Case& c : frames) {
        int id = choose(c.menu, c.item);
        ASSERT_NE(-1, id) << c.item;
        EXPECT_TRUE(enabled(id)) << c.item;
        EXPECT_TRUE(guiPumpUntil([&] { return shownWindow(c.window) != nullptr; })) << c.menu << "/" << c.item;
    }
    // The windows must also be entered in the frame's lists, which the Windows menu and closing
    // rely on.
    EXPECT_EQ(1, frame->HyperGrepWindows().Count());
    EXPECT_EQ(1, frame->ClassBrowsers().Count());

    // These are modal: without an expectation waiting for it, ShowModal would block the test.
    Case dialogs[] = {
        {"Project", "Metrics Summary", "Project Summary"},
        {"Report", "Configure", "Report Configuration"},
        {"Options", "Configurations", "Configurations"},
        {"Options", "Software Preferences", "Software Preferences"},
        {"Options", "Print Header/Footer Options", "Printing Page Banners Preferences"},
        {"Help", "About", "About"},
    };
    for (const Case& c : dialogs) {
        ExpectAnyDialog dialog;
        // The check on the id sits inside the macro because the dialog opens and ends during the
        // choose call.
        wxTEST_DIALOG(EXPECT_NE(-1, choose(c.menu, c.item)) << c.item, dialog);
        EXPECT_EQ(c.window, dialog.title) << c.menu << "/" << c.item;
    }
    EXPECT_FALSE(theCommandGuard.IsBusy()) << "the About box let client commands in again";

    // A command of the main window's own: the file selector it asks with.
    prompts.path.clear();
    choose("File", "Open Database");
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Open Database", prompts.asked[0].message);
    EXPECT_EQ(guiUnexpectedModalCount(), 0);
}

TEST_F(MainFrameTest, AWindowFamilyThatDidNotRegisterIsSaidToBeMissing)
{
    makeFrame();
    frame->OpenFile(guiSampleDir() + "/sample.kdb");
    // windowServices answers a reference to one shared table. It is copied, emptied and put back
    // before the test ends; in between stand only EXPECT checks, as a failed ASSERT would return
    // and leave the table empty for later tests.
    WindowServices saved = windowServices();
    windowServices() = WindowServices();
    for (const char* item : {"Hyper Grep", "Find Class"}) choose("Search", item);
    choose("Options", "Software Preferences");
    frame->RunCommand(MENU_BROWSE_CURRENT_CLASS);
    frame->SyncViewsToEntity(1);
    // The text is still that of the chosen menu item, so the two calls after it, browsing the
    // current class and syncing to an entity, end without a message of their own.
    EXPECT_EQ("Software Preferences is not available in this program", frame->StatusText());
    windowServices() = saved;
    EXPECT_EQ(0, frame->HyperGrepWindows().Count());
    EXPECT_EQ(0, frame->ClassBrowsers().Count());
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(MainFrameTest, AnExceptionFromAHandlerIsReportedAndTheProgramGoesOn)
{
    makeFrame();
    auto* window = new wxFrame(nullptr, wxID_ANY, "Throws", wxPoint(400, 100), wxSize(200, 120));
    auto* button = new wxButton(window, wxID_ANY, "Fail", wxPoint(10, 10), wxSize(120, 40));
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        ++clicks;
        throw std::runtime_error("the list of entities could not be read");
    });
    window->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return button->IsShownOnScreen(); }));
    guiPump(100);

    // The report goes to standard error: caught in a file for the test.
    std::string errFile = guiTempDir() + "/stderr";
    // Sends out what is still buffered, so that it does not land in the file.
    fflush(stderr);
    // Keeps a second descriptor for the real standard error, from which it is restored further
    // down.
    int savedErr = dup(2);
    int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    dup2(fd, 2);
    close(fd);
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(20, 20));
    sim.MouseClick();
    // Kept in a variable and asserted later: an ASSERT here would return with standard error still
    // going to the file.
    bool reported = guiPumpUntil([&] { return !prompts.asked.empty(); }, 5000);
    fflush(stderr);
    dup2(savedErr, 2);
    close(savedErr);

    EXPECT_EQ(1, clicks);
    ASSERT_TRUE(reported) << "a message box from the main loop";
    EXPECT_EQ("Unexpected Error", prompts.asked[0].caption);
    EXPECT_NE(wxNOT_FOUND, prompts.asked[0].message.Find("the list of entities could not be read"))
        << prompts.asked[0].message;
    EXPECT_NE(std::string::npos, guiReadFile(errFile).find("kenwise_c: an action failed: the list of entities could "
                                                           "not be read"))
        << guiReadFile(errFile);
    // Still running: the windows answer, and the handler runs again.
    EXPECT_EQ(frame, theMainFrame);
    // A harmless command with a known message, to show that the frame still handles commands. It
    // is prompt number two, so the second failure below must be number three.
    frame->RunCommand(MENU_CPP_NOTICE);
    EXPECT_EQ(2u, prompts.asked.size());
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(20, 20));
    sim.MouseClick();
    EXPECT_TRUE(guiPumpUntil([&] { return clicks == 2 && prompts.asked.size() == 3; }, 5000));
    // The window has no parent and is in none of the frame's lists, so the test has to destroy it
    // itself.
    window->Destroy();
}

TEST_F(MainFrameTest, AnExceptionFromAPostedCallOrATimerIsHandledTheSameWay)
{
    // Neither runs inside the toolkit's catch around handlers: uncaught,
    // the exception would unwind into the toolkit's C code.
    makeFrame();
    int runs = 0;
    // CallAfter only queues the call; it runs, and throws, inside the pump below.
    frame->CallAfter([&] {
        ++runs;
        throw std::runtime_error("a posted call failed");
    });
    ASSERT_TRUE(guiPumpUntil([&] { return prompts.asked.size() == 1; }));
    EXPECT_NE(wxNOT_FOUND, prompts.asked[0].message.Find("a posted call failed"));
    wxTimer timer;
    // A timer made without an owner sends its events to itself, so the handler is bound on the
    // timer.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++runs;
        throw std::logic_error("a timer failed");
    });
    timer.StartOnce(10);
    ASSERT_TRUE(guiPumpUntil([&] { return prompts.asked.size() == 2; }));
    EXPECT_NE(wxNOT_FOUND, prompts.asked[1].message.Find("a timer failed"));
    // One run each: an exception does not make the posted call or the timer fire again.
    EXPECT_EQ(2, runs);
    EXPECT_EQ(frame, theMainFrame);
}
