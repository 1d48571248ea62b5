// The Project Configuration window on a new project in a temporary folder:
// New Project opens it on the Sources tab, directories are added with and
// without sub-folders and through the filter, a directory is disabled, files
// are taken in and out through the tree, and Save writes the project file
// (read back here) while Cancel drops every edit.
#include "gui/guipch.h"

#include "gui/project/analyzeframe.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/project/filetypespanel.h"
#include "gui/project/macrospanel.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/project/progresspanel.h"
#include "gui/project/projectconfigframe.h"
#include "gui/main/projectobject.h"
#include "gui/project/projectoptionspanel.h"
#include "gui/project/projectwizardframe.h"
#include "gui/project/sourcesgrid.h"
#include "gui/project/sourcespanel.h"
#include "gui/main/statuspanel.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <fstream>
#include <sys/stat.h>

namespace {

struct ProjectConfigTest : testing::Test {
    std::string settingsDir = guiTempDir();
    std::string dir = guiTempDir();  // the project's folder
    PromptLog prompts;
    MainFrame* frame = nullptr;

    void SetUp() override
    {
        setenv("windir", settingsDir.c_str(), 1);
        for (const char* f :
             {"src/a.c", "src/b.h", "src/c.cpp", "src/notes.txt", "src/sub/d.c", "src/sub/deep/e.c", "other/x.c"})
            makeFile(f);
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        prompts.path = wxString::FromUTF8(dir + "/demo");
        frame->RunCommand(MENU_NEW_PROJECT);
        ASSERT_NE(nullptr, frame->Project());
        ASSERT_NE(nullptr, theProjectConfigFrame);
        guiPumpUntil([] { return theProjectConfigFrame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        EXPECT_EQ(nullptr, theProjectConfigFrame);
        unsetenv("windir");
    }
    void makeFile(const std::string& name)
    {
        std::string path = dir + "/" + name;
        for (size_t i = dir.size() + 1; (i = path.find('/', i)) != std::string::npos; ++i)
            mkdir(path.substr(0, i).c_str(), 0755);
        std::ofstream(path) << "int x;\n";
    }
    std::string path(const std::string& name) { return dir + "/" + name; }
    SourcesPanel* panel() { return theProjectConfigFrame->Sources(); }
    wxString status() { return theProjectConfigFrame->GetStatusBar()->GetStatusText(); }
    // The values of one key of the saved project file, in file order.
    std::vector<std::string> saved(const std::string& key)
    {
        std::vector<std::string> out;
        std::istringstream in(guiReadFile(path("demo.kdc")));
        std::string line;
        while (std::getline(in, line))
            if (line.compare(0, key.size() + 1, key + ":") == 0) out.push_back(line.substr(key.size() + 1));
        return out;
    }
    std::vector<std::string> enabledFiles()
    {
        std::vector<std::string> l;
        panel()->tree.CollectEnabledFiles(l);
        return l;
    }
    void addDirectory(const std::string& d, const char* filter, bool subfolders)
    {
        panel()->FilterField()->SetValue(filter);
        panel()->SubdirectoriesBox()->SetValue(subfolders);
        panel()->DirectoryField()->SetValue(wxString::FromUTF8(d));
        wxCommandEvent press(wxEVT_BUTTON, panel()->AddButton()->GetId());
        press.SetEventObject(panel()->AddButton());
        panel()->AddButton()->ProcessWindowEvent(press);
    }
    void save()
    {
        wxCommandEvent press(wxEVT_BUTTON, theProjectConfigFrame->SaveButton()->GetId());
        press.SetEventObject(theProjectConfigFrame->SaveButton());
        theProjectConfigFrame->SaveButton()->ProcessWindowEvent(press);
        guiPump(50);
    }
};

}  // namespace

TEST_F(ProjectConfigTest, NewProjectIsSavedAndOpensTheWindowOnItsSourcesTab)
{
    // The new project was saved at once with its default names.
    EXPECT_EQ(std::vector<std::string>{path("demo.kdb")}, saved("DbFilename"));
    EXPECT_EQ(std::vector<std::string>{"*.c,*.cpp,*.h"}, saved("WildCards"));
    EXPECT_EQ(path("demo_html/index.html"), frame->Project()->htmlIndexFile);
    EXPECT_EQ(-1, frame->DatabaseTime());

    EXPECT_EQ("Project Configuration for \"" + wxString::FromUTF8(path("demo.kdc")) + "\"",
              theProjectConfigFrame->GetTitle());
    EXPECT_EQ(PROJTAB_SOURCES, theProjectConfigFrame->CurrentTab());
    EXPECT_EQ("0 files", status());
    // A project without sources or directories starts at its own folder.
    EXPECT_EQ(wxString::FromUTF8(dir), panel()->DirectoryField()->GetValue());
    EXPECT_EQ("*.c,*.cpp,*.h", panel()->FilterField()->GetValue());
    EXPECT_TRUE(panel()->SubdirectoriesBox()->GetValue());

    // Asked again for a file that exists: No keeps the open project.
    ProjectObject* before = frame->Project();
    prompts.button = wxNO;
    frame->NewProject(true);
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ("Project Already Exists", prompts.asked.back().caption);
    EXPECT_EQ(before, frame->Project());
}

TEST_F(ProjectConfigTest, DirectoriesAreAddedThroughTheFilterWithAndWithoutSubfolders)
{
    addDirectory(path("src/"), "*.c, *.h", false);
    EXPECT_EQ((std::vector<std::string>{path("src/a.c"), path("src/b.h")}), enabledFiles());
    EXPECT_EQ("2 files: ( +2 ) since last project save", status());
    EXPECT_TRUE(panel()->AddButton()->IsEnabled());
    EXPECT_TRUE(theProjectConfigFrame->SaveButton()->IsEnabled());
    // The tree is open down to the added folder and shows its filtered files.
    SourcesGrid* grid = panel()->Grid();
    EXPECT_GE(grid->FindRow(path("src/b.h")), 0);
    EXPECT_EQ(-1, grid->FindRow(path("src/c.cpp")));

    addDirectory(path("src"), "*.c", true);
    EXPECT_EQ(
        (std::vector<std::string>{path("src/a.c"), path("src/b.h"), path("src/sub/d.c"), path("src/sub/deep/e.c")}),
        enabledFiles());
    EXPECT_EQ("4 files: ( +4 ) since last project save", status());

    // No pattern, no file; a folder that is not there is refused.
    addDirectory(path("other"), "", true);
    EXPECT_EQ(4u, enabledFiles().size());
    size_t asked = prompts.asked.size();
    addDirectory(path("missing"), "*.c", true);
    ASSERT_EQ(asked + 1, prompts.asked.size());
    EXPECT_EQ("Directory Does Not Exist", prompts.asked.back().message);
    EXPECT_EQ("Invalid Directory", prompts.asked.back().caption);
    EXPECT_EQ(4u, enabledFiles().size());

    panel()->FilterField()->SetValue("*.c,*.h");
    guiSaveWindowPicture(theProjectConfigFrame, "projectconfig_sources");

    asked = prompts.asked.size();
    save();
    EXPECT_EQ(nullptr, theProjectConfigFrame);
    // The database was never built: the analysis window is asked for (or,
    // while it is not there, the user is told so).
    bool analyzeShown = false;
    for (size_t i = asked; i < prompts.asked.size(); ++i)
        if (prompts.asked[i].message.Contains("Analyze")) analyzeShown = true;
    for (wxWindow* w : wxTopLevelWindows)
        if (w->IsShown() && w->GetLabel().Contains("Analyze")) analyzeShown = true;
    EXPECT_TRUE(analyzeShown);
    // Paths below the project's folder are kept relative to it.
    EXPECT_EQ((std::vector<std::string>{"src/a.c", "src/b.h", "src/sub/d.c", "src/sub/deep/e.c"}), saved("Sources"));
    EXPECT_EQ((std::vector<std::string>{"src", "other"}), saved("DirEnabled"));
    EXPECT_EQ(path("src/a.c"), frame->Project()->sources[0]);
    EXPECT_EQ(std::vector<std::string>{"*.c,*.h"}, saved("WildCards"));
    EXPECT_EQ("*.c,*.h", frame->Project()->wildcards);
    EXPECT_EQ(4u, frame->Project()->sources.size());

    // Opened again, the window shows the saved sources as its base count.
    frame->RunCommand(MENU_CONFIGURE_PROJECT);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    EXPECT_EQ("Right Click Over an Entity for More Options", frame->StatusText());
    EXPECT_EQ("4 files", status());
    EXPECT_EQ(wxString::FromUTF8(path("other")), panel()->DirectoryField()->GetValue());
}

TEST_F(ProjectConfigTest, ADisabledDirectoryIsSavedWithItsFilesAsDisabled)
{
    addDirectory(path("src"), "*.c", true);
    SourcesGrid* grid = panel()->Grid();
    int sub = grid->FindRow(path("src/sub"));
    ASSERT_GE(sub, 0);
    std::unique_ptr<wxMenu> menu(grid->BuildPopup(sub));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->FindItem(SRCGRID_DISABLE));
    EXPECT_FALSE(menu->FindItem(SRCGRID_ENABLE));
    EXPECT_EQ("In Directory \"sub\" ...", menu->FindItem(SRCGRID_DIRECTORY_MENU)->GetItemLabelText());
    grid->RunCommand(sub, SRCGRID_DISABLE);
    EXPECT_EQ((std::vector<std::string>{path("src/a.c")}), enabledFiles());
    EXPECT_EQ("1 files: ( +1 ) since last project save", status());
    sub = grid->FindRow(path("src/sub"));
    EXPECT_EQ(SRCPIC_FOLDER_DISABLED, grid->PictureAt(sub, grid->Rows()[size_t(sub)].depth));
    // A disabled folder does not open.
    grid->LeftClick(sub, grid->Rows()[size_t(sub)].depth);
    EXPECT_FALSE(grid->Rows()[size_t(sub)].node->expanded);
    guiSaveWindowPicture(theProjectConfigFrame, "projectconfig_disabled");

    save();
    EXPECT_EQ(std::vector<std::string>{"src/a.c"}, saved("Sources"));
    EXPECT_EQ((std::vector<std::string>{"src/sub/d.c", "src/sub/deep/e.c"}), saved("SourcesDisabled"));
    EXPECT_EQ(std::vector<std::string>{"src/sub"}, saved("DirDisabled"));
    EXPECT_EQ(std::vector<std::string>{"src"}, saved("DirEnabled"));

    // The analyzer reads the saved project: only the enabled file is in the
    // database it builds.
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc demo.kdc -q >/dev/null 2>&1").c_str()));
    frame->LoadProjectDatabase();
    ASSERT_TRUE(frame->IsDatabaseOpen());
    EXPECT_GE(frame->DatabaseTime(), 0);
    std::vector<std::string> analysed;
    frame->GetDatabaseFileList(analysed);
    EXPECT_NE(analysed.end(), std::find(analysed.begin(), analysed.end(), path("src/a.c")));
    for (const std::string& f : analysed) EXPECT_EQ(std::string::npos, f.find("/sub/")) << f;

    // Built again from the project, the folder is still off; enabling it
    // brings its files back.
    frame->RunCommand(MENU_CONFIGURE_PROJECT);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    EXPECT_EQ("1 files", status());
    grid = panel()->Grid();
    // The tree opens down to src, the first folder with files; a click
    // opens src itself.
    int src = grid->FindRow(path("src"));
    ASSERT_GE(src, 0);
    EXPECT_EQ(SRCPIC_FOLDER_CLOSED, grid->PictureAt(src, grid->Rows()[size_t(src)].depth));
    EXPECT_EQ(SRCPIC_FOLDER_OPEN, grid->PictureAt(src - 1, grid->Rows()[size_t(src)].depth - 1));
    grid->LeftClick(src, grid->Rows()[size_t(src)].depth);
    sub = grid->FindRow(path("src/sub"));
    ASSERT_GE(sub, 0);
    EXPECT_FALSE(grid->Rows()[size_t(sub)].node->parseEnabled);
    grid->RunCommand(sub, SRCGRID_ENABLE);
    EXPECT_EQ("3 files: ( +2 ) since last project save", status());
    EXPECT_TRUE(panel()->disabledDirectories.empty());

    // Removing src takes its subfolders out of both directory lists.
    grid->RunCommand(grid->FindRow(path("src")), SRCGRID_REMOVE_DIRECTORY);
    EXPECT_TRUE(enabledFiles().empty());
    EXPECT_TRUE(panel()->enabledDirectories.empty());
    EXPECT_EQ("0 files: ( -1 ) since last project save", status());
}

TEST_F(ProjectConfigTest, CancelDropsTheEditsAndASecondRequestShowsTheSameWindow)
{
    ProjectConfigurationFrame* first = theProjectConfigFrame;
    theProjectConfigFrame->SelectTab(PROJTAB_INCLUDES);
    frame->RunCommand(MENU_CONFIGURE_PROJECT);
    EXPECT_EQ(first, theProjectConfigFrame);
    EXPECT_EQ(PROJTAB_INCLUDES, theProjectConfigFrame->CurrentTab());
    // The client's "configure" shows it too.
    frame->ExecuteClientAction("Configure", nullptr, nullptr, nullptr);
    EXPECT_EQ(first, theProjectConfigFrame);
    theProjectConfigFrame->SelectTab(PROJTAB_SOURCES);

    std::string before = guiReadFile(path("demo.kdc"));
    addDirectory(path("src"), "*.c", true);
    wxCommandEvent press(wxEVT_BUTTON, theProjectConfigFrame->CancelButton()->GetId());
    press.SetEventObject(theProjectConfigFrame->CancelButton());
    theProjectConfigFrame->CancelButton()->ProcessWindowEvent(press);
    EXPECT_EQ(nullptr, theProjectConfigFrame);
    EXPECT_EQ(before, guiReadFile(path("demo.kdc")));
    EXPECT_TRUE(frame->Project()->sources.empty());
    guiPump(50);

    frame->RunCommand(MENU_CONFIGURE_PROJECT);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    EXPECT_EQ(PROJTAB_SOURCES, theProjectConfigFrame->CurrentTab());
    EXPECT_TRUE(enabledFiles().empty());
    // Closing the project closes the window with it.
    prompts.button = wxOK;
    frame->RunCommand(MENU_CLOSE_PROJECT);
    EXPECT_EQ(nullptr, theProjectConfigFrame);
}

TEST_F(ProjectConfigTest, FilesGoInAndOutOfTheProjectThroughTheTree)
{
    addDirectory(path("src"), "*.c,*.h", false);
    SourcesGrid* grid = panel()->Grid();
    int a = grid->FindRow(path("src/a.c"));
    ASSERT_GE(a, 0);
    int depth = grid->Rows()[size_t(a)].depth;
    // A click on a project file, or on its name, takes it out; again puts
    // it back.
    EXPECT_EQ(SRCPIC_PROJECT_FILE, grid->PictureAt(a, depth));
    grid->LeftClick(a, depth + 1);
    EXPECT_EQ(SRCPIC_OTHER_FILE, grid->PictureAt(a, depth));
    EXPECT_EQ("1 files: ( +1 ) since last project save", status());
    std::unique_ptr<wxMenu> menu(grid->BuildPopup(a));
    EXPECT_TRUE(menu->FindItem(SRCGRID_PARSE));
    EXPECT_FALSE(menu->FindItem(SRCGRID_DO_NOT_PARSE));
    grid->RunCommand(a, SRCGRID_PARSE);
    EXPECT_EQ(SRCPIC_PROJECT_FILE, grid->PictureAt(a, depth));
    EXPECT_EQ("2 files: ( +2 ) since last project save", status());

    // "Show All Files" lists the files the filter hides; they are not in
    // the project.
    int src = grid->FindRow(path("src"));
    grid->RunCommand(src, SRCGRID_SHOW_ALL);
    EXPECT_GE(grid->FindRow(path("src/notes.txt")), 0);
    EXPECT_EQ(2u, enabledFiles().size());
    grid->RunCommand(grid->FindRow(path("src")), SRCGRID_SHOW_FILTERED);
    EXPECT_EQ(-1, grid->FindRow(path("src/notes.txt")));

    // A dropped file that is not there is kept as missing: a click does
    // nothing and its popup only offers to remove it.
    panel()->AddDropped({path("other/gone.c")});
    int gone = grid->FindRow(path("other/gone.c"));
    ASSERT_GE(gone, 0);
    int goneDepth = grid->Rows()[size_t(gone)].depth;
    EXPECT_EQ(SRCPIC_MISSING_FILE, grid->PictureAt(gone, goneDepth));
    grid->LeftClick(gone, goneDepth);
    EXPECT_EQ(SRCPIC_MISSING_FILE, grid->PictureAt(gone, goneDepth));
    menu.reset(grid->BuildPopup(gone));
    ASSERT_EQ(1u, menu->GetMenuItemCount());
    EXPECT_EQ("Remove Invalid File from Project", menu->FindItemByPosition(0)->GetItemLabelText());
    EXPECT_EQ(3u, enabledFiles().size());
    grid->RunCommand(gone, SRCGRID_REMOVE_INVALID);
    EXPECT_EQ(-1, grid->FindRow(path("other/gone.c")));
    EXPECT_EQ(2u, enabledFiles().size());

    // A dropped folder is added with its filtered files.
    panel()->AddDropped({path("other")});
    EXPECT_GE(grid->FindRow(path("other/x.c")), 0);
    EXPECT_EQ(3u, enabledFiles().size());

    // A real click on a project file's picture takes it out, as a user does.
    int x = grid->FindRow(path("other/x.c"));
    ASSERT_GE(x, 0);
    wxRect cell = grid->CellToRect(x, grid->Rows()[size_t(x)].depth);
    wxPoint at = grid->GetGridWindow()->ClientToScreen(grid->CalcScrolledPosition(cell.GetPosition()) + wxPoint(12, 6));
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    guiPump(30);
    sim.MouseClick();
    EXPECT_TRUE(guiPumpUntil([&] { return enabledFiles().size() == 2; }));
    grid->RunCommand(grid->FindRow(path("other/x.c")), SRCGRID_PARSE);

    // "Remove All Files From Project" empties a folder's project files.
    grid->RunCommand(grid->FindRow(path("src")), SRCGRID_REMOVE_ALL);
    EXPECT_EQ(std::vector<std::string>{path("other/x.c")}, enabledFiles());
}

TEST_F(ProjectConfigTest, BrowseAddsTheChosenFolderAndCancelChangesNothing)
{
    prompts.path = wxEmptyString;
    wxString field = panel()->DirectoryField()->GetValue();
    panel()->Browse();
    EXPECT_EQ("Select New Directory", prompts.asked.back().message);
    EXPECT_EQ(field, panel()->DirectoryField()->GetValue());
    EXPECT_TRUE(enabledFiles().empty());

    // A folder chooser, starting in the project's folder.
    EXPECT_EQ(PROMPT_DIRECTORY, prompts.asked.back().kind);
    EXPECT_EQ(wxString::FromUTF8(dir), prompts.asked.back().defaultDir);
    prompts.path = wxString::FromUTF8(path("src/sub"));
    panel()->SubdirectoriesBox()->SetValue(false);
    panel()->Browse();
    EXPECT_EQ(wxString::FromUTF8(path("src/sub")), panel()->DirectoryField()->GetValue());
    EXPECT_EQ(std::vector<std::string>{path("src/sub/d.c")}, enabledFiles());

    // Enter in the Directory field adds as the Add button does.
    wxTextCtrl* directory = panel()->DirectoryField();
    directory->SetValue(wxString::FromUTF8(path("src/sub/deep")));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, directory->GetId());
    enter.SetEventObject(directory);
    directory->ProcessWindowEvent(enter);
    EXPECT_EQ((std::vector<std::string>{path("src/sub/d.c"), path("src/sub/deep/e.c")}), enabledFiles());
}

TEST_F(ProjectConfigTest, TheWizardMakesANewProjectPageByPage)
{
    prompts.path = wxString::FromUTF8(path("wiz.kdc"));
    frame->RunCommand(MENU_PROJECT_WIZARD);
    ASSERT_FALSE(prompts.asked.empty());
    bool confirmed = false;
    for (const PromptRequest& r : prompts.asked)
        if (r.caption == "Create New Project" && r.message == "Close the current project and all associated windows?")
            confirmed = true;
    EXPECT_TRUE(confirmed);
    ASSERT_NE(nullptr, theProjectWizard);
    EXPECT_EQ(nullptr, theProjectConfigFrame);  // the old project's window went with it
    EXPECT_EQ(path("wiz.kdc"), frame->Project()->projectFile);
    guiPumpUntil([] { return theProjectWizard->IsShownOnScreen(); });

    EXPECT_EQ(ProjectWizardFrame::PAGE_SOURCES, theProjectWizard->CurrentPage());
    EXPECT_EQ("Step 1 of 4: Source Files", theProjectWizard->PageTitle());
    EXPECT_FALSE(theProjectWizard->BackButton()->IsEnabled());
    EXPECT_EQ("<   &Back", theProjectWizard->BackButton()->GetLabel());
    EXPECT_EQ("&Next   >", theProjectWizard->NextButton()->GetLabel());
    EXPECT_EQ("&Okay", theProjectWizard->OkayButton()->GetLabel());
    SourcesPanel* sources = theProjectWizard->Sources();
    sources->SubdirectoriesBox()->SetValue(false);
    sources->AddSourceDirectory(path("src"));
    guiSaveWindowPicture(theProjectWizard, "projectwizard_sources");
    for (int i = 0; i < 5; ++i) theProjectWizard->Next();
    EXPECT_EQ(ProjectWizardFrame::PAGE_MACROS, theProjectWizard->CurrentPage());
    EXPECT_FALSE(theProjectWizard->NextButton()->IsEnabled());
    theProjectWizard->Back();
    EXPECT_EQ("Step 3 of 4: Include Paths", theProjectWizard->PageTitle());

    // A page that refuses is shown and the wizard stays.
    wxString database = theProjectWizard->Options()->DatabaseField()->GetValue();
    theProjectWizard->Options()->DatabaseField()->SetValue("");
    EXPECT_FALSE(theProjectWizard->Okay());
    EXPECT_EQ(ProjectWizardFrame::PAGE_OPTIONS, theProjectWizard->CurrentPage());
    theProjectWizard->Options()->DatabaseField()->SetValue(database);
    guiPump(100);
    guiSaveWindowPicture(theProjectWizard, "projectwizard_options");

    EXPECT_TRUE(theProjectWizard->Okay());
    EXPECT_EQ(nullptr, theProjectWizard);
    std::string text = guiReadFile(path("wiz.kdc"));
    EXPECT_NE(std::string::npos, text.find("Sources:src/a.c\n"));
    EXPECT_NE(std::string::npos, text.find("Sources:src/b.h\n"));
    EXPECT_EQ(std::string::npos, text.find("sub/d.c"));
}

TEST_F(ProjectConfigTest, ATabThatRefusesKeepsTheWindowOpenAndTheFileUnwritten)
{
    // Pictures of the other tabs as the new project shows them.
    const char* names[] = {"options", "includes", "macros", "filetypes"};
    for (int tab = PROJTAB_OPTIONS; tab < PROJTAB_SOURCES; ++tab) {
        theProjectConfigFrame->SelectTab(tab);
        guiPump(50);
        guiSaveWindowPicture(theProjectConfigFrame, std::string("projectconfig_") + names[tab - 1]);
    }
    theProjectConfigFrame->SelectTab(PROJTAB_SOURCES);

    std::string before = guiReadFile(path("demo.kdc"));
    addDirectory(path("src"), "*.c", false);
    theProjectConfigFrame->Options()->DatabaseField()->SetValue("");
    size_t asked = prompts.asked.size();
    save();
    ASSERT_NE(nullptr, theProjectConfigFrame);
    EXPECT_GT(prompts.asked.size(), asked);  // the tab said why
    EXPECT_EQ(PROJTAB_SOURCES, theProjectConfigFrame->CurrentTab());
    EXPECT_EQ(before, guiReadFile(path("demo.kdc")));

    theProjectConfigFrame->Options()->DatabaseField()->SetValue(wxString::FromUTF8(path("demo.kdb")));
    theProjectConfigFrame->FileTypes()->CppExtensionsField()->SetValue("");
    save();
    ASSERT_NE(nullptr, theProjectConfigFrame);
    EXPECT_EQ(PROJTAB_FILE_TYPES, theProjectConfigFrame->CurrentTab());
    EXPECT_EQ(before, guiReadFile(path("demo.kdc")));

    theProjectConfigFrame->FileTypes()->CppExtensionsField()->SetValue("cpp");
    save();
    EXPECT_EQ(nullptr, theProjectConfigFrame);
    EXPECT_EQ(std::vector<std::string>{"src/a.c"}, saved("Sources"));
}

namespace {

void pressButton(wxButton* button)
{
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
}

// The demo project analysed by kenc, dated in the past with its database
// after its sources, and opened again: up to date.
void analyseAndReopen(MainFrame* frame, const std::string& dir, const std::string& kdc)
{
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc '" + kdc + "' -q >/dev/null").c_str()));
    std::string db = kdc.substr(0, kdc.size() - 4) + ".kdb";
    ASSERT_EQ(0, system(("find '" + dir + "' -exec touch -d @" + std::to_string(time(nullptr) - 200) +
                         " {} + && touch -d @" + std::to_string(time(nullptr) - 100) + " '" + dir + "/" + db + "'")
                            .c_str()));
    frame->OpenFile(dir + "/" + kdc);
    guiPump(100);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    ASSERT_TRUE(frame->Status()->DatabaseFresh());
}

}  // namespace

TEST_F(ProjectConfigTest, SaveWritesNothingUnlessEditedAndFreshnessFollowsTheWrittenFile)
{
    addDirectory(path("src"), "*.c", true);
    save();
    ASSERT_EQ(nullptr, theProjectConfigFrame);
    if (theAnalyzeFrame) theAnalyzeFrame->Close(true);  // the new project's database was never built
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    analyseAndReopen(frame, dir, "demo.kdc");
    std::string before = guiReadFile(path("demo.kdc"));
    FreshTime beforeTime = freshFileTime(path("demo.kdc"));

    // Save with nothing edited: the file keeps its bytes and its time.
    frame->ShowProjectConfiguration(PROJTAB_OPTIONS);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    save();
    EXPECT_EQ(nullptr, theProjectConfigFrame);
    EXPECT_EQ(before, guiReadFile(path("demo.kdc")));
    EXPECT_EQ(beforeTime, freshFileTime(path("demo.kdc")));
    EXPECT_TRUE(frame->Status()->DatabaseFresh());

    // A macro added and saved: the project is newer than its database, and
    // the status panel and the Analyze window say the same.
    frame->ShowProjectConfiguration(PROJTAB_MACROS);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    MacrosPanel* macros = theProjectConfigFrame->Macros();
    macros->MacroField()->SetValue("ADDED");
    macros->DefinitionField()->SetValue("1");
    pressButton(macros->AddButton());
    save();
    EXPECT_NE(std::string::npos, guiReadFile(path("demo.kdc")).find("Defines:ADDED=1"));
    EXPECT_FALSE(frame->Project()->databaseFresh);
    EXPECT_FALSE(frame->Status()->DatabaseFresh()) << "freshness must be judged after the file is written";
    frame->ShowAnalyzeFrame();
    ASSERT_NE(nullptr, theAnalyzeFrame);
    EXPECT_NE(wxString::npos, theAnalyzeFrame->Panel()->StatusText(2).find("(Modified)"));
    theAnalyzeFrame->Close(true);
    EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
}

TEST_F(ProjectConfigTest, ASourceListProjectBehavesAsOneWithSourceLines)
{
    theProjectConfigFrame->Close(true);
    ASSERT_TRUE(guiPumpUntil([] { return theProjectConfigFrame == nullptr; }));
    if (theAnalyzeFrame) theAnalyzeFrame->Close(true);
    // The README's form: a database and a list file, nothing else.
    std::ofstream(path("src/files.lst")) << "a.c\nsub/d.c\nsub/deep/e.c\n";
    std::ofstream(path("listed.kdc")) << "DbFilename:listed.kdb\nSourceListfile:src/files.lst\n";
    analyseAndReopen(frame, dir, "listed.kdc");
    ProjectObject* project = frame->Project();
    ASSERT_NE(nullptr, project);
    EXPECT_EQ((std::vector<std::string>{path("src/a.c"), path("src/sub/d.c"), path("src/sub/deep/e.c")}),
              project->sources);

    // The Sources tab counts and shows them, marked as the list's.
    frame->ShowProjectConfiguration(PROJTAB_SOURCES);
    ASSERT_NE(nullptr, theProjectConfigFrame);
    ASSERT_TRUE(guiPumpUntil([] { return theProjectConfigFrame->IsShownOnScreen(); }));
    EXPECT_EQ("3 files", status());
    // With no source of its own, Add offers the project's folder.
    EXPECT_EQ(wxString::FromUTF8(dir), panel()->DirectoryField()->GetValue());
    panel()->tree.ExpandPath(path("src/sub/deep"));
    panel()->Grid()->Rebuild();
    int marked = 0;
    for (const SourceTreeRow& r : panel()->Grid()->Rows())
        if (r.kind == SourceTreeRow::PROJECT_FILE) {
            EXPECT_TRUE(r.listed) << r.path;
            EXPECT_NE(std::string::npos, r.name.find(SourceTree::SOURCE_LIST_MARK));
            ++marked;
        }
    EXPECT_EQ(3, marked);
    guiSaveWindowPicture(theProjectConfigFrame, "projectconfig_source_list");
    // A click does not take a listed file out: the list file holds it.
    int row = panel()->Grid()->FindRow(path("src/a.c"));
    ASSERT_GE(row, 0);
    panel()->Grid()->LeftClick(row, panel()->Grid()->Rows()[size_t(row)].depth);
    EXPECT_EQ("3 files", status());

    // A file of the project's own joins them; the list's stay in the list.
    addDirectory(path("other"), "*.c", false);
    EXPECT_EQ("4 files: ( +1 ) since last project save", status());
    save();
    std::string text = guiReadFile(path("listed.kdc"));
    EXPECT_NE(std::string::npos, text.find("Sources:other/x.c\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("Sources:src/")) << text;
    EXPECT_NE(std::string::npos, text.find("SourceListfile:src/files.lst\n"));
    EXPECT_EQ(4u, frame->Project()->sources.size());

    // The updated-files check checks the list's sources: one touched, one
    // gone.
    if (theAnalyzeFrame) theAnalyzeFrame->Close(true);
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    ASSERT_EQ(0, system(("touch '" + path("src/sub/d.c") + "' '" + path("other/x.c") + "' && rm '" +
                         path("src/sub/deep/e.c") + "'")
                            .c_str()));
    frame->RunCommand(MENU_CHECK_UPDATED);
    UpdatedSourceFilesFrame* check = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w)) check = u;
    ASSERT_NE(nullptr, check);
    EXPECT_EQ("2 of 4 Files have been modified since last build", check->ListLabel());
    EXPECT_FALSE(frame->Status()->DatabaseFresh());
    pressButton(check->CloseButton());
    guiPump(50);
}
