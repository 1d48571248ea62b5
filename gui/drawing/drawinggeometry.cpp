/*
 * Builders copy the engine's layout of a declaration region, a tree or a text listing into
 * records, and the rest of the code works from those copies alone. Boxes are stored in drawing
 * coordinates; painting subtracts the scroll offsets, while hit tests expect points that already
 * have them added. A highlight call runs a hit test and stores an index, which the next paint
 * turns into another text colour. Pens, brushes and colours come by number from the shared
 * palette, and several painting helpers rely on the brush or pen that the step before them left
 * set.
 */
#include "gui/guipch.h"

#include "gui/drawing/drawinggeometry.h"

#include "diagrams/decl.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "gui/main/guiplatform.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// ---- palette ------------------------------------------------------------------

namespace {

// The global is tested at every call, so a palette set later takes over at the next lookup. The
// defaults are built at the first lookup without one and then kept until the program ends.
ColourPalette& geometryPalette()
{
    if (colourPalette) return *colourPalette;
    static std::unique_ptr<ColourPalette> defaults(new ColourPalette);
    return *defaults;
}

}  // namespace

const wxPen& drawingPen(int n)
{
    const wxPen* p = geometryPalette().Pen(n);
    return p ? *p : *wxBLACK_PEN;
}

const wxBrush& drawingBrush(int n)
{
    const wxBrush* b = geometryPalette().Brush(n);
    return b ? *b : *wxWHITE_BRUSH;
}

// Beyond the null test of the pens and brushes, a colour must also be valid: an entry that exists
// but fails IsOk() gives black too.
const wxColour& drawingColour(int n)
{
    const wxColour* c = geometryPalette().Colour(n);
    return c && c->IsOk() ? *c : *wxBLACK;
}

// The result has one piece more than the text has newlines and is never empty: "a\n\nb" gives "a",
// "", "b", "a\n" gives "a", "", and an empty text gives one empty piece.
std::vector<std::string> geometryLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        // When the newline is the last character, start becomes text.size(). substr() still
        // accepts that position and returns the empty last piece.
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

namespace {

// These are lookup keys and must agree with the palette's own numbering. A number for which the
// palette returns null raises no error; it just shows as a black pen, white brush or black text.
enum {
    COLOUR_FIREBRICK = 1,
    COLOUR_BLUE = 2,
    COLOUR_GREEN = 3,
    COLOUR_BLACK = 4,
    COLOUR_HIGHLIGHT = 15,
    PEN_FIREBRICK = 35,
    PEN_NAVY = 36,
    PEN_NAVY_DASHED = 37,
    PEN_NAVY_DOTTED = 38,
    PEN_RED = 41,
    BRUSH_RED = 57,
    BRUSH_NAVY = 58,
    BRUSH_FIREBRICK = 59,
    BRUSH_WHITE = 60
};

wxString geometryText(const std::string& s) { return guiString(s); }

// The edge test: some end of the line lies on each side of every window
// border it could cross.
bool edgeVisible(const wxPoint& first, const wxPoint& last, int W, int H)
{
    // Only the two ends are compared, so the test may pass a line that misses the window: in a 100
    // by 100 window, (-60, 10) to (10, -60) passes although it runs outside the corner. That costs
    // one needless draw.
    return (first.x >= 0 || last.x >= 0) && (first.x <= W || last.x <= W) && (first.y >= 0 || last.y >= 0) &&
           (first.y <= H || last.y <= H);
}

// Puts the white brush back afterwards, because outline() fills plain shapes with whatever brush
// is set; without this the next node would be filled in the arrow's colour.
void triangle(wxDC& dc, wxPoint tip, wxPoint a, wxPoint b)
{
    wxPoint points[3] = {tip, a, b};
    dc.SetBrush(drawingBrush(BRUSH_FIREBRICK));
    dc.DrawPolygon(3, points);
    dc.SetBrush(drawingBrush(BRUSH_WHITE));
}

void drawLines(wxDC& dc, int x, int y, const std::string& text, int lh)
{
    std::vector<std::string> lines = geometryLines(text);
    // Empty lines are not drawn but still take their height, since y comes from the index:
    // "a\n\nb" with lh = 12 puts "b" at y + 24.
    for (size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty()) dc.DrawText(geometryText(lines[k]), x, y + static_cast<int>(k) * lh);
}

// Draws with the caller's pen and brush, so both must be set before the call. Where the brush
// changes, it is white again before the main shape is drawn. A shape without a case, such as
// SHAPE_NONE, draws nothing, and the node shows only its texts.
void outline(wxDC& dc, const GeometryNode& n, int bx1, int by1, int bx2, int by2, const DrawingShapeSizes& s)
{
    int w = bx2 - bx1, h = by2 - by1, ym = (by1 + by2) / 2;
    int D = s.dbl;
    switch (n.shape) {
    case SHAPE_HEXAGON:
    case SHAPE_HEXARECTANGLE: {
        // The filled rectangle goes first and the white hexagon over it, so that only the four cut
        // corners keep the navy fill.
        if (n.shape == SHAPE_HEXARECTANGLE) {
            dc.SetBrush(drawingBrush(BRUSH_NAVY));
            dc.DrawRectangle(bx1, by1, w, h);
            dc.SetBrush(drawingBrush(BRUSH_WHITE));
        }
        int X = s.hex;
        // The left and right tips sit at half height and the other corners are cut in by X. A box
        // from (0, 0) to (60, 20) with X = 8 gives (0, 10), (8, 0), (52, 0), (60, 10), (52, 20),
        // (8, 20).
        wxPoint p[6] = {{bx1, ym}, {bx1 + X, by1}, {bx2 - X, by1}, {bx2, ym}, {bx2 - X, by2}, {bx1 + X, by2}};
        dc.DrawPolygon(6, p);
        // The inner outline must follow the outer one: both are filled, so in the other order the
        // outer polygon would cover the inner.
        if (n.isDouble) {
            wxPoint q[6] = {{bx1 + D, ym}, {bx1 + X + D, by1 + D}, {bx2 - X - D, by1 + D},
                            {bx2 - D, ym}, {bx2 - X - D, by2 - D}, {bx1 + X + D, by2 - D}};
            dc.DrawPolygon(6, q);
        }
        break;
    }
    case SHAPE_OCTAGON:
    case SHAPE_OCTARECTANGLE: {
        if (n.shape == SHAPE_OCTARECTANGLE) {
            dc.SetBrush(drawingBrush(BRUSH_NAVY));
            dc.DrawRectangle(bx1, by1, w, h);
            dc.SetBrush(drawingBrush(BRUSH_WHITE));
        }
        int O = s.oct;
        wxPoint p[8] = {{bx1 + O, by1}, {bx2 - O, by1}, {bx2, by1 + O}, {bx2, by2 - O},
                        {bx2 - O, by2}, {bx1 + O, by2}, {bx1, by2 - O}, {bx1, by1 + O}};
        dc.DrawPolygon(8, p);
        if (n.isDouble) {
            // Each straight side moves in by D but keeps its ends' other coordinate. With O = 8
            // and D = 3, in a box at the origin, the outer top-left corner runs from (8, 0) to (0,
            // 8) and the inner one from (8, 3) to (3, 8).
            wxPoint q[8] = {{bx1 + O, by1 + D}, {bx2 - O, by1 + D}, {bx2 - D, by1 + O}, {bx2 - D, by2 - O},
                            {bx2 - O, by2 - D}, {bx1 + O, by2 - D}, {bx1 + D, by2 - O}, {bx1 + D, by1 + O}};
            dc.DrawPolygon(8, q);
        }
        break;
    }
    case SHAPE_OVAL:
        // The radius is a quarter of the height, and the inner outline takes a quarter of its own
        // smaller height. Dividing by 4.0 keeps the fraction that integer division would drop.
        dc.DrawRoundedRectangle(bx1, by1, w, h, h / 4.0);
        if (n.isDouble) dc.DrawRoundedRectangle(bx1 + D, by1 + D, w - 2 * D, h - 2 * D, (h - 2 * D) / 4.0);
        break;
    case SHAPE_PARALLELOGRAM: {
        int P = s.para;
        // The slant reaches P past the box on both sides: for a box from x = 0 to 60 with P = 8,
        // the top edge runs from 8 to 68 and the bottom from -8 to 52. Hit tests use the plain
        // box, so the protruding tips do not react.
        wxPoint p[4] = {{bx1 + P, by1}, {bx2 + P, by1}, {bx2 - P, by2}, {bx1 - P, by2}};
        dc.DrawPolygon(4, p);
        // The height is a divisor below, so a box without height gets the outer line only.
        if (n.isDouble && h > 0) {
            int e = P * (h - 2 * D) / h - P;
            wxPoint q[4] = {{p[0].x + e + P, p[0].y + P},
                            {p[1].x + e - P, p[1].y + P},
                            {p[2].x - (e + P), p[2].y - P},
                            {p[3].x - (e - P), p[3].y - P}};
            dc.DrawPolygon(4, q);
        }
        break;
    }
    case SHAPE_RECTANGLE:
        dc.DrawRectangle(bx1, by1, w, h);
        if (n.isDouble) dc.DrawRectangle(bx1 + D, by1 + D, w - 2 * D, h - 2 * D);
        break;
    default: break;
    }
}

// With strict comparisons two boxes that share an edge never both match, and a box less than 2
// pixels wide or high can't be hit at all.
bool inside(int x, int y, int x1, int y1, int x2, int y2) { return x1 < x && x < x2 && y1 < y && y < y2; }

}  // namespace

// ---- building -------------------------------------------------------------------

NodeGeometry::NodeGeometry(int r, int mx1, int, int my1)
{
    // The count is only an upper limit. Reading stops at the first node GetRegionNode refuses, so
    // nodes may end up shorter.
    int count = GetRegionNodeCount(r);
    GetRegionOrigin(r, &originX, &originY);
    int points = GetRegionLine(r, connectorX, connectorY);
    // The coordinate arrays hold four entries, so a count outside 0 to 4 is taken as no connector.
    // The arrays themselves stay in the record, as Paint reads entries 2 and 3 even when connector
    // is empty.
    if (points < 0 || points > 4) points = 0;
    for (int i = 0; i < points; ++i)
        connector.push_back({static_cast<float>(connectorX[i]), static_cast<float>(connectorY[i])});
    arrows = GetRegionArrows(r);
    arrowEnd = GetRegionArrowEnd(r);
    GetRegionArrowPoint(r, &arrowX, &arrowY);
    for (int j = 1; j <= count; ++j) {
        GeometryNode n;
        char* name = nullptr;
        int isDouble = 0, style = STYLE_SOLID;
        unsigned char slash = 0;
        if (!GetRegionNode(r, j, &n.x1, &n.y1, &n.x2, &n.y2, &n.textX, &n.textY, &n.shape, &name, &isDouble, &slash,
                           &style))
            break;
        n.name = name ? name : "";
        n.isDouble = isDouble != 0;
        n.slash = slash != 0;
        n.style = style;
        n.engineNode = j;
        // Outer regions have their origin in drawing coordinates; the inner
        // ones (5 to 10) lie inside the main box, their origin relative to
        // its top-left corner, on either side.
        if (r <= 4) {
            n.px1 = originX + n.x1;
            n.py1 = originY + n.y1;
        } else {
            // With mx1 = 100, originX = 20 and n.x1 = 5 the left edge lands at 125; in an outer
            // region the same values give 25.
            n.px1 = mx1 + originX + n.x1;
            n.py1 = my1 + originY + n.y1;
        }
        n.px2 = n.px1 + (n.x2 - n.x1);
        n.py2 = n.py1 + (n.y2 - n.y1);
        nodes.push_back(std::move(n));
    }
    engine::EngineText t;
    if (RegionIsVisible(r, t.Slot(), &titleX, &titleY)) {
        // A visible region can come without a text. hasTitle then stays false and Paint leaves the
        // title out.
        hasTitle = t.Get() != nullptr;
        if (t.Get()) title = t.Str();
        if (r > 4) {
            titleX += mx1;
            titleY += my1;
        }
    }
}

NodeGeometry NodeGeometry::Tree()
{
    NodeGeometry g;
    int count = GetTreeNodeCount();
    int edgeCount = GetTreeRelationCount();
    g.arrowDir = GetTreeArrowDir();
    // Hidden and collapsed nodes take no position; the engine's number is
    // kept with each node so that its entity can be asked for later.
    for (int k = 1; static_cast<int>(g.nodes.size()) < count && k <= TREE_MAX_NODES; ++k) {
        GeometryNode n;
        char* name = nullptr;
        int isDouble = 0, style = STYLE_SOLID;
        unsigned char slash = 0;
        // A refused number is skipped, not the end as in a region. If the count is 3 and number 2
        // is refused, positions 0, 1 and 2 hold engine numbers 1, 3 and 4, so an index into nodes
        // must go through engineNode before it is used with the engine.
        if (!GetTreeNode(k, &n.x1, &n.y1, &n.x2, &n.y2, &n.textX, &n.textY, &n.shape, &name, &isDouble, &slash, &style))
            continue;
        n.name = name ? name : "";
        n.isDouble = isDouble != 0;
        n.slash = slash != 0;
        n.style = style;
        n.engineNode = k;
        // Tree boxes need no shift, so the placed box equals the engine's. Filling it lets Paint
        // and HitNode treat trees and regions alike.
        n.px1 = n.x1;
        n.py1 = n.y1;
        n.px2 = n.x2;
        n.py2 = n.y2;
        // Items are asked for by the engine's number k, not by the node's position in the vector,
        // which may be lower.
        int items = GetParameterCount(k);
        for (int b = 1; b <= items; ++b) {
            GeometryItem item;
            engine::EngineText t;
            if (!GetParameter(k, b, &item.x, &item.y, t.Slot())) continue;
            item.text = t.Str();
            n.items.push_back(std::move(item));
        }
        g.nodes.push_back(std::move(n));
    }
    for (int e = 1; static_cast<int>(g.edges.size()) < edgeCount && e <= TREE_MAX_NODES; ++e) {
        int x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
        int points = GetTreeRelationLine(e, x, y);
        // A negative result skips the number without counting it. Zero points still make an edge
        // that counts towards edgeCount; Paint passes over it.
        if (points < 0) continue;
        GeometryEdge edge;
        for (int i = 0; i < points && i < 4; ++i)
            edge.points.push_back({static_cast<float>(x[i]), static_cast<float>(y[i])});
        g.edges.push_back(std::move(edge));
    }
    return g;
}

// ---- painting a node record -------------------------------------------------------

void NodeGeometry::Paint(wxDC& dc, const DrawingPaintState& s, int r)
{
    // Tree edges are painted before the nodes, so that the shapes cover the lines where they
    // overlap. In a region each node is followed by its share of the connector, and that step
    // rewrites the last two connector points, which is why painting changes the record.
    const int X = s.xOffset, Y = s.yOffset, W = s.width, H = s.height;
    const int AL = s.shapes.arrowLength, AW = s.shapes.arrowWidth;
    const int lh = std::max(1, static_cast<int>(s.lineHeight));
    // The cast comes before the subtraction so that rounding does not depend on scrolling. For x =
    // 10.6 and X = 20 this gives -10; casting the difference -9.4 would give -9, and points would
    // shift by a pixel as they pass the window's edge.
    auto dev = [&](float x, float y) { return wxPoint(static_cast<int>(x) - X, static_cast<int>(y) - Y); };

    if (r < 0) {
        dc.SetPen(drawingPen(PEN_FIREBRICK));
        for (const GeometryEdge& e : edges) {
            if (e.points.empty()) continue;
            std::vector<wxPoint> p;
            for (const GeometryPoint& q : e.points) {
                wxPoint d = dev(q.x, q.y);
                // On screen, far points are pulled in to 100 pixels beyond the window: with W =
                // 800, x = 5000 becomes 900. They stay outside, so edgeVisible() gives the same
                // answer as before.
                if (!s.output) d.x = std::min(std::max(d.x, -100), W + 100);
                p.push_back(d);
            }
            if (!s.output && !edgeVisible(p.front(), p.back(), W, H)) continue;
            dc.DrawLines(static_cast<int>(p.size()), p.data());
            // Only edges of four points carry an arrowhead. For a downward tip at (50, 40) with AL
            // = 8 and AW = 4 the base runs from (46, 32) to (54, 32); otherwise the head sits at
            // the first point with its base below.
            if (p.size() == 4) {
                if (arrowDir == TREE_ARROW_DOWN) {
                    wxPoint tip = p.back();
                    triangle(dc, tip, {tip.x - AW, tip.y - AL}, {tip.x + AW, tip.y - AL});
                } else {
                    wxPoint tip = p.front();
                    triangle(dc, tip, {tip.x - AW, tip.y + AL}, {tip.x + AW, tip.y + AL});
                }
            }
        }
        dc.SetPen(drawingPen(PEN_NAVY));
    }

    // Teeth are the short horizontal lines, one per node, between the connector's last two x
    // values at the node's middle height. Only regions 0 to 4 with arrows == 2 have them.
    bool teeth = r >= 0 && r < 5 && arrows == 2;
    wxPoint firstTooth[2];
    bool haveFirstTooth = false;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const GeometryNode& n = nodes[i];
        int bx1 = n.px1 - X, by1 = n.py1 - Y, bx2 = n.px2 - X, by2 = n.py2 - Y;
        // This culls the node's shape and texts only. The connector parts below have their own
        // tests, because they may cross the window while their node lies outside it.
        bool visible = s.output || (bx1 < W && bx2 > 0 && by1 < H && by2 > 0);
        if (visible) {
            // An unlisted style keeps the pen already set. The pen is put back to navy after the
            // edges and after each region node for that reason.
            if (n.style == STYLE_SOLID)
                dc.SetPen(drawingPen(PEN_NAVY));
            else if (n.style == STYLE_DASHED)
                dc.SetPen(drawingPen(PEN_NAVY_DASHED));
            else if (n.style == STYLE_DOTTED)
                dc.SetPen(drawingPen(PEN_NAVY_DOTTED));
            outline(dc, n, bx1, by1, bx2, by2, s.shapes);
            dc.SetTextForeground(drawingColour(static_cast<int>(i) == highlighted ? COLOUR_HIGHLIGHT : COLOUR_BLACK));
            drawLines(dc, bx1 + n.textX, by1 + n.textY, n.name, lh);
            // Back to black at once, so that the highlight marks the name and not the items or the
            // title drawn after it.
            dc.SetTextForeground(drawingColour(COLOUR_BLACK));
            if (n.slash) {
                // The plain pen is set again so that a dashed or dotted box still gets the
                // ordinary pen for its slash.
                dc.SetPen(drawingPen(PEN_NAVY));
                dc.DrawLine(bx1, by2, bx2, by1);
            }
            for (const GeometryItem& item : n.items) drawLines(dc, bx1 + item.x, by1 + item.y, item.text, lh);
        }
        if (r < 0) continue;

        // The region's connector parts, once per node.
        dc.SetPen(drawingPen(PEN_FIREBRICK));
        int x3 = connectorX[2], x4 = connectorX[3];
        int ym = (n.py1 + n.py2) / 2;
        wxPoint tooth[2] = {dev(x3, ym), dev(x4, ym)};
        if (teeth) {
            if (s.output || edgeVisible(tooth[0], tooth[1], W, H)) dc.DrawLine(tooth[0], tooth[1]);
            if (!haveFirstTooth) {
                firstTooth[0] = tooth[0];
                firstTooth[1] = tooth[1];
                haveFirstTooth = true;
            }
        }
        // Without an arrow point of its own, the region gets a head at the x4 end of each tooth,
        // pointing away from x3. With no scrolling, x3 = 100, x4 = 80 and AL = 8 put the tip at 80
        // and the base at 88, so it points left.
        if (arrows == 2 && arrowX == 0 && arrowY == 0 && (arrowEnd == 2 || arrowEnd == 4)) {
            wxPoint tip = tooth[1];
            int bx = x4 - x3 < 0 ? tip.x + AL : tip.x - AL;
            if (s.output || edgeVisible(tip, wxPoint(bx, tip.y), W, H))
                triangle(dc, tip, {bx, tip.y - AW}, {bx, tip.y + AW});
        }
        // The point (0, 0) means there is none. Here the base lies on the opposite side from the
        // case above, so the head points from x4 towards x3.
        if (arrowX != 0 || arrowY != 0) {
            wxPoint tip = dev(arrowX, arrowY);
            int bx = x4 - x3 < 0 ? tip.x - AL : tip.x + AL;
            if (s.output || edgeVisible(tip, wxPoint(bx, tip.y), W, H))
                triangle(dc, tip, {bx, tip.y - AW}, {bx, tip.y + AW});
        }
        // The title once, with the first node: drawn again at the same place
        // it only darkens its anti-aliased edges.
        if (hasTitle && i == 0) {
            int tx = titleX - X, ty = titleY - Y;
            // The title's width is not measured; a margin of 200 pixels is allowed instead. A
            // title starting at tx = -150 is still drawn, one at -201 is not.
            if (s.output || (tx + 200 >= 0 && tx - 200 <= W && ty >= 0 && ty <= H)) drawLines(dc, tx, ty, title, lh);
        }
        if (!connector.empty()) {
            if (teeth && connector.size() == 4) {
                // The connector's last segment moves to the node in turn,
                // so that one line reaches every node of the region.
                float y4 = connector[3].y;
                // Take nodes at heights 20, 50 and 80 and a last segment at 50. Node one lies
                // above it, so the segment goes to the first tooth at 20, then moves down to 50
                // and 80. The next paint finds it at 80, and the first node sends it back to 20.
                if (ym > y4) {
                    connector[2] = {static_cast<float>(x3), static_cast<float>(ym)};
                    connector[3] = {static_cast<float>(x4), static_cast<float>(ym)};
                } else if (ym < y4 && haveFirstTooth) {
                    // The tooth was kept in window coordinates, so the offsets are added back. The
                    // connector outlives this paint, and the next one may have other offsets.
                    connector[2] = {static_cast<float>(firstTooth[0].x + X), static_cast<float>(firstTooth[0].y + Y)};
                    connector[3] = {static_cast<float>(firstTooth[1].x + X), static_cast<float>(firstTooth[1].y + Y)};
                }
            }
            std::vector<wxPoint> p;
            for (const GeometryPoint& q : connector) p.push_back(dev(q.x, q.y));
            if (s.output || edgeVisible(p.front(), p.back(), W, H)) dc.DrawLines(static_cast<int>(p.size()), p.data());
        }
        dc.SetPen(drawingPen(PEN_NAVY));
    }
}

// ---- hit tests on a node record -----------------------------------------------------

bool NodeGeometry::HitNode(int x, int y, int* index, std::string* name) const
{
    // The first match in node order wins. Either output may be null, and on a miss both are left
    // untouched.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const GeometryNode& n = nodes[i];
        if (inside(x, y, n.px1, n.py1, n.px2, n.py2)) {
            if (index) *index = static_cast<int>(i);
            if (name) *name = n.name;
            return true;
        }
    }
    return false;
}

bool NodeGeometry::HighlightNode(int x, int y)
{
    int i = -1;
    bool hit = HitNode(x, y, &i, nullptr);
    // The index is a position in nodes, not the engine's number, and is compared with the loop
    // index in Paint.
    highlighted = hit ? i : -1;
    return hit;
}

bool NodeGeometry::ClearHighlight()
{
    bool had = highlighted != -1;
    highlighted = -1;
    return had;
}

// ---- text drawings ----------------------------------------------------------------

std::string TextGeometry::ShortFileName(const std::string& full)
{
    // Both separators count, whichever comes last: "c:\src/main.c" gives "main.c". Without a
    // separator a drive prefix is still removed, so "c:main.c" gives "main.c" too, and a name
    // ending in a separator gives an empty text.
    size_t cut = full.find_last_of("/\\");
    if (cut != std::string::npos) return full.substr(cut + 1);
    if (full.size() >= 2 && full[1] == ':' &&
        ((full[0] >= 'a' && full[0] <= 'z') || (full[0] >= 'A' && full[0] <= 'Z')))
        return full.substr(2);
    return full;
}

// Works in two passes, because a column's position depends on the widest text of the columns
// before it: the first pass copies and measures all rows, the second places their boxes.
TextGeometry::TextGeometry(wxDC& dc, int n, int cw, int lh)
{
    charWidth = cw > 0 ? cw : 1;
    lineHeight = lh > 0 ? lh : 1;
    engine::EngineText in;
    get_TextDrawingIntro(in.Slot());
    intro = in.Str();
    size_t longest = 0, length = 0;
    int lines = 0;
    for (char c : intro) {
        if (c == '\n') {
            if (length > longest) longest = length;
            ++lines;
            length = 1;  // the newline before the next line counts
        } else {
            ++length;
        }
    }
    // For an intro of two lines, each ended by a newline, this is 4. Paint starts the intro one
    // line down, so one line stays free above it and one below; with a line height of 15 the first
    // row is at y = 60.
    introHeight = lines + 2;
    width = static_cast<int>(longest + 10) * charWidth;
    // Returns only here, so that a drawing without rows still has its width and intro height.
    if (n < 1) return;

    int wE = 0, wF = 0, wK = 0;
    uint32_t L = 0;
    for (int i = 1; i <= n; ++i) {
        uint32_t line = 0;
        const char *kind = nullptr, *file = nullptr, *entity = nullptr, *text = nullptr;
        if (!get_TextDrawingLine(i, &line, &kind, &file, &entity, &text)) break;
        GeometryRow row;
        row.kind = kind ? kind : "";
        row.entity = entity ? entity : "";
        row.line = line;
        row.fullFile = file ? file : "";
        row.shortFile = ShortFileName(row.fullFile);
        wxCoord w = 0, h = 0;
        // Measured through the same conversion that Paint draws with, so that the column widths
        // fit the drawn text.
        dc.GetTextExtent(geometryText(row.entity), &w, &h);
        wE = std::max(wE, static_cast<int>(w));
        dc.GetTextExtent(geometryText(row.shortFile), &w, &h);
        wF = std::max(wF, static_cast<int>(w));
        dc.GetTextExtent(geometryText(row.kind), &w, &h);
        wK = std::max(wK, static_cast<int>(w));
        L = std::max(L, line);
        rows.push_back(std::move(row));
    }
    char digits[16];
    // snprintf returns the number of characters, here the digits of the largest line number: 1234
    // gives 4. A 32-bit value has at most 10 digits, so the buffer is large enough.
    int d = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(L));
    int y0 = introHeight * lineHeight;
    for (size_t i = 0; i < rows.size(); ++i) {
        GeometryRow& row = rows[i];
        row.kindX = 10 * charWidth;
        row.y = y0 + static_cast<int>(i) * lineHeight;
        GeometryBox file, entity;
        file.y1 = entity.y1 = row.y;
        file.y2 = entity.y2 = row.y + lineHeight;
        // With charWidth 8, widths wK = 40, wF = 100, wE = 60 and d = 3, kindX is 80, the file box
        // runs from 200 to 324 and the entity box from 444 to 504, and the drawing is at least 584
        // wide. Boxes are as wide as the column, so a point to the right of a short name still
        // hits it.
        file.x1 = row.kindX + wK + 10 * charWidth;
        file.x2 = file.x1 + wF + 3 * charWidth;
        entity.x1 = file.x2 + (d + 12) * charWidth;
        entity.x2 = entity.x1 + wE;
        width = std::max(width, entity.x2 + 10 * charWidth);
        // The order is fixed: HitFile walks the even boxes, HitEntity the odd ones, and both take
        // the row as index / 2.
        boxes.push_back(file);
        boxes.push_back(entity);
    }
}

void TextGeometry::Paint(wxDC& dc, const DrawingPaintState& s)
{
    const int X = s.xOffset, Y = s.yOffset;
    double lh = s.lineHeight >= 1 ? s.lineHeight : 1;
    int L = static_cast<int>(lh);
    dc.SetTextForeground(drawingColour(COLOUR_FIREBRICK));
    std::vector<std::string> lines = geometryLines(intro);
    for (size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty()) dc.DrawText(geometryText(lines[k]), L - X, L + static_cast<int>(k) * L - Y);
    dc.SetTextForeground(drawingColour(COLOUR_BLACK));

    // The rows in the window: from the one at the window's top (rows start
    // below the intro) to one past the bottom, so that partly shown rows at
    // both edges are drawn too.
    int visible = static_cast<int>(s.height / lh) + 2;
    // With Y = 200, lh = 15 and introHeight = 4 this is 13 - 4 = 9; row 9 starts at 195 and is cut
    // by the window's top. The sum holds only while the painter's line height agrees with the one
    // the rows were placed with.
    int first = static_cast<int>(Y / lh) - introHeight;
    if (first < 0) first = 0;
    if (s.output) {
        first = 0;
        visible = static_cast<int>(rows.size());
    }
    int cw = charWidth;
    for (int i = first; i < first + visible && i < static_cast<int>(rows.size()); ++i) {
        const GeometryRow& row = rows[i];
        const GeometryBox& file = boxes[2 * i];
        const GeometryBox& entity = boxes[2 * i + 1];
        int y = row.y - Y;
        if (i == markedRow) {
            dc.SetPen(drawingPen(PEN_RED));
            dc.SetBrush(drawingBrush(BRUSH_RED));
            wxPoint p[3] = {{row.kindX - 10, y}, {row.kindX - 10, y + L}, {row.kindX - 5, y + L / 2}};
            dc.DrawPolygon(3, p);
        }
        dc.SetTextForeground(drawingColour(COLOUR_GREEN));
        dc.DrawText(geometryText(row.kind), row.kindX - X, y);
        // The label fits in the ten characters left before the file column: with charWidth 8 and
        // file.x1 = 200 it starts at 144.
        dc.DrawText("FILE:", file.x1 - 7 * cw - X, y);
        // Part 1 is the file name and part 0 the entity. The part counts only together with a
        // matching row, so resetting the row is enough to clear the highlight.
        bool fileLit = i == highlightedRow && highlightedPart == 1;
        dc.SetTextForeground(drawingColour(fileLit ? COLOUR_HIGHLIGHT : COLOUR_BLUE));
        dc.DrawText(geometryText(row.shortFile), file.x1 - X, y);
        char label[32];
        std::snprintf(label, sizeof label, "LINE: %-4lu", static_cast<unsigned long>(row.line));
        dc.SetTextForeground(drawingColour(COLOUR_GREEN));
        dc.DrawText(label, file.x2 - X, y);
        bool entityLit = i == highlightedRow && highlightedPart == 0;
        dc.SetTextForeground(drawingColour(entityLit ? COLOUR_HIGHLIGHT : COLOUR_BLUE));
        dc.DrawText(geometryText(row.entity), entity.x1 - X, y);
        dc.SetTextForeground(drawingColour(COLOUR_BLACK));
    }
}

bool TextGeometry::HitEntity(int x, int y, int* row, std::string* name) const
{
    for (size_t b = 1; b < boxes.size(); b += 2)
        if (inside(x, y, boxes[b].x1, boxes[b].y1, boxes[b].x2, boxes[b].y2)) {
            if (row) *row = static_cast<int>(b / 2);
            if (name) *name = rows[b / 2].entity;
            return true;
        }
    return false;
}

// The name returned is the short one; a caller that needs the path takes fullFile from the row.
bool TextGeometry::HitFile(int x, int y, int* row, std::string* name, uint32_t* line) const
{
    for (size_t b = 0; b < boxes.size(); b += 2)
        if (inside(x, y, boxes[b].x1, boxes[b].y1, boxes[b].x2, boxes[b].y2)) {
            if (row) *row = static_cast<int>(b / 2);
            if (name) *name = rows[b / 2].shortFile;
            if (line) *line = rows[b / 2].line;
            return true;
        }
    return false;
}

// Both highlight calls share highlightedRow, and a miss in one clears what the other set. A caller
// that tries both must stop at the first hit.
bool TextGeometry::HighlightEntity(int x, int y)
{
    int row = -1;
    bool hit = HitEntity(x, y, &row, nullptr);
    highlightedRow = hit ? row : -1;
    if (hit) highlightedPart = 0;
    return hit;
}

bool TextGeometry::HighlightFile(int x, int y)
{
    int row = -1;
    bool hit = HitFile(x, y, &row, nullptr, nullptr);
    highlightedRow = hit ? row : -1;
    highlightedPart = hit ? 1 : 0;
    return hit;
}

// Finds the row whose gaps contain the point: between the kind's start and the file box, or
// between the file and entity boxes. With kindX 80, a file box from 200 to 324 and an entity box
// from 444, x = 81 to 199 and 325 to 443 match, so this never overlaps HitFile or HitEntity.
int TextGeometry::JumpRow(int x, int y) const
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const GeometryBox& file = boxes[2 * i];
        const GeometryBox& entity = boxes[2 * i + 1];
        if (!(entity.y1 < y && y < entity.y2)) continue;
        if ((file.x2 < x && x < entity.x1) || (rows[i].kindX < x && x < file.x1)) return static_cast<int>(i);
    }
    return -1;
}

bool TextGeometry::HitJumpArea(int x, int y) const { return JumpRow(x, y) >= 0; }

// Returns the entity's name even when the point lies left of the file column. It shares JumpRow
// with HitJumpArea, so the two agree on every point.
bool TextGeometry::HitJumpRow(int x, int y, int* row, std::string* name, uint32_t* line) const
{
    int i = JumpRow(x, y);
    if (i < 0) return false;
    if (row) *row = i;
    if (name) *name = rows[i].entity;
    if (line) *line = rows[i].line;
    return true;
}

bool TextGeometry::ClearHighlight()
{
    bool had = highlightedRow != -1;
    highlightedRow = -1;
    return had;
}
