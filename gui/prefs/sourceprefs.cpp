// The Source File Preferences window.
#include "gui/guipch.h"

#include "gui/prefs/sourceprefs.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/colourpalette.h"
#include "gui/main/sourcefilecache.h"

#include <cstdlib>

// Edits how source text is shown: tab size, line numbers, font size and syntax colours. The panel
// loads the stored values when it is built, keeps the colour names in colours, and enables Apply
// on an edit. Apply and Ok both go through Store, which checks the tab size, writes the settings,
// reloads them and lets the open source windows take up the new values; a repaint follows, and Ok
// then closes the frame. The frame only holds the panel and tells the main frame when it closes.
const char* const SourceFilePreferencesPanel::ColourKeys[SOURCEPREFS_COLOURS] = {
    "text", "keywords", "strings", "comments", "linenum", "precomp", "background", "ibackground"};
// Matched to ColourKeys by position, as are kLabels, colours and colourChoices: index 5 is key
// "precomp", label "PreProcessor", default "FOREST GREEN". A new entry or a change of order has to
// be made in all of them.
const char* const SourceFilePreferencesPanel::ColourDefaults[SOURCEPREFS_COLOURS] = {
    "BLACK", "BLUE", "MAGENTA", "RED", "BLACK", "FOREST GREEN", "WHITE", "DEFAULT"};

namespace {

const char* const kLabels[SOURCEPREFS_COLOURS] = {"Text",         "Keywords",     "Strings",    "Comments",
                                                  "Line Numbers", "PreProcessor", "Background", "Inactive"};
const char* const kTextColours[] = {"BLUE",       "BLACK",   "CYAN",   "FOREST GREEN", "GOLD",  "GREEN", "GREY",
                                    "LIGHT GREY", "MAGENTA", "ORANGE", "RED",          "WHITE", "YELLOW"};
// "DEFAULT" has to stay last: the background choice offers just the first five names, the inactive
// one all six.
const char* const kBackgroundColours[] = {"BLACK", "DIM GREY", "GREY", "LIGHT GREY", "WHITE", "DEFAULT"};
const char* const kFontSizes[] = {"14", "12", "11", "10", "9", "8"};

// n may be smaller than the array, which gives a list of its first n texts.
wxArrayString strings(const char* const* texts, size_t n)
{
    wxArrayString out;
    for (size_t i = 0; i < n; ++i) out.Add(texts[i]);
    return out;
}

}  // namespace

SourceFilePreferencesPanel::SourceFilePreferencesPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    // These values are shown when there is no settings file to read.
    int lineNumbers = 1, tab = 2;
    SettingsFile* s = theMainFrame ? theMainFrame->Settings() : nullptr;
    for (int i = 0; i < SOURCEPREFS_COLOURS; ++i) {
        // The default goes in before the read, so colours[i] holds a name even without a settings
        // file.
        colours[i] = ColourDefaults[i];
        if (s) s->ReadString("COLORS", ColourKeys[i], colours[i]);
    }
    if (s) {
        s->ReadInt("SOURCEFILE", "linenumbers", &lineNumbers);
        s->ReadInt("SOURCEFILE", "tabspace", &tab);
    }

    auto* box = new wxBoxSizer(wxVERTICAL);
    auto* tabLine = new wxBoxSizer(wxHORIZONTAL);
    tabLine->Add(new wxStaticText(this, wxID_ANY, "Tab Size:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    tabField = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", tab));
    tabField->SetMinSize(wxSize(60, -1));
    tabLine->Add(tabField, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(tabLine, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    lineNumbersBox = new wxCheckBox(this, wxID_ANY, "Show Linenumbers");
    lineNumbersBox->SetValue(lineNumbers != 0);
    box->Add(lineNumbersBox, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* fontLine = new wxBoxSizer(wxHORIZONTAL);
    fontLine->Add(new wxStaticText(this, wxID_ANY, "Font Size"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    fontChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              strings(kFontSizes, sizeof kFontSizes / sizeof *kFontSizes));
    // A size that is not in the list, such as 13, leaves the choice without a selection, and Store
    // then keeps that size.
    if (theMainFrame) fontChoice->SetStringSelection(wxString::Format("%d", theMainFrame->SourceFontSize()));
    fontLine->Add(fontChoice, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(fontLine, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* heading = new wxStaticText(this, wxID_ANY, "Syntax Highlighting");
    heading->SetFont(heading->GetFont().Bold());
    box->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* grid = new wxFlexGridSizer(2, 4, 12);
    for (int i = 0; i < SOURCEPREFS_COLOURS; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, kLabels[i]), 0, wxALIGN_CENTER_VERTICAL);
        // Indices 0 to 5 are text colours; 6 is the background, without "DEFAULT"; 7 is the
        // inactive background, with it.
        wxArrayString names = i < 6 ? strings(kTextColours, sizeof kTextColours / sizeof *kTextColours)
                                    : strings(kBackgroundColours, i == 6 ? 5 : 6);
        colourChoices[i] = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
        // A stored name that the list lacks (such as "DEFAULT" for the
        // background) shows no entry and is kept until a choice is made.
        colourChoices[i]->SetStringSelection(guiString(colours[i]));
        // GTK's best size lets the drop-down arrow cover the longest name.
        colourChoices[i]->SetMinSize(wxSize(colourChoices[i]->GetBestSize().x + 24, -1));
        colourChoices[i]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnColourChanged(); });
        grid->Add(colourChoices[i], 0, wxEXPAND);
    }
    box->Add(grid, 0, wxALL, 10);

    okButton = new wxButton(this, wxID_OK, "Ok");
    cancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    applyButton = new wxButton(this, wxID_APPLY, "Apply");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {okButton, cancelButton, applyButton}) {
        b->SetMinSize(wxSize(80, -1));
        buttons->Add(b, 0, wxRIGHT, 10);
    }
    box->Add(buttons, 0, wxALL, 10);
    SetSizer(box);

    tabField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChanged(); });
    lineNumbersBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChanged(); });
    fontChoice->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnChanged(); });
    okButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); });
    applyButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnApply(); });
    // Closing the frame leads to its OnClose, the same path as the window's own close button.
    cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GetParent()->Close(); });
    applyButton->Disable();
}

void SourceFilePreferencesPanel::OnColourChanged()
{
    // Reads all the choices again, not just the one that changed. A choice without a selection is
    // passed over, so its loaded name survives and is what Store writes.
    for (int i = 0; i < SOURCEPREFS_COLOURS; ++i)
        if (colourChoices[i]->GetSelection() != wxNOT_FOUND)
            colours[i] = std::string(colourChoices[i]->GetStringSelection().utf8_str());
    applyButton->Enable();
}

void SourceFilePreferencesPanel::OnChanged() { applyButton->Enable(); }

// Returns true once the values are stored and applied. False means there is no main frame, the tab
// size was refused or the settings were not saved; Apply then stays as it was.
bool SourceFilePreferencesPanel::Store()
{
    if (!theMainFrame) return false;
    int lineNumbers = lineNumbersBox->GetValue() ? 1 : 0;
    int tab = 0;
    // Checked before anything is changed, so a refused entry such as 0 leaves both the main
    // frame's settings and the file untouched.
    if (!mainParseIntInRange(std::string(tabField->GetValue().utf8_str()), 1, SOURCEPREFS_TAB_MAX, &tab)) {
        promptMessage(wxString::Format("The Tab Size must be a whole number from 1 to %d.", SOURCEPREFS_TAB_MAX),
                      "Source File Preferences", wxOK | wxICON_EXCLAMATION, GetParent());
        tabField->SetFocus();
        return false;
    }
    MainSettings& p = theMainFrame->Prefs();
    if (fontChoice->GetSelection() != wxNOT_FOUND)
        p.sourceFontSize = std::atoi(fontChoice->GetStringSelection().utf8_str());
    if (SettingsFile* s = theMainFrame->Settings()) {
        s->WriteInt("SOURCEFILE", "linenumbers", lineNumbers);
        s->WriteInt("SOURCEFILE", "tabspace", tab);
        for (int i = 0; i < SOURCEPREFS_COLOURS; ++i) s->WriteString("COLORS", ColourKeys[i], colours[i]);
        s->WriteInt("SOURCE_FONT", "source_font", p.sourceFontSize);
    }
    // The window stays as it is, with the user's values, when the settings
    // could not be saved (the main frame has said why).
    if (!theMainFrame->ReloadSettings(true)) return false;
    // The palette and the file cache are updated before the windows apply their preferences, so
    // that these find the new colours and tab width in place.
    if (colourPalette && theMainFrame->Settings()) colourPalette->LoadColors(*theMainFrame->Settings());
    // The shared cache measures line widths with the tab width too.
    if (theMainFrame->fileCache) theMainFrame->fileCache->SetTabSize(tab);
    theMainFrame->DrawingWindows().ApplyPreferences();
    theMainFrame->FileBrowsers().ApplyPreferences();
    theMainFrame->HyperGrepWindows().ApplyPreferences();
    theMainFrame->ClassBrowsers().ApplyPreferences();
    applyButton->Disable();
    return true;
}

void SourceFilePreferencesPanel::OnApply()
{
    if (Store()) RefreshSourceViews();
}

void SourceFilePreferencesPanel::OnOk()
{
    // On failure the window stays open so the user can correct the entry or cancel.
    if (!Store()) return;
    RefreshSourceViews();
    GetParent()->Close();
}

// Repaints the windows in the main frame's four source window lists; does nothing without a main
// frame.
void RefreshSourceViews()
{
    if (!theMainFrame) return;
    FrameList* lists[] = {&theMainFrame->DrawingWindows(), &theMainFrame->FileBrowsers(),
                          &theMainFrame->HyperGrepWindows(), &theMainFrame->ClassBrowsers()};
    // At counts from 1 and a null result ends the list: with two windows, n = 3 stops the loop.
    // Refresh(false) repaints without erasing the background first.
    for (FrameList* list : lists)
        for (int n = 1; wxTopLevelWindow* w = list->At(n); ++n) w->Refresh(false);
}

SourceFilePreferencesFrame::SourceFilePreferencesFrame()
    : wxFrame(nullptr, wxID_ANY, "Source File Preferences", wxPoint(300, 300), wxSize(500, 450))
{
    panel = new SourceFilePreferencesPanel(this);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(panel, 1, wxEXPAND);
    SetSizer(box);
    // Fit replaces the initial size with the one the panel needs, and that becomes the minimum, so
    // shrinking the window cannot cut off controls.
    Fit();
    SetMinSize(GetSize());
    Bind(wxEVT_CLOSE_WINDOW, &SourceFilePreferencesFrame::OnClose, this);
}

void SourceFilePreferencesFrame::OnClose(wxCloseEvent&)
{
    Hide();
    // The main frame has to drop its pointer before the window is destroyed. Destroy on a
    // top-level window is deferred until pending events are handled, so a button handler inside
    // the panel may start this close.
    if (theMainFrame) theMainFrame->ForgetSourceFilePreferences(this);
    Destroy();
}
