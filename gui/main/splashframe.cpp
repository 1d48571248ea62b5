// The splash window and the texts it shares with the About box.
#include "gui/guipch.h"

#include "foundation/version.h"
#include "gui/main/splashframe.h"

#include "gui/main/mainframe.h"

#include "gui/main/kenwise_logo.xpm"

const char* const kenwiseTitle = "Kenwise for C++";
const char* const kenwiseNotice = "Source analysis and browsing for C and C++";

wxBitmap kenwiseLogo() { return wxBitmap(kenwise_logo_xpm); }

namespace {

wxStaticText* kenwiseText(wxWindow* parent, const wxString& text, const wxFont& font)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL,
                                   "message");
    label->SetFont(font);
    // GTK reports the label's size in its old font until it is shown; the
    // text's own extent in the new font keeps the sizers from cutting it.
    wxSize extent = label->GetTextExtent(text);
    label->SetMinSize(wxSize(extent.x + 4, extent.y + 2));
    return label;
}

}  // namespace

wxBoxSizer* kenwiseBrandBox(wxWindow* panel)
{
    wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    panel->SetFont(font);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddStretchSpacer();
    box->AddSpacer(20);
    box->Add(new wxStaticBitmap(panel, wxID_ANY, kenwiseLogo()), 0, wxALIGN_CENTER_HORIZONTAL);
    box->AddSpacer(20);
    int flags = wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM;
    box->Add(kenwiseText(panel, kenwiseTitle, font.Bold().Larger()), 0, flags, 10);
    box->Add(kenwiseText(panel, kenwiseNotice, font), 0, flags, 10);
    box->Add(kenwiseText(panel, wxString("Version: ") + versionText(), font), 0, flags, 10);
    return box;
}

SplashFrame::SplashFrame()
    : wxFrame(nullptr, wxID_ANY, wxEmptyString, wxPoint(300, 300), wxDefaultSize,
              wxSTAY_ON_TOP | wxBORDER_RAISED | wxFRAME_NO_TASKBAR, "frame")
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    panel->SetBackgroundColour(*wxWHITE);
    wxBoxSizer* box = kenwiseBrandBox(panel);
    box->AddSpacer(20);
    box->AddStretchSpacer();
    panel->SetSizer(box);
    auto* frameBox = new wxBoxSizer(wxVERTICAL);
    // A dark edge: without a window manager nothing else frames the splash.
    SetBackgroundColour(wxColour(0x13, 0x31, 0x5C));
    frameBox->Add(panel, 1, wxEXPAND | wxALL, 2);
    SetSizer(frameBox);
    // 300 x 400 is the least size, room for the logo and its texts; larger
    // fonts grow it.
    SetMinClientSize(wxSize(300, 400));
    Fit();
    Centre(wxBOTH);

    wxWindowList parts = panel->GetChildren();
    parts.push_back(panel);
    for (wxWindow* w : parts) {
        w->Bind(wxEVT_MOTION, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_LEFT_DOWN, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_RIGHT_DOWN, &SplashFrame::OnMouse, this);
        w->Bind(wxEVT_MIDDLE_DOWN, &SplashFrame::OnMouse, this);
    }
    Bind(wxEVT_CLOSE_WINDOW, &SplashFrame::OnClose, this);
}

void SplashFrame::OnMouse(wxMouseEvent& event)
{
    // Before the main frame exists the splash is all there is to see.
    if (theMainFrame) Hide();
    event.Skip();
}

void SplashFrame::OnClose(wxCloseEvent&) { Destroy(); }
