// How the main window opens and closes the project windows.
#include "gui/guipch.h"

#include "gui/project/projectwindows.h"

#include "gui/main/dialoghelpers.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/main/windowservices.h"
#include "gui/project/analyzeframe.h"
#include "gui/project/projectconfigframe.h"
#include "gui/project/projectconfigurationsdialog.h"
#include "gui/project/projectsummary.h"
#include "gui/project/projectwizardframe.h"
#include "gui/project/reportframes.h"
#include "gui/project/reportoptions.h"
#include "gui/project/updatedfilesframe.h"

namespace {

// Fills the main window's service table with functions that open, refresh and close the project
// windows. They capture nothing and find their windows through global pointers, where null means
// that none is open. Configuration, configurations, analysis, report and metrics windows exist
// once: a call creates the window or raises the open one. The wizard, the summary and the updated
// files check are created anew at each call.
void showAndRaise(wxWindow* window)
{
    window->Show();
    window->Raise();
}

}  // namespace

void projectWindowsRegister(WindowServices& s)
{
    s.showProjectConfiguration = [](ProjectObject& project, int tab) {
        if (!theProjectConfigFrame) {
            // The constructor must set theProjectConfigFrame, since the result of new is not kept
            // and the next line uses the pointer. The tab counts only for a new window; an open
            // one is raised as it stands.
            new ProjectConfigurationFrame(nullptr, project, tab);
            CentreOnWorkArea(theProjectConfigFrame);
        }
        showAndRaise(theProjectConfigFrame);
    };
    s.showProjectConfigurations = [](ProjectObject& project, int tab) {
        if (!theProjectConfigurationsDialog) {
            new ProjectConfigurationsDialog(theMainFrame, project);
            CentreOnWorkArea(theProjectConfigurationsDialog);
        }
        // Runs for a new and an open dialog alike, so the requested tab is shown either way.
        theProjectConfigurationsDialog->SelectTab(tab);
        showAndRaise(theProjectConfigurationsDialog);
    };
    s.showProjectWizard = [](ProjectObject& project) {
        // Needs no test for an open wizard: the constructor closes the earlier one and records
        // itself in theProjectWizard.
        auto* wizard = new ProjectWizardFrame(theMainFrame, project);
        CentreOnWorkArea(wizard);
        wizard->Show();
    };
    s.showAnalysis = [](const std::string& projectName) {
        if (!theMainFrame) return;
        if (!theAnalyzeFrame) {
            theAnalyzeFrame = new AnalyzeFrame(theMainFrame, projectName);
            CentreOnWorkArea(theAnalyzeFrame);
        }
        showAndRaise(theAnalyzeFrame);
    };
    s.refreshAnalysisStatus = [] {
        if (theAnalyzeFrame) theAnalyzeFrame->RefreshStatus();
    };
    // A new ReportFrame sets theReportFrame, centres and shows itself in its constructor, so
    // nothing is left to do here. MetricsFrame below works the same way.
    s.showReportGeneration = [] {
        if (theReportFrame)
            showAndRaise(theReportFrame);
        else if (theMainFrame)
            new ReportFrame(theMainFrame);
    };
    s.showMetricsExport = [] {
        if (theMetricsFrame)
            showAndRaise(theMetricsFrame);
        else if (theMainFrame)
            new MetricsFrame(theMainFrame);
    };
    s.configureReports = [] { reportConfigurationShow(theMainFrame); };
    s.showProjectSummary = [] { RunDialogOnce(new ProjectSummaryDialog(theMainFrame)); };
    s.showUpdatedFiles = [] {
        auto* check = new UpdatedSourceFilesFrame(theMainFrame);
        CentreOnWorkArea(check);
        check->Show();
        // Lets the new window paint itself before the check starts.
        progressYield();
        check->CheckFiles();
    };
    s.checkUpdatedFilesOnOpen = [] {
        // The check runs in a frame that is still hidden. It is shown, and true returned, only
        // when the project then lists modified files; otherwise it is closed unseen.
        auto* check = new UpdatedSourceFilesFrame(theMainFrame);
        check->CheckFiles();
        if (theMainFrame && theMainFrame->Project() && !theMainFrame->Project()->modifiedFiles.empty()) {
            CentreOnWorkArea(check);
            theMainFrame->SetStatusText(wxEmptyString);
            check->HoldCommands();
            check->Show();
            progressYield();
            return true;
        }
        // Leaving the function does not free a wxWidgets frame, so the hidden one has to be closed
        // explicitly.
        check->Close(false);
        return false;
    };
    s.closeProjectEditors = [] {
        if (theProjectConfigFrame) theProjectConfigFrame->Close(true);
        if (theProjectWizard) theProjectWizard->Close(true);
    };
    s.closeProjectConfigurations = [] { projectConfigurationsClose(); };
    // Close(true) tells the editors they may not refuse. The other three get Close(false), which
    // lets a window refuse: a report or metrics run in progress passes the event to
    // progressCloseDuringRun instead of being destroyed at once.
    s.closeProjectWindows = [] {
        if (theProjectConfigFrame) theProjectConfigFrame->Close(true);
        if (theProjectWizard) theProjectWizard->Close(true);
        if (theAnalyzeFrame) theAnalyzeFrame->Close(false);
        if (theReportFrame) theReportFrame->Close(false);
        if (theMetricsFrame) theMetricsFrame->Close(false);
    };
}
