// The list rules shared by the project windows' folder list editors, and the
// path list editor.
#include "gui/guipch.h"

#include "gui/project/pathlisteditor.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"

#include <wx/statline.h>

#include <algorithm>

// Keeps an ordered list of folders without repeats: free functions apply the rules to a plain
// vector, and a dialog uses them on the project's search folders. Adding and removing answer with
// the index to select, or -1, which the dialog passes to its list box. The dialog edits its own
// copy, paths_, which the list box mirrors row for row, repeats the change on the project record,
// and then hands the record's list to the main window. That order matters because the last step
// reads the record. OK finally asks the record to save its list.
std::string pathListFolder(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Trailing blanks stay, since they can be part of a folder name; a text of nothing but blanks
// becomes empty, which pathListAdd refuses.
std::string pathListEntry(const std::string& typed)
{
    size_t start = typed.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : typed.substr(start);
}

int pathListAdd(std::vector<std::string>& list, const std::string& entry)
{
    if (entry.empty()) return -1;
    auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) return int(found - list.begin());
    list.push_back(entry);
    return int(list.size()) - 1;
}

int pathListRemove(std::vector<std::string>& list, int index)
{
    if (index < 0 || size_t(index) >= list.size()) return -1;
    list.erase(list.begin() + index);
    if (list.empty()) return -1;
    // Removing index 1 of three entries answers 1, the former third entry; removing index 2
    // answers 1, the new last one.
    return std::min(index, int(list.size()) - 1);
}

void pathListMoves(int count, int selected, bool* up, bool* down)
{
    // With three entries, place 0 allows down, place 1 both and place 2 up; a single entry allows
    // neither. A negative selection, such as wxNOT_FOUND, fails the test.
    bool valid = selected >= 0 && selected < count;
    *up = valid && selected > 0;
    *down = valid && selected < count - 1;
}

PathListEditor::PathListEditor(wxWindow* parent, ProjectObject& project)
    : wxDialog(parent, wxID_ANY, "Source File Search Paths", wxDefaultPosition, wxSize(500, 360),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      project_(project), paths_(project.searchDirs)
{
    listBox_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150), 0, nullptr, wxLB_SINGLE);
    // Without wxTE_PROCESS_ENTER the field would not send the event that OnEnter is bound to.
    field_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    browseButton_ = new wxButton(this, wxID_ANY, "Browse");
    addButton_ = new wxButton(this, wxID_ANY, "Add");
    removeButton_ = new wxButton(this, wxID_ANY, "Remove");
    okButton_ = new wxButton(this, wxID_OK, "OK");
    cancelButton_ = new wxButton(this, wxID_CANCEL, "Cancel");
    Refill();

    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->AddStretchSpacer();
    for (wxButton* b : {browseButton_, addButton_, removeButton_}) edit->Add(b, 0, wxLEFT, 5);
    auto* close = new wxBoxSizer(wxHORIZONTAL);
    close->AddStretchSpacer();
    close->Add(okButton_, 0, wxLEFT, 5);
    close->Add(cancelButton_, 0, wxLEFT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(listBox_, 1, wxEXPAND | wxALL, 10);
    column->Add(field_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(edit, 0, wxEXPAND | wxALL, 10);
    column->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    column->Add(close, 0, wxEXPAND | wxALL, 10);
    SetSizer(column);

    listBox_->Bind(wxEVT_LISTBOX, &PathListEditor::OnSelect, this);
    field_->Bind(wxEVT_TEXT_ENTER, &PathListEditor::OnEnter, this);
    addButton_->Bind(wxEVT_BUTTON, &PathListEditor::OnAdd, this);
    removeButton_->Bind(wxEVT_BUTTON, &PathListEditor::OnRemove, this);
    browseButton_->Bind(wxEVT_BUTTON, &PathListEditor::OnBrowse, this);
    okButton_->Bind(wxEVT_BUTTON, &PathListEditor::OnOk, this);
    cancelButton_->Bind(wxEVT_BUTTON, &PathListEditor::OnCancel, this);
    // The dialog destroys itself when closed, so it has to be created with new and not deleted by
    // its creator.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}

void PathListEditor::Refill()
{
    wxArrayString items;
    for (const std::string& p : paths_) items.Add(guiString(p));
    listBox_->Set(items);
}

// The main window looks for files along the project's folders.
void PathListEditor::Changed()
{
    // Reads the record rather than paths_, so the record must be changed first. Another project's
    // folders are not passed on.
    if (theMainFrame && theMainFrame->Project() == &project_) theMainFrame->SetSearchPaths(project_.searchDirs);
}

void PathListEditor::OnSelect(wxCommandEvent&)
{
    int selected = listBox_->GetSelection();
    if (selected != wxNOT_FOUND) field_->SetValue(guiString(paths_[selected]));
}

void PathListEditor::OnEnter(wxCommandEvent& event) { OnAdd(event); }

void PathListEditor::OnAdd(wxCommandEvent&)
{
    std::string entry = pathListEntry(std::string(field_->GetValue().utf8_str()));
    size_t before = paths_.size();
    int index = pathListAdd(paths_, entry);
    if (index < 0) return;
    // The index alone does not tell a new entry from a known one, but the size does. A repeated
    // folder leaves the project untouched and is just selected and scrolled into view.
    if (paths_.size() != before) {
        project_.AddSearchDirectory(entry);
        Changed();
        Refill();
    }
    listBox_->SetSelection(index);
    listBox_->SetFirstItem(index);
}

void PathListEditor::OnRemove(wxCommandEvent&)
{
    int selected = listBox_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    // Copied before the erase, because the text is needed afterwards to find the entry in the
    // record's own list.
    std::string removed = paths_[selected];
    int next = pathListRemove(paths_, selected);
    auto found = std::find(project_.searchDirs.begin(), project_.searchDirs.end(), removed);
    if (found != project_.searchDirs.end()) project_.RemoveSearchDirectory(size_t(found - project_.searchDirs.begin()));
    Changed();
    listBox_->Delete(selected);
    if (next < 0) {
        field_->Clear();
        return;
    }
    listBox_->SetSelection(next);
    // SetSelection sends no event, so OnSelect does not run and the field is filled here.
    field_->SetValue(guiString(paths_[next]));
}

void PathListEditor::OnBrowse(wxCommandEvent&)
{
    wxString chosen = promptDirSelector(
        "Select a Source File Directory",
        guiString(projectBrowseStart(project_.directory, std::string(field_->GetValue().utf8_str()))), this);
    // An empty answer leaves the field as it was. A chosen folder enters the list only through
    // Add.
    if (!chosen.empty()) field_->SetValue(chosen);
}

void PathListEditor::OnOk(wxCommandEvent&)
{
    project_.SaveSearchList();
    Hide();
    Close();
}

void PathListEditor::OnCancel(wxCommandEvent&)
{
    Hide();
    Close();
}
