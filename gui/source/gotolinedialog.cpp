// The Go To Line dialog.
#include "gui/guipch.h"

#include "gui/source/gotolinedialog.h"

#include "gui/source/filebrowserframe.h"
#include "gui/source/sourcetextview.h"

// Builds the form and routes each way out of it to GoTo or Cancel, which both hide the dialog and
// end in Finish. Show and Finish share disabler_, which keeps the other windows disabled for as
// long as it exists.
GoToLineDialog::GoToLineDialog(FileBrowserFrame* frame)
    : wxDialog(frame, wxID_ANY, "Go To Line", wxPoint(300, 300), wxSize(135, 100)), frame_(frame),
      font_(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN))
{
    panel_ = new wxPanel(this);
    panel_->SetFont(font_);
    auto* label = new wxStaticText(panel_, wxID_ANY, "Line:");
    lineField_ =
        new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(115, -1), wxTE_PROCESS_ENTER);
    auto* go = new wxButton(panel_, wxID_OK, "Go To");
    auto* cancel = new wxButton(panel_, wxID_CANCEL, "Cancel");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(lineField_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(go, 0, wxRIGHT, 5);
    buttons->Add(cancel, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxALL, 5);
    panel_->SetSizer(sizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel_, 1, wxEXPAND);
    SetSizerAndFit(outer);
    go->SetDefault();
    go->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { GoTo(); });
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); });
    lineField_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { GoTo(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
    // The hook sees a key before the focused control does; without Skip, typing would not reach
    // the field.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Cancel();
        else
            event.Skip();
    });
}

bool GoToLineDialog::Show(bool show)
{
    // Modal towards the rest of the program without a nested event loop.
    if (show && !disabler_) disabler_.reset(new wxWindowDisabler(this));
    // Released before hiding, so that one of the program's own windows can take the activation.
    if (!show) disabler_.reset();
    bool changed = wxDialog::Show(show);
    if (show) lineField_->SetFocus();
    return changed;
}

void GoToLineDialog::GoTo()
{
    if (finished_) return;
    long line = 0;
    // " 12 " gives 12. "12a" fails as a whole and gives 0, set again here because ToLong may store
    // a value even when it fails.
    if (!lineField_->GetValue().Trim().Trim(false).ToLong(&line)) line = 0;
    Hide();
    // The weak reference turns null if the frame is destroyed first.
    if (frame_ && frame_->View()) {
        frame_->View()->GoToLine(line, false);
        frame_->View()->Refresh(false);
    }
    Finish();
}

void GoToLineDialog::Cancel()
{
    Hide();
    Finish();
}

void GoToLineDialog::Finish()
{
    if (finished_) return;
    finished_ = true;
    disabler_.reset();
    // Deletion of a top-level window is deferred, so the handler still running can return;
    // finished_ stops later events until then.
    Destroy();
}
