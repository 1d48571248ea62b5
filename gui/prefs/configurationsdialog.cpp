// The Configurations dialog and the tool store behind it.
#include "gui/guipch.h"

#include "gui/prefs/configurationsdialog.h"

#include "gui/main/guiplatform.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/toolparamsframe.h"

#include <wx/notebook.h>

#include <algorithm>

namespace {

// Edits a numbered store of external tools and the popup menu entries that refer to them. Tool n
// keeps its menu text, command and parameters under key n of three settings sections, and the
// popup section lists tool numbers in menu order; both count from 1 without gaps, because the
// readers stop at the first missing key. ToolsPanel edits one tool at a time, current_, and drives
// PopupMenuPanel, whose lists show menu texts that are turned back into numbers when stored. A
// tool has to be written and the popup lists refilled before its popup entry is synchronised.
const char* const kNewTool = "New Tool Menu Item";

std::string key(int n) { return std::to_string(n); }

std::string text(const wxString& s) { return std::string(s.utf8_str()); }

// The settings object of the main frame: fetched anew each time, because a
// reload replaces it.
SettingsFile* settings() { return theMainFrame ? theMainFrame->Settings() : nullptr; }

void reload()
{
    if (theMainFrame) theMainFrame->ReloadSettings();
}

std::vector<std::string> listTexts(const wxListBox* list)
{
    std::vector<std::string> out;
    for (unsigned i = 0; i < list->GetCount(); ++i) out.push_back(text(list->GetString(i)));
    return out;
}

}  // namespace

// ---- the tool store ------------------------------------------------------------

std::vector<std::string> toolMenuTexts(const SettingsFile& s)
{
    std::vector<std::string> out;
    std::string menu;
    // The first missing key ends the loop: with keys 1, 2 and 4, tool 4 is not seen and the result
    // has two texts. Element i is tool i + 1.
    for (int n = 1; s.ReadString("TOOL_MENU", key(n), menu); ++n) out.push_back(menu);
    return out;
}

std::vector<int> toolPopupNumbers(const SettingsFile& s)
{
    std::vector<int> out;
    std::string value;
    for (int i = 1; s.ReadString("POPUP_TOOL_MENU", key(i), value); ++i) {
        int n = 0;
        s.ReadInt("POPUP_TOOL_MENU", key(i), &n);
        out.push_back(n);
    }
    return out;
}

// Overwrites tool n or, with n one past the last, appends it. A larger n would leave a gap at
// which toolMenuTexts stops.
void toolWrite(SettingsFile& s, int n, const std::string& menu, const std::string& command,
               const std::string& parameters)
{
    s.WriteString("TOOL_MENU", key(n), menu);
    s.WriteString("TOOL_COMMAND", key(n), command);
    s.WriteString("TOOL_PARAMETER", key(n), parameters);
}

namespace {

// Removes every key of "POPUP_TOOL_MENU", numbers or not, so the removal
// always ends.
void popupClear(SettingsFile& s)
{
    while (const char* k = s.FirstKey("POPUP_TOOL_MENU")) s.DeleteKey("POPUP_TOOL_MENU", std::string(k));
}

void popupWrite(SettingsFile& s, const std::vector<int>& numbers)
{
    // The old keys go first, since a shorter list would otherwise leave the tail of the longer one
    // behind.
    popupClear(s);
    // i moves on only when a number is written, so the keys stay without gaps: {3, 0, 1} is stored
    // as key 1 = 3 and key 2 = 1.
    int i = 1;
    for (int n : numbers)
        if (n > 0) s.WriteInt("POPUP_TOOL_MENU", key(i++), n);
}

}  // namespace

// Moves the later tools down one number to close the gap, then renumbers the popup entries to
// match. A number outside 1 to count changes nothing, which covers a tool that is in the dialog's
// list but not yet stored.
void toolDelete(SettingsFile& s, int n)
{
    int count = int(toolMenuTexts(s).size());
    if (n < 1 || n > count) return;
    static const char* const sections[] = {"TOOL_MENU", "TOOL_COMMAND", "TOOL_PARAMETER"};
    for (const char* section : sections) {
        // With four tools and n = 2, key 2 takes the value of 3 and key 3 that of 4, and key 4 is
        // deleted below. A missing command or parameter moves as missing, by deleting the target
        // key, so that a tool does not inherit the value of the one before it.
        for (int i = n; i < count; ++i) {
            std::string value;
            if (s.ReadString(section, key(i + 1), value))
                s.WriteString(section, key(i), value);
            else
                s.DeleteKey(section, key(i));
        }
        s.DeleteKey(section, key(count));
    }
    // The popup entries name tools by number: they follow the move, so none
    // points at a neighbour of the tool that went.
    std::vector<int> numbers;
    for (int m : toolPopupNumbers(s)) {
        if (m == n) continue;
        numbers.push_back(m > n ? m - 1 : m);
    }
    popupWrite(s, numbers);
}

// Maps each popup text to its position in available, counted from 1, so available must list the
// stored tools in number order. With A, B and C available, the popup texts C and A give 3 and 1. A
// text found nowhere is dropped, and among equal menu texts the first tool is taken.
void toolPopupStore(SettingsFile& s, const std::vector<std::string>& popupTexts,
                    const std::vector<std::string>& available)
{
    std::vector<int> numbers;
    for (const std::string& t : popupTexts) {
        auto it = std::find(available.begin(), available.end(), t);
        if (it != available.end()) numbers.push_back(int(it - available.begin()) + 1);
    }
    popupWrite(s, numbers);
}

// ---- the "Popup Menu" tab ------------------------------------------------------

PopupMenuPanel::PopupMenuPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    popupList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(170, 200), 0, nullptr, wxLB_SINGLE);
    availableList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(170, 200), 0, nullptr, wxLB_SINGLE);
    addButton = new wxButton(this, wxID_ANY, "Add");
    removeButton = new wxButton(this, wxID_ANY, "Remove");
    upButton = new wxButton(this, wxID_ANY, "Move Up");
    downButton = new wxButton(this, wxID_ANY, "Move Down");
    for (wxButton* b : {addButton, removeButton, upButton, downButton}) {
        b->SetMinSize(wxSize(90, -1));
        b->Disable();
    }

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "On Popup Menu"), 0, wxBOTTOM, 4);
    left->Add(popupList, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->AddSpacer(20);
    for (wxButton* b : {addButton, removeButton, upButton, downButton}) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Available Commands"), 0, wxBOTTOM, 4);
    right->Add(availableList, 1, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxALL, 10);
    row->Add(buttons, 0, wxTOP | wxBOTTOM, 10);
    row->Add(right, 1, wxEXPAND | wxALL, 10);
    SetSizer(row);

    popupList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectPopup(); });
    availableList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectAvailable(); });
    addButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    removeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    upButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveUp(); });
    downButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveDown(); });
    Refill();
}

// Rebuilds both lists from the settings, so a popup change not yet stored is lost, and the
// selection with it.
void PopupMenuPanel::Refill()
{
    popupList->Clear();
    availableList->Clear();
    SettingsFile* s = settings();
    if (!s) return;
    std::vector<std::string> tools = toolMenuTexts(*s);
    for (const std::string& t : tools) availableList->Append(guiString(t));
    // An entry naming no tool shows nothing; the next store drops it.
    for (int n : toolPopupNumbers(*s))
        if (n >= 1 && size_t(n) <= tools.size()) popupList->Append(guiString(tools[size_t(n - 1)]));
}

// The numbers come from the available list as shown, so that list must match the stored tools:
// ToolsPanel calls Refill after saving a tool and before it gets here.
void PopupMenuPanel::Store()
{
    if (SettingsFile* s = settings()) toolPopupStore(*s, listTexts(popupList), listTexts(availableList));
    reload();
}

void PopupMenuPanel::OnSelectAvailable()
{
    // The two lists act as one selection. SetSelection sends no list event, so clearing the other
    // list does not run its handler.
    popupList->SetSelection(wxNOT_FOUND);
    addButton->Enable();
    upButton->Disable();
    downButton->Disable();
    removeButton->Disable();
}

void PopupMenuPanel::OnSelectPopup()
{
    availableList->SetSelection(wxNOT_FOUND);
    int sel = popupList->GetSelection();
    int count = int(popupList->GetCount());
    // The first entry cannot go up nor the last down: with three entries, selection 2 allows Move
    // Up but not Move Down.
    upButton->Enable(count > 1 && sel > 0);
    downButton->Enable(count > 1 && sel >= 0 && sel < count - 1);
    removeButton->Enable(sel != wxNOT_FOUND);
    addButton->Disable();
}

void PopupMenuPanel::OnAdd()
{
    int sel = availableList->GetSelection();
    if (sel != wxNOT_FOUND) {
        wxString t = availableList->GetString(unsigned(sel));
        if (popupList->FindString(t, true) == wxNOT_FOUND) popupList->Append(t);
    }
    addButton->Disable();
    availableList->SetSelection(wxNOT_FOUND);
    Store();
}

void PopupMenuPanel::OnRemove()
{
    int sel = popupList->GetSelection();
    if (sel != wxNOT_FOUND) popupList->Delete(unsigned(sel));
    addButton->Disable();
    removeButton->Disable();
    upButton->Disable();
    downButton->Disable();
    availableList->SetSelection(wxNOT_FOUND);
    Store();
}

void PopupMenuPanel::Move(int by)
{
    int sel = popupList->GetSelection();
    int other = sel + by;
    // The wxNOT_FOUND test is needed besides the range test: its value is -1, so moving down with
    // nothing selected gives 0, which is in range as soon as the list has an entry.
    if (sel == wxNOT_FOUND || other < 0 || other >= int(popupList->GetCount())) return;
    wxString a = popupList->GetString(unsigned(sel)), b = popupList->GetString(unsigned(other));
    popupList->SetString(unsigned(sel), b);
    popupList->SetString(unsigned(other), a);
    popupList->SetSelection(other);
    OnSelectPopup();
    Store();
}

void PopupMenuPanel::OnMoveUp() { Move(-1); }

void PopupMenuPanel::OnMoveDown() { Move(1); }

// ---- the "Tools" tab -----------------------------------------------------------

ToolsPanel::ToolsPanel(wxWindow* parent, PopupMenuPanel* popup)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), popup_(popup)
{
    toolList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(395, 100), 0, nullptr, wxLB_SINGLE);
    menuField = new wxTextCtrl(this, wxID_ANY);
    commandField = new wxTextCtrl(this, wxID_ANY);
    parameterField = new wxTextCtrl(this, wxID_ANY);
    newButton = new wxButton(this, wxID_ANY, "New");
    deleteButton = new wxButton(this, wxID_ANY, "Delete");
    applyButton = new wxButton(this, wxID_ANY, "Apply");
    browseButton = new wxButton(this, wxID_ANY, "Browse");
    helpButton = new wxButton(this, wxID_ANY, "Help");
    popupBox = new wxCheckBox(this, wxID_ANY, "Add to Pop Up Menu");
    for (wxButton* b : {newButton, deleteButton, applyButton, browseButton, helpButton}) b->SetMinSize(wxSize(80, -1));

    // Fields on the left with their labels, the buttons beside the list and
    // beside the fields they act on.
    auto* grid = new wxFlexGridSizer(2, 6, 10);
    grid->AddGrowableCol(0, 1);
    auto* listBox = new wxBoxSizer(wxVERTICAL);
    listBox->Add(new wxStaticText(this, wxID_ANY, "External Commands"), 0, wxBOTTOM, 4);
    listBox->Add(toolList, 1, wxEXPAND);
    grid->Add(listBox, 1, wxEXPAND);
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listButtons->AddSpacer(20);
    listButtons->Add(newButton, 0, wxEXPAND | wxBOTTOM, 6);
    listButtons->Add(deleteButton, 0, wxEXPAND);
    grid->Add(listButtons);
    struct Row {
        const char* label;
        wxTextCtrl* field;
        wxButton* button;
    } rows[] = {{"Menu Text", menuField, nullptr},
                {"Command ", commandField, browseButton},
                {"Parameters", parameterField, helpButton}};
    for (const Row& r : rows) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        auto* label = new wxStaticText(this, wxID_ANY, r.label);
        label->SetMinSize(wxSize(95, -1));
        line->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        line->Add(r.field, 1, wxALIGN_CENTER_VERTICAL);
        grid->Add(line, 1, wxEXPAND);
        if (r.button)
            grid->Add(r.button, 0, wxEXPAND);
        else
            grid->AddSpacer(0);
    }
    grid->Add(popupBox);
    grid->Add(applyButton, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizer(outer);

    if (SettingsFile* s = settings())
        for (const std::string& t : toolMenuTexts(*s)) toolList->Append(guiString(t));
    EnableFields(false);
    applyButton->Disable();

    toolList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnSelectTool(e.GetSelection()); });
    for (wxTextCtrl* f : {menuField, commandField, parameterField})
        f->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFieldChanged(); });
    popupBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPopupCheck(); });
    newButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNew(); });
    deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); });
    applyButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); });
    browseButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    helpButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHelp(); });
}

// The help frame is made without a parent being passed, so the panel takes it down itself.
// Destroying a top-level window is put off to idle time; Hide removes it from the screen at once.
ToolsPanel::~ToolsPanel()
{
    if (help_) {
        help_->Hide();
        help_->Destroy();
        help_ = nullptr;
    }
}

// The Apply button is left out because it follows unsaved changes, not the selection.
void ToolsPanel::EnableFields(bool on)
{
    for (wxWindow* w :
         std::initializer_list<wxWindow*>{menuField, commandField, parameterField, browseButton, popupBox})
        w->Enable(on);
}

void ToolsPanel::SaveCurrent()
{
    if (current_ <= 0) return;
    if (SettingsFile* s = settings())
        toolWrite(*s, current_, text(menuField->GetValue()), text(commandField->GetValue()),
                  text(parameterField->GetValue()));
    // The settings object is replaced here, so a pointer fetched before a save must be fetched
    // again through settings().
    reload();
}

// Finds the popup entry by the text in the menu field, so it must run after SaveCurrent and
// Refill: by then a renamed tool's entry shows its new text, and a new tool is in the available
// list where Store looks up its number.
void ToolsPanel::SyncPopupEntry()
{
    wxString menu = menuField->GetValue();
    int at = popup_->popupList->FindString(menu, true);
    if (popupBox->GetValue()) {
        if (at == wxNOT_FOUND) popup_->popupList->Append(menu);
    } else if (at != wxNOT_FOUND) {
        popup_->popupList->Delete(unsigned(at));
    }
    popup_->Store();
}

void ToolsPanel::OnSelectTool(int position)
{
    if (position < 0) return;
    // Keeps OnFieldChanged from taking changes made here for the user's typing.
    busy_ = 1;
    // The tool being left is stored while current_, the fields and the popup box still describe
    // it; after the loading below, its popup choice and edits would be gone.
    if (current_ > 0) {
        SaveCurrent();
        applyButton->Disable();
        popup_->Refill();
        SyncPopupEntry();
    }
    // List positions count from 0 and tools from 1, so row 0 is tool 1.
    current_ = position + 1;
    std::string menu = kNewTool, command, parameters;
    if (SettingsFile* s = settings()) {
        s->ReadString("TOOL_MENU", key(current_), menu);
        s->ReadString("TOOL_COMMAND", key(current_), command);
        s->ReadString("TOOL_PARAMETER", key(current_), parameters);
    }
    menuField->ChangeValue(guiString(menu));
    commandField->ChangeValue(guiString(command));
    parameterField->ChangeValue(guiString(parameters));
    EnableFields(true);
    applyButton->Disable();
    bool onPopup = false;
    if (SettingsFile* s = settings())
        for (int n : toolPopupNumbers(*s)) onPopup = onPopup || n == current_;
    popupBox->SetValue(onPopup);
    busy_ = 0;
}

void ToolsPanel::OnNew()
{
    busy_ = 1;
    if (current_ > 0) {
        SaveCurrent();
        applyButton->Disable();
    }
    toolList->Append(kNewTool);
    toolList->SetSelection(int(toolList->GetCount()) - 1);
    menuField->ChangeValue(kNewTool);
    // The list already has the new row, so its count is the new tool's number: three rows before
    // give 4. The settings hold nothing under that number until SaveCurrent runs, which is why
    // Apply is enabled at once.
    current_ = int(toolList->GetCount());
    applyButton->Enable();
    EnableFields(true);
    popupBox->SetValue(true);
    popup_->Refill();
    busy_ = 0;
}

void ToolsPanel::OnApply()
{
    if (current_ <= 0) return;
    busy_ = 1;
    SaveCurrent();
    if (current_ <= int(toolList->GetCount())) toolList->SetString(unsigned(current_ - 1), menuField->GetValue());
    popup_->Refill();
    SyncPopupEntry();
    applyButton->Disable();
    busy_ = 0;
}

void ToolsPanel::OnDelete()
{
    if (current_ <= 0) return;
    busy_ = 1;
    // Kept because current_ is cleared first: with 0 there, no handler can save or relabel the
    // tool while it is being removed.
    int n = current_;
    toolList->SetSelection(wxNOT_FOUND);
    current_ = 0;
    applyButton->Disable();
    EnableFields(false);
    popupBox->SetValue(false);
    menuField->ChangeValue(wxEmptyString);
    commandField->ChangeValue(wxEmptyString);
    parameterField->ChangeValue(wxEmptyString);
    if (SettingsFile* s = settings()) toolDelete(*s, n);
    reload();
    // The row goes even when toolDelete had nothing to delete, as with a tool made by New and not
    // yet stored: number 4 against three stored tools.
    if (n <= int(toolList->GetCount())) toolList->Delete(unsigned(n - 1));
    popup_->Refill();
    busy_ = 0;
}

void ToolsPanel::OnBrowse()
{
    // "*": programs seldom have a dot in their names.
    wxString chosen = promptFileSelector("Select an Application Tool", wxEmptyString, wxEmptyString, wxEmptyString, "*",
                                         wxFD_OPEN, this);
    // SetValue, unlike ChangeValue, sends a text event, so OnFieldChanged enables Apply as if the
    // path had been typed. An empty result keeps the old command.
    if (!chosen.empty()) commandField->SetValue(chosen);
}

// Runs for each of the three fields. The list row follows the menu text while it is typed, but the
// settings and the popup lists keep the old text until the tool is saved.
void ToolsPanel::OnFieldChanged()
{
    if (busy_) return;
    applyButton->Enable();
    if (current_ > 0 && current_ <= int(toolList->GetCount()))
        toolList->SetString(unsigned(current_ - 1), menuField->GetValue());
}

// Ticking the box stores nothing by itself; SyncPopupEntry reads it when the tool is applied or
// another is selected.
void ToolsPanel::OnPopupCheck() { applyButton->Enable(); }

void ToolsPanel::OnHelp()
{
    if (!help_) help_ = new ToolParametersFrame;
    help_->Show();
    help_->Raise();
}

// ---- the dialog ------------------------------------------------------------------

ConfigurationsDialog::ConfigurationsDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Configurations", wxPoint(300, 300), wxSize(600, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox")
{
    tabs = new wxNotebook(this, wxID_ANY);
    // Made before the tools panel, which keeps a pointer to it, though its tab comes second.
    popup = new PopupMenuPanel(tabs);
    tools = new ToolsPanel(tabs, popup);
    tabs->AddPage(tools, "Tools", true);
    tabs->AddPage(popup, "Popup Menu");
    okayButton = new wxButton(this, wxID_OK, "Okay");
    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(tabs, 1, wxEXPAND | wxALL, 5);
    box->Add(dialogButtonRow(okayButton, cancelButton), 0, wxEXPAND | wxALL, 10);
    SetSizer(box);
    SetMinClientSize(wxSize(555, 360));
    Fit();
    okayButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkay(); });
    cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { FinishDialog(this, wxID_CANCEL); });
}

void ConfigurationsDialog::OnOkay()
{
    // The tool on show is saved with its popup choice, as Apply would: a
    // new tool whose box is ticked reaches the popup menus too.
    if (tools->CurrentTool() > 0) tools->OnApply();
    FinishDialog(this, wxID_OK);
}

// Closes without saving the fields on show. What Apply, a change of tool or the Popup Menu tab
// stored earlier stays stored.
void ConfigurationsDialog::OnCancel() { FinishDialog(this, wxID_CANCEL); }
