// The helpers the small dialogs share.
#include "gui/guipch.h"

#include "gui/main/dialoghelpers.h"

#include "gui/main/guiplatform.h"

namespace {

void hideAndClose(wxWindow* dialog)
{
    if (!dialog) return;
    dialog->Hide();
    dialog->Close(false);
}

}  // namespace

void OnDialogCloseButton(wxCommandEvent& event)
{
    auto* button = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (button && button->GetParent()) hideAndClose(button->GetParent()->GetParent());
}

void OnDialogBoxCloseButton(wxCommandEvent& event)
{
    auto* button = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (button) hideAndClose(button->GetParent());
}

void FinishDialog(wxDialog* dialog, int code)
{
    dialog->Hide();
    if (dialog->IsModal())
        dialog->EndModal(code);
    else
        dialog->Destroy();
}

void dialogSetPanel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer)
{
    panel->SetSizer(panelSizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    dialog->SetSizer(outer);
}

wxBoxSizer* dialogButtonRow(wxButton* okay, wxButton* cancel, wxButton* left)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (left) row->Add(left);
    row->AddStretchSpacer();
    row->Add(okay, 0, wxRIGHT, 10);
    row->Add(cancel);
    return row;
}

void dialogOkayCancel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer, const std::function<void()>& onOkay,
                      const std::function<void()>& onCancel)
{
    auto* okay = new wxButton(panel, wxID_OK, "Okay");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    panelSizer->Add(dialogButtonRow(okay, cancel), 0, wxEXPAND | wxALL, 10);
    dialogSetPanel(dialog, panel, panelSizer);
    dialog->Fit();
    dialog->SetMinSize(dialog->GetSize());
    okay->Bind(wxEVT_BUTTON, [onOkay](wxCommandEvent&) { onOkay(); });
    cancel->Bind(wxEVT_BUTTON, [onCancel](wxCommandEvent&) { onCancel(); });
    dialog->Bind(wxEVT_CLOSE_WINDOW, [onCancel](wxCloseEvent&) { onCancel(); });
}

int RunDialogOnce(wxDialog* dialog)
{
    CentreOnWorkArea(dialog);
    int code = dialog->ShowModal();
    dialog->Destroy();
    return code;
}
