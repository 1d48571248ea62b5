// The rules of an ordered list of folders without repeats, as the list
// editors of the project windows apply them (the Includes tab and the editor
// of the project's search paths), and the path list editor itself.
#ifndef KENWISE_GUI_PROJECT_PATHLISTEDITOR_H
#define KENWISE_GUI_PROJECT_PATHLISTEDITOR_H

#include <wx/dialog.h>

#include <string>
#include <vector>

class ProjectObject;
class wxButton;
class wxListBox;
class wxTextCtrl;

// The folder part of a path: "." without a "/", "/" for a name at the root.
std::string pathListFolder(const std::string& path);
// The text without its leading blanks.
std::string pathListEntry(const std::string& typed);
// Appends entry unless the list holds it already (names compare exactly);
// the entry's index either way, -1 for an empty entry.
int pathListAdd(std::vector<std::string>& list, const std::string& entry);
// Removes entry `index`; the entry to select next: the one now at that
// place, else the one before it, -1 when the list is empty. An index out of
// range removes nothing and answers -1.
int pathListRemove(std::vector<std::string>& list, int index);
// Which move buttons an entry's place allows: up unless it is the first,
// down unless it is the last; neither without a selection.
void pathListMoves(int count, int selected, bool* up, bool* down);

// The editor of the open project's search folders (where source files are
// looked for by name). Add and Remove change the project's list at once,
// and the main window's with it; OK saves the project file, Cancel only
// closes (what was changed stays changed until the project is closed). The
// project must stay open while the editor lives: show it modally.
class PathListEditor : public wxDialog {
public:
    PathListEditor(wxWindow* parent, ProjectObject& project);

    void OnSelect(wxCommandEvent& event);
    // Enter in the field: the same as Add.
    void OnEnter(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    const std::vector<std::string>& Paths() const { return paths_; }
    wxListBox* ListBox() const { return listBox_; }
    wxTextCtrl* Field() const { return field_; }
    wxButton* BrowseButton() const { return browseButton_; }
    wxButton* AddButton() const { return addButton_; }
    wxButton* RemoveButton() const { return removeButton_; }
    wxButton* OkButton() const { return okButton_; }
    wxButton* CancelButton() const { return cancelButton_; }

private:
    void Refill();
    void Changed();

    ProjectObject& project_;
    std::vector<std::string> paths_;
    wxListBox* listBox_ = nullptr;
    wxTextCtrl* field_ = nullptr;
    wxButton *browseButton_ = nullptr, *addButton_ = nullptr, *removeButton_ = nullptr, *okButton_ = nullptr,
             *cancelButton_ = nullptr;
};

#endif
