/*
 * Collects entity names into a set, so that tests can look names up without keeping a database
 * open.
 */
#include "projtest.h"

#include "database/kdbr.h"

std::set<std::string> entityNames(const std::string& db)
{
    std::set<std::string> names;
    if (kdbrSetInput(db.c_str()) != KDBR_OK) return names;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i)
        if (const char* name = kdbrEntityName(kdbrEntityGet(i))) names.insert(name);
    kdbrReset();
    return names;
}
