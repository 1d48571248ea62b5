// Alias views: views that stand for the views of related entities. An Alias
// view names a view group (AliasView) and how to reach the related entities
// (Relation, Entity less ExcludeEntity or ExcludeEntityList).
#ifndef KENWISE_DIAGRAMS_ALIAS_H
#define KENWISE_DIAGRAMS_ALIAS_H

#include "database/pw.h"
#include "diagrams/option.h"

struct ViewConfig;
struct stDiagram;

void aliasInit(void);
void aliasFinish(void);
// The view the Alias stands for and (in *related when given) its entity:
// the first related entity for which the named group has a view; null and
// null when none.
ViewConfig* aliasResolve(ViewConfig* view, KdbrEntity* entity, OptionList* options, KdbrEntity** related);
// Creates a screen diagram of every related entity that has a view, then
// destroys the Alias diagram itself. The kind of the last one made, or 0.
int alias_diagNew(stDiagram* diagram);
void alias_diagDestroy(stDiagram* diagram);

#endif
