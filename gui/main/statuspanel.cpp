// The status strip below the entity locator.
#include "gui/guipch.h"

#include "gui/main/statuspanel.h"

#include <wx/statbmp.h>

#include "gui/main/statuspictures.xpm"

// Keeps a one-line message and two state pictures in step with what the owner last reported.
// SetFreshness stores the state and ShowState turns it into bitmaps, while the mouse handlers turn
// the same state into message text or, on a press, into a call of the owner's callback. Whether
// the pictures are shown doubles as the test for an open project, so the mouse changes nothing
// until ShowPictures(true).
StatusPanel::StatusPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY), dbFresh_(status_db_fresh_xpm), dbFreshPressed_(status_db_fresh_pressed_xpm),
      dbStale_(status_db_stale_xpm), dbStalePressed_(status_db_stale_pressed_xpm), repFresh_(status_reports_fresh_xpm),
      repFreshPressed_(status_reports_fresh_pressed_xpm), repStale_(status_reports_stale_xpm),
      repStalePressed_(status_reports_stale_pressed_xpm)
{
    message_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_END | wxST_NO_AUTORESIZE);
    // A long message is cut with "..." before the pictures: a label that
    // resized itself to its text, or asked the sizer for its whole width,
    // would run under them.
    message_->SetMinSize(wxSize(40, -1));
    wxSize pic(32, 32);
    databasePicture_ = new wxStaticBitmap(this, wxID_ANY, dbFresh_);
    reportPicture_ = new wxStaticBitmap(this, wxID_ANY, repFresh_);
    databasePicture_->SetMinSize(pic);
    reportPicture_->SetMinSize(pic);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(message_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row->Add(databasePicture_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(reportPicture_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->SetMinSize(wxSize(-1, 34));
    SetSizer(row);
    ShowPictures(false);

    // Mouse events do not travel from a child window up to its parent, so the label and the panel
    // need bindings of their own; without them a picture's explanation would stay after the
    // pointer left it.
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_ENTER_WINDOW}) {
        databasePicture_->Bind(type, &StatusPanel::OnDatabaseMouse, this);
        reportPicture_->Bind(type, &StatusPanel::OnReportsMouse, this);
        Bind(type, &StatusPanel::OnPanelMouse, this);
        message_->Bind(type, &StatusPanel::OnPanelMouse, this);
    }
}

void StatusPanel::SetMessage(const wxString& text)
{
    message_->SetLabel(text);
    // The label may be cut short, so the tooltip carries the whole text.
    message_->SetToolTip(text);
}

wxString StatusPanel::Message() const { return message_->GetLabel(); }

void StatusPanel::ShowPictures(bool show)
{
    databasePicture_->Show(show);
    reportPicture_->Show(show);
    // Hidden windows take no room in a sizer, so the row is laid out again and the message gains
    // or gives up the pictures' width.
    Layout();
}

// ShowPictures switches both pictures together, so asking one answers for both.
bool StatusPanel::PicturesShown() const { return databasePicture_->IsShown(); }

void StatusPanel::SetFreshness(bool databaseFresh, bool reportsFresh, FreshTime databaseTime, size_t modifiedSources)
{
    databaseFresh_ = databaseFresh;
    reportsFresh_ = reportsFresh;
    databaseTime_ = databaseTime;
    modified_ = modifiedSources;
    ShowState();
}

void StatusPanel::ShowState()
{
    databasePicture_->SetBitmap(databaseFresh_ ? dbFresh_ : dbStale_);
    reportPicture_->SetBitmap(reportsFresh_ ? repFresh_ : repStale_);
}

wxString StatusPanel::DatabaseText() const
{
    return wxString::FromUTF8(freshDatabaseText(databaseFresh_, databaseTime_, modified_));
}

wxString StatusPanel::ReportsText() const { return wxString::FromUTF8(freshReportsText(reportsFresh_, databaseTime_)); }

void StatusPanel::Press(wxStaticBitmap* picture, bool fresh, bool database)
{
    // The pressed picture shows only while the window it opens is made or
    // raised; a press that arrives meanwhile is dropped.
    if (pressing_) return;
    pressing_ = true;
    picture->SetBitmap(database ? (fresh ? dbFreshPressed_ : dbStalePressed_)
                                : (fresh ? repFreshPressed_ : repStalePressed_));
    // Update paints at once; otherwise the pressed bitmap would wait for the event loop and might
    // not be seen before the action is over.
    picture->Update();
    const std::function<void()>& action = database ? onDatabasePress : onReportsPress;
    if (action) action();
    // The action may have called SetFreshness, so the picture is chosen from the fields again and
    // not from the fresh argument, which holds the state before the press.
    ShowState();
    pressing_ = false;
}

void StatusPanel::OnDatabaseMouse(wxMouseEvent& event)
{
    if (!PicturesShown()) return;
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        Press(databasePicture_, databaseFresh_, true);
    else
        SetMessage(DatabaseText());
}

void StatusPanel::OnReportsMouse(wxMouseEvent& event)
{
    if (!PicturesShown()) return;
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        Press(reportPicture_, reportsFresh_, false);
    else
        SetMessage(ReportsText());
}

void StatusPanel::OnPanelMouse(wxMouseEvent& event)
{
    event.Skip();
    // A click on the strip leaves the message alone; motion or entry replaces it, with the hint
    // while a database is open and otherwise with an empty text.
    if (!PicturesShown() || event.GetEventType() == wxEVT_LEFT_DOWN) return;
    SetMessage(databaseOpen_ ? "Right Click Over an Entity for More Options" : "");
}
