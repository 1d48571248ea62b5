// The note window: see notewindow.h.
#include "gui/guipch.h"

#include "gui/main/notewindow.h"

#include "gui/main/guiplatform.h"

#include <wx/artprov.h>

namespace {

// Shows messages in a single modeless dialog that is reused while it stays open. Say is the way
// in: it finds or creates the note, fills it through Set and shows it, while OK, Escape and the
// title bar's close all end in OnClose. This pointer is the shared state; it must be null or name
// a note not yet closed, so both OnClose and the destructor clear it.
NoteWindow* g_note = nullptr;

// Error is tested first, so it wins when a style carries several icon flags.
wxArtID noteArt(long style)
{
    if (style & wxICON_ERROR) return wxART_ERROR;
    if (style & wxICON_EXCLAMATION) return wxART_WARNING;
    return wxART_INFORMATION;
}

}  // namespace

NoteWindow::NoteWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    icon_ = new wxStaticBitmap(panel, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
    text_ = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    auto* ok = new wxButton(panel, wxID_OK, "OK");
    ok->SetDefault();
    // Handled here because wxDialog's own OK handling would merely hide a modeless dialog, leaving
    // g_note set.
    ok->Bind(wxEVT_BUTTON, &NoteWindow::OnOk, this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(icon_, 0, wxALIGN_TOP | wxALL, 12);
    row->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 12);
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(row, 1, wxEXPAND);
    box->Add(ok, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 12);
    panel->SetSizer(box);
    auto* dialogBox = new wxBoxSizer(wxVERTICAL);
    dialogBox->Add(panel, 1, wxEXPAND);
    SetSizer(dialogBox);
    SetEscapeId(wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &NoteWindow::OnClose, this);
}

NoteWindow::~NoteWindow()
{
    // A closed note may be deleted after its successor was made; the test keeps it from clearing
    // the newer pointer.
    if (g_note == this) g_note = nullptr;
}

void NoteWindow::Set(const wxString& message, const wxString& caption, long style)
{
    SetTitle(caption);
    icon_->SetBitmap(wxArtProvider::GetBitmap(noteArt(style), wxART_MESSAGE_BOX));
    text_->SetLabel(message);
    // Long texts wrap rather than widen the note past the screen.
    text_->Wrap(480);
    // Sizes the note anew for each text, since a reused one still has the size of the last
    // message.
    GetSizer()->SetSizeHints(this);
    Fit();
}

NoteWindow* NoteWindow::Say(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
    // Close runs OnClose before it returns, which nulls g_note, so the next line makes a note
    // under the new parent.
    if (g_note && g_note->GetParent() != parent) g_note->Close(true);
    if (!g_note) g_note = new NoteWindow(parent);
    g_note->Set(message, caption, style);
    CentreOnWorkArea(g_note);
    g_note->Show();
    g_note->Raise();
    if (wxWindow* ok = g_note->FindWindow(wxID_OK)) ok->SetFocus();
    return g_note;
}

NoteWindow* NoteWindow::Current() { return g_note; }

// Wrap puts its line breaks into the label, so a long message comes back with them.
wxString NoteWindow::Text() const { return text_->GetLabel(); }

void NoteWindow::OnOk(wxCommandEvent&) { Close(true); }

// Destroyed later, never inside its own handler; the next note is a new one.
void NoteWindow::OnClose(wxCloseEvent&)
{
    if (g_note == this) g_note = nullptr;
    Destroy();
}
