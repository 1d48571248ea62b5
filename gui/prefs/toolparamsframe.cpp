// The External Tool Parameters help window.
#include "gui/guipch.h"

#include "gui/prefs/toolparamsframe.h"

#include "gui/main/guiplatform.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

// Shows a fixed help text in a read-only control and lets the user copy selected parts of it. The
// constructor does all the building: it fills the control, sizes the window from the same text and
// shows it. After that, menu commands go through OnMenu to RunCommand, which needs only the
// command's id.
const char* const ToolParametersFrame::Text =
    "$CurCol       Current file's column position\n\n"
    "$CurFile      Current file's Full path name\n\n"
    "$CurLine      Current file's line position\n\n"
    "$DeclCol      Column in which the selected entity was declared, defaults to 1\n\n"
    "$DeclFile     Full path name of the file in which the selected entity was declared\n\n"
    "$DeclLine     Line in which the selected entity was declared,defualts to 1\n\n";

ToolParametersFrame::ToolParametersFrame()
    : wxFrame(nullptr, wxID_ANY, "External Tool Parameters", wxPoint(300, 300), wxSize(500, 300))
{
    // The placeholders are lined up with blanks: a fixed-width font keeps
    // the explanations in one column.
    text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(500, 200),
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    text->SetFont(wxFontInfo(11).Family(wxFONTFAMILY_TELETYPE));
    text->AppendText(Text);
    // Appending leaves the caret at the end; moving it back shows the text from its first line.
    text->SetInsertionPoint(0);

    auto* file = new wxMenu;
    file->Append(TOOLPARAMS_CLOSE, "&Close");
    auto* edit = new wxMenu;
    edit->Append(TOOLPARAMS_COPY, "&Copy");
    auto* bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(edit, "&Edit");
    SetMenuBar(bar);

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(text, 1, wxEXPAND);
    SetSizer(box);
    // Wide enough for the longest explanation.
    int widest = 0;
    wxString rest = Text;
    // The text is measured line by line in the control's font, so the font must be set before
    // this. After the last newline AfterFirst gives an empty string, which ends the loop.
    while (!rest.empty()) {
        widest = std::max(widest, text->GetTextExtent(rest.BeforeFirst('\n')).x);
        rest = rest.AfterFirst('\n');
    }
    SetClientSize(wxSize(widest + 40, 260));
    Bind(wxEVT_MENU, &ToolParametersFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &ToolParametersFrame::OnClose, this);
    CentreOnWorkArea(this);
    Show();
}

void ToolParametersFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

void ToolParametersFrame::RunCommand(int id)
{
    if (id == TOOLPARAMS_CLOSE) {
        Hide();
        return;
    }
    if (id != TOOLPARAMS_COPY) return;
    wxString selected = text->GetStringSelection();
    // Without a selection the clipboard keeps what it holds.
    if (selected.empty() || !wxTheClipboard->Open()) return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(selected));
    wxTheClipboard->Close();
}

void ToolParametersFrame::OnClose(wxCloseEvent& event)
{
    // The owner keeps the window for its next "Help" and destroys it.
    Hide();
    // A forced close cannot be refused, so the frame is really destroyed then.
    if (event.CanVeto())
        event.Veto();
    else
        Destroy();
}
