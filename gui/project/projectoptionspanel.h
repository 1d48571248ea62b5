// ProjectOptionsPanel: the Options tab of the Project Configuration window.
// It shows the project's database file, the three analysis switches and the
// compiler definition, and hands them to the project only when the window
// stores its tabs. Store checks the database name first: it refuses an empty
// name, offers to create a missing folder, and asks before using a folder
// without write permission. Every refusal has told the user why and leaves
// the fields as typed.
#ifndef KENWISE_GUI_PROJECT_PROJECTOPTIONSPANEL_H
#define KENWISE_GUI_PROJECT_PROJECTOPTIONSPANEL_H

#include <wx/panel.h>

#include <string>

class ProjectObject;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// The entry of the compiler list that stands for no compiler definition.
extern const char* const projectNoCompiler;

class ProjectOptionsPanel : public wxPanel {
public:
    ProjectOptionsPanel(wxWindow* parent, ProjectObject& project);

    // Checks the database name (not empty; a missing folder is created and a
    // read-only one used only when the user agrees), then writes every value
    // into the project record and the project model, and the chosen compiler
    // into the settings as the one new projects start with. False when the
    // user has to correct something.
    bool Store(ProjectObject& project);

    // The Browse button: a file selector for the database, starting in the
    // database's folder (the project's for a relative name), whose choice
    // replaces the field's text (kept relative to the project's folder when
    // it lies there).
    void OnDatabaseBrowse(wxCommandEvent& event);

    wxTextCtrl* DatabaseField() const { return databaseField_; }
    wxCheckBox* LocalObjectsBox() const { return localObjectsBox_; }
    wxCheckBox* ParameterRefsBox() const { return parameterRefsBox_; }
    wxCheckBox* IncludeCacheBox() const { return includeCacheBox_; }
    wxChoice* CompilerChoice() const { return compilerChoice_; }
    wxButton* BrowseButton() const { return browseButton_; }

private:
    bool CheckDatabaseFolder(const std::string& folder);

    wxTextCtrl* databaseField_ = nullptr;
    wxStaticText* analyzeOptionsLabel_ = nullptr;
    wxCheckBox *localObjectsBox_ = nullptr, *parameterRefsBox_ = nullptr, *includeCacheBox_ = nullptr;
    wxStaticText* databaseLabel_ = nullptr;
    wxChoice* compilerChoice_ = nullptr;
    wxButton* browseButton_ = nullptr;
    std::string projectDir_;  // where the database Browse starts
};

#endif
