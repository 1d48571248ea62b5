// PostScript output of tree diagrams. See treeps.h.
#include "diagrams/treeps.h"

#include "diagrams/drvps.h"
#include "diagrams/print.h"
#include "diagrams/tree.h"

#include <algorithm>
#include <vector>

namespace {

int treeps_style(const TreeNode* node)
{
    return node->style >= DRVPS_DASHED && node->style <= DRVPS_SOLID ? node->style : DRVPS_SOLID;
}
int treeps_shape(const TreeNode* node) { return node->shape >= 0 && node->shape <= DRVPS_RECT ? node->shape : 7; }
int treeps_arrowKind(const TreeRelation* edge)
{
    return edge->arrow == DRVPS_ARROW_OPEN ? DRVPS_ARROW_OPEN : DRVPS_ARROW_SOLID;
}

// A part of the drawing: what meets it is drawn moved by its top-left
// corner. The whole drawing is the part from 0, 0 without limit.
struct Part {
    int x0 = 0, y0 = 0;
    int width = 0, height = 0;  // 0: no limit
    bool meets(int x1, int y1, int x2, int y2) const
    {
        if (width <= 0 || height <= 0) return true;
        return std::max(x1, x2) >= x0 && std::min(x1, x2) <= x0 + width && std::max(y1, y2) >= y0 &&
               std::min(y1, y2) <= y0 + height;
    }
};

// The drawing's elements on the current page: the edges first (in the
// NonCrossing layout with an arrowhead at each edge's last point), then the
// shown nodes.
int treeps_elements(const TreeDrawing* drawing, const Part& part)
{
    int rc = DRVPS_OK;
    auto keep = [&rc](int r) {
        if (rc == DRVPS_OK) rc = r;
    };
    std::vector<const TreeNode*> nodes;
    for (LSNODE* n = drawing->nodes ? drawing->nodes->first : nullptr; n; n = n->next)
        nodes.push_back(static_cast<const TreeNode*>(n->element));
    auto shown = [&nodes](int k) { return k >= 0 && k < (int)nodes.size() && nodes[k]->shown; };
    int dx = -part.x0, dy = -part.y0;
    auto line = [&](int x1, int y1, int x2, int y2) {
        if (part.meets(x1, y1, x2, y2)) keep(drvpsDrawLine(x1 + dx, y1 + dy, x2 + dx, y2 + dy));
    };
    bool nonCrossing = drawing->layout == TREE_LAYOUT_NONCROSSING;
    keep(drvpsSetLineStyle(DRVPS_SOLID));
    for (LSNODE* n = drawing->edges ? drawing->edges->first : nullptr; n; n = n->next) {
        const TreeRelation* e = static_cast<const TreeRelation*>(n->element);
        if (!shown(e->from) || !shown(e->to)) continue;
        line(e->x[0], e->y[0], e->x[1], e->y[1]);
        if (!nonCrossing) continue;
        line(e->x[1], e->y[1], e->x[2], e->y[2]);
        line(e->x[2], e->y[2], e->x[3], e->y[3]);
        if (part.meets(e->x[3], e->y[3], e->x[3], e->y[3]))
            keep(drvpsDrawArrow(treeps_arrowKind(e), e->x[3] + dx, e->y[3] + dy, DRVPS_DOWN));
    }
    // Crossing edges may pass beneath other nodes: those are filled white.
    int erase = nonCrossing ? 0 : 1;
    for (const TreeNode* node : nodes) {
        if (!node->shown || !part.meets(node->x1, node->y1, node->x2, node->y2)) continue;
        int x1 = node->x1, y1 = node->y1, x2 = node->x2, y2 = node->y2;
        drvps_boxOffset(&x1, &y1, &x2, &y2, dx, dy);
        keep(drvpsSetLineStyle(treeps_style(node)));
        keep(drvpsDrawShape(treeps_shape(node), node->size == 2 ? 2 : 1, node->slash ? 1 : 0, x1, y1, x2, y2, erase));
        keep(drvpsDrawText(node->name ? node->name : "", DRVPS_HCENTRE, DRVPS_VCENTRE, x1 + node->tx, y1 + node->ty,
                           x1 + node->tr, y1 + node->tb));
    }
    return rc;
}

int treeps_shrinkDisplay(TreeDrawing* drawing)
{
    drvpsSetSheets(0);
    int rc = drvpsPageBegin();
    if (rc != DRVPS_OK) return rc;
    rc = treeps_elements(drawing, Part());
    int end = drvpsPageEnd(drawing->width, drawing->height);
    return rc != DRVPS_OK ? rc : end;
}

// A tree too large for one page is cut into sheets of the printable room
// at the unshrunk scale, row by row from the top left; each sheet shows
// what lies on it, cut at its edges, so that the sheets put together give
// the whole drawing.
int treeps_connectedDisplay(TreeDrawing* drawing)
{
    if (drvpsFitsPage(drawing->width, drawing->height)) return treeps_shrinkDisplay(drawing);
    drvpsSetSheets(1);
    double scale = 0;
    Part sheet;
    int rc = drvps_scale(0, 0, &scale, &sheet.width, &sheet.height);
    if (rc != DRVPS_OK) return rc;
    if (sheet.width <= 0 || sheet.height <= 0) return DRVPS_ERR_NOROOM;
    for (sheet.y0 = 0; sheet.y0 < drawing->height; sheet.y0 += sheet.height)
        for (sheet.x0 = 0; sheet.x0 < drawing->width; sheet.x0 += sheet.width) {
            rc = drvpsPageBegin();
            if (rc == DRVPS_OK) rc = drvpsPageClip();
            if (rc == DRVPS_OK) rc = treeps_elements(drawing, sheet);
            int end = drvpsPageEnd(sheet.width, sheet.height);
            if (rc == DRVPS_OK) rc = end;
            if (rc != DRVPS_OK) return rc;
        }
    return DRVPS_OK;
}

}  // namespace

int treeps_display(TreeDrawing* drawing)
{
    int mode = PRINT_SHRINK;
    printGetMode(&mode);
    int rc = !drawing                  ? DRVPS_ERR_STATE
             : mode == PRINT_CONNECTED ? treeps_connectedDisplay(drawing)
                                       : treeps_shrinkDisplay(drawing);
    int out = drvps_documentOut();
    return rc != DRVPS_OK ? rc : out;
}
