// Kind sets over the word table of the open database. See kind.h.
#include "diagrams/kind.h"

#include "diagrams/prop.h"
#include "foundation/mem.h"
#include "foundation/str.h"
#include "foundation/sym.h"
#include "foundation/tbl.h"

#include <bitset>
#include <string>
#include <unordered_map>

namespace {

// A set of kinds by code: the records have codes below 256, and walking the
// bits gives the ascending code order that every result is delivered in.
typedef std::bitset<256> KindBits;

// Kind texts are answered from one table, shared by the whole module, that maps each lower-case
// word to a bit set of kind codes. kindSignalDbOpen fills it from the long names of the open
// database's kinds, so it has to run before a text can select anything. Evaluation looks words up,
// combines their sets with bit operations and turns the outcome into a list of records through
// pwKind. The view functions then fetch configured kind lists as properties and subtract the
// excluded ones.
struct KindState {
    int uses = 0;
    bool built = false;
    // Word (lower case) -> the kinds whose long names hold it.
    std::unordered_map<std::string, KindBits> words;
};

KindState ks;

// Table keys and looked-up words both pass through here, which is what makes the comparison ignore
// case.
std::string kind_lower(const char* text)
{
    std::string s(text ? text : "");
    strLower(&s[0]);
    return s;
}

bool kind_isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Adds every kind of a kind list to the entries of the words of its name.
void kind_addKinds(LS* kinds, char* (*info)(const PwKind*, char**))
{
    for (lsSeek(kinds, LS_FIRST); lsHasCurrent(kinds); lsSeek(kinds, LS_NEXT)) {
        void* p = nullptr;
        lsGet(kinds, LS_CURRENT, &p);
        PwKind* kind = static_cast<PwKind*>(p);
        int code = pwKindCode(kind);
        // The code becomes a bit index, and bitset::set throws for one beyond its 256 bits.
        if (code <= 0 || code > 255) continue;
        char* name = info(kind, nullptr);
        LS* words = kind_listParse(name, nullptr);
        for (lsSeek(words, LS_FIRST); lsHasCurrent(words); lsSeek(words, LS_NEXT)) {
            void* w = nullptr;
            lsGet(words, LS_CURRENT, &w);
            // The first use of a word creates an empty set; later kinds with the same word add
            // their bits to it.
            ks.words[kind_lower(kindItemWord(static_cast<KindItem*>(w)))].set(code);
        }
        lsDestroy(words);
        memFree(name, "kind_addKinds");
    }
}

// Uses find, not the index operator, so that asking for an unknown word adds no entry. The pointer
// is good until the table is cleared.
const KindBits* kind_wordFind(const char* word)
{
    auto it = ks.words.find(kind_lower(word));
    return it == ks.words.end() ? nullptr : &it->second;
}

LS* kind_bitsList(const KindBits& bits)
{
    LS* list = lsNew();
    // _Find_first and _Find_next return the set's size when no further bit is set, which ends the
    // loop. Codes without a record are skipped.
    for (size_t code = bits._Find_first(); code < bits.size(); code = bits._Find_next(code))
        if (PwKind* kind = pwKind(static_cast<int>(code))) lsAdd(list, LS_LAST, kind);
    return list;
}

// The working set of one element, or false when the element gives nothing.
bool kind_elementEval(LS* element, KindBits* out)
{
    bool started = false;
    // If Member is {2,5,9}, Function {1,2,5} and Unresolved {5}, then "Member Function
    // ~Unresolved" goes from {2,5,9} to {2,5} to {2}.
    KindBits set;
    for (lsSeek(element, LS_FIRST); lsHasCurrent(element); lsSeek(element, LS_NEXT)) {
        void* p = nullptr;
        lsGet(element, LS_CURRENT, &p);
        const char* word = kindItemWord(static_cast<KindItem*>(p));
        if (word && word[0] == '~') {
            const KindBits* kinds = kind_wordFind(word + 1);
            // Order matters: a "~" word ahead of the first plain word removes nothing, so
            // "~Unresolved Function" gives the same as "Function".
            if (started && kinds) set &= ~*kinds;
            continue;
        }
        const KindBits* kinds = word ? kind_wordFind(word) : nullptr;
        // Leaves at once with *out untouched, whatever the earlier words had selected.
        if (!kinds) return false;
        if (started) {
            set &= *kinds;
        } else {
            set = *kinds;
            started = true;
        }
    }
    // A started set that was narrowed down to nothing still counts as a result, an empty one.
    if (started) *out = set;
    return started;
}

}  // namespace

// ---- items and elements ---------------------------------------------------------

KindItem* kind_itemWord(char* word)
{
    KindItem* item = static_cast<KindItem*>(memAllocZero(sizeof(KindItem), "kind_itemWord"));
    // The pointer is kept, not copied, and later released with memFree, so word must come from the
    // mem allocator. The zeroed allocation leaves list null.
    item->word = word;
    return item;
}

KindItem* kind_itemList(LS* elements)
{
    KindItem* item = static_cast<KindItem*>(memAllocZero(sizeof(KindItem), "kind_itemList"));
    item->list = elements;
    return item;
}

void kind_itemCBlsDestroy(void* p)
{
    KindItem* item = static_cast<KindItem*>(p);
    if (!item) return;
    memFree(item->word, "kind_itemCBlsDestroy");
    // A nested list made by kind_elementListNew destroys its elements, and these their items, so
    // this recurses through every level before the item itself goes.
    lsDestroy(item->list);
    memFree(item, "kind_itemCBlsDestroy");
}

LS* kind_elementNew(void) { return lsCBNew(kind_itemCBlsDestroy); }

void kind_elementCBlsDestroy(void* element) { lsDestroy(static_cast<LS*>(element)); }

LS* kind_elementListNew(void) { return lsCBNew(kind_elementCBlsDestroy); }

const char* kindItemWord(const KindItem* item) { return item ? item->word : nullptr; }

const char* kindElementWord(LS* element)
{
    // Reads the first node directly, so the list's current position, which lsSeek moves, stays
    // where a caller's walk left it.
    if (!element || !element->first) return nullptr;
    return kindItemWord(static_cast<KindItem*>(element->first->element));
}

// ---- module ---------------------------------------------------------------------

void kindInit(void)
{
    // Calls are counted: only the first starts the foundation modules, and kindFinish stops them,
    // in reverse order, when the count is back at zero.
    if (ks.uses++ == 0) {
        lsInit();
        symInit();
        tblInit();
    }
}

void kindFinish(void)
{
    // A surplus call is ignored, which keeps the count from going negative.
    if (ks.uses == 0) return;
    if (--ks.uses == 0) {
        kindSignalFinish();
        tblFinish();
        symFinish();
        lsFinish();
    }
}

void kindSignalDbOpen(void)
{
    // Drops the words of a previously opened database, whose codes would otherwise mix with the
    // new ones.
    kindSignalFinish();
    LS* kinds = pwEntitykindList(nullptr);
    kind_addKinds(kinds, pwEntitykindInfo);
    lsDestroy(kinds);
    kinds = pwRelationkindList(nullptr);
    // Both kind families share the table, so one word can select entity and reference kinds
    // together.
    kind_addKinds(kinds, pwRelationkindInfo);
    lsDestroy(kinds);
    ks.built = true;
}

void kindSignalFinish(void)
{
    ks.words.clear();
    ks.built = false;
}

// ---- kind texts -------------------------------------------------------------------

LS* kind_listParse(const char* text, LS** words)
{
    LS* list = kind_elementNew();
    const char* p = text ? text : "";
    while (*p) {
        while (*p && kind_isBlank(*p)) p++;
        const char* start = p;
        while (*p && !kind_isBlank(*p)) p++;
        // Trailing blanks leave start at the end of the text; the test keeps them from adding an
        // empty word. "~" and parentheses stay part of the word, so no nested list arises here.
        if (p > start)
            lsAdd(list, LS_LAST, kind_itemWord(memStrN(start, static_cast<size_t>(p - start), "kind_listParse")));
    }
    // *words and the return value are the same list, to be destroyed once.
    if (words) *words = list;
    return list;
}

LS* kind_listEval(LS* elements, LS** kinds)
{
    KindBits result;
    if (elements) {
        for (lsSeek(elements, LS_FIRST); lsHasCurrent(elements); lsSeek(elements, LS_NEXT)) {
            void* p = nullptr;
            lsGet(elements, LS_CURRENT, &p);
            KindBits set;
            // An element that gives nothing leaves the others' kinds in place, and a "~" word acts
            // within its own element only.
            if (p && kind_elementEval(static_cast<LS*>(p), &set)) result |= set;
        }
    }
    LS* list = kind_bitsList(result);
    if (kinds) *kinds = list;
    return list;
}

int kindListHas(const PwKind* kind, LS* kinds)
{
    if (!kinds || !kind) return 0;
    // Compares record pointers, not codes or names.
    for (LSNODE* n = kinds->first; n; n = n->next)
        if (n->element == kind) return 1;
    return 0;
}

LS* kindListExclude(LS* kinds, LS* excluded, LS** result)
{
    LS* list = lsNew();
    if (kinds) {
        for (LSNODE* n = kinds->first; n; n = n->next)
            if (!kindListHas(static_cast<PwKind*>(n->element), excluded)) lsAdd(list, LS_LAST, n->element);
    }
    // Destroyed only after its records were copied over; excluded stays the caller's. No first
    // list gives a new empty one.
    lsDestroy(kinds);
    if (result) *result = list;
    return list;
}

LS* kindListExcludeKeys(LS* kinds, LS* keyList, ViewConfig* view, OptionList* options, LS** result)
{
    LS* excluded = lsNew();
    if (keyList) {
        for (LSNODE* n = keyList->first; n; n = n->next) {
            const char* key = kindElementWord(static_cast<LS*>(n->element));
            int type = propKeyType(key);
            // Keys of other types are skipped, since their values are not lists of kinds.
            if (type != PROP_TYPE_ENTITY_KINDS && type != PROP_TYPE_RELATION_KINDS) continue;
            LS* value = nullptr;
            if (propValueGet(view, nullptr, key, options, &value) == PROP_OK && value) {
                // Kinds named by several keys may appear twice here, which is harmless because
                // only membership is tested.
                lsAppendList(excluded, value);
                lsDestroy(value);
            }
        }
    }
    LS* list = kindListExclude(kinds, excluded, result);
    lsDestroy(excluded);
    return list;
}

PwKind* kindLookup(const char* text, PwKind** kind)
{
    LS* element = kind_listParse(text, nullptr);
    KindBits set;
    PwKind* found = nullptr;
    if (kind_elementEval(element, &set)) {
        // Goes on past codes for which pwKind has no record, until one is found or the set is
        // exhausted.
        for (size_t code = set._Find_first(); code < set.size() && !found; code = set._Find_next(code))
            found = pwKind(static_cast<int>(code));
    }
    lsDestroy(element);
    if (kind) *kind = found;
    return found;
}

namespace {

// The kinds that key selects less those its exclusion keys remove.
LS* kind_viewKinds(ViewConfig* view, OptionList* options, const char* key, const char* excludeKey,
                   const char* excludeListKey)
{
    LS* selected = nullptr;
    LS* excluded = nullptr;
    LS* excludeList = nullptr;
    propValueGet(view, nullptr, key, options, &selected);
    propValueGet(view, nullptr, excludeKey, options, &excluded);
    propValueGet(view, nullptr, excludeListKey, options, &excludeList);
    LS* kinds = nullptr;
    // Both branches consume selected, so it is not destroyed below. Once excludeList is present,
    // even an empty one, excluded plays no part. A selection whose kinds are all excluded gives an
    // empty list, not null.
    if (selected)
        kinds = excludeList ? kindListExcludeKeys(selected, excludeList, view, options, nullptr)
                            : kindListExclude(selected, excluded, nullptr);
    lsDestroy(excluded);
    lsDestroy(excludeList);
    return kinds;
}

}  // namespace

LS* kind_viewEntityKinds(ViewConfig* view, OptionList* options, LS** out)
{
    LS* kinds = kind_viewKinds(view, options, "Entity", "ExcludeEntity", "ExcludeEntityList");
    if (out) *out = kinds;
    return kinds;
}

LS* kind_viewRelationKinds(ViewConfig* view, OptionList* options, LS** out)
{
    LS* kinds = kind_viewKinds(view, options, "Relation", "ExcludeRelation", "ExcludeRelationList");
    if (out) *out = kinds;
    return kinds;
}
