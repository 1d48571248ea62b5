// The editor of the project's search folders: filled from the project,
// adding (typed with blanks, a second time), removing and the selection
// after it, all reaching the project and the main window's search at once;
// Browse; OK saving the project file and Cancel only closing.
#include "gui/guipch.h"

#include "gui/project/pathlisteditor.h"

#include "projectpaneltest.h"

namespace {

using Dirs = std::vector<std::string>;

// The weak reference becomes null when wxWidgets destroys the editor. Tests wait on that to see it
// closed, and TearDown uses it to tell whether a window is left.
struct PathListEditorTest : ProjectPanelTest {
    wxWeakRef<PathListEditor> editor;
    // May be called again once the previous editor is gone, since the reference then simply takes
    // the new window.
    PathListEditor* make()
    {
        editor = new PathListEditor(frame, project());
        editor->Show();
        EXPECT_TRUE(guiPumpUntil([&] { return editor->IsShownOnScreen(); }));
        return editor;
    }
    // An editor still open was built on the frame and the project, so it goes before the base
    // class cleans up.
    void TearDown() override
    {
        if (editor) editor->Destroy();
        ProjectPanelTest::TearDown();
    }
    void add(const std::string& typed)
    {
        editor->Field()->SetValue(typed);
        click(editor->AddButton());
    }
    void select(int index) { selectRow(editor->ListBox(), index); }
    Dirs shown() { return listed(editor->ListBox()); }
};

}  // namespace

// Each edit is compared in the list box, the project and the main window's search, with OK never
// pressed.
TEST_F(PathListEditorTest, AddAndRemoveReachTheProjectAtOnce)
{
    make();
    EXPECT_EQ((Dirs{"/src/one", "/src/two"}), shown());
    add("   /src/three");
    Dirs three{"/src/one", "/src/two", "/src/three"};
    EXPECT_EQ(three, shown());
    EXPECT_EQ(three, project().searchDirs);
    EXPECT_EQ(three, frame->SearchPaths());
    EXPECT_EQ(2, editor->ListBox()->GetSelection());
    EXPECT_TRUE(guiSaveWindowPicture(editor, "path_list_editor"));

    add("/src/one");  // listed: only selected
    EXPECT_EQ(three, project().searchDirs);
    EXPECT_EQ(0, editor->ListBox()->GetSelection());
    add("  ");
    EXPECT_EQ(3u, editor->Paths().size());

    // Row 2 is the last of three, so after its removal the selection falls back to row 1.
    select(2);
    EXPECT_EQ("/src/three", editor->Field()->GetValue());
    click(editor->RemoveButton());  // the last: the one before it is selected
    EXPECT_EQ((Dirs{"/src/one", "/src/two"}), shown());
    EXPECT_EQ((Dirs{"/src/one", "/src/two"}), project().searchDirs);
    EXPECT_EQ(project().searchDirs, frame->SearchPaths());
    EXPECT_EQ(1, editor->ListBox()->GetSelection());
    EXPECT_EQ("/src/two", editor->Field()->GetValue());
    // Removing row 0 of two keeps the selection at index 0, which now holds the folder that was
    // row 1.
    select(0);
    click(editor->RemoveButton());
    EXPECT_EQ((Dirs{"/src/two"}), project().searchDirs);
    EXPECT_EQ(0, editor->ListBox()->GetSelection());
    EXPECT_EQ("/src/two", editor->Field()->GetValue());
}

TEST_F(PathListEditorTest, EnterAddsAndBrowseFillsTheField)
{
    make();
    // This path is the answer the folder prompt will give, so it is set before the click.
    prompts.path = "/work/lib";
    click(editor->BrowseButton());
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Select a Source File Directory", prompts.asked[0].message);
    EXPECT_EQ(PROMPT_DIRECTORY, prompts.asked[0].kind);
    EXPECT_EQ("/work/lib", editor->Field()->GetValue());
    fire(editor->Field(), wxEVT_TEXT_ENTER);
    EXPECT_EQ("/work/lib", project().searchDirs.back());
}

TEST_F(PathListEditorTest, OkSavesTheProjectFileAndCancelOnlyCloses)
{
    make();
    add("/src/three");
    click(editor->CancelButton());
    // Pumping events lets the close finish. Only then is the file read and the reference free for
    // a second editor.
    EXPECT_TRUE(guiPumpUntil([&] { return !editor; }));
    EXPECT_EQ(std::string::npos, guiReadFile(projectFile).find("/src/three"));

    make();
    // Cancel does not take back the addition: /src/three is missing from the file but still in the
    // open project, so a new editor lists it.
    EXPECT_EQ((Dirs{"/src/one", "/src/two", "/src/three"}), shown());
    add("/src/four");
    click(editor->OkButton());
    EXPECT_TRUE(guiPumpUntil([&] { return !editor; }));
    // Closing and reopening makes the model read the file again, so the list below proves what OK
    // wrote. It has four folders, including the one added before Cancel.
    cparsProjectClose();
    ASSERT_EQ(0, cparsProjectOpen(projectFile.c_str()));
    EXPECT_EQ((Dirs{"/src/one", "/src/two", "/src/three", "/src/four"}), modelList(cparsSearchlistGet));
}
