// Drawing geometry: what a diagram canvas copies out of the diagram
// engine's layout right after the engine laid a drawing out, so that
// painting and hit-testing never go back to the engine. A declaration
// drawing is eleven NodeGeometry records (one per region), a tree drawing
// one NodeGeometry, a text drawing one TextGeometry.
//
// Coordinates are drawing coordinates in pixels (origin at the drawing's
// top-left corner, y downwards). A painter draws a point at (x - X offset,
// y - Y offset). Every text is the record's own copy: the engine may close
// its drawing while the record lives, and the record must never read it.
//
// All builders read the engine's *current* drawing of their kind; the
// caller makes it current first.
#ifndef KENWISE_GUI_DRAWING_DRAWINGGEOMETRY_H
#define KENWISE_GUI_DRAWING_DRAWINGGEOMETRY_H

#include <cstdint>
#include <string>
#include <vector>

class wxDC;

// The drawing's DrawArrowLength, DrawArrowWidth, DrawDouble, DrawHex,
// DrawOct and DrawPara values in pixels.
struct DrawingShapeSizes {
    int arrowLength = 8, arrowWidth = 4, dbl = 3, hex = 8, oct = 8, para = 8;
};

// What a painter needs of its canvas.
struct DrawingPaintState {
    int xOffset = 0, yOffset = 0;  // scroll offsets, pixels
    int width = 0, height = 0;     // the canvas window's outer size (W, H)
    double lineHeight = 1, charWidth = 1;
    DrawingShapeSizes shapes;
    // Set while the drawing goes to a bitmap, the clipboard or a printer:
    // everything is drawn, nothing is culled.
    bool output = false;
};

// Shapes, as the engine codes them.
enum {
    SHAPE_NONE = 0,
    SHAPE_HEXAGON = 1,
    SHAPE_HEXARECTANGLE = 2,
    SHAPE_OCTAGON = 3,
    SHAPE_OCTARECTANGLE = 4,
    SHAPE_OVAL = 5,
    SHAPE_PARALLELOGRAM = 6,
    SHAPE_RECTANGLE = 7
};
// Line styles.
enum { STYLE_DASHED = 1, STYLE_DOTTED = 2, STYLE_SOLID = 3 };

struct GeometryPoint {
    float x = 0, y = 0;
};

struct GeometryItem {  // a tree node's sub-item
    std::string text;
    int x = 0, y = 0;  // offsets from the node's placed box
};

struct GeometryNode {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // the box as the engine gives it
    int textX = 0, textY = 0;            // offsets from the placed box's x1, y1
    int shape = 0;
    std::string name;                        // lines separated by newlines
    int px1 = 0, py1 = 0, px2 = 0, py2 = 0;  // the placed box, drawing coordinates
    bool isDouble = false, slash = false;
    int style = STYLE_SOLID;
    int engineNode = 0;  // the engine's node number (from 1) in its region or tree
    std::vector<GeometryItem> items;
};

struct GeometryEdge {
    std::vector<GeometryPoint> points;
};

class NodeGeometry {
public:
    // The record of region 0..10 of the current declaration drawing; the
    // main box's x1, x2 and y1 place the inner regions.
    NodeGeometry(int region, int mainX1, int mainX2, int mainY1);
    // The record of the current tree drawing.
    static NodeGeometry Tree();

    // Paints the record; region -1 for a tree.
    void Paint(wxDC& dc, const DrawingPaintState& state, int region);

    // Hit tests on the placed boxes, strict: a point on a border misses.
    bool HitNode(int x, int y, int* index, std::string* name) const;
    // Sets (or on a miss clears) the highlighted node; answers whether it hit.
    bool HighlightNode(int x, int y);
    // Answers whether a node was highlighted, and clears it.
    bool ClearHighlight();

    std::vector<GeometryNode> nodes;
    int highlighted = -1;
    // Declaration regions only.
    int originX = 0, originY = 0;
    std::vector<GeometryPoint> connector;  // 0, 2, 3 or 4 points; repainting moves the last two
    bool hasTitle = false;
    std::string title;
    int titleX = 0, titleY = 0;
    int arrows = 0, arrowEnd = 0;
    int connectorX[4] = {0, 0, 0, 0}, connectorY[4] = {0, 0, 0, 0};
    int arrowX = 0, arrowY = 0;
    // Trees only.
    std::vector<GeometryEdge> edges;
    int arrowDir = 0;

private:
    NodeGeometry() = default;
};

struct GeometryRow {
    std::string kind;    // the reference kind's short name
    std::string entity;  // the referenced entity's name
    uint32_t line = 0;
    std::string shortFile, fullFile;
    int kindX = 0, y = 0;
};

struct GeometryBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class TextGeometry {
public:
    // The record of the current text drawing: rows from the engine, texts
    // measured on dc (in the canvas's font), character width and line height
    // of that font.
    TextGeometry(wxDC& dc, int rowCount, int charWidth, int lineHeight);

    void Paint(wxDC& dc, const DrawingPaintState& state);

    // Boxes 2i (file name) and 2i+1 (entity name) of row i.
    bool HighlightEntity(int x, int y);
    bool HighlightFile(int x, int y);
    bool HitEntity(int x, int y, int* row, std::string* name) const;
    bool HitFile(int x, int y, int* row, std::string* name, uint32_t* line) const;
    bool HitJumpArea(int x, int y) const;
    bool HitJumpRow(int x, int y, int* row, std::string* name, uint32_t* line) const;
    bool ClearHighlight();

    // The short form of a full file name: after its last "/" or "\".
    static std::string ShortFileName(const std::string& full);

    std::vector<GeometryRow> rows;
    std::vector<GeometryBox> boxes;
    std::string intro;
    int highlightedRow = -1, highlightedPart = 0, markedRow = -1;
    int width = 0, introHeight = 0;  // pixels; lines
    int lineHeight = 1, charWidth = 1;

private:
    int JumpRow(int x, int y) const;
};

// Splits a text at its newlines (an empty last piece included).
std::vector<std::string> geometryLines(const std::string& text);

// Palette entries (ColourPalette numbers) for the drawing painters, from the
// program-wide palette, or from a palette of defaults while there is none.
class wxPen;
class wxBrush;
class wxColour;
const wxPen& drawingPen(int n);
const wxBrush& drawingBrush(int n);
const wxColour& drawingColour(int n);

#endif
