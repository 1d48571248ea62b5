// The library selection dialog.
#include "gui/guipch.h"

#include "gui/prefs/librarydialog.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"

#include <wx/scrolwin.h>

// Lets the user tick libraries of the open database and turns the ticks into library numbers for
// the main frame. The names come from the engine, which counts from 1, while names and boxes count
// from 0, so box i stands for library i + 1 throughout. Okay passes the selection to the main
// frame, reloads the database's entities and then rewrites the stored startup choice. Cancel and
// the window's close button end the dialog without doing any of this.
std::vector<std::string> libraryNames()
{
    std::vector<std::string> out;
    int count = engine::libraryCount();
    for (int n = 1; n <= count; ++n) out.push_back(engine::libraryName(n));
    return out;
}

LibrarySelectionDialog::LibrarySelectionDialog(wxWindow* parent) : LibrarySelectionDialog(parent, libraryNames()) {}

LibrarySelectionDialog::LibrarySelectionDialog(wxWindow* parent, const std::vector<std::string>& libraries)
    : wxDialog(parent, wxID_ANY, "View Entities From The Following Selected Libraries", wxPoint(300, 300),
               wxSize(500, 400), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox"),
      names(libraries)
{
    Build();
}

void LibrarySelectionDialog::Build()
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* box = new wxBoxSizer(wxVERTICAL);
    wxCheckBox* standard = nullptr;
    list = new wxScrolledWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(450, 250), wxVSCROLL | wxBORDER_THEME);
    auto* listBox = new wxBoxSizer(wxVERTICAL);
    for (size_t i = 0; i < names.size(); ++i) {
        wxCheckBox* b;
        // The first "standard" gets the separate box, placed on the panel because it sits outside
        // the scrolled list; a second library of that name would become an ordinary row.
        if (names[i] == "standard" && standardIndex < 0) {
            standardIndex = int(i);
            b = standard = new wxCheckBox(panel, wxID_ANY, "View entities from Standard Library");
        } else {
            b = new wxCheckBox(list, wxID_ANY, guiString(names[i]));
            listBox->Add(b, 0, wxLEFT | wxTOP, 6);
        }
        // Both kinds of box go in here, which keeps boxes in step with names; the number
        // conversions and standardIndex rely on that.
        boxes.push_back(b);
    }
    list->SetSizer(listBox);
    // Scrolling moves the list by whole rows.
    int row = list->GetCharHeight() * 3 / 2 + 6;
    list->SetScrollRate(0, row);
    if (standard) box->Add(standard, 0, wxLEFT | wxTOP, 25);
    box->Add(new wxStaticText(panel, wxID_ANY, "View the Following Selected Application Libraries"), 0, wxLEFT | wxTOP,
             25);
    box->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 25);
    auto* selectAll = new wxButton(panel, wxID_ANY, "Select All");
    auto* okay = new wxButton(panel, wxID_OK, "Okay");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    box->Add(dialogButtonRow(okay, cancel, selectAll), 0, wxEXPAND | wxALL, 25);
    dialogSetPanel(this, panel, box);
    SetSize(wxSize(500, 400));
    SetMinSize(wxSize(500, 400));
    Layout();
    list->FitInside();

    // Library 3 ticks boxes[2]. Numbers beyond the list are skipped, since the caller may have
    // supplied a different set of names.
    if (theMainFrame)
        for (int n : theMainFrame->SelectedLibraries())
            if (n >= 1 && size_t(n) <= boxes.size()) boxes[size_t(n - 1)]->SetValue(true);

    selectAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); });
    okay->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkay(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { FinishDialog(this, wxID_CANCEL); });
}

void LibrarySelectionDialog::OnSelectAll()
{
    // With no standard library standardIndex is -1, which equals no position, so every box gets
    // ticked.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (int(i) != standardIndex) boxes[i]->SetValue(true);
}

std::vector<int> LibrarySelectionDialog::Selection() const
{
    // Ticks at positions 0 and 2 give {1, 3}.
    std::vector<int> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->GetValue()) out.push_back(int(i) + 1);
    return out;
}

bool LibrarySelectionDialog::OnOkay()
{
    std::vector<int> selected = Selection();
    if (selected.empty()) {
        promptMessage("Must Select At Least One Library To Continue", "Nothing Selected", wxOK | wxICON_INFORMATION,
                      this);
        return false;
    }
    if (promptMessage("Close all Windows and Open Selected Libraries", wxEmptyString, wxOK | wxCANCEL | wxICON_QUESTION,
                      this) != wxOK)
        return false;
    Hide();
    if (theMainFrame) {
        theMainFrame->SetStatusText("Loading Entities for Selected Libraries");
        wxBusyCursor wait;
        // The selection must be set before the reload, which loads the entities for it.
        theMainFrame->SetLibrarySelection(selected);
        theMainFrame->ReloadDatabase();
        StoreStartupLibraries();
        theMainFrame->SetStatusText("Right Click Over an Entity for More Options");
    }
    FinishDialog(this, wxID_OK);
    return true;
}

void LibrarySelectionDialog::OnCancel() { FinishDialog(this, wxID_CANCEL); }

void LibrarySelectionDialog::StoreStartupLibraries()
{
    if (!theMainFrame || !theMainFrame->Settings()) return;
    SettingsFile& s = *theMainFrame->Settings();
    const std::string& database = theMainFrame->DatabaseFileName();
    // Every key of this database goes, also one left beyond a gap, so the
    // stored choice is exactly the one made now.
    std::vector<std::string> old;
    // The prefix alone is not enough to identify a database: for "a", the key "a_b_0" also starts
    // with "a_", but the rest, "b_0", is not all digits, so the key of database "a_b" is kept.
    std::string prefix = database + "_";
    for (const char* k = s.FirstKey("LIBRARIES_AT_STARTUP"); k; k = s.NextKey()) {
        std::string key = k;
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
            key.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            old.push_back(key);
    }
    // Deleting waits until the FirstKey/NextKey walk has ended, so the section does not change
    // under it.
    for (const std::string& key : old) s.DeleteKey("LIBRARIES_AT_STARTUP", key);
    // k counts the keys written, not the boxes, so ticks at positions 0 and 2 become "_0" and "_1"
    // without a gap.
    int k = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->GetValue())
            s.WriteString("LIBRARIES_AT_STARTUP", database + "_" + std::to_string(k++),
                          int(i) == standardIndex ? std::string("standard") : names[i]);
    theMainFrame->ReloadSettings();
}
