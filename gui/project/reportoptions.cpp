// The report options dialogs.
#include "gui/guipch.h"

#include "gui/project/reportoptions.h"

#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/project/progresspanel.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/project/reportframes.h"
#include "gui/main/statuspanel.h"
#include "gui/main/fsys.h"
#include "reports/reporttext.h"

#include <wx/radiobox.h>

#include <cstdlib>

// Lets the user edit where and how the project's reports are written, and stores the result. The
// panel's constructor reads the settings from the model into controls and ends by taking a
// snapshot, shown_; on Okay, Store checks the input and the folders, compares the controls with
// that snapshot, passes the differences to the model and saves the project. The choice dialog
// works on the panel's own rows by reference and hands them to the model itself, so the panel's
// Store only has to notice that they differ. Closing the configuration dialog also refreshes the
// status in the report window, if there is one.
std::string reportTextFileName(const std::string& name)
{
    if (name.empty() || name.find(".txt") != std::string::npos) return name;
    return name + ".txt";
}

// Reading stops at the first character that does not fit a decimal number, so "25x" gives 25 and
// "2.9" gives 2. No range is applied here: "-3" comes back as -3.
int reportFieldInt(const std::string& text) { return int(std::strtol(text.c_str(), nullptr, 10)); }

namespace {

std::string utf8(const wxString& s) { return std::string(s.utf8_str()); }

// The folder part of a path ("" when it has none).
std::string folderOf(const std::string& path)
{
    // "out/all.txt" gives "out" and "all.txt" gives "". For "/all.txt" the slash is at 0 and the
    // cut would be empty, which projectFolder takes as the project's folder, so the root is
    // returned as "/" instead.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder as the project uses it: a relative one is taken from the project
// file's folder, and no folder at all is that folder itself.
std::string projectFolder(const std::string& folder)
{
    ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
    // The browse handlers pass "" on purpose to get this base folder. With no project open the
    // current directory stands in for it.
    if (folder.empty()) return project ? project->directory : guiCurrentDirectory();
    return engine::projectPath(folder);
}

// Paths in the messages are cut from the front to stay readable.
wxString shownPath(const std::string& path)
{
    // The end of a path tells folders apart best, so that part is kept: of 350 bytes the first 50
    // go and "..." takes their place.
    if (path.size() <= 300) return guiString(path);
    return "..." + guiString(path.substr(path.size() - 300));
}

const char* text(const char* t) { return t ? t : ""; }

}  // namespace

// ---- the options panel ----------------------------------------------------------

ReportOptionsPanel::ReportOptionsPanel(wxWindow* dialog, ProjectObject* project)
    : wxPanel(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel")
{
    SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    // These values are what the controls show if a getter leaves its argument untouched: HTML on,
    // split choice 1 (Alphabetic), n=250 and text reports off.
    const char *htmlDir = nullptr, *textFile = nullptr, *prefix = nullptr;
    int html = 1, option = 1, split = 250, report = 0;
    cparsHtmlDirnameGet(&htmlDir);
    cparsTextFilenameGet(&textFile);
    cparsSepPrefixGet(&prefix);
    cparsHtmlGet(&html);
    cparsHtmlOptionGet(&option);
    cparsHtmlOptionSplitsizeGet(&split);
    cparsReportGet(&report);
    bool oneFile = project ? !project->textSeparate : true;
    // A name the project leaves unset shows the output's default, which is
    // what the reports are written to.
    std::string projectDir = project ? project->directory : std::string();
    // A name set in the model wins, then the effective default in the form projectChosenName gives
    // it, then an empty field. A default shown this way is also in the snapshot, so Okay does not
    // write it into the project as if the user had typed it.
    auto shownName = [&](const char* name, const std::string& effective) {
        if (name && *name) return std::string(name);
        return effective.empty() ? std::string() : projectChosenName(projectDir, std::string(), effective);
    };
    std::string htmlShown = shownName(htmlDir, project ? project->htmlDirectory : std::string());
    std::string textShown = shownName(textFile, project ? project->textReportFile : std::string());
    std::string prefixShown = shownName(prefix, project ? project->separatePrefix : std::string());

    auto* box = new wxBoxSizer(wxVERTICAL);
    auto browse = [this] { return new wxButton(this, wxID_ANY, "Browse"); };

    // HTML: the folder, then the page splitting with its "n=".
    auto* htmlRow = new wxBoxSizer(wxHORIZONTAL);
    htmlBox = new wxCheckBox(this, wxID_ANY, "Generate Html       Save in:");
    htmlBox->SetValue(html != 0);
    htmlField = new wxTextCtrl(this, wxID_ANY, guiString(htmlShown), wxDefaultPosition, wxSize(300, -1));
    htmlBrowse = browse();
    htmlRow->Add(htmlBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    htmlRow->Add(htmlField, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    htmlRow->Add(htmlBrowse, 0, wxALIGN_CENTER_VERTICAL);
    box->Add(htmlRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* splitRow = new wxBoxSizer(wxHORIZONTAL);
    const wxString splits[] = {"Single", "Alphabetic", "Every n Entities"};
    splitChoice = new wxRadioBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3, splits, 3,
                                 wxRA_SPECIFY_COLS);
    // The button index is the model's option value itself, so the order of the labels must not
    // change. A value outside 0 to 2 shows as Alphabetic; the snapshot holds that 1 too, so the
    // stored value changes only if the user picks another button.
    splitChoice->SetSelection(option >= 0 && option <= 2 ? option : 1);
    splitField = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", split), wxDefaultPosition, wxSize(80, -1));
    splitRow->Add(splitChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    splitRow->Add(new wxStaticText(this, wxID_ANY, "n="), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    splitRow->Add(splitField, 1, wxALIGN_CENTER_VERTICAL);
    box->Add(splitRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    // Text: one file or one file per report with a prefix.
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    textBox = new wxCheckBox(this, wxID_ANY, "Generate Text:");
    textBox->SetValue(report != 0);
    const wxString files[] = {"File: ", "Separate: "};
    fileChoice =
        new wxRadioBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 2, files, 1, wxRA_SPECIFY_COLS);
    // Index 1 means separate files; Shown and Store test for the same index.
    fileChoice->SetSelection(oneFile ? 0 : 1);
    auto* fields = new wxFlexGridSizer(2, 5, 10);
    fields->AddGrowableCol(0);
    textField = new wxTextCtrl(this, wxID_ANY, guiString(textShown), wxDefaultPosition, wxSize(260, -1));
    textBrowse = browse();
    prefixField = new wxTextCtrl(this, wxID_ANY, guiString(prefixShown), wxDefaultPosition, wxSize(260, -1));
    prefixBrowse = browse();
    fields->Add(textField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    fields->Add(textBrowse, 0);
    fields->Add(prefixField, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    fields->Add(prefixBrowse, 0);
    textRow->Add(textBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    textRow->Add(fileChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    textRow->Add(fields, 1, wxALIGN_CENTER_VERTICAL);
    box->Add(textRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    // The report rows (the text-parsing options the model offers are none,
    // so their button is never made).
    CparsReportOption* list = nullptr;
    int count = 0;
    cparsReportListGet(&list, &count);
    // The panel keeps its own copy of the rows, so the choice dialog can change them without
    // touching the model's list. A null or empty list leaves rows empty, and then chooseButton
    // stays null.
    if (list && count > 0) rows.assign(list, list + count);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (!rows.empty()) {
        chooseButton = new wxButton(this, wxID_ANY, "Choose Reports");
        chooseButton->SetMinSize(wxSize(std::max(150, chooseButton->GetBestSize().x), -1));
        buttons->Add(chooseButton, 0, wxLEFT, 120);
    }
    buttons->AddStretchSpacer();
    okayButton = new wxButton(this, wxID_ANY, "Okay");
    cancelButton = new wxButton(this, wxID_ANY, "Cancel");
    buttons->Add(okayButton, 0, wxRIGHT, 10);
    buttons->Add(cancelButton, 0);
    box->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizer(box);

    htmlBrowse->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnHtmlBrowse, this);
    textBrowse->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnTextBrowse, this);
    prefixBrowse->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnPrefixBrowse, this);
    if (chooseButton) chooseButton->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnChooseReports, this);
    okayButton->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnOkay, this);
    cancelButton->Bind(wxEVT_BUTTON, &ReportOptionsPanel::OnCancel, this);
    // Must come last: a control or row filled after the snapshot would look like a change by the
    // user, and Okay would then save the project for nothing.
    shown_ = Shown();
}

// Fields are compared as text, n included, so changing "250" to "0250" counts as an edit though
// the number is the same. Of the rows only the values are taken, the one part the choice dialog
// changes.
ReportOptionsPanel::State ReportOptionsPanel::Shown() const
{
    State s;
    s.html = htmlBox->GetValue();
    s.htmlDir = utf8(htmlField->GetValue());
    s.split = splitChoice->GetSelection();
    s.n = utf8(splitField->GetValue());
    s.text = textBox->GetValue();
    s.separate = fileChoice->GetSelection() == 1;
    s.textFile = utf8(textField->GetValue());
    s.prefix = utf8(prefixField->GetValue());
    for (const CparsReportOption& r : rows) s.rows.push_back(r.value);
    return s;
}

int ReportOptionsPanel::CheckDirectory(const std::string& path)
{
    // The messages belong to the window behind the dialog: the panel's parent is the dialog, and
    // the dialog's parent is the one wanted. It is null when the dialog was opened without a
    // parent.
    wxWindow* parent = GetParent() ? GetParent()->GetParent() : nullptr;
    std::string dir = path;
    if (fsysDirExists(dir)) {
        // The reports are written into the folder itself, so that is the
        // folder whose write permission counts.
        if (fsysDirWritable(dir)) return 1;
        // Yes only lets the folder pass; no permission is changed here, so writing the reports can
        // still fail later.
        return promptMessage("Directory \"" + shownPath(dir) + "\" is read only.\nSave as directory anyways?",
                             "Warning", wxYES_NO | wxICON_INFORMATION, parent) == wxYES
                   ? 1
                   : 0;
    }
    if (promptMessage("Directory \"" + shownPath(dir) + "\" does not exist\nCreate Directory?", "Create Directory",
                      wxYES_NO | wxICON_QUESTION, parent) != wxYES)
        return 0;
    if (fsysCreateDirPath(dir)) return 1;
    promptMessage("Could not create Directory \"" + shownPath(dir) + "\"", "Warning, could not create directory",
                  wxOK | wxICON_INFORMATION, parent);
    return 0;
}

// The order matters: the questions that can end in a refusal come before the first setter, so a 0
// leaves the model as it was. With a null project the setters would still run but nothing would be
// saved; OnOkay does not call it that way.
int ReportOptionsPanel::Store(ProjectObject* project)
{
    std::string textFile = utf8(textField->GetValue());
    std::string prefix = utf8(prefixField->GetValue());
    std::string htmlDir = utf8(htmlField->GetValue());
    bool text = textBox->GetValue();
    bool separate = fileChoice->GetSelection() == 1;
    // A prefix names the files themselves ("<prefix>.dic", ...): without one
    // (nothing, or only blanks, after the last "/") they would be files
    // named " .dic" or hidden files named after their extensions.
    if (text && separate && !reporttextPrefixUsable(prefix.c_str())) {
        promptMessage("Enter a file name prefix for the separate text reports.", "Invalid Prefix",
                      wxOK | wxICON_EXCLAMATION, GetParent() ? GetParent()->GetParent() : nullptr);
        return 0;
    }
    // Only the folders of the outputs that are on are checked (and created).
    std::vector<std::string> folders;
    // The file or prefix name is cut off before the check: "out/all.txt" checks "out" under the
    // project's folder, and a bare "all.txt" checks the project's folder itself.
    if (text && !separate) folders.push_back(projectFolder(folderOf(textFile)));
    if (text && separate) folders.push_back(projectFolder(folderOf(prefix)));
    if (htmlBox->GetValue()) folders.push_back(projectFolder(htmlDir));
    // Stops at the first refusal. A folder already created for an earlier output, such as the text
    // file's, stays on disk when the HTML folder is then refused.
    for (const std::string& folder : folders)
        if (!CheckDirectory(folder)) return 0;
    // Only what the user changed reaches the model: Okay with nothing
    // edited leaves the project file as it is, bytes and time.
    State now = Shown();
    // The comparison uses the text as typed, the model gets the completed name: "summary" is
    // stored as "summary.txt". The suffix cannot change the folder checked above, as it is added
    // after the last slash.
    if (now.textFile != shown_.textFile) cparsTextFilenameSet(reportTextFileName(textFile).c_str());
    if (now.htmlDir != shown_.htmlDir) cparsHtmlDirnameSet(htmlDir.c_str());
    if (now.prefix != shown_.prefix) cparsSepPrefixSet(prefix.c_str());
    if (now.split != shown_.split) cparsHtmlOptionSet(splitChoice->GetSelection());
    if (now.n != shown_.n) cparsHtmlOptionSplitsizeSet(reportFieldInt(now.n));
    if (now.text != shown_.text) cparsReportSet(text ? 1 : 0);
    // Text and Sep say only where text reports go (Report switches them);
    // switching one on switches the other off in the model.
    if (now.separate != shown_.separate) {
        if (separate)
            cparsSepSet(1);
        else
            cparsTextSet(1);
    }
    if (now.html != shown_.html) cparsHtmlSet(htmlBox->GetValue() ? 1 : 0);
    // The report choice dialog has handed its rows to the model already.
    bool changed = !(now == shown_);
    // The rows are part of the comparison, so a choice made in the choice dialog alone brings the
    // code here and gets saved, even when none of the setters above ran.
    if (project && changed) {
        project->Save();
        project->Reload();
    }
    // Moves the baseline forward, so another Store without further edits finds no difference and
    // writes nothing.
    if (changed) shown_ = now;
    return 1;
}

// The field's present text serves twice: to find where the picker starts, and to turn the chosen
// path into the form the field shows. An empty answer means the picker was cancelled and leaves
// the field alone. Only the field changes here; the model learns of it in Store.
void ReportOptionsPanel::OnHtmlBrowse(wxCommandEvent&)
{
    std::string current = utf8(htmlField->GetValue());
    wxString chosen = promptDirSelector("Select Directory to Output Html Files",
                                        guiString(projectBrowseStart(projectFolder(""), current)), GetParent());
    if (!chosen.empty()) htmlField->SetValue(guiString(projectChosenName(projectFolder(""), current, utf8(chosen))));
}

// A save picker, since the report file need not exist yet.
void ReportOptionsPanel::OnTextBrowse(wxCommandEvent&)
{
    std::string current = utf8(textField->GetValue());
    wxString chosen = promptFileSelector("Select a Text Report Output File",
                                         guiString(projectBrowseStart(projectFolder(""), current)), wxEmptyString,
                                         "txt", "*.txt", wxFD_SAVE, GetParent());
    if (!chosen.empty()) textField->SetValue(guiString(projectChosenName(projectFolder(""), current, utf8(chosen))));
}

// Uses a file picker rather than a folder picker because a prefix is a folder plus the start of a
// file name, as in "out/rep". No default extension is given, as each report adds its own.
void ReportOptionsPanel::OnPrefixBrowse(wxCommandEvent&)
{
    std::string current = utf8(prefixField->GetValue());
    wxString chosen =
        promptFileSelector("Select a Directory with Prefix", guiString(projectBrowseStart(projectFolder(""), current)),
                           wxEmptyString, wxEmptyString, "*", wxFD_SAVE, GetParent());
    if (!chosen.empty()) prefixField->SetValue(guiString(projectChosenName(projectFolder(""), current, utf8(chosen))));
}

// The dialog holds a reference to rows, so it must not outlive this panel; as a local run modally
// it is gone before the handler returns. theCommandGuard stays marked while it is up.
void ReportOptionsPanel::OnChooseReports(wxCommandEvent&)
{
    ReportOptionDialog dialog(nullptr, rows, "Report Generation Options");
    CentreOnWorkArea(&dialog);
    BusyScope commandsWait(theCommandGuard, BusyScope::Mark);
    dialog.ShowModal();
}

void ReportOptionsPanel::OnOkay(wxCommandEvent&)
{
    MainFrame* mf = theMainFrame;
    ProjectObject* project = mf ? mf->Project() : nullptr;
    // A refused Store returns before Close, which keeps the dialog open with the user's entries
    // for another try.
    if (!project || Store(project) != 1) return;
    // Close runs the dialog's OnClose at once, but that only ends the modal loop or schedules the
    // destruction, so this handler can still finish. What follows uses just the local project
    // pointer.
    if (wxWindow* dialog = GetParent()) dialog->Close(false);
    // Judged from the files as they are now, whether or not Store wrote.
    project->JudgeFreshness();
}

void ReportOptionsPanel::OnCancel(wxCommandEvent& event) { OnDialogCloseButton(event); }

// ---- the configuration dialog ---------------------------------------------------

ReportConfigurationDialog::ReportConfigurationDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Report Configuration", wxPoint(300, 300), wxSize(600, 300),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox")
{
    panel_ = new ReportOptionsPanel(this, theMainFrame ? theMainFrame->Project() : nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND);
    SetSizer(sizer);
    progressFitWindow(this, wxSize(600, 0));
    Bind(wxEVT_CLOSE_WINDOW, &ReportConfigurationDialog::OnClose, this);
}

// Replaces the default close handling, so it must end the dialog itself. The modal result is
// wxID_OK however the dialog was closed, and reportConfigurationShow ignores it. Destroy is left
// to that function in the modal case; doing it here as well would destroy the dialog twice.
void ReportConfigurationDialog::OnClose(wxCloseEvent&)
{
    Hide();
    if (theReportFrame) {
        theReportFrame->Panel()->ClearStatus();
        theReportFrame->Panel()->ShowReportStatus();
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
        Destroy();
}

void reportConfigurationShow(wxWindow* parent)
{
    auto* dialog = new ReportConfigurationDialog(parent);
    CentreOnWorkArea(dialog);
    {
        // The inner block ends the mark on theCommandGuard as soon as the dialog has closed,
        // before it is destroyed.
        BusyScope commandsWait(theCommandGuard, BusyScope::Mark);
        dialog->ShowModal();
    }
    // Ending the modal loop only hides a dialog made with new, so it has to be destroyed here.
    dialog->Destroy();
}

// ---- the report choice dialog ---------------------------------------------------

ReportOptionDialog::ReportOptionDialog(wxWindow* parent, std::vector<CparsReportOption>& rows, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxPoint(300, 300), wxSize(500, 400)), rows_(rows)
{
    auto* panel = new wxPanel(this);
    panel->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->AddSpacer(20);
    // Each row adds exactly one entry to controls, in row order, because Store pairs controls[i]
    // with rows_[i]. The label beside a number field is therefore not added.
    for (const CparsReportOption& row : rows_) {
        if (row.kind == 0) {
            auto* check = new wxCheckBox(panel, wxID_ANY, guiString(text(row.title)));
            check->SetValue(row.value != 0);
            controls.push_back(check);
            box->Add(check, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        } else {
            auto* line = new wxBoxSizer(wxHORIZONTAL);
            auto* field = new wxTextCtrl(panel, wxID_ANY, wxString::Format("%d", row.value));
            // Room for a three-digit number plus 20 pixels for the field's border and margins.
            field->SetMinSize(wxSize(field->GetTextExtent("802").x + 4 + 16, -1));
            controls.push_back(field);
            line->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
            line->Add(new wxStaticText(panel, wxID_ANY, guiString(text(row.title))), 0, wxALIGN_CENTER_VERTICAL);
            box->Add(line, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        }
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    okayButton = new wxButton(panel, wxID_ANY, "Okay");
    cancelButton = new wxButton(panel, wxID_ANY, "Cancel");
    for (wxButton* b : {okayButton, cancelButton}) b->SetMinSize(wxSize(std::max(80, b->GetBestSize().x), -1));
    buttons->AddStretchSpacer();
    buttons->Add(okayButton, 0, wxRIGHT, 20);
    buttons->Add(cancelButton, 0);
    box->Add(buttons, 0, wxEXPAND | wxALL, 15);
    panel->SetSizer(box);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    SetSizer(sizer);
    progressFitWindow(this, wxSize(500, 0));
    okayButton->Bind(wxEVT_BUTTON, &ReportOptionDialog::OnOkay, this);
    // Leaves the controls unread, so the caller's rows keep their values. Outside a modal loop the
    // dialog is only hidden, as its owner still holds the object.
    cancelButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (IsModal())
            EndModal(wxID_CANCEL);
        else
            Hide();
    });
}

void ReportOptionDialog::Store()
{
    // The class of the control decides how it is read: a check box gives 1 or 0, a text field goes
    // through reportFieldInt, so an emptied field stores 0.
    for (size_t i = 0; i < rows_.size() && i < controls.size(); ++i) {
        if (auto* check = wxDynamicCast(controls[i], wxCheckBox))
            rows_[i].value = check->GetValue() ? 1 : 0;
        else if (auto* field = wxDynamicCast(controls[i], wxTextCtrl))
            rows_[i].value = reportFieldInt(utf8(field->GetValue()));
    }
    // The setter gets a bare pointer without a count, so the rows are handed over only when there
    // are at least CPARS_REPORT_ROWS of them.
    if (rows_.size() >= size_t(CPARS_REPORT_ROWS)) cparsReportListSet(rows_.data());
}

void ReportOptionDialog::OnOkay(wxCommandEvent&)
{
    // Has to run before the dialog ends: when ShowModal returns, the panel's rows already hold the
    // new values for its next comparison.
    Store();
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}
