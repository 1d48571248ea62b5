// The drawing window's zoom tool as a user works it: real mouse clicks on
// the canvas of a real drawing window with the tool on. A left click
// magnifies and a right click shrinks, as the status line says, whether the
// view configuration lists its Scale sizes smallest first (the shipped one)
// or largest first; and the point clicked stays under the mouse.
#include "gui/drawing/drawingtest.h"

#include "common/testfs.h"
#include "gui/drawing/drawinggeometry.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::string g_dir;

// The shipped configuration with its Scale sizes listed largest first (12pt
// still the default).
std::string largestFirstConfig()
{
    std::string text = testfs::readFile(drawingTestShippedConfig());
    const std::string shipped = "OPTION \"Scale\" [Relayout Global] = \"6pt\";\n"
                                "OPTION \"Scale\" = \"8pt\";\n"
                                "OPTION \"Scale\" = \"10pt\";\n"
                                "OPTION \"Scale\" [Default] = \"12pt\";\n"
                                "OPTION \"Scale\" = \"14pt\";\n"
                                "OPTION \"Scale\" = \"18pt\";\n"
                                "OPTION \"Scale\" = \"24pt\";\n";
    const std::string reversed = "OPTION \"Scale\" [Relayout Global] = \"24pt\";\n"
                                 "OPTION \"Scale\" = \"18pt\";\n"
                                 "OPTION \"Scale\" = \"14pt\";\n"
                                 "OPTION \"Scale\" [Default] = \"12pt\";\n"
                                 "OPTION \"Scale\" = \"10pt\";\n"
                                 "OPTION \"Scale\" = \"8pt\";\n"
                                 "OPTION \"Scale\" = \"6pt\";\n";
    size_t at = text.find(shipped);
    if (at == std::string::npos) return std::string();
    text.replace(at, shipped.size(), reversed);
    std::string path = guiTempDir() + "/largest-first.cfg";
    testfs::writeFile(path, text);
    return path;
}

// One zoom click as the user makes it: the mouse moved onto a point of the
// canvas and a button clicked there.
class ZoomToolTest : public testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite()
    {
        g_dir = guiSampleDir();
        ASSERT_FALSE(g_dir.empty());
    }
    void SetUp() override
    {
        config_ = GetParam() ? largestFirstConfig() : drawingTestShippedConfig();
        ASSERT_FALSE(config_.empty()) << "the shipped Scale lines were not found";
        // The configuration is read when the database opens: one open per test.
        engine::start();
        main_setConfig(config_.c_str());
        ASSERT_EQ("", guiEngineOpen(g_dir + "/sample.kdb"));
        if (!colourPalette) colourPalette = new ColourPalette;
    }
    void TearDown() override
    {
        drawingFrameList().CloseAll();
        guiPump(20);
        mainDbClose();
        main_setConfig(nullptr);
    }
    static void TearDownTestSuite()
    {
        delete colourPalette;
        colourPalette = nullptr;
    }

    // The node nearest the middle of the canvas's window, in drawing
    // coordinates; false when the drawing has none.
    static bool MiddleNode(DiagramCanvas* c, GeometryNode* node)
    {
        if (!c->tree || c->tree->nodes.empty()) return false;
        wxSize sz = c->GetClientSize();
        double mx = c->XOffset() + sz.x / 2.0, my = c->YOffset() + sz.y / 2.0, best = -1;
        for (const GeometryNode& n : c->tree->nodes) {
            if (n.x2 <= n.x1 || n.y2 <= n.y1) continue;
            double d = std::hypot((n.x1 + n.x2) / 2.0 - mx, (n.y1 + n.y2) / 2.0 - my);
            if (best < 0 || d < best) {
                best = d;
                *node = n;
            }
        }
        return best >= 0;
    }
    static const GeometryNode* NodeNamed(DiagramCanvas* c, const std::string& name)
    {
        for (const GeometryNode& n : c->tree->nodes)
            if (n.name == name) return &n;
        return nullptr;
    }

    // Clicks at window point `at` of the canvas and waits for the new canvas
    // of the zoom; false when none came.
    static bool ClickAndWait(DrawingFrame* f, wxPoint at, int button)
    {
        DiagramCanvas* before = f->Canvas();
        wxUIActionSimulator sim;
        sim.MouseMove(before->ClientToScreen(at));
        guiPump(20);
        sim.MouseClick(button);
        return guiPumpUntil([&] { return f->Canvas() != before && !zoomInProgress; }, 10000);
    }

    std::string config_;
};

TEST_P(ZoomToolTest, LeftMagnifiesRightShrinksAndTheClickedPointStaysUnderTheMouse)
{
    DrawingFrame* f = drawingOpenWindow(engine::viewByName("Invocation"), drawingTestEntity("main"));
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
    // A window smaller than the drawing, so that there is room to scroll.
    f->SetSize(420, 360);
    f->Raise();
    guiPump(100);
    ASSERT_EQ(DRAWING_KIND_TREE, f->Canvas()->Kind());
    const DrawingScale& scale = f->ScaleValues();
    ASSERT_EQ(7u, scale.sizes.size());
    EXPECT_EQ(GetParam() ? 24 : 6, scale.sizes[0]) << "the configuration's order";
    ASSERT_EQ(12, f->TextSize());

    f->Tools()->ToggleTool(DRAWING_TOOL_ZOOM, true);
    f->RunCommand(DRAWING_TOOL_ZOOM);
    ASSERT_TRUE(f->ZoomToolOn());

    struct Step {
        int button;
        int size;  // the text size after the click
    } steps[] = {{wxMOUSE_BTN_LEFT, 14}, {wxMOUSE_BTN_LEFT, 18}, {wxMOUSE_BTN_RIGHT, 14}, {wxMOUSE_BTN_RIGHT, 12}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        DiagramCanvas* c = f->Canvas();
        GeometryNode node;
        ASSERT_TRUE(MiddleNode(c, &node));
        // The node's middle, where it shows in the window.
        int px = (node.x1 + node.x2) / 2, py = (node.y1 + node.y2) / 2;
        wxPoint at(px - c->XOffset(), py - c->YOffset());
        int w0 = c->DrawingWidth(), h0 = c->DrawingHeight();
        ASSERT_TRUE(ClickAndWait(f, at, step.button));
        EXPECT_EQ(f->GetStatusBar()->GetStatusText(0),
                  "Left Click to Magnify, Right Click to Shrink, to be centered over point");
        c = f->Canvas();
        guiPump(50);
        EXPECT_EQ(step.size, f->TextSize());
        // The clicked point, scaled with the drawing, shows where it was
        // clicked: under the mouse.
        double qx = px * double(c->DrawingWidth()) / w0, qy = py * double(c->DrawingHeight()) / h0;
        EXPECT_NEAR(at.x, qx - c->XOffset(), 2.0);
        EXPECT_NEAR(at.y, qy - c->YOffset(), 2.0);
        // And the node clicked is still the one under the mouse.
        const GeometryNode* same = NodeNamed(c, node.name);
        ASSERT_NE(nullptr, same) << node.name;
        int mx = c->XOffset() + at.x, my = c->YOffset() + at.y;
        EXPECT_TRUE(same->x1 <= mx && mx <= same->x2 && same->y1 <= my && my <= same->y2)
            << node.name << " at " << same->x1 << "," << same->y1 << " - " << same->x2 << "," << same->y2
            << ", mouse at " << mx << "," << my;
    }
    EXPECT_TRUE(guiSaveWindowPicture(f, GetParam() ? "zoomtool_largest_first" : "zoomtool_smallest_first"));
}

INSTANTIATE_TEST_SUITE_P(SizesListed, ZoomToolTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("LargestFirst") : std::string("SmallestFirst");
                         });

}  // namespace
