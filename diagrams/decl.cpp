// Declaration diagrams: loading. See decl.h.
#include "diagrams/decl.h"

#include "diagrams/attrib.h"
#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/drawkind.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/prop.h"
#include "diagrams/psout.h"
#include "diagrams/view.h"
#include "foundation/mem.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The row order is the region index, and decl_layout and decl_connectorLayout hard-code it: 0 to 4
// surround the main box, odd 5 to 9 are its left inner column, even 6 to 10 its right one. Side 0
// anchors a region at its right edge, so boxes grow towards negative x; side 1 anchors it at the
// left edge.
const struct {
    const char* name;
    unsigned char titled;
    unsigned char side;
} decl_regionTable[DECL_REGION_COUNT] = {
    {"OuterUpperLeft", 1, 0}, {"OuterUpperCenter", 1, 1}, {"OuterUpperRight", 1, 1}, {"OuterLeft", 1, 0},
    {"OuterRight", 1, 1},     {"UpperLeft", 0, 1},        {"UpperRight", 0, 0},      {"MiddleLeft", 0, 1},
    {"MiddleRight", 0, 0},    {"LowerLeft", 0, 1},        {"LowerRight", 0, 0},
};

// Works as the element callback of the region lists, hence the void pointer. A node owns its name
// and its relation record; view and entity are borrowed and left alone.
void decl_nodeDestroy(void* p)
{
    DeclNode* node = static_cast<DeclNode*>(p);
    if (!node) return;
    if (node->relation) pwRelationDestroy(node->relation);
    memFree(node->name, "decl_nodeDestroy");
    memFree(node, "decl_nodeDestroy");
}

// The node's text: the Name property (default the entity's name) expanded,
// then shaped by the name length policy.
char* decl_nodeName(ViewConfig* view, OptionList* options, KdbrEntity* entity)
{
    // Properties are looked up for the entity's own kind, so nodes of one region can follow
    // different patterns and length policies.
    PwKind* kind = pwEntityKind(entity);
    const char* pattern = nullptr;
    propValueGet(view, kind, "Name", options, &pattern);
    char* text = attribExpand(pattern ? pattern : "[name]", nullptr, entity);
    int length = 0, policy = 0, tolerance = 0;
    propValueGet(view, kind, "NameLength", options, &length);
    propValueGet(view, kind, "NameLongpolicy", options, &policy);
    propValueGet(view, kind, "NameWraptolerance", options, &tolerance);
    const char* wrap = nullptr;
    propValueGet(view, kind, "NameWrapchars", options, &wrap);
    return fmt_name(text, policy, length, tolerance, wrap ? wrap : "");
}

// The node's name is made by the layout, so that a relayout follows options
// that change names.
DeclNode* decl_nodeNew(ViewConfig* view, KdbrEntity* entity, PwRelation* relation)
{
    // The zeroed block matters: the name stays null until the first layout, which frees the old
    // name before it stores a new one.
    DeclNode* node = static_cast<DeclNode*>(memAllocZero(sizeof(DeclNode), "decl_nodeNew"));
    node->view = view;
    node->relation = relation;
    node->entity = entity;
    return node;
}

// The main node's name: DeclName (else Name) expanded, shown whole: neither
// truncated nor wrapped.
char* decl_mainName(stDiagram* diagram)
{
    // A diagram without an entity still gets a main node; its null name is then measured as an
    // empty text.
    if (!diagram->entity) return nullptr;
    const char* pattern = nullptr;
    propValueGet(diagram->view, pwEntityKind(diagram->entity), "DeclName", diagram->options, &pattern);
    return attribExpand(pattern ? pattern : "[name]", nullptr, diagram->entity);
}

// Frees what the drawing owns: its title, the main node, and each region's title and node list.
// The diagram it points to is not touched.
void decl_free(DeclDrawing* drawing)
{
    if (!drawing) return;
    memFree(drawing->title, "decl_diagDestroy");
    decl_nodeDestroy(drawing->main);
    for (DeclRegion& region : drawing->regions) {
        memFree(region.title, "decl_diagDestroy");
        lsDestroy(region.nodes);
    }
    memFree(drawing, "decl_diagDestroy");
}

}  // namespace

// Answers null for an index outside the table, so a caller can loop until null.
const char* decl_regionName(int i) { return i >= 0 && i < DECL_REGION_COUNT ? decl_regionTable[i].name : nullptr; }

namespace {

// Builds the regions and their nodes afresh from the database.
void decl_diagLoad(DeclDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    OptionList* options = diagram->options;
    decl_nodeDestroy(drawing->main);
    // The main node carries no relation, since it stands for the diagram's entity itself.
    drawing->main = decl_nodeNew(diagram->view, diagram->entity, nullptr);
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        DeclRegion& region = drawing->regions[i];
        memFree(region.title, "decl_diagLoad");
        region.title = nullptr;
        lsDestroy(region.nodes);
        // The list is created even for a region that is skipped below, so after a load its count
        // is 0 rather than the list being missing.
        region.nodes = lsCBNew(decl_nodeDestroy);
        region.titled = decl_regionTable[i].titled;
        region.side = decl_regionTable[i].side;
        // The subview is found by the table's region name; a view that does not declare it leaves
        // the region invisible.
        region.subview = viewSubviewFind(diagram->view, decl_regionTable[i].name, options, nullptr);
        region.visible = 0;
        if (!region.subview || !diagram->entity) continue;
        ViewConfig* sub = region.subview;
        if (region.titled) {
            const char* title = nullptr;
            propValueGet(sub, nullptr, "Title", options, &title);
            region.title = fmt_oneLine(attribExpand(title, nullptr, diagram->entity));
        }
        // 0 means no arrow end: decl_connectorLayout sets an arrow tip only for 1 (at the main
        // box) or 2 (at the region).
        region.direction = 0;
        propValueGet(sub, nullptr, "Direction", options, &region.direction);
        LS* relations = nullptr;
        propValueGet(sub, nullptr, "Relation", options, &relations);
        LS* kinds = kind_viewEntityKinds(sub, options, nullptr);
        // A region without relation kinds shows nothing rather than
        // everything the entity refers to.
        if (relations && lsCount(relations) > 0) {
            LS* rels = pwRelationList(diagram->entity, relations, kinds, nullptr);
            // Take the records over: the nodes own them from here.
            while (rels && lsCount(rels) > 0) {
                // List positions start at 1. Taking position 1 until the list is empty and
                // appending at the end keeps the order of the relations.
                PwRelation* rel = nullptr;
                lsGet(rels, 1, reinterpret_cast<void**>(&rel));
                // The null callback detaches the record without destroying it; decl_nodeDestroy
                // does that later through the node that received it.
                lsCBRemove(rels, 1, nullptr);
                // The node gets the subview, not the diagram's view, so its later style lookups
                // use the region's own definitions.
                lsAdd(region.nodes, LS_LAST, decl_nodeNew(sub, rel->target, rel));
            }
            lsDestroy(rels);
        }
        // Both lists are needed by the relation query above, so they are released only here, on
        // the path with relations and the one without.
        lsDestroy(kinds);
        lsDestroy(relations);
        region.visible = lsCount(region.nodes) > 0;
    }
}

// The fallback stands whenever the device lookup stores nothing, so each caller states its own
// default next to the key.
int decl_value(const stDiagram* diagram, const ViewConfig* owner, int key, int fallback)
{
    int value = fallback;
    deviceValueGet(diagram->device, owner, nullptr, diagram->options, key, &value);
    return value;
}

// Name rectangle and box size of a node from its measured name.
void decl_nodeMeasure(DeclNode* node, int NX, int NY, int D, int* bw, int* bh)
{
    int w = 0, h = 0;
    draw_textMeasure(node->name ? node->name : "", &w, &h);
    // Shape 5 gets extra padding of an eighth of the text height, rounded down. With w 40, h 16
    // and NX = NY = 15: p is 2, tx and ty are 17, and the box is 40 + 34 = 74 wide and 16 + 34 =
    // 50 high.
    int p = node->shape == 5 ? h / 8 : 0;
    node->tx = NX + p;
    node->ty = NY + p;
    node->tr = node->tx + w + p;
    node->tb = node->ty + h + p;
    *bw = w + 2 * node->tx;
    *bh = h + 2 * node->ty;
    // A size 2 box grows by D on the left and right only. This comes after the width is computed
    // from tx; done earlier, the shift would be counted twice. With D 3 the 74 wide box becomes 80
    // and tx becomes 20.
    if (node->size == 2) {
        node->tx += D;
        node->tr += D;
        *bw += 2 * D;
    }
}

// Stacks the title and the boxes downwards in coordinates relative to the region's origin.
// decl_layout moves only the origin afterwards, so the node coordinates set here are final.
void decl_regionLayout(stDiagram* diagram, DeclRegion& region)
{
    // Must happen on every layout, also for invisible regions: decl_layout adds to ox and oy, so
    // old values would pile up, and it reads zero width or height as an absent region.
    region.width = region.height = region.ox = region.oy = region.widest = 0;
    region.titleX1 = region.titleY1 = region.titleX2 = region.titleY2 = 0;
    std::fill(region.cx, region.cx + 4, 0);
    std::fill(region.cy, region.cy + 4, 0);
    region.arrowCode = region.arrowX = region.arrowY = 0;
    if (!region.visible) return;
    ViewConfig* sub = region.subview;
    OptionList* options = diagram->options;
    region.arrow = 1;
    region.arrows = 2;
    propValueGet(sub, nullptr, "Arrow", options, &region.arrow);
    propValueGet(sub, nullptr, "Arrows", options, &region.arrows);
    int NX = decl_value(diagram, sub, DEVICE_NODE_X, 15), NY = decl_value(diagram, sub, DEVICE_NODE_Y, 15);
    int offset = decl_value(diagram, sub, DEVICE_OFFSET, 15);
    int titleY = decl_value(diagram, sub, DEVICE_REGION_TITLE_Y, 20);
    int S = decl_value(diagram, sub, DEVICE_SIB, 12), D = decl_value(diagram, sub, DEVICE_DOUBLE, 3);
    // Measured in the region's own font, not whatever was selected last.
    const char* font = nullptr;
    deviceValueGet(diagram->device, sub, nullptr, options, DEVICE_FONT, &font);
    draw_fontSet(font);
    bool first = true;
    int minX = 0, maxX = 0;
    if (region.title) {
        int tw = 0, th = 0;
        draw_textMeasure(region.title, &tw, &th);
        if (region.side == 0)
            region.titleX1 = -tw;
        else
            region.titleX2 = tw;
        region.titleY2 = th;
        // S is taken off because the first box adds it again. With th 16, titleY 20 and S 12 the
        // height is 24 here, and the first box starts at 24 + 12 = 36, which is th + titleY.
        region.height = th + titleY - S;
        region.widest = tw;
        first = false;
        if (region.side == 0)
            minX = -tw;
        else
            maxX = tw;
    }
    for (LSNODE* n = region.nodes->first; n; n = n->next) {
        DeclNode* node = static_cast<DeclNode*>(n->element);
        PwKind* kind = pwEntityKind(node->entity);
        // The name is made anew on each layout, so the previous one has to go first.
        memFree(node->name, "decl_regionLayout");
        node->name = decl_nodeName(sub, options, node->entity);
        // These values hold when the view sets no such property; they are restored each time so
        // that a setting which no longer applies leaves no trace.
        node->shape = 7;
        node->size = 1;
        node->position = 2;
        propValueGet(sub, kind, "Shape", options, &node->shape);
        propValueGet(sub, kind, "Size", options, &node->size);
        propValueGet(sub, kind, "Position", options, &node->position);
        int bw = 0, bh = 0;
        decl_nodeMeasure(node, NX, NY, D, &bw, &bh);
        // Position 1 moves the box away from the anchored edge, 3 moves it back across that edge,
        // and other values leave it flush.
        int shift = node->position == 1 ? offset : node->position == 3 ? -offset : 0;
        if (region.side == 0) {
            node->x2 = -shift;
            node->x1 = node->x2 - bw;
        } else {
            node->x1 = shift;
            node->x2 = node->x1 + bw;
        }
        // Adding the shift turns the box width into its reach from the origin. A 100 wide box at
        // position 3 with offset 15 reaches 85 and sticks out 15 on the other side.
        bw += shift;
        // Without a title the first box sets both limits; with one, the title's extent is already
        // in them.
        if (first || node->x1 < minX) minX = node->x1;
        if (first || node->x2 > maxX) maxX = node->x2;
        region.widest = std::max(region.widest, bw);
        if (!first) region.height += S;
        first = false;
        node->y1 = region.height;
        region.height += bh;
        node->y2 = region.height;
    }
    // The width covers the overhang across the anchored edge as well, while widest is only the
    // reach from the origin. decl_layout uses their difference as room for the overhang.
    region.width = maxX - minX;
    // A right-anchored region has its origin at the right, so this puts its left end at 0 before
    // decl_layout adds the final offset.
    if (region.side == 0) region.ox = region.widest;
}

// Routes a four-point line from the main box's edge to each visible outer region: out, along a
// vertical run, and in. It needs final origins and a final main box, so it runs last in the
// layout.
void decl_connectorLayout(DeclDrawing* drawing, int AL, int AW)
{
    // The distance of the vertical run from the region's origin; an arrow length of 8 gives 16 + 4
    // = 20.
    int run = 2 * AL + AL / 2;
    DeclNode* m = drawing->main;
    int left = m->y1 + AW, right = m->y1 + AW;
    // Gives the order in which lines leave the main box from the top: 1, 0, 3 on the left edge and
    // 2, 4 on the right. Changing it would make lines take each other's exit heights.
    const int order[] = {1, 0, 3, 2, 4};
    for (int i : order) {
        DeclRegion& r = drawing->regions[i];
        if (!r.visible) continue;
        bool onLeft = i == 1 || i == 0 || i == 3;
        // A reference, so that the step at the loop's end advances the counter of this edge only.
        // With AW 4 the exits lie 4, 12 and 20 below y1.
        int& c = onLeft ? left : right;
        int mx = onLeft ? m->x1 : m->x2;
        int bx = i == 1 || i == 2 || i == 4 ? r.ox - run : r.ox + run;
        // Regions beside the main box are entered AW above their bottom, the upper ones AW below
        // their top.
        int end = i == 3 || i == 4 ? r.oy + r.height - AW : r.oy + AW;
        // Code 2 goes with a tip that points right and 4 with one that points left; which applies
        // depends on the side of the box and the end that carries the arrow.
        int codeIn = onLeft ? 2 : 4, codeOut = i == 0 || i == 3 ? 4 : 2;
        int xs[4] = {mx, bx, bx, i == 1 ? m->x1 : r.ox};
        int ys[4] = {c, c, end, end};
        std::copy(xs, xs + 4, r.cx);
        std::copy(ys, ys + 4, r.cy);
        if (r.direction == 1) {
            r.arrowCode = codeIn;
            r.arrowX = xs[0];
            r.arrowY = ys[0];
        } else if (r.direction == 2) {
            r.arrowCode = codeOut;
            r.arrowX = xs[3];
            r.arrowY = ys[3];
        }
        c += 2 * AW;
    }
}

// Measures every node through the text-measure callback and places the
// regions around and inside the main box, which sits at Border, Border when
// nothing lies above or left of it; connectors leave the main box's edges
// at y1 + ArrowWidth, y1 + 3 ArrowWidth, ...
void decl_layout(DeclDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    memFree(drawing->title, "decl_layout");
    const char* title = nullptr;
    propValueGet(diagram->view, nullptr, "Title", diagram->options, &title);
    drawing->title = fmt_oneLine(attribExpand(title, nullptr, diagram->entity));
    drawing->width = 0;
    drawing->height = 0;
    DeclRegion* r = drawing->regions;
    // Regions are measured first because the sizes below derive from them. Each selects its own
    // font, so the main font is set again before the main name is measured.
    for (int i = 0; i < DECL_REGION_COUNT; i++) decl_regionLayout(diagram, r[i]);
    DeclNode* m = drawing->main;
    if (!m) return;
    memFree(m->name, "decl_layout");
    m->name = decl_mainName(diagram);
    const ViewConfig* view = diagram->view;
    int AL = decl_value(diagram, view, DEVICE_ARROW_LENGTH, 8), AL2 = decl_value(diagram, view, DEVICE_ARROW_LINE, 5);
    int AW = decl_value(diagram, view, DEVICE_ARROW_WIDTH, 4), B = decl_value(diagram, view, DEVICE_BORDER, 10);
    int NX = decl_value(diagram, view, DEVICE_NODE_X, 15), NY = decl_value(diagram, view, DEVICE_NODE_Y, 15);
    int NS = decl_value(diagram, view, DEVICE_NONSIB, 30);
    const char* font = nullptr;
    deviceValueGet(diagram->device, view, nullptr, diagram->options, DEVICE_FONT, &font);
    draw_fontSet(font);

    // Top band: the three upper regions end at its bottom.
    int T = std::max({r[0].height, r[1].height, r[2].height});
    int y = B + T;
    // Aligns the upper regions at their bottoms. With B 10 and heights 60 and 40 the bottom is at
    // 70, so they start at 10 and 30. NS is added below only if there is an upper region.
    for (int i = 0; i < 3; i++) r[i].oy += y - r[i].height;
    if (T) y += NS;
    r[3].oy += y;
    r[4].oy += y;
    m->y1 = y;

    // Name band, tall enough for the connectors leaving each edge.
    int w = 0, h = 0;
    draw_textMeasure(m->name ? m->name : "", &w, &h);
    m->tx = NX;
    m->ty = NY;
    m->tr = NX + w;
    m->tb = NY + h;
    int L = (r[0].width != 0) + (r[1].width != 0) + (r[3].width != 0);
    int R = (r[2].width != 0) + (r[4].width != 0);
    // Each connector needs 2 * AW of edge. With h 16 and NY 15 the name needs 31; three lines at
    // AW 4 need only 24, so the name decides, while AW 6 needs 36 and stretches the band.
    int band = std::max({h + NY, 2 * AW * L, 2 * AW * R});
    r[3].oy += band;
    r[4].oy += band;

    // Inner columns.
    int columns[2] = {0, 0};
    // Inner origins are relative to the main box, so neither y1 nor x1 is added to them. With a
    // name, band 31, NS 30, NY 15 and one region 50 high, it starts at 61 and the column ends at
    // 141 - 30 + 15 = 126.
    for (int side = 0; side < 2; side++) {
        int g = h > 0 ? band + NS : band + NY;
        for (int i = 5 + side; i <= 10; i += 2)
            if (r[i].height) {
                r[i].oy += g;
                g += r[i].height + NS;
            }
        if (h > 0) g -= NS;
        g += NY;
        columns[side] = g;
    }
    m->y2 = m->y1 + std::max(columns[0], columns[1]);

    // Horizontal.
    int Lw = std::max(r[0].width, r[3].width);
    // The right end shared by both left outer regions; the narrower one is moved right to meet it.
    int x = Lw + B;
    r[0].ox += x - r[0].width;
    r[3].ox += x - r[3].width;
    // The gap for the connector: with defaults 30 + 5 + 16 = 51.
    if (Lw) x += NS + AL2 + 2 * AL;
    // The upper centre region's line runs down left of the main box, so it needs its own room
    // there: 21 by default, against a run of 20.
    if (r[1].width) x += AL2 + 2 * AL;
    int s = 0, ml = 0, mr = 0, sr = 0;
    for (int i = 5; i <= 9; i += 2) {
        s = std::max(s, r[i].width - r[i].widest);
        ml = std::max(ml, r[i].widest);
    }
    for (int i = 6; i <= 10; i += 2) {
        sr = std::max(sr, r[i].width - r[i].widest);
        mr = std::max(mr, r[i].widest);
    }
    // Moving the box by the left overhang keeps boxes that stick out of the inner left column
    // clear of what lies to its left.
    m->x1 = x + s;
    r[1].ox += m->x1;
    // The box must hold its name with margins, be as wide as the upper centre region above it, and
    // fit both inner columns with NS between them.
    int W = std::max({w + 2 * NX, r[1].width, ml + NS + mr});
    m->x2 = m->x1 + W;
    // These regions already have ox equal to widest, so the sum is W: they are anchored at the
    // main box's right edge.
    for (int i = 6; i <= 10; i += 2) r[i].ox += W - r[i].widest;
    x = m->x2 + sr;
    int Rw = std::max(r[2].width, r[4].width);
    if (Rw) {
        x += NS + AL2 + 2 * AL;
        r[2].ox += x;
        r[4].ox += x;
        x += Rw;
    }
    // The upper centre region is missing from the height below because it ends above the main box.
    drawing->width = x + B;
    drawing->height = B + std::max({m->y2, r[0].oy + r[0].height, r[3].oy + r[3].height, r[2].oy + r[2].height,
                                    r[4].oy + r[4].height});
    decl_connectorLayout(drawing, AL, AW);
}

// Reads every region node's Slash and Style for its entity's kind and its
// Arrow for its relation's kind; positions stay. The main node has none.
void decl_diagStyle(DeclDrawing* drawing)
{
    OptionList* options = drawing->diagram->options;
    for (DeclRegion& region : drawing->regions)
        for (LSNODE* n = region.nodes ? region.nodes->first : nullptr; n; n = n->next) {
            DeclNode* node = static_cast<DeclNode*>(n->element);
            PwKind* kind = pwEntityKind(node->entity);
            // Defaults are restored before the lookups, so a restyle after an option change does
            // not keep the earlier values.
            node->slash = 0;
            node->style = 3;
            node->arrow = 2;
            propValueGet(node->view, kind, "Slash", options, &node->slash);
            propValueGet(node->view, kind, "Style", options, &node->style);
            PwKind* relationKind = nullptr;
            pwRelationInfo(node->relation, &relationKind, nullptr, nullptr);
            propValueGet(node->view, relationKind, "Arrow", options, &node->arrow);
        }
}

// The hooks are matched by position. This object also holds which drawing is current, and the
// accessors below work on that one, so a drawing has to be selected before they are called.
DrawingKind<DeclDrawing> decl_drawings({"decl_diagNew", nullptr, decl_diagLoad, decl_layout, decl_diagStyle, nullptr,
                                        psout_diagram, decl_free, decl_nodeCount});

}  // namespace

DrawingLifecycle& decl_lifecycle(void) { return decl_drawings; }

void select_DeclDrawing(int n) { decl_drawings.select(n); }
void close_DeclDrawing(int n) { decl_drawings.close(n); }
DeclDrawing* decl_drawingGet(int n, DeclDrawing** out) { return decl_drawings.get(n, out); }
DeclDrawing* decl_drawingCurrent(void) { return decl_drawings.current(); }
int decl_drawingCurrentPosition(void) { return decl_drawings.currentPosition(); }

// The main node is not counted; a null drawing and regions not yet loaded count as 0.
int decl_nodeCount(const DeclDrawing* drawing)
{
    int count = 0;
    if (drawing)
        for (const DeclRegion& region : drawing->regions) count += region.nodes ? lsCount(region.nodes) : 0;
    return count;
}

void get_DeclDrawingSize(int* width, int* height) { decl_drawings.size(width, height); }

void get_DeclDrawingTitle(char** title)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (drawing && title) *title = memStr(drawing->title ? drawing->title : "", "get_DeclDrawingTitle");
}

void get_DeclDrawingShapeSizes(int* arrowLength, int* arrowWidth, int* dbl, int* hex, int* oct, int* para)
{
    decl_drawings.shapeSizes(arrowLength, arrowWidth, dbl, hex, oct, para);
}

int GetRegionNodeCount(int region)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || region < 0 || region >= DECL_REGION_COUNT || !drawing->regions[region].nodes) return 0;
    return lsCount(drawing->regions[region].nodes);
}

namespace {

// Gives null without a current drawing or for an index out of range; the region accessors rely on
// this as their only check of the index.
DeclRegion* decl_region(int i)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    return drawing && i >= 0 && i < DECL_REGION_COUNT ? &drawing->regions[i] : nullptr;
}

}  // namespace

// On 0 the outputs are left unwritten, so the caller must test the result before using them.
int GetDeclnameX(int* x1, int* x2)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || !drawing->main) return 0;
    *x1 = drawing->main->x1;
    *x2 = drawing->main->x2;
    return 1;
}

int GetDeclnameY(int* y1, int* y2)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || !drawing->main) return 0;
    *y1 = drawing->main->y1;
    *y2 = drawing->main->y2;
    return 1;
}

int GetDeclname(int* tx, int* ty, char** name)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || !drawing->main) return 0;
    *tx = drawing->main->tx;
    *ty = drawing->main->ty;
    *name = memStr(drawing->main->name ? drawing->main->name : "", "GetDeclname");
    return 1;
}

// The title's offset is relative to the region's origin, so the two are added here; for a
// right-anchored region the offset is minus the title's width.
int RegionIsVisible(int i, char** title, int* x, int* y)
{
    DeclRegion* r = decl_region(i);
    if (!r || !r->visible) return 0;
    *title = r->title ? memStr(r->title, "RegionIsVisible") : nullptr;
    *x = r->ox + r->titleX1;
    *y = r->oy + r->titleY1;
    return 1;
}

int GetRegionOrigin(int i, int* x, int* y)
{
    DeclRegion* r = decl_region(i);
    if (!r) return 0;
    *x = r->ox;
    *y = r->oy;
    return 1;
}

// j counts from 1. The coordinates are relative to the origin given by GetRegionOrigin. The name
// is the node's own pointer, not a copy, and becomes invalid at the next layout or load.
int GetRegionNode(int i, int j, int* x1, int* y1, int* x2, int* y2, int* tx, int* ty, int* shape, char** name,
                  int* isDouble, unsigned char* slash, int* style)
{
    DeclRegion* r = decl_region(i);
    if (!r || !r->nodes || j < 1 || j > lsCount(r->nodes)) return 0;
    void* p = nullptr;
    lsGet(r->nodes, j, &p);
    DeclNode* node = static_cast<DeclNode*>(p);
    *x1 = node->x1;
    *y1 = node->y1;
    *x2 = node->x2;
    *y2 = node->y2;
    *tx = node->tx;
    *ty = node->ty;
    *shape = node->shape;
    *name = node->name;
    *isDouble = node->size == 2;
    *slash = static_cast<unsigned char>(node->slash);
    *style = node->style;
    return 1;
}

int GetRegionLine(int i, int* x, int* y)
{
    DeclRegion* r = decl_region(i);
    // A zero x marks an unset point, which is how a region without a connector answers 0. The
    // arrays passed in must hold four points.
    if (!r || r->cx[0] == 0 || r->cx[1] == 0) return 0;
    int points = r->cx[2] == 0 ? 2 : r->cx[3] == 0 ? 3 : 4;
    std::copy(r->cx, r->cx + points, x);
    std::copy(r->cy, r->cy + points, y);
    return points;
}

int GetRegionArrows(int i)
{
    DeclRegion* r = decl_region(i);
    return r ? r->arrows : 0;
}

int GetRegionArrowEnd(int i)
{
    DeclRegion* r = decl_region(i);
    return r ? r->arrowCode : 0;
}

// Both outputs are zeroed first, so they are defined even when the answer is 0. With Direction 2
// the tip is given only if Arrows is 1.
int GetRegionArrowPoint(int i, int* x, int* y)
{
    DeclRegion* r = decl_region(i);
    *x = *y = 0;
    if (!r || !(r->arrows == 1 || r->direction == 1)) return 0;
    *x = r->arrowX;
    *y = r->arrowY;
    return 1;
}

// Here n counts from 0, unlike in GetRegionNode and decl_printNode, hence the n + 1 for the list.
// The count is cleared before the checks, so a failed call reports an empty menu.
int get_DeclRegionNodePopup(int, int region, int n, int* count, char** texts, unsigned char* enabled, int* views)
{
    if (count) *count = 0;
    DeclRegion* r = decl_region(region);
    if (!r || !r->nodes || n < 0 || n >= lsCount(r->nodes)) return 0;
    void* p = nullptr;
    lsGet(r->nodes, n + 1, &p);
    return view_entityPopup(static_cast<DeclNode*>(p)->entity, count, texts, enabled, views);
}

int get_DeclMainNodePopup(int, int* count, char** texts, unsigned char* enabled, int* views)
{
    if (count) *count = 0;
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || !drawing->main) return 0;
    return view_entityPopup(drawing->main->entity, count, texts, enabled, views);
}

int get_DeclOptionMenuCount(void) { return decl_drawings.optionMenuCount(); }

void get_DeclOptionMenu(char** texts, unsigned char* hidden, unsigned char* global, unsigned char* valueItem,
                        unsigned char* checked)
{
    decl_drawings.optionMenu(texts, hidden, global, valueItem, checked);
}

int get_DeclOptionHidden(int i) { return decl_drawings.optionHidden(i); }
void set_DeclOption(int n, OptionList** options) { decl_drawings.setOption(n, options); }
void decl_optionValueSet(int n) { decl_drawings.optionValueSet(n); }

int decl_printNode(int region, int n)
{
    DeclRegion* r = decl_region(region);
    if (!r || !r->nodes || n < 1 || n > lsCount(r->nodes)) return 0;
    void* p = nullptr;
    lsGet(r->nodes, n, &p);
    DeclNode* node = static_cast<DeclNode*>(p);
    printf("node name:%s shape:%lu\n", node->name ? node->name : "", static_cast<unsigned long>(node->shape));
    printf("x1:%d y1:%d x2:%d y2:%d\n", node->x1, node->y1, node->x2, node->y2);
    return 1;
}

int decl_diagramForView(int group, int handle)
{
    // Each lookup runs only if the one before it succeeded; an unknown handle, group or view ends
    // in 0 and no diagram is made.
    KdbrEntity* entity = main_historyEntity(handle);
    Viewlog* g = entity ? view_groupAt(group) : nullptr;
    ViewConfig* view = g ? viewFind(g, entity, nullptr) : nullptr;
    return view ? diagNew(view, entity, DEVICE_SCREEN, nullptr) : 0;
}

void decl_printRegions(void)
{
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        DeclRegion* r = decl_region(i);
        if (!r || !r->visible) continue;
        printf("(%d)REGION TITLE:%s\n", i, r->title ? r->title : "");
        return;
    }
}

// Gives the name without the length policy that decl_nodeName applies, so a shortened node can
// still show its full text. Missing arguments give an empty string, not null.
char* decl_nodeWholeName(const DeclDrawing* drawing, const DeclNode* node)
{
    if (!drawing || !node || !drawing->diagram) return memStr("", "decl_nodeWholeName");
    // The main name is already whole, so a copy of it will do; copying keeps the node's own string
    // out of fmt_oneLine.
    if (node == drawing->main) return fmt_oneLine(memStr(node->name ? node->name : "", "decl_nodeWholeName"));
    const char* pattern = nullptr;
    propValueGet(node->view, pwEntityKind(node->entity), "Name", drawing->diagram->options, &pattern);
    return fmt_oneLine(attribExpand(pattern ? pattern : "[name]", nullptr, node->entity));
}
