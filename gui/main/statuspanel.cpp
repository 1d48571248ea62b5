// The status strip below the entity locator.
#include "gui/guipch.h"

#include "gui/main/statuspanel.h"

#include <wx/artprov.h>
#include <wx/statbmp.h>

StatusPanel::StatusPanel(wxWindow *parent) : wxPanel(parent, wxID_ANY)
{
    message_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxST_ELLIPSIZE_END);
    wxSize pic(32, 32);
    databasePicture_ = new wxStaticBitmap(this, wxID_ANY,
                                          wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_OTHER, pic));
    reportPicture_ = new wxStaticBitmap(this, wxID_ANY,
                                        wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_OTHER, pic));
    databasePicture_->SetMinSize(pic);
    reportPicture_->SetMinSize(pic);
    auto *row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(message_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row->Add(databasePicture_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->Add(reportPicture_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->SetMinSize(wxSize(-1, 34));
    SetSizer(row);
    ShowPictures(false);
}

void StatusPanel::SetMessage(const wxString &text)
{
    message_->SetLabel(text);
    message_->SetToolTip(text);
}

wxString StatusPanel::Message() const
{
    return message_->GetLabel();
}

void StatusPanel::ShowPictures(bool show)
{
    databasePicture_->Show(show);
    reportPicture_->Show(show);
    Layout();
}

bool StatusPanel::PicturesShown() const
{
    return databasePicture_->IsShown();
}
