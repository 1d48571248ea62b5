// The Project Summary dialog.
#include "gui/guipch.h"

#include "gui/project/projectsummary.h"

#include "database/pw.h"
#include "gui/main/guiplatform.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/fsys.h"

#include <cinttypes>

// Builds the whole dialog in one pass: it first collects the texts in lines, then makes one label
// for each and sizes the window to them. The project, database name and time come from the main
// frame, while the counts are read from the database and only while it is open. The Close button
// and the window's own close both end in FinishDialog with wxID_OK, so the caller sees one result.
ProjectSummaryDialog::ProjectSummaryDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Project Summary", wxPoint(300, 300), wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialogBox")
{
    ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
    if (project) lines.push_back(guiString("Project: " + project->name));
    if (theMainFrame) lines.push_back(guiString("Database: " + theMainFrame->DatabaseFileName()));
    if (project) {
        // theMainFrame needs no test here, since a project was found only through it.
        // ProjectOptionsPanel::Store sets a negative time when it finds no database file.
        long long t = theMainFrame->DatabaseTime();
        if (t < 0) {
            lines.push_back("Project Database has not been built");
        } else {
            time_t when = time_t(t);
            std::string text;
            fsysTimeText(&when, &text);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            lines.push_back(guiString("Database Last Updated: " + text));
        }
    }
    // Index of the first count line, where the layout loop leaves a wider gap. It is 3 with a
    // project, 1 with only a main frame and 0 without either.
    size_t figuresAt = lines.size();
    // The zeros are shown as they are when no database is open, so the four count lines are there
    // in every case.
    uint32_t classes = 0, files = 0, functions = 0, lineCount = 0;
    if (theMainFrame && theMainFrame->IsDatabaseOpen()) pwProjectCounts(&classes, &files, &functions, &lineCount);
    // Each caption is padded to 11 characters and the number right-aligned to six, so 42 gets four
    // blanks before it. A number above 999999 is not cut but sticks out of the column.
    lines.push_back(wxString::Format("Classes:   %6" PRIu32, classes));
    lines.push_back(wxString::Format("Files:     %6" PRIu32, files));
    lines.push_back(wxString::Format("Functions: %6" PRIu32, functions));
    lines.push_back(wxString::Format("Lines:     %6" PRIu32, lineCount));

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    // The figures are lined up with blanks: a fixed-width font keeps them in
    // one column.
    panel->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
    auto* box = new wxBoxSizer(wxVERTICAL);
    for (size_t i = 0; i < lines.size(); ++i) {
        box->AddSpacer(i == 0 || i == figuresAt ? 20 : 6);
        auto* label = new wxStaticText(panel, wxID_ANY, lines[i]);
        // GTK may fold a long path at its "/": keep each text on one line.
        label->SetMinSize(panel->GetTextExtent(lines[i]));
        box->Add(label, 0, wxLEFT | wxRIGHT, 20);
    }
    auto* close = new wxButton(panel, wxID_OK, "Close");
    close->SetFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN));
    close->SetMinSize(wxSize(80, -1));
    box->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 20);
    dialogSetPanel(this, panel, box);
    // Set before Fit, so that short texts do not shrink the dialog below this width.
    SetMinClientSize(wxSize(400, 0));
    Fit();
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FinishDialog(this, wxID_OK); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { FinishDialog(this, wxID_OK); });
    CentreOnWorkArea(this);
}
