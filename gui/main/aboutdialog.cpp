// The About box.
#include "gui/guipch.h"

#include "gui/main/aboutdialog.h"

#include "gui/main/guiplatform.h"
#include "gui/main/splashframe.h"

AboutDialog::AboutDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About", wxPoint(300, 300), wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxCLOSE_BOX, "dialog")
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    wxBoxSizer* box = kenwiseBrandBox(panel);
    auto* ok = new wxButton(panel, wxID_OK, "OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    ok->SetMinSize(wxSize(60, 25));
    ok->SetDefault();
    ok->Bind(wxEVT_BUTTON, &AboutDialog::OnOk, this);
    box->AddSpacer(10);
    box->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 14);
    box->AddStretchSpacer();
    panel->SetSizer(box);
    auto* dialogBox = new wxBoxSizer(wxVERTICAL);
    dialogBox->Add(panel, 1, wxEXPAND);
    SetSizer(dialogBox);
    SetMinClientSize(wxSize(300, 370));
    Fit();
    CentreOnWorkArea(this);
}

void AboutDialog::OnOk(wxCommandEvent&)
{
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}
