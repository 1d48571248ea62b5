// Entity lookup by name for the diagram engine and the GUI.
#ifndef KENWISE_DIAGRAMS_LOOKUP_H
#define KENWISE_DIAGRAMS_LOOKUP_H

#include "database/pw.h"

#include <cstdint>

// Forwards to pwEntityLookup. Answers 1 when found.
int entityLookup(const char* name, const char* fileName, uint32_t line, uint32_t column, int exactLine,
                 KdbrEntity** entity, uint32_t* foundLine);
void lookupSignalDbOpen(int language);
// A new plain LS of every entity whose short or long name equals name
// (exactly for C and C++, ignoring case otherwise), in entity list order.
LS* lookup_entitiesByName(const char* name, LS** list);

#endif
