// The main window as a user meets it: every way of opening asks before it
// closes the open project, a new database starts the locator afresh and an
// empty list says why, a client's close closes the database completely, a
// client selection takes paths with blanks and shows its row selected, the
// selection filter follows the File column's name style, the Declared In and
// File popups offer their entity's views, main views are scrolled after they
// are sized, settings that cannot be saved are said and kept, and documents
// open with xdg-open when no browser is named.
#include "gui/guipch.h"

#include "gui/drawing/diagramcanvas.h"
#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/prefs/bannersdialog.h"
#include "gui/server/commandserver.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainapp.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/projectobject.h"
#include "gui/project/reportframes.h"
#include "gui/main/settingsfile.h"
#include "gui/prefs/softwareprefs.h"
#include "gui/prefs/sourceprefs.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/hypergrepframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/source/filebrowserframe.h"
#include "gui/main/sourcefilecache.h"
#include "gui/source/sourcetextview.h"
#include "gui/support/guiprocess.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>
#include <wx/testing.h>

#include <climits>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs k_client_c with the words, pumping the GUI while it talks to us; its
// exit status, -1 when it did not end in time.
int runClient(const std::vector<std::string>& words)
{
    int status = guiWaitChild(guiStartClient(words), 30);
    guiPump(50);
    return status;
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A small project in a folder whose name holds a blank: two files with a
// static function of one name, and a main amid 600 filler lines. Built by
// kenc; the project file's path, empty when the build failed.
std::string blankFolderProject()
{
    static std::string kdc = [] {
        std::string dir = guiTempDir() + "/dir a";
        if (mkdir(dir.c_str(), 0700) != 0) return std::string();
        writeFile(dir + "/one.c", "static int helper(void) { return 1; }\nint one(void) { return helper(); }\n");
        writeFile(dir + "/two.c", "static int helper(void) { return 2; }\nint two(void) { return helper(); }\n");
        std::string filler;
        for (int i = 0; i < 300; ++i) filler += "/* filler line */\n";
        writeFile(dir + "/main.c",
                  filler + "int one(void);\nint two(void);\nint main(void) { return one() + two(); }\n" + filler);
        writeFile(dir + "/blank.kdc", "Language:1\nSources:one.c\nSources:two.c\nSources:main.c\nDbFilename:blank.kdb\n"
                                      "Compiler:GNU C/C++ (x86-64 Linux)\n");
        std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc blank.kdc -q >/dev/null";
        return system(cmd.c_str()) == 0 ? dir + "/blank.kdc" : std::string();
    }();
    return kdc;
}

struct MainWindowTest : SampleMainFrameTest {
    bool enabled(int id) { return frame->GetMenuBar()->IsEnabled(id); }
    int Column(int id) { return frame->Locator()->List().columns.PositionOf(id); }
};

struct ProjectWindowTest : MainWindowTest {
    ProjectWindowTest() { openName = "sample.kdc"; }
};

// The command server runs in the test process, answering the real client.
using ClientWindowTest = WithCommandServer<MainWindowTest>;

}  // namespace

TEST_F(ProjectWindowTest, EveryWayOfOpeningAsksBeforeClosingTheProject)
{
    std::string db = dir + "/sample.kdb";
    frame->AddRecentProject(db.c_str());
    fileBrowserOpen(dir + "/src/main.c", 16, "main");
    hyperGrepOpen("main");
    guiPump(100);
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    ASSERT_EQ(1, frame->HyperGrepWindows().Count());

    struct Path {
        const char* what;
        std::function<void()> run;
        const char* caption;
    } paths[] = {
        {"recent entry", [&] { frame->RunCommand(MENU_RECENT_BASE + 1); }, "Open Project"},
        {"Open Database", [&] { frame->RunCommand(MENU_OPEN_DATABASE); }, "Open Database"},
        {"Open Project", [&] { frame->RunCommand(MENU_OPEN_PROJECT); }, "Open Project"},
        {"dropped file",
         [&] {
             // The event owns (and deletes) its array of names.
             auto* files = new wxString[1]{wxString::FromUTF8(db.c_str())};
             wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
             frame->ProcessWindowEvent(drop);
         },
         "Open Dropped File"},
    };
    prompts.path = wxString::FromUTF8(db.c_str());
    prompts.button = wxCANCEL;
    for (const Path& p : paths) {
        SCOPED_TRACE(p.what);
        size_t before = prompts.asked.size();
        p.run();
        guiPump(20);
        ASSERT_GT(prompts.asked.size(), before);
        EXPECT_EQ("Close the current project and all associated windows?", prompts.asked.back().message);
        EXPECT_EQ(p.caption, prompts.asked.back().caption);
        // Cancel leaves everything open.
        EXPECT_NE(nullptr, frame->Project());
        EXPECT_EQ(dir + "/sample.kdc", frame->OpenFileName());
        EXPECT_EQ(1, frame->FileBrowsers().Count());
        EXPECT_EQ(1, frame->HyperGrepWindows().Count());
    }

    prompts.button = wxOK;
    frame->RunCommand(MENU_RECENT_BASE + 1);
    guiPump(50);
    EXPECT_EQ(nullptr, frame->Project());
    EXPECT_EQ(db, frame->OpenFileName());
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_EQ(0, frame->FileBrowsers().Count());
    EXPECT_EQ(0, frame->HyperGrepWindows().Count());
}

TEST_F(MainWindowTest, AnEmptyListSaysWhyWithThePatternsSyntax)
{
    EntityLocatorPanel* locator = frame->Locator();
    struct Case {
        int mode;
        const char* text;
        const char* said;
    } cases[] = {
        {LOCMATCH_CASE, "clamp",
         "No entity matches 'clamp': the pattern must match the whole name ('*' any text, '?' one character); "
         "'clamp*' finds names that begin with it"},
        {LOCMATCH_REGEX, "clamp",
         "No entity matches 'clamp': the regular expression must match the whole name; 'clamp.*' finds names that "
         "begin with it"},
    };
    for (const Case& c : cases) {
        locator->ChooseMatchMode(c.mode);
        locator->SetSearchText(c.text);
        locator->Search();
        EXPECT_EQ(0, locator->EntityCount());
        EXPECT_EQ(c.said, frame->StatusText());
        // The status line may be too narrow: the note under the list holds
        // the whole text (wrapped at blanks).
        wxString note = locator->NoteText();
        note.Replace("\n", " ");
        EXPECT_EQ(c.said, note);
        // The menus' update keeps the reason.
        frame->UpdateMenus();
        EXPECT_EQ(c.said, frame->StatusText());
    }
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainwindow_empty_list_reason"));
    // The hint finds the name.
    locator->SetSearchText("clamp.*");
    locator->Search();
    EXPECT_EQ(1, locator->EntityCount());
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    EXPECT_EQ("", locator->NoteText());
    locator->ChooseMatchMode(LOCMATCH_CASE);
}

TEST_F(ClientWindowTest, ANewDatabaseStartsAfreshAndAClientCloseClosesItCompletely)
{
    EntityLocatorPanel* locator = frame->Locator();
    long all = locator->EntityCount();
    ASSERT_GT(all, 0);
    locator->SetSearchText("clamp");
    locator->Search();
    ASSERT_EQ(0, locator->EntityCount());

    // The project opened next starts with the whole list.
    frame->OpenFile(dir + "/sample.kdc");
    guiPump(50);
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_EQ("*", locator->SearchText());
    EXPECT_EQ(all, locator->EntityCount());
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());

    // A database opened alone, closed by a client: nothing that needs a
    // database stays enabled or runs.
    frame->OpenFile(dir + "/sample.kdb");
    guiPump(50);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    ASSERT_TRUE(enabled(MENU_HYPER_GREP));
    ASSERT_TRUE(enabled(MENU_FIND_CLASS));
    EXPECT_EQ(0, runClient({"-a", "close"}));
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_EQ("", frame->OpenFileName());
    EXPECT_EQ(0, locator->EntityCount());
    for (int id : {MENU_HYPER_GREP, MENU_FIND_CLASS, MENU_PRINT_ENTITIES, MENU_PRINT_TO_FILE, MENU_METRICS_SUMMARY})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_FALSE(locator->ControlsEnabled());

    // Nothing to browse in: the client fails, the program shows nothing.
    EXPECT_EQ(1, runClient({"-c", "Rectangle", "-a", "browseclass"}));
    guiPump(100);
    EXPECT_EQ(0, frame->ClassBrowsers().Count());
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ClientWindowTest, ASelectionTakesAPathWithBlanksAndShowsItsRow)
{
    std::string kdc = blankFolderProject();
    ASSERT_FALSE(kdc.empty()) << "the fixture project could not be built";
    std::string folder = kdc.substr(0, kdc.rfind('/'));
    frame->OpenFile(kdc);
    guiPump(50);
    ASSERT_TRUE(frame->IsDatabaseOpen());

    EntityLocatorPanel* locator = frame->Locator();
    LocatorGrid* grid = locator->Grid();
    // Both files, so that the row a split path would fall back to (the
    // first) is wrong for one of them.
    for (const char* file : {"one.c", "two.c"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(0, runClient({"helper", folder + "/" + file, "1", "12"}));
        ASSERT_EQ(2, locator->EntityCount());
        int row = locator->currentRow;
        ASSERT_GE(row, 0);
        const LocatorList& list = locator->List();
        const char* shown = list.TextInForm(list.shown[size_t(row)], LOCCOL_FILE, false);
        EXPECT_STREQ(file, shown ? shown : "");
        // The chosen row is shown selected.
        EXPECT_TRUE(grid->IsInSelection(row, 0));
        wxArrayInt rows = grid->GetSelectedRows();
        EXPECT_EQ(1u, rows.size());
    }
    EXPECT_TRUE(guiSaveWindowPicture(frame, "mainwindow_client_selection"));
}

TEST_F(MainWindowTest, TheSelectionFilterFollowsTheFileColumnsNameStyle)
{
    EntityLocatorPanel* locator = frame->Locator();
    LocatorGrid* grid = locator->Grid();
    int row = Row("rect_area");
    ASSERT_GE(row, 0);
    locator->SetSearchText("*");
    locator->Search();
    row = -1;
    for (int r = 0; r < grid->GetNumberRows() && row < 0; ++r)
        if (grid->GetCellValue(r, 0) == "rect_area") row = r;
    ASSERT_GE(row, 0);

    grid->menuRow = row;
    grid->menuColumn = Column(LOCCOL_FILE);
    grid->RunMenuCommand(LOCGRID_FILTER_BY_SELECTION);
    long inFile = locator->EntityCount();
    ASSERT_GT(inFile, 1);
    EXPECT_EQ("geometry.c", locator->List().filterText);

    // Full paths, then file names again: the same rows each time.
    grid->menuColumn = Column(LOCCOL_FILE);
    grid->RunMenuCommand(LOCGRID_FULL_PATHS);
    EXPECT_EQ(inFile, locator->EntityCount());
    EXPECT_EQ(dir + "/src/geometry.c", locator->List().filterText);
    EXPECT_EQ(wxString::FromUTF8((dir + "/src/geometry.c").c_str()), grid->GetCellValue(0, Column(LOCCOL_FILE)));
    grid->RunMenuCommand(LOCGRID_FILE_NAMES);
    EXPECT_EQ(inFile, locator->EntityCount());
    EXPECT_EQ("geometry.c", locator->List().filterText);
    grid->RunMenuCommand(LOCGRID_REMOVE_FILTER);
}

TEST_F(MainWindowTest, DeclaredInAndFileCellsOfferTheirEntitysViews)
{
    EntityLocatorPanel* locator = frame->Locator();
    LocatorGrid* grid = locator->Grid();
    locator->SetSearchText("*");
    locator->Search();
    const LocatorList& list = locator->List();
    // A member of a class: its Declared In cell is the class.
    int row = -1;
    for (int r = 0; r < int(list.shown.size()) && row < 0; ++r) {
        const char* in = list.TextInForm(list.shown[size_t(r)], LOCCOL_DECLAREDIN, false);
        if (in && std::string(in) == "Rectangle") row = r;
    }
    ASSERT_GE(row, 0);

    auto viewItems = [](wxMenu* menu) {
        int n = 0;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetId() > LOCGRID_VIEW_BASE && item->GetId() < LOCGRID_VIEW_BASE + 1000) ++n;
        return n;
    };
    for (int id : {LOCCOL_DECLAREDIN, LOCCOL_FILE}) {
        SCOPED_TRACE(id);
        grid->menuRow = row;
        grid->menuColumn = Column(id);
        std::unique_ptr<wxMenu> menu(grid->CellMenu(row, Column(id)));
        EXPECT_GT(viewItems(menu.get()), 0);
        ASSERT_NE(nullptr, menu->FindItem(LOCGRID_VIEW_SOURCE));
        EXPECT_TRUE(menu->IsEnabled(LOCGRID_VIEW_SOURCE));
        EXPECT_NE(nullptr, menu->FindItem(LOCGRID_FILTER_BY_SELECTION));
        EXPECT_NE(nullptr, menu->FindItem(LOCGRID_HYPER_GREP));
        if (id == LOCCOL_DECLAREDIN) {
            ASSERT_NE(nullptr, menu->FindItem(DRAWING_POPUP_BROWSE_CLASS));
            EXPECT_TRUE(menu->IsEnabled(DRAWING_POPUP_BROWSE_CLASS));
        }
        // View Source File opens the cell's entity's file.
        int before = frame->FileBrowsers().Count();
        grid->RunMenuCommand(LOCGRID_VIEW_SOURCE);
        guiPump(50);
        ASSERT_EQ(before + 1, frame->FileBrowsers().Count());
        auto* browser = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(before + 1));
        ASSERT_TRUE(browser);
        // The class is declared in shape.hpp; the member's file is its row's.
        const char* rowFile = list.TextInForm(list.shown[size_t(row)], LOCCOL_FILE, false);
        std::string expected = id == LOCCOL_DECLAREDIN ? "shape.hpp" : rowFile ? rowFile : "?";
        EXPECT_NE(std::string::npos, browser->View()->fileName.find(expected)) << browser->View()->fileName;
    }
}

namespace {

struct BlankMainViewsTest : MainWindowTest {
    BlankMainViewsTest()
    {
        width = 640;
        height = 560;
        std::ofstream ini(settingsDir + "/kenwise_c.ini");
        ini << "[MAIN_VIEWS_ONOPEN]\nshow=1\n";
    }
};

}  // namespace

TEST_F(BlankMainViewsTest, MainViewsShowMainsLineOnceSized)
{
    std::string kdc = blankFolderProject();
    ASSERT_FALSE(kdc.empty()) << "the fixture project could not be built";
    frame->OpenFile(kdc);
    guiPump(200);
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    auto* browser = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(1));
    ASSERT_TRUE(browser);
    ASSERT_NE(std::string::npos, browser->View()->fileName.find("main.c"));
    const long mainLine = 303;
    SourceTextView* view = browser->View();
    ASSERT_GT(view->VisibleRows(), 4);
    EXPECT_LE(view->TopLine(), mainLine);
    EXPECT_LT(mainLine, view->TopLine() + view->VisibleRows()) << "top " << view->TopLine();
    // About the middle of the sized view, not of the first size.
    EXPECT_GE(mainLine - view->TopLine(), view->VisibleRows() / 4) << "top " << view->TopLine();
    EXPECT_LE(mainLine - view->TopLine(), view->VisibleRows() * 3 / 4) << "top " << view->TopLine();
    guiSaveWindowPicture(browser, "mainwindow_main_view");
}

namespace {

struct SettingsSaveTest : MainWindowTest {
    std::string ini() { return settingsDir + "/kenwise_c.ini"; }
    // The settings file's place taken by a folder: every save fails, as in a
    // read-only settings folder (which root could still write).
    void BlockSaving()
    {
        unlink(ini().c_str());
        ASSERT_EQ(0, mkdir(ini().c_str(), 0700));
    }
    void AllowSaving() { ASSERT_EQ(0, rmdir(ini().c_str())); }
};

}  // namespace

TEST_F(SettingsSaveTest, AFailedSaveIsSaidAndTheDialogKeepsTheValues)
{
    BlockSaving();
    auto* d = new BannerDialog(frame);
    d->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return d->IsShownOnScreen(); }));
    d->headerBox->SetValue(true);
    d->headerField->SetValue("   indented banner");
    d->OnOkay();
    guiPump(20);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Settings Not Saved", prompts.asked[0].caption);
    EXPECT_TRUE(prompts.asked[0].message.Contains(wxString::FromUTF8(ini().c_str()))) << prompts.asked[0].message;
    EXPECT_TRUE(prompts.asked[0].message.Contains("is a folder")) << prompts.asked[0].message;
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ("   indented banner", d->headerField->GetValue());

    // Once the file can be written the same Okay stores the text with its
    // blanks, and a new start reads them back.
    AllowSaving();
    d->OnOkay();
    guiPump(20);
    EXPECT_EQ(1u, prompts.asked.size());
    SettingsFile stored("kenwise_c", settingsDir);
    std::string header;
    EXPECT_EQ(1, stored.ReadString("BANNER_TEXT", "header", header));
    EXPECT_EQ("   indented banner", header);
    MainSettings read;
    mainSettingsRead(stored, read);
    EXPECT_EQ("   indented banner", read.headerBanner);
}

TEST_F(SettingsSaveTest, ASaveThatFailsOnItsOwnIsSaidOnceUntilOneSucceeds)
{
    // Saves that run on their own (the recent list at every open): the
    // first failure is said, the same failure again is not, until a save
    // has succeeded meanwhile.
    auto saveOnItsOwn = [&](int value) {
        frame->Settings()->WriteInt("PRINT_BOX_OFFSET", "probe", value);
        return frame->ReloadSettings();
    };
    BlockSaving();
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(saveOnItsOwn(i));
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Settings Not Saved", prompts.asked[0].caption);
    EXPECT_EQ("Settings not saved", frame->StatusText()) << "each failure still shows in the status line";
    AllowSaving();
    EXPECT_TRUE(saveOnItsOwn(4));
    BlockSaving();
    EXPECT_FALSE(saveOnItsOwn(5));
    EXPECT_EQ(2u, prompts.asked.size()) << "said again after a save had succeeded";
    AllowSaving();
}

TEST_F(SettingsSaveTest, TabSizesOutOfRangeAreRefusedAndAGoodOneReachesOpenViews)
{
    // A file with a long tabbed line.
    std::string src = settingsDir + "/tabs.c";
    writeFile(src, "int x;\n\t\t\t\tint deep;\n");
    FileBrowserFrame* browser = fileBrowserOpen(src, 1, "");
    guiPump(50);
    SourceTextView* view = browser->View();
    int widestBefore = view->widest;

    frame->RunCommand(MENU_SOURCE_PREFERENCES);
    auto* prefsFrame =
        dynamic_cast<SourceFilePreferencesFrame*>(wxWindow::FindWindowByLabel("Source File Preferences"));
    ASSERT_NE(nullptr, prefsFrame);
    SourceFilePreferencesPanel* panel = prefsFrame->panel;
    for (const char* bad : {"abc", "0", "2147483647", "65", "8x"}) {
        SCOPED_TRACE(bad);
        size_t before = prompts.asked.size();
        panel->tabField->SetValue(bad);
        panel->OnApply();
        ASSERT_EQ(before + 1, prompts.asked.size());
        EXPECT_EQ("The Tab Size must be a whole number from 1 to 64.", prompts.asked.back().message);
        EXPECT_TRUE(panel->applyButton->IsEnabled());
        EXPECT_EQ(2, view->TabSize());
    }
    SettingsFile unchanged("kenwise_c", settingsDir);
    int tab = -1;
    unchanged.ReadInt("SOURCEFILE", "tabspace", &tab);
    EXPECT_EQ(-1, tab) << "nothing stored";

    // Refused saving keeps the window and its values too.
    BlockSaving();
    panel->tabField->SetValue("8");
    panel->OnOk();
    guiPump(20);
    EXPECT_EQ("Settings Not Saved", prompts.asked.back().caption);
    EXPECT_TRUE(prefsFrame->IsShown());
    EXPECT_EQ("8", panel->tabField->GetValue());
    AllowSaving();

    size_t before = prompts.asked.size();
    panel->OnApply();
    EXPECT_EQ(before, prompts.asked.size());
    EXPECT_EQ(8, view->TabSize());
    // The scroll range follows: four tabs now span 32 columns.
    EXPECT_GT(view->widest, widestBefore);
    EXPECT_EQ(SourceFileCache::LineWidth("\t\t\t\tint deep;\n", 8), view->widest);
    EXPECT_EQ(8, frame->fileCache->TabSize());
    // However large a tab size gets to the cache, widths stay in range.
    EXPECT_EQ(65, SourceFileCache::LineWidth("\tx", INT_MAX));
    prefsFrame->Close();
    guiPump(20);
}

namespace {

// A stand-in program that records its arguments, in a folder of its own,
// and ends with the exit status given.
struct FakeProgram {
    std::string folder = guiTempDir(), out = folder + "/args";
    FakeProgram(const char* name, int status = 0)
    {
        std::string path = folder + "/" + name;
        writeFile(path, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + out + "'\nexit " + std::to_string(status) + "\n");
        chmod(path.c_str(), 0755);
    }
    std::string Args() { return guiReadFile(out); }
};

struct DocumentTest : ProjectWindowTest {
    DocumentTest() { privateCopy = true; }
    std::string savedPath = getenv("PATH") ? getenv("PATH") : "";
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        ProjectWindowTest::TearDown();
    }
};

}  // namespace

TEST_F(DocumentTest, DocumentsOpenWithXdgOpenUnlessABrowserIsNamed)
{
    std::string report = frame->Project()->textReportFile;
    ASSERT_FALSE(report.empty());

    // Not generated yet: said, and generating is offered.
    frame->Prefs().textBrowser.clear();
    prompts.button = wxNO;
    frame->RunCommand(MENU_VIEW_TEXT);
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Report Not Generated", prompts.asked[0].caption);
    EXPECT_TRUE(prompts.asked[0].message.Contains("has not been generated yet")) << prompts.asked[0].message;
    EXPECT_EQ(nullptr, theReportFrame);
    prompts.button = wxYES;
    frame->RunCommand(MENU_VIEW_TEXT);
    guiPump(50);
    ASSERT_NE(nullptr, theReportFrame);
    theReportFrame->Close(true);
    guiPump(50);

    writeFile(report, "the report\n");
    FakeProgram xdg("xdg-open");
    setenv("PATH", (xdg.folder + ":" + savedPath).c_str(), 1);
    size_t asked = prompts.asked.size();
    frame->RunCommand(MENU_VIEW_TEXT);
    EXPECT_TRUE(guiPumpUntil([&] { return xdg.Args() == report + "|"; }, 5000)) << xdg.Args();
    // Opened once xdg-open says so.
    EXPECT_TRUE(guiPumpUntil([&] { return frame->StatusText() == guiString("Opened with xdg-open: " + report); }, 5000))
        << frame->StatusText();
    EXPECT_EQ(asked, prompts.asked.size());

    // A named browser wins.
    FakeProgram named("viewer");
    frame->Prefs().textBrowser = named.folder + "/viewer";
    frame->RunCommand(MENU_VIEW_TEXT);
    EXPECT_TRUE(guiPumpUntil([&] { return named.Args() == report + "|"; }, 5000)) << named.Args();

    // Neither a browser nor xdg-open: said, and the preferences offered.
    frame->Prefs().textBrowser.clear();
    std::string empty = guiTempDir();
    setenv("PATH", empty.c_str(), 1);
    prompts.button = wxNO;
    frame->RunCommand(MENU_VIEW_TEXT);
    ASSERT_EQ(asked + 1, prompts.asked.size());
    EXPECT_EQ(wxString::FromUTF8(("Unable to open \"" + report +
                                  "\": xdg-open is not installed.\nName a Text Browser in Software Preferences?")
                                     .c_str()),
              prompts.asked.back().message);
}

// xdg-open that runs but cannot open the document (exit status 4: the
// program for its type failed): View Text and View Html say so, with the
// status, and offer the preferences; nothing says it was opened.
TEST_F(DocumentTest, AnOpenerThatFailsIsReported)
{
    frame->Prefs().textBrowser.clear();
    frame->Prefs().htmlBrowser.clear();
    std::string text = frame->Project()->textReportFile, html = frame->Project()->htmlIndexFile;
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(html.empty());
    writeFile(text, "the report\n");
    mkdir(html.substr(0, html.rfind('/')).c_str(), 0755);
    writeFile(html, "<html></html>\n");
    FakeProgram xdg("xdg-open", 4);
    setenv("PATH", (xdg.folder + ":" + savedPath).c_str(), 1);
    prompts.button = wxNO;
    struct Case {
        int command;
        std::string file;
        const char* kind;
    } cases[] = {{MENU_VIEW_TEXT, text, "Text"}, {MENU_VIEW_HTML, html, "HTML"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        size_t asked = prompts.asked.size();
        frame->RunCommand(c.command);
        ASSERT_TRUE(guiPumpUntil([&] { return prompts.asked.size() > asked; }, 5000)) << frame->StatusText();
        EXPECT_EQ(c.file + "|", xdg.Args());
        EXPECT_EQ(guiString("Unable to open \"" + c.file + "\": xdg-open ended with exit status 4.\nName a " + c.kind +
                            " Browser in Software Preferences?"),
                  prompts.asked.back().message);
        EXPECT_EQ(guiString("xdg-open could not open " + c.file + " (exit status 4)"), frame->StatusText());
        guiPump(50);
        EXPECT_EQ(asked + 1, prompts.asked.size());
    }
}
