/*
 * Keeps the one table of hooks through which the preprocessor's outward calls leave. The table
 * starts out as no-ops, and every install goes back to them before taking over the caller's
 * non-null members, so an entry can be called without a null check.
 */
#include "analyzer/pphooks.h"

namespace {

void pphooks_declCache(int, int, const char*, const char*, uint32_t, uint32_t, int) {}
void pphooks_declInactive(uint32_t, uint32_t) {}
void pphooks_metLine(uint32_t, int, int) {}
void pphooks_asmRegion(const char*, size_t) {}
void pphooks_lexSetLanguage(int) {}

const PpHooks pphooks_defaults = {pphooks_declCache, pphooks_declInactive, pphooks_metLine, pphooks_asmRegion,
                                  pphooks_lexSetLanguage};

PpHooks pphooks_current = pphooks_defaults;

}  // namespace

void ppHooksSet(const PpHooks* hooks)
{
    // Going back to the defaults first drops hooks of an earlier install: a table with only
    // metLine set leaves the other four entries as no-ops.
    pphooks_current = pphooks_defaults;
    if (!hooks) return;
    if (hooks->declCache) pphooks_current.declCache = hooks->declCache;
    if (hooks->declInactive) pphooks_current.declInactive = hooks->declInactive;
    if (hooks->metLine) pphooks_current.metLine = hooks->metLine;
    if (hooks->asmRegion) pphooks_current.asmRegion = hooks->asmRegion;
    if (hooks->lexSetLanguage) pphooks_current.lexSetLanguage = hooks->lexSetLanguage;
}

const PpHooks* ppHooksGet() { return &pphooks_current; }

#include "foundation/debug.h"

void ppDebugRegister(const char* module, const char* flag, int* variable)
{
    debugRegister(module, flag, DEBUG_TYPE_BOOL, variable);
}
