// The Hyper Grep window.
#include "gui/guipch.h"

#include "gui/source/hypergrepframe.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/source/hypergreppanel.h"
#include "gui/source/hypergrepresultscanvas.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"

#include <algorithm>

namespace {
// The label names what the command will do next, so it is the opposite of the current state: with
// fullNames 1 it offers "Show Filename Only".
const char* fullNamesLabel(int fullNames) { return fullNames ? "&Show Filename Only" : "&Show Full Path Filename"; }
}  // namespace

HyperGrepFrame::HyperGrepFrame(const std::vector<std::string>* files)
    : wxFrame(nullptr, wxID_ANY, "Hyper Grep", wxPoint(50, 50), wxSize(640, 480))
{
    // Built before the menu and the sizes below, which read the panel's fullNames and best size.
    panel = new HyperGrepPanel(this);
    panel->SetAnalysedFiles(files);
    CreateStatusBar(1);
    auto* file = new wxMenu;
    file->Append(HYPERGREP_PRINT_RESULTS, "Print &Results");
    file->Append(HYPERGREP_PRINT_FILE, "Print Selected &File");
    file->AppendSeparator();
    file->Append(HYPERGREP_FULL_NAMES, fullNamesLabel(panel->fullNames));
    file->AppendSeparator();
    file->Append(HYPERGREP_CLOSE, "&Close");
    menuBar = new wxMenuBar;
    menuBar->Append(file, "File");
    SetMenuBar(menuBar);
    // Nothing is listed yet. The panel's EnableMenus turns these on once there are shown hits or
    // the view has lines.
    EnableMenu(HYPERGREP_PRINT_RESULTS, false);
    EnableMenu(HYPERGREP_PRINT_FILE, false);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    SetSizer(sizer);
    // At least 640 by 480, wide enough for the options in one row
    // each in GTK's fonts, with room for a few hits and a few source lines.
    wxSize best = panel->GetBestSize();
    // For example, a best size of 700 by 200 gives 720 by 520, while 600 by 100 stays at 640 by
    // 480.
    SetClientSize(wxSize(std::max(640, best.x + 20), std::max(480, best.y + 320)));
    CentreOnWorkArea(this);
    Layout();

    // The list above, the file below, split in the middle less one line.
    wxSize split = panel->splitter->GetClientSize();
    // A client height of 400 with a character height of 16 puts the sash at 184. When the result
    // is not positive, 0 is passed, which wxSplitterWindow takes as "split in the middle".
    int sash = split.y / 2 - panel->GetCharHeight();
    panel->splitter->SetMinimumPaneSize(5 * panel->results->lineHeight);
    panel->splitter->SplitHorizontally(panel->results, panel->view, sash > 0 ? sash : 0);
    panel->splitter->SetSashGravity(0.5);
    // The two panes get their real sizes only from the split, so rows and scroll bars are laid out
    // after it.
    panel->results->LayoutRows();
    panel->view->LayoutBars();

    FitOptions();
    Bind(wxEVT_MENU, &HyperGrepFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &HyperGrepFrame::OnClose, this);
    // Entered here and taken out again in OnClose, so the main window's list and its Windows menu
    // hold the frame only while it is open.
    if (theMainFrame) {
        theMainFrame->HyperGrepWindows().Add(this);
        theMainFrame->UpdateWindowsMenu();
    }
    Show();
}

// Compares the minimum width of the panel's sizer with the client width. It only ever widens, and
// leaves the height alone.
void HyperGrepFrame::FitOptions()
{
    // Texts put into the fields can change what the option rows need.
    wxSize need = panel->GetSizer()->GetMinSize();
    wxSize client = GetClientSize();
    int workW = 0, workH = 0;
    GetWorkAreaSize(&workW, &workH);
    // With a client width of 640, a need of 700 becomes 720, or 710 if the work area is only 710
    // wide. A work width of 0 counts as unknown and sets no limit.
    if (need.x > client.x) SetClientSize(std::min(need.x + 20, workW > 0 ? workW : need.x + 20), client.y);
}

void HyperGrepFrame::EnableMenu(int id, bool enable)
{
    // wxMenuBar::Enable expects an id that is in the menu, so unknown ids are dropped here.
    if (menuBar && menuBar->FindItem(id)) menuBar->Enable(id, enable);
}

void HyperGrepFrame::ClearSelection()
{
    panel->view->ClearSelection();
    panel->view->Refresh(false);
}

void HyperGrepFrame::ApplyPreferences() { panel->view->ApplyPreferences(); }

void HyperGrepFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

void HyperGrepFrame::RunCommand(int id)
{
    switch (id) {
    case HYPERGREP_CLOSE: Close(); return;
    case HYPERGREP_PRINT_RESULTS: {
        std::vector<std::string> lines;
        // Takes the row texts as they are listed now, so the printout has the same path or file
        // name form as the window.
        for (size_t j = 0; j < panel->ShownCount(); ++j) lines.push_back(panel->ShownText(j));
        SourcePrintout printout(
            lines, wxString::Format("Hyper Grep Results for search \"%s\"", guiString(panel->lastSearchText)));
        if (!sourcePrint(this, printout)) promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
        return;
    }
    case HYPERGREP_PRINT_FILE: {
        SourcePrintout printout(panel->view, guiString(panel->view->fileName));
        if (!sourcePrint(this, printout)) promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
        return;
    }
    case HYPERGREP_FULL_NAMES: {
        // The steps depend on their order: SetFullNames rebuilds every hit text and resets the
        // widest width, then Refilter measures the shown texts again and goes back to the first
        // hit. Refilter returns at once when there are no hits, so the layout and refresh are
        // repeated here.
        int full = panel->fullNames ? 0 : 1;
        menuBar->SetLabel(HYPERGREP_FULL_NAMES, fullNamesLabel(full));
        panel->SetFullNames(full);
        panel->Refilter();
        panel->results->LayoutRows();
        panel->results->Refresh();
        if (theMainFrame && theMainFrame->Settings()) {
            // Section and key must stay equal to those the HyperGrepPanel constructor reads, or
            // the next window would not open with this choice.
            theMainFrame->Settings()->WriteInt("GREPRESULTS_FILENAME_DIPLAY", "fullname", full);
            theMainFrame->ReloadSettings();
        }
        return;
    }
    default: return;
    }
}

// A running search is still on the call stack when this handler is reached through its event pass,
// so the window can't simply be destroyed. An ordinary close is refused until the search is over;
// a forced one hides the window and leaves the destroying to Search.
void HyperGrepFrame::OnClose(wxCloseEvent& event)
{
    if (panel->searching) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
        // Closed by force (the main window closing everything): the search
        // stops before its next file and destroys the window when it returns.
        panel->Stop();
        panel->destroyWhenDone = true;
    }
    Hide();
    panel->view->Clear();  // the cache forgets that this view shows the file
    if (theMainFrame) {
        theMainFrame->HyperGrepWindows().Remove(this);
        theMainFrame->UpdateWindowsMenu();
    }
    // With destroyWhenDone set, Search calls Destroy as its last step. Destroying here too would
    // take the panel away from under it.
    if (!panel->destroyWhenDone) Destroy();
}

HyperGrepFrame* hyperGrepOpen(const char* text)
{
    std::vector<std::string> files;
    bool withFiles = theMainFrame && theMainFrame->GetDatabaseFileList(files);
    // The panel copies the list, so the local vector may go when this function returns. A null
    // pointer selects directory mode.
    auto* frame = new HyperGrepFrame(withFiles ? &files : nullptr);
    wxWeakRef<HyperGrepFrame> alive(frame);
    HyperGrepPanel* p = frame->Panel();
    frame->FitOptions();
    if (text) {
        // Fields and boxes must be filled before Search, which reads them once at its start.
        p->searchField->SetValue(guiString(text));
        p->matchCaseBox->SetValue(true);
        p->wholeWordsBox->SetValue(true);
        if (withFiles) p->Search();
    }
    // A forced close during the search may have destroyed it already.
    if (alive) {
        alive->Show();
        alive->Raise();
    }
    // Null when the frame was destroyed during the search, so callers must check the result.
    return alive.get();
}

HyperGrepFrame* hyperGrepOpenForFiles(const std::string& directory, const std::string& pattern, const std::string& text,
                                      bool start, bool exactName)
{
    std::vector<std::string> files;
    bool withFiles = theMainFrame && theMainFrame->GetDatabaseFileList(files);
    auto* frame = new HyperGrepFrame(withFiles ? &files : nullptr);
    HyperGrepPanel* p = frame->Panel();
    // Setting a check box from code sends no event, so OnAnalysedBox doesn't run. These lines do
    // its work by hand: the directory fields come on, and Inactive follows Statements and is
    // greyed.
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{p->directoryField, p->filesField, p->subdirBox, p->browseButton})
        w->Enable();
    p->analysedBox->SetValue(false);
    p->inactiveBox->SetValue(p->statementsBox->GetValue());
    p->inactiveBox->Disable();
    p->directoryField->SetValue(guiString(directory));
    // Both ways fill the File(s) field, but SetExactFileName also remembers the name, so that
    // ReadRequest can ask for it literally and not as a pattern.
    if (exactName)
        p->SetExactFileName(pattern);
    else
        p->filesField->SetValue(guiString(pattern));
    p->searchField->SetValue(guiString(text));
    frame->FitOptions();
    if (start) p->Search();
    return frame;
}
