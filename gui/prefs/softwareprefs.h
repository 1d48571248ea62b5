// SoftwarePreferencesDialog: "Software Preferences", the programs that show
// HTML, text and PDF documents and whether the main views open with a
// database. Okay puts the values into the main frame and writes
// "HTML_BROWSER", "TEXT_BROWSER", "PDF_BROWSER", "SOURCE_EDITOR" and
// "MAIN_VIEWS_ONOPEN"; a program that is not chosen is stored as one blank
// (which reads back as none) and the documents then open by their type.
#ifndef KENWISE_GUI_PREFS_SOFTWAREPREFS_H
#define KENWISE_GUI_PREFS_SOFTWAREPREFS_H

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

class SoftwarePreferencesDialog : public wxDialog {
public:
    explicit SoftwarePreferencesDialog(wxWindow* parent);

    // The Browse buttons: a chosen program replaces the field's text.
    void OnBrowseHtml();
    void OnBrowseText();
    void OnBrowsePdf();
    void OnOkay();
    void OnCancel();

    wxTextCtrl *htmlField, *textField, *pdfField;
    wxCheckBox* mainViewsBox;
};

#endif
