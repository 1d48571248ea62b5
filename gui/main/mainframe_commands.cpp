// The main frame's commands: one table from command id to the member that
// runs it, with the rule its menu item follows and whether it waits for a
// running operation, and the members themselves.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"

#include "gui/main/aboutdialog.h"
#include "gui/main/entitylistprintout.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/engine.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/windowservices.h"

// A friend of the frame, so that the table can name its private members.
struct MainFrameCommandTable {
    // Whether a command may run while an analysis or generation holds the
    // busy guard: those that would close or replace the project or its
    // database under it wait.
    enum class WhileBusy { Runs, Waits };
    // One row of the table. The rows below fill it by position, so a new field belongs at the end,
    // or every row has to change with it.
    struct Command {
        int id;
        // The member is handed the id that led to it, so several rows can share one member:
        // CmdOpen serves both the project and the database item and tells them apart by id.
        void (MainFrame::*run)(int id);
        // Read when the menus are drawn up, through mainMenuEnabled, and not when the command
        // runs. A member that needs a project has to look for it itself.
        MainMenuRule rule;
        // Read only by RunCommand, and only while the busy guard is held.
        WhileBusy whileBusy;
    };
    // Declared without a size, so a range-for over it compiles only after the definition below has
    // completed the array's type; Find and GovernedCommands stand after it for that reason.
    static const Command commands[];
    // The command of an id; null for an id the table lacks.
    static const Command* Find(int id);
};

namespace {

using MF = MainFrame;
using Rule = MainMenuRule;
// Short names for the table's last column, to keep each command on one line.
constexpr MainFrameCommandTable::WhileBusy Runs = MainFrameCommandTable::WhileBusy::Runs,
                                          Waits = MainFrameCommandTable::WhileBusy::Waits;

}  // namespace

// Ids that are not here do nothing (the recent projects and the Windows
// menu's entries are ranges, handled before the table).
const MainFrameCommandTable::Command MainFrameCommandTable::commands[] = {
    // File
    {MENU_NEW_PROJECT, &MF::CmdNewProject, Rule::Always, Waits},
    {MENU_PROJECT_WIZARD, &MF::CmdNewProject, Rule::Always, Waits},
    {MENU_OPEN_PROJECT, &MF::CmdOpen, Rule::Always, Waits},
    {MENU_CLOSE_PROJECT, &MF::CmdCloseProject, Rule::Project, Waits},
    {MENU_OPEN_DATABASE, &MF::CmdOpen, Rule::Always, Waits},
    {MENU_PRINT_ENTITIES, &MF::CmdPrintEntities, Rule::Database, Runs},
    {MENU_PRINT_TO_FILE, &MF::CmdPrintToFile, Rule::Database, Runs},
    {MENU_EXIT, &MF::CmdExit, Rule::Always, Runs},
    // Search
    {MENU_HYPER_GREP, &MF::CmdHyperGrep, Rule::Database, Runs},
    {MENU_HYPER_GREP_TEXT, &MF::CmdHyperGrep, Rule::Always, Runs},
    {MENU_FIND_CLASS, &MF::CmdFindClass, Rule::Classes, Runs},
    // Project
    {MENU_CONFIGURE_PROJECT, &MF::CmdConfigureProject, Rule::Project, Waits},
    {MENU_ANALYZE, &MF::CmdAnalyze, Rule::Project, Runs},
    {MENU_CHECK_UPDATED, &MF::CmdCheckUpdated, Rule::Database, Waits},
    {MENU_EXPORT_METRICS, &MF::CmdExportMetrics, Rule::Database, Runs},
    {MENU_METRICS_SUMMARY, &MF::CmdMetricsSummary, Rule::Database, Runs},
    {MENU_PROJECT_CONFIG_TAB2, &MF::CmdProjectConfigurationsTab, Rule::Always, Runs},
    {MENU_PROJECT_CONFIG_TAB3, &MF::CmdProjectConfigurationsTab, Rule::Always, Runs},
    // Report
    {MENU_CONFIGURE_REPORT, &MF::CmdConfigureReport, Rule::Project, Waits},
    {MENU_GENERATE_REPORT, &MF::CmdGenerateReport, Rule::Project, Runs},
    {MENU_VIEW_HTML, &MF::CmdViewReport, Rule::HtmlReport, Runs},
    {MENU_VIEW_TEXT, &MF::CmdViewReport, Rule::TextReport, Runs},
    // Options, and the locator's column menu below it
    {MENU_CONFIGURATIONS, &MF::CmdConfigurations, Rule::Always, Runs},
    {MENU_SOFTWARE_PREFERENCES, &MF::CmdSoftwarePreferences, Rule::Always, Runs},
    {MENU_SOURCE_PREFERENCES, &MF::CmdSourcePreferences, Rule::Always, Runs},
    {MENU_BANNER_OPTIONS, &MF::CmdBannerOptions, Rule::Always, Runs},
    {MENU_LIBRARY_SELECTION, &MF::CmdLibrarySelection, Rule::Always, Runs},
    {MENU_KIND_COLUMN, &MF::CmdToggleColumn, Rule::Always, Runs},
    {MENU_DECLAREDIN_COLUMN, &MF::CmdToggleColumn, Rule::Always, Runs},
    {MENU_FILE_COLUMN, &MF::CmdToggleColumn, Rule::Always, Runs},
    {MENU_REMOVE_FILTER, &MF::CmdRemoveFilter, Rule::Always, Runs},
    // Windows
    {MENU_CLOSE_ALL_WINDOWS, &MF::CmdCloseAllWindows, Rule::Always, Runs},
    // Help
    {MENU_BROWSE_MANUAL, &MF::CmdBrowseManual, Rule::Always, Runs},
    {MENU_EXAMPLE_DATABASE, &MF::CmdExampleDatabase, Rule::Always, Waits},
    {MENU_EXAMPLE_TEXT_REPORT, &MF::CmdExampleReport, Rule::Always, Runs},
    {MENU_EXAMPLE_HTML_REPORT, &MF::CmdExampleReport, Rule::Always, Runs},
    {MENU_QUICK_START, &MF::CmdQuickStart, Rule::Always, Runs},
    {MENU_ABOUT, &MF::CmdAbout, Rule::Always, Runs},
    // Sent by other windows: no menu item
    {MENU_BROWSE_CURRENT_CLASS, &MF::CmdBrowseCurrentClass, Rule::Always, Runs},
    {MENU_CPP_NOTICE, &MF::CmdCppNotice, Rule::Always, Runs},
    {LOCGRID_VIEW_SOURCE, &MF::CmdViewLocatorSource, Rule::Always, Runs},
};

// A linear search from the top: were an id listed twice, the first row would win and the second
// would never run.
const MainFrameCommandTable::Command* MainFrameCommandTable::Find(int id)
{
    for (const Command& c : commands)
        if (c.id == id) return &c;
    return nullptr;
}

namespace {

// The ids count from 1, so the base itself is no recent project: base + 1 is the first and base +
// MAIN_RECENT_MAX the last.
bool isRecent(int id) { return id > MENU_RECENT_BASE && id <= MENU_RECENT_BASE + MAIN_RECENT_MAX; }

// Offsets 1 to 399, in blocks of a hundred for each of the four window lists. The upper bound also
// keeps the list index in RunCommand within 0 to 3; a fifth list needs both places changed.
bool isWindowEntry(int id) { return id > MENU_WINDOWS_DRAWINGS && id < MENU_WINDOWS_DRAWINGS + 400; }

// The notice about the C++ features.
const char* const cppNoticeText =
    "Kenwise for C++ records the classes, structs and unions of C++ sources with their\n"
    "members, access, base classes and friends, the functions and operators with their\n"
    "parameter lists, namespaces as scopes, and every reference between them.\n\n"
    "Template headers are read over: a template class or function is recorded under its\n"
    "name, without one entity per instantiation. Overloaded functions of one scope are\n"
    "told apart by their parameter lists.";

}  // namespace

// The answer of the command's rule for this state, or -1 for an id without a row, which the caller
// has to tell apart from the rule's own answers.
int mainMenuEnabled(int id, const MainMenuState& state)
{
    const MainFrameCommandTable::Command* c = MainFrameCommandTable::Find(id);
    return c ? mainRuleEnabled(c->rule, state) : -1;
}

// The ids whose menu items can change with the state, in table order. Commands under Rule::Always
// are left out, as there is nothing to recompute for them.
std::vector<int> MainFrame::GovernedCommands()
{
    std::vector<int> ids;
    for (const MainFrameCommandTable::Command& c : MainFrameCommandTable::commands)
        if (c.rule != MainMenuRule::Always) ids.push_back(c.id);
    return ids;
}

void MainFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

// The single way to a command, for menu events and for client actions such as hypergrep or
// analyze, so the busy rule holds for both. The order is the busy check, then the two id ranges,
// then the table. The menu rule is not asked here, so a command can arrive that its menu item
// would not have offered.
void MainFrame::RunCommand(int id)
{
    const MainFrameCommandTable::Command* command = MainFrameCommandTable::Find(id);
    // Recent projects have no row to say that they wait, so they are named here: opening one
    // replaces the project under the running operation. Window entries only raise a window and
    // pass.
    if (busy_.IsBusy() && ((command && command->whileBusy == MainFrameCommandTable::WhileBusy::Waits) || isRecent(id))) {
        SetStatusText("Wait for the running operation to end");
        return;
    }
    if (isRecent(id)) {
        size_t k = size_t(id - MENU_RECENT_BASE);
        // The list is read from its end: with 5 paths, k = 1 takes index 4 and k = 5 takes index
        // 0. A k past the size comes from an id with no path behind it and is dropped, as the
        // subtraction would otherwise wrap around.
        if (k > prefs_.recent.size()) return;
        // A copy: the question's loop may change the list.
        std::string path = prefs_.recent[prefs_.recent.size() - k];
        // The path may be a database as well as a project, since CmdOpen adds both kinds to the
        // list; OpenFile takes either.
        if (ConfirmCloseOpen("Open Project")) OpenFile(path);
        return;
    }
    if (isWindowEntry(id)) {
        // The offset holds both numbers: 203 is entry 3 of list 2, which is hyperGreps_.
        int n = (id - MENU_WINDOWS_DRAWINGS) % 100;
        // The order is that of the id blocks: drawings from 0, File Browsers from 100, HyperGreps
        // from 200, Class Browsers from 300. Reordering it would raise windows of the wrong kind.
        FrameList* lists[] = {&drawings_, &fileBrowsers_, &hyperGreps_, &classBrowsers_};
        lists[(id - MENU_WINDOWS_DRAWINGS) / 100]->Raise(n);
        return;
    }
    // An id that is in neither range nor the table ends here without effect.
    if (command) (this->*command->run)(id);
}

// ---- File -------------------------------------------------------------------------

void MainFrame::CmdExit(int) { Close(); }

// The file is chosen before the user is asked about closing what is open, so cancelling the
// selector, or naming a project that does not exist, leaves the open project as it was.
void MainFrame::CmdOpen(int id)
{
    bool isProject = id == MENU_OPEN_PROJECT;
    wxString chosen = promptFileSelector(isProject ? "Open Project" : "Open Database", wxEmptyString, wxEmptyString,
                                         isProject ? "kdc" : "kdb", isProject ? "*.kdc" : "*.kdb", wxFD_OPEN, this);
    if (chosen.empty()) return;
    std::string path(chosen.utf8_str());
    if (isProject && !guiFileExists(path)) {
        promptMessage("File Not found", "Unable to Open File", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (!ConfirmCloseOpen(isProject ? "Open Project" : "Open Database")) return;
    if (!isProject) {
        OpenDatabase(path);
        // databaseOpen_ is looked at after the attempt, so a database that did not load is not put
        // among the recent projects.
        if (databaseOpen_) AddRecentProject(path.c_str());
    } else {
        OpenProjectFile(path);
    }
}

void MainFrame::CmdCloseProject(int)
{
    // A database open without a project is not closed by this command; the client's close action
    // does cover that case.
    if (!project_) return;
    if (promptMessage("Close the Project and all Associated Windows?", "Close Project",
                      wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
        return;
    // The same steps, from here on, as the client's close action, which asks no question. The
    // menus and the Windows menu come last because they are made from what is left open.
    CloseProject();
    locator_->Clear();
    CloseAllWindows();
    UpdateMenus();
    UpdateWindowsMenu();
}

void MainFrame::CmdNewProject(int id)
{
    if (!ConfirmCloseOpen("Create New Project")) return;
    // What was open goes before the new project is made, so a NewProject that gives anything but 1
    // does not bring it back. That is why the menus are updated below in either case.
    CloseOpenThings();
    bool wizard = id == MENU_PROJECT_WIZARD;
    // The plain command passes true and the wizard false. Only a result of 1 counts as success,
    // and project_ must be set then, as it is dereferenced at once.
    if (NewProject(!wizard) == 1) {
        locator_->SetTitleLabel(guiString("Project: " + project_->name));
        if (wizard) {
            if (windowServices().showProjectWizard)
                windowServices().showProjectWizard(*project_);
            else
                Unavailable("Project Wizard");
        }
    }
    UpdateWindowsMenu();
    UpdateMenus();
}

void MainFrame::CmdPrintEntities(int)
{
    // Takes the busy guard until the function returns, the message included. When another
    // operation holds it, the scope tests false and the command ends without a word.
    BusyScope busy(busy_);
    if (!busy) return;
    if (!entityListPrint(this, locator_, openFileName_, prefs_.printHeader ? guiString(prefs_.headerBanner) : wxString(),
                         prefs_.printFooter ? guiString(prefs_.footerBanner) : wxString()))
        promptMessage("Entities not Printed.", "Printing Aborted", wxOK | wxICON_INFORMATION, this);
}

void MainFrame::CmdPrintToFile(int)
{
    wxString path =
        promptFileSelector("Save as Text File...", wxEmptyString, wxEmptyString, "txt", "*.txt", wxFD_SAVE, this);
    if (path.empty()) return;
    // Taken only after the selector has closed, so choosing a name blocks nothing. An operation
    // may have begun in the meantime, hence the test that follows.
    BusyScope busy(busy_);
    if (!busy) return;
    wxBusyCursor wait;
    SetStatusText("Saving Entity List To File....");
    std::string why;
    bool written = locator_->WriteEntityList(std::string(path.utf8_str()), &why);
    // Nothing is being saved once the write has ended, also while its
    // refusal is said.
    SetStatusText("Right Click Over an Entity for More Options");
    if (!written)
        promptMessage(guiWriteFailure("Could Not Create Text File", std::string(path.utf8_str()), why),
                      "Print to File Aborted", wxOK | wxICON_INFORMATION, this);
}

// ---- Search -------------------------------------------------------------------------

void MainFrame::CmdHyperGrep(int) { OpenHyperGrep(nullptr); }

void MainFrame::CmdFindClass(int)
{
    // A window service is a slot that may be empty, so it is tested before the call and the user
    // is told when it is not there. The other commands that use services follow the same pattern.
    if (!windowServices().openClassBrowser) return Unavailable("Find Class");
    // -1 stands for no particular class; the client's findclass opens the browser the same way.
    windowServices().openClassBrowser(ClassBrowserPage::Members, -1);
}

// ---- Project --------------------------------------------------------------------------

void MainFrame::CmdConfigureProject(int)
{
    wxBusyCursor wait;
    SetStatusText("Loading and Verifying Project Directories and Files....");
    ShowProjectConfiguration(5);
    SetStatusText("Right Click Over an Entity for More Options");
}

void MainFrame::CmdAnalyze(int) { ShowAnalyzeFrame(); }

void MainFrame::CmdCheckUpdated(int)
{
    // The row's rule asks for a database, and one can be open without a project, so the project is
    // checked here.
    if (!project_) return;
    if (!windowServices().showUpdatedFiles) return Unavailable("Check for Updated Files");
    windowServices().showUpdatedFiles();
}

void MainFrame::CmdExportMetrics(int)
{
    if (!windowServices().showMetricsExport) return Unavailable("Export Metrics");
    windowServices().showMetricsExport();
}

void MainFrame::CmdMetricsSummary(int)
{
    if (!windowServices().showProjectSummary) return Unavailable("Metrics Summary");
    windowServices().showProjectSummary();
}

void MainFrame::CmdProjectConfigurationsTab(int id)
{
    // The Project Configurations dialog numbers its tabs from 10.
    ShowProjectConfigurationsDialog(id == MENU_PROJECT_CONFIG_TAB2 ? 11 : 12);
}

// ---- Report -----------------------------------------------------------------------------

void MainFrame::CmdConfigureReport(int)
{
    if (!project_) return;
    if (!windowServices().configureReports) return Unavailable("Report Configuration");
    windowServices().configureReports();
}

void MainFrame::CmdGenerateReport(int)
{
    if (!windowServices().showReportGeneration) return Unavailable("Generate Report");
    windowServices().showReportGeneration();
}

// An open project's own report paths are used; without one, those kept for the open database. An
// empty path means there is no report to show, and the command does nothing.
void MainFrame::CmdViewReport(int id)
{
    // Copies: the browser's question may run an event loop.
    std::string file = id == MENU_VIEW_HTML ? (project_ ? project_->htmlIndexFile : dbHtmlIndex_)
                                            : (project_ ? project_->textReportFile : dbTextReport_);
    if (file.empty()) return;
    if (id == MENU_VIEW_HTML)
        ShowInBrowser(std::string(prefs_.htmlBrowser), file, "HTML", true);
    else
        ShowInBrowser(std::string(prefs_.textBrowser), file, "Text", true);
}

// ---- Options ------------------------------------------------------------------------------

void MainFrame::CmdConfigurations(int)
{
    if (!windowServices().configurations) return Unavailable("Configurations");
    windowServices().configurations();
}

void MainFrame::CmdSoftwarePreferences(int)
{
    if (!windowServices().softwarePreferences) return Unavailable("Software Preferences");
    windowServices().softwarePreferences();
}

void MainFrame::CmdSourcePreferences(int) { ShowSourceFilePreferences(); }

void MainFrame::CmdBannerOptions(int)
{
    if (!windowServices().bannerOptions) return Unavailable("Print Header/Footer Options");
    windowServices().bannerOptions();
}

void MainFrame::CmdLibrarySelection(int) { ShowLibrarySelection(); }

// The menu ids and the LOCCOL_ columns run in step: MENU_KIND_COLUMN gives LOCCOL_KIND, and the id
// after it the column after that. Both sets have to stay consecutive and in the same order.
void MainFrame::CmdToggleColumn(int id) { locator_->ToggleColumn(LOCCOL_KIND + id - MENU_KIND_COLUMN); }

void MainFrame::CmdRemoveFilter(int) { locator_->RemoveFilter(); }

// ---- Windows --------------------------------------------------------------------------------

void MainFrame::CmdCloseAllWindows(int)
{
    CloseAllWindows();
    UpdateWindowsMenu();
}

// ---- Help -------------------------------------------------------------------------------------

void MainFrame::CmdBrowseManual(int)
{
    ShowInBrowser(prefs_.pdfBrowser, engine::manualPdfPath("kenwise_c"), "PDF");
}

void MainFrame::CmdExampleDatabase(int)
{
    // Opening the example replaces what is open, so it asks first, and its row waits for a running
    // operation. The example reports only go to a browser and do neither.
    if (!ConfirmCloseOpen("Open Example Project")) return;
    OpenFile(engine::installedFile("sample/sample.kdb"));
}

void MainFrame::CmdExampleReport(int id)
{
    if (id == MENU_EXAMPLE_HTML_REPORT)
        ShowInBrowser(prefs_.htmlBrowser, engine::installedFile("sample/html/index.html"), "HTML");
    else
        ShowInBrowser(prefs_.textBrowser, engine::installedFile("sample/sample.txt"), "Text");
}

void MainFrame::CmdQuickStart(int)
{
    ShowInBrowser(prefs_.htmlBrowser, engine::quickstartPath("kenwise_c"), "HTML");
}

void MainFrame::CmdAbout(int)
{
    // Client commands wait while the box is open: they would run under its loop.
    BusyScope commandsWait(theCommandGuard, BusyScope::Mark);
    // Declared after the mark, so it is destroyed before it: client commands stay held back until
    // the box is gone.
    AboutDialog about(this);
    about.ShowModal();
}

// ---- sent by other windows ------------------------------------------------------------------

void MainFrame::CmdBrowseCurrentClass(int) { BrowseCurrentClass(); }

void MainFrame::CmdCppNotice(int) { promptMessage(cppNoticeText, "C++ Features", wxOK | wxICON_INFORMATION, this); }

void MainFrame::CmdViewLocatorSource(int)
{
    // The locator row's entity in a new File Browser, its name selected.
    const LocatorList& list = locator_->List();
    int row = locator_->currentRow;
    // The row may be negative when none is current, or lie past the end of a list that has since
    // become shorter. The sign is tested first, because a negative row cast to size_t would be a
    // huge number.
    if (row < 0 || size_t(row) >= list.shown.size()) return;
    // A grid row is only a position in shown; the value stored there is what identifies the entity
    // to the engine. A zero handle means there is nothing to open.
    EntityHandle handle = engine::rememberLocatorRow(int(list.shown[size_t(row)]));
    if (!handle) return;
    if (windowServices().openEntitySource) windowServices().openEntitySource(handle, nullptr);
}
