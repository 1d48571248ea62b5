// Locator index glue over the access layer's locator index.
#include "gui/main/mainiloc.h"

#include "database/kdbkind.h"
#include "database/pw.h"
#include "database/pwclass.h"
#include "database/pwloc.h"
#include "foundation/mem.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- stand-in for the engine: the shipped C configuration's kind sets ------
//
// Each set is a list of kind filters as the configuration writes them: words
// that the kind's long name must hold, "~Word" for words it must not hold.
struct StandinSet {
    const char* title;
    // The filters are alternatives: one that accepts a kind is enough, while inside a filter all
    // words must agree.
    std::vector<const char*> filters;
};

// The order gives the numbers callers use, starting at 1: "Files" is 2 and "Unresolved" is 8.
// Moving a line changes what a number selects.
const std::vector<StandinSet>& standinSets()
{
    static const std::vector<StandinSet> sets = {
        {"All Entities",
         {"Class", "Struct", "Union", "Enum", "Typedef", "File", "Function", "Object", "Parameter", "Macro ~Inactive",
          "Type ~Unnamed", "Member"}},
        {"Files", {"Code File", "Header File"}},
        {"Functions", {"Function"}},
        {"Classes", {"Class ~Unknown", "Struct ~Unknown", "Union ~Unknown"}},
        {"Objects", {"Object ~Local", "Parameter"}},
        {"Types", {"Type"}},
        {"Macros", {"Macro"}},
        {"Unresolved", {"Unresolved", "Unknown"}},
    };
    return sets;
}

// Matches whole words only, bounded by a space or an end of the name: "Type" is found in "Enum
// Type" but not in "Typedef". The word must not be empty, since the search moves on by its length.
bool hasWord(const char* name, const std::string& word)
{
    size_t n = word.size();
    for (const char* p = name; (p = strstr(p, word.c_str())) != nullptr; p += n) {
        bool startOk = p == name || p[-1] == ' ';
        bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// All words of the filter are tested against one kind name: "Class ~Unknown" accepts "Abstract
// Class" and refuses "Unknown Class", where the second word is found though it must not be.
bool filterAccepts(const char* filter, const char* kindName)
{
    std::string text(filter);
    size_t pos = 0;
    bool any = false;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        if (word.empty()) continue;
        bool negated = word[0] == '~';
        if (negated) word.erase(0, 1);
        bool found = hasWord(kindName, word);
        // Equal values are the failure in both cases: a plain word that is missing (false, false)
        // or a "~" word that is present (true, true).
        if (found == negated) return false;
        any = any || !negated;
    }
    // At least one plain word is required, so an empty filter or one made of "~" words alone
    // accepts nothing instead of nearly everything.
    return any;
}

int standinKindSetCount(void) { return int(standinSets().size()); }

const char* standinKindSetTitle(int n)
{
    const auto& sets = standinSets();
    return n >= 1 && size_t(n) <= sets.size() ? sets[size_t(n - 1)].title : nullptr;
}

// The list stays this function's and lasts until the next call for a valid set, whichever set that
// is. Callers use it at once and do not destroy it.
LS* standinKindSetKinds(int n)
{
    const auto& sets = standinSets();
    if (n < 1 || size_t(n) > sets.size()) return nullptr;
    // Made afresh on each call (the kind records may be rebuilt between
    // databases); the previous list goes, its records stay the layer's.
    static LS* list = nullptr;
    if (list) lsDestroy(list);
    list = lsNew();
    // This relies on the two constants being the lowest and highest kind codes. Codes between them
    // without a name are passed over.
    for (int code = KDB_ENT_ABSTRACT_CLASS_TYPE; code <= KDB_ENT_UNRESOLVED_UNION_TYPE; ++code) {
        const char* name = kdbKindName(code);
        if (!*name) continue;
        for (const char* f : sets[size_t(n - 1)].filters)
            if (filterAccepts(f, name)) {
                if (PwKind* kind = pwKind(code)) lsAdd(list, LS_LAST, kind);
                // Stops at the first filter that accepts, so a kind that fits several of them is
                // listed once.
                break;
            }
    }
    return list;
}

// With no views, mainiLocatorIndexBuildForView refuses every group while these hooks are in use.
int standinMainViewCount(void) { return 0; }

const char* standinMainViewName(int) { return nullptr; }

void standinViewEntityIndexBuild(int, int, int, int, int, int, int, int* count, KdbrEntity*** array)
{
    if (count) *count = 0;
    if (array) *array = nullptr;
}

const MainiEngineHooks standinHooks = {standinKindSetCount,  standinKindSetTitle, standinKindSetKinds,
                                       standinMainViewCount, standinMainViewName, standinViewEntityIndexBuild};

// Never null, which is why the calls through it are made without a test.
const MainiEngineHooks* g_hooks = &standinHooks;

// ---- the index ----------------------------------------------------------------
int g_count = 0;
KdbrEntity** g_index = nullptr;

// An open database without entities counts as closed here; the index would be empty either way.
bool databaseOpen() { return kdbrEntityCount(nullptr) > 0; }

// The row queries below all go through this check, so a row number kept from before a rebuild may
// name another entity or none, but does not read past the array.
KdbrEntity* rowEntity(int row) { return row >= 0 && row < g_count && g_index ? g_index[row] : nullptr; }

const char* answer(const char* text, const char** out)
{
    if (out) *out = text;
    return text;
}

}  // namespace

// Only the pointer is kept, so the caller's hooks must outlive their use. Null puts the built-in
// ones back.
void mainiEngineHooksSet(const MainiEngineHooks* hooks) { g_hooks = hooks ? hooks : &standinHooks; }

const MainiEngineHooks* mainiEngineHooks(void) { return g_hooks; }

int mainiKindSetsLoad(void) { return g_hooks->kindSetCount(); }

const char* mainiKindSetTitle(int n) { return g_hooks->kindSetTitle(n); }

int mainiMainViewCount(void) { return g_hooks->mainViewCount(); }

const char* mainiMainViewName(int n) { return g_hooks->mainViewName(n); }

void mainiLocatorIndexFree(void)
{
    pwLocIndexFree(&g_index);
    g_count = 0;
}

int mainiLocatorIndexBuild(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int kindSet)
{
    // The old index goes before the arguments are checked, so a refused request leaves an empty
    // list and not the rows of the previous one.
    mainiLocatorIndexFree();
    if (!databaseOpen() || kindSet < 1 || kindSet > g_hooks->kindSetCount()) return 0;
    LS* kinds = g_hooks->kindSetKinds(kindSet);
    // An empty kind list would mean "any kind" to the access layer; a set
    // whose kinds name nothing lists nothing.
    if (!kinds || lsIsEmpty(kinds)) return 0;
    pwLocIndexBuild(mode, longEntity, longParent, longFile, caseSensitive, nullptr, kinds, &g_count, &g_index);
    return g_count;
}

int mainiLocatorIndexBuildForView(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int group,
                                  int narrow)
{
    mainiLocatorIndexFree();
    if (!databaseOpen() || group < 1 || group > g_hooks->mainViewCount()) return 0;
    // The array a hook hands over is later released by mainiLocatorIndexFree through
    // pwLocIndexFree, so it must be one that function can free.
    g_hooks->viewEntityIndexBuild(mode, longEntity, longParent, longFile, caseSensitive, group, narrow, &g_count,
                                  &g_index);
    // Keeps mainiLocatorCount in step with the rows if the hook wrote a count but gave no array.
    if (!g_index) g_count = 0;
    return g_count;
}

int mainiLocatorCount(void) { return g_count; }

KdbrEntity* mainiLocatorEntity(int row) { return rowEntity(row); }

const char* mainiLocatorRowName(int row, const char** out, int longName)
{
    KdbrEntity* e = rowEntity(row);
    return answer(e ? (longName ? pwEntityLongname(e) : pwEntityName(e)) : nullptr, out);
}

const char* mainiLocatorRowKind(int row, const char** out)
{
    KdbrEntity* e = rowEntity(row);
    return answer(e ? pwKindShortname(pwEntityKind(e)) : nullptr, out);
}

// Null means either that the row does not exist or that its entity has no parent.
const char* mainiLocatorRowDeclaredIn(int row, const char** out, int longName)
{
    KdbrEntity* e = rowEntity(row);
    KdbrEntity* parent = e ? pwEntityParent(e) : nullptr;
    return answer(parent ? (longName ? pwEntityLongname(parent) : pwEntityName(parent)) : nullptr, out);
}

const char* mainiLocatorRowFile(int row, const char** out, int longName)
{
    KdbrEntity* e = rowEntity(row);
    KdbrEntity* file = e ? pwEntityFile(e) : nullptr;
    return answer(file ? (longName ? pwEntityLongname(file) : pwEntityName(file)) : nullptr, out);
}

// The text is the caller's own copy, so it stays good after the index is rebuilt.
std::string mainiLocatorRowScope(int row)
{
    KdbrEntity* e = rowEntity(row);
    return e ? pwclassQualifiedScope(e) : std::string();
}

int getEntityFilenameFromIndex(int row, char** slot)
{
    if (!slot) return 0;
    // The slot must hold null or a text that memFree can release when the call is made, never an
    // unset pointer.
    memFree(*slot, "getEntityFilenameFromIndex");
    *slot = nullptr;
    KdbrEntity* e = rowEntity(row);
    if (!e) return 0;
    uint32_t line = 0;
    pwEntityFilename(e, slot, &line);
    // A line is answered only together with a file name, so a result above 0 means that *slot is
    // set.
    return *slot ? int(line) : 0;
}

// The answer is a position in shown, not a row of the index: with shown holding 7, 2, 5 and the
// entity at index row 2, it is 1. It is also 0 when nothing is found, so 0 alone does not prove a
// match.
int mainiLocatorFindRow(const unsigned* shown, int count, const char* name, const char* file, int line, int column,
                        int exactLine, int* outLine)
{
    if (!shown || count <= 0 || !name || !*name) return 0;
    KdbrEntity* found = nullptr;
    uint32_t foundLine = 0;
    if (!pwEntityLookup(name, file && *file ? file : nullptr, uint32_t(line > 0 ? line : 0),
                        uint32_t(column > 0 ? column : 0), exactLine, &found, &foundLine) ||
        !found)
        return 0;
    // Written as soon as the lookup succeeds, even if the entity is not among the shown rows; a
    // failed lookup leaves it untouched.
    if (outLine) *outLine = int(foundLine);
    for (int i = 0; i < count; ++i)
        if (rowEntity(int(shown[i])) == found) return i;
    return 0;
}
