// FileTypesPanel: the File Types tab of the Project Configuration window.
// It chooses how the analysis classifies source files (all C++, all C, or by
// extension) and edits the two extension lists used in the mixed case:
// extensions without dots, separated by blanks. The lists are edited only in
// the mixed case but always checked and stored: Store refuses while either
// list is empty.
#ifndef KENWISE_GUI_PROJECT_FILETYPESPANEL_H
#define KENWISE_GUI_PROJECT_FILETYPESPANEL_H

#include <wx/panel.h>

class ProjectObject;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

class FileTypesPanel : public wxPanel {
public:
    // Language selections, in the radio box's order.
    enum { LANGUAGE_CPP = 0, LANGUAGE_C = 1, LANGUAGE_MIXED = 2 };

    FileTypesPanel(wxWindow* parent, ProjectObject& project);

    // Writes language and extensions into the project record and the
    // project model; false (after saying why) when an extension list is
    // empty.
    bool Store(ProjectObject& project);

    // The radio box: the extension lists are editable for mixed sources only.
    void OnLanguageChoice(wxCommandEvent& event);

    wxRadioBox* LanguageBox() const { return languageBox_; }
    wxTextCtrl* CExtensionsField() const { return cExtensionsField_; }
    wxTextCtrl* CppExtensionsField() const { return cppExtensionsField_; }

private:
    void EnableExtensions();

    wxStaticText* parseAsLabel_ = nullptr;
    wxTextCtrl *cExtensionsField_ = nullptr, *cppExtensionsField_ = nullptr;
    wxStaticText* mixedLabel_ = nullptr;
    wxRadioBox* languageBox_ = nullptr;
};

#endif
