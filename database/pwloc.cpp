// Locator index. Each accepted entity's four key texts are taken once, then
// the array is sorted with the chosen key order and the entity id last.
#include "database/pwloc.h"

#include "database/kdbkind.h"
#include "foundation/mem.h"
#include "foundation/str.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Turns the loaded entities into a sorted array of entity pointers. Both builders do their work in
// one template and differ only in the predicate they pass: a kind mask or the caller's callback.
// The template collects a row per accepted entity, sorts the rows, then copies out just the
// pointers. The resulting array belongs to the caller until pwLocIndexFree.
enum Key { K_ENTITY, K_PARENT, K_KIND, K_FILE };

struct Row {
    KdbrEntity* entity;
    uint32_t id;
    // Pointers only, not copies: the texts must stay valid and unchanged until the sort ends.
    const char* key[4];
};

int compareText(const char* a, const char* b, bool caseSensitive)
{
    // Two NULLs give 0, so the next key decides; NULL against text gives 0 - 1 = -1.
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);  // NULL sorts before any text
    return caseSensitive ? strcmp(a, b) : strICmp(a, b);
}

const char* pick(const KdbrEntity* e, int longName) { return longName ? kdbrEntityLongname(e) : kdbrEntityName(e); }

template <class Accept>
void build(int mode, int longEntity, int longParent, int longFile, int caseSensitive, Accept accept, int* count,
           KdbrEntity*** array)
{
    std::vector<Row> rows;
    uint32_t n = kdbrEntityCount(nullptr);
    // Entity indexes start at 1, so n itself is included.
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (!accept(e)) continue;
        Row r;
        r.entity = e;
        r.id = kdbrEntityId(e);
        r.key[K_ENTITY] = pick(e, longEntity);
        KdbrEntity* parent = kdbrEntityParent(e);
        r.key[K_PARENT] = parent ? pick(parent, longParent) : nullptr;
        r.key[K_KIND] = kdbKindShortname(int(kdbrEntityKind(e)));
        KdbrEntity* file = kdbrEntityFile(e);
        r.key[K_FILE] = file ? pick(file, longFile) : nullptr;
        rows.push_back(r);
    }
    static const Key orders[4][4] = {{K_PARENT, K_ENTITY, K_KIND, K_FILE},
                                     {K_ENTITY, K_KIND, K_PARENT, K_FILE},
                                     {K_FILE, K_ENTITY, K_KIND, K_PARENT},
                                     {K_KIND, K_ENTITY, K_PARENT, K_FILE}};
    // A mode outside 0 to 2, negative ones too, takes the last row: -1 and 7 both sort by kind
    // first.
    const Key* order = orders[(mode >= 0 && mode <= 2) ? mode : 3];
    bool cs = caseSensitive != 0;
    std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        for (int k = 0; k < 4; k++) {
            int c = compareText(a.key[order[k]], b.key[order[k]], cs);
            if (c) return c < 0;
        }
        // std::sort is not stable; without the id, rows with equal keys could come out in any
        // order.
        return a.id < b.id;
    });
    // Set before the array test, so a caller may pass a null array to get the count alone.
    if (count) *count = int(rows.size());
    if (!array) return;
    *array = nullptr;
    if (rows.empty()) return;
    auto** out = static_cast<KdbrEntity**>(memAlloc(rows.size() * sizeof(KdbrEntity*), "pwLocIndexBuild"));
    for (size_t i = 0; i < rows.size(); i++) out[i] = rows[i].entity;
    *array = out;
}

}  // namespace

void pwLocIndexBuild(int mode, int longEntity, int longParent, int longFile, int caseSensitive, LS*, LS* kinds,
                     int* count, KdbrEntity*** array)
{
    unsigned char mask[256];
    bool any = !pwKindListMask(kinds, mask);
    build(
        mode, longEntity, longParent, longFile, caseSensitive,
        [&](KdbrEntity* e) {
            uint32_t k = kdbrEntityKind(e);
            // The bound keeps a kind of 256 or more from indexing past the mask; such a kind is
            // rejected unless any is set.
            return any || (k < 256 && mask[k]);
        },
        count, array);
}

void pwLocIndexBuildFilter(int mode, int longEntity, int longParent, int longFile, int caseSensitive, LS*,
                           PwLocFilter filter, int* count, KdbrEntity*** array)
{
    build(
        mode, longEntity, longParent, longFile, caseSensitive, [&](KdbrEntity* e) { return !filter || filter(e) != 0; },
        count, array);
}

void pwLocIndexFree(KdbrEntity*** array)
{
    if (!array) return;
    memFree(*array, "pwLocIndexFree");
    *array = nullptr;
}
