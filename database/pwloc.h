// Locator index: a sorted array of the entities that a kind list or a
// caller's filter accepts, ordered by up to four text keys in an order the
// caller picks; the entity locator shows it and the diagram engine uses the
// filter form. Keys compare as text (NULL before any text), exactly or
// ignoring letter case; equal keys fall back to the entity id, so the order
// is total and repeatable.
#ifndef KENWISE_DATABASE_PWLOC_H
#define KENWISE_DATABASE_PWLOC_H

#include "database/pw.h"

// Sort modes give the key order (ties by entity id):
//   0 parent, entity, kind, file    1 entity, kind, parent, file
//   2 file, entity, kind, parent    other: kind, entity, parent, file
// The flags pick long names for the entity, the parent and the file, and a
// case-sensitive compare. The array is new (NULL when empty) and freed with
// pwLocIndexFree. libraries is not used.
typedef int (*PwLocFilter)(KdbrEntity* entity);
void pwLocIndexBuild(int mode, int longEntity, int longParent, int longFile, int caseSensitive, LS* libraries,
                     LS* kinds, int* count, KdbrEntity*** array);
void pwLocIndexBuildFilter(int mode, int longEntity, int longParent, int longFile, int caseSensitive, LS* libraries,
                           PwLocFilter filter, int* count, KdbrEntity*** array);
void pwLocIndexFree(KdbrEntity*** array);

#endif
