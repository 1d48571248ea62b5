// StatusPanel: the strip below the entity locator: the status message on
// the left and two 32 x 32 pictures on the right telling whether the
// project's database and its selected reports are up to date. Moving the
// mouse over a picture explains it in the message; pressing it opens the
// window that brings it up to date. The pictures are shown only while a
// project is open; without one the panel ignores the mouse.
#ifndef KENWISE_GUI_MAIN_STATUSPANEL_H
#define KENWISE_GUI_MAIN_STATUSPANEL_H

#include "gui/main/freshness.h"

#include <wx/panel.h>

#include <functional>

class wxStaticText;
class wxStaticBitmap;
class wxMouseEvent;

class StatusPanel : public wxPanel {
public:
    explicit StatusPanel(wxWindow* parent);
    void SetMessage(const wxString& text);
    wxString Message() const;
    // Shows the two pictures at 32 by 32 (a project is open), or hides them.
    void ShowPictures(bool show);
    bool PicturesShown() const;
    // The freshness that the pictures and their texts show.
    void SetFreshness(bool databaseFresh, bool reportsFresh, FreshTime databaseTime, size_t modifiedSources);
    bool DatabaseFresh() const { return databaseFresh_; }
    bool ReportsFresh() const { return reportsFresh_; }
    // Whether a database is open (the text shown beside the pictures).
    void SetDatabaseOpen(bool open) { databaseOpen_ = open; }
    // The texts a pointer over each picture shows.
    wxString DatabaseText() const;
    wxString ReportsText() const;

    // Run by a press on the database or the reports picture.
    std::function<void()> onDatabasePress, onReportsPress;

    wxStaticBitmap* DatabasePicture() { return databasePicture_; }
    wxStaticBitmap* ReportsPicture() { return reportPicture_; }

    // What a mouse event over a picture does (also bound to the pictures).
    void OnDatabaseMouse(wxMouseEvent& event);
    void OnReportsMouse(wxMouseEvent& event);

private:
    void OnPanelMouse(wxMouseEvent& event);
    void ShowState();
    void Press(wxStaticBitmap* picture, bool fresh, bool database);

    wxStaticText* message_;
    wxStaticBitmap* databasePicture_;
    wxStaticBitmap* reportPicture_;
    wxBitmap dbFresh_, dbFreshPressed_, dbStale_, dbStalePressed_;
    wxBitmap repFresh_, repFreshPressed_, repStale_, repStalePressed_;
    bool databaseFresh_ = true, reportsFresh_ = true, databaseOpen_ = false;
    FreshTime databaseTime_ = -1;
    size_t modified_ = 0;
    bool pressing_ = false;
};

#endif
