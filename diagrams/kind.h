// Kind sets: the words of the view configuration (such as "Function", or
// "Member Function ~Unresolved") turned into sets of the access layer's kind
// records of the open database. A word stands for every entity or reference
// kind whose long name holds it as a blank-separated word, compared
// ignoring case.
//
// Values of the configuration are element lists: an LS of elements, each an
// LS of KindItem, an item being a word or a nested element list written in
// parentheses. The lists made by kind_elementNew and kind_elementListNew
// own their items (and destroying them destroys nested lists).
//
// Kind sets are new plain LS of PwKind records (not owned: the records live
// until pwFinish), each kind once, in ascending kind code so that every
// result repeats from run to run. The caller destroys the list.
#ifndef KENWISE_DIAGRAMS_KIND_H
#define KENWISE_DIAGRAMS_KIND_H

#include "database/pw.h"
#include "foundation/ls.h"

struct OptionList;
struct ViewConfig;

// One item of a configuration value: exactly one of word and list is set.
struct KindItem {
    char* word;  // owned
    LS* list;    // owned element list
};

// Items take ownership of what they are given.
KindItem* kind_itemWord(char* word);
KindItem* kind_itemList(LS* elements);
void kind_itemCBlsDestroy(void* item);
// An element: an LS of KindItem that owns its items.
LS* kind_elementNew(void);
void kind_elementCBlsDestroy(void* element);
// An element list: an LS of elements that owns them.
LS* kind_elementListNew(void);
// The word of an item, or null for a nested list (or no item).
const char* kindItemWord(const KindItem* item);
// The first word of an element (an LS of KindItem), or null when the element
// is empty or starts with a nested list.
const char* kindElementWord(LS* element);

void kindInit(void);
void kindFinish(void);

// Builds the word table from the long names of the entity kinds and then of
// the reference kinds; kindSignalFinish destroys it. Without a table every
// kind text evaluates to the empty set.
void kindSignalDbOpen(void);
void kindSignalFinish(void);

// A new element of the words of text, split at blanks, tabs, CR and LF;
// stored in *words and returned. A null text gives an empty element.
LS* kind_listParse(const char* text, LS** words);

// The kind set of a kind text (an element list). For each element the words
// are taken in order: a plain word narrows the element's working set to the
// kinds that also carry that word (the first plain word starts it); a word
// with a leading "~" removes its kinds from a started working set. An
// unknown plain word (or a nested list) empties the element; an unknown "~"
// word is ignored. The working sets of all elements are united. Stored in
// *kinds and returned; a null text gives the empty set.
LS* kind_listEval(LS* elements, LS** kinds);

// 1 when the list holds the record, 0 otherwise (also for no list).
int kindListHas(const PwKind* kind, LS* kinds);
// The kinds of the first list that are not in the second, as a new list in
// the first list's order; the first list is destroyed.
LS* kindListExclude(LS* kinds, LS* excluded, LS** result);
// For each element of keyList its first word names a property key whose
// value (entity kind list, for view, without kind, under options) is
// excluded from kinds as by kindListExclude; kinds is destroyed.
LS* kindListExcludeKeys(LS* kinds, LS* keyList, ViewConfig* view, OptionList* options, LS** result);
// The entity kinds a view (or subview) selects under options: its Entity
// less the kind lists that ExcludeEntityList names when that is given, else
// Entity less ExcludeEntity; null when Entity yields none. A new list.
LS* kind_viewEntityKinds(ViewConfig* view, OptionList* options, LS** kinds);
// The same for relation kinds: Relation less ExcludeRelationList's kind
// lists when that is given, else less ExcludeRelation.
LS* kind_viewRelationKinds(ViewConfig* view, OptionList* options, LS** kinds);
// The first kind (lowest code) of the set of a one-element kind text, or
// null; stored in *kind and returned.
PwKind* kindLookup(const char* text, PwKind** kind);

#endif
