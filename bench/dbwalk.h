// What the accuracy readers share of a project database: opening it from
// their command line, and walking the references its functions (or files)
// make to the entities they reach, by the file each reference is written
// in.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"

namespace dbwalk {

// Opens argv[1] as the reader's input where at least least arguments are
// given: 0 when open, else the exit status (2 for a wrong command line,
// with usage on standard error; 1 for a database that cannot be read).
inline int openInput(int argc, char** argv, int least, const char* usage)
{
    if (argc < least) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    if (kdbrSetInput(argv[1]) != KDBR_OK) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    return 0;
}

// Calls visit(reference, entity reached, path of the file it is written
// in) for each reference of a kind wanted(kind) takes, made by an entity
// from(entity) takes, that reaches an entity with a name and stands in a
// file.
template <class From, class Wanted, class Visit>
void references(From from, Wanted wanted, Visit visit)
{
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (!from(e)) continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; ++k) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            if (!wanted(kdbrReferenceKind(r))) continue;
            KdbrEntity* to = kdbrReferenceEntity(r);
            KdbrEntity* file = kdbrReferenceFile(r);
            const char* path = file ? kdbrEntityLongname(file) : nullptr;
            if (!to || !path || !kdbrEntityName(to)) continue;
            visit(r, to, path);
        }
        kdbrReferenceListFree(list);
    }
}

// Where the database declares or defines an entity: "file:line" each,
// read once per entity.
class Declarations {
public:
    const std::vector<std::string>& of(KdbrEntity* e)
    {
        auto found = places_.find(e);
        if (found != places_.end()) return found->second;
        auto& places = places_[e];
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; ++k) {
            KdbrReference* r = kdbrReferenceGet(list, k);
            uint32_t kind = kdbrReferenceKind(r);
            KdbrEntity* file = kdbrReferenceFile(r);
            if ((kind == KDB_REF_DECLAREIN || kind == KDB_REF_DEFINEIN || kind == KDB_REF_CLASS_DECLAREIN ||
                 kind == KDB_REF_CLASS_DEFINEIN) &&
                file && kdbrEntityLongname(file))
                places.push_back(std::string(kdbrEntityLongname(file)) + ":" + std::to_string(kdbrReferenceLine(r)));
        }
        kdbrReferenceListFree(list);
        return places;
    }

private:
    std::map<KdbrEntity*, std::vector<std::string>> places_;
};

}  // namespace dbwalk
