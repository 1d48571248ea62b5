// The Software Preferences dialog.
#include "gui/guipch.h"

#include "gui/prefs/softwareprefs.h"

#include "gui/main/guiplatform.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"

namespace {

// The field's text without its leading blanks; empty means none.
std::string program(const wxTextCtrl* field)
{
    // Only leading spaces go; tabs and trailing spaces stay, so "  view -x " becomes "view -x ". A
    // field of nothing but spaces counts as empty.
    std::string s(field->GetValue().utf8_str());
    size_t start = s.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : s.substr(start);
}

void browse(wxWindow* parent, wxTextCtrl* field, const char* title)
{
    // An empty result means that no file was chosen, and the field then keeps its text.
    wxString chosen = promptFileSelector(title, wxEmptyString, wxEmptyString, wxEmptyString, "*", wxFD_OPEN, parent);
    if (!chosen.empty()) field->SetValue(chosen);
}

// A program that is not chosen is stored as one blank.
void writeProgram(SettingsFile& s, const char* section, const char* key, const std::string& value)
{
    s.WriteString(section, key, value.empty() ? std::string(" ") : value);
}

}  // namespace

SoftwarePreferencesDialog::SoftwarePreferencesDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Software Preferences", wxPoint(300, 300), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox")
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    auto* box = new wxBoxSizer(wxVERTICAL);
    // One row of the dialog. The field is held as the address of the member pointer because the
    // control does not exist until the loop below creates it and stores it there.
    struct Row {
        const char* label;
        wxTextCtrl** field;
        void (SoftwarePreferencesDialog::*browse)();
        const std::string* value;
    };
    // Without a main frame p is null and every row points at the empty string instead, so the loop
    // can read r.value without a check.
    const MainSettings* p = theMainFrame ? &theMainFrame->Prefs() : nullptr;
    static const std::string none;
    Row rows[] = {{"Html Browser:", &htmlField, &SoftwarePreferencesDialog::OnBrowseHtml, p ? &p->htmlBrowser : &none},
                  {"Text Browser:", &textField, &SoftwarePreferencesDialog::OnBrowseText, p ? &p->textBrowser : &none},
                  {"Pdf  Browser:", &pdfField, &SoftwarePreferencesDialog::OnBrowsePdf, p ? &p->pdfBrowser : &none}};
    for (const Row& r : rows) {
        box->Add(new wxStaticText(panel, wxID_ANY, r.label), 0, wxLEFT | wxTOP, 10);
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        *r.field = new wxTextCtrl(panel, wxID_ANY, guiString(*r.value));
        (*r.field)->SetMinSize(wxSize(400, -1));
        auto* button = new wxButton(panel, wxID_ANY, "Browse");
        button->SetMinSize(wxSize(60, -1));
        // The handler is copied out of the row because the lambda runs long after r and rows have
        // gone; a captured reference to r would dangle.
        auto handler = r.browse;
        button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); });
        line->Add(*r.field, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
        line->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        box->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    }
    mainViewsBox = new wxCheckBox(panel, wxID_ANY, "Show \"main\" views when opening databases");
    // Any value other than 0 ticks the box; without a main frame it starts unticked.
    mainViewsBox->SetValue(p && p->openMainViews != 0);
    box->AddSpacer(30);
    box->Add(mainViewsBox, 0, wxALL, 10);
    dialogOkayCancel(
        this, panel, box, [this] { OnOkay(); }, [this] { OnCancel(); });
}

void SoftwarePreferencesDialog::OnBrowseHtml() { browse(this, htmlField, "Select Browser"); }
void SoftwarePreferencesDialog::OnBrowseText() { browse(this, textField, "Select Browser"); }
void SoftwarePreferencesDialog::OnBrowsePdf() { browse(this, pdfField, "Select Pdf Browser"); }

// Takes the fields into the main frame's settings first, then writes the file from those values,
// and closes once the reload reports success. Without a main frame there is nowhere to put the
// values, and the dialog just closes.
void SoftwarePreferencesDialog::OnOkay()
{
    if (theMainFrame) {
        MainSettings& p = theMainFrame->Prefs();
        p.textBrowser = program(textField);
        p.htmlBrowser = program(htmlField);
        p.pdfBrowser = program(pdfField);
        // Stored as exactly 1 or 0, whatever nonzero number was there before.
        p.openMainViews = mainViewsBox->GetValue() ? 1 : 0;
        if (SettingsFile* s = theMainFrame->Settings()) {
            writeProgram(*s, "HTML_BROWSER", "browser", p.htmlBrowser);
            writeProgram(*s, "TEXT_BROWSER", "text_browser", p.textBrowser);
            writeProgram(*s, "PDF_BROWSER", "pdf_browser", p.pdfBrowser);
            // The dialog has no field for the source editor; its current value is written back
            // unchanged along with the others.
            writeProgram(*s, "SOURCE_EDITOR", "source_editor", p.sourceEditor);
            s->WriteInt("MAIN_VIEWS_ONOPEN", "show", p.openMainViews);
        }
        // Unsaved settings (the frame said why): the dialog stays open with
        // the user's values, so that they can try again or cancel.
        if (!theMainFrame->ReloadSettings(true)) return;
    }
    FinishDialog(this, wxID_OK);
}

void SoftwarePreferencesDialog::OnCancel() { FinishDialog(this, wxID_CANCEL); }
