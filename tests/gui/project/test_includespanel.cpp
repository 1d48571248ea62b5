// The Includes tab: filled from the open project in order, adding (typed
// with blanks, by Enter, a second time), removing, moving, the move buttons
// following the selection, Browse, and Store handing the list to the
// project, which writes it into the project file when saved.
#include "gui/guipch.h"

#include "gui/project/includespanel.h"

#include "projectpaneltest.h"

namespace {

using Dirs = std::vector<std::string>;

struct IncludesPanelTest : ProjectPanelTest {
    IncludesPanel* panel = nullptr;
    IncludesPanel* make()
    {
        panel = new IncludesPanel(host, project());
        show(panel);
        return panel;
    }
    void add(const std::string& typed)
    {
        panel->DirectoryField()->SetValue(typed);
        click(panel->AddButton());
    }
    void select(int index) { selectRow(panel->ListBox(), index); }
    Dirs shown() { return listed(panel->ListBox()); }
    // Move Up and Move Down enabled, as "UD", "U-", "-D" or "--".
    std::string moves()
    {
        return std::string(panel->MoveUpButton()->IsEnabled() ? "U" : "-") +
               (panel->MoveDownButton()->IsEnabled() ? "D" : "-");
    }
};

}  // namespace

TEST_F(IncludesPanelTest, ShowsTheProjectsFoldersInOrder)
{
    panel = new IncludesPanel(host, project());
    EXPECT_EQ((Dirs{"inc", "/usr/include"}), panel->Directories());
    EXPECT_EQ(panel->Directories(), shown());
    EXPECT_EQ("--", moves());
    // Shown, the list takes the focus and the toolkit may select its first
    // entry: the field and the buttons follow it like any selection.
    show(panel);
    if (panel->ListBox()->GetSelection() == 0) {
        EXPECT_EQ("inc", panel->DirectoryField()->GetValue());
        EXPECT_EQ("-D", moves());
    } else {
        EXPECT_EQ("--", moves());
    }
    EXPECT_TRUE(guiSaveClientPicture(host, "includes_panel"));
}

TEST_F(IncludesPanelTest, AddTakesTheTextWithoutLeadingBlanksOnce)
{
    make();
    add("   /opt/inc");
    EXPECT_EQ((Dirs{"inc", "/usr/include", "/opt/inc"}), panel->Directories());
    EXPECT_EQ(panel->Directories(), shown());
    EXPECT_EQ(2, panel->ListBox()->GetSelection());
    EXPECT_EQ("/opt/inc", panel->DirectoryField()->GetValue());
    EXPECT_EQ("U-", moves());

    // A listed folder is only selected; nothing is added for blanks.
    add("inc");
    EXPECT_EQ(3u, panel->Directories().size());
    EXPECT_EQ(0, panel->ListBox()->GetSelection());
    EXPECT_EQ("-D", moves());
    add("   ");
    EXPECT_EQ(3u, panel->Directories().size());

    // Enter in the field adds as well.
    panel->DirectoryField()->SetValue("more");
    fire(panel->DirectoryField(), wxEVT_TEXT_ENTER);
    EXPECT_EQ("more", panel->Directories().back());
    EXPECT_EQ(3, panel->ListBox()->GetSelection());
}

TEST_F(IncludesPanelTest, MoveButtonsFollowTheSelection)
{
    make();
    select(1);
    EXPECT_EQ("/usr/include", panel->DirectoryField()->GetValue());
    EXPECT_EQ("U-", moves());
    click(panel->MoveUpButton());
    EXPECT_EQ((Dirs{"/usr/include", "inc"}), panel->Directories());
    EXPECT_EQ(panel->Directories(), shown());
    EXPECT_EQ(0, panel->ListBox()->GetSelection());
    EXPECT_EQ("-D", moves());
    click(panel->MoveDownButton());
    EXPECT_EQ((Dirs{"inc", "/usr/include"}), panel->Directories());
    EXPECT_EQ(1, panel->ListBox()->GetSelection());

    add("third");
    select(1);
    EXPECT_EQ("UD", moves());
    // A move past either end changes nothing, even when asked directly.
    select(0);
    click(panel->MoveUpButton());
    EXPECT_EQ((Dirs{"inc", "/usr/include", "third"}), panel->Directories());
}

TEST_F(IncludesPanelTest, RemoveSelectsTheNeighbour)
{
    make();
    add("third");
    select(1);
    click(panel->RemoveButton());
    EXPECT_EQ((Dirs{"inc", "third"}), panel->Directories());
    EXPECT_EQ(panel->Directories(), shown());
    EXPECT_EQ(1, panel->ListBox()->GetSelection());
    EXPECT_EQ("third", panel->DirectoryField()->GetValue());
    click(panel->RemoveButton());  // the last: the one before it is selected
    EXPECT_EQ((Dirs{"inc"}), panel->Directories());
    EXPECT_EQ(0, panel->ListBox()->GetSelection());
    EXPECT_EQ("--", moves());
    click(panel->RemoveButton());
    EXPECT_TRUE(panel->Directories().empty());
    EXPECT_EQ(wxNOT_FOUND, panel->ListBox()->GetSelection());
    EXPECT_EQ("", panel->DirectoryField()->GetValue());
    click(panel->RemoveButton());  // nothing selected: nothing happens
    EXPECT_TRUE(panel->Directories().empty());
}

TEST_F(IncludesPanelTest, BrowsePutsTheChosenFolderIntoTheField)
{
    make();
    panel->DirectoryField()->SetValue("");
    prompts.path = "/src/lib/include";
    click(panel->BrowseButton());
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Select an Include File Directory", prompts.asked[0].message);
    // A folder chooser, starting in the project's folder.
    EXPECT_EQ(PROMPT_DIRECTORY, prompts.asked[0].kind);
    EXPECT_EQ(wxString::FromUTF8(dir), prompts.asked[0].defaultDir);
    EXPECT_EQ("/src/lib/include", panel->DirectoryField()->GetValue());
    prompts.path.clear();
    click(panel->BrowseButton());
    EXPECT_EQ("/src/lib/include", panel->DirectoryField()->GetValue());
    EXPECT_EQ(2u, panel->Directories().size()) << "Browse only fills the field";
}

TEST_F(IncludesPanelTest, StoreHandsTheListToTheProjectFile)
{
    make();
    add("third");
    select(0);
    click(panel->MoveDownButton());
    EXPECT_TRUE(panel->Store(project()));
    Dirs expected{"/usr/include", "inc", "third"};
    EXPECT_EQ(expected, project().includes);
    ASSERT_TRUE(project().Save());
    cparsProjectClose();
    ASSERT_EQ(0, cparsProjectOpen(projectFile.c_str()));
    EXPECT_EQ(expected, modelList(cparsIncludelistGet));
}
