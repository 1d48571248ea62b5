// NoteWindow: a message that holds nothing up. It looks like a message box
// (icon, text, OK) but is not modal: the program goes on serving while it
// is open, and the user reads it and closes it when they like. What a
// client's command has to say goes here, so that an editor that sent the
// command is never kept waiting on somebody's OK.
//
// One note at a time: a new one replaces the text and title of the note
// that is open (and brings it to the front) instead of stacking windows.
#ifndef KENWISE_GUI_MAIN_NOTEWINDOW_H
#define KENWISE_GUI_MAIN_NOTEWINDOW_H

#include <wx/dialog.h>

class wxStaticBitmap;
class wxStaticText;

class NoteWindow : public wxDialog {
public:
    // Shows the note over `parent` (style: the wxICON_* flag of its icon,
    // information when none) and returns at once; the note ends with its
    // parent.
    static NoteWindow* Say(wxWindow* parent, const wxString& message, const wxString& caption, long style);
    // The note open now, or null.
    static NoteWindow* Current();
    wxString Text() const;

private:
    explicit NoteWindow(wxWindow* parent);
    ~NoteWindow() override;
    void Set(const wxString& message, const wxString& caption, long style);
    void OnOk(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxStaticBitmap* icon_ = nullptr;
    wxStaticText* text_ = nullptr;
};

#endif
