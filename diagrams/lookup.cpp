// Entity lookup. See lookup.h.
#include "diagrams/lookup.h"

#include "foundation/str.h"

#include <cstring>

namespace {
int lookup_language = 0;
}

int entityLookup(const char* name, const char* fileName, uint32_t line, uint32_t column, int exactLine,
                 KdbrEntity** entity, uint32_t* foundLine)
{
    return pwEntityLookup(name, fileName, line, column, exactLine, entity, foundLine);
}

void lookupSignalDbOpen(int language) { lookup_language = language; }

LS* lookup_entitiesByName(const char* name, LS** list)
{
    LS* result = lsNew();
    if (name) {
        bool exact = pwLanguageIsC(lookup_language);
        LS* all = pwEntityList(nullptr, nullptr, nullptr);
        for (LSNODE* n = all->first; n; n = n->next) {
            KdbrEntity* e = static_cast<KdbrEntity*>(n->element);
            const char* s = pwEntityName(e);
            const char* l = pwEntityLongname(e);
            auto same = [&](const char* t) { return t && (exact ? strcmp(t, name) == 0 : strICmp(t, name) == 0); };
            if (same(s) || same(l)) lsAdd(result, LS_LAST, e);
        }
        lsDestroy(all);
    }
    if (list) *list = result;
    return result;
}
