// Diagrams and their live list. See diag.h.
#include "diagrams/diag.h"

#include "diagrams/alias.h"
#include "diagrams/decl.h"
#include "diagrams/drawkind.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "foundation/mem.h"

namespace {

// Keeps the diagrams of the open database in one live list and hands their drawings to the
// lifecycle of their view kind. diagSignalDbOpen must run before diagNew, which answers 0 without
// a list; diagSignalFinish destroys the drawings first and then the records. diagOutput stays
// outside the list: it builds, counts and frees a temporary diagram. The uses counter pairs
// diagInit with diagFinish, so that only the outermost pair starts and finishes the list module.
struct DiagState {
    int uses = 0;
    LS* live = nullptr;
    unsigned char registered = 0;
};

DiagState ds;

void diag_destroyDrawing(stDiagram* diagram)
{
    if (DrawingLifecycle* kind = drawingLifecycle(diagram->kind)) kind->destroy(diagram);
}

// Frees the options copy and the record but not the drawing. Callers must destroy the drawing
// first, since only the record points to it.
void diag_CBlsDestroyDiag(void* p)
{
    stDiagram* diagram = static_cast<stDiagram*>(p);
    if (!diagram) return;
    optionListDestroy(diagram->options);
    memFree(diagram, "diag_CBlsDestroyDiag");
}

stDiagram* diag_record(ViewConfig* view, KdbrEntity* entity, int device, OptionList* options, unsigned char registered)
{
    stDiagram* diagram = static_cast<stDiagram*>(memAllocZero(sizeof(stDiagram), "diagNew"));
    OptionList* viewOptions = nullptr;
    ViewKind kind = VIEW_KIND_NONE;
    viewKind(view, &kind, &viewOptions);
    diagram->registered = registered;
    diagram->view = view;
    diagram->kind = kind;
    diagram->entity = entity;
    diagram->device = static_cast<OutputDevice>(device);
    // Options given by the caller win over the view's own. This member merely points at the source
    // list; the diagram works on the duplicate made next.
    diagram->creationOptions = options ? options : viewOptions;
    diagram->options = optionListDuplicate(diagram->creationOptions, nullptr);
    return diagram;
}

}  // namespace

DrawingLifecycle* drawingLifecycle(ViewKind kind)
{
    switch (kind) {
    case VIEW_KIND_TEXT: return &text_lifecycle();
    case VIEW_KIND_DECL: return &decl_lifecycle();
    case VIEW_KIND_TREE: return &tree_lifecycle();
    default: return nullptr;
    }
}

void diagInit(void)
{
    if (ds.uses++ == 0) lsInit();
}

void diagFinish(void)
{
    if (ds.uses > 0 && --ds.uses == 0) {
        diagSignalFinish();
        lsFinish();
    }
}

void diagSignalDbOpen(int registered)
{
    diagSignalFinish();
    ds.registered = registered ? 1 : 0;
    ds.live = lsCBNew(diag_CBlsDestroyDiag);
}

void diagSignalFinish(void)
{
    if (!ds.live) return;
    // Drawings go with their diagrams: their entities belong to the database
    // that is closing.
    for (LSNODE* n = ds.live->first; n; n = n->next) diag_destroyDrawing(static_cast<stDiagram*>(n->element));
    lsDestroy(ds.live);
    ds.live = nullptr;
}

int diag_liveCount(void) { return ds.live ? lsCount(ds.live) : 0; }

int diagNew(ViewConfig* view, KdbrEntity* entity, int device, OptionList* options)
{
    if (!view || !ds.live) return 0;
    stDiagram* diagram = diag_record(view, entity, device, options, ds.registered);
    // Must come before the drawing is opened: on the PostScript device open() ends with
    // diagDestroy, which only finds diagrams in the live list.
    lsAdd(ds.live, LS_LAST, diagram);
    // Copied out because open() may already have freed the diagram when the kind is returned.
    ViewKind kind = diagram->kind;
    if (kind == VIEW_KIND_ALIAS) return alias_diagNew(diagram);
    if (kind == VIEW_KIND_SYSTEM) system_diagNew(diagram);
    if (DrawingLifecycle* drawings = drawingLifecycle(kind)) drawings->open(diagram);
    return kind;
}

int diagDestroy(stDiagram* diagram)
{
    if (!diagram || !ds.live) return 0;
    int position = 1;
    for (LSNODE* n = ds.live->first; n; n = n->next, position++) {
        if (n->element == diagram) {
            diag_destroyDrawing(diagram);
            // Positions count from 1, as the loop does. The break that follows matters, because
            // the node the loop stands on is gone after the removal.
            lsRemove(ds.live, position);
            break;
        }
    }
    return 0;
}

int diagOutput(ViewConfig* view, KdbrEntity* entity, OptionList* options, int* items)
{
    if (items) *items = 0;
    // Follows aliases for at most 16 steps, so aliases that lead back to each other end too; a
    // view that is still an alias afterwards answers 0. Each step also replaces the start entity.
    for (int hops = 0; view && view->kind == VIEW_KIND_ALIAS && hops < 16; hops++) {
        KdbrEntity* related = nullptr;
        view = aliasResolve(view, entity, options, &related);
        entity = related;
    }
    if (!view || view->kind == VIEW_KIND_ALIAS) return 0;
    stDiagram* diagram = diag_record(view, entity, DEVICE_NONE, options, 0);
    DrawingLifecycle* drawings = drawingLifecycle(diagram->kind);
    int kind = drawings ? diagram->kind : 0;
    if (drawings) {
        drawings->build(diagram);
        if (items) *items = drawings->itemCount(diagram);
        drawings->destroy(diagram);
    }
    // This record never joined the live list, so it is freed by hand, after its kind was saved for
    // the answer.
    diag_CBlsDestroyDiag(diagram);
    return kind;
}

void systemInit(void) {}
void systemFinish(void) {}
void system_diagNew(stDiagram*) {}
