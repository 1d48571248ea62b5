// ToolParametersFrame: the "External Tool Parameters" help window of the
// Tools tab, listing the words a tool's parameter template may hold. Closing
// it only hides it, so the tab shows the same window on its next "Help"; its
// owner destroys it. It has no parent window, so only the owner ever
// destroys it (a parent would destroy it a second time).
#ifndef KENWISE_GUI_PREFS_TOOLPARAMSFRAME_H
#define KENWISE_GUI_PREFS_TOOLPARAMSFRAME_H

#include <wx/frame.h>

class wxTextCtrl;

enum { TOOLPARAMS_COPY = 998, TOOLPARAMS_CLOSE = 999 };

class ToolParametersFrame : public wxFrame {
public:
    ToolParametersFrame();

    // The help text, one paragraph per placeholder.
    static const char* const Text;

    // 998 copies the selected text to the clipboard, 999 hides the window.
    void RunCommand(int id);

    wxTextCtrl* text;

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
};

#endif
