// The Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/projectconfigframe.h"

#include "gui/project/filetypespanel.h"
#include "gui/main/guiplatform.h"
#include "gui/project/includespanel.h"
#include "gui/project/macrospanel.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/project/projectoptionspanel.h"
#include "gui/project/sourcespanel.h"
#include "gui/main/statuspanel.h"

#include <wx/artprov.h>

// Builds the tabbed editor for a project and turns its Save button into a store, a write to disk
// and a refresh of the main window. Save runs StoreAll, which hands the pages to projectStorePages
// as callbacks; a refusing page ends the chain with the window still open. The sources page
// reports back through two callbacks, one updating the status line, the other setting adding_,
// which holds off Save and an ordinary close. Save and Cancel both leave through OnClose.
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

    // Tabs, labels and buttons in a 12-point roman font.
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    auto* host = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    tabs_ = new wxNotebook(host, wxID_ANY);
    optionsPanel_ = new ProjectOptionsPanel(tabs_, project);
    includesPanel_ = new IncludesPanel(tabs_, project);
    macrosPanel_ = new MacrosPanel(tabs_, project);
    sourcesPanel_ = new SourcesPanel(tabs_, project);
    fileTypesPanel_ = new FileTypesPanel(tabs_, project);
    // Page positions must follow the PROJTAB ids, since SelectTab and CurrentTab convert by one:
    // File Types has id 4 and is the fourth page, although it is stored second.
    tabs_->AddPage(optionsPanel_, "Options");
    tabs_->AddPage(includesPanel_, "Includes");
    tabs_->AddPage(macrosPanel_, "Macros");
    tabs_->AddPage(fileTypesPanel_, "File Types");
    tabs_->AddPage(sourcesPanel_, "Sources");
    // The notebook restyles its pages' labels as it takes them in: give every
    // control its page's font again and measure it anew.
    for (size_t i = 0; i < tabs_->GetPageCount(); ++i) {
        wxWindow* page = tabs_->GetPage(i);
        for (wxWindow* child : page->GetChildren()) {
            child->SetFont(page->GetFont());
            child->InvalidateBestSize();
        }
        page->Layout();
    }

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
    // The buttons are disabled during an add; adding_ also covers what does not come through them,
    // such as the close box.
    sourcesPanel_->onAdding = [this](bool adding) {
        adding_ = adding;
        saveButton_->Enable(!adding);
        cancelButton_->Enable(!adding);
    };

    // Must follow the AddPage calls, as only an existing page can be selected; an id outside 1 to
    // 5 is ignored.
    SelectTab(initialTab);
    built_ = true;
    ShowSourceCount();
}

ProjectConfigurationFrame::~ProjectConfigurationFrame()
{
    // OnClose clears the pointer before this deferred destructor runs, and a newer window may have
    // taken it since; the comparison keeps that one registered.
    if (theProjectConfigFrame == this) theProjectConfigFrame = nullptr;
}

int ProjectConfigurationFrame::CurrentTab() const { return tabs_->GetSelection() + 1; }

void ProjectConfigurationFrame::SelectTab(int id)
{
    if (id >= PROJTAB_OPTIONS && id <= PROJTAB_SOURCES) tabs_->SetSelection(size_t(id - 1));
}

void ProjectConfigurationFrame::ShowSourceCount()
{
    // With 10 loaded, 12 now gives "12 files: ( +2 ) since last project save" and 7 now gives "7
    // files: ( -3 ) since last project save".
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

int projectStorePages(ProjectObject& project, const std::vector<ProjectPageStore>& pages)
{
    // A refusal returns before project.Save, but the pages ahead of it have already run: a refusal
    // at index 2 leaves pages 0 and 1 stored in the project object.
    for (size_t i = 0; i < pages.size(); ++i)
        if (!pages[i](project)) return int(i);
    wxBusyCursor wait;
    // Freshness is judged from what is on disk: the project file first.
    project.Save();
    FreshTime databaseTime = theMainFrame ? theMainFrame->DatabaseTime() : -1;
    project.CheckSources(databaseTime);
    project.JudgeFreshness();
    if (theMainFrame) {
        theMainFrame->ReloadSettings();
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
    // The checked tabs first: a refusal leaves the rest unstored.
    std::vector<ProjectPageStore> pages = {
        [this](ProjectObject& p) { return optionsPanel_->Store(p); },
        [this](ProjectObject& p) { return fileTypesPanel_->Store(p); },
        [this](ProjectObject& p) { return includesPanel_->Store(p); },
        [this](ProjectObject& p) { return macrosPanel_->Store(p); },
        [this](ProjectObject& p) { return sourcesPanel_->Store(p); },
    };
    // The result is an index into the list above, where 1 is File Types, so reordering the list
    // means changing the test below.
    int refused = projectStorePages(project, pages);
    // The options tab stays where the user is; a refusing File Types tab
    // is brought forward.
    if (refused == 1) SelectTab(PROJTAB_FILE_TYPES);
    return refused < 0;
}

void ProjectConfigurationFrame::Save()
{
    if (adding_ || !StoreAll(project_)) return;
    // Runs OnClose before returning. Destroy only queues a frame for deletion, so this object
    // still exists afterwards, and the follow-up call is a free function that uses none of its
    // members.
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
    Hide();
    // Cleared here because the destructor runs later, from idle processing; until then the pointer
    // would still lead to a closing window.
    if (theProjectConfigFrame == this) theProjectConfigFrame = nullptr;
    Destroy();
}
