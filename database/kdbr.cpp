// Database reader: loading, entity queries, references, metrics and inactive
// lines. The kind predicates are in kdbr_entity.cpp.
//
// Entity blocks are decoded once at open. Reference, Metric and Inactive
// blocks are read on first use per file, checked whole once and kept, so a
// report that walks every entity never reads or decodes a block again.
#include "database/kdbr.h"

#include "database/kdbkind.h"
#include "database/kdbrf.h"
#include "database/res.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

// Per-file caches of the blocks read on demand.
struct KdbfFileCache {
    // Reference block: 0 not read yet, 1 usable, 2 absent or damaged.
    int refState = 0;
    std::vector<unsigned char> refData;
    std::vector<uint32_t> refCounts;  // per entity, in number order

    int metricState = 0;
    std::vector<std::pair<uint32_t, uint32_t>> fileMetrics;  // id, value
    std::vector<uint32_t> funcIds;                           // function-part ids
    std::vector<uint32_t> funcValues;                        // F x funcIds.size()
    std::unordered_map<uint32_t, uint32_t> funcRecord;       // number -> record

    int inactiveState = 0;
    std::vector<std::pair<uint32_t, uint32_t>> regions;  // first, last
    bool regionsSorted = true;                           // last lines ascending
};

namespace {

struct ReaderState {
    bool hasInput = false;
    std::string input;
    KdbrfFile* handle = nullptr;
    uint64_t fileLength = 0;
    std::vector<std::unique_ptr<KdbfFile>> files;
    std::unordered_map<std::string_view, KdbfFile*> byLongname;
    std::unordered_map<std::string_view, KdbfFile*> byName;
    KdbrfBlock* projectBlock = nullptr;
    bool projectLoaded = false;
    std::vector<std::pair<uint32_t, uint32_t>> projectMetrics;
    uint32_t idCounter = 0;
    std::vector<std::string> damage;
    // Some file's Scope block was read: its analyzer kept C++ scopes, so a
    // free function without one is of the global namespace.
    bool scopesKept = false;
    // Representatives whose parent link is dropped because it would close
    // a loop of parents (by entity id); built on the first parent query.
    bool parentsChecked = false;
    std::vector<unsigned char> parentCut;
};

ReaderState st;

bool ready() { return st.handle != nullptr; }

void noteDamage(const char* type, const std::string& key, const char* why)
{
    std::string text = "damaged ";
    text += type;
    text += " block of \"";
    text += key;
    text += "\": ";
    text += why;
    st.damage.push_back(text);
}

struct BlockView {
    uint32_t size = 0, type = 0, version = 0;
    const char* key = "";
};

BlockView viewOf(const KdbrfBlock* b)
{
    BlockView v;
    const char* key = nullptr;
    kdbrfBlockInfo(b, &v.size, &v.type, &v.version, &key);
    v.key = key ? key : "";
    return v;
}

// Reads a block's data whole; false when it cannot be (a block whose data
// would run past the end of the file is not even attempted, so a forged size
// never turns into a huge allocation).
bool blockData(const KdbrfBlock* b, std::vector<unsigned char>& out)
{
    out.clear();
    BlockView v = viewOf(b);
    if (uint64_t(v.size) > st.fileLength) return false;
    unsigned char* buf = nullptr;
    if (kdbrfBlockRead(st.handle, b, &buf) != 0 || !buf) return false;
    out.assign(buf, buf + v.size);
    kdbrfBlockRelease(st.handle, buf);
    return true;
}

// ---- Entity blocks -----------------------------------------------------------

bool loadEntityDefaults(KdbfFile* f, const unsigned char* d, uint64_t size, const char** why);

bool loadEntityBlock(KdbfFile* f, const unsigned char* d, uint64_t size, uint32_t version, const char** why)
{
    if (size < 13) {
        *why = "head cut short";
        return false;
    }
    f->n = kdbrfIntGet(d, 4);
    f->wKind = d[4];
    f->wFlags = d[5];
    f->wRefoff = d[6];
    f->wLine = d[7];
    f->wCol = d[8];
    f->poolSize = kdbrfIntGet(d + 9, 4);
    if (!kdbrfWidthValid(f->wKind) || !kdbrfWidthValid(f->wFlags) || !kdbrfWidthValid(f->wRefoff) ||
        !kdbrfWidthValid(f->wLine) || !kdbrfWidthValid(f->wCol)) {
        *why = "field width outside 1 to 4";
        return false;
    }
    f->wIndex = uint32_t(kdbIntWidth(f->n));
    f->wStr = uint32_t(kdbIntWidth(f->poolSize));
    f->e = f->wKind + f->wFlags + 3 * f->wStr + f->wIndex + f->wRefoff;
    f->r = f->wKind + f->wIndex + f->wLine + f->wCol;
    uint64_t poolStart = 13 + uint64_t(f->n) * f->e;
    if (poolStart + f->poolSize > size) {
        *why = "records or pool run past the block";
        return false;
    }
    // A pool ending in a NUL gives every in-range offset a terminated text.
    if (f->poolSize > 0 && d[poolStart + f->poolSize - 1] != 0) {
        *why = "string pool not terminated";
        return false;
    }
    f->pool.assign(d + poolStart, d + poolStart + f->poolSize);
    f->entities.assign(f->n, KdbrEntity{});
    const char* pool = reinterpret_cast<const char*>(f->pool.data());
    for (uint32_t i = 0; i < f->n; i++) {
        const unsigned char* p = d + 13 + uint64_t(i) * f->e;
        KdbrEntity& e = f->entities[i];
        e.kind = kdbrfIntGet(p, int(f->wKind));
        p += f->wKind;
        e.flags = kdbrfIntGet(p, int(f->wFlags));
        p += f->wFlags;
        const char* texts[3];
        for (int t = 0; t < 3; t++) {
            uint32_t off = kdbrfIntGet(p, int(f->wStr));
            p += f->wStr;
            if (off > f->poolSize) {
                *why = "text offset outside the pool";
                return false;
            }
            texts[t] = off ? pool + off - 1 : nullptr;
        }
        uint32_t parent = kdbrfIntGet(p, int(f->wIndex));
        p += f->wIndex;
        // The writer only knows parents added before their children; a later
        // number could close a cycle that every walk up the parents would loop on.
        if (parent > i) {
            *why = "parent number out of range";
            return false;
        }
        e.refoff = kdbrfIntGet(p, int(f->wRefoff));
        e.storedKind = e.kind;
        e.name = texts[0] ? texts[0] : texts[1];
        e.longname = texts[1] ? texts[1] : texts[0];
        e.storedLongname = e.longname;
        e.type = texts[2];
        e.parent = parent ? &f->entities[parent - 1] : nullptr;
        e.storedParent = e.parent;
        e.number = i + 1;
        e.file = f;
        e.samename = &e;
        e.representative = nullptr;
    }
    if (version >= 2) {
        uint64_t from = poolStart + f->poolSize;
        return loadEntityDefaults(f, d + from, size - from, why);
    }
    return true;
}

// The list of defaults after the pool of a version 2 Entity block (see
// kdbw.h): every record inside the block, every number one of the file's
// entities.
bool loadEntityDefaults(KdbfFile* f, const unsigned char* d, uint64_t size, const char** why)
{
    if (size < 4) {
        *why = "list of defaults cut short";
        return false;
    }
    uint32_t count = kdbrfIntGet(d, 4);
    uint64_t record = uint64_t(f->wIndex) + 1;
    if (4 + uint64_t(count) * record > size) {
        *why = "list of defaults runs past the block";
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        const unsigned char* p = d + 4 + uint64_t(i) * record;
        uint32_t number = kdbrfIntGet(p, int(f->wIndex));
        if (number < 1 || number > f->n) {
            *why = "entity number of a default out of range";
            return false;
        }
        f->entities[number - 1].defaults = p[f->wIndex];
    }
    f->keepsDefaults = true;
    return true;
}

// A file's C++ scopes (see kdbw.h); a damaged block gives none of them, so
// the resolver treats the file as one written before scopes were recorded.
bool loadScopeBlock(KdbfFile* f, const unsigned char* d, uint64_t size, const char** why)
{
    f->scopePool.assign(d, d + size);
    const char* base = f->scopePool.data();
    std::vector<std::pair<uint32_t, const char*>> found;
    uint32_t count = size >= 4 ? kdbrfIntGet(d, 4) : 0;
    uint64_t at = 4;
    for (uint32_t i = 0; i < count; i++) {
        if (at + 4 > size) break;
        uint32_t number = kdbrfIntGet(d + at, 4);
        at += 4;
        const void* nul = at < size ? memchr(d + at, 0, size_t(size - at)) : nullptr;
        if (!nul || number < 1 || number > f->n) break;
        found.emplace_back(number, base + at);
        at = uint64_t(static_cast<const unsigned char*>(nul) - d) + 1;
    }
    if (size < 4 || found.size() != count || at != size) {
        *why = "scope records run past the block or name no entity";
        f->scopePool.clear();
        return false;
    }
    for (const auto& s : found) f->entities[s.first - 1].scope = s.second;
    return true;
}

void readReset()
{
    st.idCounter = 0;
    resReset();
    for (auto& f : st.files) delete f->cache;
    st.files.clear();
    st.byLongname.clear();
    st.byName.clear();
    if (st.handle) kdbrfFileClose(st.handle);
    st.handle = nullptr;
    st.projectBlock = nullptr;
    st.projectLoaded = false;
    st.projectMetrics.clear();
    st.damage.clear();
    st.scopesKept = false;
    st.fileLength = 0;
    st.parentsChecked = false;
    st.parentCut.clear();
}

void noteDatabaseDamage(const std::string& why) { st.damage.push_back("damaged database: " + why); }

// What a complete run leaves: no block of a type the writer does not know,
// every block whole, and the MetricProject block last (the writer appends it
// when it closes the database). Anything else is a database cut short or
// written over, which must not pass for a sound one even when each block
// that is there reads well.
void checkWhole(KdbrfFile* h, const std::vector<KdbrfBlock*>& blocks)
{
    if (kdbrfFileInUse(h)) noteDatabaseDamage("incomplete: the run that wrote it did not finish (still marked in use)");
    for (uint32_t i = 0; i < blocks.size(); i++) {
        BlockView v = viewOf(blocks[i]);
        if (v.type != KDBRF_BLOCK_ENTITY && v.type != KDBRF_BLOCK_REFERENCE && v.type != KDBRF_BLOCK_METRIC &&
            v.type != KDBRF_BLOCK_METRICPROJECT && v.type != KDBRF_BLOCK_INACTIVE && v.type != KDBRF_BLOCK_SCOPE)
            noteDatabaseDamage("block " + std::to_string(i + 1) + " has the unknown type " + std::to_string(v.type));
    }
    if (kdbrfFileCut(h)) {
        noteDatabaseDamage("cut short: its last block runs past the end of the file");
        return;
    }
    bool anyProject = false;
    for (KdbrfBlock* b : blocks) anyProject = anyProject || viewOf(b).type == KDBRF_BLOCK_METRICPROJECT;
    if (!anyProject)
        noteDatabaseDamage("incomplete: the project metrics block that ends a complete database is missing");
    else if (viewOf(blocks.back()).type != KDBRF_BLOCK_METRICPROJECT)
        noteDatabaseDamage("blocks follow the project metrics block that ends a complete database");
}

// Where a key was written: the first and the last of its Entity blocks.
struct KeyWrites {
    KdbfFile* file = nullptr;
    uint32_t firstEntity = 0;
    uint32_t lastEntity = 0;
};

int readInput(const char* name)
{
    readReset();
    KdbrfFile* h = nullptr;
    // A file still marked in use is read too: with new databases renamed
    // into place whole, only a writer that was killed leaves one at a
    // database's name, and the user learns more from "incomplete" than from
    // a refusal.
    int rc = kdbrfFileOpen(name, &h, 2);
    switch (rc) {
    case KDBRF_OK:
    case KDBRF_READONLY: rc = KDBR_OK; break;
    case KDBRF_BADHEADER: rc = KDBR_BADFORMAT; break;
    case KDBRF_DAMAGED: rc = KDBR_DAMAGED; break;
    case KDBRF_MISSING: rc = KDBR_NOFILE; break;
    case KDBRF_NOOPEN: rc = KDBR_NOOPEN; break;
    default: rc = KDBR_ERROR; break;
    }
    if (rc != KDBR_OK || !h) {
        if (h) kdbrfFileClose(h);
        readReset();
        if (rc == KDBR_DAMAGED)
            noteDatabaseDamage("cut short or broken: its header, a block header or a key runs past the end of the file");
        return rc != KDBR_OK ? rc : KDBR_ERROR;
    }
    st.handle = h;
    struct stat sb;
    st.fileLength = (stat(name, &sb) == 0 && sb.st_size > 0) ? uint64_t(sb.st_size) : 0;

    KdbrfBlocklist* list = nullptr;
    uint32_t count = 0;
    kdbrfBlocklist(h, &list, &count);
    std::vector<KdbrfBlock*> blocks;
    blocks.reserve(count);
    for (uint32_t i = 1; i <= count; i++) blocks.push_back(kdbrfBlocklistGet(list, i));
    kdbrfBlocklistRelease(list);
    checkWhole(h, blocks);

    // First pass: the files in the order of their key's first Entity block;
    // the last Entity block and the last MetricProject block count.
    std::unordered_map<std::string, KeyWrites> keys;
    std::vector<std::unique_ptr<KdbfFile>> files;
    for (uint32_t i = 0; i < blocks.size(); i++) {
        BlockView v = viewOf(blocks[i]);
        if (v.type == KDBRF_BLOCK_ENTITY) {
            auto it = keys.find(v.key);
            if (it == keys.end()) {
                files.emplace_back(new KdbfFile);
                files.back()->key = v.key;
                KeyWrites kw;
                kw.file = files.back().get();
                kw.firstEntity = i;
                it = keys.emplace(v.key, kw).first;
            }
            it->second.lastEntity = i;
            it->second.file->entityBlock = blocks[i];
        } else if (v.type == KDBRF_BLOCK_METRICPROJECT) {
            st.projectBlock = blocks[i];
        }
    }
    // Second pass: a Reference, Metric or Inactive block belongs to the last
    // Entity block of its key before it (or, before any, to the first), so a
    // key written twice never pairs its last entities with an older write's
    // metrics or inactive lines.
    for (uint32_t i = 0; i < blocks.size(); i++) {
        BlockView v = viewOf(blocks[i]);
        if (v.type != KDBRF_BLOCK_REFERENCE && v.type != KDBRF_BLOCK_METRIC && v.type != KDBRF_BLOCK_INACTIVE &&
            v.type != KDBRF_BLOCK_SCOPE)
            continue;
        auto it = keys.find(v.key);
        if (it == keys.end()) continue;
        const KeyWrites& kw = it->second;
        bool sameWrite = i > kw.lastEntity || (i < kw.firstEntity && kw.firstEntity == kw.lastEntity);
        if (!sameWrite) continue;
        if (v.type == KDBRF_BLOCK_REFERENCE)
            kw.file->referenceBlock = blocks[i];
        else if (v.type == KDBRF_BLOCK_METRIC)
            kw.file->metricBlock = blocks[i];
        else if (v.type == KDBRF_BLOCK_SCOPE)
            kw.file->scopeBlock = blocks[i];
        else
            kw.file->inactiveBlock = blocks[i];
    }

    // Decode the Entity blocks; a damaged one leaves its file out.
    std::vector<unsigned char> data;
    for (auto& fp : files) {
        KdbfFile* f = fp.get();
        const char* why = "data cut short";
        uint32_t version = viewOf(f->entityBlock).version;
        if (!blockData(f->entityBlock, data) || !loadEntityBlock(f, data.data(), data.size(), version, &why)) {
            noteDamage("Entity", f->key, why);
            continue;
        }
        if (f->scopeBlock && (!blockData(f->scopeBlock, data) || !loadScopeBlock(f, data.data(), data.size(), &why)))
            noteDamage("Scope", f->key, why);
        else if (f->scopeBlock)
            st.scopesKept = true;
        f->cache = new KdbfFileCache;
        if (f->referenceBlock) {
            BlockView v = viewOf(f->referenceBlock);
            if (v.size >= f->n && f->r) f->refcount = uint32_t((v.size - f->n) / f->r);
        }
        for (KdbrEntity& e : f->entities) e.id = ++st.idCounter;
        if (!st.files.empty()) st.files.back()->next = f;
        st.files.push_back(std::move(fp));
    }
    for (auto& fp : st.files) {
        KdbfFile* f = fp.get();
        if (f->n == 0) continue;
        const KdbrEntity& fe = f->entities[0];
        if (fe.longname) st.byLongname.emplace(fe.longname, f);
        if (fe.name) st.byName.emplace(fe.name, f);
    }
    return KDBR_OK;
}

// ---- Reference blocks ----------------------------------------------------------

// Reads and checks a file's Reference block once. Every entity's list must
// start and end inside the block and name only entities of the file.
KdbfFileCache* references(KdbfFile* f)
{
    KdbfFileCache* c = f->cache;
    if (!c) return nullptr;
    if (c->refState) return c->refState == 1 ? c : nullptr;
    c->refState = 2;
    if (!f->referenceBlock) return nullptr;
    if (!blockData(f->referenceBlock, c->refData)) {
        noteDamage("Reference", f->key, "data cut short");
        return nullptr;
    }
    const unsigned char* d = c->refData.data();
    uint64_t size = c->refData.size();
    c->refCounts.assign(f->n, 0);
    // Lists of a sound block never overlap, so the walk visits each record
    // at most once; a forged block with overlapping lists is stopped here
    // instead of being walked over and over.
    uint64_t budget = f->r ? size / f->r + 1 : 0;
    const char* why = nullptr;
    for (uint32_t i = 0; i < f->n && !why; i++) {
        uint64_t p = f->entities[i].refoff;
        uint32_t n = 0;
        for (;;) {
            if (p >= size) {
                why = "reference list runs past the block";
                break;
            }
            if (d[p] == 0) break;
            if (p + f->r > size) {
                why = "reference record runs past the block";
                break;
            }
            uint32_t other = kdbrfIntGet(d + p + f->wKind, int(f->wIndex));
            if (other > f->n) {
                why = "entity number out of range";
                break;
            }
            if (budget == 0) {
                why = "reference lists overlap";
                break;
            }
            budget--;
            n++;
            p += f->r;
        }
        c->refCounts[i] = n;
    }
    if (why) {
        noteDamage("Reference", f->key, why);
        c->refData.clear();
        c->refData.shrink_to_fit();
        c->refCounts.clear();
        return nullptr;
    }
    c->refState = 1;
    return c;
}

void appendReferences(KdbrEntity* e, std::vector<KdbrReference>& out)
{
    KdbfFile* f = e->file;
    KdbfFileCache* c = references(f);
    if (!c) return;
    uint32_t n = c->refCounts[e->number - 1];
    const unsigned char* p = c->refData.data() + e->refoff;
    for (uint32_t k = 0; k < n; k++, p += f->r) {
        KdbrReference r;
        r.file = f;
        r.kind = kdbrfIntGet(p, int(f->wKind));
        uint32_t other = kdbrfIntGet(p + f->wKind, int(f->wIndex));
        r.other = other ? &f->entities[other - 1] : nullptr;
        if (r.other && resHidden(r.other)) continue;
        // A function or object defined with a namespace's name that its
        // file took for a class's (void ns::f() {} where only a header opens
        // ns) is defined in its file, which the resolver made its parent.
        if (r.other && (r.kind == KDB_REF_DEFINEIN || r.kind == KDB_REF_DECLAREIN) && e->parent &&
            r.other != e->parent && kdbKindCategory(int(e->parent->kind)) == KDB_CATEGORY_FILE &&
            kdbKindCategory(int(r.other->kind)) == KDB_CATEGORY_CLASS)
            r.other = e->parent;
        r.line = kdbrfIntGet(p + f->wKind + f->wIndex, int(f->wLine));
        r.column = kdbrfIntGet(p + f->wKind + f->wIndex + f->wLine, int(f->wCol));
        out.push_back(r);
    }
}

// ---- Metric, MetricProject and Inactive blocks ---------------------------------

KdbfFileCache* metrics(KdbfFile* f)
{
    KdbfFileCache* c = f->cache;
    if (!c) return nullptr;
    if (c->metricState) return c->metricState == 1 ? c : nullptr;
    c->metricState = 2;
    if (!f->metricBlock) return nullptr;
    std::vector<unsigned char> data;
    if (!blockData(f->metricBlock, data)) {
        noteDamage("Metric", f->key, "data cut short");
        return nullptr;
    }
    const unsigned char* d = data.data();
    uint64_t size = data.size();
    const char* why = nullptr;
    do {
        if (size < 2) {
            why = "head cut short";
            break;
        }
        uint32_t wId = d[0], wIndex = d[1];
        if (!kdbrfWidthValid(wId) || !kdbrfWidthValid(wIndex)) {
            why = "field width outside 1 to 4";
            break;
        }
        uint64_t p = 2;
        if (p + wIndex + 2 * wId > size) {
            why = "head cut short";
            break;
        }
        uint32_t fCount = kdbrfIntGet(d + p, int(wIndex));
        p += wIndex;
        uint32_t nFile = kdbrfIntGet(d + p, int(wId));
        p += wId;
        uint32_t nFunc = kdbrfIntGet(d + p, int(wId));
        p += wId;
        if (p + uint64_t(nFile) * (wId + 4) + uint64_t(nFunc) * (wId + 1) > size) {
            why = "metric table runs past the block";
            break;
        }
        c->fileMetrics.reserve(nFile);
        for (uint32_t i = 0; i < nFile; i++, p += wId + 4)
            c->fileMetrics.emplace_back(kdbrfIntGet(d + p, int(wId)), kdbrfIntGet(d + p + wId, 4));
        std::vector<uint32_t> widths;
        uint64_t recordSize = wIndex;
        for (uint32_t i = 0; i < nFunc && !why; i++, p += wId + 1) {
            uint32_t w = d[p + wId];
            if (!kdbrfWidthValid(w)) why = "value width outside 1 to 4";
            c->funcIds.push_back(kdbrfIntGet(d + p, int(wId)));
            widths.push_back(w);
            recordSize += w;
        }
        if (why) break;
        if (p + uint64_t(fCount) * recordSize > size) {
            why = "function records run past the block";
            break;
        }
        c->funcValues.reserve(uint64_t(fCount) * nFunc);
        for (uint32_t r = 0; r < fCount; r++) {
            uint32_t number = kdbrfIntGet(d + p, int(wIndex));
            p += wIndex;
            c->funcRecord.emplace(number, r);  // the first record of a number counts
            for (uint32_t k = 0; k < nFunc; k++) {
                c->funcValues.push_back(kdbrfIntGet(d + p, int(widths[k])));
                p += widths[k];
            }
        }
    } while (false);
    if (why) {
        noteDamage("Metric", f->key, why);
        c->fileMetrics.clear();
        c->funcIds.clear();
        c->funcValues.clear();
        c->funcRecord.clear();
        return nullptr;
    }
    c->metricState = 1;
    return c;
}

void loadProject()
{
    if (st.projectLoaded) return;
    st.projectLoaded = true;
    if (!st.projectBlock) return;
    std::vector<unsigned char> data;
    const char* why = nullptr;
    if (!blockData(st.projectBlock, data)) {
        why = "data cut short";
    } else {
        const unsigned char* d = data.data();
        uint64_t size = data.size();
        uint32_t w = size ? d[0] : 0;
        if (!kdbrfWidthValid(w) || 1 + uint64_t(w) > size) {
            why = "head cut short or bad width";
        } else {
            uint32_t count = kdbrfIntGet(d + 1, int(w));
            uint64_t p = 1 + w;
            if (p + uint64_t(count) * (w + 4) > size) {
                why = "metric pairs run past the block";
            } else {
                for (uint32_t i = 0; i < count; i++, p += w + 4)
                    st.projectMetrics.emplace_back(kdbrfIntGet(d + p, int(w)), kdbrfIntGet(d + p + w, 4));
            }
        }
    }
    if (why) noteDamage("MetricProject", "", why);
}

KdbfFileCache* inactive(KdbfFile* f)
{
    KdbfFileCache* c = f->cache;
    if (!c) return nullptr;
    if (c->inactiveState) return c->inactiveState == 1 ? c : nullptr;
    c->inactiveState = 2;
    if (!f->inactiveBlock) return nullptr;
    std::vector<unsigned char> data;
    const char* why = nullptr;
    if (!blockData(f->inactiveBlock, data)) {
        why = "data cut short";
    } else {
        const unsigned char* d = data.data();
        uint64_t size = data.size();
        uint32_t w = size ? d[0] : 0;
        if (!kdbrfWidthValid(w) || size < 5) {
            why = "head cut short or bad width";
        } else {
            uint32_t count = kdbrfIntGet(d + 1, 4);
            uint64_t p = 5;
            if (p + uint64_t(count) * 2 * w > size) {
                why = "regions run past the block";
            } else {
                c->regions.reserve(count);
                for (uint32_t i = 0; i < count; i++, p += 2 * w) {
                    c->regions.emplace_back(kdbrfIntGet(d + p, int(w)), kdbrfIntGet(d + p + w, int(w)));
                    if (i && c->regions[i].second < c->regions[i - 1].second) c->regionsSorted = false;
                }
            }
        }
    }
    if (why) {
        noteDamage("Inactive", f->key, why);
        c->regions.clear();
        return nullptr;
    }
    c->inactiveState = 1;
    return c;
}

KdbrEntity* rep(const KdbrEntity* e)
{
    if (!e) return nullptr;
    if (!e->representative) {
        // Resolution is lazy; make sure every handle that leaves the reader
        // names a representative.
        resEntityCount(kdbrFileRing());
    }
    return e->representative ? e->representative : const_cast<KdbrEntity*>(e);
}

bool textEq(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

// Within one file a parent always precedes its child, but a parent is handed
// out as its representative, which may live in another file: a damaged or
// forged database can link representatives into a loop of parents, and every
// walk up the parents would then never end. Each representative has one
// parent link, so one pass over the entity list finds every loop; the link
// that closes it is dropped.
void checkParents()
{
    if (st.parentsChecked) return;
    st.parentsChecked = true;
    st.parentCut.assign(size_t(st.idCounter) + 1, 0);
    std::vector<unsigned char> state(size_t(st.idCounter) + 1, 0);  // 1 on the walk, 2 done
    std::vector<KdbrEntity*> walk;
    uint32_t n = resEntityCount(kdbrFileRing());
    for (uint32_t i = 1; i <= n; i++) {
        walk.clear();
        for (KdbrEntity* e = resEntityGet(kdbrFileRing(), i); e && e->id <= st.idCounter && !state[e->id];) {
            state[e->id] = 1;
            walk.push_back(e);
            KdbrEntity* p = e->parent ? rep(e->parent) : nullptr;
            if (p && p->id <= st.idCounter && state[p->id] == 1) {
                st.parentCut[e->id] = 1;
                break;
            }
            e = p;
        }
        for (KdbrEntity* e : walk) state[e->id] = 2;
    }
}

}  // namespace

// ---- interface -------------------------------------------------------------

int kdbrSetInput(const char* name)
{
    readReset();
    st.hasInput = false;
    st.input.clear();
    if (!name) return 0;
    st.hasInput = true;
    st.input = name;
    return readInput(st.input.c_str());
}

void kdbrReset(void)
{
    readReset();
    st.hasInput = false;
    st.input.clear();
}

KdbfFile* kdbrFileRing(void)
{
    if (!ready() || st.files.empty()) return nullptr;
    return st.files.front().get();
}

uint32_t kdbrEntityCount(uint32_t* count)
{
    uint32_t n = ready() ? resEntityCount(kdbrFileRing()) : 0;
    if (count) *count = n;
    return n;
}

KdbrEntity* kdbrEntityGet(uint32_t index)
{
    if (!ready()) return nullptr;
    return resEntityGet(kdbrFileRing(), index);
}

uint32_t kdbrEntityKind(const KdbrEntity* e) { return (e && ready()) ? e->kind : 0; }
const char* kdbrEntityName(const KdbrEntity* e) { return (e && ready()) ? e->name : nullptr; }
const char* kdbrEntityLongname(const KdbrEntity* e) { return (e && ready()) ? e->longname : nullptr; }
const char* kdbrEntityType(const KdbrEntity* e) { return (e && ready()) ? e->type : nullptr; }
uint32_t kdbrEntityId(const KdbrEntity* e) { return (e && ready()) ? e->id : 0; }

int kdbrEntityScope(const KdbrEntity* e, const char** scope)
{
    if (scope) *scope = "";
    // A damaged block was dropped whole (its pool emptied): that file's
    // scopes are not known.
    if (!e || !ready() || !st.scopesKept || !e->file || (e->file->scopeBlock && e->file->scopePool.empty())) return 0;
    if (scope && e->scope) *scope = e->scope;
    return 1;
}

KdbrEntity* kdbrEntityParent(const KdbrEntity* e)
{
    if (!e || !ready() || !e->parent) return nullptr;
    checkParents();
    if (e->id < st.parentCut.size() && st.parentCut[e->id]) return nullptr;
    return rep(e->parent);
}

KdbrEntity* kdbrEntityFile(const KdbrEntity* e)
{
    if (!e || !ready() || !kdbKindIsResolvedCode(e->kind)) return nullptr;
    if (!e->file || e->file->entities.empty()) return nullptr;
    return rep(&e->file->entities[0]);
}

// Whether an entity stored as calling something still calls something
// listed: the operators written as such that the resolver hides (built-in
// and library ones) are no calls, and a function calling only those calls
// nothing.
bool callsShown(const KdbrEntity* e)
{
    if (!resHidesAny()) return true;
    std::vector<KdbrReference> refs;
    appendReferences(const_cast<KdbrEntity*>(e), refs);
    for (const KdbrReference& r : refs)
        if (kdbKindInSet(KDB_SET_CALL_REF, r.kind)) return true;
    return false;
}

int kdbrEntityFlagTest(const KdbrEntity* e, int test)
{
    if (!e || !ready()) return 0;
    uint32_t flag;
    switch (test) {
    case KDBR_TEST_BASES: flag = 16; break;
    case KDBR_TEST_CALLS: flag = 1; break;
    case KDBR_TEST_CALLED: flag = 2; break;
    case KDBR_TEST_RESOLVED: return kdbKindIsResolvedCode(e->kind) ? 1 : 0;
    case KDBR_TEST_DERIVED: flag = 32; break;
    case KDBR_TEST_INCLUDES: flag = 4; break;
    case KDBR_TEST_INCLUDED: flag = 8; break;
    case KDBR_TEST_REFERENCED: flag = 64; break;
    default: return 0;
    }
    rep(e);  // the same-name ring is complete only after resolution
    const KdbrEntity* q = e;
    do {
        if ((q->flags & flag) && (test != KDBR_TEST_CALLS || callsShown(q))) return 1;
        q = q->samename;
    } while (q && q != e);
    return 0;
}

uint32_t kdbrEntityMetric(const KdbrEntity* e, uint32_t metricId)
{
    if (!e || !ready()) return 0;
    bool fileKind = e->kind == KDB_ENT_CODE_FILE || e->kind == KDB_ENT_HEADER_FILE;
    bool funcKind = e->kind == KDB_ENT_FUNCTION || e->kind == KDB_ENT_STATIC_FUNCTION;
    if (!fileKind && !funcKind) return 0;
    KdbfFileCache* c = metrics(e->file);
    if (!c) return 0;
    if (fileKind) {
        for (const auto& m : c->fileMetrics)
            if (m.first == metricId) return m.second;
        return 0;
    }
    size_t k = 0;
    while (k < c->funcIds.size() && c->funcIds[k] != metricId) k++;
    if (k == c->funcIds.size()) return 0;
    auto it = c->funcRecord.find(e->number);
    if (it == c->funcRecord.end()) return 0;
    return c->funcValues[size_t(it->second) * c->funcIds.size() + k];
}

uint32_t kdbrProjectMetric(uint32_t metricId)
{
    if (!ready()) return 0;
    loadProject();
    for (const auto& m : st.projectMetrics)
        if (m.first == metricId) return m.second;
    return 0;
}

int kdbrLineActive(const KdbrEntity* e, uint32_t line)
{
    // A set input that failed to open reads as an empty database: no
    // entity, so the line counts as active.
    if (!st.hasInput) return 0;
    if (!e || !ready()) return 1;
    KdbfFileCache* c = inactive(e->file);
    if (!c) return 1;
    const auto& rg = c->regions;
    // The first region whose last line is not below the line decides.
    size_t i;
    if (c->regionsSorted) {
        i = size_t(std::lower_bound(rg.begin(), rg.end(), line,
                                    [](const std::pair<uint32_t, uint32_t>& r, uint32_t l) { return r.second < l; }) -
                   rg.begin());
    } else {
        for (i = 0; i < rg.size(); i++)
            if (rg[i].second >= line) break;
    }
    if (i < rg.size() && rg[i].first <= line && line <= rg[i].second) return 0;
    return 1;
}

uint32_t kdbrReferenceList(KdbrEntity* e, KdbrReferenceList** list, uint32_t* count)
{
    if (list) *list = nullptr;
    if (count) *count = 0;
    if (!e || !ready()) return 0;
    rep(e);
    auto* l = new KdbrReferenceList;
    KdbrEntity* q = e;
    do {
        appendReferences(q, l->refs);
        q = q->samename;
    } while (q && q != e);
    uint32_t n = uint32_t(l->refs.size());
    if (count) *count = n;
    if (list)
        *list = l;
    else
        delete l;
    return n;
}

KdbrReference* kdbrReferenceGet(KdbrReferenceList* list, uint32_t index)
{
    if (!list || index < 1 || index > list->refs.size()) return nullptr;
    return &list->refs[index - 1];
}

uint32_t kdbrReferenceKind(const KdbrReference* r) { return (r && ready()) ? r->kind : 0; }
uint32_t kdbrReferenceLine(const KdbrReference* r) { return (r && ready()) ? r->line : 0; }
uint32_t kdbrReferenceColumn(const KdbrReference* r) { return (r && ready()) ? r->column : 0; }

KdbrEntity* kdbrReferenceEntity(const KdbrReference* r)
{
    if (!r || !ready()) return nullptr;
    return rep(r->other);
}

KdbrEntity* kdbrReferenceFile(const KdbrReference* r)
{
    if (!r || !ready() || !r->file || r->file->entities.empty()) return nullptr;
    return rep(&r->file->entities[0]);
}

void kdbrReferenceListFree(KdbrReferenceList* list) { delete list; }

KdbrEntity* kdbrEntityLookupNear(KdbrEntity* fileEntity, const char* name, uint32_t line, uint32_t column,
                                 uint32_t* outLine)
{
    if (outLine) *outLine = 0;
    if (!fileEntity || !name || !ready() || !fileEntity->file) return nullptr;
    KdbfFile* f = fileEntity->file;
    KdbrEntity* best = nullptr;
    uint32_t bestLine = 0, bestCol = 0;
    uint64_t bestD = 0;
    std::vector<KdbrReference> refs;
    for (KdbrEntity& e : f->entities) {
        if (!textEq(e.longname, name) && !textEq(e.name, name)) continue;
        if (line == 0) return rep(&e);
        refs.clear();
        rep(&e);
        KdbrEntity* q = &e;
        do {
            appendReferences(q, refs);
            q = q->samename;
        } while (q && q != &e);
        for (const KdbrReference& r : refs) {
            if (r.file != f || kdbKindIsReverse(int(r.kind)) != 1) continue;
            uint64_t d = line > r.line ? uint64_t(line) - r.line : uint64_t(r.line) - line;
            bool better = !best || d < bestD;
            if (!better && d == 0 && bestD == 0) {
                uint64_t dc = column > r.column ? uint64_t(column) - r.column : uint64_t(r.column) - column;
                uint64_t bc = column > bestCol ? uint64_t(column) - bestCol : uint64_t(bestCol) - column;
                better = dc < bc;
            }
            if (better) {
                best = &e;
                bestD = d;
                bestLine = r.line;
                bestCol = r.column;
            }
        }
    }
    if (!best) return nullptr;
    if (outLine) *outLine = bestLine;
    return rep(best);
}

KdbrEntity* kdbrFileLookup(const char* name)
{
    if (!name || !ready()) return nullptr;
    // An exact path beats a name, which beats a base name, whichever file
    // comes first in the database.
    KdbfFile* f = nullptr;
    auto it = st.byLongname.find(name);
    if (it != st.byLongname.end()) {
        f = it->second;
    } else if ((it = st.byName.find(name)) != st.byName.end()) {
        f = it->second;
    } else {
        const char* base = strrchr(name, '/');
        base = base ? base + 1 : name;
        if ((it = st.byName.find(base)) != st.byName.end()) f = it->second;
    }
    return f ? rep(&f->entities[0]) : nullptr;
}

uint32_t kdbrDamageCount(void) { return uint32_t(st.damage.size()); }

uint32_t kdbrCheck(void)
{
    if (!ready()) return kdbrDamageCount();
    // Each file's blocks are read and checked once and kept, as a first
    // use would; a report that follows reads nothing again.
    for (auto& fp : st.files) {
        KdbfFile* f = fp.get();
        references(f);
        metrics(f);
        inactive(f);
    }
    loadProject();
    return kdbrDamageCount();
}

const char* kdbrDamageMessage(const char* shown)
{
    static std::string message;
    message.clear();
    if (st.damage.empty()) return message.c_str();
    message = "database is damaged: ";
    message += shown ? shown : st.input;
    for (const std::string& text : st.damage) {
        message += "\n  ";
        message += text;
    }
    return message.c_str();
}

const char* kdbrDamageText(uint32_t index)
{
    if (index < 1 || index > st.damage.size()) return nullptr;
    return st.damage[index - 1].c_str();
}
