// Alias views. See alias.h.
#include "diagrams/alias.h"

#include "diagrams/diag.h"
#include "diagrams/kind.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"

namespace {

// The relations from entity to the related entities of an Alias view and
// the group it names; null list when the group is missing.
LS* alias_relations(ViewConfig* view, KdbrEntity* entity, OptionList* options, Viewlog** group)
{
    *group = nullptr;
    const char* groupName = nullptr;
    LS* relationKinds = nullptr;
    propValueGet(view, nullptr, "AliasView", options, &groupName);
    propValueGet(view, nullptr, "Relation", options, &relationKinds);
    LS* kinds = kind_viewEntityKinds(view, options, nullptr);
    LS* relations = nullptr;
    if (viewGroupFind(groupName, group) && entity) relations = pwRelationList(entity, relationKinds, kinds, nullptr);
    lsDestroy(kinds);
    lsDestroy(relationKinds);
    return relations;
}

void alias_destroyRelations(LS* relations)
{
    // The list frees its relation records.
    lsDestroy(relations);
}

}  // namespace

void aliasInit(void) { lsInit(); }
void aliasFinish(void) { lsFinish(); }

ViewConfig* aliasResolve(ViewConfig* view, KdbrEntity* entity, OptionList* options, KdbrEntity** related)
{
    Viewlog* group = nullptr;
    LS* relations = view ? alias_relations(view, entity, options, &group) : nullptr;
    ViewConfig* found = nullptr;
    KdbrEntity* target = nullptr;
    for (LSNODE* n = relations ? relations->first : nullptr; n && !found; n = n->next) {
        PwRelation* rel = static_cast<PwRelation*>(n->element);
        if (viewFind(group, rel->target, &found)) target = rel->target;
    }
    alias_destroyRelations(relations);
    if (related) *related = target;
    return found;
}

int alias_diagNew(stDiagram* diagram)
{
    Viewlog* group = nullptr;
    LS* relations = alias_relations(diagram->view, diagram->entity, diagram->options, &group);
    int kind = 0;
    for (LSNODE* n = relations ? relations->first : nullptr; n; n = n->next) {
        PwRelation* rel = static_cast<PwRelation*>(n->element);
        ViewConfig* view = viewFind(group, rel->target, nullptr);
        // An Alias that leads to itself would never end.
        if (view && view->kind != VIEW_KIND_ALIAS) kind = diagNew(view, rel->target, DEVICE_SCREEN, nullptr);
    }
    alias_destroyRelations(relations);
    // The Alias record itself is never kept.
    diagDestroy(diagram);
    return kind;
}

void alias_diagDestroy(stDiagram*) {}
