// The main frame: opening and closing projects and databases, the recent
// list, and the services that find files and start tools.
#include "gui/guipch.h"

#include <wx/weakref.h>

#include "gui/main/dialoghelpers.h"
#include "gui/main/mainframe.h"

#include "diagrams/main.h"
#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/qmshome.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainapp.h"
#include "gui/main/projectobject.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/sourcefilecache.h"
#include "gui/main/statuspanel.h"
#include "gui/main/windowservices.h"
#include "project/cpars.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the text after the last slash: "/work/demo.kdb" gives "demo.kdb", a name without a slash
// comes back whole, and a path that ends in a slash gives an empty string.
std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The result can be joined to a file name with "/" by LoadProjectDatabase and LocateFile:
// "/work/demo.kdb" gives "/work", "demo.kdb" gives "." and "/demo.kdb" gives "/".
std::string dirName(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Appends ext only when the name does not contain it: "demo" becomes "demo.kdc", and "demo.kdc" is
// returned unchanged. A different extension is kept, so "demo.kdb" asked for ".kdc" becomes
// "demo.kdb.kdc".
std::string withExtension(const std::string& name, const char* ext)
{
    return name.find(ext) == std::string::npos ? name + ext : name;
}

// The busy state of a database load. A large database takes seconds to
// load with no event handled: its status text (and the busy cursor set
// before) is painted now, not when the loop next runs, and so is the whole
// window, which may not have been drawn yet at all.
void showLoading(wxFrame* frame)
{
    frame->SetStatusText("Loading Database...");
    guiPaintNow(frame);
}

}  // namespace

// Brings the frame back to the state with nothing open. CloseProject returns at once when neither
// a project nor a database is open, so the clearing here does not rely on it; the windows and
// menus, which CloseProject leaves alone, are dealt with last.
void MainFrame::CloseOpenThings()
{
    CloseProject();
    locator_->Clear();
    engine::closeDatabase();
    // Files of the old database are dropped; the cache keeps its tab size.
    if (fileCache) fileCache->Clear();
    databaseOpen_ = false;
    CloseAllWindows();
    UpdateMenus();
    UpdateWindowsMenu();
}

// Only asks; the caller does the closing. With nothing open there is nothing to lose, so the
// answer is true without a question.
bool MainFrame::ConfirmCloseOpen(const wxString& caption)
{
    if (!project_ && !databaseOpen_) return true;
    return promptMessage(project_ ? "Close the current project and all associated windows?"
                                  : "Close the database and all associated windows?",
                         caption, wxOK | wxCANCEL | wxICON_QUESTION, this) == wxOK;
}

// Tries the name as a project first and as a database second. The name typed by the user serves
// only the client's failure message. What was open is closed before either file is looked for, so
// a name that matches nothing still leaves the frame empty.
void MainFrame::OpenFile(const std::string& name, const std::string& typed)
{
    // Loading and message boxes can let further events in. A scope that tests false ends the call
    // here, before anything has been closed.
    BusyScope busy(busy_);
    if (!busy) return;
    wxBusyCursor wait;
    CloseOpenThings();
    // For "demo.kdb" this looks for "demo.kdb.kdc" first; only when that is missing does the
    // second test below find "demo.kdb" itself.
    std::string project = withExtension(name, ".kdc");
    if (guiFileExists(project)) {
        OpenProjectFile(project);
        // If OpenProjectFile left the load to the window of modified files, databaseOpen_ is still
        // false here and OpenMainViews returns without doing anything.
        if (prefs_.openMainViews) OpenMainViews();
        return;
    }
    std::string database = withExtension(name, ".kdb");
    if (guiFileExists(database)) {
        SetStatusText("Loading Database...");
        OpenDatabase(database);
        AddRecentProject(name.c_str());
        if (prefs_.openMainViews) OpenMainViews();
        // OpenDatabase has already told the user of a failure, so the status text is just emptied
        // in that case; otherwise it shows the number of entities the locator has loaded.
        SetStatusText(databaseOpen_ ? mainStatusText(true, locator_->EntityCount()) : "");
        return;
    }
    // A client hears first: it must not wait for the user's OK.
    if (typed.empty() || typed == name)
        ClientFail("Unable to find \"" + mainClientShort(name.c_str()) + "\": no such project or database file");
    else
        ClientFail("Unable to find the project \"" + mainClientShort(typed.c_str()) + "\": no such project file");
    Tell("Unable to Find Given File\n or File is not a Valid database or Project File", "File Not found");
}

// Opens a database without a project. The name must not refer to openFileName_: closing comes
// first and clears that member, which is why ReloadDatabase passes a copy.
void MainFrame::OpenDatabase(const std::string& name)
{
    CloseOpenThings();
    // Cleared here as well because CloseProject skips its own clearing when nothing was open, and
    // LocateFile can add directories even then.
    searchPaths_.clear();
    dbTextReport_.clear();
    dbHtmlIndex_.clear();
    wxBusyCursor wait;
    showLoading(this);
    const char* error = nullptr;
    int opened = OpentheDatabase(name.c_str(), &error);
    // The locator is told the result on both paths, so that after a failure it does not go on as
    // if a database were loaded.
    databaseOpen_ = opened != 0;
    locator_->SetDatabaseLoaded(opened);
    if (!opened) {
        Tell(error ? guiString(error) : wxString("Unable to Open Given Database File"), "Database Not Opened");
        UpdateMenus();
        UpdateWindowsMenu();
        return;
    }
    // C and C++ databases name no report files of their own.
    searchPaths_.push_back(dirName(name));
    // Set only after a successful open. DatabaseFileName and ReloadDatabase use this path when
    // there is no project.
    openFileName_ = name;
    locator_->Load();
    std::string label = baseName(name);
    // For "/work/demo.kdb" the label is "demo.kdb" and then "demo", which gives the title "C
    // Database: demo".
    size_t kdb = label.find(".kdb");
    if (kdb != std::string::npos) label.erase(kdb, 4);
    locator_->SetTitleLabel(guiString("C Database: " + label));
    UpdateMenus();
    UpdateWindowsMenu();
}

// Reads the project file, makes it the current project and then either loads its database or
// leaves that to the window of modified files. A missing file returns before anything is closed; a
// file that exists but cannot be read is found out only after the old project has gone.
void MainFrame::OpenProjectFile(const std::string& name)
{
    std::string path = withExtension(name, ".kdc");
    if (!guiFileExists(path)) {
        Tell("File Not found", "Unable to Open Project File");
        return;
    }
    // A database opened alone goes as completely as a project.
    CloseProject();
    // Held in a local until Open succeeds. On failure it is destroyed on return and project_ stays
    // null, so no half-read project becomes current.
    auto project = std::make_unique<ProjectObject>(guiCurrentDirectory(), path);
    if (!project->Open(path)) {
        Tell("Unable to read the project file \"" + guiString(path) + "\"", "Unable to Open Project File");
        UpdateMenus();
        UpdateWindowsMenu();
        return;
    }
    project_ = std::move(project);
    openFileName_ = path;
    // This is a copy, not a view of the project's list. LocateFile therefore adds a newly found
    // directory to both.
    searchPaths_ = project_->searchDirs;
    AddRecentProject(name.c_str());
    // The database is loaded only once the user knows whether its sources
    // changed since it was built.
    databaseTime_ = freshFileTime(project_->databaseFile);
    int verify = 1;
    settings_->ReadInt("ONPROJECTOPEN", "verify_files", &verify);
    // A client's command is carried out on the database as it is.
    if (verify && !clientOpening) {
        SetStatusText("Checking for Modified Files....");
        progressYield();
        // Set before the service is called, so that the load is already marked as owed when its
        // window appears. A true result means that window now has to load the database; a false
        // result, or no such service, takes the mark back and the load happens below.
        pendingDatabaseLoad = true;
        // The window that says which sources changed loads the database
        // once the user has seen it.
        const WindowServices& services = windowServices();
        if (services.checkUpdatedFilesOnOpen && services.checkUpdatedFilesOnOpen()) return;
        pendingDatabaseLoad = false;
    }
    LoadProjectDatabase();
}

// Loads or reloads the database of the current project while the project itself stays open.
// OpenProjectFile and ReloadDatabase both come through here, so whatever database was loaded
// before is dropped first.
void MainFrame::LoadProjectDatabase()
{
    if (!project_) return;
    wxBusyCursor wait;
    showLoading(this);
    // The locator is emptied before the engine closes its database, the same order as in the other
    // closing methods.
    locator_->Clear();
    engine::closeDatabase();
    databaseOpen_ = false;
    // A local copy: a database found elsewhere is used for this load, and the path stored in the
    // project is not changed.
    std::string db = project_->databaseFile;
    if (!db.empty() && !guiFileExists(db)) {
        // Looks for a database that was moved. If "/old/demo.kdb" is gone and the search paths are
        // "/a" and "/b", it tries "/a/demo.kdb" and then "/b/demo.kdb", and the first that exists
        // wins. If none does, db keeps the stored path and the last message below reports it.
        for (const std::string& dir : searchPaths_) {
            std::string candidate = dir + "/" + baseName(db);
            if (guiFileExists(candidate)) {
                db = candidate;
                break;
            }
        }
    }
    const char* error = nullptr;
    // A project without a database file is not passed to the engine; it counts as not opened.
    int opened = db.empty() ? 0 : OpentheDatabase(db.c_str(), &error);
    databaseOpen_ = opened != 0;
    locator_->SetDatabaseLoaded(opened);
    CloseAllWindows();
    struct stat st;
    // Taken from the file really opened, which may be the one found in a search path, and -1 when
    // there is none. It has to be set before CheckSources, which receives it, and JudgeFreshness
    // follows that check.
    databaseTime_ = opened && stat(db.c_str(), &st) == 0 ? (long long)st.st_mtime : -1;
    project_->CheckSources(databaseTime_);
    project_->JudgeFreshness();
    status_->SetDatabaseOpen(opened != 0);
    locator_->Load();
    locator_->SetTitleLabel(guiString("Project: " + project_->name));
    UpdateMenus();
    UpdateWindowsMenu();
    if (opened) return;
    // Said after the menus are updated, which would otherwise clear it.
    if (guiFileExists(db)) {
        if (error)
            Tell(guiString(error), "Unable to Open database");
        else
            SetStatusText("The database file given in Project Options is not a readable database");
    } else {
        SetStatusText("Database has been moved OR has not yet been built");
    }
}

// Drops the project, or the database opened alone, with everything derived from it. Menus and the
// drawing and browser windows are left to the caller: CloseOpenThings handles them at once, and
// LoadProjectDatabase does so after a new project is read.
void MainFrame::CloseProject()
{
    if (!project_ && !databaseOpen_) return;
    if (project_) {
        // The configuration windows edit this project: they go first.
        if (windowServices().closeProjectEditors) windowServices().closeProjectEditors();
    }
    locator_->Clear();
    // The next project or database starts from the whole list, not from the
    // last search of the one closed.
    locator_->ResetSearch();
    if (project_) {
        // Done while the project still exists. ShowProjectConfigurationsDialog hands out a
        // reference to *project_, and one still in use after the reset would dangle.
        if (windowServices().closeProjectConfigurations) windowServices().closeProjectConfigurations();
        cparsProjectClose();
        project_.reset();
    }
    searchPaths_.clear();
    engine::closeDatabase();
    // Files of the closed database are dropped; the cache keeps its tab size.
    if (fileCache) fileCache->Clear();
    databaseOpen_ = false;
    // -1 stands for no database time, as it does in LoadProjectDatabase and NewProject.
    databaseTime_ = -1;
    openFileName_.clear();
    dbTextReport_.clear();
    dbHtmlIndex_.clear();
    locator_->SetTitleLabel(wxEmptyString);
    status_->SetDatabaseOpen(false);
    status_->ShowPictures(false);
}

void MainFrame::CloseAllWindows()
{
    drawings_.CloseAll();
    fileBrowsers_.CloseAll();
    hyperGreps_.CloseAll();
    classBrowsers_.CloseAll();
    // The analysis window refuses while it runs (the run itself calls this).
    if (windowServices().closeProjectWindows) windowServices().closeProjectWindows();
}

// Lighter than CloseProject: the project, its search paths and openFileName_ are kept. With a
// project, ReloadDatabase can load the database again; without one it does nothing afterwards,
// because databaseOpen_ is false.
void MainFrame::CloseDatabase()
{
    SetStatusText(wxEmptyString);
    locator_->Clear();
    engine::closeDatabase();
    if (fileCache) fileCache->Clear();
    databaseOpen_ = false;
    locator_->SetDatabaseLoaded(0);
    status_->SetDatabaseOpen(false);
    UpdateMenus();
    UpdateWindowsMenu();
}

// Adds the path to the recent list and rebuilds the end of the File menu. A null or empty path
// adds nothing and only rebuilds the menu and writes the list.
void MainFrame::AddRecentProject(const char* path)
{
    if (path && *path) mainRecentAdd(prefs_.recent, path);
    // Goes through the whole range of ids rather than the size of the list, because the list may
    // have just changed and no longer match the items in the menu.
    for (int k = 1; k <= MAIN_RECENT_MAX; ++k)
        if (fileMenu_->FindItem(MENU_RECENT_BASE + k)) fileMenu_->Destroy(MENU_RECENT_BASE + k);
    if (recentSeparator_) {
        fileMenu_->Destroy(recentSeparator_);
        recentSeparator_ = nullptr;
    }
    // Append adds only at the end, so Exit is removed here and put back after the recent entries
    // to remain the last item.
    if (fileMenu_->FindItem(MENU_EXIT)) fileMenu_->Destroy(MENU_EXIT);
    size_t n = prefs_.recent.size();
    // The list is shown from its end. With three entries, the first item is recent[2] and the
    // third is recent[0]; code that turns a menu id back into a path must use the same n - k.
    for (size_t k = 1; k <= n; ++k)
        fileMenu_->Append(MENU_RECENT_BASE + int(k), guiString(EscapeMenuLabel(prefs_.recent[n - k])));
    if (n > 0) recentSeparator_ = fileMenu_->AppendSeparator();
    fileMenu_->Append(MENU_EXIT, "E&xit");
    mainRecentWrite(*settings_, prefs_.recent);
    ReloadSettings();
}

// ---- services of the other windows --------------------------------------------

int MainFrame::LocateFile(const std::string& name, std::string* out)
{
    // The name is tried as given, then its last part in each search directory, and only then is
    // the user asked. The output is written only when the result is 1.
    if (name.empty()) return 0;
    if (guiFileExists(name)) {
        *out = name;
        return 1;
    }
    std::string base = baseName(name);
    // Only the file name is carried over, so "/old/src/u.c" is looked for as "/new/u.c". When
    // several directories hold a file of that name, the earliest in the list decides.
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir + "/" + base;
        if (guiFileExists(candidate)) {
            *out = candidate;
            return 1;
        }
    }
    // The title names the file: several searches may follow one another.
    // Copied first: the selector's loop may serve what changes the name.
    const std::string sought = name;
    wxString chosen = promptFileSelector("Looking for File not in set in current paths: " + guiString(base),
                                         wxEmptyString, guiString(base), wxEmptyString, "*", wxFD_OPEN, this);
    if (chosen.empty()) {
        // A client's command ends in the user's answer.
        ClientCancelled(sought);
        return 0;
    }
    std::string path(chosen.utf8_str());
    // The chosen file's directory is remembered, so other files from the same place are found
    // without another question. Both lists are checked first to keep a directory from being
    // entered twice. The project is changed in memory only; it is not saved here.
    std::string dir = dirName(path);
    if (std::find(searchPaths_.begin(), searchPaths_.end(), dir) == searchPaths_.end()) searchPaths_.push_back(dir);
    if (project_ &&
        std::find(project_->searchDirs.begin(), project_->searchDirs.end(), dir) == project_->searchDirs.end())
        project_->searchDirs.push_back(dir);
    *out = path;
    return 1;
}

// Each argument stays a separate element of argv, so one with spaces in it is not split. The
// joined text is meant for the status line and the messages, not for running.
void MainFrame::RunTool(const std::string& command, const std::vector<std::string>& arguments)
{
    if (command.empty()) return;
    std::string shown = command;
    for (const std::string& a : arguments) shown += " " + a;
    SetStatusText(guiString("Sent Command: " + shown));
    std::vector<std::string> argv{command};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    switch (launchProgram(argv)) {
    case LAUNCH_OK: return;
    case LAUNCH_NOT_FOUND:
        promptMessage(guiString("The configured tool \"" + command + "\" was not found."), "Warning",
                      wxOK | wxICON_EXCLAMATION, this);
        return;
    case LAUNCH_PATH_NOT_FOUND:
        promptMessage(guiString("The path \"" + command + "\" was not found for the configured tool."), "Warning",
                      wxOK | wxICON_EXCLAMATION, this);
        return;
    default:
        promptMessage(guiString("Unable to run configured tool command \"" + shown + "\" "), "Warning",
                      wxOK | wxICON_EXCLAMATION, this);
    }
}

// Appends to files without clearing it, so the caller should pass an empty list to get just this
// database's files. The result is 1 when at least one of them exists on disk; once one is found,
// the rest are added without a further test.
int MainFrame::GetDatabaseFileList(std::vector<std::string>& files)
{
    if (!databaseOpen_) return 0;
    wxBusyCursor wait;
    int anyExists = 0;
    for (const std::string& name : engine::analysedFiles()) {
        files.push_back(name);
        if (!anyExists && guiFileExists(name)) anyExists = 1;
    }
    return anyExists;
}

void MainFrame::SyncSourceWindows(EntityHandle entity)
{
    if (windowServices().syncFileBrowsers) windowServices().syncFileBrowsers(entity);
}

void MainFrame::SyncSourceWindowsToLine(const std::string& path, const std::string& text, int line)
{
    if (windowServices().syncFileBrowsersToLine) windowServices().syncFileBrowsersToLine(path, text, line);
}

// Drops the selections before following the entity. SyncToLocatorRow calls SyncWindowsTo directly
// instead, because the row just clicked has to keep its highlight.
int MainFrame::SyncViewsToEntity(EntityHandle entity)
{
    ClearSelections();
    return SyncWindowsTo(entity);
}

// The result says whether a synchronised drawing or file browser exists, not whether it moved: it
// is 1 even if the service that would move it is not set.
int MainFrame::SyncWindowsTo(EntityHandle entity)
{
    int result = 0;
    if (drawings_.CountSynced() > 0) {
        if (windowServices().syncDrawings) windowServices().syncDrawings(entity);
        result = 1;
    }
    if (fileBrowsers_.CountSynced() > 0) {
        SyncSourceWindows(entity);
        result = 1;
    }
    return result;
}

void MainFrame::OpenHyperGrep(const char* text)
{
    if (!windowServices().openHyperGrep) return Unavailable("Hyper Grep");
    windowServices().openHyperGrep(text);
}

// A missing file ends in a message, or for a report of an open project in an offer to generate it.
// An existing file goes to xdg-open when no browser is named, and otherwise to the named browser.
void MainFrame::ShowInBrowser(const std::string& browserName, const std::string& fileName, const char* kind,
                              bool report)
{
    // Copies: the questions below run event loops in which the preferences
    // or the project can change.
    const std::string browser = browserName, file = fileName;
    // Carries its own trailing space so that it can be put straight into a sentence: "HTML" gives
    // "The HTML report", and a null or empty kind gives "The report".
    wxString what = kind && *kind ? wxString::Format("%s ", kind) : wxString();
    if (!guiFileExists(file)) {
        if (report && project_) {
            // The frame may be gone or the project closed by the time the question is answered.
            // theMainFrame is compared first because project_ is a member and may be read only if
            // the frame still exists.
            if (promptMessage(guiString("The " + std::string(what.utf8_str()) + "report \"" + file +
                                        "\" has not been generated yet.\nGenerate it now?"),
                              "Report Not Generated", wxYES_NO | wxICON_QUESTION, this) == wxYES &&
                theMainFrame == this && project_)
                RunCommand(MENU_GENERATE_REPORT);
            return;
        }
        promptMessage(guiString("Unable to find \"" + file + "\""), "File Not found", wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    if (browser.find_first_not_of(' ') == std::string::npos) {
        // No browser named: the desktop's program for the document's type.
        // Whether it opened the document is known only when xdg-open ends,
        // which the toolkit may already report while starting it (a child
        // that ended at once): the status says "Opening" before that can.
        SetStatusText(guiString("Opening with xdg-open: " + file));
        // The child can end after the frame has been destroyed. The weak reference then turns
        // null, and the callbacks test it before touching the frame.
        wxWeakRef<MainFrame> self(this);
        int status = launchOpenDocument(file, [self, file, what](int exitStatus) {
            if (!self) return;
            if (exitStatus == 0) {
                self->SetStatusText(guiString("Opened with xdg-open: " + file));
                return;
            }
            self->SetStatusText(guiString("xdg-open could not open " + file) +
                                wxString::Format(" (exit status %d)", exitStatus));
            // Asked from a fresh turn of the event loop, never inside the
            // toolkit's report of the child's end.
            self->CallAfter([self, file, what, exitStatus] {
                if (self)
                    self->OfferBrowserPreferences(file, what,
                                                  wxString::Format("xdg-open ended with exit status %d", exitStatus));
            });
        });
        if (status == LAUNCH_OK) return;
        // Nothing was started, so the "Opening" text is taken back before the user is asked.
        SetStatusText(wxString());
        OfferBrowserPreferences(file, what,
                                status == LAUNCH_FAILED ? wxString("xdg-open could not be started")
                                                        : wxString("xdg-open is not installed"));
        return;
    }
    // The browser setting is passed whole as the program's name; options written into it are not
    // split off here.
    if (launchProgram({browser, file}) == LAUNCH_OK) return;
    if (promptMessage(guiString("Could not execute " + browser + "\nChange Browser?"), "Warning",
                      wxYES_NO | wxICON_QUESTION, this) == wxYES)
        RunCommand(MENU_SOFTWARE_PREFERENCES);
}

// The reason is placed in mid-sentence and gets its full stop here, so callers pass it without
// one. The frame is compared again after the question, since it may have been closed while the box
// was up.
void MainFrame::OfferBrowserPreferences(const std::string& file, const wxString& what, const wxString& reason)
{
    if (promptMessage(guiString("Unable to open \"" + file + "\": ") + reason + ".\nName a " + what +
                          "Browser in Software Preferences?",
                      "Browser not set or is not valid", wxYES_NO | wxICON_QUESTION, this) == wxYES &&
        theMainFrame == this)
        RunCommand(MENU_SOFTWARE_PREFERENCES);
}

// The window is made on the first call and reused afterwards, so a second request only brings the
// same one to the front.
void MainFrame::ShowSourceFilePreferences()
{
    if (!sourcePrefs_) {
        if (!windowServices().makeSourceFilePreferences) return Unavailable("Source File Preferences");
        sourcePrefs_ = windowServices().makeSourceFilePreferences();
        CentreOnWorkArea(sourcePrefs_);
    }
    sourcePrefs_->Show();
    sourcePrefs_->Raise();
}

// Has to be called when the preferences window is destroyed; otherwise ShowSourceFilePreferences
// would use a dangling pointer. A different window leaves the pointer as it is.
void MainFrame::ForgetSourceFilePreferences(wxWindow* window)
{
    if (sourcePrefs_ == window) sourcePrefs_ = nullptr;
}

int MainFrame::RebuildBrowserToolMenus() { return fileBrowsers_.Count(); }

void MainFrame::ShowLibrarySelection()
{
    if (!windowServices().librarySelection) return Unavailable("Library Selection");
    windowServices().librarySelection();
}

// With a project this is the path stored in it, whether or not that database is open. Without one,
// the path is given only while the database is open and is empty otherwise.
std::string MainFrame::DatabaseFileName() const
{
    if (project_) return project_->databaseFile;
    return databaseOpen_ ? openFileName_ : std::string();
}

void MainFrame::ReloadDatabase()
{
    if (project_) {
        LoadProjectDatabase();
    } else if (databaseOpen_) {
        // Copied because OpenDatabase closes everything first, which clears openFileName_; a
        // reference to it would be empty by the time the file is opened.
        std::string name = openFileName_;
        OpenDatabase(name);
    }
}

void MainFrame::ShowProjectConfiguration(int tab)
{
    if (!project_) return;
    if (!windowServices().showProjectConfiguration) return Unavailable("Project Configuration");
    windowServices().showProjectConfiguration(*project_, tab);
}

// Returns 0 if the user cancels or declines to overwrite, and 1 once the new project is current
// and Save has been called. Both questions come before anything is closed, so a refusal leaves the
// open project untouched.
int MainFrame::NewProject(bool showConfiguration)
{
    wxString chosen = promptFileSelector("New Project", guiString(guiCurrentDirectory()), wxEmptyString, "kdc", "*.kdc",
                                         wxFD_SAVE, this);
    if (chosen.empty()) return 0;
    std::string path = withExtension(std::string(chosen.utf8_str()), ".kdc");
    // The selector asked about the name chosen; a name it did not show is
    // asked about here.
    if (path != std::string(chosen.utf8_str()) && guiFileExists(path) &&
        promptMessage("That Project File Already Exists\nOver-write and delete the old Project?",
                      "Project Already Exists", wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return 0;
    CloseOpenThings();
    AddRecentProject(path.c_str());
    project_ = std::make_unique<ProjectObject>(guiCurrentDirectory(), path);
    std::string compiler;
    settings_->ReadString("LAST_COMPILER", "compiler", compiler);
    // The new project starts from the compiler last recorded in the settings; the string is empty
    // if none was read.
    project_->CreateNew(compiler);
    openFileName_ = path;
    project_->Save();
    searchPaths_ = project_->searchDirs;
    // A new project has no database yet, so the time is set to none before the freshness is
    // judged.
    databaseTime_ = -1;
    project_->JudgeFreshness();
    if (showConfiguration) ShowProjectConfiguration(5);
    return 1;
}

void MainFrame::ShowProjectConfigurationsDialog(int tab)
{
    if (!project_) return;
    if (!windowServices().showProjectConfigurations) return Unavailable("Project Configurations");
    windowServices().showProjectConfigurations(*project_, tab);
}

void MainFrame::ShowAnalyzeFrame()
{
    if (!project_) return;
    if (!windowServices().showAnalysis) return Unavailable("Analyze Project");
    windowServices().showAnalysis(project_->name);
}

void MainFrame::RefreshAnalyzeStatus()
{
    if (windowServices().refreshAnalysisStatus) windowServices().refreshAnalysisStatus();
}

// The services are optional function hooks, and a program may leave some unset. Methods that open
// a window test their hook and come here when it is empty, which names the window in the status
// line instead of calling an empty function.
void MainFrame::Unavailable(const char* window)
{
    SetStatusText(wxString::Format("%s is not available in this program", window));
}
