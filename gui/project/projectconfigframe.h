// ProjectConfigurationFrame: the window in which the user edits the open
// project, with the tabs Options, Includes, Macros, File Types and Sources,
// a Save and a Cancel button and a status line counting the project's
// source files. Nothing reaches the project until Save: Save stores the tabs
// one after the other (a tab may refuse, which keeps the window open),
// checks freshness and writes the project file; Cancel and the close box
// drop every edit. At most one exists, held by theProjectConfigFrame.
#ifndef KENWISE_GUI_PROJECT_PROJECTCONFIGFRAME_H
#define KENWISE_GUI_PROJECT_PROJECTCONFIGFRAME_H

#include <wx/frame.h>

#include <functional>
#include <vector>

class FileTypesPanel;
class IncludesPanel;
class MacrosPanel;
class ProjectObject;
class ProjectOptionsPanel;
class SourcesPanel;
class wxButton;
class wxNotebook;

// The tab ids (1-based, in the order the tabs stand).
enum { PROJTAB_OPTIONS = 1, PROJTAB_INCLUDES = 2, PROJTAB_MACROS = 3, PROJTAB_FILE_TYPES = 4, PROJTAB_SOURCES = 5 };

class ProjectConfigurationFrame : public wxFrame {
public:
    // Builds the window for the project, on the given tab.
    ProjectConfigurationFrame(wxWindow* parent, ProjectObject& project, int initialTab = PROJTAB_SOURCES);
    ~ProjectConfigurationFrame() override;

    // Stores every tab into the project in the order Options, File Types,
    // Includes, Macros, Sources, stopping at the first tab that refuses
    // (false; a refusing File Types tab is selected); then checks the
    // project's freshness and saves the project file.
    bool StoreAll(ProjectObject& project);
    // The Save button: StoreAll; when it succeeded the window closes and,
    // when the database was never built, the analysis window opens.
    void Save();
    // The Cancel button: closes the window, dropping every edit.
    void Cancel();

    // Shows the number of sources, and the change since the window was
    // built, in the status line.
    void ShowSourceCount();

    // The selected tab's id, and selecting one.
    int CurrentTab() const;
    void SelectTab(int id);

    ProjectOptionsPanel* Options() { return optionsPanel_; }
    IncludesPanel* Includes() { return includesPanel_; }
    MacrosPanel* Macros() { return macrosPanel_; }
    FileTypesPanel* FileTypes() { return fileTypesPanel_; }
    SourcesPanel* Sources() { return sourcesPanel_; }
    wxButton* SaveButton() { return saveButton_; }
    wxButton* CancelButton() { return cancelButton_; }
    // True once construction has ended.
    bool Built() const { return built_; }

private:
    void OnClose(wxCloseEvent& event);

    ProjectObject& project_;
    wxNotebook* tabs_ = nullptr;
    ProjectOptionsPanel* optionsPanel_ = nullptr;
    IncludesPanel* includesPanel_ = nullptr;
    MacrosPanel* macrosPanel_ = nullptr;
    FileTypesPanel* fileTypesPanel_ = nullptr;
    SourcesPanel* sourcesPanel_ = nullptr;
    wxButton* saveButton_ = nullptr;
    wxButton* cancelButton_ = nullptr;
    bool built_ = false;
    bool adding_ = false;
};

// The open Project Configuration window; null while there is none.
extern ProjectConfigurationFrame* theProjectConfigFrame;

// What the configuration window and the wizard share. A page's store
// answers false when it refused its values (having told the user why).
using ProjectPageStore = std::function<bool(ProjectObject&)>;
// Stores the pages in order, stopping at the first refusal (its index is
// returned). After the last one the project object takes its derived names
// back from the project model, its freshness is checked, the project file
// written and the main window's status and analysis window follow; -1.
int projectStorePages(ProjectObject& project, const std::vector<ProjectPageStore>& pages);
// After a store the window has closed: a project whose database was never
// built goes on to the analysis window.
void projectStoreClosed();

#endif
