// The File Browser's tool bar.
#include "gui/guipch.h"

#include "gui/source/filebrowsertoolbar.h"

#include "gui/source/filebrowserframe.h"

#include "gui/source/filebrowsertools.xpm"

namespace {
// Turns typing, Enter and tool clicks into calls on the owning FileBrowserFrame. A tool's wx id is
// this base plus its index, and OnTool subtracts the base again before OnLeftClick acts. OnText
// keeps the tools enabled just while the field has text, with enabled_ as the record that
// OnLeftClick checks. The search direction is kept in the frame's findForward, shared by the two
// find tools and Enter.
const int kToolId = wxID_HIGHEST + 400;  // + tool index
}

FileBrowserToolBar::FileBrowserToolBar(FileBrowserFrame* frame)
    : wxToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT),
      font_(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN)), frame_(frame)
{
    SetFont(font_);
    SetToolBitmapSize(wxSize(16, 16));
    // Measured after SetFont, so it fits the bar's font. A text height of 18 gives 22; if the
    // field's best height is 30, h becomes 30 and barHeight 40.
    int h = GetTextExtent("yQZjIYgEp").y + 4;
    // Without wxTE_PROCESS_ENTER the field would not send the event that OnEnter is bound to.
    findText_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
    findText_->SetFont(font_);
    h = std::max(h, findText_->GetBestSize().y);
    AddControl(findText_);
    AddSeparator();
    // Each tool with a visibly greyed picture for its disabled state.
    struct Tool {
        int index;
        const char* const* picture;
        const char* label;
        const char* longHelp;
    } tools[] = {
        {FILEBROWSER_TOOL_NEXT, findnext_xpm, "Find Next", "Find Next Occurrence of given text"},
        {FILEBROWSER_TOOL_PREVIOUS, findprevious_xpm, "Find Previous", "Find Previous Occurrence of given text"},
        {FILEBROWSER_TOOL_GREP, hypergrep_xpm, "Hyper Grep", "Hyper Grep for given text in this file"},
    };
    for (const Tool& t : tools) {
        wxBitmap normal(t.picture);
        wxBitmap disabled(normal.ConvertToImage().ConvertToDisabled(255));
        AddTool(kToolId + t.index, t.label, normal, disabled, wxITEM_NORMAL, t.label, t.longHelp);
    }
    Realize();
    // wx adds tools enabled while enabled_ starts out false; this brings the two in line for the
    // empty field.
    for (int i = 0; i < 3; ++i) SetToolEnabled(i, false);
    barHeight = h + 10;
    findText_->Bind(wxEVT_TEXT, &FileBrowserToolBar::OnText, this);
    findText_->Bind(wxEVT_TEXT_ENTER, &FileBrowserToolBar::OnEnter, this);
    Bind(wxEVT_TOOL, &FileBrowserToolBar::OnTool, this);
}

void FileBrowserToolBar::SetToolEnabled(int index, bool enabled)
{
    if (index < 0 || index >= 5) return;
    enabled_[index] = enabled;
    // Just indexes 0 to 2 have a tool behind them; for 3 and 4 the flag alone is stored.
    if (index < 3) EnableTool(kToolId + index, enabled);
    Refresh();
}

bool FileBrowserToolBar::GetToolEnabled(int index) const { return index >= 0 && index < 5 && enabled_[index]; }

void FileBrowserToolBar::OnText(wxCommandEvent&)
{
    bool any = !findText_->GetValue().empty();
    for (int i = 0; i < 3; ++i) SetToolEnabled(i, any);
}

void FileBrowserToolBar::OnEnter(wxCommandEvent&)
{
    // Enter repeats the last direction used, forward at first.
    if (!findText_->GetValue().empty()) frame_->FindText(frame_->findForward != 0);
}

void FileBrowserToolBar::OnTool(wxCommandEvent& event)
{
    int index = event.GetId() - kToolId;
    if (index >= 0 && index < 3) OnLeftClick(index);
}

void FileBrowserToolBar::OnLeftClick(int index)
{
    // This method is public and can be called without a click, so the state is checked here too.
    if (!GetToolEnabled(index)) return;
    switch (index) {
    case FILEBROWSER_TOOL_NEXT:
    case FILEBROWSER_TOOL_PREVIOUS:
        // Stored before searching, so a later Enter goes the same way.
        frame_->findForward = index == FILEBROWSER_TOOL_NEXT ? 1 : 0;
        frame_->FindText(frame_->findForward != 0);
        return;
    case FILEBROWSER_TOOL_GREP: frame_->HyperGrepFile(std::string(findText_->GetValue().utf8_str()), true); return;
    default: return;
    }
}
