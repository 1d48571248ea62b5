/*
 * Turns names, file positions and paths into entries of the history list, and history handles back
 * into facts about their entities. Lookups that succeed append the entity found, and windows then
 * refer to it by handle. Queries go the other way: they resolve the handle first and give a
 * neutral answer when it has no entity. Strings the access layer allocates are copied into the
 * caller's std::string and freed here, so callers own nothing of that layer.
 */
#include "gui/source/sourceglue.h"

#include "database/kdbkind.h"
#include "database/pw.h"
#include "diagrams/view.h"
#include "foundation/fil.h"
#include "foundation/mem.h"
#include "gui/main/sourcetoken.h"

#include <cstdio>
#include <cstring>

namespace {

bool isFileKind(KdbrEntity* e)
{
    int code = pwKindCode(pwEntityKind(e));
    return code == KDB_ENT_CODE_FILE || code == KDB_ENT_HEADER_FILE;
}

// The file entities of the open database in the access layer's order.
std::vector<KdbrEntity*> fileList()
{
    std::vector<KdbrEntity*> files;
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    if (!all) return files;
    // Walks the entities of the whole database, so a call costs time in proportion to its size.
    // Only the list is released afterwards; the entity pointers in the result stay in use.
    for (lsSeek(all, LS_FIRST); lsHasCurrent(all); lsSeek(all, LS_NEXT)) {
        void* e = nullptr;
        lsGet(all, LS_CURRENT, &e);
        if (e && isFileKind(static_cast<KdbrEntity*>(e))) files.push_back(static_cast<KdbrEntity*>(e));
    }
    lsDestroy(all);
    return files;
}

}  // namespace

int mainiHistoryAddByLocation(const char* name, const char* file, long line, int column, int exactLine)
{
    // Negative positions are refused before the casts below, where -1 would turn into 4294967295.
    if (!name || !*name || line < 0 || column < 0) return 0;
    KdbrEntity* found = nullptr;
    uint32_t foundLine = 0;
    if (!pwEntityLookup(name, file, static_cast<uint32_t>(line), static_cast<uint32_t>(column), exactLine, &found,
                        &foundLine) ||
        !found)
        return 0;
    mainiHistoryAdd(found);
    return 1;
}

int mainiIsLineActive(EntityHandle file, long line)
{
    KdbrEntity* e = mainiHistoryEntity(file);
    // What cannot be judged counts as active, so the caller treats such a line as ordinary code.
    if (!e || line < 1) return 1;
    return pwLineActive(e, static_cast<uint32_t>(line));
}

long mainiGetHistoryEntityFile(EntityHandle handle, std::string* file)
{
    if (file) file->clear();
    KdbrEntity* e = mainiHistoryEntity(handle);
    if (!e) return 0;
    uint32_t line = 0;
    char* text = nullptr;
    pwEntityFilename(e, &text, &line);
    if (!text) return 0;
    if (file) *file = text;
    // Freed whether or not the caller asked for the path, since the text was allocated in both
    // cases.
    memFree(text, "mainiGetHistoryEntityFile");
    return static_cast<long>(line);
}

int mainiHistoryEntityName(EntityHandle handle, std::string* name)
{
    if (name) name->clear();
    KdbrEntity* e = mainiHistoryEntity(handle);
    if (!e) return 0;
    const char* n = pwEntityName(e);
    if (name && n) *name = n;
    return 1;
}

// Compares the path byte for byte with the long name of each file entity in turn and takes the
// first that is equal. The handle must be fetched right after the append, because
// historyHandleNext speaks of the latest one.
EntityHandle sourceFileHandle(const char* path)
{
    if (!path || !*path) return -1;
    for (KdbrEntity* f : fileList()) {
        const char* ln = pwEntityLongname(f);
        if (ln && std::strcmp(ln, path) == 0) {
            mainiHistoryAdd(f);
            return historyHandleNext();
        }
    }
    return -1;
}

void getpopupFromHistoryEntity(EntityHandle handle, int* count, std::vector<std::string>* texts,
                               std::vector<char>* enabled, std::vector<int>* views)
{
    int n = get_ViewCount();
    // One slot for each view group, and at least one, so that data() points at real storage even
    // without a view configuration.
    std::vector<char*> t(n > 0 ? n : 1);
    std::vector<unsigned char> e(t.size());
    std::vector<int> v(t.size());
    int filled = view_popupEntries(mainiHistoryEntity(handle), t.data(), e.data(), v.data());
    if (count) *count = filled;
    if (texts) texts->clear();
    if (enabled) enabled->clear();
    if (views) views->clear();
    for (int i = 0; i < filled; ++i) {
        if (texts) texts->push_back(t[i]);
        if (enabled) enabled->push_back(static_cast<char>(e[i]));
        if (views) views->push_back(v[i]);
        // Each text is freed here even when the caller passed no texts vector.
        memFree(t[i], "getpopupFromHistoryEntity");
    }
}

