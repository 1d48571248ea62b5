// What the small dialogs share: the close buttons, the way a dialog made
// for one use ends, and the layout of a panel over an Okay/Cancel row.
#ifndef KENWISE_GUI_MAIN_DIALOGHELPERS_H
#define KENWISE_GUI_MAIN_DIALOGHELPERS_H

#include <functional>

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxDialog;
class wxSizer;
class wxWindow;

// Button handlers shared by the dialogs: hide the dialog that holds the
// button (its grandparent when the button sits on a panel inside the dialog,
// its parent when the dialog holds it directly) and ask it to close without
// force, so the dialog's own close handler decides.
void OnDialogCloseButton(wxCommandEvent& event);
void OnDialogBoxCloseButton(wxCommandEvent& event);
// Ends a dialog that is created anew for each use: hidden, then its modal
// loop ended with the code, or destroyed when it is not modal.
void FinishDialog(wxDialog* dialog, int code);
// The layout every small dialog shares: its panel filling it with the
// panel's sizer, and a button row of an optional button on the left, then
// Okay and Cancel on the right.
void dialogSetPanel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer);
wxBoxSizer* dialogButtonRow(wxButton* okay, wxButton* cancel, wxButton* left = nullptr);
// Ends a preferences dialog's layout: adds the Okay and Cancel row to the
// panel's sizer, fits the dialog to it (its smallest size), and binds Okay
// to onOkay and Cancel and the close box to onCancel.
void dialogOkayCancel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer, const std::function<void()>& onOkay,
                      const std::function<void()>& onCancel);
// Centres a dialog made for one use on the work area, shows it modally and
// destroys it; answers its end code.
int RunDialogOnce(wxDialog* dialog);

#endif
