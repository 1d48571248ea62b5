// The report options: the "Report Configuration" dialog with its
// ReportOptionsPanel (HTML output folder and page splitting, text reports in
// one file or one file per report, the buttons that choose the reports) and
// the report choice dialog, one check box per report.
//
// Values reach the project model, and the project file, only through Okay:
// the panel first checks the folders of the outputs that are on (offering to
// create a missing one); a refusal keeps the dialog open with nothing stored.
#ifndef KENWISE_GUI_PROJECT_REPORTOPTIONS_H
#define KENWISE_GUI_PROJECT_REPORTOPTIONS_H

#include "project/cpars.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class ProjectObject;
class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxTextCtrl;
class wxWindow;

// The text report file as stored: ".txt" appended unless the name holds
// ".txt" anywhere (report.txt.bak stays as it is); an empty name stays empty.
std::string reportTextFileName(const std::string& name);
// A field read as a decimal integer (leading blanks and a sign allowed; no
// digits give 0).
int reportFieldInt(const std::string& text);

class ReportOptionsPanel : public wxPanel {
public:
    // Controls filled from the open project's settings.
    ReportOptionsPanel(wxWindow* dialog, ProjectObject* project);

    // 1 when the folder may be used: it exists and is writable, or the user
    // accepts a read-only one, or agrees to create it and that works.
    int CheckDirectory(const std::string& path);
    // Checks the folders of the outputs that are on (the HTML folder, and
    // the text file's or the prefix's), refuses an empty prefix for separate
    // text files, then stores the fields the user changed into the project
    // and saves it when anything changed (nothing edited writes nothing); 0,
    // with nothing stored, when a check failed.
    int Store(ProjectObject* project);

    wxCheckBox* htmlBox = nullptr;
    wxTextCtrl* htmlField = nullptr;
    wxButton* htmlBrowse = nullptr;
    wxRadioBox* splitChoice = nullptr;
    wxTextCtrl* splitField = nullptr;  // "n="
    wxCheckBox* textBox = nullptr;
    wxRadioBox* fileChoice = nullptr;  // "File: " / "Separate: "
    wxTextCtrl* textField = nullptr;
    wxButton* textBrowse = nullptr;
    wxTextCtrl* prefixField = nullptr;
    wxButton* prefixBrowse = nullptr;
    wxButton* chooseButton = nullptr;  // "Choose Reports"
    wxButton* okayButton = nullptr;
    wxButton* cancelButton = nullptr;
    // The project's report rows as the choice dialog edits them.
    std::vector<CparsReportOption> rows;

private:
    // What the controls show, to tell which the user changed.
    struct State {
        bool html = false, text = false, separate = false;
        int split = 0;
        std::string htmlDir, n, textFile, prefix;
        std::vector<int> rows;
        bool operator==(const State& o) const
        {
            return html == o.html && text == o.text && separate == o.separate && split == o.split &&
                   htmlDir == o.htmlDir && n == o.n && textFile == o.textFile && prefix == o.prefix && rows == o.rows;
        }
    };
    State Shown() const;
    State shown_;  // as the panel was built, or last stored
    void OnHtmlBrowse(wxCommandEvent&);
    void OnTextBrowse(wxCommandEvent&);
    void OnPrefixBrowse(wxCommandEvent&);
    void OnChooseReports(wxCommandEvent&);
    void OnOkay(wxCommandEvent&);
    void OnCancel(wxCommandEvent&);
};

class ReportConfigurationDialog : public wxDialog {
public:
    // Builds the dialog over the main window's project (not shown).
    explicit ReportConfigurationDialog(wxWindow* parent);
    ReportOptionsPanel* Panel() { return panel_; }

private:
    void OnClose(wxCloseEvent& event);
    ReportOptionsPanel* panel_ = nullptr;
};

// Shows a new Report Configuration dialog modally; returns when it closed.
void reportConfigurationShow(wxWindow* parent);

// One control per row: a check box for an on/off row, a number field for
// another; Okay stores the values into the project model's report rows.
class ReportOptionDialog : public wxDialog {
public:
    ReportOptionDialog(wxWindow* parent, std::vector<CparsReportOption>& rows, const wxString& title);
    // Reads the controls into the rows and hands them to the project model.
    void Store();
    std::vector<wxWindow*> controls;
    wxButton* okayButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    void OnOkay(wxCommandEvent&);
    std::vector<CparsReportOption>& rows_;
};

#endif
