/*
 * Builds the strip from two labels in a horizontal sizer and answers a right press with a menu
 * built by the SourceTextView, which is also its wx parent.
 */
#include "gui/guipch.h"

#include "gui/main/guiplatform.h"
#include "gui/main/popupmenu.h"
#include "gui/source/sourceviewpanel.h"

#include "gui/source/sourcetextview.h"
#include "gui/main/sourcetoken.h"

SourceViewPanel::SourceViewPanel(SourceTextView* view)
    : wxPanel(view, wxID_ANY, wxPoint(0, 0), wxSize(200, 50), wxTAB_TRAVERSAL, "panel"), view_(view)
{
    SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold());
    fileLabel_ = new wxStaticText(this, wxID_ANY, "File:");
    // Without auto-resize the label keeps the width the sizer gave it when a new path is set, so a
    // long path is ellipsized.
    nameLabel_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START);
    // A sizer, so the larger fonts of the desktop never clip "File:"; the
    // name takes the rest of the strip and loses its start when too long.
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->AddSpacer(10);
    sizer->Add(fileLabel_, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddSpacer(8);
    sizer->Add(nameLabel_, 1, wxALIGN_CENTER_VERTICAL);
    SetSizer(sizer);
    Bind(wxEVT_RIGHT_DOWN, &SourceViewPanel::OnRightDown, this);
}

// The taller of the strip's font and the label, plus 3 pixels: 16 and 19 give 22.
int SourceViewPanel::StripHeight() const { return std::max(GetCharHeight(), fileLabel_->GetBestSize().y) + 3; }

void SourceViewPanel::SetFileName(const std::string& path) { nameLabel_->SetLabel(guiString(path)); }

wxString SourceViewPanel::FileNameText() const { return nameLabel_->GetLabel(); }

void SourceViewPanel::OnRightDown(wxMouseEvent& event)
{
    // No menu unless the view shows a file entity.
    if (view_->fileEntity <= 0) return;
    wxMenu* menu = view_->BuildStripPopup();
    guiPopupMenu(this, *menu, event.GetPosition(), PopupDelivery::Dispatch);
    // The menu is built for this one press and owned here, so it goes once the popup call returns.
    delete menu;
}
