// The Project Configurations dialog.
#include "gui/guipch.h"

#include "gui/project/projectconfigurationsdialog.h"

#include "gui/project/filetypespanel.h"
#include "gui/project/includespanel.h"
#include "gui/project/macrospanel.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/project/projectoptionspanel.h"
#include "gui/main/statuspanel.h"

// Edits the open project through four pages shared with the larger configuration window. Okay runs
// Store, which passes the pages' values to the project, saves it, judges its freshness and updates
// the main window; only then does the dialog close. Okay, Cancel and the close box all end in the
// close handler bound in the constructor, while projectConfigurationsClose takes the dialog down
// directly.
ProjectConfigurationsDialog* theProjectConfigurationsDialog = nullptr;

ProjectConfigurationsDialog::ProjectConfigurationsDialog(wxWindow* owner, ProjectObject& project)
    : wxDialog(owner, wxID_ANY, "Project Configurations", wxDefaultPosition, wxSize(640, 560),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      project_(project)
{
    theProjectConfigurationsDialog = this;
    wxFont font(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    SetFont(font);
    tabs_ = new wxNotebook(this, wxID_ANY);
    databasePanel_ = new ProjectOptionsPanel(tabs_, project);
    fileTypesPanel_ = new FileTypesPanel(tabs_, project);
    macrosPanel_ = new MacrosPanel(tabs_, project);
    includesPanel_ = new IncludesPanel(tabs_, project);
    // The pages must stand in the order of the TAB_ constants, because a number becomes a page by
    // subtracting TAB_DATABASE: TAB_MACROS, 12, selects page 2.
    tabs_->AddPage(databasePanel_, "Database");
    tabs_->AddPage(fileTypesPanel_, "Options");
    tabs_->AddPage(macrosPanel_, "Macros");
    tabs_->AddPage(includesPanel_, "Include Paths");
    cancelButton_ = new wxButton(this, wxID_CANCEL, "Cancel");
    okayButton_ = new wxButton(this, wxID_OK, "Okay");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(okayButton_, 0, wxRIGHT, 10);
    buttons->Add(cancelButton_, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tabs_, 1, wxEXPAND | wxALL, 5);
    column->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(column);
    SetMinSize(wxSize(560, 480));

    okayButton_->Bind(wxEVT_BUTTON, &ProjectConfigurationsDialog::OnOkay, this);
    cancelButton_->Bind(wxEVT_BUTTON, &ProjectConfigurationsDialog::OnCancel, this);
    // Takes the place of wxDialog's own close handling, which would answer a close with a
    // simulated Cancel press instead of destroying the dialog.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        Hide();
        Destroy();
    });
}

ProjectConfigurationsDialog::~ProjectConfigurationsDialog()
{
    // After projectConfigurationsClose the pointer is already null or names a newer dialog, which
    // must stay registered.
    if (theProjectConfigurationsDialog == this) theProjectConfigurationsDialog = nullptr;
}

void ProjectConfigurationsDialog::SelectTab(int number)
{
    if (number >= TAB_DATABASE && number <= TAB_INCLUDES) tabs_->SetSelection(size_t(number - TAB_DATABASE));
}

int ProjectConfigurationsDialog::SelectedTab() const { return TAB_DATABASE + tabs_->GetSelection(); }

bool ProjectConfigurationsDialog::Store(ProjectObject& project)
{
    if (!databasePanel_->Store(project)) {
        SelectTab(TAB_DATABASE);
        return false;
    }
    // A refusal here comes after the Database page was stored, so the project object keeps those
    // values although nothing has been saved yet.
    if (!fileTypesPanel_->Store(project)) {
        SelectTab(TAB_OPTIONS);
        return false;
    }
    wxBusyCursor wait;
    includesPanel_->Store(project);
    macrosPanel_->Store(project);
    long long databaseTime = theMainFrame ? theMainFrame->DatabaseTime() : -1;
    // The save precedes both checks, as in projectStorePages, and the freshness flags are read for
    // the status panel only after them.
    project.Save();
    project.CheckDatabase(databaseTime);
    project.CheckReports(databaseTime);
    if (theMainFrame) {
        theMainFrame->Status()->SetFreshness(project.databaseFresh, project.reportsFresh, databaseTime,
                                             project.modifiedFiles.size());
        theMainFrame->RefreshAnalyzeStatus();
    }
    return true;
}

void ProjectConfigurationsDialog::OnOkay(wxCommandEvent&)
{
    if (!Store(project_)) return;
    Close();
    if (theMainFrame && theMainFrame->DatabaseTime() < 0) theMainFrame->ShowAnalyzeFrame();
}

void ProjectConfigurationsDialog::OnCancel(wxCommandEvent&) { Close(); }

void projectConfigurationsClose()
{
    ProjectConfigurationsDialog* dialog = theProjectConfigurationsDialog;
    if (!dialog) return;
    // Cleared first, so the global no longer leads to this dialog while its deletion is pending.
    theProjectConfigurationsDialog = nullptr;
    dialog->Hide();
    dialog->Destroy();
}
