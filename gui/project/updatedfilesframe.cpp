// The "Updated Project Source Files" window.
#include "gui/guipch.h"

#include "gui/project/updatedfilesframe.h"

#include "gui/main/fsys.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/settingsfile.h"
#include "gui/main/statuspanel.h"
#include "gui/project/analyzeframe.h"
#include "gui/project/progresspanel.h"

#include <wx/utils.h>

#include <unordered_set>

UpdatedSourceFilesFrame::UpdatedSourceFilesFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, "Updated Project Source Files", wxPoint(300, 300), wxSize(500, 300))
{
    auto* panel = new wxPanel(this);
    panel->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    auto* box = new wxBoxSizer(wxVERTICAL);
    databaseLine_ = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    if (theMainFrame && theMainFrame->Project()) SetDatabaseLine(theMainFrame->DatabaseTime());
    box->Add(databaseLine_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    listLabel_ = new wxStaticText(panel, wxID_ANY, "Checking Files.....");
    box->Add(listLabel_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    list_ = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(450, 160), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    box->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    missingLine_ = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    box->Add(missingLine_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    missingLine_->Hide();
    verifyBox_ = new wxCheckBox(panel, wxID_ANY, "Perform Source File Check on Project Open");
    int verify = 1;
    if (theMainFrame) theMainFrame->Settings()->ReadInt("ONPROJECTOPEN", "verify_files", &verify);
    verifyBox_->SetValue(verify != 0);
    box->Add(verifyBox_, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    analyzeButton_ = new wxButton(panel, wxID_ANY, "Analyze");
    closeButton_ = new wxButton(panel, wxID_ANY, "Close");
    for (wxButton* b : {analyzeButton_, closeButton_}) b->SetMinSize(wxSize(std::max(80, b->GetBestSize().x), -1));
    analyzeButton_->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(analyzeButton_, 0, wxRIGHT, 20);
    buttons->Add(closeButton_, 0);
    box->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    panel->SetSizer(box);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    SetSizer(sizer);
    progressFitWindow(this, wxSize(500, 300));

    verifyBox_->Bind(wxEVT_CHECKBOX, &UpdatedSourceFilesFrame::OnVerify, this);
    closeButton_->Bind(wxEVT_BUTTON, &UpdatedSourceFilesFrame::OnCloseButton, this);
    analyzeButton_->Bind(wxEVT_BUTTON, &UpdatedSourceFilesFrame::OnAnalyzeButton, this);
    Bind(wxEVT_CLOSE_WINDOW, &UpdatedSourceFilesFrame::OnClose, this);
    // Modal for its whole life: every other window waits for it.
    disabler_ = std::make_unique<wxWindowDisabler>(this);
}

UpdatedSourceFilesFrame::~UpdatedSourceFilesFrame() = default;

wxString UpdatedSourceFilesFrame::ListLabel() const { return listLabel_->GetLabel(); }

wxString UpdatedSourceFilesFrame::DatabaseLine() const { return databaseLine_->GetLabel(); }

wxString UpdatedSourceFilesFrame::MissingLine() const
{
    return missingLine_->IsShown() ? missingLine_->GetLabel() : wxString();
}

wxString UpdatedSourceFilesFrame::MissingEntry(const std::string& path, const FreshSource& state)
{
    if (state.problem == FRESH_SOURCE_MISSING) return "Missing: " + guiString(path);
    return "Not analysed: " + guiString(path) + " " + guiString(state.reason);
}

void UpdatedSourceFilesFrame::SetDatabaseLine(FreshTime t)
{
    wxString line;
    if (t < 0) {
        line = "Project Database has not been built";
    } else {
        line = guiString("Database Last Updated: " + progressTimeText(t));
        line.Trim();
    }
    databaseLine_->SetLabel(line);
}

void UpdatedSourceFilesFrame::SetListLabel(const wxString& text)
{
    listLabel_->SetLabel(text);
    progressYield();
}

void UpdatedSourceFilesFrame::CheckFiles()
{
    MainFrame* mf = theMainFrame;
    ProjectObject* project = mf ? mf->Project() : nullptr;
    if (!project) {
        listLabel_->SetLabel("No Project is open");
        return;
    }
    wxWeakRef<UpdatedSourceFilesFrame> self(this);
    busy_ = true;
    closeButton_->Disable();
    wxBusyCursor wait;
    progressYield();
    if (!self) return;
    time_t t = 0;
    FreshTime databaseTime = fsysModTime(project->databaseFile, &t) ? FreshTime(t) : -1;
    mf->SetDatabaseTime(databaseTime);
    // The line above the list shows the time just read: an analysis may
    // have replaced the database since this window was made.
    SetDatabaseLine(databaseTime);
    if (databaseTime < 0) {
        listLabel_->SetLabel("No Files in Database, has not been built");
        analyzeButton_->Enable();
    } else {
        project->modifiedFiles.clear();
        project->missingFiles.clear();
        // The sources as the project was loaded or last stored (with its
        // list's as they were then): a file the list names only since is
        // no source until the project is loaded again or analysed, and the
        // list newer than the database is named below as the change. The
        // sources are copied: a yield may let the project change.
        std::vector<std::string> sources = project->sources;
        int count = int(sources.size());
        SetListLabel(wxString::Format("Checking %d Files......", count));
        int done = 0;
        std::vector<int> problems;
        for (const std::string& source : sources) {
            if (!self || !mf->Project()) return;
            // A source that the analysis passes by (gone, no file, not
            // readable) is named with its reason, not as modified: whether
            // the database is stale by it depends on whether the database
            // still holds it (below).
            FreshSource state = freshSource(source);
            FreshTime st = state.time;
            if (state.problem != FRESH_SOURCE_OK) {
                mf->Project()->missingFiles.push_back(source);
                problems.push_back(state.problem);
                list_->Append(MissingEntry(source, state));
                progressYield();
            } else if (st > databaseTime) {
                mf->Project()->modifiedFiles.push_back(source);
                list_->Append(guiString(source));
                progressYield();
            }
            if (++done % 10 == 0 && self)
                SetListLabel(wxString::Format("Checking %d Files: %3.0f%% completed,  %d modified", count,
                                              done * 100.0 / count, int(mf->Project()->modifiedFiles.size())));
        }
        if (!self || !mf->Project()) return;
        // Then what changed in the set of sources: a newer list, a source
        // the database lacks, a missing one it still holds (listed above
        // already), a file it holds that is no source any more.
        const std::vector<std::string>& missing = mf->Project()->missingFiles;
        std::unordered_set<std::string> listed(missing.begin(), missing.end());
        for (const std::string& name : mf->Project()->AddSourceSetChanges(databaseTime))
            if (!listed.count(name)) list_->Append(guiString(name));
        // The label counts the sources that are there and changed; the ones
        // that cannot be analysed have their own line, and the changes
        // that make the database stale all enable Analyze.
        std::unordered_set<std::string> readable(sources.begin(), sources.end());
        for (const std::string& name : missing) readable.erase(name);
        int modified = 0;
        for (const std::string& name : mf->Project()->modifiedFiles) modified += readable.count(name) ? 1 : 0;
        listLabel_->SetLabel(wxString::Format("%d of %d Files have been modified since last build", modified, count));
        analyzeButton_->Enable(!mf->Project()->modifiedFiles.empty());
        // One line for each kind of source that cannot be analysed: analysing
        // again cannot bring them back, the project or the file must change.
        if (!missing.empty()) {
            missingLine_->SetLabel(guiString(freshMissingText(problems)));
            missingLine_->Show();
            missingLine_->GetParent()->Layout();
        }
    }
    project = mf->Project();
    if (project) {
        project->CheckDatabase(databaseTime);
        mf->Status()->SetFreshness(project->databaseFresh, project->reportsFresh, databaseTime,
                                   project->modifiedFiles.size());
    }
    closeButton_->Enable();
    busy_ = false;
}

void UpdatedSourceFilesFrame::OnVerify(wxCommandEvent&)
{
    if (!theMainFrame) return;
    theMainFrame->Settings()->WriteInt("ONPROJECTOPEN", "verify_files", verifyBox_->GetValue() ? 1 : 0);
    theMainFrame->ReloadSettings();
}

void UpdatedSourceFilesFrame::HoldCommands()
{
    if (!commandsWait_) commandsWait_ = std::make_shared<OpenQuestionHold>();
}

void UpdatedSourceFilesFrame::OnCloseButton(wxCommandEvent&)
{
    if (busy_) return;
    Close(false);
}

void UpdatedSourceFilesFrame::OnAnalyzeButton(wxCommandEvent&)
{
    if (busy_) return;
    MainFrame* mf = theMainFrame;
    if (mf) mf->pendingDatabaseLoad = false;
    // Client commands that wait for this window's answer wait for the
    // analysis too, until its window has gone and loaded the new database
    // (or said why not).
    std::shared_ptr<OpenQuestionHold> commandsWait = commandsWait_;
    disabler_.reset();
    Hide();
    Close(false);
    if (!mf) return;
    // The run starts from the main loop once this handler has returned, so
    // that this window is gone and no handler of it is still on the stack.
    mf->CallAfter([commandsWait] {
        if (!theMainFrame) return;
        theMainFrame->ShowAnalyzeFrame();
        if (!theAnalyzeFrame) return;
        theAnalyzeFrame->Show();
        theAnalyzeFrame->StartBuild();
        if (theAnalyzeFrame) {
            theAnalyzeFrame->Show();
            theAnalyzeFrame->Raise();
            if (commandsWait)
                theAnalyzeFrame->Bind(wxEVT_DESTROY, [commandsWait](wxWindowDestroyEvent& event) { event.Skip(); });
        }
    });
}

void UpdatedSourceFilesFrame::OnClose(wxCloseEvent& event)
{
    if (busy_ && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Destroyed later: a second close meanwhile has nothing left to do.
    if (closed_) return;
    closed_ = true;
    disabler_.reset();
    Hide();
    if (GetParent()) GetParent()->Show();
    Destroy();
    // Closed by its button or by the window's own close, it is the same
    // answer: the project that waits for its database gets it now.
    MainFrame* mf = theMainFrame;
    if (!mf) return;
    if (mf->pendingDatabaseLoad) {
        mf->pendingDatabaseLoad = false;
        mf->LoadProjectDatabase();
    } else if (theAnalyzeFrame) {
        theAnalyzeFrame->RefreshStatus();
    }
}
