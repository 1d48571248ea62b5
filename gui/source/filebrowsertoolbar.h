// FileBrowserToolBar: the File Browser's one-row tool bar: a find text field
// and three tools (Find Next, Find Previous, Hyper Grep for the text). The
// tools are enabled only while the field holds text; a click on a disabled
// tool does nothing.
#ifndef KENWISE_GUI_SOURCE_FILEBROWSERTOOLBAR_H
#define KENWISE_GUI_SOURCE_FILEBROWSERTOOLBAR_H

#include <wx/font.h>
#include <wx/toolbar.h>

class FileBrowserFrame;
class wxTextCtrl;

enum { FILEBROWSER_TOOL_NEXT = 0, FILEBROWSER_TOOL_PREVIOUS = 1, FILEBROWSER_TOOL_GREP = 2 };

class FileBrowserToolBar : public wxToolBar {
public:
    explicit FileBrowserToolBar(FileBrowserFrame* frame);

    // Runs the tool of an index (as a click does); nothing when disabled.
    void OnLeftClick(int index);
    void SetToolEnabled(int index, bool enabled);
    bool GetToolEnabled(int index) const;
    wxTextCtrl* FindText() { return findText_; }
    // The field's height plus 10.
    int barHeight = 0;

private:
    void OnText(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnTool(wxCommandEvent& event);

    bool enabled_[5] = {false, false, false, false, false};
    wxFont font_;
    wxTextCtrl* findText_ = nullptr;
    FileBrowserFrame* frame_;
};

#endif
