// BannerDialog: "Printing Page Banners Preferences", the header and footer
// texts that every printout prints and whether each is printed. Okay puts
// them into the main frame at once (printouts read them from there) and
// writes "BANNER_TEXT" and "USE_BANNER" "header" and "footer"; Cancel
// changes nothing.
#ifndef KENWISE_GUI_PREFS_BANNERSDIALOG_H
#define KENWISE_GUI_PREFS_BANNERSDIALOG_H

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

class BannerDialog : public wxDialog {
public:
    explicit BannerDialog(wxWindow* parent);

    void OnOkay();
    void OnCancel();

    wxTextCtrl *headerField, *footerField;
    wxCheckBox *headerBox, *footerBox;
};

#endif
