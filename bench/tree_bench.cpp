// Timings of tree drawings on a large database: the call graph of the
// function with the most callers, drawn by the shipped configuration's
// "Callby" view (every caller, level by level, Crossing layout), and the
// same function's "Invocation" tree; each is loaded, laid out and styled
// (diagNew on the screen device with a fixed 7 x 14 text measurer), then
// read back through the getters the canvas calls for every node and edge.
// With a configuration that has a "Callby NonCrossing" view (tree-bench.sh
// writes one), the same call graph is drawn as a true tree as well.
//
//   tree_bench DATABASE [CONFIGURATION]
#include "database/pw.h"
#include "diagrams/device.h"
#include "diagrams/diag.h"
#include "diagrams/draw.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int measure(const char* text, int* width, int* height)
{
    *width = 7 * static_cast<int>(strlen(text));
    *height = 14;
    return 0;
}

LS* kinds(const char* text)
{
    LS* elements = kind_elementListNew();
    lsAdd(elements, LS_LAST, kind_listParse(text, nullptr));
    LS* set = kind_listEval(elements, nullptr);
    lsDestroy(elements);
    return set;
}

// Draws the view group's view for the entity and reads every node and edge
// back; answers the total seconds (negative when nothing was drawn).
double drawTree(const char* groupName, KdbrEntity* entity)
{
    Viewlog* group = viewGroupFind(groupName, nullptr);
    ViewConfig* view = group ? viewFind(group, entity, nullptr) : nullptr;
    if (!view) {
        printf("  %-18s no such view for the entity\n", groupName);
        return -1;
    }
    auto t = std::chrono::steady_clock::now();
    if (diagNew(view, entity, DEVICE_SCREEN, nullptr) != VIEW_KIND_TREE) return -1;
    double build = seconds(t);
    TreeDrawing* drawing = tree_drawingCurrent();
    auto tg = std::chrono::steady_clock::now();
    int nodes = GetTreeNodeCount(), edges = GetTreeRelationCount(), all = lsCount(drawing->nodes), seen = 0;
    for (int i = 1; i <= all; i++) {
        int x1, y1, x2, y2, tx, ty, shape, dbl, style;
        unsigned char slash;
        char* name = nullptr;
        seen += GetTreeNode(i, &x1, &y1, &x2, &y2, &tx, &ty, &shape, &name, &dbl, &slash, &style);
    }
    for (int e = 1; e <= lsCount(drawing->edges); e++) {
        int x[4], y[4];
        GetTreeRelationLine(e, x, y);
    }
    double getters = seconds(tg);
    int width = 0, height = 0;
    get_TreeDrawingSize(&width, &height);
    printf("  %-18s %6d nodes (%d shown), %6d edges (%d shown), %4d columns, %dx%d\n", groupName, all, seen,
           lsCount(drawing->edges), edges, drawing->rowCount, width, height);
    printf("  %-18s load+layout+style %.3f s, getters over every node and edge %.3f s, total %.3f s\n", "", build,
           getters, build + getters);
    (void)nodes;
    return build + getters;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: tree_bench DATABASE [CONFIGURATION]\n");
        return 1;
    }
    mainInit();
    if (argc > 2) main_setConfig(argv[2]);
    set_TextMeasure(measure);
    const char* error = nullptr;
    if (!OpentheDatabase(argv[1], &error)) {
        fprintf(stderr, "tree_bench: %s: %s\n", argv[1], error ? error : "cannot open");
        return 1;
    }
    // The function with the most distinct callers.
    LS* functions = kinds("Function");
    LS* callby = kinds("Callby");
    LS* all = pwEntityList(functions, nullptr, nullptr);
    KdbrEntity* top = nullptr;
    int most = -1;
    auto tf = std::chrono::steady_clock::now();
    for (LSNODE* n = all ? all->first : nullptr; n; n = n->next) {
        KdbrEntity* entity = static_cast<KdbrEntity*>(n->element);
        LS* callers = pwRelationList(entity, callby, nullptr, nullptr);
        int count = lsCount(callers);
        lsDestroy(callers);
        if (count > most) {
            most = count;
            top = entity;
        }
    }
    printf("database: %s, %d functions; most called: %s (%d callers), found in %.2f s\n", argv[1],
           all ? lsCount(all) : 0, top ? pwEntityName(top) : "(none)", most, seconds(tf));
    lsDestroy(all);
    lsDestroy(functions);
    lsDestroy(callby);
    if (!top) return 1;
    double callbyTime = drawTree("Callby", top);
    if (viewGroupFind("Callby NonCrossing", nullptr)) drawTree("Callby NonCrossing", top);
    drawTree("Invocation", top);
    printf("Callby tree of %s: %.3f s (target under 1 s)\n", pwEntityName(top), callbyTime);
    mainDbClose();
    return callbyTime < 0 ? 1 : 0;
}
