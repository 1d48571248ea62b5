// The page banners dialog.
#include "gui/guipch.h"

#include "gui/prefs/bannersdialog.h"

#include "gui/main/guiplatform.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/settingsfile.h"

// Lets the user edit the two banner texts and their print flags. The constructor copies them from
// the main frame's preferences into the controls; OnOkay copies them back, writes them to the
// settings and has the frame reload, closing only if that succeeds. Without a main frame the
// controls start empty and Okay merely closes the dialog.
BannerDialog::BannerDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Printing Page Banners Preferences", wxPoint(300, 300), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox")
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    headerBox = new wxCheckBox(panel, wxID_ANY, "Print Header Banner");
    headerField = new wxTextCtrl(panel, wxID_ANY);
    footerBox = new wxCheckBox(panel, wxID_ANY, "Print Footer Banner");
    footerField = new wxTextCtrl(panel, wxID_ANY);
    headerField->SetMinSize(wxSize(380, -1));
    if (theMainFrame) {
        const MainSettings& p = theMainFrame->Prefs();
        // The preferences hold the flags as ints: any nonzero value ticks the box here, and OnOkay
        // stores exactly 1 or 0.
        headerBox->SetValue(p.printHeader != 0);
        footerBox->SetValue(p.printFooter != 0);
        headerField->ChangeValue(guiString(p.headerBanner));
        footerField->ChangeValue(guiString(p.footerBanner));
    }

    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(panel, wxID_ANY, "Banners to be printed on all printouts"), 0, wxALL, 10);
    box->Add(headerBox, 0, wxLEFT | wxRIGHT, 10);
    box->Add(new wxStaticText(panel, wxID_ANY, "Header"), 0, wxLEFT | wxTOP, 10);
    box->Add(headerField, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(16);
    box->Add(footerBox, 0, wxLEFT | wxRIGHT, 10);
    box->Add(new wxStaticText(panel, wxID_ANY, "Footer"), 0, wxLEFT | wxTOP, 10);
    box->Add(footerField, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    box->AddSpacer(20);
    dialogOkayCancel(
        this, panel, box, [this] { OnOkay(); }, [this] { OnCancel(); });
}

void BannerDialog::OnOkay()
{
    if (theMainFrame) {
        MainSettings& p = theMainFrame->Prefs();
        p.headerBanner = std::string(headerField->GetValue().utf8_str());
        p.footerBanner = std::string(footerField->GetValue().utf8_str());
        p.printHeader = headerBox->GetValue() ? 1 : 0;
        p.printFooter = footerBox->GetValue() ? 1 : 0;
        // The settings are written before ReloadSettings, which replaces the settings object, so s
        // must not be used after that call. With no settings object the texts still reach the
        // preferences.
        if (SettingsFile* s = theMainFrame->Settings()) {
            s->WriteString("BANNER_TEXT", "header", p.headerBanner);
            s->WriteString("BANNER_TEXT", "footer", p.footerBanner);
            s->WriteInt("USE_BANNER", "header", p.printHeader);
            s->WriteInt("USE_BANNER", "footer", p.printFooter);
        }
        // Unsaved settings (the frame said why): the dialog stays open with
        // the user's texts.
        if (!theMainFrame->ReloadSettings(true)) return;
    }
    FinishDialog(this, wxID_OK);
}

// The controls hold the edits until OnOkay copies them, so cancelling before that has nothing to
// restore.
void BannerDialog::OnCancel() { FinishDialog(this, wxID_CANCEL); }
