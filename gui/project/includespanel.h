// IncludesPanel: the Includes tab of the Project Configuration window. It
// edits a private copy of the project's include folders, in search order:
// add (typed or picked through a file in the folder), remove, and move an
// entry up or down. Store hands the list to the project record; the project
// model receives it when the project is saved. Store never refuses.
#ifndef KENWISE_GUI_PROJECT_INCLUDESPANEL_H
#define KENWISE_GUI_PROJECT_INCLUDESPANEL_H

#include <wx/panel.h>

#include <string>
#include <vector>

class ProjectObject;
class wxButton;
class wxListBox;
class wxTextCtrl;

class IncludesPanel : public wxPanel {
public:
    IncludesPanel(wxWindow* parent, ProjectObject& project);

    // The record's include folders := the panel's list. Always true.
    bool Store(ProjectObject& project);

    void OnIncludeSelect(wxCommandEvent& event);
    // Enter in the field: the same as Add.
    void OnIncludeEnter(wxCommandEvent& event);
    void OnIncludeAdd(wxCommandEvent& event);
    void OnIncludeRemove(wxCommandEvent& event);
    void OnIncludeBrowse(wxCommandEvent& event);
    void OnIncludeMoveUp(wxCommandEvent& event);
    void OnIncludeMoveDown(wxCommandEvent& event);

    const std::vector<std::string>& Directories() const { return directories_; }
    wxListBox* ListBox() const { return listBox_; }
    wxTextCtrl* DirectoryField() const { return directoryField_; }
    wxButton* BrowseButton() const { return browseButton_; }
    wxButton* AddButton() const { return addButton_; }
    wxButton* RemoveButton() const { return removeButton_; }
    wxButton* MoveUpButton() const { return moveUpButton_; }
    wxButton* MoveDownButton() const { return moveDownButton_; }

private:
    void Refill();
    // Selects entry `index` (none when negative), shows it in the field and
    // enables the move buttons by its place.
    void SelectEntry(int index);
    void Move(int step);

    wxListBox* listBox_ = nullptr;
    wxButton *browseButton_ = nullptr, *addButton_ = nullptr, *removeButton_ = nullptr;
    wxTextCtrl* directoryField_ = nullptr;
    wxButton *moveUpButton_ = nullptr, *moveDownButton_ = nullptr;
    std::vector<std::string> directories_;
    std::string projectDir_;  // where Browse starts
};

#endif
