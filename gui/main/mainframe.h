// MainFrame: the one main window of kenwise_c. It owns the settings, the open
// project, the entity locator and status panels and the four lists of open
// secondary windows, holds the menu bar through which every command starts,
// and offers the operations that the other windows call back. Every window
// reaches it through theMainFrame; it reaches the windows it opens only
// through the service table they fill in (windowservices.h).
//
// States the menus follow: nothing open; a database open without a project;
// a project open (with or without its database). Every move between them ends
// with UpdateMenus and UpdateWindowsMenu.
#ifndef KENWISE_GUI_MAIN_MAINFRAME_H
#define KENWISE_GUI_MAIN_MAINFRAME_H

#include "gui/main/busyguard.h"
#include "gui/main/engine.h"
#include "gui/main/framelist.h"
#include "gui/main/freshness.h"
#include "gui/main/mainlogic.h"
#include "gui/main/windowservices.h"

#include <wx/cmndata.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxMenu;
class wxMenuItem;
class SettingsFile;
class StatusPanel;
class EntityLocatorPanel;
class ProjectObject;
class SourceFileCache;

class MainFrame : public wxFrame {
public:
    // Start-up passes no parent, 0, 0, width 350, half the work-area height
    // and 0; the last argument is the locator's initial database flag.
    MainFrame(wxWindow* parent, int x, int y, int width, int height, int locatorDbFlag);
    ~MainFrame() override;

    // ---- settings ----------------------------------------------------------
    // The settings object; fetch it each time (ReloadSettings replaces it).
    SettingsFile* Settings() { return settings_.get(); }
    // Writes the settings file when anything changed and reads it again.
    // When the write fails the changes stay in memory (the file is not read
    // back over them) and the answer is false, so that a dialog can stay
    // open with the user's values. The user is told (file and reason) in a
    // box once, and again only after a save has succeeded meanwhile: saves
    // that run on their own (the recent list, at start-up and at every
    // open) would otherwise say it over and over. A dialog whose Okay stays
    // open because of the failure passes sayAgain, so its user learns why.
    bool ReloadSettings(bool sayAgain = false);
    // The values read at start-up (browsers, banners, margins, font size,
    // stored geometry, recent projects).
    MainSettings& Prefs() { return prefs_; }
    int SourceFontSize() const { return prefs_.sourceFontSize; }

    // ---- state and menus -----------------------------------------------------
    bool IsDatabaseOpen() const { return databaseOpen_; }
    ProjectObject* Project() { return project_.get(); }
    // The open project's search folders changed (LocateFile searches them).
    void SetSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }
    // The project or database file as it was opened; empty when none.
    const std::string& OpenFileName() const { return openFileName_; }
    MainMenuState MenuState() const;
    // Enables items, locator controls and status pictures by the state and
    // sets the status text.
    void UpdateMenus();
    // Rebuilds the window entries of the Windows menu and enables the report
    // viewers by whether their files exist.
    void UpdateWindowsMenu();
    // Removes the selection highlight from every window.
    void ClearSelections();
    // Shows the text in the status panel (the field is ignored).
    void SetStatusText(const wxString& text, int field = 0) override;
    wxString StatusText() const;

    // ---- opening and closing -------------------------------------------------
    // Opens a name as a project (".kdc" added unless present) or else as a
    // database (".kdb" added unless present); tells the user when neither
    // exists.
    // typed, when given, is the name as a client gave it: a file that is
    // not found is named by it.
    void OpenFile(const std::string& name, const std::string& typed = std::string());
    // The user's ways of opening (the Open menus, a recent entry, a dropped
    // file): when a project or database is open, asks first whether to close
    // it and its windows; false (nothing changed) when the user declines.
    bool ConfirmCloseOpen(const wxString& caption);
    void OpenDatabase(const std::string& name);
    void OpenProjectFile(const std::string& name);
    void LoadProjectDatabase();
    // Closes the open project, or the database opened alone, completely: the
    // locator is emptied and every command that needs a database disabled
    // once the menus are updated.
    void CloseProject();
    // Closes every secondary window (each list's CloseAll).
    void CloseAllWindows();
    // Adds the path (when given) to the recent list, rebuilds the File menu's
    // recent entries and writes the list to the settings file at once.
    void AddRecentProject(const char* path);
    const std::vector<std::string>& RecentProjects() const { return prefs_.recent; }
    // Moves and sizes the frame to the stored LOCATOR geometry.
    void ApplyStoredGeometry();

    // ---- services of the other windows --------------------------------------
    // Finds a file that is not where the database says: as given, then by
    // name along the search paths, then by asking the user (the chosen folder
    // joins the search paths). 1 and the path in *out when found.
    int LocateFile(const std::string& name, std::string* out);
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }
    // Starts a user tool: the program with its arguments (an argument vector,
    // never a shell line); shows "Sent Command: ..." and warns when the tool
    // cannot be started. An empty command does nothing.
    void RunTool(const std::string& command, const std::vector<std::string>& arguments);
    // The long names of the files the open database's analysis read (never
    // a header it only named and did not find: its name, such as
    // "machine/endian.h", is no path and would be looked for in the
    // program's current folder); 1 when one of them exists.
    int GetDatabaseFileList(std::vector<std::string>& files);
    // Synchronised windows follow an entity or a line.
    void SyncSourceWindows(EntityHandle entity);
    void SyncSourceWindowsToLine(const std::string& path, const std::string& text, int line);
    int SyncViewsToEntity(EntityHandle entity);
    void OpenHyperGrep(const char* text);
    void ShowSourceFilePreferences();
    int RebuildBrowserToolMenus();
    void ShowLibrarySelection();
    // The project windows: each is created on first use and shown again
    // while it exists.
    // The Project Configuration frame on the given tab (5: Sources).
    void ShowProjectConfiguration(int tab = 5);
    // The Project Configurations dialog (the project's settings in short
    // form) on the tab of that number (10: Database).
    void ShowProjectConfigurationsDialog(int tab = 10);
    // The Analyze Project window.
    void ShowAnalyzeFrame();
    // Rebuilds the Analyze window's project status texts when it exists
    // (after the project's settings were stored).
    void RefreshAnalyzeStatus();
    // Asks for a new project file (".kdc" added) and makes it the open
    // project with the defaults of a new project, saved at once; with
    // showConfiguration the Project Configuration window opens on it.
    // 0 when the user cancelled, else 1.
    int NewProject(bool showConfiguration);

    // ---- preferences and libraries -------------------------------------------
    // The libraries whose entities the lists show (1-based numbers).
    const std::vector<int>& SelectedLibraries() const { return selectedLibraries_; }
    void SetLibrarySelection(const std::vector<int>& numbers) { selectedLibraries_ = numbers; }
    // Loads the open database again: the project's, or the one opened alone.
    void ReloadDatabase();
    // The open database file: the project's, else the one opened alone;
    // empty when none.
    std::string DatabaseFileName() const;
    // Called by the Source File Preferences window as it closes.
    void ForgetSourceFilePreferences(wxWindow* window);
    // The modification time of the project's database file as last read;
    // -1 when it has none (never built, or removed).
    FreshTime DatabaseTime() const { return databaseTime_; }
    void SetDatabaseTime(FreshTime time) { databaseTime_ = time; }
    // Closes the open database and empties the locator (the analysis does
    // this before it writes the database anew); the project stays open.
    void CloseDatabase();
    // Set while an opened project waits for the updated-files window to
    // load its database.
    bool pendingDatabaseLoad = false;

    DrawingFrameList& DrawingWindows() { return drawings_; }
    FileBrowserList& FileBrowsers() { return fileBrowsers_; }
    HyperGrepFrameList& HyperGrepWindows() { return hyperGreps_; }
    ClassBrowserList& ClassBrowsers() { return classBrowsers_; }

    // The source file cache that every source view shares (owned; created
    // and replaced by source viewing's cache operations).
    SourceFileCache* fileCache = nullptr;

    // The print set-up every printout starts from (paper: US Letter).
    wxPrintData& PrintData() { return printData_; }

    // Long operations hold it; the frame refuses to close while it is held.
    BusyGuard& Busy() { return busy_; }

    // The splash window, closed as the last step of the frame's close.
    void SetSplash(wxWindow* splash) { splash_ = splash; }

    // Set by a click into the locator's list, cleared by Tab (which then
    // repaints the frame).
    int repaintPending = 0;

    EntityLocatorPanel* Locator() { return locator_; }
    StatusPanel* Status() { return status_; }
    wxMenu* FileMenu() { return fileMenu_; }
    wxMenu* WindowsMenu() { return windowsMenu_; }

    // ---- the current entity ----------------------------------------------------
    // The entity last selected or popped up on (a history handle; 0 none),
    // shared with the drawings' popups.
    EntityHandle CurrentEntity() const;
    void SetCurrentEntity(EntityHandle handle);
    // The synchronised drawing windows and File Browsers follow the locator's
    // current row: its entity, or its declaring entity, or its file.
    void SyncToLocatorRow(bool declaring, bool file);
    // A class browser on the current entity; nothing when there is none.
    void BrowseCurrentClass();
    // After a database opened: the locator searches "main"; its first row's
    // Invocation and Function Declaration drawings and a synchronised File
    // Browser open around the main window.
    void OpenMainViews();
    // The Sync-checked drawing windows and File Browsers show the entity;
    // 1 when any took part.
    int SyncWindowsTo(EntityHandle entity);

    // Runs a menu command (also sent by other windows) by the command table
    // (mainframe_commands.cpp); an id the table lacks does nothing. Commands
    // that would close or replace the project or its database wait (the
    // status line says so) while a long operation holds the busy guard.
    void RunCommand(int id);

    // ---- client commands -----------------------------------------------------
    // Tells the client whether its command was carried out: an empty text
    // when it was, else why not. The frame calls it only with a failure,
    // once the command has returned (what it would say in a box that asks
    // nothing is a note meanwhile, so the client is never kept waiting on
    // the user); the command queue tells of success. Only its first call
    // counts.
    using ClientReply = std::function<void(const std::string& failure)>;
    // Runs a client's action word (compared ignoring case) with the texts
    // poked before it (each null when not given): opens the project when it
    // is not the open one, then window, project, class and file actions, and
    // tells the user about a class or file that is not in the database.
    // The command queue calls both only while the frame is not busy.
    void ExecuteClientAction(const char* action, const char* project, const char* file, const char* cls,
                             const ClientReply& reply = ClientReply());
    // "name [file [line [column]]]": searches the name in the entity locator
    // and makes the matching row (else the first) the selection.
    void ApplyFileSelection(const std::string& text, const ClientReply& reply = ClientReply());
    // Set while a client's command opens a project: its database is loaded
    // even when sources changed since it was built (the status panel shows
    // it stale) instead of waiting on the updated-files window.
    bool clientOpening = false;

private:
    friend struct MainFrameCommandTable;
    // The ids whose menu items follow the state (their rule is not Always).
    static std::vector<int> GovernedCommands();
    // The commands of the table; each gets the id it was chosen by.
    void CmdExit(int id);
    void CmdOpen(int id);
    void CmdCloseProject(int id);
    void CmdNewProject(int id);
    void CmdPrintEntities(int id);
    void CmdPrintToFile(int id);
    void CmdHyperGrep(int id);
    void CmdFindClass(int id);
    void CmdConfigureProject(int id);
    void CmdAnalyze(int id);
    void CmdCheckUpdated(int id);
    void CmdExportMetrics(int id);
    void CmdMetricsSummary(int id);
    void CmdProjectConfigurationsTab(int id);
    void CmdConfigureReport(int id);
    void CmdGenerateReport(int id);
    void CmdViewReport(int id);
    void CmdConfigurations(int id);
    void CmdSoftwarePreferences(int id);
    void CmdSourcePreferences(int id);
    void CmdBannerOptions(int id);
    void CmdLibrarySelection(int id);
    void CmdToggleColumn(int id);
    void CmdRemoveFilter(int id);
    void CmdCloseAllWindows(int id);
    void CmdBrowseManual(int id);
    void CmdExampleDatabase(int id);
    void CmdExampleReport(int id);
    void CmdQuickStart(int id);
    void CmdAbout(int id);
    void CmdBrowseCurrentClass(int id);
    void CmdCppNotice(int id);
    void CmdViewLocatorSource(int id);

    void BuildMenus();
    struct ClientScope;
    void ClientMessage(const wxString& text, const wxString& title);
    // A message for the user: a box, or while a client's command is carried
    // out a note that holds nothing up (and the status line), so that the
    // command ends at once and the next one is served.
    void Tell(const wxString& text, const wxString& title, long style = wxOK | wxICON_EXCLAMATION);
    // Keeps why the running client command failed (the first reason).
    void ClientFail(const std::string& reason);
    // Keeps that the search for the file, asked on the running client
    // command's way, was cancelled: the command fails on it.
    void ClientCancelled(const std::string& path);
    // The running client command's failure so far: empty while none.
    std::string ClientFailure() const;
    wxWindow* ClientViewOpen(EntityHandle handle, const char* viewName, const wxString& missing);
    wxWindow* ClientViewSource(EntityHandle handle, const char* name);
    wxWindow* ClientClassBrowser(ClassBrowserPage page, EntityHandle cls);
    // Says in the status line that a window of a family this program was
    // built without cannot open.
    void Unavailable(const char* window);
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void SetReportFilesFor(const std::string& databaseFile);
    void CloseOpenThings();
    // Shows a document with the browser program (blank: xdg-open, the
    // desktop's program for its type); offers the Software Preferences when
    // that fails. A missing document is named; a missing report of the open
    // project also offers to generate it.
    void ShowInBrowser(const std::string& browser, const std::string& file, const char* kind, bool report = false);
    // Says why the document could not be opened and offers the Software
    // Preferences to name a browser.
    void OfferBrowserPreferences(const std::string& file, const wxString& what, const wxString& reason);

    std::unique_ptr<SettingsFile> settings_;
    MainSettings prefs_;
    std::string startDirectory_;
    std::string openFileName_;
    std::unique_ptr<ProjectObject> project_;
    bool databaseOpen_ = false;
    std::string dbTextReport_, dbHtmlIndex_;  // database open without a project
    std::vector<std::string> searchPaths_;
    FreshTime databaseTime_ = -1;
    int sortColumn_ = 0;

    wxMenuBar* menuBar_ = nullptr;
    wxMenu *fileMenu_ = nullptr, *searchMenu_ = nullptr, *projectMenu_ = nullptr, *reportMenu_ = nullptr,
           *optionsMenu_ = nullptr, *windowsMenu_ = nullptr, *helpMenu_ = nullptr, *columnMenu_ = nullptr;
    wxMenuItem* recentSeparator_ = nullptr;

    EntityLocatorPanel* locator_ = nullptr;
    StatusPanel* status_ = nullptr;
    DrawingFrameList drawings_;
    FileBrowserList fileBrowsers_;
    HyperGrepFrameList hyperGreps_;
    ClassBrowserList classBrowsers_;
    wxWeakRef<wxWindow> splash_;
    BusyGuard busy_;
    bool clientServing_ = false;  // a client's command is being carried out
    // Why it failed (the first reason), and the file whose search the user
    // cancelled on its way.
    std::string clientFailure_, clientCancelled_;
    bool settingsSaveSaid_ = false;  // the failure to save was said; cleared by a save
    bool closed_ = false;  // the close ran: settings written, deletion pending
    wxPrintData printData_;
    std::vector<int> selectedLibraries_;
    wxWindow* sourcePrefs_ = nullptr;
};

// The main frame; null until start-up has built it.
extern MainFrame* theMainFrame;


#endif
