// PostScript output of tree diagrams. See treeps.h.
#include "diagrams/treeps.h"

#include "diagrams/drvps.h"
#include "diagrams/print.h"
#include "diagrams/tree.h"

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

int treeps_shrinkDisplay(TreeDrawing* drawing)
{
    int rc = DRVPS_OK;
    auto keep = [&rc](int r) {
        if (rc == DRVPS_OK) rc = r;
    };
    drvpsSetSheets(0);
    keep(drvpsPageBegin());
    if (rc != DRVPS_OK) return rc;
    std::vector<const TreeNode*> nodes;
    for (LSNODE* n = drawing->nodes ? drawing->nodes->first : nullptr; n; n = n->next)
        nodes.push_back(static_cast<const TreeNode*>(n->element));
    auto shown = [&nodes](int k) { return k >= 0 && k < (int)nodes.size() && nodes[k]->shown; };
    bool nonCrossing = drawing->layout == TREE_LAYOUT_NONCROSSING;
    keep(drvpsSetLineStyle(DRVPS_SOLID));
    for (LSNODE* n = drawing->edges ? drawing->edges->first : nullptr; n; n = n->next) {
        const TreeRelation* e = static_cast<const TreeRelation*>(n->element);
        if (!shown(e->from) || !shown(e->to)) continue;
        keep(drvpsDrawLine(e->x[0], e->y[0], e->x[1], e->y[1]));
        if (!nonCrossing) continue;
        keep(drvpsDrawLine(e->x[1], e->y[1], e->x[2], e->y[2]));
        keep(drvpsDrawLine(e->x[2], e->y[2], e->x[3], e->y[3]));
        keep(drvpsDrawArrow(treeps_arrowKind(e), e->x[3], e->y[3], DRVPS_DOWN));
    }
    // Crossing edges may pass beneath other nodes: those are filled white.
    int erase = nonCrossing ? 0 : 1;
    for (const TreeNode* node : nodes) {
        if (!node->shown) continue;
        keep(drvpsSetLineStyle(treeps_style(node)));
        keep(drvpsDrawShape(treeps_shape(node), node->size == 2 ? 2 : 1, node->slash ? 1 : 0, node->x1, node->y1,
                            node->x2, node->y2, erase));
        keep(drvpsDrawText(node->name ? node->name : "", DRVPS_HCENTRE, DRVPS_VCENTRE, node->x1 + node->tx,
                           node->y1 + node->ty, node->x1 + node->tr, node->y1 + node->tb));
    }
    keep(drvpsPageEnd(drawing->width, drawing->height));
    return rc;
}

}  // namespace

int treeps_display(TreeDrawing* drawing)
{
    int mode = PRINT_SHRINK;
    printGetMode(&mode);
    if (mode == PRINT_CONNECTED) return TREEPS_ERR_CONNECTED;
    int rc = drawing ? treeps_shrinkDisplay(drawing) : DRVPS_ERR_STATE;
    int out = drvps_documentOut();
    return rc != DRVPS_OK ? rc : out;
}
