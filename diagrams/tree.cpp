// Tree diagrams: loading. See tree.h.
#include "diagrams/tree.h"

#include "diagrams/attrib.h"
#include "diagrams/diag.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/main.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "diagrams/drawslots.h"
#include "foundation/mem.h"

#include <unordered_map>
#include <vector>

namespace {

DrawingSlots<TreeDrawing> tree_drawings;

void tree_nodeDestroy(void* p)
{
    TreeNode* node = static_cast<TreeNode*>(p);
    if (!node)
        return;
    memFree(node->name, "tree_nodeDestroy");
    memFree(node, "tree_nodeDestroy");
}

void tree_free(TreeDrawing* drawing)
{
    if (!drawing)
        return;
    memFree(drawing->title, "tree_diagDestroy");
    lsDestroy(drawing->nodes);
    memFree(drawing, "tree_diagDestroy");
}

struct TreeLoad {
    TreeDrawing* drawing;
    ViewConfig* view;
    OptionList* options;
    LS* relations;
    LS* kinds;
    int level;
    int count;
    // The children of an entity, asked once per entity.
    std::unordered_map<KdbrEntity*, std::vector<KdbrEntity*>> children;
    std::vector<KdbrEntity*> path;
};

const std::vector<KdbrEntity*>& tree_children(TreeLoad& load, KdbrEntity* entity)
{
    auto it = load.children.find(entity);
    if (it != load.children.end())
        return it->second;
    std::vector<KdbrEntity*>& list = load.children[entity];
    LS* rels = pwRelationList(entity, load.relations, load.kinds, nullptr);
    for (LSNODE* n = rels ? rels->first : nullptr; n; n = n->next)
        list.push_back(static_cast<PwRelation*>(n->element)->target);
    lsDestroy(rels);
    return list;
}

void tree_add(TreeLoad& load, KdbrEntity* entity, int parent, int depth)
{
    if (load.count >= TREE_MAX_NODES)
        return;
    TreeNode* node = static_cast<TreeNode*>(memAllocZero(sizeof(TreeNode), "tree_nodeNew"));
    node->entity = entity;
    node->parent = parent;
    node->depth = depth;
    const char* pattern = nullptr;
    PwKind* kind = pwEntityKind(entity);
    propValueGet(load.view, kind, "Name", load.options, &pattern);
    node->name = attribExpand(pattern ? pattern : "[name]", nullptr, entity);
    bool repeated = false;
    for (KdbrEntity* e : load.path)
        if (e == entity)
            repeated = true;
    node->repeated = repeated;
    lsAdd(load.drawing->nodes, LS_LAST, node);
    int self = load.count++;
    bool deeper = load.level <= 0 || depth < load.level;
    if (repeated || !deeper || depth >= TREE_MAX_DEPTH)
        return;
    load.path.push_back(entity);
    std::vector<KdbrEntity*> kids = tree_children(load, entity);
    for (KdbrEntity* child : kids)
        tree_add(load, child, self, depth + 1);
    load.path.pop_back();
}

}  // namespace

void tree_drawingListInit(void)
{
    tree_drawings.clearCurrent();
}

void tree_diagLoad(TreeDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    lsDestroy(drawing->nodes);
    drawing->nodes = lsCBNew(tree_nodeDestroy);
    if (!diagram->entity)
        return;
    TreeLoad load;
    load.drawing = drawing;
    load.view = diagram->view;
    load.options = diagram->options;
    load.relations = nullptr;
    propValueGet(load.view, nullptr, "Relation", load.options, &load.relations);
    load.kinds = kind_viewEntityKinds(load.view, load.options, nullptr);
    load.level = 0;
    propValueGet(load.view, nullptr, "Level", load.options, &load.level);
    load.count = 0;
    if (load.relations && lsCount(load.relations) > 0)
        tree_add(load, diagram->entity, -1, 0);
    else
        tree_add(load, diagram->entity, -1, TREE_MAX_DEPTH);  // the root alone
    lsDestroy(load.relations);
    lsDestroy(load.kinds);
}

void tree_layout(TreeDrawing* drawing)
{
    // Geometry is still to come; the title is ready.
    memFree(drawing->title, "tree_layout");
    const char* title = nullptr;
    propValueGet(drawing->diagram->view, nullptr, "Title", drawing->diagram->options, &title);
    drawing->title = fmt_oneLine(attribExpand(title, nullptr, drawing->diagram->entity));
    drawing->width = 0;
    drawing->height = 0;
}

void tree_diagBuild(stDiagram* diagram)
{
    TreeDrawing* drawing = static_cast<TreeDrawing*>(memAllocZero(sizeof(TreeDrawing), "tree_diagNew"));
    drawing->diagram = diagram;
    diagram->drawing = drawing;
    tree_diagLoad(drawing);
    tree_layout(drawing);
}

void tree_diagOpen(stDiagram* diagram)
{
    tree_diagBuild(diagram);
    if (diagram->device == DEVICE_POSTSCRIPT) {
        diagDestroy(diagram);
        return;
    }
    tree_drawings.append(static_cast<TreeDrawing*>(diagram->drawing));
}

void tree_diagDestroy(stDiagram* diagram)
{
    TreeDrawing* drawing = diagram ? static_cast<TreeDrawing*>(diagram->drawing) : nullptr;
    if (!drawing)
        return;
    tree_drawings.forget(drawing);
    tree_free(drawing);
    diagram->drawing = nullptr;
}

void select_TreeDrawing(int n)
{
    tree_drawings.select(n);
}

void close_TreeDrawing(int n)
{
    select_TreeDrawing(n);
    TreeDrawing* drawing = tree_drawingCurrent();
    if (drawing)
        diagDestroy(drawing->diagram);
    tree_drawings.clearCurrent();
}

TreeDrawing* tree_drawingGet(int n, TreeDrawing** out)
{
    TreeDrawing* drawing = tree_drawings.get(n);
    if (out)
        *out = drawing;
    return drawing;
}

TreeDrawing* tree_drawingCurrent(void)
{
    return tree_drawings.current();
}

void get_TreeDrawingSize(int* width, int* height)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (width)
        *width = drawing ? drawing->width : 0;
    if (height)
        *height = drawing ? drawing->height : 0;
}

void get_TreelDrawingTitle(char** title)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (drawing && title)
        *title = memStr(drawing->title ? drawing->title : "", "get_TreelDrawingTitle");
}

int get_TreeNodeEntity(int n)
{
    TreeDrawing* drawing = tree_drawingCurrent();
    if (!drawing || n < 0 || n >= lsCount(drawing->nodes))
        return 0;
    TreeNode* node = nullptr;
    lsGet(drawing->nodes, n + 1, reinterpret_cast<void**>(&node));
    return node && main_historyAdd(node->entity) == 0;
}
