// GoToLineDialog: asks a File Browser's user for a line number and moves the
// browser's view to it. It is shown without a nested event loop; while it
// is open every other window is disabled, and it destroys itself when one
// of its buttons is pressed or it is closed.
#ifndef KENWISE_GUI_SOURCE_GOTOLINEDIALOG_H
#define KENWISE_GUI_SOURCE_GOTOLINEDIALOG_H

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <memory>

class FileBrowserFrame;
class wxPanel;
class wxTextCtrl;

class GoToLineDialog : public wxDialog {
public:
    explicit GoToLineDialog(FileBrowserFrame* frame);

    // "Go To": the text read as a decimal number (0 when it is not one) is
    // the line the view goes to, unmarked; then the dialog goes.
    void GoTo();
    void Cancel();
    wxTextCtrl* LineField() { return lineField_; }
    bool Show(bool show = true) override;

private:
    void Finish();

    wxPanel* panel_ = nullptr;
    wxWeakRef<FileBrowserFrame> frame_;
    wxTextCtrl* lineField_ = nullptr;
    wxFont font_;
    std::unique_ptr<wxWindowDisabler> disabler_;
    bool finished_ = false;
};

#endif
