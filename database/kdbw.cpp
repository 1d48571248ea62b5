// Database writer model and block writer.
//
// The string pool of a file's Entity block holds every text in entity order,
// which is the order in which the texts arrive, so the pool is built as the
// entities are added and its offsets are final at once. References of all
// entities share one array, chained per entity, so recording a file costs no
// allocation per entity or reference once the arrays have grown.
#include "database/kdbw.h"

#include "database/kdbrf.h"
#include "foundation/debug.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

struct KdbwEntity {
    uint32_t name;  // 1-based pool offsets, 0 for NULL
    uint32_t longName;
    uint32_t type;
    int kind;
    unsigned char flags;
    uint32_t number;    // 1-based position in the file
    uint32_t parent;    // parent's number, 0 for none
    uint32_t firstRef;  // 1-based indexes into the file's references, 0 none
    uint32_t lastRef;
    uint32_t refCount;
    uint32_t metricRecord;
    uint32_t defaults;  // trailing parameters with a default argument
};

namespace {

struct KdbwReference {
    int kind;
    uint32_t other;  // number of the other entity
    uint32_t line;
    uint32_t column;
    uint32_t next;  // next reference of the same owner, 0 none
};

struct KdbwInactive {
    uint32_t first;
    uint32_t last;
};

struct KdbwFile {
    bool recording = false;
    std::string path;
    std::deque<KdbwEntity> entities;        // stable addresses for handles
    std::vector<KdbwReference> references;  // index 0 unused
    std::vector<KdbwInactive> inactive;
    std::vector<std::pair<uint32_t, std::string>> scopes;  // by entity number
    std::string pool;  // P = pool.size()
    uint32_t largestLine = 0;
    uint32_t largestColumn = 0;
    bool keepsDefaults = false;  // the Entity block lists its functions' defaults
};

struct KdbfWidths {
    int kind, flags, index, str, line, col, refoff;
    uint32_t r;  // one reference record
    uint32_t e;  // one entity record
};

// Which metric ids each block holds. The file part lists twelve ids, all of
// which the reports read.
const int fileIds[] = {KDB_METRIC_AVG_CYCLOMATIC,
                       KDB_METRIC_AVG_CYCLOMATIC_MODIFIED,
                       KDB_METRIC_AVG_CYCLOMATIC_STRICT,
                       KDB_METRIC_AVG_LINES,
                       KDB_METRIC_AVG_LINES_BLANK,
                       KDB_METRIC_AVG_LINES_CODE,
                       KDB_METRIC_AVG_LINES_COMMENT,
                       KDB_METRIC_COUNT_FUNCTIONS,
                       KDB_METRIC_LINES,
                       KDB_METRIC_LINES_BLANK,
                       KDB_METRIC_LINES_CODE,
                       KDB_METRIC_LINES_COMMENT};
const int functionIds[] = {KDB_METRIC_CYCLOMATIC,   KDB_METRIC_CYCLOMATIC_MODIFIED, KDB_METRIC_CYCLOMATIC_STRICT,
                           KDB_METRIC_LINES,        KDB_METRIC_LINES_BLANK,         KDB_METRIC_LINES_CODE,
                           KDB_METRIC_LINES_COMMENT};
const int projectIds[] = {KDB_METRIC_COUNT_CLASSES, KDB_METRIC_COUNT_FILES, KDB_METRIC_COUNT_FUNCTIONS,
                          KDB_METRIC_LINES};
const int nFileIds = sizeof fileIds / sizeof fileIds[0];
const int nFunctionIds = sizeof functionIds / sizeof functionIds[0];
const int nProjectIds = sizeof projectIds / sizeof projectIds[0];

uint32_t kdbw_noValue(uint32_t, int) { return 0; }
uint32_t kdbw_noProjectValue(int) { return 0; }
KdbwMetrics kdbw_metrics = {kdbw_noValue, kdbw_noValue, kdbw_noProjectValue};

std::string kdbwOutput;
bool kdbwHasOutput = false;
KdbrfFile* kdbwDb = nullptr;
KdbwFile kdbwCurrent;
// A file's blocks could not be appended since the database was opened; the
// close reports it, since the analyzer does not look at each file's end.
bool kdbwAppendFailed = false;
std::vector<unsigned char> kdbfBuffer;  // reused for every block
int kdbwTrace = 0;
int kdbfReadEntity = 0;
[[maybe_unused]] bool kdbfTablesSet = false;

uint32_t kdbw_poolAdd(const char* text)
{
    if (text == nullptr) return 0;
    uint32_t offset = static_cast<uint32_t>(kdbwCurrent.pool.size()) + 1;
    kdbwCurrent.pool.append(text);
    kdbwCurrent.pool.push_back('\0');
    return offset;
}

KdbwEntity* kdbw_entityAlloc(const char* name, const char* longName, const char* type, int kind, uint32_t parent,
                             uint32_t metricRecord)
{
    KdbwFile& f = kdbwCurrent;
    f.entities.push_back(KdbwEntity{});
    KdbwEntity& e = f.entities.back();
    e.name = kdbw_poolAdd(name);
    e.longName = kdbw_poolAdd(longName);
    e.type = kdbw_poolAdd(type);
    e.kind = kind;
    e.number = static_cast<uint32_t>(f.entities.size());
    e.parent = parent;
    e.metricRecord = metricRecord;
    return &e;
}

void kdbw_fileFree()
{
    KdbwFile& f = kdbwCurrent;
    f.recording = false;
    f.path.clear();
    f.entities.clear();
    f.references.clear();
    f.inactive.clear();
    f.scopes.clear();
    f.pool.clear();
    f.largestLine = 0;
    f.largestColumn = 0;
    f.keepsDefaults = false;
}

unsigned char kdbw_flagsOf(int kind)
{
    switch (kind) {
    case KDB_REF_ASM_CALL:
    case KDB_REF_CALL:
    case KDB_REF_INACTIVE_CALL: return KDBW_FLAG_CALLS;
    case KDB_REF_ASM_CALLBY:
    case KDB_REF_CALLBY: return KDBW_FLAG_CALLED | KDBW_FLAG_REFERENCED;
    case KDB_REF_INACTIVE_CALLBY: return KDBW_FLAG_CALLED;
    case KDB_REF_INCLUDE: return KDBW_FLAG_INCLUDES;
    case KDB_REF_INCLUDEBY: return KDBW_FLAG_INCLUDED | KDBW_FLAG_REFERENCED;
    case KDB_REF_ASM_USEBY:
    case KDB_REF_FRIENDBY:
    case KDB_REF_MODIFYBY:
    case KDB_REF_SETBY:
    case KDB_REF_TYPEDBY:
    case KDB_REF_USEBY: return KDBW_FLAG_REFERENCED;
    default: break;
    }
    if (kdbKindInSet(KDB_SET_BASE_REF, static_cast<uint32_t>(kind))) return KDBW_FLAG_HAS_BASES;
    if (kdbKindInSet(KDB_SET_DERIVE_REF, static_cast<uint32_t>(kind)))
        return KDBW_FLAG_HAS_DERIVED | KDBW_FLAG_REFERENCED;
    return 0;
}

void kdbw_referenceAlloc(KdbwEntity* owner, int kind, uint32_t other, uint32_t line, uint32_t column)
{
    std::vector<KdbwReference>& refs = kdbwCurrent.references;
    if (refs.empty()) refs.push_back(KdbwReference{});
    uint32_t index = static_cast<uint32_t>(refs.size());
    refs.push_back(KdbwReference{kind, other, line, column, 0});
    if (owner->lastRef)
        refs[owner->lastRef].next = index;
    else
        owner->firstRef = index;
    owner->lastRef = index;
    ++owner->refCount;
    owner->flags |= kdbw_flagsOf(kind);
}

uint32_t kdbw_referenceCount()
{
    const std::vector<KdbwReference>& refs = kdbwCurrent.references;
    return refs.empty() ? 0 : static_cast<uint32_t>(refs.size() - 1);
}

// ---- block writer ----

KdbfWidths kdbf_widthsCompute()
{
    const KdbwFile& f = kdbwCurrent;
    uint32_t n = static_cast<uint32_t>(f.entities.size());
    KdbfWidths w;
    w.kind = 1;
    w.flags = 1;
    w.index = kdbIntWidth(n);
    w.str = kdbIntWidth(static_cast<uint32_t>(f.pool.size()));
    w.line = kdbIntWidth(f.largestLine);
    w.col = kdbIntWidth(f.largestColumn);
    w.r = static_cast<uint32_t>(w.kind + w.index + w.line + w.col);
    uint64_t referenceBytes = static_cast<uint64_t>(kdbw_referenceCount()) * w.r + n;
    w.refoff = referenceBytes > UINT32_MAX ? 4 : kdbIntWidth(static_cast<uint32_t>(referenceBytes));
    w.e = static_cast<uint32_t>(w.kind + w.flags + 3 * w.str + w.index + w.refoff);
    return w;
}

// A block whose size does not fit its 32-bit size field cannot be written.
bool kdbf_sizeFits(uint64_t size) { return size <= UINT32_MAX; }

// Writes value big-endian in width bytes at p and moves p past them.
inline void kdbf_put(unsigned char*& p, uint32_t value, int width)
{
    kdbrfIntPut(value, p, width);
    p += width;
}

unsigned char* kdbf_bufferOf(uint64_t size)
{
    kdbfBuffer.assign(static_cast<size_t>(size), 0);
    return kdbfBuffer.data();
}

int kdbf_append(uint32_t type, const char* key, uint64_t size, uint32_t version = 1)
{
    int rc = kdbrfBlockCreate(kdbwDb, static_cast<uint32_t>(size), type, version, key,
                              size ? kdbfBuffer.data() : nullptr, nullptr);
    return rc == KDBRF_OK ? KDBW_OK : KDBW_NOCREATE;
}

int kdbf_blockEntity(const KdbfWidths& w)
{
    const KdbwFile& f = kdbwCurrent;
    uint32_t n = static_cast<uint32_t>(f.entities.size());
    uint64_t poolSize = f.pool.size();
    uint32_t withDefaults = 0;
    if (f.keepsDefaults)
        for (const KdbwEntity& e : f.entities) withDefaults += e.defaults ? 1 : 0;
    uint64_t defaultsSize = f.keepsDefaults ? 4 + static_cast<uint64_t>(withDefaults) * (w.index + 1) : 0;
    uint64_t size = 13 + static_cast<uint64_t>(n) * w.e + poolSize + defaultsSize;
    if (!kdbf_sizeFits(size)) return KDBW_NOCREATE;
    unsigned char* p = kdbf_bufferOf(size);
    kdbrfIntPut(n, p, 4);
    p[4] = static_cast<unsigned char>(w.kind);
    p[5] = static_cast<unsigned char>(w.flags);
    p[6] = static_cast<unsigned char>(w.refoff);
    p[7] = static_cast<unsigned char>(w.line);
    p[8] = static_cast<unsigned char>(w.col);
    kdbrfIntPut(static_cast<uint32_t>(poolSize), p + 9, 4);
    p += 13;
    uint32_t refOffset = 0;
    for (const KdbwEntity& e : f.entities) {
        kdbf_put(p, static_cast<uint32_t>(e.kind), w.kind);
        kdbf_put(p, e.flags, w.flags);
        kdbf_put(p, e.name, w.str);
        kdbf_put(p, e.longName, w.str);
        kdbf_put(p, e.type, w.str);
        kdbf_put(p, e.parent, w.index);
        kdbf_put(p, refOffset, w.refoff);
        refOffset += e.refCount * w.r + 1;
    }
    if (poolSize) memcpy(p, f.pool.data(), static_cast<size_t>(poolSize));
    if (!f.keepsDefaults) return kdbf_append(KDBRF_BLOCK_ENTITY, f.path.c_str(), size);
    p += poolSize;
    kdbf_put(p, withDefaults, 4);
    for (const KdbwEntity& e : f.entities) {
        if (!e.defaults) continue;
        kdbf_put(p, e.number, w.index);
        kdbf_put(p, e.defaults, 1);
    }
    return kdbf_append(KDBRF_BLOCK_ENTITY, f.path.c_str(), size, 2);
}

int kdbf_blockReference(const KdbfWidths& w)
{
    const KdbwFile& f = kdbwCurrent;
    uint64_t size = static_cast<uint64_t>(kdbw_referenceCount()) * w.r + f.entities.size();
    if (!kdbf_sizeFits(size)) return KDBW_NOCREATE;
    unsigned char* p = kdbf_bufferOf(size);
    for (const KdbwEntity& e : f.entities) {
        for (uint32_t i = e.firstRef; i != 0; i = f.references[i].next) {
            const KdbwReference& r = f.references[i];
            kdbf_put(p, static_cast<uint32_t>(r.kind), w.kind);
            kdbf_put(p, r.other, w.index);
            kdbf_put(p, r.line, w.line);
            kdbf_put(p, r.column, w.col);
        }
        *p++ = 0;
    }
    return kdbf_append(KDBRF_BLOCK_REFERENCE, f.path.c_str(), size);
}

bool kdbf_isFunction(int kind) { return kind == KDB_ENT_FUNCTION || kind == KDB_ENT_STATIC_FUNCTION; }

int kdbf_blockMetric(const KdbfWidths& w)
{
    const KdbwFile& f = kdbwCurrent;
    uint32_t fileRecord = f.entities.front().metricRecord;
    const int wId = kdbIntWidth(KDB_METRIC_COUNT);
    const int wIndex = w.index;

    // The width of each function id holds the file's largest value of it;
    // should a function's own value ever exceed that maximum, the width grows
    // to hold it rather than cutting the value.
    int valueWidth[nFunctionIds];
    for (int k = 0; k < nFunctionIds; ++k)
        valueWidth[k] = kdbIntWidth(kdbw_metrics.maxValue(fileRecord, functionIds[k]));
    uint32_t functions = 0;
    for (const KdbwEntity& e : f.entities) {
        if (!kdbf_isFunction(e.kind)) continue;
        ++functions;
        for (int k = 0; k < nFunctionIds; ++k)
            valueWidth[k] = std::max(valueWidth[k], kdbIntWidth(kdbw_metrics.value(e.metricRecord, functionIds[k])));
    }
    uint64_t recordSize = static_cast<uint64_t>(wIndex);
    for (int k = 0; k < nFunctionIds; ++k) recordSize += static_cast<uint64_t>(valueWidth[k]);

    uint64_t size = 2 + wIndex + 2 * wId + nFileIds * (wId + 4) + nFunctionIds * (wId + 1) + functions * recordSize;
    if (!kdbf_sizeFits(size)) return KDBW_NOCREATE;
    unsigned char* p = kdbf_bufferOf(size);
    *p++ = static_cast<unsigned char>(wId);
    *p++ = static_cast<unsigned char>(wIndex);
    kdbf_put(p, functions, wIndex);
    kdbf_put(p, nFileIds, wId);
    kdbf_put(p, nFunctionIds, wId);
    for (int id : fileIds) {
        kdbf_put(p, static_cast<uint32_t>(id), wId);
        kdbf_put(p, kdbw_metrics.value(fileRecord, id), 4);
    }
    for (int k = 0; k < nFunctionIds; ++k) {
        kdbf_put(p, static_cast<uint32_t>(functionIds[k]), wId);
        *p++ = static_cast<unsigned char>(valueWidth[k]);
    }
    for (const KdbwEntity& e : f.entities) {
        if (!kdbf_isFunction(e.kind)) continue;
        kdbf_put(p, e.number, wIndex);
        for (int k = 0; k < nFunctionIds; ++k) {
            kdbf_put(p, kdbw_metrics.value(e.metricRecord, functionIds[k]), valueWidth[k]);
        }
    }
    return kdbf_append(KDBRF_BLOCK_METRIC, f.path.c_str(), size);
}

int kdbf_blockInactive()
{
    const KdbwFile& f = kdbwCurrent;
    // Regions arrive in line order, so this is the last region's last line;
    // taking the largest keeps every line whole even if they did not.
    uint32_t largest = 0;
    for (const KdbwInactive& r : f.inactive) largest = std::max({largest, r.first, r.last});
    int w = kdbIntWidth(largest);
    uint64_t size = 5 + static_cast<uint64_t>(f.inactive.size()) * 2 * w;
    if (!kdbf_sizeFits(size)) return KDBW_NOCREATE;
    unsigned char* p = kdbf_bufferOf(size);
    *p++ = static_cast<unsigned char>(w);
    kdbf_put(p, static_cast<uint32_t>(f.inactive.size()), 4);
    for (const KdbwInactive& r : f.inactive) {
        kdbf_put(p, r.first, w);
        kdbf_put(p, r.last, w);
    }
    return kdbf_append(KDBRF_BLOCK_INACTIVE, f.path.c_str(), size);
}

int kdbf_blockScope()
{
    const KdbwFile& f = kdbwCurrent;
    uint64_t size = 4;
    for (const auto& s : f.scopes) size += 4 + s.second.size() + 1;
    if (!kdbf_sizeFits(size)) return KDBW_NOCREATE;
    unsigned char* p = kdbf_bufferOf(size);
    kdbf_put(p, static_cast<uint32_t>(f.scopes.size()), 4);
    for (const auto& s : f.scopes) {
        kdbf_put(p, s.first, 4);
        memcpy(p, s.second.data(), s.second.size());
        p += s.second.size() + 1;  // the buffer is zeroed: the NUL is there
    }
    return kdbf_append(KDBRF_BLOCK_SCOPE, f.path.c_str(), size);
}

int kdbf_blockMetricProject()
{
    const int w = kdbIntWidth(KDB_METRIC_COUNT);
    uint64_t size = static_cast<uint64_t>(1 + w + nProjectIds * (w + 4));
    unsigned char* p = kdbf_bufferOf(size);
    *p++ = static_cast<unsigned char>(w);
    kdbf_put(p, nProjectIds, w);
    for (int id : projectIds) {
        kdbf_put(p, static_cast<uint32_t>(id), w);
        kdbf_put(p, kdbw_metrics.projectValue(id), 4);
    }
    return kdbf_append(KDBRF_BLOCK_METRICPROJECT, "", size);
}

// Writes the blocks of the file being recorded, stopping at the first that
// fails.
int kdbfWrite()
{
    if (kdbwDb == nullptr) return KDBW_OK;  // no output: nothing to write
    const KdbwFile& f = kdbwCurrent;
    KdbfWidths w = kdbf_widthsCompute();
    // The file's blocks go out in one write.
    if (kdbrfBatchBegin(kdbwDb) != KDBRF_OK) return KDBW_NOCREATE;
    int rc = kdbf_blockEntity(w);
    if (rc == KDBW_OK) rc = kdbf_blockReference(w);
    if (rc == KDBW_OK && f.entities.front().metricRecord != 0) rc = kdbf_blockMetric(w);
    if (rc == KDBW_OK && !f.inactive.empty()) rc = kdbf_blockInactive();
    if (rc == KDBW_OK && !f.scopes.empty()) rc = kdbf_blockScope();
    if (kdbrfBatchEnd(kdbwDb) != KDBRF_OK) rc = KDBW_NOCREATE;
    return rc;
}

// Appends the MetricProject block and puts an open database in place; one
// that lost a file's blocks is dropped instead, so the database at the name
// is never replaced by a partial one.
int kdbfClose()
{
    if (kdbwDb == nullptr) return KDBW_OK;
    int rc = KDBW_OK;
    if (kdbwAppendFailed || kdbf_blockMetricProject() != KDBW_OK) rc = KDBW_NOCREATE;
    KdbrfFile* db = kdbwDb;
    kdbwDb = nullptr;
    kdbwAppendFailed = false;
    if (rc != KDBW_OK) {
        kdbrfFileClose(db);
        return rc;
    }
    return kdbrfFileCommit(db) == KDBRF_OK ? KDBW_OK : KDBW_NOCREATE;
}

// The new database is written through the descriptor that created it, so
// nothing can swap the file between the create and the open.
int kdbf_outputOpen(const char* fileName)
{
    kdbfClose();
    KdbrfFile* db = nullptr;
    if (kdbrfFileCreateOpen(fileName, &db) != KDBRF_OK) return KDBW_NOCREATE;
    kdbwDb = db;
    return KDBW_OK;
}

}  // namespace

void kdbwMetricsSet(const KdbwMetrics* metrics)
{
    kdbw_metrics.value = metrics && metrics->value ? metrics->value : kdbw_noValue;
    kdbw_metrics.maxValue = metrics && metrics->maxValue ? metrics->maxValue : kdbw_noValue;
    kdbw_metrics.projectValue = metrics && metrics->projectValue ? metrics->projectValue : kdbw_noProjectValue;
}

// The block layouts store these as exact byte counts.
static_assert(sizeof(KdbInt4) == 4 && sizeof(KdbInt2) == 2 && sizeof(KdbInt1) == 1,
              "the database integer types must be 4, 2 and 1 bytes");

void kdbInit(void)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The reader's switch is registered here with the writer's, at start-up.
        debugRegister("kdbf", "readentity", DEBUG_TYPE_BOOL, &kdbfReadEntity);
        debugRegister("kdbw", "trace", DEBUG_TYPE_BOOL, &kdbwTrace);
    }
}

void kdbfInit(void) { kdbfTablesSet = true; }

int kdbwSetOutput(const char* fileName)
{
    kdbwReset();
    if (fileName == nullptr) return KDBW_OK;
    kdbwOutput = fileName;
    kdbwHasOutput = true;
    return kdbf_outputOpen(fileName);
}

KdbwEntity* kdbwFileBegin(const char* path, int kind)
{
    if (kdbwCurrent.recording) return nullptr;
    kdbw_fileFree();
    kdbwCurrent.recording = true;
    kdbwCurrent.path = path ? path : "";
    const char* name = nullptr;
    if (path) {
        const char* slash = strrchr(path, '/');
        name = slash ? slash + 1 : path;
    }
    return kdbw_entityAlloc(name, path, nullptr, kind, 0, 0);
}

KdbwEntity* kdbwEntityAdd(const char* name, const char* longName, const char* type, int kind, KdbwEntity* parent,
                          uint32_t metricRecord)
{
    if (!kdbwCurrent.recording) return nullptr;
    return kdbw_entityAlloc(name, longName, type, kind, parent ? parent->number : 0, metricRecord);
}

void kdbwEntityDefaults(KdbwEntity* e, uint32_t count)
{
    if (!kdbwCurrent.recording || !e) return;
    kdbwCurrent.keepsDefaults = true;
    e->defaults = std::max(e->defaults, std::min<uint32_t>(count, 255));
}

void kdbwEntityScope(KdbwEntity* e, const char* scope)
{
    if (!kdbwCurrent.recording || e == nullptr || scope == nullptr || *scope == '\0') return;
    kdbwCurrent.scopes.emplace_back(e->number, scope);
}

void kdbwReferenceAdd(KdbwEntity* a, int kind, int reverseKind, KdbwEntity* b, uint32_t line, uint32_t column)
{
    if (!kdbwCurrent.recording || a == nullptr || b == nullptr || kind == KDB_KIND_NONE || reverseKind == KDB_KIND_NONE)
        return;
    kdbw_referenceAlloc(a, kind, b->number, line, column);
    kdbw_referenceAlloc(b, reverseKind, a->number, line, column);
    kdbwCurrent.largestLine = std::max(kdbwCurrent.largestLine, line);
    kdbwCurrent.largestColumn = std::max(kdbwCurrent.largestColumn, column);
}

void kdbwInactiveAdd(uint32_t firstLine, uint32_t lastLine)
{
    if (!kdbwCurrent.recording) return;
    kdbwCurrent.inactive.push_back(KdbwInactive{firstLine, lastLine});
}

int kdbwFileEnd(uint32_t metricRecord)
{
    if (!kdbwCurrent.recording) return KDBW_OK;
    kdbwCurrent.entities.front().metricRecord = metricRecord;
    if (kdbwTrace)
        printf("Kdbw: ents=%" PRIu32 "  refs=%" PRIu32 "  aux=%" PRIu32 "\n",
               static_cast<uint32_t>(kdbwCurrent.entities.size()), kdbw_referenceCount(),
               static_cast<uint32_t>(kdbwCurrent.pool.size()));
    int rc = kdbfWrite();
    if (rc != KDBW_OK) kdbwAppendFailed = true;
    kdbw_fileFree();
    return rc;
}

int kdbwClose(void)
{
    if (!kdbwHasOutput) return KDBW_OK;
    return kdbfClose();
}

void kdbwDiscard(void)
{
    kdbw_fileFree();
    if (kdbwDb != nullptr) kdbrfFileClose(kdbwDb);
    kdbwDb = nullptr;
    kdbwAppendFailed = false;
}

void kdbwReset(void)
{
    kdbw_fileFree();
    kdbwOutput.clear();
    kdbwHasOutput = false;
    kdbfClose();
}

void kdbwMacroBegin(void) {}

void kdbwMacroDefine(const char* name, const char* parameters, const char* value)
{
    (void)name;
    (void)parameters;
    (void)value;
}

void kdbwMacroEnd(void) {}
