// The Analyze Project window.
#include "gui/guipch.h"

#include "gui/project/analyzeframe.h"

#include "foundation/filrepl.h"
#include "foundation/msg.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/freshness.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainlogic.h"
#include "gui/project/progresspanel.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/statuspanel.h"
#include "gui/project/updatedfilesframe.h"
#include "project/cpars.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

AnalyzeFrame* theAnalyzeFrame = nullptr;

namespace {

// The last bar value drawn, kept for the whole program.
int lastDrawnBar = -1;

AnalyzeFrame* frameOf(wxCommandEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxWindow);
    return control ? dynamic_cast<AnalyzeFrame*>(wxGetTopLevelParent(control)) : nullptr;
}

// Warnings of the run (a source skipped, a list file that cannot be read)
// go into the log, where the user sees them with the files.
void logSink(int level, const char* file, unsigned long line, const char* text)
{
    if (!theAnalyzeFrame) return;
    wxString where = guiString(file ? file : "");
    if (line) where += wxString::Format(":%lu", line);
    theAnalyzeFrame->Panel()->AppendLog(where + (where.empty() ? "" : ": ") +
                                        (level == MSG_ERROR ? "error: " : "warning: ") + guiString(text ? text : ""));
}

const char* failureText(int code)
{
    switch (code) {
    case 1: return "Build Failed: the database could not be created";
    case 2: return "Build Failed: the database could not be completed";
    case 3: return "Build Failed: the project names no source files";
    default: return "Build Failed: none of the source files could be analyzed";
    }
}

}  // namespace

AnalyzeFrame::AnalyzeFrame(MainFrame* main, const std::string& projectName)
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(300, 300), wxSize(500, 320), wxDEFAULT_FRAME_STYLE, "frame"),
      main_(main)
{
    SetTitle("Analyze Project: " + guiString(projectName));
    auto* logMenu = new wxMenu;
    logMenu->Append(ANALYZE_SAVE_LOG, "Save as");
    auto* bar = new wxMenuBar;
    bar->Append(logMenu, "&Log");
    SetMenuBar(bar);

    panel_ = new ProgressPanel(this, PROGRESS_ANALYZE);
    statusLine_ = new wxStaticText(panel_, wxID_ANY, "Project Ready to Build");
    panel_->HeadArea()->Add(statusLine_, 0, wxLEFT, 5);
    // Under the headline, so that it stays in view whatever the log holds:
    // how many sources the run passed by and why.
    skippedLines_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString);
    panel_->HeadArea()->Add(skippedLines_, 0, wxLEFT | wxTOP, 5);
    skippedLines_->Hide();
    fileLine_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxST_ELLIPSIZE_START | wxST_NO_AUTORESIZE);
    panel_->InfoArea()->Add(fileLine_, 0, wxEXPAND | wxTOP, 4);

    panel_->firstButton->Bind(wxEVT_BUTTON, OnAnalyzeConfigurationButton);
    panel_->filesButton->Bind(wxEVT_BUTTON, OnFilesStatusButton);
    panel_->runButton->Bind(wxEVT_BUTTON, OnAnalyzeButton);
    panel_->abortButton->Bind(wxEVT_BUTTON, OnAnalyzeAbortButton);
    panel_->closeButton->Bind(wxEVT_BUTTON, OnAnalyzeCloseButton);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND);
    SetSizer(sizer);
    progressFitWindow(this, wxSize(500, 320));

    Bind(wxEVT_MENU, &AnalyzeFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &AnalyzeFrame::OnClose, this);
    progressYield();
}

AnalyzeFrame::~AnalyzeFrame()
{
    if (theAnalyzeFrame == this) theAnalyzeFrame = nullptr;
    DropPartial();
}

void AnalyzeFrame::DropPartial()
{
    partialDatabase_.Drop();
}

wxString AnalyzeFrame::StatusLine() const { return statusLine_->GetLabel(); }

wxString AnalyzeFrame::FileLine() const { return fileLine_->GetLabel(); }

wxString AnalyzeFrame::SkippedLines() const
{
    return skippedLines_->IsShown() ? skippedLines_->GetLabel() : wxString();
}

void AnalyzeFrame::ShowSkipped(const std::vector<std::pair<std::string, std::string>>& skipped)
{
    std::vector<int> problems;
    for (const auto& s : skipped) problems.push_back(freshSourceProblemOf(s.second));
    skippedLines_->SetLabel(guiString(freshMissingText(problems)));
    skippedLines_->Show(!skipped.empty());
    panel_->Relayout();
    // The lines may need more room than the window has: it grows to them.
    if (!skipped.empty()) progressFitWindow(this, GetClientSize());
}

void AnalyzeFrame::StartBuild()
{
    if (!idle_) return;
    MainFrame* mf = theMainFrame;
    if (!mf || !mf->Project()) return;
    // One long operation at a time in the whole program.
    BusyScope busy(mf->Busy());
    if (!busy) {
        statusLine_->SetLabel("Wait for the running operation to end before analyzing");
        return;
    }
    // From here on this window refuses to close, and every window that shows
    // the database goes: the run replaces what they show.
    idle_ = 0;
    if (!commandsRefused_) commandsRefused_ = std::make_unique<BusyScope>(theCommandGuard, BusyScope::Mark);
    // Whether a database was loaded before this window's first run: a
    // declined partial one gives that one back, and no other.
    if (!ranOnce_) databaseWasOpen_ = mf->IsDatabaseOpen();
    ranOnce_ = true;
    panel_->closeButton->Disable();
    mf->CloseAllWindows();
    // The run writes the database file anew: nothing may read it now.
    if (mf->IsDatabaseOpen()) mf->CloseDatabase();
    // A partial database of an earlier abort that was not chosen goes now.
    DropPartial();
    const std::string database = mf->Project()->databaseFile;
    if (!previousDatabase_.Keep(database))
        panel_->AppendLog("warning: the previous database could not be kept aside; an abort leaves a partial one");
    // The window shows a run under way: a fresh log, only Abort usable, and
    // the project's configuration locked until the run ends.
    panel_->ClearStatus();
    ShowSkipped({});
    panel_->SetRunning(true);
    panel_->log->Clear();
    panel_->firstButton->Disable();
    panel_->filesButton->Disable();
    panel_->abortButton->Enable();
    panel_->runButton->Disable();
    wxMenuBar* menus = mf->GetMenuBar();
    if (menus) menus->Enable(MENU_CONFIGURE_PROJECT, false);
    RunAnalysis();
    if (shownCode_ == -1 && previousDatabase_.Replaced()) {
        // What the aborted run wrote waits beside the database; the previous
        // one goes back to its name until the user chooses otherwise.
        partialDatabase_.Keep(database);
        previousDatabase_.Restore();
    } else if (shownCode_ == 0) {
        previousDatabase_.Drop();
    } else {
        // A failed run leaves the database as it was; make sure of it.
        previousDatabase_.Restore();
    }
    // The run is over; only an aborted run can be started again from here.
    idle_ = 1;
    panel_->SetRunning(false);
    panel_->firstButton->Enable();
    panel_->abortButton->Disable();
    panel_->runButton->Enable(shownCode_ == -1);
    if (theMainFrame && menus) menus->Enable(MENU_CONFIGURE_PROJECT, true);
    // The sources are what the database was built from now.
    if (theMainFrame && theMainFrame->Project()) theMainFrame->Project()->modifiedFiles.clear();
    // Closing the window now loads the new database (a partial one after an
    // abort only when the user agrees).
    panel_->databaseChanged = 1;
    panel_->closeButton->Enable();
    panel_->filesButton->Enable();
    panel_->Refresh(true);
    if (destroyWhenDone_) {
        Destroy();
        return;
    }
    progressYield();
}

void AnalyzeFrame::RunAnalysis()
{
    panel_->ClearStatus();
    theAnalyzeFrame = this;
    MsgSink previous = msgSetSink(logSink);
    shownCode_ = cparsAnalyze(analyzeProgress);
    msgSetSink(previous);
    fileLine_->SetLabel(wxEmptyString);
    // A run that passed sources by is no plain success: the headline says
    // how many, the lines under it why, in the updated-files box's words.
    const auto& skipped = cparsAnalyzeSkipped();
    ShowSkipped(skipped);
    if (shownCode_ == 0 && !skipped.empty()) {
        statusLine_->SetLabel(wxString::Format("Build Completed: %zu Source File%s Skipped", skipped.size(),
                                               skipped.size() == 1 ? "" : "s"));
        panel_->closeButton->Enable();
    } else if (shownCode_ == 0) {
        statusLine_->SetLabel("Build Completed Successfully");
        panel_->closeButton->Enable();
    } else if (shownCode_ == -1) {
        statusLine_->SetLabel("Build has been Aborted");
    } else {
        statusLine_->SetLabel(failureText(shownCode_));
    }
    abort_ = 0;
}

int analyzeProgress(void) { return theAnalyzeFrame ? theAnalyzeFrame->PollStatus() : 0; }

int AnalyzeFrame::PollStatus()
{
    wxWeakRef<AnalyzeFrame> self(this);
    bool gotMessage = false;
    do {
        const char* file = nullptr;
        const char* message = nullptr;
        float fraction = 0.0f;
        cparsAnalyzeStatusGet(&statusCode_, &file, &message, &fraction);
        gotMessage = message != nullptr;
        if (message) panel_->AppendLog(guiString(message));
        if (file && previousFile_ != file) {
            fileLine_->SetLabel(guiString(file));
            progressYield();
            if (!self) return 1;
        }
        panel_->SetFraction(fraction, &lastDrawnBar);
        previousFile_ = file ? file : "";
        if (statusCode_ != shownCode_) {
            if (statusCode_ == CPARS_STATUS_RUNNING) statusLine_->SetLabel("Analyzing...");
            shownCode_ = statusCode_;
        }
        progressYield();
        if (!self) return 1;
    } while (gotMessage);
    // The program is ending: the run stops as if aborted, and says so.
    if (mainExitRequested() && !abort_) {
        abort_ = 1;
        statusLine_->SetLabel("Exiting: the analysis is stopped");
    }
    return abort_;
}

void AnalyzeFrame::ConfirmAbort()
{
    if (promptMessage("Abort Current Build?\nDatabase Will Be Left Only Partially Updated.", "Abort Build",
                      wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    abort_ = 1;
    panel_->abortButton->Disable();
    panel_->closeButton->Enable();
}

void AnalyzeFrame::SaveLog()
{
    wxString path =
        promptFileSelector("Save Log as...", wxEmptyString, wxEmptyString, wxEmptyString, "*.*", wxFD_SAVE, nullptr);
    if (path.empty()) return;
    // Written through our own stream, whose commit checks every byte: the
    // text control's SaveFile reports success when its buffered write
    // failed (a full disk), and a cut log would replace the old one.
    std::string name(path.utf8_str()), why;
    std::string text(panel_->log->GetValue().utf8_str());
    FilreplFile* replacing = filreplBegin(name.c_str(), &why);
    FILE* out = filreplStream(replacing);
    bool saved = false;
    if (out) {
        fwrite(text.data(), 1, text.size(), out);
        saved = filreplCommit(replacing, &why);
    } else {
        if (replacing) why = strerror(errno);
        filreplDiscard(replacing);
    }
    if (!saved)
        promptMessage(guiWriteFailure("The log could not be saved.", name, why), "Warning", wxOK | wxICON_EXCLAMATION,
                      this);
}

void AnalyzeFrame::RefreshStatus()
{
    if (!idle_) return;
    panel_->ClearStatus();
    panel_->ShowProjectStatus();
}

void AnalyzeFrame::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() == ANALYZE_SAVE_LOG) SaveLog();
}

void AnalyzeFrame::OnClose(wxCloseEvent& event)
{
    if (!idle_) {
        progressCloseDuringRun(event, this, &abort_, &destroyWhenDone_);
        return;
    }
    closed_ = true;
    commandsRefused_.reset();
    DropPartial();
    if (theAnalyzeFrame == this) theAnalyzeFrame = nullptr;
    if (theMainFrame) theMainFrame->Show(true);
    Destroy();
}

// ---- buttons ------------------------------------------------------------------

void OnAnalyzeConfigurationButton(wxCommandEvent& event)
{
    AnalyzeFrame* frame = frameOf(event);
    if (!frame) return;
    frame->Panel()->runButton->Enable();
    if (theMainFrame) theMainFrame->ShowProjectConfiguration(5);
}

void OnFilesStatusButton(wxCommandEvent& event)
{
    AnalyzeFrame* frame = frameOf(event);
    if (!frame || !frame->IsIdle()) return;
    auto* check = new UpdatedSourceFilesFrame(frame);
    CentreOnWorkArea(check);
    check->AnalyzeButton()->Hide();
    check->Show();
    progressYield();
    check->CheckFiles();
}

void OnAnalyzeButton(wxCommandEvent& event)
{
    if (AnalyzeFrame* frame = frameOf(event)) frame->StartBuild();
}

void OnAnalyzeAbortButton(wxCommandEvent& event)
{
    if (AnalyzeFrame* frame = frameOf(event)) frame->ConfirmAbort();
}

void OnAnalyzeCloseButton(wxCommandEvent& event)
{
    AnalyzeFrame* frame = frameOf(event);
    if (!frame || !frame->IsIdle()) return;
    wxWeakRef<AnalyzeFrame> self(frame);
    ProgressPanel* panel = frame->Panel();
    panel->closeButton->Disable();
    frame->Hide();
    progressYield();
    if (!self) return;
    bool load = false;
    if (panel->databaseChanged) {
        if (frame->ShownCode() == 0) {
            load = true;
        } else if (frame->ShownCode() == -1) {
            bool partial = promptMessage("Current Database is Only Partially Updated\nLoad Anyways?", "Warning",
                                         wxYES_NO | wxICON_QUESTION, frame) == wxYES;
            if (!self) return;
            MainFrame* mf = theMainFrame;
            ProjectObject* project = mf ? mf->Project() : nullptr;
            if (partial && project && frame->partialDatabase_.Active()) {
                // The partial database takes the name with its own time, so
                // reports made from the previous one are older than it. It
                // reads as needing analysis by what it holds: the sources it
                // lacks (in this session and the next).
                frame->partialDatabase_.Restore();
            }
            frame->DropPartial();
            // A database is at the name again: the partial one, or the
            // previous one as it was. Declined, the previous one is loaded
            // again only when it was loaded before the run; one that an
            // opening never loaded (its sources had changed and the user
            // chose to analyse) stays unloaded.
            load = (partial || frame->databaseWasOpen_) &&
                   guiFileExists(project ? project->databaseFile : std::string());
        }
        // A failed run wrote no database to load.
    }
    MainFrame* mf = theMainFrame;
    if (load && mf && mf->Project()) {
        // The load judges the freshness of what it opened (the database
        // may be the previous one: its sources are checked anew).
        mf->LoadProjectDatabase();
        mf->UpdateWindowsMenu();
        mf->UpdateMenus();
        if (mf->Locator() && mf->Locator()->Grid()) mf->Locator()->Grid()->Refresh(false);
    }
    if (self && !self->closed_) self->Close(false);
}
