// The Project Configuration window.
#include "gui/guipch.h"

#include "gui/main/projectconfigframe.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/sourcespanel.h"
#include "gui/main/statuspanel.h"

#include <wx/artprov.h>

// Builds a frame with five tabs over one project and carries the edits made there into the project
// model and the project file. Save runs the page stores through projectStorePages, which refreshes
// the project object and the main window, then closes the frame; Cancel closes it without storing.
// Both end in OnClose, as a close by the window's own button does. The adding_ flag, set by the
// sources panel's callback, holds back Save and close alike. The global pointer names the open
// frame and is null when there is none.
ProjectConfigurationFrame* theProjectConfigFrame = nullptr;

ProjectConfigurationFrame::ProjectConfigurationFrame(wxWindow* parent, ProjectObject& project, int initialTab)
    : wxFrame(parent, wxID_ANY, "Project Configuration", wxPoint(0, 0), wxSize(640, 480), wxDEFAULT_FRAME_STYLE,
              "frame"),
      project_(project)
{
    theProjectConfigFrame = this;
    SetIcon(wxArtProvider::GetIcon(wxART_EXECUTABLE_FILE, wxART_FRAME_ICON));
    SetTitle("Project Configuration for \"" + wxString::FromUTF8(project.projectFile) + "\"");
    CreateStatusBar(1);

    auto* host = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    tabs_ = new wxNotebook(host, wxID_ANY);
    const char* titles[] = {"Options", "Includes", "Macros", "File Types"};
    wxWindow* pages[4] = {};
    for (int i = 0; i < 4; ++i) pages[i] = new wxPanel(tabs_);
    sourcesPanel_ = new SourcesPanel(tabs_, project);
    // The order of the pages is the order of the tab ids: CurrentTab and SelectTab convert by
    // adding or taking 1, so a page inserted here shifts the ids after it.
    for (int i = 0; i < 4; ++i) tabs_->AddPage(pages[i], titles[i]);
    tabs_->AddPage(sourcesPanel_, "Sources");

    saveButton_ = new wxButton(host, wxID_ANY, "Save");
    cancelButton_ = new wxButton(host, wxID_ANY, "Cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(saveButton_, 0, wxRIGHT, 10);
    buttons->Add(cancelButton_, 0);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(tabs_, 1, wxEXPAND | wxALL, 5);
    box->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    host->SetSizer(box);
    auto* frameBox = new wxBoxSizer(wxVERTICAL);
    frameBox->Add(host, 1, wxEXPAND);
    SetSizer(frameBox);
    SetMinSize(wxSize(640, 480));

    saveButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Save(); });
    cancelButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
    Bind(wxEVT_CLOSE_WINDOW, &ProjectConfigurationFrame::OnClose, this);
    sourcesPanel_->onSourcesChanged = [this] { ShowSourceCount(); };
    sourcesPanel_->onAdding = [this](bool adding) {
        adding_ = adding;
        saveButton_->Enable(!adding);
        cancelButton_->Enable(!adding);
    };

    SelectTab(initialTab);
    built_ = true;
    ShowSourceCount();
}

ProjectConfigurationFrame::~ProjectConfigurationFrame()
{
    // OnClose has normally cleared the pointer by now. The comparison keeps a late deletion from
    // clearing the pointer to a newer frame.
    if (theProjectConfigFrame == this) theProjectConfigFrame = nullptr;
}

int ProjectConfigurationFrame::CurrentTab() const { return tabs_->GetSelection() + 1; }

void ProjectConfigurationFrame::SelectTab(int id)
{
    // An id out of range leaves the current tab selected.
    if (id >= PROJTAB_OPTIONS && id <= PROJTAB_SOURCES) tabs_->SetSelection(size_t(id - 1));
}

void ProjectConfigurationFrame::ShowSourceCount()
{
    // With 10 files loaded, 8 now gives "8 files: ( -2 ) since last project save" and 13 gives "(
    // +3 )".
    int loaded = sourcesPanel_->LoadedCount();
    int now = sourcesPanel_->SourceCount();
    wxString text;
    if (now == loaded)
        text = wxString::Format("%d files", loaded);
    else if (now < loaded)
        text = wxString::Format("%d files: ( -%d ) since last project save", now, loaded - now);
    else
        text = wxString::Format("%d files: ( +%d ) since last project save", now, now - loaded);
    SetStatusText(text);
}

// Returns the index of the first page whose store answers false, or -1 when none does. Pages
// before the refusing one have already stored, but nothing after the loop runs.
int projectStorePages(ProjectObject& project, const std::vector<ProjectPageStore>& pages)
{
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pages[i](project)) return int(i);
    wxBusyCursor wait;
    // The pages stored into the project model; the project object takes
    // every derived name and list back from it before checking freshness.
    project.Reload();
    FreshTime databaseTime = theMainFrame ? theMainFrame->DatabaseTime() : -1;
    project.CheckSources(databaseTime);
    project.CheckReports(databaseTime);
    // Save hands the object's include folders to the model, so Reload has to come first, or the
    // old folders would replace newly stored ones.
    project.Save();
    if (theMainFrame) {
        // Save returns before judging freshness when no setting changed, so the status panel is
        // set here as well.
        theMainFrame->ReloadSettings();
        if (theMainFrame->Project() == &project && theMainFrame->Status())
            theMainFrame->Status()->SetFreshness(project.databaseFresh, project.reportsFresh, databaseTime,
                                                 project.modifiedFiles.size());
        theMainFrame->RefreshAnalyzeStatus();
    }
    return -1;
}

void projectStoreClosed()
{
    if (theMainFrame && theMainFrame->DatabaseTime() < 0) theMainFrame->ShowAnalyzeFrame();
}

bool ProjectConfigurationFrame::StoreAll(ProjectObject& project)
{
    std::vector<ProjectPageStore> pages = {
        [this](ProjectObject& p) { return sourcesPanel_->Store(p); },
    };
    return projectStorePages(project, pages) < 0;
}

void ProjectConfigurationFrame::Save()
{
    // A refused store leaves the frame open.
    if (adding_ || !StoreAll(project_)) return;
    Close(false);
    projectStoreClosed();
}

void ProjectConfigurationFrame::Cancel() { Close(false); }

void ProjectConfigurationFrame::OnClose(wxCloseEvent& event)
{
    // A directory being added holds the tree; the window stays until it ends.
    if (adding_ && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Destroy deletes a frame later, from the idle loop, so it is hidden and unregistered at once.
    Hide();
    if (theProjectConfigFrame == this) theProjectConfigFrame = nullptr;
    Destroy();
}
