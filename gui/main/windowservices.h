// The windows the main window opens without knowing them. The main window
// sits below every other window family: the project windows, the
// preferences and tool dialogs, source viewing, drawings and the class
// browser, and the command server are built on it, so it cannot name them.
// Instead each of those families fills in its entries of this table when the
// program starts (guiRegisterWindows, gui/registerwindows.h), and the main
// window calls them through it.
//
// An entry that nobody filled in is empty: the caller does nothing (and the
// main window's menu commands say in the status line that the window is not
// available), so a program or a test that brings only some families along
// still runs.
#ifndef KENWISE_GUI_MAIN_WINDOWSERVICES_H
#define KENWISE_GUI_MAIN_WINDOWSERVICES_H

#include "gui/main/engine.h"

#include <functional>
#include <string>

class MainFrame;
class ProjectObject;
class SettingsFile;
class wxMenu;
class wxWindow;


// The pages a class browser opens on.
enum class ClassBrowserPage { Members, Derived, Base, Source };

struct WindowServices {
    // ---- settings of the windows above the main window ----------------------
    // Read when the main window starts (and the engine hooks those windows
    // need installed), written when it closes.
    std::function<void(const SettingsFile&)> loadSettings;
    std::function<void(SettingsFile&)> storeSettings;

    // ---- source viewing ------------------------------------------------------
    // A new File Browser at the entity's file and line with `name` selected
    // (null: the entity's own name); false when the entity has no file.
    std::function<bool(EntityHandle entity, const char* name)> openEntitySource;
    // A Hyper Grep window, its search field holding `text` (null: empty).
    std::function<void(const char* text)> openHyperGrep;
    // The File Browsers whose Sync box is checked show the entity, or the
    // file at the line with the text selected.
    std::function<void(EntityHandle entity)> syncFileBrowsers;
    std::function<void(const std::string& path, const std::string& text, int line)> syncFileBrowsersToLine;

    // ---- drawings and the class browser -----------------------------------------
    // A new drawing window of view `view` (1-based) for the entity; answers
    // the window.
    std::function<wxWindow*(int view, EntityHandle entity)> openDrawing;
    // The drawing windows whose Sync box is checked follow the entity.
    std::function<void(EntityHandle entity)> syncDrawings;
    // A class browser on the page for the class (-1: none chosen yet, and
    // the class it shows first has its source said in its pane rather than
    // asked for); answers the window, null when none opened.
    std::function<wxWindow*(ClassBrowserPage page, EntityHandle cls)> openClassBrowser;
    // A class browser for any entity: its class, or the class it belongs to.
    std::function<void(EntityHandle entity)> browseClassOf;
    // The windows that open around the main window on a database's "main":
    // its Invocation and Function Declaration drawings and a synchronised
    // File Browser, placed in the work area of `width` by `height`.
    std::function<void(EntityHandle entity, int width, int height)> openMainViews;
    // The entity the last popup, jump or selection was on (0: none); the
    // drawings' popups act on it.
    std::function<EntityHandle()> currentEntity;
    std::function<void(EntityHandle entity)> setCurrentEntity;
    // An entity popup's items: the view entries (command id viewBase + view
    // number, disabled where the view does not apply), then the class
    // browsing items; the user tools come separately, further down the menu.
    std::function<void(wxMenu* menu, EntityHandle entity, int viewBase)> appendEntityViews;
    std::function<void(wxMenu* menu, EntityHandle entity, const SettingsFile* settings)> appendEntityTools;
    // Runs a tool or class-browsing item of such a popup on the entity;
    // false when the id is none of them.
    std::function<bool(int id, EntityHandle entity, const SettingsFile* settings)> runEntityCommand;

    // ---- project windows -----------------------------------------------------------
    // Each is made on first use and shown (raised) again while it exists.
    std::function<void(ProjectObject& project, int tab)> showProjectConfiguration;
    std::function<void(ProjectObject& project, int tab)> showProjectConfigurations;
    std::function<void(ProjectObject& project)> showProjectWizard;
    std::function<void(const std::string& projectName)> showAnalysis;
    std::function<void()> refreshAnalysisStatus;
    std::function<void()> showReportGeneration;
    std::function<void()> showMetricsExport;
    std::function<void()> configureReports;
    std::function<void()> showProjectSummary;
    // The Updated Files window, shown at once, then checking the sources.
    std::function<void()> showUpdatedFiles;
    // The check a project makes as it opens: true when sources changed and
    // the Updated Files window stays open to say so (and loads the database
    // when it is done); false when it closed again, nothing changed.
    std::function<bool()> checkUpdatedFilesOnOpen;
    // The project being closed: its configuration windows close first,
    // storing nothing; the Project Configurations dialog goes separately,
    // once the locator no longer shows the project's entities.
    std::function<void()> closeProjectEditors;
    std::function<void()> closeProjectConfigurations;
    // Closes every project window (an analysis or generation that runs
    // refuses).
    std::function<void()> closeProjectWindows;

    // ---- preferences and tool dialogs -------------------------------------------
    std::function<void()> softwarePreferences;
    std::function<void()> configurations;
    std::function<void()> bannerOptions;
    std::function<void()> librarySelection;
    // The Source File Preferences window, made hidden (the caller shows it).
    std::function<wxWindow*()> makeSourceFilePreferences;

    // ---- the command server ----------------------------------------------------------
    // Starts serving client commands; stops again (the socket removed and
    // the commands still waiting dropped) as the program ends.
    std::function<void()> startCommandServer;
    std::function<void()> stopCommandServer;
};

// The program's table, empty until the window families fill it in.
WindowServices& windowServices();

#endif
