// Declaration diagrams: loading. See decl.h.
#include "diagrams/decl.h"

#include "diagrams/attrib.h"
#include "diagrams/diag.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "diagrams/drawslots.h"
#include "foundation/mem.h"

#include <vector>

namespace {

const struct {
    const char* name;
    unsigned char titled;
    unsigned char side;
} decl_regionTable[DECL_REGION_COUNT] = {
    {"OuterUpperLeft", 1, 0}, {"OuterUpperCenter", 1, 1}, {"OuterUpperRight", 1, 1}, {"OuterLeft", 1, 0},
    {"OuterRight", 1, 1},     {"UpperLeft", 0, 1},        {"UpperRight", 0, 0},      {"MiddleLeft", 0, 1},
    {"MiddleRight", 0, 0},    {"LowerLeft", 0, 1},        {"LowerRight", 0, 0},
};

DrawingSlots<DeclDrawing> decl_drawings;

void decl_nodeDestroy(void* p)
{
    DeclNode* node = static_cast<DeclNode*>(p);
    if (!node)
        return;
    if (node->relation)
        pwRelationDestroy(node->relation);
    memFree(node->name, "decl_nodeDestroy");
    memFree(node, "decl_nodeDestroy");
}

// The node's text: the Name property (default the entity's name) expanded,
// then shaped by the name length policy.
char* decl_nodeName(ViewConfig* view, OptionList* options, KdbrEntity* entity)
{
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

DeclNode* decl_nodeNew(ViewConfig* view, OptionList* options, KdbrEntity* entity, PwRelation* relation)
{
    DeclNode* node = static_cast<DeclNode*>(memAllocZero(sizeof(DeclNode), "decl_nodeNew"));
    node->view = view;
    node->relation = relation;
    node->entity = entity;
    node->name = decl_nodeName(view, options, entity);
    return node;
}

void decl_free(DeclDrawing* drawing)
{
    if (!drawing)
        return;
    memFree(drawing->title, "decl_diagDestroy");
    decl_nodeDestroy(drawing->main);
    for (DeclRegion& region : drawing->regions) {
        memFree(region.title, "decl_diagDestroy");
        lsDestroy(region.nodes);
    }
    memFree(drawing, "decl_diagDestroy");
}

}  // namespace

const char* decl_regionName(int i)
{
    return i >= 0 && i < DECL_REGION_COUNT ? decl_regionTable[i].name : nullptr;
}

void decl_drawingListInit(void)
{
    decl_drawings.clearCurrent();
}

void decl_diagLoad(DeclDrawing* drawing)
{
    stDiagram* diagram = drawing->diagram;
    OptionList* options = diagram->options;
    decl_nodeDestroy(drawing->main);
    drawing->main = decl_nodeNew(diagram->view, options, diagram->entity, nullptr);
    for (int i = 0; i < DECL_REGION_COUNT; i++) {
        DeclRegion& region = drawing->regions[i];
        memFree(region.title, "decl_diagLoad");
        region.title = nullptr;
        lsDestroy(region.nodes);
        region.nodes = lsCBNew(decl_nodeDestroy);
        region.titled = decl_regionTable[i].titled;
        region.side = decl_regionTable[i].side;
        region.subview = viewSubviewFind(diagram->view, decl_regionTable[i].name, options, nullptr);
        region.visible = 0;
        if (!region.subview || !diagram->entity)
            continue;
        ViewConfig* sub = region.subview;
        if (region.titled) {
            const char* title = nullptr;
            propValueGet(sub, nullptr, "Title", options, &title);
            region.title = fmt_oneLine(attribExpand(title, nullptr, diagram->entity));
        }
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
                PwRelation* rel = nullptr;
                lsGet(rels, 1, reinterpret_cast<void**>(&rel));
                lsCBRemove(rels, 1, nullptr);
                lsAdd(region.nodes, LS_LAST, decl_nodeNew(sub, options, rel->target, rel));
            }
            lsDestroy(rels);
        }
        lsDestroy(kinds);
        lsDestroy(relations);
        region.visible = lsCount(region.nodes) > 0;
    }
}

void decl_layout(DeclDrawing* drawing)
{
    // Geometry is still to come: for now the drawing is one column high
    // enough for its nodes, so sizes are not zero once something is loaded.
    memFree(drawing->title, "decl_layout");
    const char* title = nullptr;
    propValueGet(drawing->diagram->view, nullptr, "Title", drawing->diagram->options, &title);
    drawing->title = fmt_oneLine(attribExpand(title, nullptr, drawing->diagram->entity));
    drawing->width = 0;
    drawing->height = 0;
}

void decl_diagBuild(stDiagram* diagram)
{
    DeclDrawing* drawing = static_cast<DeclDrawing*>(memAllocZero(sizeof(DeclDrawing), "decl_diagNew"));
    drawing->diagram = diagram;
    diagram->drawing = drawing;
    decl_diagLoad(drawing);
    decl_layout(drawing);
}

void decl_diagOpen(stDiagram* diagram)
{
    decl_diagBuild(diagram);
    if (diagram->device == DEVICE_POSTSCRIPT) {
        diagDestroy(diagram);
        return;
    }
    decl_drawings.append(static_cast<DeclDrawing*>(diagram->drawing));
}

void decl_diagDestroy(stDiagram* diagram)
{
    DeclDrawing* drawing = diagram ? static_cast<DeclDrawing*>(diagram->drawing) : nullptr;
    if (!drawing)
        return;
    decl_drawings.forget(drawing);
    decl_free(drawing);
    diagram->drawing = nullptr;
}

void select_DeclDrawing(int n)
{
    decl_drawings.select(n);
}

void close_DeclDrawing(int n)
{
    select_DeclDrawing(n);
    DeclDrawing* drawing = decl_drawingCurrent();
    if (drawing)
        diagDestroy(drawing->diagram);
    decl_drawings.clearCurrent();
}

DeclDrawing* decl_drawingGet(int n, DeclDrawing** out)
{
    DeclDrawing* drawing = decl_drawings.get(n);
    if (out)
        *out = drawing;
    return drawing;
}

DeclDrawing* decl_drawingCurrent(void)
{
    return decl_drawings.current();
}

int decl_nodeCount(const DeclDrawing* drawing)
{
    int count = 0;
    if (drawing)
        for (const DeclRegion& region : drawing->regions)
            count += region.nodes ? lsCount(region.nodes) : 0;
    return count;
}

void get_DeclDrawingSize(int* width, int* height)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (width)
        *width = drawing ? drawing->width : 0;
    if (height)
        *height = drawing ? drawing->height : 0;
}

void get_DeclDrawingTitle(char** title)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (drawing && title)
        *title = memStr(drawing->title ? drawing->title : "", "get_DeclDrawingTitle");
}

int GetRegionNodeCount(int region)
{
    DeclDrawing* drawing = decl_drawingCurrent();
    if (!drawing || region < 0 || region >= DECL_REGION_COUNT || !drawing->regions[region].nodes)
        return 0;
    return lsCount(drawing->regions[region].nodes);
}
