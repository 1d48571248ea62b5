// Report queries.
#include "reports/reportdb.h"

#include <algorithm>
#include <bitset>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "foundation/mem.h"
#include "foundation/str.h"

namespace {

using KindSet = std::bitset<256>;

// Turns kind codes into a membership set, so that filtering an entity costs one bit test.
// std::bitset::set throws std::out_of_range for a position of 256 or more, and a negative code
// becomes a huge size_t and ends the same way, so a code listed below must lie in 0..255, the
// range reportdb_code yields.
KindSet reportdb_kinds(std::initializer_list<int> codes)
{
    KindSet s;
    for (int c : codes) s.set((size_t)c);
    return s;
}

// Not the union of the cross-reference sets below: unresolved and unnamed kinds are missing here,
// while class types and enumerators are in no other set. An unresolved function is therefore
// listed in the function cross-reference, yet reportdbInDictionary answers 0 for it.
const KindSet kDictionary = reportdb_kinds(
    {KDB_ENT_CLASS_TYPE, KDB_ENT_ENUM_TYPE, KDB_ENT_ENUMERATOR_OBJECT, KDB_ENT_FUNCTION, KDB_ENT_GLOBAL_OBJECT,
     KDB_ENT_LOCAL_OBJECT, KDB_ENT_MACRO, KDB_ENT_PARAMETER, KDB_ENT_PROJECT_MACRO, KDB_ENT_STATIC_FUNCTION,
     KDB_ENT_STRUCT_TYPE, KDB_ENT_TYPEDEF_TYPE, KDB_ENT_UNION_TYPE});
// Serves the object cross-reference, the unused objects and group 3 of reportdbXrefGroup; a kind
// added here shows up in all three.
const KindSet kObjects =
    reportdb_kinds({KDB_ENT_GLOBAL_OBJECT, KDB_ENT_LOCAL_OBJECT, KDB_ENT_PARAMETER, KDB_ENT_UNRESOLVED_OBJECT});
const KindSet kTypes = reportdb_kinds({KDB_ENT_ENUM_TYPE, KDB_ENT_STRUCT_TYPE, KDB_ENT_TYPEDEF_TYPE, KDB_ENT_UNION_TYPE,
                                       KDB_ENT_UNKNOWN_TYPE, KDB_ENT_UNNAMED_ENUM_TYPE, KDB_ENT_UNNAMED_STRUCT_TYPE,
                                       KDB_ENT_UNNAMED_UNION_TYPE});
const KindSet kFunctionsXref = reportdb_kinds({KDB_ENT_FUNCTION, KDB_ENT_STATIC_FUNCTION, KDB_ENT_UNRESOLVED_FUNCTION});
const KindSet kMacros = reportdb_kinds({KDB_ENT_MACRO, KDB_ENT_PROJECT_MACRO});
const KindSet kIncludes = reportdb_kinds({KDB_ENT_HEADER_FILE, KDB_ENT_UNRESOLVED_HEADER_FILE});
// Without the unresolved functions of kFunctionsXref. The invocation tree, the function metrics
// and the unused functions are built from this narrower set.
const KindSet kFunctions = reportdb_kinds({KDB_ENT_FUNCTION, KDB_ENT_STATIC_FUNCTION});
const KindSet kFiles = reportdb_kinds({KDB_ENT_CODE_FILE, KDB_ENT_HEADER_FILE});

// The sorted entity table of the run.
std::vector<KdbrEntity*> table;
bool tableBuilt = false;

// Entity anchors, entity lines and reference lines have a buffer each, so one result of each sort
// can be held at the same time; a second call of the same sort overwrites the first. 32 bytes are
// ample: a 64-bit id takes at most 20 digits and the terminator.
char anchorBuffer[32];
char lineBuffer[32];
char refLineBuffer[32];
// Backs the pointer returned by reportdbRefFile, which holds until the next call of it or
// reportdbEnd.
std::string refFile;

// The mask keeps the result in 0..255, so KindSet::test, which throws beyond its 256 bits, can
// take it unchecked.
int reportdb_code(KdbrEntity* e) { return (int)kdbrEntityKind(e) & 0xff; }

// The full path of the file whose block holds the entity; "" for none.
const char* reportdb_holderPath(KdbrEntity* e)
{
    // An entity without a file, or a file without a long name, yields "" so that strcmp gets a
    // string in every case; such entities sort ahead of namesakes that have a path.
    KdbrEntity* file = pwEntityFile(e);
    const char* path = file ? pwEntityLongname(file) : nullptr;
    return path ? path : "";
}

// Name ignoring letter case, then kind code, then the full path of the
// file that holds the entity, then id: exactly -1, 0 or 1. Ids follow the
// order in which the files were analysed, which a source list made by
// find or a folder copy may change; namesakes of one kind (static
// functions, locals) are therefore placed by their file first, so that the
// same project gives the same reports whatever that order was. Within one
// file ids keep the order of the file's own declarations.
int reportdb_compare(KdbrEntity* a, KdbrEntity* b)
{
    // Names that differ only in case, such as foo and Foo, tie here and go on to the next keys.
    int c = strICmp(pwEntityName(a), pwEntityName(b));
    if (c != 0) return c < 0 ? -1 : 1;
    int ka = reportdb_code(a), kb = reportdb_code(b);
    if (ka != kb) return ka < kb ? -1 : 1;
    // The paths are fetched only for entities that tie on name and kind. Unlike the names, they
    // are compared with case.
    c = std::strcmp(reportdb_holderPath(a), reportdb_holderPath(b));
    if (c != 0) return c < 0 ? -1 : 1;
    // std::sort is not stable, so without this last key full namesakes within one file could come
    // out in any order.
    unsigned long ia = (unsigned long)pwEntityId(a), ib = (unsigned long)pwEntityId(b);
    if (ia != ib) return ia < ib ? -1 : 1;
    return 0;
}

// Walks the sorted table, so each list inherits its order without a sort of its own. Outside
// reportdbBegin and reportdbEnd the table is empty and so is the list. The entities are only
// pointed to, and the list is made without a free function for them.
LS* reportdb_select(const KindSet& kinds, bool unusedOnly)
{
    LS* list = lsNew();
    for (KdbrEntity* e : table) {
        if (!kinds.test((size_t)reportdb_code(e))) continue;
        if (unusedOnly && pwEntityIsUsed(e)) continue;
        lsAdd(list, LS_LAST, e);
    }
    return list;
}

// With an out pointer the list passes to the caller, who must destroy it; with null it is dropped
// here. The answer is 0 even when nothing matched.
int reportdb_list(const KindSet& kinds, LS** out)
{
    LS* list = reportdb_select(kinds, false);
    if (out)
        *out = list;
    else
        lsDestroy(list);
    return 0;
}

// Gives pwReferenceDestroy the void* signature that a list's free function needs.
void reportdb_refFree(void* ref) { pwReferenceDestroy((PwReference*)ref); }

// A kind filter of the access layer, in the order given.
LS* reportdb_kindList(std::initializer_list<int> codes)
{
    LS* kinds = lsNew();
    for (int c : codes) {
        // A code without a kind is left out, so the filter holds no null entries.
        PwKind* k = pwKind(c);
        if (k) lsAdd(kinds, LS_LAST, k);
    }
    return kinds;
}

// The references of one entity span every entity linked to it, each
// linked entity's in the file that holds it, and those files come in the
// order they were analysed. The entity's own file first, then the others
// by path (each file's references in the database's order) make the list
// the same whatever that order was.
LS* reportdb_refsOrdered(KdbrEntity* entity, LS* refs)
{
    // This list owns its references: destroying it destroys them through reportdb_refFree. A null
    // input gives an empty list, so callers can walk the result without a null check.
    LS* ordered = lsCBNew(reportdb_refFree);
    if (!refs) return ordered;
    struct Item {
        PwReference* ref;
        bool away;  // not in the entity's own file
        // Borrowed, not copied; it has to stay valid until the sort is done.
        const char* file;
    };
    const char* home = reportdb_holderPath(entity);
    std::vector<Item> items;
    void* r = nullptr;
    for (int rc = lsSeek(refs, LS_FIRST); rc == 0 && lsHasCurrent(refs); rc = lsSeek(refs, LS_NEXT)) {
        lsGet(refs, LS_CURRENT, &r);
        PwReference* ref = (PwReference*)r;
        KdbrEntity* file = pwReferenceFile(ref);
        const char* path = file ? pwEntityLongname(file) : nullptr;
        if (!path) path = "";
        items.push_back(Item{ref, std::strcmp(path, home) != 0, path});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.away != b.away) return !a.away;
        return std::strcmp(a.file, b.file) < 0;
    });
    // The records move to the new list; the old one lets go of them.
    lsSetCBFree(refs, nullptr);
    // Had the free function still been set, this would destroy the references that items is about
    // to hand over.
    lsDestroy(refs);
    for (const Item& item : items) lsAdd(ordered, LS_LAST, item.ref);
    return ordered;
}

// Common path of the cross-reference queries: the codes become a filter, the access layer answers,
// and the answer is reordered. The caller owns the list together with the references in it.
int reportdb_refs(KdbrEntity* entity, std::initializer_list<int> codes, LS** out)
{
    LS* kinds = reportdb_kindList(codes);
    LS* refs = nullptr;
    pwReferenceList(entity, kinds, nullptr, &refs);
    lsDestroy(kinds);
    refs = reportdb_refsOrdered(entity, refs);
    if (out)
        *out = refs;
    else
        lsDestroy(refs);
    return 0;
}

// 0 stands for a reference without a kind; reportdbRefLabel then falls through to its default
// branch.
int reportdb_refCode(PwReference* ref)
{
    PwKind* kind = nullptr;
    pwReferenceInfo(ref, &kind, nullptr, nullptr, nullptr, nullptr);
    return kind ? pwKindCode(kind) : 0;
}

}  // namespace

void reportdbInit(void) { pwInit(); }

// Takes the snapshot that every list function reads, so it must run before them. The table keeps
// the access layer's entity pointers, not copies, and the database has to stay open until
// reportdbEnd.
void reportdbBegin(void)
{
    table.clear();
    LS* all = nullptr;
    pwEntityList(nullptr, nullptr, &all);
    if (all) {
        table.reserve((size_t)lsCount(all));
        void* e = nullptr;
        for (int rc = lsSeek(all, LS_FIRST); rc == 0 && lsHasCurrent(all); rc = lsSeek(all, LS_NEXT)) {
            lsGet(all, LS_CURRENT, &e);
            table.push_back((KdbrEntity*)e);
        }
        // Drops only the list; the entities it named are still used through the table.
        lsDestroy(all);
    }
    std::sort(table.begin(), table.end(), [](KdbrEntity* a, KdbrEntity* b) { return reportdb_compare(a, b) < 0; });
    tableBuilt = true;
}

// clear alone would keep the vector's capacity, so shrink_to_fit asks for the memory back between
// runs.
void reportdbEnd(void)
{
    table.clear();
    table.shrink_to_fit();
    tableBuilt = false;
    refFile.clear();
}

int reportdbListDictionary(LS** out) { return reportdb_list(kDictionary, out); }
int reportdbListObjectXref(LS** out) { return reportdb_list(kObjects, out); }
int reportdbListTypeXref(LS** out) { return reportdb_list(kTypes, out); }
int reportdbListFunctionXref(LS** out) { return reportdb_list(kFunctionsXref, out); }
int reportdbListMacroXref(LS** out) { return reportdb_list(kMacros, out); }
int reportdbListIncludeXref(LS** out) { return reportdb_list(kIncludes, out); }
int reportdbListInvocationTree(LS** out) { return reportdb_list(kFunctions, out); }
int reportdbListFunctionComplexity(LS** out) { return reportdb_list(kFunctions, out); }
// The same list as for the plain complexity report: no threshold is applied here, so picking the
// high values is left to the user of the list.
int reportdbListFunctionHighComplexity(LS** out) { return reportdb_list(kFunctions, out); }
int reportdbListFunctionMetrics(LS** out) { return reportdb_list(kFunctions, out); }
int reportdbListFiles(LS** out) { return reportdb_list(kFiles, out); }
int reportdbListFileMetrics(LS** out) { return reportdb_list(kFiles, out); }
int reportdbListFileAverageMetrics(LS** out) { return reportdb_list(kFiles, out); }

int reportdbListUnusedFunctions(LS** out)
{
    LS* list = reportdb_select(kFunctions, true);
    if (out)
        *out = list;
    else
        lsDestroy(list);
    return 0;
}

int reportdbListUnusedObjects(LS** out)
{
    LS* list = reportdb_select(kObjects, true);
    if (out)
        *out = list;
    else
        lsDestroy(list);
    return 0;
}

// This report has no entities of its own; its values come from reportdbProjectMetric. An empty
// list still lets the caller treat its row like the others.
int reportdbListProjectMetrics(LS** out)
{
    LS* list = lsNew();
    if (out)
        *out = list;
    else
        lsDestroy(list);
    return 0;
}

// Splits the table in one pass, each part keeping the table's order. The three outputs are
// independent: a null one is built and destroyed, the others pass to the caller.
int reportdbListMetrics(LS** functions, LS** codeFiles, LS** headerFiles)
{
    LS *f = lsNew(), *c = lsNew(), *h = lsNew();
    for (KdbrEntity* e : table) {
        int k = reportdb_code(e);
        if (k == KDB_ENT_FUNCTION || k == KDB_ENT_STATIC_FUNCTION)
            lsAdd(f, LS_LAST, e);
        else if (k == KDB_ENT_CODE_FILE)
            lsAdd(c, LS_LAST, e);
        else if (k == KDB_ENT_HEADER_FILE)
            lsAdd(h, LS_LAST, e);
    }
    if (functions)
        *functions = f;
    else
        lsDestroy(f);
    if (codeFiles)
        *codeFiles = c;
    else
        lsDestroy(c);
    if (headerFiles)
        *headerFiles = h;
    else
        lsDestroy(h);
    return 0;
}

// The codes are the reverse directions, seen from the function: who calls or uses it and where it
// is declared or defined. reportdbRefsInvocation asks for the forward calls instead.
int reportdbRefsFunction(KdbrEntity* entity, LS** out)
{
    return reportdb_refs(entity,
                         {KDB_REF_ASM_CALLBY, KDB_REF_CLASS_DECLAREIN, KDB_REF_CLASS_DEFINEIN, KDB_REF_DECLAREIN,
                          KDB_REF_DEFINEIN, KDB_REF_CALLBY, KDB_REF_INACTIVE_CALLBY, KDB_REF_USEBY},
                         out);
}

// Beyond plain use, this asks for modify and set references, which reportdbRefLabel shows under
// labels of their own.
int reportdbRefsObject(KdbrEntity* entity, LS** out)
{
    return reportdb_refs(entity,
                         {KDB_REF_ASM_USEBY, KDB_REF_CLASS_DECLAREIN, KDB_REF_CLASS_DEFINEIN, KDB_REF_DECLAREIN,
                          KDB_REF_DEFINEIN, KDB_REF_CALLBY, KDB_REF_INACTIVE_USEBY, KDB_REF_MODIFYBY, KDB_REF_USEBY,
                          KDB_REF_SETBY},
                         out);
}

// KDB_REF_TYPEDBY adds the places where something is declared with the type; they are labelled as
// plain use.
int reportdbRefsType(KdbrEntity* entity, LS** out)
{
    return reportdb_refs(entity,
                         {KDB_REF_ASM_USEBY, KDB_REF_CLASS_DECLAREIN, KDB_REF_CLASS_DEFINEIN, KDB_REF_DECLAREIN,
                          KDB_REF_DEFINEIN, KDB_REF_INACTIVE_USEBY, KDB_REF_USEBY, KDB_REF_TYPEDBY},
                         out);
}

int reportdbRefsMacro(KdbrEntity* entity, LS** out)
{
    return reportdb_refs(
        entity, {KDB_REF_ASM_USEBY, KDB_REF_DECLAREIN, KDB_REF_DEFINEIN, KDB_REF_INACTIVE_USEBY, KDB_REF_USEBY}, out);
}

int reportdbRefsInclude(KdbrEntity* entity, LS** out) { return reportdb_refs(entity, {KDB_REF_INCLUDEBY}, out); }

// Gives the called entities rather than the references, each once, at the place of its first call.
// Calls to ids 7, 9, 7 give the list 7, 9.
int reportdbRefsInvocation(KdbrEntity* entity, LS** out)
{
    LS* kinds = reportdb_kindList({KDB_REF_ASM_CALL, KDB_REF_INACTIVE_CALL, KDB_REF_CALL});
    LS* refs = nullptr;
    pwReferenceList(entity, kinds, nullptr, &refs);
    lsDestroy(kinds);
    refs = reportdb_refsOrdered(entity, refs);
    LS* targets = lsNew();
    if (refs) {
        // Entities in the table are distinct by id, so the id decides sameness.
        std::unordered_set<unsigned long> seen;
        void* r = nullptr;
        for (int rc = lsSeek(refs, LS_FIRST); rc == 0 && lsHasCurrent(refs); rc = lsSeek(refs, LS_NEXT)) {
            lsGet(refs, LS_CURRENT, &r);
            KdbrEntity* target = nullptr;
            pwReferenceInfo((PwReference*)r, nullptr, nullptr, nullptr, nullptr, &target);
            if (!target) continue;
            // insert reports true in second only for an id not seen before, so repeated calls add
            // nothing.
            if (seen.insert((unsigned long)pwEntityId(target)).second) lsAdd(targets, LS_LAST, target);
        }
        // The targets list points to entities, not to these references, and outlives them.
        pwReferenceListDestroy(refs);
    }
    if (out)
        *out = targets;
    else
        lsDestroy(targets);
    return 0;
}

int reportdbInDictionary(KdbrEntity* entity)
{
    return entity && kDictionary.test((size_t)reportdb_code(entity)) ? 1 : 0;
}

// The group numbers are 1 functions, 2 macros, 3 objects and 4 types. Includes, files, class types
// and enumerators fall through to 0, as does null.
int reportdbXrefGroup(KdbrEntity* entity)
{
    if (!entity) return 0;
    size_t k = (size_t)reportdb_code(entity);
    if (kFunctionsXref.test(k)) return 1;
    if (kMacros.test(k)) return 2;
    if (kObjects.test(k)) return 3;
    if (kTypes.test(k)) return 4;
    return 0;
}

// Files go by their long name, which tells apart equally named files in different folders; other
// entities go by their short name.
const char* reportdbEntityName(KdbrEntity* entity)
{
    if (!entity) return nullptr;
    int k = reportdb_code(entity);
    if (k == KDB_ENT_CODE_FILE || k == KDB_ENT_HEADER_FILE) return pwEntityLongname(entity);
    return pwEntityName(entity);
}

const char* reportdbEntityAnchor(KdbrEntity* entity)
{
    std::snprintf(anchorBuffer, sizeof anchorBuffer, "%lu", (unsigned long)pwEntityId(entity));
    return anchorBuffer;
}

// Shares lineBuffer with reportdbEntityPlace, so a call of either overwrites the other's text.
const char* reportdbEntityLine(KdbrEntity* entity) { return reportdbEntityPlace(entity, nullptr); }

// Gets line and file from one query. The path is handed over by the access layer and must be
// freed, but only after kdbrFileLookup has used it. Without a path *file becomes null, and a line
// that is not filled in reads "0".
const char* reportdbEntityPlace(KdbrEntity* entity, KdbrEntity** file)
{
    char* path = nullptr;
    uint32_t line = 0;
    pwEntityFilename(entity, &path, &line);
    if (file) *file = path ? kdbrFileLookup(path) : nullptr;
    memFree(path, "reportdbEntityLine");
    std::snprintf(lineBuffer, sizeof lineBuffer, "%" PRIu32, line);
    return lineBuffer;
}

const char* reportdbEntityKindName(KdbrEntity* entity)
{
    PwKind* kind = pwEntityKind(entity);
    return kind ? pwKindName(kind) : "";
}

const char* reportdbEntityType(KdbrEntity* entity) { return pwEntityType(entity); }

KdbrEntity* reportdbEntityFile(KdbrEntity* entity) { return pwEntityFile(entity); }

const char* reportdbEntityFileName(KdbrEntity* entity)
{
    KdbrEntity* file = pwEntityFile(entity);
    return file ? reportdbEntityName(file) : nullptr;
}

uint32_t reportdbEntityMetric(KdbrEntity* entity, int metricId) { return (uint32_t)kdbrEntityMetric(entity, metricId); }

uint32_t reportdbProjectMetric(int metricId) { return (uint32_t)kdbrProjectMetric(metricId); }

// Both directions of a relation share a label. The fixed labels are padded to eight characters,
// "Inv     " as wide as "Inactive", so that the text after them lines up; the fallback kind name
// has no such width.
const char* reportdbRefLabel(PwReference* ref)
{
    int code = reportdb_refCode(ref);
    switch (code) {
    case KDB_REF_ASM_CALL:
    case KDB_REF_ASM_CALLBY: return "Asm Inv ";
    case KDB_REF_ASM_USE:
    case KDB_REF_ASM_USEBY: return "Asm Use ";
    case KDB_REF_CALL:
    case KDB_REF_CALLBY: return "Inv     ";
    case KDB_REF_CLASS_DECLARE:
    case KDB_REF_CLASS_DECLAREIN:
    case KDB_REF_DECLARE:
    case KDB_REF_DECLAREIN: return "Declare ";
    case KDB_REF_CLASS_DEFINE:
    case KDB_REF_CLASS_DEFINEIN:
    case KDB_REF_DEFINE:
    case KDB_REF_DEFINEIN: return "Define  ";
    case KDB_REF_INACTIVE_CALL:
    case KDB_REF_INACTIVE_CALLBY:
    case KDB_REF_INACTIVE_USE:
    case KDB_REF_INACTIVE_USEBY: return "Inactive";
    case KDB_REF_INCLUDE:
    case KDB_REF_INCLUDEBY: return "Include ";
    case KDB_REF_MODIFY:
    case KDB_REF_MODIFYBY: return "Modify  ";
    case KDB_REF_SET:
    case KDB_REF_SETBY: return "Set     ";
    case KDB_REF_TYPED:
    case KDB_REF_TYPEDBY:
    case KDB_REF_USE:
    case KDB_REF_USEBY: return "Use     ";
    default: break;
    }
    PwKind* kind = pwKind(code);
    return kind ? pwKindName(kind) : "";
}

const char* reportdbRefFile(PwReference* ref)
{
    char* file = nullptr;
    pwReferenceInfo(ref, nullptr, &file, nullptr, nullptr, nullptr);
    // Copied before the original is freed; a missing file becomes "".
    refFile = file ? file : "";
    memFree(file, "reportdbRefFile");
    return refFile.c_str();
}

const char* reportdbRefLine(PwReference* ref)
{
    uint32_t line = 0;
    pwReferenceInfo(ref, nullptr, nullptr, &line, nullptr, nullptr);
    std::snprintf(refLineBuffer, sizeof refLineBuffer, "%" PRIu32, line);
    return refLineBuffer;
}

// Name and entity come from one query, so they belong together. Without a target the name is null
// and *scope is set to null too, not left as it was.
const char* reportdbRefScopeName(PwReference* ref, KdbrEntity** scope)
{
    KdbrEntity* target = nullptr;
    pwReferenceInfo(ref, nullptr, nullptr, nullptr, nullptr, &target);
    if (scope) *scope = target;
    return target ? pwEntityName(target) : nullptr;
}
