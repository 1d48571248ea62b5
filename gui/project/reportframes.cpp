// The report and metrics generation windows.
#include "gui/guipch.h"

#include "gui/project/reportframes.h"

#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/statuspanel.h"
#include "gui/project/progresspanel.h"
#include "gui/project/reportoptions.h"
#include "foundation/filrepl.h"
#include "project/cpars.h"
#include "reports/report.h"
#include "reports/reportout.h"
#include "reports/reporttext.h"

#include <vector>

ReportFrame* theReportFrame = nullptr;
MetricsFrame* theMetricsFrame = nullptr;

namespace {

// The last bar values drawn: one for all report runs, one for the metrics.
int lastReportBar = -1;
int lastMetricsBar = -1;

template <class Frame> Frame* frameOf(wxCommandEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxWindow);
    return control ? dynamic_cast<Frame*>(wxGetTopLevelParent(control)) : nullptr;
}

// Reports and metrics read the database through the access layer: it must
// be open (it is not between an analysis and the close of its window).
bool databaseReady(wxWindow* parent)
{
    if (theMainFrame && theMainFrame->IsDatabaseOpen()) return true;
    promptMessage("The project's database is not loaded.\nLoad it (close the Analyze window, or open the project) "
                  "before generating.",
                  "No Database", wxOK | wxICON_EXCLAMATION, parent);
    return false;
}

// An aborted or failed run leaves the outputs of the run before, which may
// come from an older database, and the HTML set may hold the pages the run
// had finished next to old ones: each output there gets a time before the
// database's, so that every freshness check (now and at the next start)
// reads the reports as out of date.
void markStale(const std::vector<std::string>& outputs)
{
    MainFrame* mf = theMainFrame;
    if (!mf || mf->DatabaseTime() < 1) return;
    // A run refused because an output named an input of the open project
    // leaves that input as it was, its time included.
    for (const std::string& file : outputs)
        if (!file.empty() && filreplInputAt(file.c_str()).empty()) freshSetTime(file, mf->DatabaseTime() - 1);
    if (ProjectObject* project = mf->Project()) {
        project->CheckReports(mf->DatabaseTime());
        if (mf->Status())
            mf->Status()->SetFreshness(project->databaseFresh, project->reportsFresh, mf->DatabaseTime(),
                                       project->modifiedFiles.size());
    }
}

// The project's outputs can be generated: a run that would write nothing,
// or separate text files without a name of their own, is refused with the
// reason (the same rule and words as kenreport's) and never started.
bool outputsGeneratable(wxWindow* parent)
{
    CparsOutputs o;
    cparsOutputsGet(&o);
    ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
    std::string file = project ? project->projectFile : std::string();
    if (!o.nothing.empty()) {
        promptMessage(guiString("Nothing to generate for project file " + file + ": " + o.nothing +
                                ".\nChoose the outputs with Options."),
                      "No Reports to be Generated", wxOK | wxICON_INFORMATION, parent);
        return false;
    }
    if (o.separate && !reporttextPrefixUsable(o.sepPrefix.c_str())) {
        const char* given = nullptr;
        cparsSepPrefixGet(&given);
        promptMessage(guiString(std::string("The separate text reports' prefix \"") +
                                (given && *given ? given : o.sepPrefix.c_str()) +
                                "\" names no file.\nEnter a file name prefix with Options."),
                      "Invalid Prefix", wxOK | wxICON_EXCLAMATION, parent);
        return false;
    }
    return true;
}

std::vector<std::string> reportOutputs()
{
    std::vector<std::string> out;
    ProjectObject* project = theMainFrame ? theMainFrame->Project() : nullptr;
    if (!project) return out;
    if (project->html) out.push_back(project->htmlIndexFile);
    if (project->reportText && !project->textSeparate) out.push_back(project->textReportFile);
    if (project->reportText && project->textSeparate) out.push_back(project->separatePrefix + ".dic");
    return out;
}

}  // namespace

// ---- shared ---------------------------------------------------------------------

GenerationFrame::GenerationFrame(const wxString& title, const wxString& abortQuestion, const wxString& abortTitle,
                                 int* lastDrawnBar)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(300, 300), wxSize(500, 320), wxDEFAULT_FRAME_STYLE, "frame"),
      abortQuestion_(abortQuestion), abortTitle_(abortTitle), lastDrawnBar_(lastDrawnBar)
{
    Bind(wxEVT_CLOSE_WINDOW, &GenerationFrame::OnClose, this);
}

void GenerationFrame::Finish()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel_, 1, wxEXPAND);
    SetSizer(sizer);
    progressFitWindow(this, wxSize(500, 320));
    Refresh(true);
    CentreOnWorkArea(this);
    Show();
}

int GenerationFrame::OnProgress(const char* name, const char* log, unsigned long count, float fraction)
{
    // A new name or log text (a report begins: a few dozen a run) is shown
    // at once; otherwise the count, the bar and the events that paint them
    // and let Abort be pressed wait for the next interval. A yield for every
    // call (one per source file, one per hundred lines) took longer than the
    // reports themselves.
    bool news = false;
    if (name && previousName_ != name) {
        if (nameLabel_) nameLabel_->SetLabel(guiString(name));
        previousName_ = name;
        news = true;
    }
    if (log) {
        panel_->AppendLog(guiString(log));
        news = true;
    }
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    if (!news && fraction < 1.0f && now - lastShown_ < kProgressInterval) return abort_;
    lastShown_ = now;
    if (countLabel_) countLabel_->SetLabel(wxString::Format("%lu", count));
    panel_->SetFraction(fraction, lastDrawnBar_);
    progressYield();
    // The program is ending: the run stops as if aborted.
    if (mainExitRequested()) abort_ = 1;
    return abort_;
}

void GenerationFrame::ConfirmAbort()
{
    if (promptMessage(abortQuestion_, abortTitle_, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
    abort_ = 1;
    panel_->abortButton->Disable();
}

bool GenerationFrame::BeginRun()
{
    if (running_ || !theMainFrame || !databaseReady(this)) return false;
    // One long operation at a time in the whole program.
    auto busy = std::make_unique<BusyScope>(theMainFrame->Busy());
    if (!*busy) {
        promptMessage("Wait for the running operation to end.", GetTitle(), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    busy_ = std::move(busy);
    panel_->abortButton->Enable();
    panel_->runButton->Disable();
    running_ = true;
    lastShown_ = std::chrono::steady_clock::time_point();
    panel_->SetRunning(true);
    panel_->log->Clear();
    return true;
}

void GenerationFrame::EndRun()
{
    running_ = false;
    busy_.reset();
    panel_->SetRunning(false);
    panel_->abortButton->Disable();
    panel_->runButton->Enable();
    panel_->closeButton->Enable();
    panel_->Relayout();
    panel_->Refresh(true);
    if (destroyWhenDone_) Destroy();
}

void GenerationFrame::OnClose(wxCloseEvent& event)
{
    if (running_) {
        progressCloseDuringRun(event, this, &abort_, &destroyWhenDone_);
        return;
    }
    Hide();
    Forget();
    Destroy();
}

// ---- reports ------------------------------------------------------------------

ReportFrame::ReportFrame(MainFrame*)
    : GenerationFrame("Generate Report Files", "Abort Current Report Build?\nReports Will be Left Partially Updated ",
                      "Abort Build", &lastReportBar)
{
    theReportFrame = this;
    panel_ = new ProgressPanel(this, PROGRESS_REPORT);
    labels_ = new wxFlexGridSizer(2, 2, 5);
    panel_->InfoArea()->Add(labels_, 0, wxTOP, 4);
    panel_->runButton->Enable(theMainFrame && theMainFrame->DatabaseTime() >= 0);
    panel_->closeButton->Bind(wxEVT_BUTTON, OnReportCloseButton);
    panel_->abortButton->Bind(wxEVT_BUTTON, OnReportAbortButton);
    panel_->runButton->Bind(wxEVT_BUTTON, OnGenerateReportsButton);
    panel_->firstButton->Bind(wxEVT_BUTTON, OnReportOptionsButton);
    Finish();
}

ReportFrame::~ReportFrame() { Forget(); }

void ReportFrame::Forget()
{
    if (theReportFrame == this) theReportFrame = nullptr;
}

wxString ReportFrame::ResultText() const { return resultLabel_ ? resultLabel_->GetLabel() : wxString(); }

wxString ReportFrame::NameText() const { return nameLabel_ ? nameLabel_->GetLabel() : wxString(); }

void ReportFrame::DeleteRunLabels()
{
    for (wxStaticText** label : {&lineLabel_, &nameLabel_, &countLabel_}) {
        if (!*label) continue;
        labels_->Detach(*label);
        (*label)->Destroy();
        *label = nullptr;
    }
}

void ReportFrame::GenerateReports()
{
    if (running_ || !outputsGeneratable(this) || !BeginRun()) return;
    panel_->ClearStatus();
    if (resultLabel_) {
        labels_->Detach(resultLabel_);
        resultLabel_->Destroy();
        resultLabel_ = nullptr;
    }
    // The labels of this run: "Report:" and the report's name, "Line:" and
    // the count.
    resultLabel_ = new wxStaticText(panel_, wxID_ANY, "Report:");
    nameLabel_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString);
    lineLabel_ = new wxStaticText(panel_, wxID_ANY, "Line:");
    countLabel_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString);
    for (wxStaticText* l : {resultLabel_, nameLabel_, lineLabel_, countLabel_}) labels_->Add(l);
    panel_->Relayout();
    int result = cparsGenerateReport(reportProgress);
    // Reports of an aborted or failed run are dated stale, so that no
    // freshness check takes them for complete.
    if (abort_) {
        resultLabel_->SetLabel("Generating Reports Aborted");
        abort_ = 0;
        completed_ = 0;
        markStale(reportOutputs());
    } else if (result == REPORT_FAILED) {
        const char* file = reportFailedFile();
        resultLabel_->SetLabel("Generating Reports Failed");
        std::string why = reportoutLastWhy();
        panel_->AppendLog(guiString(std::string("Unable to write ") + (file ? file : "a report file") +
                                    (why.empty() ? "" : ": " + why)));
        completed_ = 0;
        markStale(reportOutputs());
    } else {
        // HTML written, but text reports asked for with none selected: the
        // old text file stays, and the end says so.
        CparsOutputs o;
        cparsOutputsGet(&o);
        if (o.textNone.empty()) {
            resultLabel_->SetLabel("Selected Reports Have Been Generated");
        } else {
            resultLabel_->SetLabel("No Text Reports Have Been Generated");
            panel_->AppendLog(guiString("No text reports generated: " + o.textNone));
        }
        completed_ = 1;
    }
    // Only the result stays shown.
    DeleteRunLabels();
    EndRun();
}

int reportProgress(const char* name, const char* log, unsigned long count, float fraction)
{
    return theReportFrame ? theReportFrame->OnProgress(name, log, count, fraction) : 1;
}

void OnGenerateReportsButton(wxCommandEvent& event)
{
    ReportFrame* frame = frameOf<ReportFrame>(event);
    if (!frame) return;
    wxWeakRef<ReportFrame> self(frame);
    ProgressPanel* panel = frame->Panel();
    panel->closeButton->Disable();
    panel->firstButton->Disable();
    frame->GenerateReports();
    if (!self) return;
    panel->closeButton->Enable();
    panel->firstButton->Enable();
}

void OnReportAbortButton(wxCommandEvent& event)
{
    if (ReportFrame* frame = frameOf<ReportFrame>(event)) frame->ConfirmAbort();
}

void OnReportOptionsButton(wxCommandEvent& event)
{
    ReportFrame* frame = frameOf<ReportFrame>(event);
    if (frame && !frame->Running()) reportConfigurationShow(frame);
}

void OnReportCloseButton(wxCommandEvent& event)
{
    ReportFrame* frame = frameOf<ReportFrame>(event);
    if (!frame || frame->Running()) return;
    frame->Panel()->closeButton->Disable();
    if (MainFrame* mf = theMainFrame) {
        if (ProjectObject* project = mf->Project()) {
            project->CheckReports(mf->DatabaseTime());
            mf->Status()->SetFreshness(project->databaseFresh, project->reportsFresh, mf->DatabaseTime(),
                                       project->modifiedFiles.size());
            mf->GetMenuBar()->Enable(MENU_VIEW_HTML, guiFileExists(project->htmlIndexFile));
            mf->GetMenuBar()->Enable(MENU_VIEW_TEXT, guiFileExists(project->textReportFile));
        }
    }
    frame->Close(false);
}

// ---- metrics ------------------------------------------------------------------

MetricsFrame::MetricsFrame(MainFrame*)
    : GenerationFrame("Generate Metric Files", "Abort Metrics File Generation?\nMetrics File Will be Incomplete ",
                      "Abort", &lastMetricsBar)
{
    theMetricsFrame = this;
    panel_ = new ProgressPanel(this, PROGRESS_METRICS);
    // A name from the export shows in the status label.
    nameLabel_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString);
    countLabel_ = new wxStaticText(panel_, wxID_ANY, wxEmptyString);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(nameLabel_, 0, wxRIGHT, 10);
    row->Add(countLabel_, 0);
    panel_->InfoArea()->Add(row, 0, wxTOP, 4);
    panel_->closeButton->Bind(wxEVT_BUTTON, OnMetricsCloseButton);
    panel_->abortButton->Bind(wxEVT_BUTTON, OnMetricsAbortButton);
    panel_->runButton->Bind(wxEVT_BUTTON, OnGenerateMetricsButton);
    panel_->browseButton->Bind(wxEVT_BUTTON, OnMetricsBrowseButton);
    Finish();
}

MetricsFrame::~MetricsFrame() { Forget(); }

void MetricsFrame::Forget()
{
    if (theMetricsFrame == this) theMetricsFrame = nullptr;
}

wxString MetricsFrame::StatusText() const { return nameLabel_->GetLabel(); }

wxString MetricsFrame::CountText() const { return countLabel_->GetLabel(); }

void MetricsFrame::GenerateMetrics()
{
    if (!BeginRun()) return;
    // The file name and the titles switch are kept by the project model and
    // saved with the project's next save.
    cparsMetricsFilenameSet(panel_->fileField->GetValue().utf8_str());
    cparsMetricsTitlesSet(panel_->titlesBox->GetValue() ? 1 : 0);
    nameLabel_->SetLabel("Line:");
    panel_->Relayout();
    int failed = cparsGenerateMetrics(metricsProgress);
    // A metrics file of an aborted or failed run is dated stale, as reports are.
    if (abort_ || failed) markStale({projectPathResolved(panel_->fileField->GetValue().utf8_str())});
    if (abort_) {
        nameLabel_->SetLabel("Generating Metrics Aborted");
        abort_ = 0;
        completed_ = 0;
    } else if (failed) {
        countLabel_->SetLabel(wxEmptyString);
        nameLabel_->SetLabel("Metrics File Could Not Be Written");
        std::string why = reportoutLastWhy();
        panel_->AppendLog("Unable to write " + panel_->fileField->GetValue() +
                          (why.empty() ? wxString() : ": " + guiString(why)));
        completed_ = 0;
    } else {
        countLabel_->SetLabel(wxEmptyString);
        nameLabel_->SetLabel("Metrics File Has Been Successfully Generated");
        completed_ = 1;
    }
    EndRun();
}

int metricsProgress(const char* name, const char* log, unsigned long count, float fraction)
{
    return theMetricsFrame ? theMetricsFrame->OnProgress(name, log, count, fraction) : 1;
}

void OnGenerateMetricsButton(wxCommandEvent& event)
{
    MetricsFrame* frame = frameOf<MetricsFrame>(event);
    if (!frame) return;
    wxWeakRef<MetricsFrame> self(frame);
    frame->Panel()->closeButton->Disable();
    frame->GenerateMetrics();
    if (self) frame->Panel()->closeButton->Enable();
}

void OnMetricsAbortButton(wxCommandEvent& event)
{
    if (MetricsFrame* frame = frameOf<MetricsFrame>(event)) frame->ConfirmAbort();
}

void OnMetricsBrowseButton(wxCommandEvent& event)
{
    MetricsFrame* frame = frameOf<MetricsFrame>(event);
    if (!frame || frame->Running()) return;
    wxTextCtrl* field = frame->Panel()->fileField;
    std::string text(field->GetValue().utf8_str());
    size_t slash = text.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : text.substr(0, slash ? slash : 1);
    wxString chosen = promptFileSelector("Select a Text Report Output File", guiString(folder), wxEmptyString, "txt",
                                         "*.txt", wxFD_SAVE, frame);
    if (!chosen.empty()) field->SetValue(chosen);
}

void OnMetricsCloseButton(wxCommandEvent& event)
{
    MetricsFrame* frame = frameOf<MetricsFrame>(event);
    if (!frame || frame->Running()) return;
    frame->Panel()->closeButton->Disable();
    frame->Close(false);
}
