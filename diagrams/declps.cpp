// PostScript output of declaration diagrams. See declps.h.
#include "diagrams/declps.h"

#include <algorithm>
#include <vector>

#include "diagrams/decl.h"
#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/drvps.h"
#include "diagrams/print.h"

namespace {

// Placements of the outer regions' sheets: where the stub of the main box
// lies beside the region's nodes (the codes of the box corners that
// correspond to each in the driver).
enum {
    PLACE_OUTER_RIGHT = DRVPS_RECT_UL,
    PLACE_OUTER_LEFT = DRVPS_RECT_UR,
    PLACE_OUTER_UPPER_RIGHT = DRVPS_RECT_LL,
    PLACE_OUTER_UPPER = DRVPS_RECT_LR,
};

enum { DIR_IN = 1, DIR_OUT = 2 };
enum { ARROWS_NONE = 0, ARROWS_ONE = 1, ARROWS_MANY = 2 };

// Keeps the first failure of a series of driver calls.
struct Status {
    int rc = DRVPS_OK;
    void operator+=(int r)
    {
        if (rc == DRVPS_OK) rc = r;
    }
};

int declps_value(const DeclDrawing* drawing, const ViewConfig* owner, int key, int fallback)
{
    int value = fallback;
    deviceValueGet(drawing->diagram->device, owner, nullptr, drawing->diagram->options, key, &value);
    return value;
}

// Node styles as the drawing recorded them; values outside the driver's
// codes draw the plain form.
int declps_nodeStyle(const DeclNode* node)
{
    return node->style >= DRVPS_DASHED && node->style <= DRVPS_SOLID ? node->style : DRVPS_SOLID;
}
int declps_nodeSlash(const DeclNode* node) { return node->slash ? 1 : 0; }
int declps_nodeShape(const DeclNode* node) { return node->shape >= 0 && node->shape <= DRVPS_RECT ? node->shape : 7; }
int declps_nodeSize(const DeclNode* node) { return node->size == 2 ? 2 : 1; }
int declps_arrowKind(const DeclRegion& region)
{
    return region.arrow == DRVPS_ARROW_OPEN ? DRVPS_ARROW_OPEN : DRVPS_ARROW_SOLID;
}

// A node with its box's top-left corner at x, y: the shape in the node's
// line style and its name centred in its text rectangle.
void declps_node(Status& st, const DeclNode* node, int x, int y, int erase)
{
    int w = node->x2 - node->x1, h = node->y2 - node->y1;
    st += drvpsSetLineStyle(declps_nodeStyle(node));
    st += drvpsDrawShape(declps_nodeShape(node), declps_nodeSize(node), declps_nodeSlash(node), x, y, x + w, y + h,
                         erase);
    st += drvpsDrawText(node->name ? node->name : "", DRVPS_HCENTRE, DRVPS_VCENTRE, x + node->tx, y + node->ty,
                        x + node->tr, y + node->tb);
}

// The region's origin in drawing coordinates.
void declps_origin(const DeclDrawing* drawing, int i, int* x, int* y)
{
    const DeclRegion& r = drawing->regions[i];
    *x = r.ox;
    *y = r.oy;
    if (i >= 5 && drawing->main) {
        *x += drawing->main->x1;
        *y += drawing->main->y1;
    }
}

// An outer region's connector on the one-page drawing.
void declps_connector(Status& st, const DeclDrawing* drawing, int i)
{
    const DeclRegion& r = drawing->regions[i];
    if (r.cx[0] == 0 || r.cx[1] == 0) return;
    st += drvpsSetLineStyle(DRVPS_SOLID);
    st += drvpsDrawLine(r.cx[0], r.cy[0], r.cx[1], r.cy[1]);
    int kind = declps_arrowKind(r);
    if (r.arrows == ARROWS_MANY) {
        int ox = 0, oy = 0;
        declps_origin(drawing, i, &ox, &oy);
        int top = r.cy[1], bottom = r.cy[1];
        for (LSNODE* n = r.nodes->first; n; n = n->next) {
            const DeclNode* node = static_cast<const DeclNode*>(n->element);
            int mid = oy + node->y1 + (node->y2 - node->y1) / 2;
            st += drvpsDrawLine(r.cx[1], mid, r.cx[3], mid);
            if (r.direction == DIR_OUT && r.arrowCode) st += drvpsDrawArrow(kind, r.cx[3], mid, r.arrowCode);
            top = std::min(top, mid);
            bottom = std::max(bottom, mid);
        }
        st += drvpsDrawLine(r.cx[1], top, r.cx[1], bottom);
    } else {
        st += drvpsDrawLine(r.cx[1], r.cy[1], r.cx[2], r.cy[2]);
        if (r.arrows == ARROWS_ONE) st += drvpsDrawLine(r.cx[2], r.cy[2], r.cx[3], r.cy[3]);
    }
    if ((r.arrows == ARROWS_ONE || r.direction == DIR_IN) && r.arrowCode)
        st += drvpsDrawArrow(kind, r.arrowX, r.arrowY, r.arrowCode);
}

int declps_shrinkDisplay(DeclDrawing* drawing)
{
    Status st;
    drvpsSetSheets(0);
    st += drvpsPageBegin();
    if (st.rc != DRVPS_OK) return st.rc;
    const DeclNode* m = drawing->main;
    if (m) {
        st += drvpsSetLineStyle(DRVPS_SOLID);
        st += drvpsDrawShape(DRVPS_RECT, 1, 0, m->x1, m->y1, m->x2, m->y2, 0);
        st += drvpsDrawText(m->name ? m->name : "", DRVPS_HLEFT, DRVPS_VTOP, m->x1 + m->tx, m->y1 + m->ty,
                            m->x1 + m->tr, m->y1 + m->tb);
    }
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        const DeclRegion& r = drawing->regions[i];
        if (!r.visible) continue;
        int ox = 0, oy = 0;
        declps_origin(drawing, i, &ox, &oy);
        if (r.title)
            st += drvpsDrawText(r.title, DRVPS_HCENTRE, DRVPS_VCENTRE, ox + r.titleX1, oy + r.titleY1, ox + r.titleX2,
                                oy + r.titleY2);
        // Inner regions lie on the main box: their shapes are filled white.
        int erase = i >= 5 ? 1 : 0;
        for (LSNODE* n = r.nodes->first; n; n = n->next) {
            const DeclNode* node = static_cast<const DeclNode*>(n->element);
            declps_node(st, node, ox + node->x1, oy + node->y1, erase);
        }
    }
    for (int i = 0; i < DECL_REGION_COUNT; i++)
        if (drawing->regions[i].visible && drawing->regions[i].titled) declps_connector(st, drawing, i);
    st += drvpsPageEnd(drawing->width, drawing->height);
    return st.rc;
}

// A node of a column of sheets: its box relative to its region's origin
// line and the gap kept above it.
struct ColumnNode {
    const DeclNode* node;
    int gap;
};

// The nodes of the regions in order; a region's first node keeps
// firstGap above it, the others the gap the layout left between them.
std::vector<ColumnNode> declps_regionNodes(const DeclDrawing* drawing, std::initializer_list<int> regions, int firstGap)
{
    std::vector<ColumnNode> column;
    for (int i : regions) {
        const DeclRegion& r = drawing->regions[i];
        if (!r.visible) continue;
        const DeclNode* previous = nullptr;
        for (LSNODE* n = r.nodes->first; n; n = n->next) {
            const DeclNode* node = static_cast<const DeclNode*>(n->element);
            column.push_back({node, previous ? node->y1 - previous->y2 : firstGap});
            previous = node;
        }
    }
    return column;
}

void declps_extent(const std::vector<ColumnNode>& column, int* lo, int* hi)
{
    *lo = *hi = 0;
    bool first = true;
    for (const ColumnNode& c : column) {
        if (first || c.node->x1 < *lo) *lo = c.node->x1;
        if (first || c.node->x2 > *hi) *hi = c.node->x2;
        first = false;
    }
}

int declps_nodeHeight(const DeclNode* node) { return node->y2 - node->y1; }

// The printable height of a sheet of that width, in drawing units.
int declps_sheetHeight(int width, int* height)
{
    double scale = 0;
    int roomWidth = 0;
    return drvps_scale(width, 0, &scale, &roomWidth, height);
}

// Places the column's nodes from *next on at y while they fit the sheet
// (at least one, so that every sheet makes progress); answers the last
// bottom.
int declps_columnPlace(Status& st, const std::vector<ColumnNode>& column, size_t* next, int y, int x, int limit,
                       int reserve)
{
    int placed = 0;
    while (*next < column.size()) {
        const ColumnNode& c = column[*next];
        int top = y + c.gap, bottom = top + declps_nodeHeight(c.node);
        int needed = bottom + (*next + 1 < column.size() ? reserve : 0);
        if (placed > 0 && needed > limit) break;
        declps_node(st, c.node, x + c.node->x1, top, 1);
        y = bottom;
        ++*next;
        placed++;
    }
    return y;
}

// The main box with the inner regions, over as many sheets as it takes.
int declps_mainDisplayConnected(DeclDrawing* drawing)
{
    const ViewConfig* view = drawing->diagram->view;
    int B = declps_value(drawing, view, DEVICE_BORDER, 10), J = declps_value(drawing, view, DEVICE_JAGGED, 30);
    int NX = declps_value(drawing, view, DEVICE_NODE_X, 15), NY = declps_value(drawing, view, DEVICE_NODE_Y, 15);
    int NS = declps_value(drawing, view, DEVICE_NONSIB, 30);
    std::vector<ColumnNode> left = declps_regionNodes(drawing, {5, 7, 9}, NS);
    std::vector<ColumnNode> right = declps_regionNodes(drawing, {6, 8, 10}, NS);
    int minL, maxL, minR, maxR;
    declps_extent(left, &minL, &maxL);
    declps_extent(right, &minR, &maxR);
    const char* name = drawing->main && drawing->main->name ? drawing->main->name : "";
    int w = 0, h = 0;
    drvpsTextMeasure(name, &w, &h);
    int m = minL < 0 ? B - minL : B;
    int X = m + std::max(maxL + (left.empty() || right.empty() ? 0 : NS) - minR, w + 2 * NX);
    int width = X + B + std::max(maxR, 0);
    int P = 0;
    int rc = declps_sheetHeight(width, &P);
    if (rc != DRVPS_OK) return rc;

    Status st;
    size_t li = 0, ri = 0;
    for (bool first = true; first || li < left.size() || ri < right.size(); first = false) {
        st += drvpsPageBegin();
        if (st.rc != DRVPS_OK) return st.rc;
        int top = first ? B : B + J;
        int y = first ? B + NY + h : B + 2 * J;
        if (first) st += drvpsDrawText(name, DRVPS_HLEFT, DRVPS_VTOP, m + NX, B + NY, m + NX + w, B + NY + h);
        // Room below a column's nodes: the box's margin, its jagged cut
        // and the sheet's border.
        int limit = P - B - NY - J;
        int endL = declps_columnPlace(st, left, &li, y, m, limit, J);
        int endR = declps_columnPlace(st, right, &ri, y, X, limit, J);
        bool more = li < left.size() || ri < right.size();
        int bottom = std::max(endL, endR) + NY;
        int shape = first ? (more ? DRVPS_RECT_TOP : DRVPS_RECT) : (more ? DRVPS_RECT_MIDDLE : DRVPS_RECT_BOTTOM);
        if (more) bottom += J;
        // The box goes beneath the nodes, which erase its lines.
        st += drvpsSetLineStyle(DRVPS_SOLID);
        drvpsNextFirst();
        st += drvpsDrawShape(shape, 1, 0, m, top, X, bottom, 0);
        st += drvpsPageEnd(width, bottom + B);
    }
    return st.rc;
}

// One outer region on its own sheets, with a stub of the main box.
int declps_regionSheet(DeclDrawing* drawing, int i, int placement)
{
    const DeclRegion& r = drawing->regions[i];
    if (!r.visible || !r.nodes || lsCount(r.nodes) == 0) return DRVPS_OK;
    const ViewConfig* view = drawing->diagram->view;
    int AL = declps_value(drawing, view, DEVICE_ARROW_LENGTH, 8),
        AW = declps_value(drawing, view, DEVICE_ARROW_WIDTH, 4);
    int AL2 = declps_value(drawing, view, DEVICE_ARROW_LINE, 5), B = declps_value(drawing, view, DEVICE_BORDER, 10);
    int NX = declps_value(drawing, view, DEVICE_NODE_X, 15), NY = declps_value(drawing, view, DEVICE_NODE_Y, 15);
    int NS = declps_value(drawing, view, DEVICE_NONSIB, 30);
    int RT = declps_value(drawing, view, DEVICE_REGION_TITLE_Y, 20);
    int NSr = declps_value(drawing, r.subview, DEVICE_NONSIB, 30);

    std::vector<ColumnNode> nodes = declps_regionNodes(drawing, {i}, 0);
    int minX, maxX;
    declps_extent(nodes, &minX, &maxX);
    int tw = 0, th = 0;
    if (r.title) drvpsTextMeasure(r.title, &tw, &th);
    int span = std::max(maxX - minX, tw);
    const char* name = drawing->main && drawing->main->name ? drawing->main->name : "";
    int mw = 0, mh = 0;
    drvpsTextMeasure(name, &mw, &mh);
    int stubW = mw + 2 * NX, stubH = mh + 2 * NY;

    // Across: the stub, the trunk of the connector and the nodes.
    bool stubLeft = placement == PLACE_OUTER_RIGHT || placement == PLACE_OUTER_UPPER_RIGHT;
    bool centre = placement == PLACE_OUTER_UPPER && r.side == 1;
    bool stubBelow = placement == PLACE_OUTER_UPPER_RIGHT || placement == PLACE_OUTER_UPPER;
    int sx1, nodesL, trunk;
    if (stubLeft) {
        sx1 = B;
        trunk = sx1 + stubW + NSr + AL2;
        nodesL = trunk + 2 * AL;
    } else if (centre) {
        nodesL = B + AL2 + 2 * AL;
        sx1 = nodesL;
        trunk = nodesL - 2 * AL;
    } else {
        nodesL = B;
        trunk = nodesL + span + 2 * AL;
        sx1 = trunk + NSr + AL2;
    }
    int nodesR = nodesL + span, sx2 = sx1 + stubW;
    int width = std::max(nodesR, sx2) + B;
    int ox = r.side == 1 ? nodesL - minX : nodesR - maxX;
    int titleX = r.side == 1 ? nodesL : nodesR - tw;
    bool nodesRightOfTrunk = stubLeft || centre;
    int toNode = nodesRightOfTrunk ? DRVPS_RIGHT : DRVPS_LEFT;
    int toStub = stubLeft ? DRVPS_LEFT : DRVPS_RIGHT;
    int stubSide = stubLeft ? sx2 : sx1;
    int kind = declps_arrowKind(r);

    int P = 0;
    int rc = declps_sheetHeight(width, &P);
    if (rc != DRVPS_OK) return rc;
    // The border below, and the stub when it follows the nodes.
    int limit = P - B - (stubBelow ? NS + stubH : 0);

    Status st;
    size_t next = 0;
    for (bool first = true; next < nodes.size(); first = false) {
        st += drvpsPageBegin();
        if (st.rc != DRVPS_OK) return st.rc;
        int y = stubBelow ? B : B + stubH + NSr;
        if (r.title) {
            st += drvpsDrawText(r.title, DRVPS_HLEFT, DRVPS_VTOP, titleX, y, titleX + tw, y + th);
            y += th + RT;
        }
        size_t from = next;
        std::vector<int> mids;
        int placed = 0;
        while (next < nodes.size()) {
            const ColumnNode& c = nodes[next];
            int top = y + (placed ? c.gap : 0), bottom = top + declps_nodeHeight(c.node);
            int needed = bottom + (next + 1 < nodes.size() ? 2 * AL : 0);
            if (placed > 0 && needed > limit) break;
            declps_node(st, c.node, ox + c.node->x1, top, 0);
            mids.push_back(top + declps_nodeHeight(c.node) / 2);
            y = bottom;
            next++;
            placed++;
        }
        bool more = next < nodes.size();
        int sy1 = stubBelow ? y + NS : B, sy2 = sy1 + stubH;
        st += drvpsSetLineStyle(DRVPS_SOLID);
        // The stub shows the main box's top and the side the connector
        // leaves by; its other sides are open, as the box goes on there.
        st += drvpsDrawShape(stubLeft ? DRVPS_RECT_UR : DRVPS_RECT_UL, 1, 0, sx1, sy1, sx2, sy2, 0);
        st += drvpsDrawText(name, DRVPS_HLEFT, DRVPS_VTOP, sx1 + NX, sy1 + NY, sx1 + NX + mw, sy1 + NY + mh);

        // The connector: out of the stub to the trunk, along the trunk past
        // the sheet's nodes, into them.
        int jy = stubBelow ? sy1 + AW : sy2 - AW;
        st += drvpsDrawLine(stubSide, jy, trunk, jy);
        if (r.direction == DIR_IN) st += drvpsDrawArrow(kind, stubSide, jy, toStub);
        int top = jy, bottom = jy, lowest = jy, highest = jy;
        for (size_t k = from; k < next; k++) {
            int mid = mids[k - from], h = declps_nodeHeight(nodes[k].node);
            top = std::min(top, mid);
            bottom = std::max(bottom, mid);
            highest = std::min(highest, mid - h / 2);
            lowest = std::max(lowest, mid + h - h / 2);
        }
        for (size_t k = from; k < next; k++) {
            const DeclNode* node = nodes[k].node;
            int nodeSide = ox + (nodesRightOfTrunk ? node->x1 : node->x2);
            int mid = mids[k - from];
            // With one arrow the connector enters the region's end node:
            // the last one when the stub lies above, else the first one.
            size_t end = stubBelow ? 0 : nodes.size() - 1;
            if (r.arrows == ARROWS_MANY || (r.arrows == ARROWS_ONE && k == end)) {
                st += drvpsDrawLine(trunk, mid, nodeSide, mid);
                if (r.direction == DIR_OUT) st += drvpsDrawArrow(kind, nodeSide, mid, toNode);
            }
        }
        // The arrows to the sheets before and after leave the trunk beyond
        // the nodes, clear of the arrowheads at their sides.
        if (more) {
            bottom = lowest + AL;
            st += drvpsDrawArrow(DRVPS_ARROW_SOLID, trunk, bottom, DRVPS_DOWN);
        }
        if (!first) {
            top = highest - AL;
            st += drvpsDrawArrow(DRVPS_ARROW_SOLID, trunk, top, DRVPS_UP);
        }
        st += drvpsDrawLine(trunk, top, trunk, bottom);
        st += drvpsPageEnd(width, std::max({y, sy2, bottom}) + B);
    }
    return st.rc;
}

int declps_connectedOrShrink(DeclDrawing* drawing)
{
    if (drvpsFitsPage(drawing->width, drawing->height)) return declps_shrinkDisplay(drawing);
    drvpsSetSheets(1);
    int rc = declps_mainDisplayConnected(drawing);
    const int placements[5] = {PLACE_OUTER_UPPER, PLACE_OUTER_UPPER, PLACE_OUTER_UPPER_RIGHT, PLACE_OUTER_LEFT,
                               PLACE_OUTER_RIGHT};
    for (int i = 0; i < 5 && rc == DRVPS_OK; i++) rc = declps_regionSheet(drawing, i, placements[i]);
    return rc;
}

}  // namespace

int declps_display(DeclDrawing* drawing)
{
    if (!drawing || !drawing->diagram) {
        drvps_documentOut();
        return DRVPS_ERR_STATE;
    }
    int mode = PRINT_SHRINK;
    printGetMode(&mode);
    int rc = mode == PRINT_CONNECTED ? declps_connectedOrShrink(drawing) : declps_shrinkDisplay(drawing);
    // The document is written (or, after a failure, emptied) either way.
    int out = drvps_documentOut();
    return rc != DRVPS_OK ? rc : out;
}
