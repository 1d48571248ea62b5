// The self-contained source file chooser: the project's files by name, a
// browsed folder's files through the filter, picking with shift and ctrl
// (files of the project never picked), adding and removing.
#include "gui/guipch.h"

#include "gui/main/guiplatform.h"
#include "gui/project/sourcefilespanel.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// gtest builds a new fixture object for each test, so picks and added files never carry over. The
// files have to be on disk before a test browses their folder, which is why SetUp writes them
// ahead of creating the panel.
struct SourceFilesPanelTest : testing::Test {
    std::string dir = guiTempDir();
    PromptLog prompts;
    wxFrame* frame = nullptr;
    SourceFilesPanel* panel = nullptr;

    void SetUp() override
    {
        mkdir((dir + "/lib").c_str(), 0755);
        mkdir((dir + "/other").c_str(), 0755);
        for (const char* f : {"lib/z.c", "lib/a.c", "lib/m.h", "lib/b.c", "other/q.c"})
            std::ofstream(dir + "/" + f) << "\n";
        frame = new wxFrame(nullptr, wxID_ANY, "Source Files", wxDefaultPosition, wxSize(560, 360));
        // Passed in this order, the two files are also in name order: q.c, then z.c. Sorting by
        // full path would put lib/z.c first, so the list check in the first test tells the two
        // orders apart.
        panel = new SourceFilesPanel(frame, {path("other/q.c"), path("lib/z.c")});
        frame->Show();
        guiPumpUntil([&] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only queues the deletion, so events are pumped
        // afterwards to let it happen. The panel is a child of the frame and goes with it; it must
        // not be deleted separately.
        frame->Destroy();
        guiPump(20);
    }
    std::string path(const std::string& name) { return dir + "/" + name; }
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < panel->List()->GetCount(); ++i)
            out.push_back(std::string(panel->List()->GetString(i).utf8_str()));
        return out;
    }
};

}  // namespace

TEST_F(SourceFilesPanelTest, StartsAtTheFirstProjectFileAndListsTheFolderThroughTheFilter)
{
    EXPECT_EQ((std::vector<std::string>{"q.c", "z.c"}), listed());
    EXPECT_EQ(0, panel->List()->GetSelection());
    EXPECT_EQ(wxString::FromUTF8(path("other")), panel->ShownSourceDirectory());
    EXPECT_EQ(path("other"), panel->BrowseDirectory());

    panel->SetBrowseDirectory(path("lib"));
    EXPECT_EQ((std::vector<std::string>{path("lib/a.c"), path("lib/b.c"), path("lib/z.c")}), panel->DirectoryFiles());
    panel->SetFilter(1);
    // The filter in force at the start passes only the .c files; entry 1 lets m.h in as well,
    // making four. z.c is listed although it already belongs to the project.
    EXPECT_EQ(4u, panel->DirectoryFiles().size());
    guiSaveClientPicture(frame, "sourcefilespanel");

    // A cancelled selector lists the current directory.
    prompts.path = wxEmptyString;
    panel->Browse();
    EXPECT_EQ("Select a Source File Directory", prompts.asked.back().message);
    EXPECT_EQ(guiCurrentDirectory(), panel->BrowseDirectory());
}

TEST_F(SourceFilesPanelTest, PicksSkipProjectFilesAndAddedFilesJoinInNameOrder)
{
    panel->SetBrowseDirectory(path("lib"));
    panel->SetFilter(1);  // a.c b.c m.h z.c
    // The flags after the line number are shift, ctrl and double click.
    panel->ClickLine(3, false, false, false);
    EXPECT_TRUE(panel->Picked().empty());  // z.c is in the project
    panel->ClickLine(0, false, false, false);
    panel->ClickLine(3, true, false, false);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), panel->Picked());
    // Ctrl toggles a single line and leaves the rest of the pick alone.
    panel->ClickLine(1, false, true, false);
    EXPECT_EQ((std::vector<int>{0, 2}), panel->Picked());
    panel->ClickLine(2, false, false, false);
    EXPECT_EQ((std::vector<int>{2}), panel->Picked());
    panel->ClickLine(0, false, true, false);
    panel->AddPicked();
    EXPECT_TRUE(panel->Picked().empty());
    EXPECT_EQ((std::vector<std::string>{"a.c", "m.h", "q.c", "z.c"}), listed());
    // File names decide the order here, not paths: other/q.c stands between two files of lib.
    EXPECT_EQ((std::vector<std::string>{path("lib/a.c"), path("lib/m.h"), path("other/q.c"), path("lib/z.c")}),
              panel->Files());
    EXPECT_EQ(wxString(), panel->ShownSourceDirectory());

    // A double click picks and adds at once.
    panel->ClickLine(1, false, false, true);
    EXPECT_EQ(5u, panel->Files().size());

    // Removing selects the entry before; the last one leaves nothing shown.
    panel->List()->SetSelection(3);  // q.c
    panel->RemoveSelected();
    EXPECT_EQ((std::vector<std::string>{"a.c", "b.c", "m.h", "z.c"}), listed());
    EXPECT_EQ(2, panel->List()->GetSelection());
    EXPECT_EQ(wxString::FromUTF8(path("lib")), panel->ShownSourceDirectory());
    // The selection starts at index 2: m.h goes, then b.c, then a.c at index 0. z.c must then
    // become selected, or the fourth call would leave it behind.
    for (int i = 0; i < 4; ++i) panel->RemoveSelected();
    EXPECT_TRUE(panel->Files().empty());
    EXPECT_EQ(wxString(), panel->ShownSourceDirectory());
    panel->RemoveSelected();  // nothing selected: nothing happens
}
