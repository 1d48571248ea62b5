// The File Browser window.
#include "gui/guipch.h"

#include "gui/source/filebrowserframe.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/source/filebrowsertoolbar.h"
#include "gui/source/gotolinedialog.h"
#include "gui/source/hypergrepframe.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"

#include <algorithm>

// Builds and runs a frame around one SourceTextView: menu ids pass through OnMenu to RunCommand,
// while the tool bar calls FindText and HyperGrepFile directly. The two open functions at the end
// share fileBrowserMake, which loads the file first and only then lists and shows the window.
// OnClose undoes this by emptying the view, leaving the list and destroying the frame. The
// checkbox itself holds the sync state, and SetSync mirrors it in view->ownSync. theMainFrame may
// be null, so each use tests it.
FileBrowserFrame::FileBrowserFrame() : wxFrame(nullptr, wxID_ANY, "File Browser", wxPoint(0, 0), wxSize(600, 400))
{
    fileMenu = new wxMenu;
    fileMenu->Append(FILEBROWSER_PRINT, "&Print");
    fileMenu->AppendSeparator();
    fileMenu->Append(FILEBROWSER_CLOSE, "&Close");
    searchMenu = new wxMenu;
    searchMenu->AppendCheckItem(FILEBROWSER_CASE_SENSITIVE, "&Case Sensitive",
                                "Perform Case Dependent/Independent Searches");
    searchMenu->Append(FILEBROWSER_GO_TO_LINE, "&Go To Line..", "Jump to a Line in Current File");
    searchMenu->Append(FILEBROWSER_GREP_FILE, "Hyper &Grep This File");
    editMenu = new wxMenu;
    editMenu->Append(FILEBROWSER_COPY, "&Copy Selection");
    preferencesMenu = new wxMenu;
    preferencesMenu->Append(FILEBROWSER_PREFERENCES, "&Source File Preferences");
    menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, "&File");
    menuBar->Append(searchMenu, "&Search");
    menuBar->Append(editMenu, "&Edit");
    menuBar->Append(preferencesMenu, "&Preferences");
    SetMenuBar(menuBar);

    toolBar = new FileBrowserToolBar(this);
    SetToolBar(toolBar);
    view = new SourceTextView(this, 0, 0, 400, 400);
    // The "Sync" box sits left of the horizontal scroll bar, where the view
    // leaves room for it.
    view->syncBox = new wxCheckBox(view->horizontalHolder, wxID_ANY, "Sync", wxPoint(2, 0));
    view->hasSyncBox = true;
    view->syncBox->Bind(wxEVT_CHECKBOX, &FileBrowserFrame::OnSyncBox, this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view, 1, wxEXPAND);
    SetSizer(sizer);
    CreateStatusBar(1);

    // Room for about 90 columns and 40 rows, capped by the work area, or by 1024 x 768 where that
    // reports 0. With characters of 8 x 16 the wish is 90 * 8 + 25 = 745 wide and 40 * 16 + 100 =
    // 740 plus the tool bar high.
    int workW = 0, workH = 0;
    GetWorkAreaSize(&workW, &workH);
    int w = std::min(workW > 0 ? workW : 1024, 90 * view->CharWidth() + 25);
    int h = std::min(workH > 0 ? workH : 768, 40 * view->CharHeight() + 100 + toolBar->barHeight);
    SetSize(0, 0, w, h);
    Centre();
    ready = 1;

    Bind(wxEVT_MENU, &FileBrowserFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &FileBrowserFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, &FileBrowserFrame::OnActivate, this);
}

bool FileBrowserFrame::ShowFile(const std::string& path)
{
    std::string found;
    bool exists = guiFileExists(path);
    // The search paths are tried only when the path does not exist as given. A search that
    // succeeds but leaves found empty counts as a failure too.
    if (!exists && !(theMainFrame && theMainFrame->LocateFile(path, &found) && !found.empty())) {
        view->Clear();
        view->LayoutBars();
        view->Refresh();
        SetTitle("File Browser");
        return false;
    }
    std::string opened = exists ? path : found;
    bool shown = view->OpenFile(opened);
    SetTitle(shown ? "File: " + guiString(opened) : wxString("File Browser"));
    view->LayoutBars();
    return shown;
}

void FileBrowserFrame::FindText(bool forward)
{
    std::string text(toolBar->FindText()->GetValue().utf8_str());
    if (text.empty()) return;
    // FindNext runs only when Search returns 0. The match list is read after both, so the status
    // text reflects the search just made.
    if (view->Search(text) == 0) view->FindNext(forward);
    if (view->MatchLines().empty()) SetStatusText(wxString::Format("String \"%s\" was not found", guiString(text)));
    view->Refresh(false);
}

void FileBrowserFrame::HyperGrepFile(const std::string& text, bool start)
{
    std::string path = view->fileName;
    size_t slash = path.rfind('/');
    // "/src/a.c" gives "/src" and "a.c". For "/a.c" the slash is at 0 and one character is kept,
    // so the folder is "/" and not empty. A path without a slash gives an empty folder and the
    // whole path as the name.
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The file's own name: ",", "[" or "*" in it are not pattern syntax.
    hyperGrepOpenForFiles(dir, name, text, start, true);
}

void FileBrowserFrame::SetSync(bool on)
{
    // SetValue sends no checkbox event, so OnSyncBox is not entered again; after a user's click it
    // just sets the value the box already has. Switching on drops this view's highlighted token,
    // switching off clears the selections through the main window.
    view->syncBox->SetValue(on);
    if (on) {
        view->ClearHighlightedToken();
        view->Refresh(false);
        view->ownSync = 1;
    } else {
        if (theMainFrame) theMainFrame->ClearSelections();
        view->ownSync = 0;
    }
}

void FileBrowserFrame::OnSyncBox(wxCommandEvent& event) { SetSync(event.IsChecked()); }

void FileBrowserFrame::ClearSelection()
{
    // With neither a selection nor a highlighted line (both negative) there is nothing to clear,
    // and the repaint is saved.
    if (view->SelectionStartLine() < 0 && view->HighlightLine() < 0) return;
    view->ClearSelection();
    view->ClearHighlightedToken();
    view->Refresh(false);
}

void FileBrowserFrame::ApplyPreferences() { view->ApplyPreferences(); }

bool FileBrowserFrame::IsSynced() const { return view->syncBox && view->syncBox->GetValue(); }

void FileBrowserFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

void FileBrowserFrame::RunCommand(int id)
{
    switch (id) {
    case FILEBROWSER_PRINT: {
        // The printout is a local, gone when this case returns, so sourcePrint must be finished
        // with it by then.
        SourcePrintout printout(view, "Print File");
        if (!sourcePrint(this, printout)) promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
        return;
    }
    case FILEBROWSER_CLOSE: Close(); return;
    case FILEBROWSER_CASE_SENSITIVE:
        // The menu item and the flag are opposites: checked means case sensitive, so ignoreCase
        // becomes 0. No new search is started here.
        view->ignoreCase = searchMenu->IsChecked(FILEBROWSER_CASE_SENSITIVE) ? 0 : 1;
        return;
    case FILEBROWSER_GO_TO_LINE: {
        // Shown without blocking, so the dialog must be on the heap: it outlives this call. As a
        // child of the frame it is destroyed with it at the latest.
        auto* dialog = new GoToLineDialog(this);
        dialog->Centre();
        dialog->Show();
        return;
    }
    // Without a text and with start false, the Hyper Grep window opens with the file filled in but
    // does not search yet.
    case FILEBROWSER_GREP_FILE: HyperGrepFile(std::string(), false); return;
    case FILEBROWSER_COPY: view->CopySelection(); return;
    case FILEBROWSER_PREFERENCES:
        if (theMainFrame) theMainFrame->ShowSourceFilePreferences();
        return;
    default: return;
    }
}

void FileBrowserFrame::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive() && view) view->SetFocus();
    // Skip lets the toolkit's own activation handling run as well.
    event.Skip();
}

void FileBrowserFrame::OnClose(wxCloseEvent&)
{
    // Must come before Remove: this window is still counted here, so a count of 1 means it is the
    // last synced one. With another synced browser open the selections stay.
    if (theMainFrame && IsSynced() && theMainFrame->FileBrowsers().CountSynced() == 1) theMainFrame->ClearSelections();
    view->Clear();  // the cache forgets that this view shows the file
    Hide();
    if (theMainFrame) {
        theMainFrame->FileBrowsers().Remove(this);
        theMainFrame->UpdateWindowsMenu();
    }
    // The frame is deleted later, once pending events are done, which is why Hide takes it off the
    // screen first.
    Destroy();
}

namespace {

FileBrowserFrame* fileBrowserMake(const std::string& path, long line, const std::string& name, bool onlyShown)
{
    auto* frame = new FileBrowserFrame;
    // When loading fails and onlyShown is false, the code goes on and opens an empty window.
    if (!frame->ShowFile(path) && onlyShown) {
        // Never shown nor listed: nothing refers to it yet.
        frame->Close(true);
        return nullptr;
    }
    CentreOnWorkArea(frame);
    // An empty file or a failed load has no line to go to or select on.
    if (frame->View()->LineCount() > 0) {
        frame->View()->GoToLine(line, false);
        if (!name.empty()) frame->View()->SelectName(line, name);
    }
    // The list changes before UpdateWindowsMenu is called, here as in OnClose, so the update runs
    // with the new list.
    if (theMainFrame) theMainFrame->FileBrowsers().Add(frame);
    frame->Show();
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
    return frame;
}

}  // namespace

FileBrowserFrame* fileBrowserOpen(const std::string& path, long line, const std::string& name)
{
    return fileBrowserMake(path, line, name, false);
}

FileBrowserFrame* fileBrowserShow(const std::string& path, long line, const std::string& name)
{
    return fileBrowserMake(path, line, name, true);
}
