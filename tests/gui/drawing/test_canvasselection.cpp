// Selection from a diagram canvas inside the real main window: a left click
// on a node highlights it and makes it the program-wide selection only while
// some window follows the selection (its Sync box is on); a window that
// follows never leads.
#include "gui/drawing/drawingtest.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/main.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/main/engine.h"
#include "gui/main/mainframe.h"
#include "gui/main/settingsfile.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A File Browser stand-in whose Sync box can be set.
class SyncedWindow : public wxFrame, public ListedWindow {
public:
    SyncedWindow() : wxFrame(nullptr, wxID_ANY, "synced") {}
    bool IsSynced() const override { return synced; }
    // Only counts, so the test can tell how often the canvas asked the followers to drop the old
    // selection.
    void ClearSelection() override { ++cleared; }
    bool synced = true;
    int cleared = 0;
};

// A drawing window whose own Sync box is on.
class SyncedOwner : public DiagramCanvasOwner {
public:
    int view = 0;
    EntityHandle entity = 0;
    // Makes a new diagram on each call, whatever the flag; the test sets view and entity before it
    // builds a canvas on this owner.
    int MakeDrawing(bool) override { return engine::newDiagram(view, entity, nullptr); }
    bool SyncOn() const override { return true; }
};

struct CanvasSelectionTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* main = nullptr;
    wxFrame* frame = nullptr;
    SyncedWindow* browser = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(guiSampleDir().empty());
        wxInitAllImageHandlers();
        // Set before MainFrame is built and removed again in TearDown, so the variable points at
        // the temporary folder only while a test runs.
        setenv("windir", settingsDir.c_str(), 1);
        engine::start();
        main = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase((guiSampleDir() + "/sample.kdb").c_str(), &error)) << (error ? error : "");
        frame = new wxFrame(nullptr, wxID_ANY, "Drawing", wxDefaultPosition, wxSize(700, 500));
        browser = new SyncedWindow;
    }
    void TearDown() override
    {
        mainDbClose();
        // These two are made last in SetUp and are still null if the database did not open: gtest
        // runs TearDown after a fatal failure in SetUp too.
        if (browser) browser->Destroy();
        if (frame) frame->Destroy();
        main->Close(true);
        // Closing a frame destroys it later, from the event loop. Waiting for the null keeps the
        // next test from building its main window beside the old one.
        guiPumpUntil([] { return theMainFrame == nullptr; });
        unsetenv("windir");
    }
    static EntityHandle Entity(const char* name) { return drawingTestEntity(name); }
    // Clicks the middle of a node by handing the event straight to the canvas; the real pointer
    // does not move. Node corners are in drawing coordinates, so the scroll offset is taken off: a
    // node from 100 to 140 with an offset of 30 is clicked at 120 - 30 = 90.
    static void Click(DiagramCanvas* c, const GeometryNode& n)
    {
        wxMouseEvent e(wxEVT_LEFT_DOWN);
        e.SetPosition(wxPoint((n.px1 + n.px2) / 2 - c->XOffset(), (n.py1 + n.py2) / 2 - c->YOffset()));
        c->HandleMouse(e);
    }
};

TEST_F(CanvasSelectionTest, ALeftClickSelectsOnlyWhileAWindowFollows)
{
    auto* canvas = new DiagramCanvas(frame, Entity("main"), engine::viewByName("Invocation"), nullptr);
    ASSERT_EQ(DRAWING_KIND_TREE, canvas->Kind());
    ASSERT_GT(canvas->tree->nodes.size(), 2u);
    const GeometryNode& node = canvas->tree->nodes[2];

    // Nobody follows: nothing is highlighted and the selection stays.
    EntityHandle before = popupEntityHandle;
    // Read after the canvas was made, because Entity itself appends to the history and only
    // entries added by the click should count.
    int length = engine::historyLength();
    Click(canvas, node);
    EXPECT_EQ(-1, canvas->tree->highlighted);
    EXPECT_EQ(before, popupEntityHandle);
    EXPECT_EQ(length, engine::historyLength());

    // A synced File Browser: the node lights up and becomes the selection.
    main->FileBrowsers().Add(browser);
    Click(canvas, node);
    EXPECT_EQ(2, canvas->tree->highlighted);
    EXPECT_TRUE(drawingTestPicture(canvas).SaveFile(guiScreensDir() + "/drawing_selected_node.png", wxBITMAP_TYPE_PNG));
    // The click first remembers the node's entity, which adds one history entry, and then selects
    // that newest handle.
    EXPECT_EQ(engine::lastHandle(), popupEntityHandle);
    EXPECT_EQ(length + 1, engine::historyLength());
    EXPECT_EQ(1, browser->cleared) << "the old selection is cleared everywhere first";
    EXPECT_EQ(node.name, engine::entityNameAttribute(popupEntityHandle));

    // Empty space clears the highlight.
    wxMouseEvent e(wxEVT_LEFT_DOWN);
    e.SetPosition(wxPoint(canvas->DrawingWidth() - 2, canvas->DrawingHeight() - 2));
    canvas->HandleMouse(e);
    EXPECT_EQ(-1, canvas->tree->highlighted);

    // A drawing window that itself follows never leads.
    SyncedOwner owner;
    owner.view = engine::viewByName("Invocation");
    owner.entity = Entity("main");
    auto* follower = new DiagramCanvas(frame, &owner, true);
    // Read again, since the earlier click and the Entity call above have both lengthened the
    // history.
    length = engine::historyLength();
    // The synced browser is still registered here, so it is the owner's own SyncOn that stops the
    // click, not a lack of followers.
    Click(follower, follower->tree->nodes[2]);
    EXPECT_EQ(-1, follower->tree->highlighted);
    EXPECT_EQ(length, engine::historyLength());
    // Taken off the list before TearDown destroys the window, so the main window keeps no pointer
    // to it.
    main->FileBrowsers().Remove(browser);
}

TEST_F(CanvasSelectionTest, APopupToolRunsByArgumentVectorThroughTheMainWindow)
{
    SettingsFile* s = main->Settings();
    // The four entries share the key "1" and together describe one tool; the POPUP_TOOL_MENU entry
    // puts it on the canvas popup, where it gets the id 3001.
    s->WriteString("TOOL_MENU", "1", "Show");
    s->WriteString("TOOL_COMMAND", "1", "/bin/true");
    s->WriteString("TOOL_PARAMETER", "1", "$DeclFile $DeclLine");
    s->WriteString("POPUP_TOOL_MENU", "1", "1");
    auto* canvas = new DiagramCanvas(frame, Entity("main"), engine::viewByName("Declaration"), nullptr);
    ASSERT_EQ(DRAWING_KIND_DECL, canvas->Kind());
    // Three units inside the main node's corner, so the popup is the one for the entity main.
    std::unique_ptr<wxMenu> menu(canvas->BuildPopupMenu(canvas->mainX1 + 3, canvas->mainY1 + 3, s));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->IsEnabled(3001));
    DiagramCanvas::PopupCommand(3001, s);
    std::string status(main->StatusText().utf8_str());
    // A position of 0 means that the status line begins with this text.
    EXPECT_EQ(0u, status.find("Sent Command: /bin/true ")) << status;
    EXPECT_NE(std::string::npos, status.find("/src/main.c 16")) << "the file and the line, two arguments: " << status;
    EXPECT_TRUE(prompts.asked.empty());
}

}  // namespace
