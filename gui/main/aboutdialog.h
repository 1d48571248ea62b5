// AboutDialog: the Help menu's About box: logo, title, notice, version and
// an OK button that dismisses it.
#ifndef KENWISE_GUI_MAIN_ABOUTDIALOG_H
#define KENWISE_GUI_MAIN_ABOUTDIALOG_H

#include <wx/dialog.h>

class AboutDialog : public wxDialog {
public:
    // Builds the box, centred on the work area; the caller shows it (the
    // main frame shows it modally).
    explicit AboutDialog(wxWindow* parent);

private:
    void OnOk(wxCommandEvent& event);
};

#endif
