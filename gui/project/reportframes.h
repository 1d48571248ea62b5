// ReportFrame ("Generate Report Files") and MetricsFrame ("Generate Metric
// Files"): the windows that run the project's report generation and metrics
// export on the GUI thread with a progress display, and let the user abort.
//
// One of each exists at a time (theReportFrame, theMetricsFrame); the main
// window's menu commands make them on first use and show them again later.
// A run holds the main window's busy guard and needs the database open; the
// window refuses to close while it runs (a forced close stops the run at its
// next callback, and the window goes when the run has returned).
#ifndef KENWISE_GUI_PROJECT_REPORTFRAMES_H
#define KENWISE_GUI_PROJECT_REPORTFRAMES_H

#include "gui/main/busyguard.h"

#include <wx/frame.h>

#include <chrono>
#include <memory>
#include <string>

class MainFrame;
class ProgressPanel;
class wxStaticText;
class wxCommandEvent;
class wxFlexGridSizer;

// What the report and metrics windows share: the progress panel, the run
// state, the progress callback's work, the abort question and the close,
// which is refused while a run is going (a forced one stops the run at its
// next callback, and the window goes when the run has returned).
class GenerationFrame : public wxFrame {
public:
    ProgressPanel* Panel() { return panel_; }
    bool Running() const { return running_; }
    // The progress callback's work: shows a new name and the count, appends
    // the log text, moves the bar, lets events run; answers the abort flag.
    // The count, the bar and the events are done at most once an interval
    // (kProgressInterval) unless a new name or log text comes.
    int OnProgress(const char* name, const char* log, unsigned long count, float fraction);
    static constexpr std::chrono::milliseconds kProgressInterval{50};
    // Asks whether to abort; on Yes the run stops at its next callback.
    void ConfirmAbort();

protected:
    GenerationFrame(const wxString& title, const wxString& abortQuestion, const wxString& abortTitle,
                    int* lastDrawnBar);
    // Clears the global pointer that holds this window.
    virtual void Forget() = 0;
    // The start of a run: false, with nothing started, while the database
    // is not loaded or another operation runs. Else holds the main window's
    // busy guard until EndRun, switches Abort on and Generate off, and shows
    // the bar over an empty log.
    bool BeginRun();
    // The end of a run: the guard released, Abort off, Generate and Close
    // on; the window goes now when a forced close waited for the run.
    void EndRun();
    // Lays the window out to its panel, centres and shows it.
    void Finish();

    ProgressPanel* panel_ = nullptr;
    int abort_ = 0;
    int completed_ = 0;  // 1 after a run that completed
    bool running_ = false;
    std::unique_ptr<BusyScope> busy_;  // the main window's guard, held while a run goes
    std::string previousName_ = "none";
    std::chrono::steady_clock::time_point lastShown_;  // when OnProgress last let events run
    wxStaticText* nameLabel_ = nullptr;   // where a new name shows
    wxStaticText* countLabel_ = nullptr;  // where the count shows

private:
    void OnClose(wxCloseEvent& event);

    bool destroyWhenDone_ = false;
    wxString abortQuestion_, abortTitle_;
    int* lastDrawnBar_;
};

class ReportFrame : public GenerationFrame {
public:
    // Makes the window (stored in theReportFrame), centres and shows it.
    explicit ReportFrame(MainFrame* main);
    ~ReportFrame() override;

    // One generation of the project's selected reports.
    void GenerateReports();

    // The outcome of the last run ("Report:" while running); empty before.
    wxString ResultText() const;
    wxString NameText() const;

private:
    void Forget() override;
    void DeleteRunLabels();

    wxFlexGridSizer* labels_ = nullptr;
    wxStaticText* resultLabel_ = nullptr;
    wxStaticText* lineLabel_ = nullptr;
};

class MetricsFrame : public GenerationFrame {
public:
    explicit MetricsFrame(MainFrame* main);
    ~MetricsFrame() override;

    // Writes the metrics file named in the Save As field (the project keeps
    // the name and the titles choice, unsaved).
    void GenerateMetrics();

    wxString StatusText() const;
    wxString CountText() const;

private:
    void Forget() override;
};

extern ReportFrame* theReportFrame;
extern MetricsFrame* theMetricsFrame;

// The progress callbacks handed to the project model.
int reportProgress(const char* name, const char* log, unsigned long count, float fraction);
int metricsProgress(const char* name, const char* log, unsigned long count, float fraction);

// The buttons' actions; each finds its window from the pressed button.
void OnGenerateReportsButton(wxCommandEvent& event);
void OnReportAbortButton(wxCommandEvent& event);
void OnReportOptionsButton(wxCommandEvent& event);
// Re-checks the reports' freshness, enables the main window's report
// viewers by whether their files exist, and closes the window.
void OnReportCloseButton(wxCommandEvent& event);
void OnGenerateMetricsButton(wxCommandEvent& event);
void OnMetricsAbortButton(wxCommandEvent& event);
void OnMetricsBrowseButton(wxCommandEvent& event);
void OnMetricsCloseButton(wxCommandEvent& event);

#endif
