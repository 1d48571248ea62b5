// Canvases replaced from within their own handlers, driven the way a user
// does it (real clicks, the real popup menu): a view chosen on a drawing's
// popup redraws the same window, and a double click on a class in the class
// browser's Base tab browses that class. The old canvas must outlive the
// handler that replaced it (run under the sanitizers, a canvas deleted under
// its own handler is a use after free).
#include "gui/drawing/drawingtest.h"
#include "gui/support/guiengine.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/engine.h"

#include <gtest/gtest.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wx.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Presses keys from within whatever loop runs when it fires: a popup menu
// blocks the test in its own loop until an item is chosen.
class KeysLater : public wxTimer {
public:
    explicit KeysLater(std::vector<int> keys) : keys_(std::move(keys)) {}
    void Notify() override
    {
        wxUIActionSimulator sim;
        for (int k : keys_) {
            sim.Char(k);
            wxMilliSleep(30);
        }
    }

private:
    std::vector<int> keys_;
};

// The keys that choose the item labelled `label` in a popup menu: Down once
// per item up to it (separators and disabled items are passed over), Return.
std::vector<int> keysFor(wxMenu* menu, const wxString& label)
{
    std::vector<int> keys;
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator() || !item->IsEnabled()) continue;
        keys.push_back(WXK_DOWN);
        if (item->GetItemLabelText() == label) {
            keys.push_back(WXK_RETURN);
            return keys;
        }
    }
    return {};
}

// A point of a canvas (drawing coordinates, no scroll) on the screen.
wxPoint onScreen(DiagramCanvas* c, int x, int y)
{
    return c->ClientToScreen(wxPoint(int((x - c->XOffset()) / c->xScale), int((y - c->YOffset()) / c->yScale)));
}

class CanvasLifetimeTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ("", drawingTestSuiteOpen()); }
    static void TearDownTestSuite() { drawingTestSuiteClose(); }
    void TearDown() override
    {
        drawingFrameList().CloseAll();
        for (ClassBrowserFrame* b : classBrowsersOpen()) b->Destroy();
        guiPump(50);
    }
};

TEST_F(CanvasLifetimeTest, AViewChosenOnTheCanvasPopupRedrawsTheSameWindow)
{
    DrawingFrame* f = drawingOpenWindow(engine::viewByName("Declaration"), drawingTestEntity("main"));
    ASSERT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
    f->Raise();
    guiPump(100);
    ASSERT_FALSE(f->PopupOpensNewWindow()) << "new windows are off by default";
    wxWeakRef<DiagramCanvas> first(f->Canvas());
    int x = (first->mainX1 + first->mainX2) / 2, y = (first->mainY1 + first->mainY2) / 2;
    std::unique_ptr<wxMenu> menu(first->BuildPopupMenu(x, y, nullptr));
    ASSERT_TRUE(menu) << "the main node has a popup";
    std::vector<int> keys = keysFor(menu.get(), "View Invocation");
    ASSERT_FALSE(keys.empty());

    KeysLater choose(keys);
    choose.StartOnce(400);
    wxUIActionSimulator sim;
    sim.MouseMove(onScreen(first, x, y));
    guiPump(50);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guiPumpUntil([&] { return f->History().Count() == 2; }, 5000)) << "the view was chosen";
    EXPECT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());
    EXPECT_NE(first.get(), f->Canvas());
    EXPECT_EQ(1, drawingFrameList().Count()) << "drawn in the same window";
    // The replaced canvas goes once its handler has returned.
    EXPECT_TRUE(guiPumpUntil([&] { return !first; }));
    guiSaveWindowPicture(f, "canvaslifetime_popup_same_window");

    // Back, and the popup again on the new canvas: the history moves
    // replace the canvas the same way.
    f->Back();
    guiPump(50);
    EXPECT_EQ(DRAWING_KIND_DECL, f->Canvas()->Kind());
    EXPECT_TRUE(f->Canvas()->IsShown());
}

TEST_F(CanvasLifetimeTest, ADoubleClickOnABaseClassBrowsesItInTheSameBrowser)
{
    int n = engine::classFind("Label");
    ASSERT_GE(n, 0);
    EntityHandle label = engine::rememberClass(n);
    ASSERT_GT(label, 0);
    auto* b = new ClassBrowserFrame(nullptr, label, CLASSTAB_BASE);
    b->SetSize(900, 640);
    b->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return b->IsShownOnScreen(); }));
    b->Raise();
    guiPump(150);
    wxWeakRef<DiagramCanvas> first(b->BasePanel()->Canvas());
    ASSERT_TRUE(first && first->tree);
    // A node other than the drawing's own class: a base of Label.
    const GeometryNode* target = nullptr;
    for (const GeometryNode& node : first->tree->nodes)
        if (node.name.find("Label") == std::string::npos) target = &node;
    ASSERT_NE(nullptr, target) << "Label has a base class";
    std::string baseName = target->name;
    wxUIActionSimulator sim;
    sim.MouseMove(onScreen(first, (target->px1 + target->px2) / 2, (target->py1 + target->py2) / 2));
    guiPump(50);
    sim.MouseDblClick();
    ASSERT_TRUE(guiPumpUntil([&] { return b->GetTitle().Contains(wxString::FromUTF8(baseName.c_str())); }, 5000))
        << "browsing " << baseName << "; title " << b->GetTitle();
    EXPECT_TRUE(guiPumpUntil([&] { return !first; }));
    EXPECT_NE(nullptr, b->BasePanel()->Canvas());
    b->SelectTab(CLASSTAB_BASE);
    guiSaveWindowPicture(b, "canvaslifetime_classbrowser_rebrowsed");
}

}  // namespace
