#include "gui/guipch.h"

#include "gui/source/sourceviewpanel.h"

#include "gui/source/sourcetextview.h"
#include "gui/source/sourcetoken.h"

SourceViewPanel::SourceViewPanel(SourceTextView *view)
    : wxPanel(view, wxID_ANY, wxPoint(0, 0), wxSize(200, 50), wxTAB_TRAVERSAL, "panel"),
      view_(view) {
  SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold());
  fileLabel_ = new wxStaticText(this, wxID_ANY, "File:", wxPoint(10, 0));
  nameLabel_ = new wxStaticText(this, wxID_ANY, "", wxPoint(7 * view->CharWidth() + 2, 0),
                                wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_START);
  // The name may be long: give it the rest of the strip whatever its width.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &e) {
    int x = std::max(fileLabel_->GetPosition().x + fileLabel_->GetBestSize().x + 8,
                     7 * view_->CharWidth() + 2);
    nameLabel_->SetSize(x, 0, std::max(1, GetClientSize().x - x - 4), StripHeight() - 3);
    e.Skip();
  });
  Bind(wxEVT_RIGHT_DOWN, &SourceViewPanel::OnRightDown, this);
}

int SourceViewPanel::StripHeight() const {
  return std::max(GetCharHeight(), fileLabel_->GetBestSize().y) + 3;
}

void SourceViewPanel::SetFileName(const std::string &path) {
  nameLabel_->SetLabel(sourceToWx(path));
}

wxString SourceViewPanel::FileNameText() const { return nameLabel_->GetLabel(); }

void SourceViewPanel::OnRightDown(wxMouseEvent &event) {
  if (view_->fileEntity <= 0) return;
  wxMenu *menu = view_->BuildStripPopup();
  PopupMenu(menu, event.GetPosition());
  delete menu;
}
