// A drawing window's option menus and zoom, driven through a stand-in of the
// window, on the sample database read with the shipped view configuration
// and its Global "Scale" and "Text" options: the menus the canvas fills,
// the Scale menu built once per window, and zoom clicks that lay the
// drawing out again in the next larger (left) or smaller (right) text size.
#include "gui/drawing/drawingtest.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/decl.h"
#include "diagrams/main.h"
#include "diagrams/option.h"
#include "diagrams/tree.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/main/engine.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// What a drawing window does around its canvas, reduced to the zoom.
class ZoomWindow : public DiagramCanvasOwner {
public:
    explicit ZoomWindow(wxWindow* parent) : parent_(parent)
    {
        menus.options = new wxMenu;
        menus.text = new wxMenu;
        menus.scale = new wxMenu;
    }
    ~ZoomWindow() override
    {
        delete menus.options;
        delete menus.text;
        delete menus.scale;
        optionListDestroy(options);
    }
    int MakeDrawing(bool fresh) override
    {
        if (fresh) return engine::newDiagram(view, entity, options);
        select_TreeDrawing(number);
        return DRAWING_KIND_TREE;
    }
    int TextSize() const override { return textSize; }
    bool ZoomToolOn() const override { return true; }
    DrawingScale* Scale() override { return &scale; }
    DrawingMenus* Menus() override { return &menus; }
    void Zoom(int i, int x, int y) override
    {
        OptionList* fresh = nullptr;
        int size = canvas->ApplyScale(scale, i, &fresh);
        ASSERT_GT(size, 0);
        optionListDestroy(options);
        options = fresh;
        textSize = size;
        oldHeight = canvas->DrawingHeight();
        canvas->Destroy();
        canvas = new DiagramCanvas(parent_, this, false);
        zoomInProgress = false;
        scrollTo = drawingZoomScrollPosition(y, canvas->DrawingHeight(), oldHeight, 1.0, 10, 1000);
        (void)x;
    }
    void Open()
    {
        canvas = new DiagramCanvas(parent_, this, true);
        number = canvas->EngineDrawing();
    }
    int view = 0;
    EntityHandle entity = 0;
    int number = 0;
    int textSize = 12;
    int oldHeight = 0, scrollTo = -1;
    DrawingScale scale;
    DrawingMenus menus;
    OptionList* options = nullptr;
    DiagramCanvas* canvas = nullptr;

private:
    wxWindow* parent_;
};

class CanvasZoomTest : public DrawingTestFrame {
protected:
    static void SetUpTestSuite()
    {
        std::string dir = guiSampleDir();
        ASSERT_FALSE(dir.empty());
        // The shipped configuration: a Scale of seven sizes (12pt the
        // default) and a Text option.
        std::string config = drawingTestShippedConfig();
        wxInitAllImageHandlers();
        engine::start();
        main_setConfig(config.c_str());
        const char* error = nullptr;
        ASSERT_EQ(1, OpentheDatabase((dir + "/sample.kdb").c_str(), &error)) << (error ? error : "");
    }
    static void TearDownTestSuite()
    {
        mainDbClose();
        main_setConfig(nullptr);
    }
    static EntityHandle Entity(const char* name) { return drawingTestEntity(name); }
    static std::vector<wxString> Labels(wxMenu* m)
    {
        std::vector<wxString> labels;
        for (wxMenuItem* item : m->GetMenuItems()) labels.push_back(item->GetItemLabelText());
        return labels;
    }
    void Click(DiagramCanvas* c, wxEventType type, int x, int y)
    {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        c->HandleMouse(e);
        guiPump(30);
    }
};

TEST_F(CanvasZoomTest, TheCanvasFillsTheWindowsOptionTextAndScaleMenus)
{
    ZoomWindow w(frame_);
    w.view = engine::viewByName("Invocation");
    w.entity = Entity("main");
    w.Open();
    ASSERT_EQ(DRAWING_KIND_TREE, w.canvas->Kind());
    // Own options get submenus; the Global ones go to the Text and Scale menus.
    std::vector<wxString> options = Labels(w.menus.options);
    EXPECT_NE(options.end(), std::find(options.begin(), options.end(), "Layout"));
    EXPECT_NE(options.end(), std::find(options.begin(), options.end(), "Full Names"));
    EXPECT_EQ(options.end(), std::find(options.begin(), options.end(), "Scale"));
    EXPECT_EQ((std::vector<wxString>{"Wrap Long Names", "Truncate Long Names"}), Labels(w.menus.text));
    EXPECT_EQ((std::vector<wxString>{"6pt", "8pt", "10pt", "12pt", "14pt", "18pt", "24pt"}), Labels(w.menus.scale));
    EXPECT_EQ((std::vector<int>{6, 8, 10, 12, 14, 18, 24}), w.scale.sizes);
    EXPECT_EQ(6, w.scale.count);
    EXPECT_FALSE(w.scale.firstBuild);
    EXPECT_EQ(3, w.canvas->scaleIndex) << "12pt is checked";
    wxMenuItem* layout = w.menus.options->FindChildItem(w.menus.options->FindItem("Layout"));
    ASSERT_NE(nullptr, layout);
    ASSERT_TRUE(layout->IsSubMenu());
    EXPECT_EQ((std::vector<wxString>{"Crossing", "NonCrossing"}), Labels(layout->GetSubMenu()));
    EXPECT_TRUE(layout->GetSubMenu()->GetMenuItems()[1]->IsChecked()) << "NonCrossing is the shipped default";

    // A second drawing in the same window leaves the Scale menu as it is and
    // replaces the option items.
    int items = w.menus.itemCount;
    EXPECT_GT(items, 0);
    w.canvas->Destroy();
    w.Open();
    EXPECT_EQ(7u, w.menus.scale->GetMenuItemCount());
    EXPECT_EQ(options, Labels(w.menus.options));
    EXPECT_EQ(2u, w.menus.text->GetMenuItemCount());
}

TEST_F(CanvasZoomTest, ZoomClicksLayTheDrawingOutAgainInTheNextSize)
{
    ZoomWindow w(frame_);
    w.view = engine::viewByName("Invocation");
    w.entity = Entity("main");
    w.Open();
    ASSERT_EQ(3, w.canvas->scaleIndex);
    int width12 = w.canvas->DrawingWidth(), height12 = w.canvas->DrawingHeight();
    ASSERT_GT(height12, 0);

    // Left magnifies: 14pt, a larger drawing of the same nodes.
    Click(w.canvas, wxEVT_LEFT_DOWN, 20, height12 / 2);
    EXPECT_FALSE(zoomInProgress);
    EXPECT_EQ(14, w.textSize);
    EXPECT_EQ(4, w.canvas->scaleIndex);
    EXPECT_GT(w.canvas->DrawingWidth(), width12);
    EXPECT_GT(w.canvas->DrawingHeight(), height12);
    EXPECT_GE(w.scrollTo, 0);
    EXPECT_EQ(w.number, w.canvas->EngineDrawing()) << "the same engine drawing, laid out again";
    EXPECT_TRUE(drawingTestPicture(w.canvas).SaveFile(guiScreensDir() + "/drawing_invocation_main_14pt.png",
                                                      wxBITMAP_TYPE_PNG));

    // Right shrinks: back to 12pt, then down to 6pt, smaller than at 12pt.
    Click(w.canvas, wxEVT_RIGHT_DOWN, 20, 20);
    EXPECT_EQ(12, w.textSize);
    EXPECT_EQ(width12, w.canvas->DrawingWidth());
    for (int i = 0; i < 3; i++) Click(w.canvas, wxEVT_RIGHT_DOWN, 20, 20);
    EXPECT_EQ(6, w.textSize);
    EXPECT_EQ(0, w.canvas->scaleIndex);
    EXPECT_LT(w.canvas->DrawingWidth(), width12);
    // At the smallest size a further right click does nothing.
    int width6 = w.canvas->DrawingWidth();
    Click(w.canvas, wxEVT_RIGHT_DOWN, 20, 20);
    EXPECT_EQ(6, w.textSize);
    EXPECT_EQ(width6, w.canvas->DrawingWidth());
}

}  // namespace
