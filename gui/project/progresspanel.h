// ProgressPanel: the progress area of the three windows that run long work
// on the GUI thread (the analysis, the report generation and the metrics
// export): status texts, a bar with its percentage, a log and a row of
// buttons. One class serves all three; the variant chooses the controls.
//
// The bar is drawn only while a run is in progress, and it is repainted
// (its own rectangle, without erase) only when (int)(fraction * 30000)
// changes, so a run that calls back thousands of times a second does not
// spend its time painting.
//
// The status texts are plain functions, so tests check them without a
// display.
#ifndef KENWISE_GUI_PROJECT_PROGRESSPANEL_H
#define KENWISE_GUI_PROJECT_PROGRESSPANEL_H

#include "gui/main/freshness.h"
#include "gui/main/mainapp.h"  // progressYield

#include <wx/panel.h>

#include <array>
#include <string>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxBoxSizer;

// ---- texts ------------------------------------------------------------------

typedef std::array<std::string, 3> ProgressStatusLines;

// A file time in the C library's ctime form, with its line feed.
std::string progressTimeText(FreshTime time);

// The analysis window's three lines about the project and its database:
// "Database: <file>"; then either "Database Does Not Yet Exist" and an empty
// line (no database time), or "Database Updated: <ctime>" and the project
// line ("Project has not been saved", or "Project  Updated: <ctime without
// its line feed>" with "  (Modified)" when the project is newer than the
// database).
ProgressStatusLines progressProjectStatus(const std::string& databaseFile, FreshTime databaseTime,
                                          FreshTime projectTime);

// What the report window's status lines are made of.
struct ProgressReportSettings {
    bool reportText = false;    // text reports selected
    bool textOneFile = false;   // into one file
    bool textSeparate = false;  // one file per report
    bool html = false;
    std::string htmlIndexFile, separatePrefix, textReportFile;
    FreshTime databaseTime = -1;
};

// The report window's three lines: what is generated and when it last was,
// then which outputs are out of date (or that no database exists).
ProgressStatusLines progressReportStatus(const ProgressReportSettings& settings);

// The bar's percentage text ("%3.0f%%").
wxString progressPercentText(float fraction);

// The bar value of a fraction: (int)(fraction * 30000).
int progressBarValue(float fraction);

// Sizes a window to the contents its sizer holds, at least `atLeast`
// (the window's old fixed size; a height of 0 takes the contents' own), and
// keeps it from shrinking below the contents, so GTK's fonts never clip a
// label.
void progressFitWindow(wxWindow* window, wxSize atLeast);

// The close of a window whose run is going: refused when it may be; a
// forced close (the program is ending) sets *abort so that the run stops at
// its next callback, sets *destroyWhenDone so that the window goes once the
// run has returned, and hides the window.
void progressCloseDuringRun(wxCloseEvent& event, wxWindow* window, int* abort, bool* destroyWhenDone);

// ---- the panel ----------------------------------------------------------------

enum ProgressVariant { PROGRESS_ANALYZE, PROGRESS_REPORT, PROGRESS_METRICS };

class ProgressBar;

class ProgressPanel : public wxPanel {
public:
    // Builds the variant's controls. The analysis variant shows the project
    // status at once, the report variant the report status; the metrics
    // variant's field and check box start from the open project.
    ProgressPanel(wxWindow* parent, ProgressVariant variant);

    ProgressVariant Variant() const { return variant_; }

    // (Re)builds the three status labels from the main window's project and
    // database time.
    void ShowProjectStatus();
    void ShowReportStatus();
    // Removes the status labels and repaints.
    void ClearStatus();
    // The status label texts; empty where a label does not exist.
    wxString StatusText(int line) const;
    bool HasStatus() const { return statusLabel_[0] != nullptr; }

    // The run state: the bar shows only while running.
    void SetRunning(bool running);
    bool Running() const { return running_; }
    // Stores the fraction; when its bar value differs from *lastDrawn the
    // value is stored there and the bar alone is repainted. Answers whether
    // it repainted.
    bool SetFraction(float fraction, int* lastDrawn);
    float Fraction() const { return fraction_; }

    // Rows the frames add above and below the status area.
    wxBoxSizer* HeadArea() { return headArea_; }
    wxBoxSizer* InfoArea() { return infoArea_; }
    // Lays the controls out again after labels came or went.
    void Relayout();

    // Appends a line to the log.
    void AppendLog(const wxString& text);

    wxTextCtrl* log = nullptr;
    // Null where the variant has none.
    wxButton* closeButton = nullptr;
    wxButton* abortButton = nullptr;
    wxButton* runButton = nullptr;    // "Analyze" or "Generate"
    wxButton* firstButton = nullptr;  // "Configuration" or "Options"
    wxButton* filesButton = nullptr;  // "Files Status"
    wxButton* browseButton = nullptr;
    wxTextCtrl* fileField = nullptr;  // metrics: "Save As:"
    wxCheckBox* titlesBox = nullptr;  // metrics: "Write Column Titles"
    int databaseChanged = 0;          // 1 once a run has ended
    ProgressBar* bar = nullptr;

private:
    void SetStatusLines(const ProgressStatusLines& lines);

    ProgressVariant variant_;
    wxStaticText* statusLabel_[3] = {nullptr, nullptr, nullptr};
    wxBoxSizer* statusArea_ = nullptr;
    wxBoxSizer* headArea_ = nullptr;
    wxBoxSizer* infoArea_ = nullptr;
    float fraction_ = 0.0f;
    bool running_ = false;
};

#endif
