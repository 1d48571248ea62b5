// A drawing window as a user meets it, on a generated project whose
// function `target` has hundreds of callers (a drawing many screens wide):
// the window opens with the root in view and a history move comes back to
// where the user was; the mouse wheel scrolls drawings and source views;
// without a drawing (Not Applicable) nothing can be printed, saved or copied.
#include "gui/drawing/drawingtest.h"
#include "gui/support/guiengine.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/main.h"
#include "gui/drawing/drawingframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/source/sourcetextview.h"

#include <gtest/gtest.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>
#include <wx/wx.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const int kCallers = 240;

// gen.c: `target` called by kCallers functions, each called by a function
// of the next level, all called from main; built into gen.kdb.
std::string buildManyCallers()
{
    std::string dir = guiTempDir();
    if (dir.empty()) return dir;
    std::ofstream c(dir + "/gen.c");
    c << "int counter;\n\nvoid target(void)\n{\n    counter++;\n}\n\n";
    for (int i = 0; i < kCallers; i++)
        c << "void caller_" << i << "(void)\n{\n    target();\n}\n\n"
          << "void upper_" << i << "(void)\n{\n    caller_" << i << "();\n}\n\n";
    c << "int main(void)\n{\n";
    for (int i = 0; i < kCallers; i++) c << "    upper_" << i << "();\n";
    c << "    return counter;\n}\n";
    c.close();
    if (!c) return std::string();
    std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -db gen.kdb -q gen.c >/dev/null";
    return system(cmd.c_str()) == 0 ? dir : std::string();
}

class DrawingViewTest : public DrawingWindowTest {
protected:
    static void SetUpTestSuite()
    {
        dir_ = buildManyCallers();
        ASSERT_FALSE(dir_.empty()) << "the generated project could not be built";
        ASSERT_EQ("", OpenEngine(dir_ + "/gen.kdb"));
    }
    static DrawingFrame* Open(const char* view, const char* entity)
    {
        int v = engine::viewByName(view);
        EXPECT_GT(v, 0) << view;
        DrawingFrame* f = drawingOpenWindow(v, drawingTestEntity(entity));
        EXPECT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
        guiPump(100);
        return f;
    }
    // The drawing's part the canvas shows, in drawing coordinates.
    static wxRect Visible(DrawingFrame* f)
    {
        DiagramCanvas* c = f->Canvas();
        int h = 0, v = 0, t = 0;
        f->ScrollPositions(&h, &v, &t);
        wxSize size = c->GetClientSize();
        return wxRect(int(h * DRAWING_SCROLL_UNIT * c->xScale), int(v * DRAWING_SCROLL_UNIT * c->yScale), size.x,
                      size.y);
    }
    static wxRect Root(DiagramCanvas* c)
    {
        return wxRect(wxPoint(c->mainX1, c->mainY1), wxPoint(c->mainX2 - 1, c->mainY2 - 1));
    }
    // One notch of the mouse wheel over a window, as GTK reports it.
    static void Wheel(wxWindow* w, int notches, bool shift = false)
    {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.SetEventObject(w);
        e.m_wheelRotation = notches * 120;
        e.m_wheelDelta = 120;
        e.m_linesPerAction = 3;
        e.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        e.SetShiftDown(shift);
        w->GetEventHandler()->ProcessEvent(e);
        guiPump(20);
    }
    static std::string dir_;
};

std::string DrawingViewTest::dir_;

TEST_F(DrawingViewTest, ACallTreeOpensWithItsRootInViewAndHistoryComesBackToWhereTheUserWas)
{
    DrawingFrame* f = Open("Callby", "target");
    DiagramCanvas* c = f->Canvas();
    ASSERT_EQ(DRAWING_KIND_TREE, c->Kind());
    ASSERT_GT(c->DrawingWidth(), 4 * c->GetClientSize().x) << "a drawing many windows wide";
    wxRect root = Root(c), visible = Visible(f);
    EXPECT_TRUE(visible.Contains(root)) << "root " << root.x << "," << root.y << " " << root.width << "x"
                                        << root.height << " visible " << visible.x << "," << visible.y << " "
                                        << visible.width << "x" << visible.height;
    EXPECT_GT(visible.x, 0) << "the root lies far from the left edge";
    EXPECT_TRUE(guiSaveWindowPicture(f, "drawingview_callby_root_in_view"));

    // The user scrolls away, opens another drawing in the window and comes
    // back: the first drawing shows the place the user left it at.
    Wheel(c, -2);
    Wheel(c, -3, true);
    int h = 0, v = 0, t = 0;
    f->ScrollPositions(&h, &v, &t);
    drawingOpenHere(f, engine::viewByName("Invocation"), drawingTestEntity("main"));
    guiPump(50);
    ASSERT_EQ(2, f->History().Count());
    EXPECT_TRUE(Visible(f).Contains(Root(f->Canvas()))) << "the new drawing opens on its root too";
    f->Back();
    guiPump(50);
    int h2 = 0, v2 = 0;
    f->ScrollPositions(&h2, &v2, &t);
    EXPECT_EQ(h, h2);
    EXPECT_EQ(v, v2);
}

TEST_F(DrawingViewTest, TheWheelScrollsDrawingsAndSourceViews)
{
    DrawingFrame* f = Open("Callby", "target");
    DiagramCanvas* c = f->Canvas();
    int h0 = 0, v0 = 0, t = 0;
    f->ScrollPositions(&h0, &v0, &t);
    // Down by one notch: three scroll units, as the toolkit asks for.
    Wheel(c, -1);
    int h = 0, v = 0;
    f->ScrollPositions(&h, &v, &t);
    EXPECT_EQ(h0, h);
    EXPECT_EQ(std::min(v0 + 3, f->VerticalBar()->GetRange() - f->VerticalBar()->GetThumbSize()), v);
    // Shift turns the wheel sideways; up and left stop at the start.
    Wheel(c, 2, true);
    f->ScrollPositions(&h, &v, &t);
    EXPECT_EQ(std::max(0, h0 - 6), h);
    for (int i = 0; i < 200; i++) Wheel(c, 1, true);
    f->ScrollPositions(&h, &v, &t);
    EXPECT_EQ(0, h);
    f->Canvas()->Update();
    EXPECT_EQ(0, f->Canvas()->XOffset()) << "the canvas paints from the new place";

    // The source view below a text drawing scrolls by lines.
    DrawingFrame* text = Open("XRef", "target");
    SourceTextView* source = text->SourceView();
    ASSERT_TRUE(source->IsShown());
    ASSERT_GT(source->LineCount(), 3L * source->VisibleRows());
    source->ShowFromLine(1);
    Wheel(source, -2);
    EXPECT_EQ(7, source->TopLine());
    EXPECT_EQ(6, source->verticalBar->GetThumbPosition());
    Wheel(source, 1);
    EXPECT_EQ(4, source->TopLine());
    EXPECT_TRUE(guiSaveWindowPicture(text, "drawingview_xref_source_wheel"));
}

TEST_F(DrawingViewTest, WithoutADrawingNothingCanBePrintedSavedOrCopied)
{
    DrawingFrame* f = Open("Callby", "target");
    wxMenuBar* bar = f->GetMenuBar();
    const int menuItems[] = {DRAWING_MENU_PRINT, DRAWING_MENU_POSTER, DRAWING_MENU_SAVE_BITMAP, DRAWING_MENU_COPY};
    const int tools[] = {DRAWING_TOOL_PRINT, DRAWING_TOOL_SAVE, DRAWING_TOOL_COPY};
    for (int id : menuItems) EXPECT_TRUE(bar->IsEnabled(id)) << id;
    for (int id : tools) EXPECT_TRUE(f->Tools()->GetToolEnabled(id)) << id;

    // The selection moves to an object, which Callby does not apply to.
    f->SetSync(true);
    EntityHandle object = drawingTestEntity("counter");
    int views[] = {engine::viewByName("Declaration")};
    drawingSyncAll(object, 1, views);
    guiPump(50);
    ASSERT_TRUE(f->NotApplicable());
    for (int id : menuItems) EXPECT_FALSE(bar->IsEnabled(id)) << id;
    for (int id : tools) EXPECT_FALSE(f->Tools()->GetToolEnabled(id)) << id;
    // Commands that reach the window anyway (accelerators) do nothing: no
    // file selector, no print, no message.
    PromptLog prompts;
    for (int id : menuItems) f->RunCommand(id);
    for (int id : tools) f->RunCommand(id);
    guiPump(30);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(0, guiUnexpectedModalCount());
    EXPECT_TRUE(guiSaveWindowPicture(f, "drawingview_not_applicable"));

    // Back to the drawing: the commands return.
    f->Back();
    guiPump(30);
    for (int id : menuItems) EXPECT_TRUE(bar->IsEnabled(id)) << id;
    for (int id : tools) EXPECT_TRUE(f->Tools()->GetToolEnabled(id)) << id;
}

}  // namespace
