// ProjectConfigurationsDialog: the short form of the project's settings in
// one dialog ("Project Configurations"): the tabs Database (database file,
// analysis switches, compiler), Options (file types), Macros and Include
// Paths, with Cancel and Okay. Okay stores every tab into the open project
// and saves it, as the Project Configuration window's Save does; a tab that
// refuses its values is shown and the dialog stays open.
//
// One dialog at a time, owned by the main window and kept in
// theProjectConfigurationsDialog while it exists. It edits the project open
// when it was built, so closing that project closes the dialog.
#ifndef KENWISE_GUI_PROJECT_PROJECTCONFIGURATIONSDIALOG_H
#define KENWISE_GUI_PROJECT_PROJECTCONFIGURATIONSDIALOG_H

#include <wx/dialog.h>

class FileTypesPanel;
class IncludesPanel;
class MacrosPanel;
class ProjectObject;
class ProjectOptionsPanel;
class wxButton;
class wxNotebook;

class ProjectConfigurationsDialog : public wxDialog {
public:
    // The tabs by number, in their order.
    enum { TAB_DATABASE = 10, TAB_OPTIONS = 11, TAB_MACROS = 12, TAB_INCLUDES = 13 };

    ProjectConfigurationsDialog(wxWindow* owner, ProjectObject& project);
    ~ProjectConfigurationsDialog() override;

    // Selects the tab with that number; another number changes nothing.
    void SelectTab(int number);
    int SelectedTab() const;

    // Stores the tabs in order (Database, Options, Include Paths, Macros)
    // into the project, then checks its freshness and saves it. False when a
    // tab refused (that tab is then selected; the tabs before it are stored).
    bool Store(ProjectObject& project);

    // Okay: Store; when it succeeds, the dialog closes and, for a database
    // never built, the Analyze window opens. Cancel: closes, storing nothing.
    void OnOkay(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    ProjectOptionsPanel* DatabasePanel() const { return databasePanel_; }
    FileTypesPanel* FileTypes() const { return fileTypesPanel_; }
    MacrosPanel* Macros() const { return macrosPanel_; }
    IncludesPanel* Includes() const { return includesPanel_; }
    wxButton* OkayButton() const { return okayButton_; }
    wxButton* CancelButton() const { return cancelButton_; }

private:
    ProjectObject& project_;
    wxNotebook* tabs_ = nullptr;
    ProjectOptionsPanel* databasePanel_ = nullptr;
    FileTypesPanel* fileTypesPanel_ = nullptr;
    MacrosPanel* macrosPanel_ = nullptr;
    IncludesPanel* includesPanel_ = nullptr;
    wxButton *cancelButton_ = nullptr, *okayButton_ = nullptr;
};

// The dialog while it exists, else null.
extern ProjectConfigurationsDialog* theProjectConfigurationsDialog;

// Closes the dialog when it exists, storing nothing (the project it edits is
// being closed).
void projectConfigurationsClose();

#endif
