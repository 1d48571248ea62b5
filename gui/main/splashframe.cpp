// The splash window and the texts it shares with the About box.
#include "gui/guipch.h"

#include "gui/main/splashframe.h"

#include "gui/main/mainframe.h"

#include "gui/main/kenwise_logo.xpm"

const char *const kenwiseTitle = "Kenwise for C++";
const char *const kenwiseNotice = "Source analysis and browsing for C and C++";
const char *const kenwiseVersion = "1.2.6b";

wxBitmap kenwiseLogo()
{
    return wxBitmap(kenwise_logo_xpm);
}

wxStaticText *kenwiseText(wxWindow *parent, const wxString &text, const wxFont &font)
{
    auto *label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL, "message");
    label->SetFont(font);
    // GTK reports the label's size in its old font until it is shown; the
    // text's own extent in the new font keeps the sizers from cutting it.
    wxSize extent = label->GetTextExtent(text);
    label->SetMinSize(wxSize(extent.x + 4, extent.y + 2));
    return label;
}

SplashFrame::SplashFrame()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(300, 300), wxDefaultSize,
              wxSTAY_ON_TOP | wxBORDER_RAISED | wxFRAME_NO_TASKBAR, "frame")
{
    auto *panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                              "panel");
    wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    panel->SetFont(font);
    panel->SetBackgroundColour(*wxWHITE);

    auto *logo = new wxStaticBitmap(panel, wxID_ANY, kenwiseLogo());
    auto *title = kenwiseText(panel, kenwiseTitle, font.Bold().Larger());
    auto *notice = kenwiseText(panel, kenwiseNotice, font);
    auto *version = kenwiseText(panel, wxString("Version: ") + kenwiseVersion, font);
    for (wxWindow *w : {static_cast<wxWindow *>(logo), static_cast<wxWindow *>(title),
                        static_cast<wxWindow *>(notice), static_cast<wxWindow *>(version),
                        static_cast<wxWindow *>(panel)})
    {
        w->Bind(wxEVT_MOTION, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_LEFT_DOWN, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_RIGHT_DOWN, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_MIDDLE_DOWN, &SplashFrame::OnMouse, this);
    }

    auto *box = new wxBoxSizer(wxVERTICAL);
    box->AddStretchSpacer();
    box->AddSpacer(25);
    box->Add(logo, 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(30);
    box->Add(title, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 12);
    box->AddSpacer(10);
    box->Add(notice, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 12);
    box->AddSpacer(10);
    box->Add(version, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 12);
    box->AddSpacer(25);
    box->AddStretchSpacer();
    panel->SetSizer(box);
    auto *frameBox = new wxBoxSizer(wxVERTICAL);
    frameBox->Add(panel, 1, wxEXPAND);
    SetSizer(frameBox);
    // The fixed 300 x 400 of the design is the least size; larger fonts grow it.
    SetMinClientSize(wxSize(300, 400));
    Fit();
    Centre(wxBOTH);
    Bind(wxEVT_CLOSE_WINDOW, &SplashFrame::OnClose, this);
}

void SplashFrame::OnMouse(wxMouseEvent &event)
{
    // Before the main frame exists the splash is all there is to see.
    if (theMainFrame)
        Hide();
    event.Skip();
}

void SplashFrame::OnClose(wxCloseEvent &)
{
    Destroy();
}
