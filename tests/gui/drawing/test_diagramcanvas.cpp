// The diagram canvas under Xvfb on the sample project's database: a
// declaration diagram, a tree and a text drawing painted into memory
// bitmaps and into a real frame, hit tests against the engine's own layout,
// a drawing the engine closed, the mouse with and without the zoom tool,
// Save As Bitmap, the clipboard, text measurement and the entity popup.
#include "gui/drawing/drawingtest.h"
#include "gui/support/guiengine.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include "diagrams/decl.h"
#include "diagrams/main.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "gui/drawing/diagramcanvas.h"
#include "gui/main/settingsfile.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"

#include "common/kencfiles.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string g_dir;

// A drawing window as the canvas sees it, recording what the canvas asks.
class FakeOwner : public DiagramCanvasOwner {
public:
    // A test fills in view and entity before it builds the canvas, because MakeDrawing hands them
    // to the engine as they stand at that moment.
    int view = 0;
    EntityHandle entity = 0;
    bool zoom = false;
    DrawingScale scale;
    // Positions passed to Zoom, in call order. Nothing is applied to the scale, so a test can tell
    // one call from none or from two.
    std::vector<int> zooms;
    wxString status, title;
    std::string shownFile;
    // Starts at -1 because 0 is a real row; a jump to the first row can then be told from no jump.
    int shownRow = -1;
    int MakeDrawing(bool) override { return engine::newDiagram(view, entity, nullptr); }
    void SetCanvasTitle(const wxString& t) override { title = t; }
    void SetCanvasStatus(const wxString& s) override { status = s; }
    bool ZoomToolOn() const override { return zoom; }
    DrawingScale* Scale() override { return &scale; }
    void Zoom(int position, int, int) override { zooms.push_back(position); }
    void ShowTextLine(const std::string& file, int row, int) override
    {
        // Keeps the file and the row. The third argument, unnamed here, is dropped, so a test
        // reads the source line from the canvas itself.
        shownFile = file;
        shownRow = row;
    }
};

// Shared ground for the canvas tests: the sample database is opened once for the suite, while the
// canvases are built per test as children of frame_. Entity and View turn names into the engine's
// handles and numbers, Canvas combines them into an embedded canvas without an owner, and Picture
// with Count lets a test judge a painting by its pixels.
class DiagramCanvasTest : public DrawingTestFrame {
protected:
    static void SetUpTestSuite()
    {
        g_dir = guiSampleDir();
        ASSERT_EQ("", drawingTestSuiteOpen());
    }
    static void TearDownTestSuite() { drawingTestSuiteClose(); }
    static EntityHandle Entity(const char* name) { return drawingTestEntity(name); }
    static int View(const char* name)
    {
        int v = engine::viewByName(name);
        // An unknown view is reported under its name, but the value is still returned, since an
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_GT(v, 0) << name;
        return v;
    }
    DiagramCanvas* Canvas(const char* view, const char* entity)
    {
        auto* c = new DiagramCanvas(frame_, Entity(entity), View(view), nullptr);
        // The canvas takes the frame's client size. Tests rely on this when they compare a
        // drawing's extent with the window, as for the last row of a text drawing.
        c->SetSize(frame_->GetClientSize());
        return c;
    }
    static wxImage Picture(DiagramCanvas* c) { return drawingTestPicture(c); }
    static int Count(const wxImage& img, const wxColour& colour)
    {
        int n = 0;
        // wxImage keeps three bytes per pixel, row after row without padding, so one pointer
        // stepping by 3 visits the whole picture: 10 x 4 pixels are 40 steps over 120 bytes. The
        // match is exact, so pixels blended by smoothed text edges don't count.
        const unsigned char* p = img.GetData();
        for (int i = 0; i < img.GetWidth() * img.GetHeight(); ++i, p += 3)
            if (p[0] == colour.Red() && p[1] == colour.Green() && p[2] == colour.Blue()) ++n;
        return n;
    }
    static bool HasItem(wxMenu* m, int id) { return m->FindItem(id) != nullptr; }
};

// ---- painting ---------------------------------------------------------------------

TEST_F(DiagramCanvasTest, PaintsDeclarationTreeAndTextDrawingsOfTheSample)
{
    struct Case {
        const char* view;
        const char* entity;
        int kind;
        const char* picture;
    };
    const Case cases[] = {
        {"Declaration", "main", DRAWING_KIND_DECL, "drawing_declaration_main"},
        {"Declaration", "rect_contains", DRAWING_KIND_DECL, "drawing_declaration_rect_contains"},
        {"Invocation", "main", DRAWING_KIND_TREE, "drawing_invocation_main"},
        {"Callby", "clamp_int", DRAWING_KIND_TREE, "drawing_callby_clamp_int"},
        {"Declaration", "Shape", DRAWING_KIND_DECL, "drawing_declaration_shape"},
        {"Derived Classes", "Shape", DRAWING_KIND_TREE, "drawing_derived_classes_shape"},
        {"XRef", "main", DRAWING_KIND_TEXT, "drawing_xref_main"},
    };
    const wxColour navy = drawingColour(9);  // navy: the outlines
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        DiagramCanvas* canvas = Canvas(c.view, c.entity);
        // Must stop the test on a mismatch, because the kind decides below whether canvas->text
        // may be followed.
        ASSERT_EQ(c.kind, canvas->Kind());
        EXPECT_GT(canvas->DrawingWidth(), 0);
        EXPECT_GT(canvas->DrawingHeight(), 0);
        EXPECT_FALSE(canvas->Title().empty());
        wxImage img = Picture(canvas);
        EXPECT_TRUE(img.SaveFile(guiScreensDir() + "/" + c.picture + ".png", wxBITMAP_TYPE_PNG));
        // A repaint draws the same picture, though the connectors of regions
        // with teeth move their last segment while they are painted.
        wxImage again = Picture(canvas);
        // Compares the raw pixels of both paintings. The width is widened to size_t first, so the
        // byte count is not computed in int; 200 x 100 pixels give 60000 bytes.
        EXPECT_EQ(0, std::memcmp(img.GetData(), again.GetData(), size_t(img.GetWidth()) * img.GetHeight() * 3));
        if (c.kind == DRAWING_KIND_TEXT) {
            ASSERT_TRUE(canvas->text);
            EXPECT_GT(canvas->text->rows.size(), 0u);
            EXPECT_GT(Count(img, drawingColour(2)), 0) << "entity names in blue";
            EXPECT_GT(Count(img, drawingColour(3)), 0) << "kind words in green";
            // Off-screen every row is drawn, also those below the window.
            const GeometryBox& last = canvas->text->boxes.back();
            // Makes sure that the last row really lies below the window. If the drawing fitted,
            // finding its colour would say nothing about rows that a screen painting would cull.
            ASSERT_GT(last.y2, canvas->GetSize().y);
            // Cuts out just the last entity box, as blue anywhere else in the picture would
            // satisfy a count over the whole image.
            wxImage band = img.GetSubImage(wxRect(last.x1, last.y1, last.x2 - last.x1, last.y2 - last.y1));
            EXPECT_GT(Count(band, drawingColour(2)), 0) << "the last row's entity name";
        } else {
            EXPECT_GT(Count(img, navy), 0) << "node outlines in navy";
            EXPECT_GT(Count(img, drawingColour(1)), 0) << "main name and connectors in firebrick";
        }
        // The next case builds a new canvas in the same frame, so this one goes first. A child
        // window is deleted at once, and its drawing in the engine with it.
        canvas->Destroy();
    }
}

TEST_F(DiagramCanvasTest, ATreeWithSubItemsAndArrowheads)
{
    // The Invocation view with its parameters listed under each function, in
    // the shipped NonCrossing layout, whose edges end in arrowheads.
    EntityHandle main = Entity("main");
    int group = View("Invocation");
    // viewByName yields a group number; the engine then picks the view in that group that fits
    // this entity, and null would mean that none applies.
    ViewConfig* view = viewFind(view_groupAt(group), main_historyEntity(main), nullptr);
    ASSERT_NE(nullptr, view);
    OptionList* defaults = nullptr;
    viewKind(view, nullptr, &defaults);
    // The option is changed on a duplicate. Setting it on the view's own defaults would leak
    // parameters into later tests that draw Invocation with null options.
    OptionList* options = optionListDuplicate(defaults, nullptr);
    // The option struct takes plain char pointers, hence the casts on the literals.
    OptionValue parameters{const_cast<char*>("Parameters"), const_cast<char*>("On")};
    EXPECT_EQ(1, optionValueSet(options, &parameters, nullptr));
    auto* canvas = new DiagramCanvas(frame_, main, group, options);
    // The duplicate belongs to the test, which frees it as soon as the constructor has returned;
    // options must not be used below this point.
    optionListDestroy(options);
    ASSERT_EQ(DRAWING_KIND_TREE, canvas->Kind());
    int items = 0;
    // Sums the sub-items over the nodes, since a function without parameters may well have none
    // and one node's count would prove little.
    for (const GeometryNode& n : canvas->tree->nodes) items += int(n.items.size());
    EXPECT_GT(items, 0) << "parameters under the functions";
    bool fourPoints = false;
    // One edge with four points is enough; a plain line between two nodes would need two.
    for (const GeometryEdge& e : canvas->tree->edges) fourPoints = fourPoints || e.points.size() == 4;
    EXPECT_TRUE(fourPoints);
    wxImage img = Picture(canvas);
    EXPECT_TRUE(img.SaveFile(guiScreensDir() + "/drawing_invocation_main_parameters.png", wxBITMAP_TYPE_PNG));
}

TEST_F(DiagramCanvasTest, ShowsInARealFrame)
{
    DiagramCanvas* canvas = Canvas("Declaration", "main");
    // The margin of 20 leaves room for the whole drawing, so the saved picture shows it uncut.
    frame_->SetClientSize(canvas->DrawingWidth() + 20, canvas->DrawingHeight() + 20);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->SetTitle(canvas->Title());
    frame_->Show();
    // A window appears some time after Show returns, so the test waits for it and then pumps a
    // little longer to let it paint before the picture is taken.
    ASSERT_TRUE(guiPumpUntil([&] { return canvas->IsShownOnScreen(); }));
    guiPump(50);
    EXPECT_TRUE(guiSaveWindowPicture(frame_, "drawing_canvas_frame"));
}

TEST_F(DiagramCanvasTest, AScrolledTextDrawingPaintsTheRowAtTheWindowsTop)
{
    DiagramCanvas* canvas = Canvas("XRef", "main");
    const TextGeometry& g = *canvas->text;
    ASSERT_GT(g.rows.size(), 3u);
    // Scrolled so that row 2 starts at the window's top edge.
    canvas->SetOffsets(0, g.rows[2].y);
    wxSize size = canvas->GetSize();
    wxBitmap bmp(size.x, size.y, 24);
    {
        // The block ends the life of the memory DC. The bitmap must no longer be selected into a
        // DC when it is converted to an image.
        wxMemoryDC dc(bmp);
        // A new bitmap has undefined contents, so it is cleared to white before anything is
        // counted in it.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        canvas->PaintDrawing(dc);  // on the screen's terms: rows outside are culled
    }
    wxImage img = bmp.ConvertToImage();
    // A row owns two boxes, its file at 2 * i and its entity at 2 * i + 1, so row 2's entity is
    // boxes[5].
    const GeometryBox& e = g.boxes[2 * 2 + 1];
    // The box is in drawing coordinates but the image in window coordinates. That is why y is 0
    // here instead of e.y1, while x1 and x2 can be used unchanged.
    wxImage top = img.GetSubImage(wxRect(e.x1, 0, e.x2 - e.x1, int(canvas->LineHeight())));
    EXPECT_GT(Count(top, drawingColour(2)), 0) << "row 2's entity name at the top";
}

// ---- hit tests against the engine's layout ---------------------------------------------

TEST_F(DiagramCanvasTest, NodeCentresHitTheirNodesAndEmptySpaceNothing)
{
    DiagramCanvas* decl = Canvas("Declaration", "main");
    ASSERT_EQ(DRAWING_KIND_DECL, decl->Kind());
    // The expected positions come from the engine's own structure, fetched by drawing number, so
    // the canvas is not checked against its own figures.
    DeclDrawing* d = decl_drawingGet(decl->EngineDrawing(), nullptr);
    ASSERT_NE(nullptr, d);
    int checked = 0;
    for (int r = 0; r < DECL_REGION_COUNT; ++r) {
        const DeclRegion& region = d->regions[r];
        // A region without nodes has a null list. Its slot still counts, because r also indexes
        // the canvas's regions.
        if (!region.nodes) continue;
        // Restarts for each region, as HitNode reports the position within one region's list.
        int j = 0;
        for (LSNODE* n = region.nodes->first; n; n = n->next, ++j) {
            const DeclNode* node = static_cast<const DeclNode*>(n->element);
            // Outer regions lie in drawing coordinates, inner ones in the main box.
            int ox = r <= 4 ? region.ox : d->main->x1 + region.ox;
            int oy = r <= 4 ? region.oy : d->main->y1 + region.oy;
            // The node's box is relative to its region. For an inner region with ox 10 and a main
            // box starting at 100, a node from 20 to 60 has its centre at 110 + 40 = 150.
            int cx = ox + (node->x1 + node->x2) / 2, cy = oy + (node->y1 + node->y2) / 2;
            int index = -1;
            std::string name;
            SCOPED_TRACE(std::string(node->name) + " in region " + std::to_string(r));
            EXPECT_TRUE(decl->regions[r].HitNode(cx, cy, &index, &name));
            EXPECT_EQ(j, index);
            EXPECT_EQ(node->name, name);
            // The border itself misses.
            EXPECT_FALSE(decl->regions[r].HitNode(ox + node->x1, cy, &index, &name));
            ++checked;
        }
    }
    // The loop passes trivially if the regions are empty, so a minimum number of tested nodes is
    // demanded.
    EXPECT_GT(checked, 3);
    std::string name;
    // Two pixels below the top edge is already inside the main box. The name is searched for
    // "main" and not compared whole, as it may carry more text.
    EXPECT_TRUE(decl->HitMainNode((d->main->x1 + d->main->x2) / 2, d->main->y1 + 2, &name));
    EXPECT_NE(std::string::npos, name.find("main"));
    // Also shows that the out parameters may be null when a caller wants nothing but the yes or
    // no.
    for (const NodeGeometry& r : decl->regions) EXPECT_FALSE(r.HitNode(1, 1, nullptr, nullptr));
    EXPECT_FALSE(decl->HitMainNode(1, 1, nullptr));
    EXPECT_FALSE(decl->HitMainNode(d->main->x1, d->main->y1 + 5, nullptr)) << "border";

    DiagramCanvas* tree = Canvas("Invocation", "main");
    ASSERT_EQ(DRAWING_KIND_TREE, tree->Kind());
    TreeDrawing* t = tree_drawingGet(tree->EngineDrawing(), nullptr);
    ASSERT_NE(nullptr, t);
    // k counts the engine's list elements including hidden ones, because the loop header advances
    // it on continue too; shown counts those that were tested.
    int k = 0, shown = 0;
    for (LSNODE* n = t->nodes->first; n; n = n->next, ++k) {
        const TreeNode* node = static_cast<const TreeNode*>(n->element);
        if (!node->shown) continue;
        int index = -1;
        EXPECT_TRUE(tree->tree->HitNode((node->x1 + node->x2) / 2, (node->y1 + node->y2) / 2, &index, nullptr));
        ASSERT_GE(index, 0);
        // engineNode is the position in the engine's list counted from 1, so the third element, k
        // = 2, must carry 3. index is a position in the canvas's own list and is used just to
        // reach that node.
        EXPECT_EQ(k + 1, tree->tree->nodes[size_t(index)].engineNode);
        ++shown;
    }
    EXPECT_GT(shown, 2);
    EXPECT_FALSE(tree->tree->HitNode(tree->DrawingWidth() - 1, tree->DrawingHeight() - 1, nullptr, nullptr));

    DiagramCanvas* text = Canvas("XRef", "main");
    ASSERT_EQ(DRAWING_KIND_TEXT, text->Kind());
    const TextGeometry& g = *text->text;
    for (size_t i = 0; i < g.rows.size(); ++i) {
        const GeometryBox& e = g.boxes[2 * i + 1];
        const GeometryBox& f = g.boxes[2 * i];
        int row = -1;
        std::string entity;
        // The centre of the entity box must give back the row number and the very name stored for
        // the row.
        EXPECT_TRUE(g.HitEntity((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2, &row, &entity));
        EXPECT_EQ(int(i), row);
        EXPECT_EQ(g.rows[i].entity, entity);
        uint32_t line = 0;
        // The string argument receives the file here, overwriting the entity name from the check
        // above; what is compared is the source line.
        EXPECT_TRUE(g.HitFile((f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2, &row, &entity, &line));
        EXPECT_EQ(g.rows[i].line, line);
        // Two pixels right of the file box lies the column that jumps to the line. The same x on
        // the row's top edge must miss, as the next check shows.
        EXPECT_TRUE(g.HitJumpArea(f.x2 + 2, (e.y1 + e.y2) / 2)) << "the LINE: column";
        EXPECT_FALSE(g.HitJumpArea(f.x2 + 2, e.y1)) << "row border";
    }
    EXPECT_FALSE(g.HitEntity(1, 1, nullptr, nullptr));
    EXPECT_FALSE(g.HitFile(1, 1, nullptr, nullptr, nullptr));
}

TEST_F(DiagramCanvasTest, ADrawingTheEngineClosedPaintsNothing)
{
    DiagramCanvas* canvas = Canvas("Declaration", "main");
    const wxColour navy = drawingColour(9);
    EXPECT_GT(Count(Picture(canvas), navy), 0);
    // Closes the drawing behind the canvas's back; the canvas still holds the number, and
    // DrawingAlive has to notice.
    close_DeclDrawing(canvas->EngineDrawing());
    EXPECT_FALSE(canvas->DrawingAlive());
    wxImage after = Picture(canvas);
    // White pixels must equal the whole area, so not even a leftover outline may be painted.
    EXPECT_EQ(after.GetWidth() * after.GetHeight(), Count(after, *wxWHITE));
    // The remembered main box still gives valid coordinates, yet no menu may come up, since its
    // entity would have to be looked up in a drawing that is gone.
    EXPECT_EQ(nullptr, canvas->BuildPopupMenu(canvas->mainX1 + 5, canvas->mainY1 + 5, nullptr));
    canvas->Destroy();

    // An embedded canvas owns its drawing: the engine's goes with it.
    DiagramCanvas* tree = Canvas("Invocation", "main");
    // Saved before Destroy, because the canvas cannot be asked for its number once it is deleted.
    int n = tree->EngineDrawing();
    ASSERT_NE(nullptr, tree_drawingGet(n, nullptr));
    tree->Destroy();
    EXPECT_EQ(nullptr, tree_drawingGet(n, nullptr));
}

// The title of the drawing the engine holds current, by drawing kind.
std::string engineTitle(int kind)
{
    // Stays null for a kind that none of the three calls handles, and the title is then empty.
    char* t = nullptr;
    if (kind == DRAWING_KIND_DECL) get_DeclDrawingTitle(&t);
    if (kind == DRAWING_KIND_TREE) get_TreelDrawingTitle(&t);
    if (kind == DRAWING_KIND_TEXT) get_TextDrawingTitle(&t);
    std::string title = t ? t : "";
    // The title string has to be freed by the caller, so it is copied into a std::string first.
    memFree(t, "engineTitle");
    return title;
}

// Closed drawings leave gaps in the engine's list: a canvas built after one
// closed must still name its own drawing, and the others keep theirs.
TEST_F(DiagramCanvasTest, EachCanvasKeepsItsOwnDrawingWhenOthersClose)
{
    struct Case {
        const char* view;
        const char* first;
        const char* second;
        int kind;
    };
    const Case cases[] = {
        {"Declaration", "main", "rect_contains", DRAWING_KIND_DECL},
        {"Invocation", "main", "fill_shapes", DRAWING_KIND_TREE},
        {"XRef", "main", "rect_contains", DRAWING_KIND_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // gone is built before kept on purpose: closing it leaves the gap in front of a drawing
        // that is still open.
        DiagramCanvas* gone = Canvas(c.view, c.first);
        DiagramCanvas* kept = Canvas(c.view, c.second);
        int keptNumber = kept->EngineDrawing();
        gone->Destroy();
        // Say gone was 1 and kept is 2. After 1 closes, a number derived from the count of open
        // drawings would be 1 + 1 = 2 and clash with kept; the checks below demand a different
        // one.
        DiagramCanvas* later = Canvas(c.view, c.first);
        ASSERT_EQ(c.kind, later->Kind());
        EXPECT_EQ(keptNumber, kept->EngineDrawing());
        EXPECT_NE(keptNumber, later->EngineDrawing());
        for (DiagramCanvas* canvas : {kept, later}) {
            // engineTitle reads whichever drawing is current, so each canvas must first make its
            // own current. Taking both in turn shows that the switch really happens.
            ASSERT_TRUE(canvas->MakeCurrent());
            EXPECT_EQ(std::string(canvas->Title().utf8_str()), engineTitle(c.kind));
        }
        // Both canvases use the same view but different entities, so equal titles would mean that
        // the two share one drawing.
        EXPECT_NE(kept->Title(), later->Title());
        kept->Destroy();
        later->Destroy();
    }
}

// ---- the mouse --------------------------------------------------------------------

TEST_F(DiagramCanvasTest, ZoomClicksStepTheScaleWithinItsPositions)
{
    FakeOwner owner;
    owner.view = View("Declaration");
    owner.entity = Entity("main");
    owner.zoom = true;
    // count holds the last position, not the number of sizes: with five sizes the positions run
    // from 0 to 4.
    owner.scale.count = 4;
    owner.scale.sizes = {6, 8, 10, 12, 14};  // smallest first, as shipped
    // The owner must be filled in by now, since the constructor asks it for the drawing and hands
    // it the title, which the checks below already expect.
    auto* canvas = new DiagramCanvas(frame_, &owner, true);
    ASSERT_EQ(DRAWING_KIND_DECL, canvas->Kind());
    EXPECT_EQ(canvas->Title(), owner.title);
    // The events go straight to HandleMouse, so neither the real pointer nor the focus matters.
    auto click = [&](wxEventType type) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(40, 40));
        canvas->HandleMouse(e);
    };
    struct Step {
        int index;
        wxEventType type;
        int zoomed;  // -1: nothing
    };
    const Step steps[] = {
        // Left magnifies, right shrinks; nothing beyond the largest or smallest.
        {2, wxEVT_LEFT_DOWN, 3}, {2, wxEVT_RIGHT_DOWN, 1},   {4, wxEVT_LEFT_DOWN, -1}, {0, wxEVT_RIGHT_DOWN, -1},
        {3, wxEVT_LEFT_DOWN, 4}, {2, wxEVT_MIDDLE_DOWN, -1}, {2, wxEVT_MOTION, -1},
    };
    for (const Step& s : steps) {
        owner.zooms.clear();
        // The index is set by hand for each step because FakeOwner records a zoom without carrying
        // it out. A left click at 2 must ask for 3, and at 4, the last position, for nothing.
        canvas->scaleIndex = s.index;
        click(s.type);
        // Pending events run before the check, so a zoom that was posted instead of called
        // directly would still be seen, also where none is expected.
        guiPump(20);
        if (s.zoomed < 0)
            EXPECT_TRUE(owner.zooms.empty()) << s.index;
        else
            EXPECT_EQ(std::vector<int>{s.zoomed}, owner.zooms) << s.index;
        EXPECT_EQ("Left Click to Magnify, Right Click to Shrink, to be centered over point", owner.status);
    }
    // The canvas keeps a pointer to the owner, which lives on this function's stack, so it has to
    // go before the function returns.
    canvas->Destroy();
}

TEST_F(DiagramCanvasTest, TextDrawingStatusAndJumpToLine)
{
    FakeOwner owner;
    owner.view = View("XRef");
    owner.entity = Entity("main");
    auto* canvas = new DiagramCanvas(frame_, &owner, true);
    ASSERT_EQ(DRAWING_KIND_TEXT, canvas->Kind());
    const TextGeometry& g = *canvas->text;
    ASSERT_FALSE(g.rows.empty());
    const GeometryBox& f = g.boxes[0];
    // One height serves the three zones of row 0, and x alone selects among them: just right of
    // the file box for the jump column, the middle of that box for the file, and 40 past the
    // entity box for empty space.
    int y = (f.y1 + f.y2) / 2;
    auto mouse = [&](wxEventType type, int x) {
        wxMouseEvent e(type);
        e.SetPosition(wxPoint(x, y));
        canvas->HandleMouse(e);
    };
    mouse(wxEVT_MOTION, f.x2 + 3);
    EXPECT_EQ("Left Click to Jump to Line", owner.status);
    mouse(wxEVT_MOTION, (f.x1 + f.x2) / 2);
    EXPECT_EQ(wxString::FromUTF8(("File: " + g.rows[0].fullFile).c_str()), owner.status);
    // The path shown must be absolute, because ShowTextLine passes the same string on to the owner
    // below.
    EXPECT_EQ('/', g.rows[0].fullFile[0]);
    mouse(wxEVT_MOTION, g.boxes[1].x2 + 40);
    EXPECT_EQ("Right Click over an Entity for more Options", owner.status);
    mouse(wxEVT_LEFT_DOWN, f.x2 + 3);
    EXPECT_EQ(g.rows[0].fullFile, owner.shownFile);
    // The owner gets the row of the drawing, counted from 0, while the canvas keeps the source
    // line of that row in shownLine. The two must not be mixed up.
    EXPECT_EQ(0, owner.shownRow);
    EXPECT_EQ(int(g.rows[0].line), canvas->shownLine);
    canvas->Destroy();
}

// ---- exports -----------------------------------------------------------------------

TEST_F(DiagramCanvasTest, SaveAsBitmapWritesTheDrawingsSize)
{
    DiagramCanvas* canvas = Canvas("Declaration", "main");
    std::string path = guiTempDir() + "/main.bmp";
    // Has to exist before the first save, as it collects the messages that the canvas would
    // otherwise put to the user.
    PromptLog prompts;
    ASSERT_TRUE(canvas->SaveBitmap(path, wxBITMAP_TYPE_BMP));
    EXPECT_TRUE(prompts.asked.empty());
    std::string bytes = guiReadFile(path);
    // A BMP file starts with a 14-byte file header and a 40-byte info header. More than 54 bytes
    // means that there is pixel data and that the reads at 18 and 22 stay inside the string.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ("BM", bytes.substr(0, 2));
    auto le32 = [&](size_t at) {
        // BMP numbers are little-endian. Each char goes through uint8_t first, so a byte from 0x80
        // up is not sign-extended: the bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
        return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                       uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    EXPECT_EQ(canvas->DrawingWidth(), le32(18));
    // The format allows a negative height for rows stored top-down, so the sign is ignored.
    EXPECT_EQ(canvas->DrawingHeight(), std::abs(le32(22)));

    // A file that cannot be written is reported, and nothing else happens.
    // The message names the file and says why.
    std::string missing = guiTempDir() + "/no/such/folder/x.bmp";
    EXPECT_FALSE(canvas->SaveBitmap(missing, wxBITMAP_TYPE_BMP));
    // Exactly one message: the successful save above added none, and the failure is reported once.
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_TRUE(prompts.asked[0].message.StartsWith("Failed bitmap save\n\n\"" + wxString::FromUTF8(missing) +
                                                    "\":\ncannot create a file in folder"))
        << prompts.asked[0].message;
    EXPECT_EQ("Warning", prompts.asked[0].caption);
    // The flag must be off again even after a failed export, or later text measurements would keep
    // the enlarged output sizes.
    EXPECT_FALSE(drawingOutputActive);
}

TEST_F(DiagramCanvasTest, TheClipboardReceivesThePicture)
{
    DiagramCanvas* canvas = Canvas("Invocation", "main");
    ASSERT_TRUE(canvas->CopyToClipboard());
    // The clipboard must be opened before it is queried and closed after reading, otherwise other
    // users of it stay locked out.
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    // The size in the clipboard is that of the whole drawing, not of the window that shows it.
    EXPECT_EQ(canvas->DrawingWidth(), data.GetBitmap().GetWidth());
    EXPECT_EQ(canvas->DrawingHeight(), data.GetBitmap().GetHeight());
}

TEST_F(DiagramCanvasTest, AnExportWithoutADrawingIsRefusedWithTheSizeMessage)
{
    // View "Include" does not apply to a function: no drawing, 0 x 0.
    auto* canvas = new DiagramCanvas(frame_, Entity("main"), View("Include"), nullptr);
    EXPECT_EQ(DRAWING_KIND_NONE, canvas->Kind());
    EXPECT_EQ("No Drawing available for unknown type", canvas->Title());
    PromptLog prompts;
    EXPECT_FALSE(canvas->CopyToClipboard());
    EXPECT_FALSE(canvas->SaveBitmap(guiTempDir() + "/none.bmp", wxBITMAP_TYPE_BMP));
    // One message per refused export, in call order: the clipboard's at 0, the bitmap's at 1.
    ASSERT_EQ(2u, prompts.asked.size());
    EXPECT_EQ("Can not copy to clipboard\nBitmap parameters exceed system limitations", prompts.asked[0].message);
    EXPECT_EQ("Failed bitmap save\nBitmap parameters exceed system limitations", prompts.asked[1].message);
    EXPECT_FALSE(drawingOutputActive);
}

TEST(DrawingExportLimits, SidesUpTo32000WithinOneMemoryBudget)
{
    struct Case {
        int w, h;
        bool ok;
    };
    // The sides and the area are limited separately. 32000 x 32000 has allowed sides but 1,024
    // million pixels and is refused, while 8000 x 8000 with 64 million passes; zero and negative
    // sides are refused as well.
    const Case cases[] = {{32000, 100, true}, {32001, 100, false},   {100, 32001, false},
                          {0, 10, false},     {10, 0, false},        {-5, 10, false},
                          {1, 1, true},       {32000, 32000, false}, {8000, 8000, true}};
    for (const Case& c : cases) EXPECT_EQ(c.ok, drawingBitmapSizeOk(c.w, c.h)) << c.w << " x " << c.h;
}

TEST_F(DiagramCanvasTest, TextMeasuredWhileOutputIsScaledByThePrintBoxFactor)
{
    textMeasureFont = wxFont(wxFontInfo(12).FaceName("DejaVu Serif"));
    int w = 0, h = 0, ow = 0, oh = 0;
    drawingTextExtent("Declaration of main", &w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // The flag is global and is switched by hand around a single call. It has to be reset before
    // the test ends, or text measured later would be scaled too.
    drawingOutputActive = true;
    drawingTextExtent("Declaration of main", &ow, &oh);
    drawingOutputActive = false;
    // The product is cut off, not rounded: a width of 15 gives 16.5 and thus 16.
    EXPECT_EQ(int(w * 1.1), ow);
    EXPECT_EQ(int(h * 1.1), oh);
}

// ---- the entity popup ----------------------------------------------------------------

class PopupTest : public DiagramCanvasTest {
protected:
    void SetUp() override
    {
        DiagramCanvasTest::SetUp();
        // A fresh settings object for each test, written to the temporary folder.
        settings_.reset(new SettingsFile("kenwise_c", guiTempDir()));
        SettingsFile& s = *settings_;
        // Keys are tool numbers, shared by the menu, command and parameter sections. Tool 3 gets
        // no parameters and tool 2 needs a current file, which decides below whether they are
        // enabled.
        s.WriteString("TOOL_MENU", "1", "Edit Declaration");
        s.WriteString("TOOL_MENU", "2", "At Cursor");
        s.WriteString("TOOL_MENU", "3", "Plain & Simple");
        s.WriteString("TOOL_COMMAND", "1", "editor");
        s.WriteString("TOOL_PARAMETER", "1", "$DeclFile $DeclLine");
        s.WriteString("TOOL_PARAMETER", "2", "$CurFile");
        // Here the key is the place in the popup and the value the tool number, so the order
        // becomes 3, 1, 2. In the menu a tool has the id 3000 plus its number.
        s.WriteString("POPUP_TOOL_MENU", "1", "3");
        s.WriteString("POPUP_TOOL_MENU", "2", "1");
        s.WriteString("POPUP_TOOL_MENU", "3", "2");
    }
    // The ids of the menu's items in order (separators as 0).
    static std::vector<int> Ids(wxMenu* m)
    {
        std::vector<int> ids;
        for (wxMenuItem* item : m->GetMenuItems()) ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        return ids;
    }
    std::unique_ptr<SettingsFile> settings_;
};

TEST_F(PopupTest, AFunctionsPopupHasItsViewsSourceGrepAndToolsInOrder)
{
    DiagramCanvas* canvas = Canvas("Declaration", "main");
    std::unique_ptr<wxMenu> menu(
        canvas->BuildPopupMenu(canvas->mainX1 + 3, (canvas->mainY1 + canvas->mainY2) / 2, settings_.get()));
    ASSERT_TRUE(menu);
    // -1 stands for the main node, which is not an item of any region. The popup leaves its target
    // in the globals checked here, and drawingToolCommand is given the handle from there.
    EXPECT_EQ(-1, popupItemIndex);
    EXPECT_EQ(engine::lastHandle(), popupEntityHandle);
    // A view's menu id is the base plus its view number, so the same lookup that builds a canvas
    // also finds the item.
    wxMenuItem* decl = menu->FindItem(DRAWING_POPUP_VIEW_BASE + View("Declaration"));
    ASSERT_NE(nullptr, decl);
    EXPECT_EQ("View Declaration", decl->GetItemLabelText());
    EXPECT_FALSE(HasItem(menu.get(), DRAWING_POPUP_BROWSE_CLASS));
    EXPECT_FALSE(HasItem(menu.get(), DRAWING_POPUP_BROWSE_PARENT));
    EXPECT_TRUE(menu->IsEnabled(DRAWING_POPUP_VIEW_SOURCE));
    EXPECT_EQ("Hyper Grep for \"main\"", menu->FindItem(DRAWING_POPUP_HYPER_GREP)->GetItemLabel());
    std::vector<int> ids = Ids(menu.get());
    // Guards the iterator arithmetic below, since end() - 5 would be invalid on a shorter list.
    ASSERT_GE(ids.size(), 5u);
    // The tools close the menu in "POPUP_TOOL_MENU" order: 3, 1, 2.
    std::vector<int> tail(ids.end() - 5, ids.end());
    EXPECT_EQ((std::vector<int>{DRAWING_POPUP_VIEW_SOURCE, DRAWING_POPUP_HYPER_GREP, 3003, 3001, 3002}), tail);
    // wxWidgets takes a single ampersand in a menu label as the mark of a shortcut letter, so it
    // is doubled; GetItemLabel returns the raw text with both.
    EXPECT_EQ("Plain && Simple", menu->FindItem(3003)->GetItemLabel());
    EXPECT_TRUE(menu->IsEnabled(3003)) << "no template";
    EXPECT_TRUE(menu->IsEnabled(3001)) << "$D with a source file";
    EXPECT_FALSE(menu->IsEnabled(3002)) << "$C has no current position on a drawing";

    // The tool's arguments: the declaration's file and line, each one word.
    std::string command;
    std::vector<std::string> args;
    ASSERT_TRUE(drawingToolCommand(*settings_, 1, popupEntityHandle, &command, &args));
    EXPECT_EQ("editor", command);
    ASSERT_EQ(2u, args.size());
    // Just the end of the path is checked, because the folder of the sample differs between
    // machines.
    EXPECT_NE(std::string::npos, args[0].find("/src/main.c"));
    EXPECT_EQ("16", args[1]);

    // Empty space: no menu.
    EXPECT_EQ(nullptr, canvas->BuildPopupMenu(1, 1, settings_.get()));
}

TEST_F(PopupTest, AMacroNodeHasNoClassItemsAndAClassHas)
{
    DiagramCanvas* canvas = Canvas("Declaration", "main");
    // Ends both loops: the break leaves the inner one, and the outer one tests the flag. Without
    // the final check on it, a drawing without macros would pass unseen.
    bool sawMacro = false;
    for (size_t r = 0; r < canvas->regions.size() && !sawMacro; ++r)
        for (size_t i = 0; i < canvas->regions[r].nodes.size(); ++i) {
            const GeometryNode& n = canvas->regions[r].nodes[i];
            if (n.shape != SHAPE_HEXAGON) continue;  // the macros' shape
            std::unique_ptr<wxMenu> menu(
                canvas->BuildPopupMenu((n.px1 + n.px2) / 2, (n.py1 + n.py2) / 2, settings_.get()));
            ASSERT_TRUE(menu);
            // The index counts within the region, as i does, and not over the whole drawing.
            EXPECT_EQ(int(i), popupItemIndex);
            EXPECT_FALSE(HasItem(menu.get(), DRAWING_POPUP_BROWSE_CLASS));
            EXPECT_FALSE(HasItem(menu.get(), DRAWING_POPUP_BROWSE_PARENT));
            EXPECT_TRUE(HasItem(menu.get(), DRAWING_POPUP_VIEW_SOURCE));
            EXPECT_EQ("Hyper Grep for \"" + n.name + "\"",
                      std::string(menu->FindItem(DRAWING_POPUP_HYPER_GREP)->GetItemLabel().utf8_str()));
            sawMacro = true;
            break;
        }
    EXPECT_TRUE(sawMacro);

    DiagramCanvas* cls = Canvas("Declaration", "Shape");
    ASSERT_EQ(DRAWING_KIND_DECL, cls->Kind());
    // Null settings are allowed and simply leave no source for tool items; the class items don't
    // depend on them.
    std::unique_ptr<wxMenu> menu(cls->BuildPopupMenu(cls->mainX1 + 3, cls->mainY1 + 3, nullptr));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(HasItem(menu.get(), DRAWING_POPUP_BROWSE_CLASS));
}

TEST_F(PopupTest, TextAndTreePopupsNameTheEntityUnderTheMouse)
{
    DiagramCanvas* text = Canvas("XRef", "main");
    const TextGeometry& g = *text->text;
    ASSERT_FALSE(g.rows.empty());
    // Box 1 is the entity of row 0 and box 0, used further down, its file, so one row provides
    // both kinds of popup.
    const GeometryBox& e = g.boxes[1];
    std::unique_ptr<wxMenu> menu(text->BuildPopupMenu((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2, nullptr));
    ASSERT_TRUE(menu);
    EXPECT_EQ("Hyper Grep for \"" + g.rows[0].entity + "\"",
              std::string(menu->FindItem(DRAWING_POPUP_HYPER_GREP)->GetItemLabel().utf8_str()));
    const GeometryBox& f = g.boxes[0];
    // reset deletes the previous menu, which BuildPopupMenu had handed over to the caller.
    menu.reset(text->BuildPopupMenu((f.x1 + f.x2) / 2, (f.y1 + f.y2) / 2, nullptr));
    ASSERT_TRUE(menu) << "the file of a row";
    EXPECT_EQ("Hyper Grep for \"" + g.rows[0].shortFile + "\"",
              std::string(menu->FindItem(DRAWING_POPUP_HYPER_GREP)->GetItemLabel().utf8_str()));

    DiagramCanvas* tree = Canvas("Invocation", "main");
    ASSERT_GT(tree->tree->nodes.size(), 1u);
    const GeometryNode& n = tree->tree->nodes[1];
    menu.reset(tree->BuildPopupMenu((n.px1 + n.px2) / 2, (n.py1 + n.py2) / 2, nullptr));
    ASSERT_TRUE(menu);
    std::string label(menu->FindItem(DRAWING_POPUP_HYPER_GREP)->GetItemLabel().utf8_str());
    // A node's name may span several lines, and the first is what must appear in the label.
    // Without a line break find returns npos, and substr then yields the whole name.
    EXPECT_NE(std::string::npos, label.find(n.name.substr(0, n.name.find('\n')))) << label;
}

TEST(DrawingPopupLabels, AnAmpersandIsDoubledInTheGrepItem)
{
    EXPECT_EQ("Hyper Grep for \"a&&b\"", drawingGrepLabel("a&b"));
    // Each ampersand is doubled on its own, so two become four.
    EXPECT_EQ("Hyper Grep for \"operator&&&&\"", drawingGrepLabel("operator&&"));
}

}  // namespace

namespace {

// A function with many locals and callees makes a Declaration drawing far
// taller than its window, its root box as tall as the drawing.
class TallDrawingTest : public DrawingWindowTest {
protected:
    static void SetUpTestSuite()
    {
        // Kept in a static pointer because the suite's set-up and tear-down are static and the
        // folder must outlive the single tests.
        folder_ = new testfs::TempFolder("kwtall.");
        std::string text;
        // Writes callee0 to callee79, each with its own one-line body. tall then calls them one by
        // one into 80 locals, which gives its drawing 80 callees and 80 locals to stack.
        for (int i = 0; i < 80; ++i) text += "int callee" + std::to_string(i) + "(int x) { return x + " + std::to_string(i) + "; }\n";
        text += "int tall(int n)\n{\n";
        for (int i = 0; i < 80; ++i) text += "    int local" + std::to_string(i) + " = callee" + std::to_string(i) + "(n);\n";
        // local0 is written outside the loop, which starts at 1, so that no plus sign stands in
        // front of the first term.
        text += "    return local0";
        for (int i = 1; i < 80; ++i) text += " + local" + std::to_string(i);
        // top_caller gives the drawing a caller row as well, the one that should be visible along
        // with the root's name.
        text += ";\n}\nint top_caller(void) { return tall(1); }\n";
        testfs::RunResult r = testfs::kencAnalyseFiles(*folder_, {{"tall.c", text}}, "tall");
        ASSERT_EQ(0, r.status) << r.out << r.err;
        ASSERT_EQ("", OpenEngine(folder_->file("tall.kdb")));
    }
    static void TearDownTestSuite()
    {
        // Runs before the folder is deleted, because the engine still has the database inside it
        // open.
        DrawingWindowTest::TearDownTestSuite();
        delete folder_;
        folder_ = nullptr;
    }
    static testfs::TempFolder* folder_;
};

testfs::TempFolder* TallDrawingTest::folder_ = nullptr;

TEST_F(TallDrawingTest, OpensWithTheRootsNameInViewAndCtrlHomeGoesToTheTopLeft)
{
    DrawingFrame* f = drawingOpenWindow(engine::viewByName("Declaration"), drawingTestEntity("tall"));
    ASSERT_TRUE(guiPumpUntil([&] { return f->IsShownOnScreen(); }));
    guiPump(100);
    DiagramCanvas* c = f->Canvas();
    ASSERT_EQ(DRAWING_KIND_DECL, c->Kind());
    // Without this height a window that opens at the top would show the name anyway, and the
    // position checks below would prove nothing.
    ASSERT_GT(c->DrawingHeight(), 3 * c->GetClientSize().y) << "the drawing must be taller than its window";
    EXPECT_NE(std::string::npos, c->mainName.find("tall")) << c->mainName;
    // Refresh marks the canvas and Update paints it right away, so the text position read next
    // belongs to a finished painting.
    c->Refresh();
    c->Update();
    guiPump(50);
    // The root's name lies within the canvas, and the caller's row with it.
    int nameY = c->mainTextY - c->YOffset();
    EXPECT_GE(nameY, 0);
    // The 20 pixels keep room below the position, so the name is not cut off at the bottom edge.
    EXPECT_LT(nameY, c->GetClientSize().y - 20);
    guiSaveWindowPicture(f, "drawingframe_tall_declaration");

    // Scrolled far down, Ctrl+Home on the canvas brings back the top left.
    f->ScrollByWheel(false, 40);
    f->ScrollByWheel(true, 5);
    int h = 0, v = 0, t = 0;
    f->ScrollPositions(&h, &v, &t);
    // The view must really have left the top, or Ctrl+Home would have nothing to undo.
    ASSERT_GT(v, 0);
    wxUIActionSimulator sim;
    // Puts the pointer 5 pixels inside the canvas's lower right corner, in screen coordinates as
    // the simulator expects them.
    sim.MouseMove(c->GetScreenRect().GetLeftTop() + wxPoint(c->GetClientSize().x - 5, c->GetClientSize().y - 5));
    guiPump(30);
    // Simulated keys go to the window with the focus, so the canvas needs it before the key is
    // sent.
    c->SetFocus();
    guiPump(30);
    sim.KeyDown(WXK_HOME, wxMOD_CONTROL);
    sim.KeyUp(WXK_HOME, wxMOD_CONTROL);
    // Simulated keys arrive through the event queue, not during the call. The condition therefore
    // reads the positions afresh each time, and a failure prints the last values read.
    EXPECT_TRUE(guiPumpUntil([&] {
        f->ScrollPositions(&h, &v, &t);
        return h == 0 && v == 0;
    })) << h << "," << v;
    c->Refresh();
    c->Update();
    guiPump(50);
    // The frame's scroll positions and the canvas's offsets are separate values; the drawing is
    // back at its top left when both have returned to 0.
    EXPECT_EQ(0, c->XOffset());
    EXPECT_EQ(0, c->YOffset());
}

}  // namespace
