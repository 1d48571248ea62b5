// The Includes tab of the Project Configuration window.
#include "gui/guipch.h"

#include "gui/project/includespanel.h"

#include "gui/main/guiplatform.h"
#include "gui/project/pathlisteditor.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"

// Edits the ordered list of include directories. Row i of the list box stands for directories_[i],
// so a selection serves directly as an index, and each change must reach both. Handlers change
// directories_ first, then bring the list box into line, and end in SelectEntry, which sets the
// text field and the Move buttons to suit the selected row. The project receives the list only
// when Store is called.
IncludesPanel::IncludesPanel(wxWindow* parent, ProjectObject& project)
    : wxPanel(parent, wxID_ANY), directories_(project.includes), projectDir_(project.directory)
{
    SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    auto* listLabel = new wxStaticText(this, wxID_ANY, "Current Include Directories");
    listBox_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 180), 0, nullptr, wxLB_SINGLE);
    browseButton_ = new wxButton(this, wxID_ANY, "Browse");
    addButton_ = new wxButton(this, wxID_ANY, "Add");
    removeButton_ = new wxButton(this, wxID_ANY, "Remove");
    auto* fieldLabel = new wxStaticText(this, wxID_ANY, "Include Directory:");
    directoryField_ =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    moveUpButton_ = new wxButton(this, wxID_ANY, "Move Up");
    moveDownButton_ = new wxButton(this, wxID_ANY, "Move Down");
    moveUpButton_->Disable();
    moveDownButton_->Disable();
    Refill();

    auto* fieldRow = new wxBoxSizer(wxHORIZONTAL);
    fieldRow->Add(fieldLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    fieldRow->Add(directoryField_, 1, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(moveUpButton_, 0, wxRIGHT, 10);
    buttons->Add(moveDownButton_, 0);
    buttons->AddStretchSpacer();
    for (wxButton* b : {browseButton_, addButton_, removeButton_}) buttons->Add(b, 0, wxLEFT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(listLabel, 0, wxLEFT | wxTOP, 5);
    column->Add(listBox_, 1, wxEXPAND | wxALL, 5);
    column->Add(fieldRow, 0, wxEXPAND | wxALL, 5);
    column->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);

    listBox_->Bind(wxEVT_LISTBOX, &IncludesPanel::OnIncludeSelect, this);
    directoryField_->Bind(wxEVT_TEXT_ENTER, &IncludesPanel::OnIncludeEnter, this);
    addButton_->Bind(wxEVT_BUTTON, &IncludesPanel::OnIncludeAdd, this);
    removeButton_->Bind(wxEVT_BUTTON, &IncludesPanel::OnIncludeRemove, this);
    browseButton_->Bind(wxEVT_BUTTON, &IncludesPanel::OnIncludeBrowse, this);
    moveUpButton_->Bind(wxEVT_BUTTON, &IncludesPanel::OnIncludeMoveUp, this);
    moveDownButton_->Bind(wxEVT_BUTTON, &IncludesPanel::OnIncludeMoveDown, this);
}

// Nothing is checked here, so this cannot refuse; the entries go over in the order shown.
bool IncludesPanel::Store(ProjectObject& project)
{
    project.includes = directories_;
    return true;
}

// Set replaces all the rows and loses the selection, so callers that need one call SelectEntry
// afterwards.
void IncludesPanel::Refill()
{
    wxArrayString items;
    for (const std::string& d : directories_) items.Add(guiString(d));
    listBox_->Set(items);
}

// Brings the selection, the text field and the Move buttons into step. SetSelection sends no list
// box event, so this does not call itself again through OnIncludeSelect.
void IncludesPanel::SelectEntry(int index)
{
    if (index >= 0 && size_t(index) < directories_.size()) {
        listBox_->SetSelection(index);
        directoryField_->SetValue(guiString(directories_[index]));
    } else {
        // An index out of range, such as one left over when the list has become empty, is turned
        // into -1, so pathListMoves gets a single value for "nothing selected".
        index = -1;
        listBox_->SetSelection(wxNOT_FOUND);
        directoryField_->Clear();
    }
    bool up = false, down = false;
    pathListMoves(int(directories_.size()), index, &up, &down);
    moveUpButton_->Enable(up);
    moveDownButton_->Enable(down);
}

void IncludesPanel::OnIncludeSelect(wxCommandEvent&) { SelectEntry(listBox_->GetSelection()); }

void IncludesPanel::OnIncludeEnter(wxCommandEvent& event) { OnIncludeAdd(event); }

void IncludesPanel::OnIncludeAdd(wxCommandEvent&)
{
    size_t before = directories_.size();
    int index = pathListAdd(directories_, pathListEntry(std::string(directoryField_->GetValue().utf8_str())));
    if (index < 0) return;
    // An unchanged size means that no row was added: with three entries before and after and an
    // index of 1, row 1 is just selected and the rows stay as they are.
    if (directories_.size() != before) Refill();
    SelectEntry(index);
    listBox_->SetFirstItem(index);
}

void IncludesPanel::OnIncludeRemove(wxCommandEvent&)
{
    int selected = listBox_->GetSelection();
    if (selected == wxNOT_FOUND) return;
    // The same index is removed from the vector and the list box, which keeps the rows matched.
    // The returned index is used only after both are shorter, since SelectEntry checks it against
    // the new size.
    int next = pathListRemove(directories_, selected);
    listBox_->Delete(selected);
    SelectEntry(next);
}

void IncludesPanel::OnIncludeBrowse(wxCommandEvent&)
{
    wxString chosen = promptDirSelector(
        "Select an Include File Directory",
        guiString(projectBrowseStart(projectDir_, std::string(directoryField_->GetValue().utf8_str()))), this);
    // An empty answer means the dialog was cancelled, and the field keeps its text.
    if (chosen.empty()) return;
    // Browsing only fills the field; the directory joins the list when the user presses Add or
    // Enter.
    directoryField_->SetValue(chosen);
}

void IncludesPanel::Move(int step)
{
    int selected = listBox_->GetSelection();
    int other = selected + step;
    // The test for no selection is needed besides the range checks: wxNOT_FOUND is -1, so a step
    // of 1 would give row 0, which looks valid. With three entries, moving row 2 down gives 3 and
    // stops here.
    if (selected == wxNOT_FOUND || other < 0 || size_t(other) >= directories_.size()) return;
    std::swap(directories_[selected], directories_[other]);
    Refill();
    // The selection follows the moved entry, so pressing the same button again moves it one row
    // further.
    SelectEntry(other);
}

void IncludesPanel::OnIncludeMoveUp(wxCommandEvent&) { Move(-1); }

void IncludesPanel::OnIncludeMoveDown(wxCommandEvent&) { Move(1); }
