// The main frame: construction, menus and their enabling, the Windows menu,
// status text and shut-down. Opening and closing projects and databases is
// in mainframe_open.cpp.
#include "gui/guipch.h"

#include "foundation/version.h"
#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"

#include "diagrams/main.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainapp.h"
#include "gui/main/popupmenu.h"
#include "gui/main/engine.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/splashframe.h"
#include "gui/main/statuspanel.h"
#include "gui/main/colourpalette.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/windowservices.h"
#include "project/cpars.h"

#include <wx/statline.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

MainFrame* theMainFrame = nullptr;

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
        if (!mainStartupKeep(text, "Settings Not Read"))
            CallAfter([this, text] { promptMessage(text, "Settings Not Read", wxOK | wxICON_EXCLAMATION, this); });
    }
    startDirectory_ = guiCurrentDirectory();
    mainSettingsRead(*settings_, prefs_);
    // The windows above this one read theirs (and install the engine hooks
    // they need, the measuring of node texts in the drawings' font among them).
    if (windowServices().loadSettings) windowServices().loadSettings(*settings_);
    // Source windows colour their text from the palette and share one cache
    // of loaded files; both live as long as the main frame.
    colourPaletteCreate(*settings_);
    fileCache = sourceFileCacheCreate(*settings_);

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

bool MainFrame::ReloadSettings(bool sayAgain)
{
    if (!settings_->Save()) {
        // Reading the file back would drop the user's changes: they stay in
        // memory, and the next save tries again.
        std::string message =
            "The settings could not be saved to \"" + settings_->Path() + "\":\n" + settings_->SaveError();
        SetStatusText("Settings not saved");
        if (settingsSaveSaid_ && !sayAgain) return false;
        settingsSaveSaid_ = true;
        // No client command fails on it: what the command asked for is
        // shown all the same; the user is told in a note.
        if (mainStartupKeep(guiString(message), "Settings Not Saved")) return false;
        if (clientServing_)
            promptNote(guiString(message), "Settings Not Saved", wxOK | wxICON_EXCLAMATION, this);
        else
            Tell(guiString(message), "Settings Not Saved");
        return false;
    }
    settingsSaveSaid_ = false;
    // The old file object lets go of the settings file before the new one
    // names it as an input again.
    settings_.reset();
    settings_ = std::make_unique<SettingsFile>("kenwise_c", settingsDirectory());
    return true;
}

// While a client's command runs, the prompt service's failure sink makes
// the box the command's failure and a note.
void MainFrame::Tell(const wxString& text, const wxString& title, long style)
{
    promptMessage(text, title, style, this);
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
    static const std::vector<int> governed = GovernedCommands();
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
    // Nor under a modal dialog, message box, file selector or popup menu: its loop would
    // return into windows deleted meanwhile. The exit ends them and closes
    // the frame once they have returned.
    if (mainModalCount() > 0 || guiPopupOpen()) {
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
    if (windowServices().storeSettings) windowServices().storeSettings(*settings_);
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
