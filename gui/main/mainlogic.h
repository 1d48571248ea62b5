// What the main frame decides without a window: its menu ids, which items the
// project and database state enables, its status texts, the recent-project
// list and the settings it reads at start-up and writes at shut-down. Tested
// without a display.
#ifndef KENWISE_GUI_MAIN_MAINLOGIC_H
#define KENWISE_GUI_MAIN_MAINLOGIC_H

#include <string>
#include <vector>

class SettingsFile;

// Menu command ids: the main frame dispatches on them and other windows send
// them to it.
enum MainMenuId {
    MENU_EXIT = 0,
    MENU_PRINT_ENTITIES = 1,
    MENU_PRINT_TO_FILE = 2,
    MENU_BANNER_OPTIONS = 3,
    MENU_CLOSE_ALL_WINDOWS = 11,
    MENU_OPEN_PROJECT = 101,
    MENU_NEW_PROJECT = 102,
    MENU_CLOSE_PROJECT = 103,
    MENU_ANALYZE = 104,
    MENU_OPEN_DATABASE = 105,
    MENU_CONFIGURE_PROJECT = 106,
    MENU_METRICS_SUMMARY = 107,
    MENU_PROJECT_CONFIG_TAB2 = 108,  // the Project Configurations dialog on its second tab
    MENU_PROJECT_CONFIG_TAB3 = 109,  // ... on its third tab
    MENU_CHECK_UPDATED = 110,
    MENU_VIEW_HTML = 111,
    MENU_VIEW_TEXT = 112,
    MENU_GENERATE_REPORT = 113,
    MENU_CONFIGURE_REPORT = 114,
    MENU_EXPORT_METRICS = 115,
    MENU_SOFTWARE_PREFERENCES = 202,
    MENU_LIBRARY_SELECTION = 203,
    MENU_CONFIGURATIONS = 205,
    MENU_SOURCE_PREFERENCES = 206,
    MENU_LOCATOR_VIEW = 210,
    MENU_KIND_COLUMN = 211,
    MENU_DECLAREDIN_COLUMN = 212,
    MENU_FILE_COLUMN = 213,
    MENU_HYPER_GREP = 221,
    MENU_HYPER_GREP_TEXT = 222,
    MENU_FIND_CLASS = 223,
    MENU_BROWSE_MANUAL = 301,
    MENU_ABOUT = 302,
    MENU_EXAMPLE_DATABASE = 303,
    MENU_EXAMPLE_TEXT_REPORT = 304,
    MENU_EXAMPLE_HTML_REPORT = 305,
    MENU_QUICK_START = 308,
    MENU_BROWSE_CURRENT_CLASS = 310,  // no menu item: a class browser on the current entity
    MENU_CPP_NOTICE = 312,            // no menu item: the notice about the C++ features
    MENU_REMOVE_FILTER = 402,
    MENU_PROJECT_WIZARD = 911,  // no menu item: a new project made through the wizard
    MENU_RECENT_BASE = 800,        // 801 .. 808: recent projects, newest first
    MENU_WINDOWS_DRAWINGS = 1000,  // + n: the n-th drawing window
    MENU_WINDOWS_BROWSERS = 1100,  // + n: the n-th File Browser
    MENU_WINDOWS_GREPS = 1200,     // + n: the n-th Hyper Grep window
    MENU_WINDOWS_CLASSES = 1300    // + n: the n-th class browser
};

enum { MAIN_RECENT_MAX = 8 };

// The state that the menus follow.
struct MainMenuState {
    bool project = false;     // a project is open
    bool database = false;    // a database is loaded (with or without a project)
    int classCount = 0;       // classes in the loaded database
    bool htmlReport = false;  // the HTML index of the open project or database exists
    bool textReport = false;  // its text report exists
};

// The rule a command's menu item follows: always enabled, or only with a
// project open, a database loaded, a database that holds classes, or the
// HTML index or text report of the open project or database there.
enum class MainMenuRule { Always, Project, Database, Classes, HtmlReport, TextReport };

// 1 when the rule enables its item in the state, 0 when it disables it; -1
// for Always (the state does not govern the item).
int mainRuleEnabled(MainMenuRule rule, const MainMenuState& state);

// The same for a command id, by the rule beside it in the main frame's
// command table (mainframe_commands.cpp); -1 for an id the table lacks.
int mainMenuEnabled(int id, const MainMenuState& state);

// The status text for a database state: with a database and no entity,
// "Database does not yet contain any parsed information"; with one, "Right
// Click Over an Entity for More Options"; without, empty.
const char* mainStatusText(bool database, long entityCount);

// The words of a client's selection text ("name [file [line [column]]]"):
// single blanks separate them; within double quotes a blank belongs to the
// word (a path such as "/p/dir a/one.c"), and \" and \\ stand for a quote
// and a backslash. At most four words (the rest is ignored); at least one,
// possibly empty.
std::vector<std::string> mainSelectionWords(const std::string& text);

// A whole number typed into a field, blanks around it allowed: true and
// *out when the text is one within lo..hi; false (out untouched) for no
// number, trailing text or a value out of range (never stored as 0 or
// wrapped).
bool mainParseIntInRange(const std::string& text, int lo, int hi, int* out);

// A client's text shown in a message box or told back to it, cut at 200
// characters so that a long (or hostile) text cannot make the box larger
// than the screen.
std::string mainClientShort(const char* text);

// The project file a client's project text names: the text with ".kdc"
// added when it holds none.
std::string mainClientProjectPath(const std::string& text);

// The label text with every '&' doubled, so it shows literally in a menu.
std::string EscapeMenuLabel(const std::string& text);

// Adds a path to the recent list (oldest first): an equal entry moves to the
// end; beyond eight entries the oldest goes.
void mainRecentAdd(std::vector<std::string>& recent, const std::string& path);

// Writes PAST_PROJECTS "0".."7" from the list, deleting keys beyond it.
void mainRecentWrite(SettingsFile& settings, const std::vector<std::string>& recent);

// The settings that the main frame reads at start-up, with their defaults.
struct MainSettings {
    std::vector<std::string> recent;  // PAST_PROJECTS, existing files only
    std::string textBrowser, pdfBrowser, sourceEditor, htmlBrowser;
    std::string headerBanner, footerBanner;
    int printHeader = 0, printFooter = 0;
    int sourceFontSize = 12;
    int openMainViews = 0;
    float boxOffset = 1.1f, marginLR = 0.5f, marginTB = 0.5f;
    int printCut = 1, printTitle = 1;
    int posx = 0, posy = 0, lwidth = 600, lheight = 400;
    int viewtypew = 80, viewfilew = 80, viewentw = 80, viewdeclaredinw = 80;
};

// The largest place or size of the main window, and width of a list column,
// taken from the settings (larger values are clamped to these).
enum { MAIN_GEOMETRY_MAX = 16384, MAIN_COLUMN_WIDTH_MAX = 4000 };

// Reads the start-up settings in the frame's order; missing keys keep the
// defaults, recent paths whose file is gone are dropped, and places and
// sizes are clamped (see above).
void mainSettingsRead(const SettingsFile& settings, MainSettings& out);

// Writes the shut-down settings: the print box offset and the recent list
// always; unless iconized, LOCATOR posx and posy, and the sizes and column
// widths that are above 0.
void mainSettingsWriteOnClose(SettingsFile& settings, const MainSettings& values, bool iconized);

#endif
