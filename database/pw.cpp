// Access layer over the reader. See pw.h for ownership rules.
#include "database/pw.h"

#include "database/kdbkind.h"
#include "database/pwclass.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/mem.h"

#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// The highest code with a slot is 254. The 256-byte masks used by the filters do have a slot for
// 255, but it stays 0 because recordOf and isRecord both reject that code.
const int kCodes = 255;  // records are indexed by codes 0..254

// One table serves the whole program, and a kind is identified by the address of its record. Each
// code therefore has a single PwKind while the table lives, and lists can be searched by pointer.
// records doubles as the "built" flag: it is null until buildTable runs and again after pwFinish.
struct KindTable {
    // Counts pwInit calls only. Tables built on demand by recordOf or pwKindListMask leave it at
    // 0.
    int uses = 0;
    PwKind* records = nullptr;  // kCodes records; only those with a kind are handed out
    // Kept beside the records so that a gap in the codes can be refused without changing the
    // indexing: records[c] exists for each c, but recordOf answers null where has[c] is false.
    bool has[kCodes] = {};
};

KindTable kt;

bool codeHasRecord(int code)
{
    // Every named code has a record, and so has the nameless enum kind.
    if (code == KDB_ENT_NONAME) return true;
    return code >= KDB_REF_FIRST && code <= KDB_ATTR_LAST && kdbKindName(code)[0] != '\0';
}

// Returning early when the table exists keeps the addresses already handed out valid. A second
// build would give each kind a new identity and leak the old array.
void buildTable()
{
    if (kt.records) return;
    kt.records = new PwKind[kCodes];
    for (int c = 0; c < kCodes; c++) {
        kt.records[c].code = c;
        kt.has[c] = codeHasRecord(c);
    }
}

PwKind* recordOf(int code)
{
    // The range test comes first because callers pass raw codes, and has[] would otherwise be read
    // out of bounds.
    if (code < 0 || code >= kCodes) return nullptr;
    buildTable();
    return kt.has[code] ? &kt.records[code] : nullptr;
}

// Tells whether a pointer taken from a caller's list or argument is one of this table's records,
// judging by address before anything is read through it. It does not build the table, so without
// one every pointer is refused.
bool isRecord(const void* p)
{
    if (!p || !kt.records) return false;
    const PwKind* k = static_cast<const PwKind*>(p);
    return k >= kt.records && k < kt.records + kCodes && kt.has[k - kt.records];
}

// Collects the records of the codes from..to, both ends included, in ascending code order. Codes
// without a record leave no entry, so the list can be shorter than the range. The list is both
// returned and stored in *out; it is one list, to be destroyed once.
LS* codeList(LS** out, int from, int to, int skip)
{
    LS* list = lsNew();
    for (int c = from; c <= to; c++) {
        if (c == skip) continue;
        if (PwKind* k = recordOf(c)) lsAdd(list, LS_LAST, k);
    }
    if (out) *out = list;
    return list;
}

// The result and *out are the same string, so a caller who takes both must free it only once. Null
// text gives null in both places.
char* newText(const char* text, char** out, const char* tag)
{
    char* copy = text ? memStr(text, tag) : nullptr;
    if (out) *out = copy;
    return copy;
}

void freeReference(void* p) { delete static_cast<PwReference*>(p); }
void freeRelation(void* p) { delete static_cast<PwRelation*>(p); }

// References of the entity that pass both kind filters, in list order.
template <class Fn> void eachReference(KdbrEntity* entity, LS* kinds, LS* targetKinds, Fn fn)
{
    // Both masks are built once, before the loop, so each reference costs a byte test instead of a
    // list walk. pwKindListMask answers 0 for a null list, which turns into "any kind" here; an
    // empty list answers 1 with a blank mask and lets nothing through.
    unsigned char kindMask[256], targetMask[256];
    bool anyKind = !pwKindListMask(kinds, kindMask);
    bool anyTarget = !pwKindListMask(targetKinds, targetMask);
    KdbrReferenceList* list = nullptr;
    uint32_t n = kdbrReferenceList(entity, &list, nullptr);
    // The reader's lists count from 1, so the last valid index is n itself.
    for (uint32_t i = 1; i <= n; i++) {
        KdbrReference* r = kdbrReferenceGet(list, i);
        uint32_t kind = kdbrReferenceKind(r);
        // Kinds are 32-bit values, so the bound is tested before the mask is indexed. With no kind
        // filter, even a kind above 255 passes.
        if (!anyKind && (kind > 255 || !kindMask[kind])) continue;
        KdbrEntity* target = kdbrReferenceEntity(r);
        if (!anyTarget) {
            uint32_t tk = kdbrEntityKind(target);
            if (!target || tk > 255 || !targetMask[tk]) continue;
        }
        fn(r, target);
    }
    // The list is held until the last fn call has returned. The callers copy fields into their own
    // records and do not keep the reference handle.
    kdbrReferenceListFree(list);
}

}  // namespace

// ---- kind records ------------------------------------------------------------

void pwInit(void)
{
    // Only the first call since the start or the last pwFinish tries to build. If an earlier query
    // already built the table, buildTable leaves it as it is.
    if (kt.uses++ == 0) buildTable();
}

void pwFinish(void)
{
    // Every PwKind pointer handed out so far dies here, including those inside kind lists,
    // references and relations. Setting records to null is what lets buildTable run again; has[]
    // needs no clearing because a rebuild rewrites all of it.
    delete[] kt.records;
    kt.records = nullptr;
    // Forgetting the count lets a later pwInit build the table again.
    kt.uses = 0;
}

PwKind* pwKind(int code) { return recordOf(code); }
// Null gives 0, so a caller can pass the result of pwKind or pwEntityKind straight in.
int pwKindCode(const PwKind* kind) { return kind ? kind->code : 0; }
const char* pwKindName(const PwKind* kind) { return kind ? kdbKindName(kind->code) : nullptr; }
const char* pwKindShortname(const PwKind* kind) { return kind ? kdbKindShortname(kind->code) : nullptr; }

// The nameless enum kind has a record, so entities of that kind can be classified, but it is left
// out of the list of entity kinds. The other two lists pass -1, which matches no code with a
// record.
LS* pwEntitykindList(LS** out) { return codeList(out, KDB_ENT_FIRST, KDB_ENT_LAST, KDB_ENT_NONAME); }
LS* pwRelationkindList(LS** out) { return codeList(out, KDB_REF_FIRST, KDB_REF_LAST, -1); }
LS* pwAttribkindList(LS** out) { return codeList(out, KDB_ATTR_FIRST, KDB_ATTR_LAST, -1); }

char* pwEntitykindInfo(const PwKind* kind, char** name)
{
    return newText(kind ? kdbKindName(kind->code) : nullptr, name, "pwEntitykindInfo");
}
char* pwRelationkindInfo(const PwKind* kind, char** name)
{
    return newText(kind ? kdbKindName(kind->code) : nullptr, name, "pwRelationkindInfo");
}
char* pwAttribkindInfo(const PwKind* kind, char** name)
{
    return newText(kind ? kdbKindName(kind->code) : nullptr, name, "pwAttribkindInfo");
}

int pwKindListMask(LS* kinds, unsigned char mask[256])
{
    memset(mask, 0, 256);
    if (!kinds) return 0;
    // isRecord refuses everything while there is no table, so the table must exist before the
    // entries are checked.
    buildTable();
    for (lsSeek(kinds, LS_FIRST); lsHasCurrent(kinds); lsSeek(kinds, LS_NEXT)) {
        void* p = nullptr;
        lsGet(kinds, LS_CURRENT, &p);
        // Entries that are not records of the current table are skipped without being read as
        // kinds. Duplicates just set the same byte again.
        if (isRecord(p)) mask[static_cast<PwKind*>(p)->code] = 1;
    }
    return 1;
}

int pwEntityKindIn(LS* kinds, const KdbrEntity* entity)
{
    // A null list accepts every entity, even one whose kind has no record; a given list rejects
    // such an entity.
    if (!kinds) return 1;
    PwKind* k = pwEntityKind(entity);
    return k && lsContains(kinds, k) ? 1 : 0;
}

int pwLanguageIsC(int language) { return language == 4 || language == 5; }

// ---- database ------------------------------------------------------------------

namespace {
std::string pw_dbPath;  // the open database's file

// The open database and every file it records are inputs of whatever the
// program writes while it is open (filrepl.h).
void pw_inputsName(void)
{
    // The database and its source files are registered under two separate owners, so pw_inputsDrop
    // has to drop both.
    filreplInput(kFilreplOwnerDatabase, pw_dbPath.c_str(), "database");
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        uint32_t k = kdbrEntityKind(e);
        if (k == KDB_ENT_CODE_FILE || k == KDB_ENT_HEADER_FILE)
            filreplInput(kFilreplOwnerDatabaseSources, pwEntityLongname(e), "source file");
    }
}

void pw_inputsDrop(void)
{
    filreplInputsDrop(kFilreplOwnerDatabase);
    filreplInputsDrop(kFilreplOwnerDatabaseSources);
}
}  // namespace

int pwDbOpen(const char* name, int* language, char** outName, int, void*)
{
    // A new database makes every kept class array stale.
    pwclassReset();
    // Dropped before the open is tried, so the files of the previous database are no longer
    // registered even if this open fails.
    pw_inputsDrop();
    // A null name detaches the reader from its input and counts as success. language and outName
    // are left untouched.
    if (!name) {
        kdbrSetInput(nullptr);
        return PW_OK;
    }
    // The extension is forced to "kdb": a project file name opens its database.
    char* forced = nullptr;
    filName(nullptr, name, "kdb", &forced, 0);
    // If filName yields no text, the name is used as given.
    std::string path = forced ? forced : name;
    memFree(forced, "pwDbOpen");
    int rc = kdbrSetInput(path.c_str());
    // A damaged database is not a failure here: it goes on through the same steps as a sound one,
    // and the caller learns of the damage from the result.
    if (rc != KDBR_OK && rc != KDBR_DAMAGED) return rc == KDBR_BADFORMAT ? PW_BADFORMAT : PW_CANNOTOPEN;
    pw_dbPath = path;
    // Must follow kdbrSetInput, since it walks the entities of the database just opened, and the
    // assignment of pw_dbPath, which it registers.
    pw_inputsName();
    if (language) *language = PW_LANGUAGE_C;
    if (outName) *outName = memStr(path.c_str(), "pwDbOpen");
    return kdbrCheck() != 0 ? PW_DAMAGED : PW_OK;
}

void pwDbClose(void)
{
    kdbrReset();
    pwclassReset();
    pw_dbPath.clear();
    pw_inputsDrop();
}

// The answer is the same whatever is open: no language record, number 0 and no name.
void pwDbInfo(PwKind** language, int* number, char** name)
{
    if (language) *language = nullptr;
    if (number) *number = 0;
    if (name) *name = nullptr;
}

void pwProjectCounts(uint32_t* classes, uint32_t* files, uint32_t* functions, uint32_t* lines)
{
    if (classes) *classes = kdbrProjectMetric(KDB_METRIC_COUNT_CLASSES);
    if (files) *files = kdbrProjectMetric(KDB_METRIC_COUNT_FILES);
    if (functions) *functions = kdbrProjectMetric(KDB_METRIC_COUNT_FUNCTIONS);
    if (lines) *lines = kdbrProjectMetric(KDB_METRIC_LINES);
}

LS* pwLibraryList(LS** out)
{
    // The list is always empty, but it is still a new list that the caller must destroy.
    LS* list = lsNew();
    if (out) *out = list;
    return list;
}

void pwLibraryInfo(void*, char** name, int* flag)
{
    if (name) *name = nullptr;
    if (flag) *flag = 1;
}

// ---- entities --------------------------------------------------------------------

LS* pwEntityList(LS* kinds, LS*, LS** out, int)
{
    unsigned char mask[256];
    bool any = !pwKindListMask(kinds, mask);
    LS* list = lsNew();
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        uint32_t k = kdbrEntityKind(e);
        // Without a filter each entity is taken, whatever its kind. With one, the bound k < 256
        // protects the mask access.
        if (any || (k < 256 && mask[k] && pwKind(int(k)))) lsAdd(list, LS_LAST, e);
    }
    if (out) *out = list;
    return list;
}

int pwEntityLookup(const char* name, const char* file, uint32_t line, uint32_t column, int exactLine, KdbrEntity** out,
                   uint32_t* outLine)
{
    if (out) *out = nullptr;
    if (outLine) *outLine = 0;
    // An exact search needs both a file and a nonzero line to compare with; without them nothing
    // is looked up.
    if (!name || (exactLine && (!file || !line))) return 0;
    KdbrEntity* found = nullptr;
    uint32_t foundLine = 0;
    if (file) {
        if (KdbrEntity* fe = kdbrFileLookup(file)) {
            found = kdbrEntityLookupNear(fe, name, line, column, &foundLine);
            if (found && exactLine && foundLine != line) {
                found = nullptr;
                foundLine = 0;
            }
        }
    }
    if (!found) {
        // File names compare exactly like every other name here.
        uint32_t n = kdbrEntityCount(nullptr);
        // Fallback over the whole entity list. The first entity whose short or long name is equal
        // wins, so among entities sharing a name the list order decides.
        for (uint32_t i = 1; i <= n && !found; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            const char* nm = kdbrEntityName(e);
            const char* ln = kdbrEntityLongname(e);
            if ((nm && strcmp(nm, name) == 0) || (ln && strcmp(ln, name) == 0)) found = e;
        }
    }
    if (out) *out = found;
    if (outLine) *outLine = foundLine;
    return found ? 1 : 0;
}

const char* pwEntityName(const KdbrEntity* entity) { return kdbrEntityName(entity); }

const char* pwEntityName(const KdbrEntity* entity, const char** out)
{
    const char* name = kdbrEntityName(entity);
    if (out) *out = name;
    return name;
}

const char* pwEntityLongname(const KdbrEntity* entity) { return kdbrEntityLongname(entity); }
const char* pwEntityType(const KdbrEntity* entity) { return kdbrEntityType(entity); }

PwKind* pwEntityKind(const KdbrEntity* entity)
{
    if (!entity) return nullptr;
    uint32_t k = kdbrEntityKind(entity);
    return k < 256 ? pwKind(int(k)) : nullptr;
}

KdbrEntity* pwEntityParent(const KdbrEntity* entity) { return kdbrEntityParent(entity); }
uint32_t pwEntityId(const KdbrEntity* entity) { return kdbrEntityId(entity); }
KdbrEntity* pwEntityFile(const KdbrEntity* entity) { return kdbrEntityFile(entity); }

char* pwEntityFilename(const KdbrEntity* entity, char** file, uint32_t* line)
{
    if (file) *file = nullptr;
    if (line) *line = 0;
    if (!entity) return nullptr;
    uint32_t kind = kdbrEntityKind(entity);
    const char* name = nullptr;
    uint32_t at = 0;
    if (kind == KDB_ENT_CODE_FILE || kind == KDB_ENT_HEADER_FILE) {
        name = kdbrEntityLongname(kdbrEntityFile(entity));
        at = 1;
    } else if (line || !file) {
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(const_cast<KdbrEntity*>(entity), &list, nullptr);
        KdbrReference* decide = nullptr;
        KdbrReference* lastDecl = nullptr;
        for (uint32_t i = 1; i <= n && !decide; i++) {
            KdbrReference* r = kdbrReferenceGet(list, i);
            uint32_t k = kdbrReferenceKind(r);
            if (k == KDB_REF_DEFINEIN || k == KDB_REF_CLASS_DEFINEIN)
                decide = r;
            else if (k == KDB_REF_DECLAREIN || k == KDB_REF_CLASS_DECLAREIN)
                lastDecl = r;
        }
        if (!decide) decide = lastDecl;
        if (decide) {
            // File and line are taken from the same reference, so they belong together even when
            // the entity is declared in several files.
            name = kdbrEntityLongname(kdbrReferenceFile(decide));
            at = kdbrReferenceLine(decide);
        }
        kdbrReferenceListFree(list);
    } else {
        // When only the file is wanted, the entity's own file is enough and the reference scan is
        // spared.
        name = kdbrEntityLongname(kdbrEntityFile(entity));
    }
    // A line is reported only together with a file name; otherwise it is 0.
    if (line) *line = name ? at : 0;
    char* copy = name ? memStr(name, "pwEntityFilename") : nullptr;
    if (file)
        *file = copy;
    else if (copy) {
        memFree(copy, "pwEntityFilename");
        copy = nullptr;
    }
    return copy;
}

void pwEntityInfo(const KdbrEntity* entity, PwKind** kind, void** library)
{
    if (kind) *kind = pwEntityKind(entity);
    if (library) *library = nullptr;
}

// Tells whether the entity has at least one reference of the listed kinds. Kinds covered by a
// summary test are answered by kdbrEntityFlagTest without reading the references. One kind outside
// those groups switches the whole query to a scan, which also checks the others through wanted.
int pwEntityHasRelation(KdbrEntity* entity, LS* kinds, int reversed)
{
    // Unlike the list filters, a null kind list here means no relation at all, not any kind.
    if (!entity || !kinds) return 0;
    unsigned char mask[256];
    pwKindListMask(kinds, mask);
    // Reverse the list's kinds when asked, and see which summary tests serve.
    unsigned char wanted[256] = {};
    bool scan = false, any = false;
    // Indexed by the KDBR_TEST_ constants; a slot is set when some requested kind belongs to that
    // test.
    bool tests[9] = {};
    for (int c = 0; c < 256; c++) {
        if (!mask[c]) continue;
        any = true;
        int k = reversed ? kdbKindReverse(c) : c;
        if (k >= 0 && k < 256) wanted[k] = 1;
        if (kdbKindInSet(KDB_SET_BASE_REF, uint32_t(k)))
            tests[KDBR_TEST_BASES] = true;
        else if (kdbKindInSet(KDB_SET_DERIVE_REF, uint32_t(k)))
            tests[KDBR_TEST_DERIVED] = true;
        else if (k == KDB_REF_DEFINEIN)
            tests[KDBR_TEST_RESOLVED] = true;
        else if (kdbKindInSet(KDB_SET_CALL_REF, uint32_t(k)))
            tests[KDBR_TEST_CALLS] = true;
        else if (kdbKindInSet(KDB_SET_CALLBY_REF, uint32_t(k)))
            tests[KDBR_TEST_CALLED] = true;
        else if (k == KDB_REF_INCLUDE)
            tests[KDBR_TEST_INCLUDES] = true;
        else if (k == KDB_REF_INCLUDEBY)
            tests[KDBR_TEST_INCLUDED] = true;
        else
            scan = true;
    }
    // An empty list, or one without any valid record, asks for nothing and gets 0.
    if (!any) return 0;
    if (scan) {
        KdbrReferenceList* list = nullptr;
        uint32_t n = kdbrReferenceList(entity, &list, nullptr);
        int found = 0;
        for (uint32_t i = 1; i <= n && !found; i++) {
            uint32_t k = kdbrReferenceKind(kdbrReferenceGet(list, i));
            // wanted holds the codes after reversal, so they compare directly with the kinds of
            // the entity's own references.
            if (k < 256 && wanted[k] && pwKind(int(k))) found = 1;
        }
        kdbrReferenceListFree(list);
        return found;
    }
    static const int order[] = {KDBR_TEST_BASES,  KDBR_TEST_DERIVED,  KDBR_TEST_RESOLVED, KDBR_TEST_CALLS,
                                KDBR_TEST_CALLED, KDBR_TEST_INCLUDES, KDBR_TEST_INCLUDED};
    // Only the tests that were asked for are run, and the first that holds settles the answer.
    for (int t : order)
        if (tests[t] && kdbrEntityFlagTest(entity, t)) return 1;
    return 0;
}

int pwEntityIsUsed(const KdbrEntity* entity) { return kdbrEntityFlagTest(entity, KDBR_TEST_REFERENCED); }
int pwLineActive(const KdbrEntity* entity, uint32_t line) { return kdbrLineActive(entity, line); }

char* pwAttribLookup(const KdbrEntity* entity, const PwKind* attribute, char** value)
{
    const char* text = nullptr;
    // isRecord is checked before the code is read, so only a record of the current table reaches
    // the switch.
    if (entity && attribute && isRecord(attribute)) {
        switch (attribute->code) {
        case KDB_ATTR_FULLNAME: text = kdbrEntityLongname(entity); break;
        case KDB_ATTR_KIND: text = kdbKindShortname(int(kdbrEntityKind(entity))); break;
        case KDB_ATTR_NAME: text = kdbrEntityName(entity); break;
        case KDB_ATTR_TYPE: text = kdbrEntityType(entity); break;
        default: break;
        }
    }
    // An attribute that is not handled, or has no text, gives null in both the result and *value.
    return newText(text, value, "pwAttribLookup");
}

// ---- references and relations --------------------------------------------------

LS* pwReferenceList(KdbrEntity* entity, LS* kinds, LS* targetKinds, LS** out)
{
    // freeReference is attached to the list, so destroying the list deletes its records too.
    // Records are made with new, hence delete and not memFree.
    LS* list = lsCBNew(freeReference);
    eachReference(entity, kinds, targetKinds, [&](KdbrReference* r, KdbrEntity* target) {
        auto* p = new PwReference;
        // kind can be null when no kind filter is given and the reference's code has no record.
        p->kind = pwKind(int(kdbrReferenceKind(r)));
        p->source = entity;
        p->target = target;
        p->file = kdbrReferenceFile(r);
        p->line = kdbrReferenceLine(r);
        p->column = kdbrReferenceColumn(r);
        lsAdd(list, LS_LAST, p);
    });
    if (out) *out = list;
    return list;
}

void pwReferenceInfo(const PwReference* ref, PwKind** kind, char** file, uint32_t* line, KdbrEntity** source,
                     KdbrEntity** target)
{
    if (kind) *kind = ref ? ref->kind : nullptr;
    // The file text is a new string on each call, which the caller frees. The entities and the
    // kind are only borrowed pointers.
    if (file) *file = ref ? newText(kdbrEntityLongname(ref->file), nullptr, "pwReferenceInfo") : nullptr;
    if (line) *line = ref ? ref->line : 0;
    if (source) *source = ref ? ref->source : nullptr;
    if (target) *target = ref ? ref->target : nullptr;
}

KdbrEntity* pwReferenceFile(const PwReference* ref) { return ref ? ref->file : nullptr; }
// For a record that no list holds any more. One still in a list from pwReferenceList is deleted by
// that list, and deleting it here as well would free it twice.
void pwReferenceDestroy(PwReference* ref) { delete ref; }
void pwReferenceListDestroy(LS* list) { lsDestroy(list); }

LS* pwRelationList(KdbrEntity* entity, LS* kinds, LS* targetKinds, LS** out)
{
    LS* list = lsCBNew(freeRelation);
    std::unordered_set<const KdbrEntity*> seen;
    eachReference(entity, kinds, targetKinds, [&](KdbrReference* r, KdbrEntity* target) {
        // insert reports false for a target already seen, so later references to it are dropped.
        // Three references to A, B and A give two relations, and the one to A keeps the kind of
        // the first. Filtering happens before this, so a reference that fails a filter does not
        // use up its target.
        if (!seen.insert(target).second) return;
        auto* p = new PwRelation;
        p->kind = pwKind(int(kdbrReferenceKind(r)));
        p->source = entity;
        p->target = target;
        lsAdd(list, LS_LAST, p);
    });
    if (out) *out = list;
    return list;
}

void pwRelationInfo(const PwRelation* rel, PwKind** kind, KdbrEntity** source, KdbrEntity** target)
{
    if (kind) *kind = rel ? rel->kind : nullptr;
    if (source) *source = rel ? rel->source : nullptr;
    if (target) *target = rel ? rel->target : nullptr;
}

// As with references, this is only for a relation that its list will not free.
void pwRelationDestroy(PwRelation* rel) { delete rel; }
