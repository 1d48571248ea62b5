// SourceFilePreferencesFrame: the "Source File Preferences" window: tab
// size, line numbers, font size and the syntax colours of every source text
// view. Ok and Apply write "SOURCEFILE" ("linenumbers", "tabspace"), the
// eight "COLORS" names and "SOURCE_FONT" "source_font", reload the settings
// and the colour palette, and make every open drawing window, File Browser,
// Hyper Grep window and class browser apply them to its source view at once.
// The main frame keeps the one window from its first show until it closes.
#ifndef KENWISE_GUI_PREFS_SOURCEPREFS_H
#define KENWISE_GUI_PREFS_SOURCEPREFS_H

#include <wx/frame.h>
#include <wx/panel.h>

#include <string>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

enum { SOURCEPREFS_COLOURS = 8, SOURCEPREFS_TAB_MAX = 64 };

class SourceFilePreferencesPanel : public wxPanel {
public:
    explicit SourceFilePreferencesPanel(wxWindow* parent);

    // The colour keys of "COLORS" in the order of the choices, with their
    // defaults.
    static const char* const ColourKeys[SOURCEPREFS_COLOURS];
    static const char* const ColourDefaults[SOURCEPREFS_COLOURS];

    // Writes the preferences, reloads settings and palette, and has every
    // source view apply them; disables Apply. A tab size that is not a whole
    // number from 1 to 64, or settings that cannot be saved, are said and
    // leave the window as it is (false).
    bool Store();
    void OnColourChanged();
    void OnChanged();
    void OnApply();
    void OnOk();

    wxTextCtrl* tabField;
    wxCheckBox* lineNumbersBox;
    wxChoice* fontChoice;
    wxChoice* colourChoices[SOURCEPREFS_COLOURS];
    wxButton *okButton, *cancelButton, *applyButton;
    std::string colours[SOURCEPREFS_COLOURS];
};

class SourceFilePreferencesFrame : public wxFrame {
public:
    SourceFilePreferencesFrame();
    SourceFilePreferencesPanel* panel;

private:
    void OnClose(wxCloseEvent& event);
};

// Repaints the source view of every open source window.
void RefreshSourceViews();

#endif
