// StatusPanel: the strip below the entity locator: the status message and
// two state pictures (database and report freshness), shown only while a
// project is open.
#ifndef KENWISE_GUI_MAIN_STATUSPANEL_H
#define KENWISE_GUI_MAIN_STATUSPANEL_H

#include <wx/panel.h>

class wxStaticText;
class wxStaticBitmap;

class StatusPanel : public wxPanel {
public:
    explicit StatusPanel(wxWindow *parent);
    void SetMessage(const wxString &text);
    wxString Message() const;
    // Shows the two pictures at 32 by 32, or hides them.
    void ShowPictures(bool show);
    bool PicturesShown() const;

private:
    wxStaticText *message_;
    wxStaticBitmap *databasePicture_;
    wxStaticBitmap *reportPicture_;
};

#endif
