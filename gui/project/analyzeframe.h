// AnalyzeFrame: the "Analyze Project" window. It shows the state of the
// open project and its database, runs the project's analysis on the GUI
// thread with a progress display (status line, current file, log, bar), lets
// the user abort and save the log, and on Close has the main window load the
// database the run wrote.
//
// One exists at a time (theAnalyzeFrame); MainFrame::ShowAnalyzeFrame makes
// it on first use. A run holds the main window's busy guard, so no other long
// operation starts under it, and the window refuses to close while it runs:
// a forced close stops the run at its next callback and the window goes
// when the run has returned. Before a run every secondary window and the
// open database are closed, since the run writes the database file anew.
// An aborted run's database is kept aside: the database at the project's
// name stays the complete one until the user chooses the partial one.
#ifndef KENWISE_GUI_PROJECT_ANALYZEFRAME_H
#define KENWISE_GUI_PROJECT_ANALYZEFRAME_H

#include <wx/frame.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/main/busyguard.h"
#include "gui/main/freshness.h"

class MainFrame;
class ProgressPanel;
class wxStaticText;
class wxCommandEvent;

enum { ANALYZE_SAVE_LOG = 1001 };

class AnalyzeFrame : public wxFrame {
public:
    AnalyzeFrame(MainFrame* main, const std::string& projectName);
    ~AnalyzeFrame() override;

    // Runs one analysis of the open project (the Analyze button).
    void StartBuild();
    // What the analysis asks after each step: shows the run's state, lets
    // events run, and answers the abort flag.
    int PollStatus();
    // Asks whether to abort; on Yes the run stops at its next callback.
    void ConfirmAbort();
    // Writes the log to a file the user chooses.
    void SaveLog();
    // Rebuilds the project and database status lines when no run is going.
    void RefreshStatus();

    ProgressPanel* Panel() { return panel_; }
    wxString StatusLine() const;
    wxString FileLine() const;
    // The lines under the headline about the sources the last run passed
    // by ("1 Source File is not a file: replace or remove it"); empty when
    // none was.
    wxString SkippedLines() const;
    // The code the status line shows: -1 before any run; after a run 0
    // completed, -1 aborted, 1-4 failed (see cparsAnalyze).
    int ShownCode() const { return shownCode_; }
    bool IsIdle() const { return idle_ != 0; }

private:
    void RunAnalysis();
    void ShowSkipped(const std::vector<std::pair<std::string, std::string>>& skipped);
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    int idle_ = 1;
    ProgressPanel* panel_ = nullptr;
    MainFrame* main_ = nullptr;
    int statusCode_ = 0;
    int shownCode_ = -1;
    std::string previousFile_ = "Preparing to Build\n";
    wxStaticText* fileLine_ = nullptr;
    wxStaticText* statusLine_ = nullptr;
    wxStaticText* skippedLines_ = nullptr;
    int abort_ = 0;
    bool destroyWhenDone_ = false;
    bool closed_ = false;
    // From a run's start until the window closes, client commands are
    // refused: one would run under the analysis, or replace the project
    // before the user has seen how the run ended.
    std::unique_ptr<BusyScope> commandsRefused_;
    // The complete database from before the run: put back unless the run
    // completed, so an aborted run never replaces it by itself.
    FreshKeptFile previousDatabase_;
    // An aborted run's database, kept beside the project's until the user
    // chooses to load it (then it takes the database's name) or not.
    FreshKeptFile partialDatabase_;
    // Whether the main window had a database loaded before this window's
    // first run.
    bool ranOnce_ = false;
    bool databaseWasOpen_ = false;
    void DropPartial();

    friend void OnAnalyzeCloseButton(wxCommandEvent& event);
};

// The one Analyze window; null while there is none.
extern AnalyzeFrame* theAnalyzeFrame;

// The analysis's progress callback: PollStatus of theAnalyzeFrame (0 when
// there is none).
int analyzeProgress(void);

// The buttons' actions; each finds its window from the pressed button.
void OnAnalyzeConfigurationButton(wxCommandEvent& event);
void OnFilesStatusButton(wxCommandEvent& event);
void OnAnalyzeButton(wxCommandEvent& event);
void OnAnalyzeAbortButton(wxCommandEvent& event);
// Closes the window and, after a run, loads the database it wrote (asking
// first when the run was aborted: on Yes the partial database takes the
// database's name, marked as older than the project so it never shows as up
// to date; on No it is dropped and the previous database, left at its name
// byte for byte, is loaded again).
void OnAnalyzeCloseButton(wxCommandEvent& event);

#endif
