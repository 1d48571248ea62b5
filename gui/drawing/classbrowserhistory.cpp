/*
 * Turns a position in the browse history into the state of two arrow buttons and passes their
 * clicks on to the owning browser. UpdateButtons keeps that state in two flags, which the hover
 * text and the click methods check too, so a direct call obeys the same limits as a real click.
 * The panel holds no history of its own: whoever moves through it must report the new position and
 * count here.
 */
#include "gui/drawing/classbrowserhistory.h"

#include "gui/drawing/classbrowserframe.h"

#include <wx/bmpbuttn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// clang-format off
const char* const xpm_back[] = {
    "16 16 2 1",
    ". c None",
    "# c #000000",
    "................",
    "................",
    "......#.........",
    ".....##.........",
    "....###.........",
    "...####.........",
    "..##########....",
    ".###########....",
    ".###########....",
    "..##########....",
    "...####.........",
    "....###.........",
    ".....##.........",
    "......#.........",
    "................",
    "................",
};
// clang-format on

wxBitmap arrow(bool forward)
{
    // The bitmap goes through wxImage because that is where Mirror is; flipping the left arrow
    // horizontally lets one pixel table serve both buttons.
    wxImage img = wxBitmap(xpm_back).ConvertToImage();
    if (forward) img = img.Mirror(true);
    return wxBitmap(img);
}

}  // namespace

ClassBrowserHistoryPanel::ClassBrowserHistoryPanel(ClassBrowserFrame* frame)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(-1, kHeight), wxTAB_TRAVERSAL, "panel"), frame_(frame)
{
    SetFont(frame->GetFont());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    help_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    row->Add(help_, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT, 10);
    back_ = new wxBitmapButton(this, wxID_ANY, arrow(false), wxDefaultPosition, wxSize(kHeight + 6, kHeight));
    forward_ = new wxBitmapButton(this, wxID_ANY, arrow(true), wxDefaultPosition, wxSize(kHeight + 6, kHeight));
    back_->SetToolTip("View Previously Selected Class");
    forward_->SetToolTip("View The Next Selected Class");
    row->Add(back_, 0, wxALIGN_CENTRE_VERTICAL);
    row->Add(forward_, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    SetSizer(row);
    back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickBack(); });
    forward_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ClickForward(); });
    // Skip passes the event on, so that the button still does its own pointer tracking.
    back_->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) { Hover(1), e.Skip(); });
    forward_->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& e) { Hover(2), e.Skip(); });
    back_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) { Hover(0), e.Skip(); });
    forward_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) { Hover(0), e.Skip(); });
    // Starts as a history of one class, which leaves both buttons off until UpdateButtons is
    // called with real numbers.
    UpdateButtons(0, 1);
}

void ClassBrowserHistoryPanel::UpdateButtons(int p, int n)
{
    // With n = 3, p = 0 allows Forward alone, p = 1 both and p = 2 Back alone; with n of 0 or 1
    // both are off.
    backOn_ = n > 1 && p > 0;
    forwardOn_ = n > 1 && p < n - 1;
    back_->Enable(backOn_);
    forward_->Enable(forwardOn_);
}

wxString ClassBrowserHistoryPanel::HelpText() const { return help_->GetLabel(); }

void ClassBrowserHistoryPanel::Hover(int button)
{
    if (button == 1 && backOn_)
        help_->SetLabel("View Previously Selected Class");
    else if (button == 2 && forwardOn_)
        help_->SetLabel("View The Next Selected Class");
    else
        help_->SetLabel(wxEmptyString);
}

void ClassBrowserHistoryPanel::ClickBack()
{
    if (backOn_) frame_->Back();
}

void ClassBrowserHistoryPanel::ClickForward()
{
    if (forwardOn_) frame_->Forward();
}
