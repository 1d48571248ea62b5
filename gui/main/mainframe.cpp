// The main frame: construction, menus and their enabling, the Windows menu,
// status text and shut-down. Opening and closing projects and databases is
// in mainframe_open.cpp.
#include "gui/guipch.h"

#include "foundation/version.h"
#include "gui/main/mainframe.h"

#include "diagrams/main.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/classcolumns.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/main/aboutdialog.h"
#include "gui/prefs/bannersdialog.h"
#include "gui/prefs/configurationsdialog.h"
#include "gui/main/entitylistprintout.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainapp.h"
#include "gui/project/progresspanel.h"
#include "gui/main/projectobject.h"
#include "gui/project/projectsummary.h"
#include "gui/project/projectwizardframe.h"
#include "gui/main/prompt.h"
#include "gui/project/reportframes.h"
#include "gui/project/reportoptions.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/softwareprefs.h"
#include "gui/main/splashframe.h"
#include "gui/main/statuspanel.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/main/colourpalette.h"
#include "gui/source/filebrowserframe.h"
#include "gui/main/sourcefilecache.h"
#include "project/cpars.h"

#include <wx/statline.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

MainFrame* theMainFrame = nullptr;

namespace {

void hideAndClose(wxWindow* dialog)
{
    if (!dialog) return;
    dialog->Hide();
    dialog->Close(false);
}

}  // namespace

void OnDialogCloseButton(wxCommandEvent& event)
{
    auto* button = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (button && button->GetParent()) hideAndClose(button->GetParent()->GetParent());
}

void OnDialogBoxCloseButton(wxCommandEvent& event)
{
    auto* button = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (button) hideAndClose(button->GetParent());
}

void FinishDialog(wxDialog* dialog, int code)
{
    dialog->Hide();
    if (dialog->IsModal())
        dialog->EndModal(code);
    else
        dialog->Destroy();
}

void dialogSetPanel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer)
{
    panel->SetSizer(panelSizer);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(panel, 1, wxEXPAND);
    dialog->SetSizer(outer);
}

wxBoxSizer* dialogButtonRow(wxButton* okay, wxButton* cancel, wxButton* left)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    if (left) row->Add(left);
    row->AddStretchSpacer();
    row->Add(okay, 0, wxRIGHT, 10);
    row->Add(cancel);
    return row;
}

void dialogOkayCancel(wxDialog* dialog, wxWindow* panel, wxSizer* panelSizer, const std::function<void()>& onOkay,
                      const std::function<void()>& onCancel)
{
    auto* okay = new wxButton(panel, wxID_OK, "Okay");
    auto* cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
    panelSizer->Add(dialogButtonRow(okay, cancel), 0, wxEXPAND | wxALL, 10);
    dialogSetPanel(dialog, panel, panelSizer);
    dialog->Fit();
    dialog->SetMinSize(dialog->GetSize());
    okay->Bind(wxEVT_BUTTON, [onOkay](wxCommandEvent&) { onOkay(); });
    cancel->Bind(wxEVT_BUTTON, [onCancel](wxCommandEvent&) { onCancel(); });
    dialog->Bind(wxEVT_CLOSE_WINDOW, [onCancel](wxCloseEvent&) { onCancel(); });
}

int RunDialogOnce(wxDialog* dialog)
{
    CentreOnWorkArea(dialog);
    int code = dialog->ShowModal();
    dialog->Destroy();
    return code;
}

MainFrame::MainFrame(wxWindow* parent, int x, int y, int width, int height, int locatorDbFlag)
    : wxFrame(parent, wxID_ANY, kenwiseTitle, wxPoint(x, y), wxSize(width, height), wxDEFAULT_FRAME_STYLE)
{
    SetTitle(kenwiseTitle);
    {
        wxIcon icon;
        icon.CopyFromBitmap(kenwiseLogo());
        SetIcon(icon);
    }
    settings_ = std::make_unique<SettingsFile>("kenwise_c", settingsDirectory());
    if (!settings_->LoadError().empty()) {
        // Said once the window is up; the defaults serve meanwhile.
        wxString text = guiString("The settings file " + settings_->Path() + " " + settings_->LoadError() +
                                  ":\nthe default settings are used.");
        CallAfter([this, text] { promptMessage(text, "Settings Not Read", wxOK | wxICON_EXCLAMATION, this); });
    }
    startDirectory_ = guiCurrentDirectory();
    mainSettingsRead(*settings_, prefs_);
    classColRead(*settings_);
    // Source windows colour their text from the palette and share one cache
    // of loaded files; both live as long as the main frame.
    colourPaletteCreate(*settings_);
    fileCache = sourceFileCacheCreate(*settings_);
    // The engine sizes node texts in the drawings' font from now on.
    drawingTextMeasureInstall();

    DragAcceptFiles(true);
    Bind(wxEVT_DROP_FILES, &MainFrame::OnDropFiles, this);

    BuildMenus();

    locator_ = new EntityLocatorPanel(this, locatorDbFlag);
    status_ = new StatusPanel(this);
    status_->onDatabasePress = [this] { RunCommand(MENU_ANALYZE); };
    status_->onReportsPress = [this] { RunCommand(MENU_GENERATE_REPORT); };
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(locator_, 1, wxEXPAND);
    box->Add(new wxStaticLine(this), 0, wxEXPAND);
    box->Add(status_, 0, wxEXPAND);
    SetSizer(box);
    // The locator needs room for its search row and a few rows of entities.
    SetMinClientSize(wxSize(300, 240));

    theMainFrame = this;

    cparsInit(versionText());
    printData_.SetPaperId(wxPAPER_LETTER);

    menuBar_->Enable(MENU_VIEW_HTML, false);
    menuBar_->Enable(MENU_VIEW_TEXT, false);
    UpdateMenus();
    AddRecentProject(nullptr);

    Bind(wxEVT_MENU, &MainFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
}

MainFrame::~MainFrame()
{
    if (theMainFrame == this) theMainFrame = nullptr;
    if (sourcePrefs_) sourcePrefs_->Destroy();
    // Rows of the locator point into the open database: empty it first.
    if (locator_) locator_->Clear();
    engine::closeDatabase();
    if (project_) cparsProjectClose();
    delete fileCache;
    fileCache = nullptr;
}

void MainFrame::BuildMenus()
{
    fileMenu_ = new wxMenu;
    fileMenu_->Append(MENU_NEW_PROJECT, "&New Project");
    fileMenu_->Append(MENU_OPEN_PROJECT, "&Open Project");
    fileMenu_->Append(MENU_CLOSE_PROJECT, "&Close Project");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(MENU_OPEN_DATABASE, "O&pen Database");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(MENU_PRINT_ENTITIES, "&Print Entities");
    fileMenu_->Append(MENU_PRINT_TO_FILE, "Print To Text &File");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(MENU_EXIT, "E&xit");

    projectMenu_ = new wxMenu;
    projectMenu_->Append(MENU_CONFIGURE_PROJECT, "&Configure");
    projectMenu_->AppendSeparator();
    projectMenu_->Append(MENU_ANALYZE, "&Analyze");
    projectMenu_->AppendSeparator();
    projectMenu_->Append(MENU_CHECK_UPDATED, "&Check for Updated Files");
    projectMenu_->AppendSeparator();
    projectMenu_->Append(MENU_EXPORT_METRICS, "&Export Metrics");
    projectMenu_->Append(MENU_METRICS_SUMMARY, "Metrics &Summary");

    searchMenu_ = new wxMenu;
    searchMenu_->Append(MENU_HYPER_GREP, "Hyper &Grep");
    searchMenu_->Append(MENU_FIND_CLASS, "&Find Class");

    reportMenu_ = new wxMenu;
    reportMenu_->Append(MENU_CONFIGURE_REPORT, "&Configure");
    reportMenu_->AppendSeparator();
    reportMenu_->Append(MENU_GENERATE_REPORT, "&Generate");
    reportMenu_->AppendSeparator();
    reportMenu_->Append(MENU_VIEW_HTML, "View &Html");
    reportMenu_->Append(MENU_VIEW_TEXT, "View &Text");

    optionsMenu_ = new wxMenu;
    optionsMenu_->Append(MENU_CONFIGURATIONS, "&Configurations");
    optionsMenu_->Append(MENU_SOFTWARE_PREFERENCES, "Software &Preferences");
    optionsMenu_->Append(MENU_SOURCE_PREFERENCES, "Source File P&references");
    optionsMenu_->Append(MENU_BANNER_OPTIONS, "Print &Header/Footer Options");

    windowsMenu_ = new wxMenu;
    windowsMenu_->Append(MENU_CLOSE_ALL_WINDOWS, "Close All Windows");
    windowsMenu_->AppendSeparator();

    helpMenu_ = new wxMenu;
    helpMenu_->Append(MENU_BROWSE_MANUAL, "Browse &Manual");
    helpMenu_->AppendSeparator();
    helpMenu_->Append(MENU_EXAMPLE_DATABASE, "Open Example &Database");
    helpMenu_->Append(MENU_EXAMPLE_TEXT_REPORT, "Open Example &Text Report");
    helpMenu_->Append(MENU_EXAMPLE_HTML_REPORT, "Open Example &Html Report");
    helpMenu_->AppendSeparator();
    helpMenu_->Append(MENU_ABOUT, "&About");

    menuBar_ = new wxMenuBar;
    menuBar_->Append(fileMenu_, "&File");
    menuBar_->Append(searchMenu_, "&Search");
    menuBar_->Append(projectMenu_, "&Project");
    menuBar_->Append(reportMenu_, "&Report");
    menuBar_->Append(optionsMenu_, "&Options");
    menuBar_->Append(windowsMenu_, "&Windows");
    menuBar_->Append(helpMenu_, "&Help");
    SetMenuBar(menuBar_);

    // The locator's columns are all shown at start.
    columnMenu_ = new wxMenu;
    columnMenu_->Append(MENU_KIND_COLUMN, "Hide Kinds");
    columnMenu_->Append(MENU_DECLAREDIN_COLUMN, "Hide Declared In");
    columnMenu_->Append(MENU_FILE_COLUMN, "Hide File");
    columnMenu_->AppendSeparator();
    columnMenu_->Append(MENU_REMOVE_FILTER, "Remove Filter");
    columnMenu_->Enable(MENU_REMOVE_FILTER, false);
    optionsMenu_->AppendSeparator();
    optionsMenu_->Append(MENU_LOCATOR_VIEW, "&View", columnMenu_, "Show/Hide a Column on the Locator");
}

// ---- settings -----------------------------------------------------------------

bool MainFrame::ReloadSettings()
{
    if (!settings_->Save()) {
        // Reading the file back would drop the user's changes: they stay in
        // memory, and the next save tries again.
        std::string message =
            "The settings could not be saved to \"" + settings_->Path() + "\":\n" + settings_->SaveError();
        SetStatusText("Settings not saved");
        promptMessage(guiString(message), "Settings Not Saved", wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    settings_ = std::make_unique<SettingsFile>("kenwise_c", settingsDirectory());
    return true;
}

// ---- state and menus --------------------------------------------------------

MainMenuState MainFrame::MenuState() const
{
    MainMenuState s;
    s.project = project_ != nullptr;
    s.database = databaseOpen_;
    s.classCount = databaseOpen_ ? engine::classCount() : 0;
    if (project_) {
        s.htmlReport = guiFileExists(project_->htmlIndexFile);
        s.textReport = guiFileExists(project_->textReportFile);
    } else {
        s.htmlReport = guiFileExists(dbHtmlIndex_);
        s.textReport = guiFileExists(dbTextReport_);
    }
    return s;
}

void MainFrame::UpdateMenus()
{
    MainMenuState s = MenuState();
    status_->ShowPictures(s.project);
    static const int governed[] = {MENU_CLOSE_PROJECT,    MENU_ANALYZE,         MENU_CONFIGURE_PROJECT,
                                   MENU_CONFIGURE_REPORT, MENU_GENERATE_REPORT, MENU_CHECK_UPDATED,
                                   MENU_METRICS_SUMMARY,  MENU_EXPORT_METRICS,  MENU_HYPER_GREP,
                                   MENU_PRINT_ENTITIES,   MENU_PRINT_TO_FILE,   MENU_FIND_CLASS};
    for (int id : governed) menuBar_->Enable(id, mainMenuEnabled(id, s) == 1);
    // An empty list says why (no match for the search, an empty set) rather
    // than calling the whole database empty.
    wxString why = locator_->EmptyReason();
    SetStatusText(!why.empty() ? why : wxString(mainStatusText(s.database, locator_->EntityCount())));
    locator_->EnableControls(s.database);
}

void MainFrame::UpdateWindowsMenu()
{
    struct ListAndBase {
        FrameList* list;
        int base;
    } lists[] = {{&drawings_, MENU_WINDOWS_DRAWINGS},
                 {&fileBrowsers_, MENU_WINDOWS_BROWSERS},
                 {&hyperGreps_, MENU_WINDOWS_GREPS},
                 {&classBrowsers_, MENU_WINDOWS_CLASSES}};
    for (const ListAndBase& l : lists) {
        int n = 1;
        wxString title;
        for (; n < 100 && l.list->Title(n, &title); ++n) {
            wxString label = guiString(EscapeMenuLabel(std::string(title.utf8_str())));
            if (windowsMenu_->FindItem(l.base + n))
                windowsMenu_->SetLabel(l.base + n, label);
            else
                windowsMenu_->Append(l.base + n, label);
        }
        for (; n < 100 && windowsMenu_->FindItem(l.base + n); ++n) windowsMenu_->Destroy(l.base + n);
    }
    MainMenuState s = MenuState();
    menuBar_->Enable(MENU_VIEW_TEXT, s.textReport);
    menuBar_->Enable(MENU_VIEW_HTML, s.htmlReport);
    if (!databaseOpen_)
        sortColumn_ = -2;
    else if (sortColumn_ == -2)
        sortColumn_ = 0;
    locator_->Refresh();
}

void MainFrame::ClearSelections()
{
    drawings_.ClearSelections();
    fileBrowsers_.ClearSelections();
    hyperGreps_.ClearSelections();
    locator_->Grid()->ClearSelection();
    classBrowsers_.ClearSelections();
}

void MainFrame::SetStatusText(const wxString& text, int)
{
    if (status_) status_->SetMessage(text);
}

wxString MainFrame::StatusText() const { return status_ ? status_->Message() : wxString(); }

void MainFrame::ApplyStoredGeometry()
{
    int x = std::max(prefs_.posx, 0), y = std::max(prefs_.posy, 0);
    SetSize(x, y, prefs_.lwidth, prefs_.lheight);
    wxGrid* grid = locator_->Grid();
    int widths[] = {prefs_.viewentw, prefs_.viewtypew, prefs_.viewdeclaredinw, prefs_.viewfilew};
    const LocatorColumns& columns = locator_->List().columns;
    for (int id = 0; id < 4; ++id) {
        int c = columns.PositionOf(id);
        if (widths[id] > 0 && c >= 0 && c < grid->GetNumberCols()) grid->SetColSize(c, widths[id]);
    }
    locator_->Grid()->userWidths = true;
    Layout();
}

// The notice about the C++ features (command 312).
static const char* const cppNoticeText =
    "Kenwise for C++ records the classes, structs and unions of C++ sources with their\n"
    "members, access, base classes and friends, the functions and operators with their\n"
    "parameter lists, namespaces as scopes, and every reference between them.\n\n"
    "Template headers are read over: a template class or function is recorded under its\n"
    "name, without one entity per instantiation. Overloaded functions of one scope are\n"
    "told apart by their parameter lists.";

// ---- commands -------------------------------------------------------------------

void MainFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

void MainFrame::RunCommand(int id)
{
    // A running analysis or generation holds the busy guard: commands that
    // would close or replace the project or its database under it wait.
    static const int waiting[] = {MENU_OPEN_PROJECT,     MENU_NEW_PROJECT,       MENU_CLOSE_PROJECT,
                                  MENU_OPEN_DATABASE,    MENU_CONFIGURE_PROJECT, MENU_CHECK_UPDATED,
                                  MENU_CONFIGURE_REPORT, MENU_EXAMPLE_DATABASE};
    if (busy_.IsBusy() && (std::find(std::begin(waiting), std::end(waiting), id) != std::end(waiting) ||
                           (id > MENU_RECENT_BASE && id <= MENU_RECENT_BASE + MAIN_RECENT_MAX))) {
        SetStatusText("Wait for the running operation to end");
        return;
    }
    if (id > MENU_RECENT_BASE && id <= MENU_RECENT_BASE + MAIN_RECENT_MAX) {
        size_t k = size_t(id - MENU_RECENT_BASE);
        if (k > prefs_.recent.size()) return;
        // A copy: the question's loop may change the list.
        std::string path = prefs_.recent[prefs_.recent.size() - k];
        if (ConfirmCloseOpen("Open Project")) OpenFile(path);
        return;
    }
    if (id > MENU_WINDOWS_DRAWINGS && id < MENU_WINDOWS_DRAWINGS + 400) {
        int n = (id - MENU_WINDOWS_DRAWINGS) % 100;
        FrameList* lists[] = {&drawings_, &fileBrowsers_, &hyperGreps_, &classBrowsers_};
        lists[(id - MENU_WINDOWS_DRAWINGS) / 100]->Raise(n);
        return;
    }
    switch (id) {
    case MENU_EXIT: Close(); return;
    case MENU_OPEN_PROJECT:
    case MENU_OPEN_DATABASE: {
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
            if (databaseOpen_) AddRecentProject(path.c_str());
        } else {
            OpenProjectFile(path);
        }
        return;
    }
    case MENU_CLOSE_PROJECT:
        if (!project_) return;
        if (promptMessage("Close the Project and all Associated Windows?", "Close Project",
                          wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
            return;
        CloseProject();
        locator_->Clear();
        CloseAllWindows();
        UpdateMenus();
        UpdateWindowsMenu();
        return;
    case MENU_NEW_PROJECT:
    case MENU_PROJECT_WIZARD: {
        if (!ConfirmCloseOpen("Create New Project")) return;
        CloseOpenThings();
        bool wizard = id == MENU_PROJECT_WIZARD;
        if (NewProject(!wizard) == 1) {
            locator_->SetTitleLabel(guiString("Project: " + project_->name));
            if (wizard) {
                auto* w = new ProjectWizardFrame(this, *project_);
                CentreOnWorkArea(w);
                w->Show();
            }
        }
        UpdateWindowsMenu();
        UpdateMenus();
        return;
    }
    case MENU_CONFIGURE_PROJECT: {
        wxBusyCursor wait;
        SetStatusText("Loading and Verifying Project Directories and Files....");
        ShowProjectConfiguration(5);
        SetStatusText("Right Click Over an Entity for More Options");
        return;
    }
    case MENU_CLOSE_ALL_WINDOWS:
        CloseAllWindows();
        UpdateWindowsMenu();
        return;
    case MENU_VIEW_HTML:
    case MENU_VIEW_TEXT: {
        // Copies: the browser's question may run an event loop.
        std::string file = id == MENU_VIEW_HTML ? (project_ ? project_->htmlIndexFile : dbHtmlIndex_)
                                                : (project_ ? project_->textReportFile : dbTextReport_);
        if (file.empty()) return;
        if (id == MENU_VIEW_HTML)
            ShowInBrowser(std::string(prefs_.htmlBrowser), file, "HTML", true);
        else
            ShowInBrowser(std::string(prefs_.textBrowser), file, "Text", true);
        return;
    }
    case MENU_PRINT_ENTITIES: {
        BusyScope busy(busy_);
        if (!busy) return;
        if (!entityListPrint(this, locator_, openFileName_,
                             prefs_.printHeader ? guiString(prefs_.headerBanner) : wxString(),
                             prefs_.printFooter ? guiString(prefs_.footerBanner) : wxString()))
            promptMessage("Entities not Printed.", "Printing Aborted", wxOK | wxICON_INFORMATION, this);
        return;
    }
    case MENU_PRINT_TO_FILE: {
        wxString path =
            promptFileSelector("Save as Text File...", wxEmptyString, wxEmptyString, "txt", "*.txt", wxFD_SAVE, this);
        if (path.empty()) return;
        BusyScope busy(busy_);
        if (!busy) return;
        wxBusyCursor wait;
        SetStatusText("Saving Entity List To File....");
        if (!locator_->WriteEntityList(std::string(path.utf8_str())))
            promptMessage("Could Not Create Text File", "Print to File Aborted", wxOK | wxICON_INFORMATION, this);
        SetStatusText("Right Click Over an Entity for More Options");
        return;
    }
    case MENU_KIND_COLUMN:
    case MENU_DECLAREDIN_COLUMN:
    case MENU_FILE_COLUMN: locator_->ToggleColumn(LOCCOL_KIND + id - MENU_KIND_COLUMN); return;
    case MENU_REMOVE_FILTER: locator_->RemoveFilter(); return;
    case MENU_HYPER_GREP:
    case MENU_HYPER_GREP_TEXT: OpenHyperGrep(nullptr); return;
    case LOCGRID_VIEW_SOURCE: {
        // The locator row's entity in a new File Browser, its name selected.
        const LocatorList& list = locator_->List();
        int row = locator_->currentRow;
        if (row < 0 || size_t(row) >= list.shown.size()) return;
        EntityHandle handle = engine::rememberLocatorRow(int(list.shown[size_t(row)]));
        if (!handle) return;
        std::string file, name;
        long line = engine::entityFile(handle, &file);
        name = engine::entityName(handle);
        if (!file.empty()) fileBrowserOpen(file, line, name);
        return;
    }
    case MENU_FIND_CLASS: classBrowserOpen(CLASSTAB_MEMBERS, -1); return;
    case MENU_BROWSE_CURRENT_CLASS: BrowseCurrentClass(); return;
    case MENU_ANALYZE: ShowAnalyzeFrame(); return;
    case MENU_CHECK_UPDATED: {
        if (!project_) return;
        auto* check = new UpdatedSourceFilesFrame(this);
        CentreOnWorkArea(check);
        check->Show();
        progressYield();
        check->CheckFiles();
        return;
    }
    case MENU_GENERATE_REPORT:
        if (theReportFrame) {
            theReportFrame->Show();
            theReportFrame->Raise();
        } else {
            new ReportFrame(this);
        }
        return;
    case MENU_CONFIGURE_REPORT:
        if (project_) reportConfigurationShow(this);
        return;
    case MENU_EXPORT_METRICS:
        if (theMetricsFrame) {
            theMetricsFrame->Show();
            theMetricsFrame->Raise();
        } else {
            new MetricsFrame(this);
        }
        return;
    case MENU_ABOUT: {
        commandBusy = 1;
        AboutDialog about(this);
        about.ShowModal();
        commandBusy = 0;
        return;
    }
    case MENU_BANNER_OPTIONS: RunDialogOnce(new BannerDialog(this)); return;
    case MENU_METRICS_SUMMARY: RunDialogOnce(new ProjectSummaryDialog(this)); return;
    // The Project Configurations dialog numbers its tabs from 10.
    case MENU_PROJECT_CONFIG_TAB2: ShowProjectConfigurationsDialog(11); return;
    case MENU_PROJECT_CONFIG_TAB3: ShowProjectConfigurationsDialog(12); return;
    case MENU_SOFTWARE_PREFERENCES: RunDialogOnce(new SoftwarePreferencesDialog(this)); return;
    case MENU_LIBRARY_SELECTION: ShowLibrarySelection(); return;
    case MENU_CONFIGURATIONS: RunDialogOnce(new ConfigurationsDialog(this)); return;
    case MENU_SOURCE_PREFERENCES: ShowSourceFilePreferences(); return;
    case MENU_BROWSE_MANUAL: ShowInBrowser(prefs_.pdfBrowser, engine::manualPdfPath("kenwise_c"), "PDF"); return;
    case MENU_EXAMPLE_DATABASE:
        if (!ConfirmCloseOpen("Open Example Project")) return;
        OpenFile(engine::installedFile("sample/sample.kdb"));
        return;
    case MENU_EXAMPLE_TEXT_REPORT:
        ShowInBrowser(prefs_.textBrowser, engine::installedFile("sample/sample.txt"), "Text");
        return;
    case MENU_EXAMPLE_HTML_REPORT:
        ShowInBrowser(prefs_.htmlBrowser, engine::installedFile("sample/html/index.html"), "HTML");
        return;
    case MENU_QUICK_START: ShowInBrowser(prefs_.htmlBrowser, engine::quickstartPath("kenwise_c"), "HTML"); return;
    case MENU_CPP_NOTICE: promptMessage(cppNoticeText, "C++ Features", wxOK | wxICON_INFORMATION, this); return;
    default: break;  // every other id does nothing
    }
}

void MainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    if (event.GetNumberOfFiles() <= 0) return;
    std::string path(event.GetFiles()[0].utf8_str());
    // The question runs a modal loop: not inside the drop, whose source
    // waits for it to end.
    CallAfter([this, path] {
        if (ConfirmCloseOpen("Open Dropped File")) OpenFile(path);
    });
}

// ---- shut-down ----------------------------------------------------------------

void MainFrame::OnClose(wxCloseEvent& event)
{
    // Closed already: the frame waits to be deleted, its settings written.
    if (closed_) return;
    // Never close under a running operation: its loop would go on with a
    // dead frame.
    if (busy_.IsBusy()) {
        if (event.CanVeto()) {
            event.Veto();
            SetStatusText("Wait for the running operation to end before closing");
            return;
        }
    }
    // Nor under a modal dialog, message box or file selector: its loop would
    // return into windows deleted meanwhile. The exit ends them and closes
    // the frame once they have returned.
    if (mainModalCount() > 0) {
        if (event.CanVeto()) event.Veto();
        mainRequestExit();
        return;
    }
    closed_ = true;
    bool iconized = IsIconized();
    if (!iconized) {
        wxPoint pos = GetPosition();
        wxSize size = GetSize();
        prefs_.posx = pos.x;
        prefs_.posy = pos.y;
        prefs_.lwidth = size.x;
        prefs_.lheight = size.y;
        wxGrid* grid = locator_->Grid();
        const LocatorColumns& columns = locator_->List().columns;
        int* widths[] = {&prefs_.viewentw, &prefs_.viewtypew, &prefs_.viewdeclaredinw, &prefs_.viewfilew};
        for (int id = 0; id < 4; ++id) {
            int c = columns.PositionOf(id);
            if (c >= 0 && c < grid->GetNumberCols()) *widths[id] = grid->GetColSize(c);
        }
    }
    mainSettingsWriteOnClose(*settings_, prefs_, iconized);
    locator_->StoreSettings(*settings_);
    classColWrite(*settings_);
    // The secondary windows may still store their own settings as they
    // close, so the settings are written only after they have gone.
    CloseAllWindows();
    if (sourcePrefs_) sourcePrefs_->Close(true);
    settings_->Save();
    if (splash_) {
        splash_->Close(true);
        splash_ = nullptr;
    }
    // Every other window without a parent (the class browsers' Icon Key,
    // which only hides when closed, among them) ends with the program:
    // a hidden one would keep it running with nothing on the screen.
    std::vector<wxWindow*> tops(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    for (wxWindow* w : tops)
        if (w != this && !w->GetParent() && !w->IsBeingDeleted()) w->Destroy();
    Destroy();
}
