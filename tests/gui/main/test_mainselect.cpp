// The main window's current entity: a click into the entity locator moves
// the Sync-checked drawing windows and File Browsers to the row's entity (or
// its declaring entity or file, by the clicked column); the locator's popup
// offers class browsing and the user's popup tools; command 310 browses the
// current entity's class; and opening a database with the main views set
// opens main's drawings and a synchronised File Browser around the frame.
#include "gui/guipch.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"
#include "gui/source/filebrowserframe.h"
#include "gui/source/sourcetextview.h"
#include "gui/support/guitest.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

struct MainSelectTest : SampleMainFrameTest {
    MainSelectTest()
    {
        width = 640;
        height = 560;
    }
    void Click(int row, int col)
    {
        LocatorGrid* grid = frame->Locator()->Grid();
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col, 10, 5);
        grid->ProcessWindowEvent(e);
        guiPump(50);
    }
    int Column(int id) { return frame->Locator()->List().columns.PositionOf(id); }
};

TEST_F(MainSelectTest, ALocatorClickMovesTheSynchronisedWindows)
{
    int row = Row("main");
    ASSERT_GE(row, 0);
    std::unique_ptr<wxMenu> menu(frame->Locator()->Grid()->CellMenu(row, 0));
    EntityHandle mainHandle = frame->CurrentEntity();
    ASSERT_GT(mainHandle, 0) << "the popup makes its entity the current one";
    DrawingFrame* drawing = drawingOpenWindow(engine::viewByName("Declaration"), mainHandle);
    drawing->SetSync(true);
    FileBrowserFrame* browser = fileBrowserOpen("", 0, "");
    browser->SetSync(true);
    guiPump(100);

    // The entity cell: the function itself.
    row = Row("rect_contains");
    ASSERT_GE(row, 0);
    Click(row, Column(LOCCOL_ENTITY));
    EXPECT_NE(mainHandle, frame->CurrentEntity());
    EXPECT_TRUE(drawing->GetTitle().Contains("rect_contains")) << drawing->GetTitle();
    EXPECT_NE(std::string::npos, browser->View()->fileName.find("geometry.c")) << browser->View()->fileName;

    // The File cell: the file's declarations.
    Click(row, Column(LOCCOL_FILE));
    EXPECT_TRUE(drawing->GetTitle().Contains("geometry.c")) << drawing->GetTitle();
    EXPECT_NE(std::string::npos, browser->View()->fileName.find("geometry.c"));

    // Outside the rows nothing moves.
    EntityHandle before = frame->CurrentEntity();
    frame->Locator()->currentRow = -1;
    frame->SyncToLocatorRow(false, false);
    EXPECT_EQ(before, frame->CurrentEntity());
}

TEST_F(MainSelectTest, TheLocatorPopupBrowsesClassesAndRunsTools)
{
    SettingsFile* s = frame->Settings();
    s->WriteString("TOOL_MENU", "1", "Where");
    s->WriteString("TOOL_COMMAND", "1", "/bin/true");
    s->WriteString("TOOL_PARAMETER", "1", "$DeclFile:$DeclLine");
    s->WriteString("TOOL_MENU", "2", "Here");
    s->WriteString("TOOL_COMMAND", "2", "/bin/true");
    s->WriteString("TOOL_PARAMETER", "2", "$CurFile");
    s->WriteString("POPUP_TOOL_MENU", "1", "1");
    s->WriteString("POPUP_TOOL_MENU", "2", "2");

    LocatorGrid* grid = frame->Locator()->Grid();
    int row = Row("Rectangle");
    ASSERT_GE(row, 0);
    grid->menuRow = row;
    grid->menuColumn = 0;
    std::unique_ptr<wxMenu> menu(grid->CellMenu(row, 0));
    ASSERT_NE(nullptr, menu->FindItem(DRAWING_POPUP_BROWSE_CLASS));
    EXPECT_TRUE(menu->IsEnabled(DRAWING_POPUP_BROWSE_CLASS));
    ASSERT_NE(nullptr, menu->FindItem(DRAWING_POPUP_TOOL_BASE + 1));
    EXPECT_TRUE(menu->IsEnabled(DRAWING_POPUP_TOOL_BASE + 1));
    // No current source position on a list row.
    EXPECT_FALSE(menu->IsEnabled(DRAWING_POPUP_TOOL_BASE + 2));

    grid->RunMenuCommand(DRAWING_POPUP_TOOL_BASE + 1);
    EXPECT_TRUE(frame->StatusText().StartsWith("Sent Command: /bin/true ")) << frame->StatusText();
    EXPECT_TRUE(frame->StatusText().Contains("shape.hpp:")) << frame->StatusText();

    grid->RunMenuCommand(DRAWING_POPUP_BROWSE_CLASS);
    guiPump(100);
    ASSERT_EQ(1, frame->ClassBrowsers().Count());
    EXPECT_TRUE(frame->ClassBrowsers().At(1)->GetTitle().Contains("Rectangle"));

    // Command 310: the current entity's class, in a second browser.
    frame->RunCommand(MENU_BROWSE_CURRENT_CLASS);
    guiPump(100);
    EXPECT_EQ(2, frame->ClassBrowsers().Count());

    // A function has no class items.
    row = Row("main");
    ASSERT_GE(row, 0);
    std::unique_ptr<wxMenu> plain(grid->CellMenu(row, 0));
    EXPECT_EQ(nullptr, plain->FindItem(DRAWING_POPUP_BROWSE_CLASS));
    EXPECT_EQ(nullptr, plain->FindItem(DRAWING_POPUP_BROWSE_PARENT));
}

struct MainViewsTest : MainSelectTest {
    MainViewsTest()
    {
        // The setting is read when the frame starts.
        std::ofstream ini(settingsDir + "/kenwise_c.ini");
        ini << "[MAIN_VIEWS_ONOPEN]\nshow=1\n";
    }
};

TEST_F(MainViewsTest, OpeningADatabaseOpensMainsViews)
{
    // SetUp opened the sample database.
    EXPECT_EQ("main", frame->Locator()->SearchText());
    ASSERT_GE(frame->DrawingWindows().Count(), 1);
    bool invocation = false;
    for (int i = 1; i <= frame->DrawingWindows().Count(); ++i) {
        auto* d = dynamic_cast<DrawingFrame*>(frame->DrawingWindows().At(i));
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->GetTitle().Contains("main")) << d->GetTitle();
        invocation = invocation || d->GetTitle().Contains("Invocation");
    }
    EXPECT_TRUE(invocation);
    ASSERT_EQ(1, frame->FileBrowsers().Count());
    auto* browser = dynamic_cast<FileBrowserFrame*>(frame->FileBrowsers().At(1));
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->IsSynced());
    EXPECT_NE(std::string::npos, browser->View()->fileName.find("main.c")) << browser->View()->fileName;
    // The main window moves to the left of the File Browser (as narrow as
    // its menu bar lets it).
    EXPECT_LT(frame->GetSize().GetWidth(), 640);
    guiPump(200);
    // Side by side, not overlapping.
    EXPECT_GE(browser->GetPosition().x, frame->GetSize().GetWidth());
    guiSaveWindowPicture(browser, "mainviews_filebrowser");
    guiSaveWindowPicture(dynamic_cast<DrawingFrame*>(frame->DrawingWindows().At(1)), "mainviews_drawing");
}

}  // namespace
