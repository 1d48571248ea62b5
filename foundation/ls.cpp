/*
 * Keeps doubly linked lists of untyped pointers, each with a cursor held as both a node and a
 * number counted from 1. A list made with a compare function also has a symbol-table index from
 * element to node, which refuses duplicates and finds the place in sorted order. Insertions are
 * checked in full before they are linked; removals first locate the node, then unlink it. Linking
 * and unlinking are where count, cursor and index are kept in step. The spare nodes, the use
 * counter and the last error are plain globals shared by all lists, so calls must not run
 * concurrently.
 */
#include "foundation/ls.h"

#include <climits>
#include <cstdio>
#include <unordered_set>

#include "foundation/mem.h"
#include "foundation/str.h"
#include "foundation/sym.h"
#include "foundation/sys.h"

namespace {

// Starts at 1, so lists work without a call of lsInit. 0 means finished, and ls_Check then aborts.
int lsInitCount = 1;
int lsLastError = 0;
// Whether this module raised the symbol-table module's counter, so that
// finishing gives back only what it took.
bool lsRaisedSym = false;

// Released nodes wait here for the next insertion: lists are filled and
// emptied on the analyzer's hot path. Under the address sanitizer every node
// goes back to the heap, so that a stale node pointer is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLsSpareMax = 0;
#else
// Upper bound on the nodes kept for reuse; a node released beyond it goes back to the heap.
constexpr int kLsSpareMax = 4096;
#endif
// Chained through next alone; the prev and element of a spare node are stale until ls_NewNode sets
// them again.
LSNODE* lsSpare = nullptr;
int lsSpareCount = 0;

// Ends the process for states no caller can recover from: 1 is use after the last lsFinish, 2 a
// use counter about to overflow, 10 an index lookup that gave neither found nor absent.
[[noreturn]] void ls_Internal(int code)
{
    printf("Aborting in module LS on internal error '%d'\n", code);
    fflush(stdout);
    sysAbort();
}

inline void ls_Check()
{
    if (lsInitCount == 0) ls_Internal(1);
}

// Returns the code it stores, so a function can record and return its status in one step. LS_OK is
// stored too, so a success wipes out an earlier error.
inline int ls_SetError(int code)
{
    lsLastError = code;
    return code;
}

LSNODE* ls_NewNode(void* element)
{
    LSNODE* n;
    if (lsSpare) {
        n = lsSpare;
        lsSpare = n->next;
        lsSpareCount--;
    } else {
        n = static_cast<LSNODE*>(memAlloc(sizeof(LSNODE), "lsAdd"));
    }
    n->element = element;
    n->next = n->prev = nullptr;
    return n;
}

// The tag serves only the heap path. Either way the node's next may be overwritten or gone
// afterwards, so callers read next and element before the call.
void ls_FreeNode(LSNODE* n, const char* tag)
{
    if (lsSpareCount < kLsSpareMax) {
        n->next = lsSpare;
        lsSpare = n;
        lsSpareCount++;
        return;
    }
    memFree(n, tag);
}

LS* ls_New(LS_FREE free, LS_CMP compare, int sorted)
{
    ls_Check();
    LS* list = static_cast<LS*>(memAlloc(sizeof(LS), "lsCreate"));
    list->count = 0;
    list->first = list->last = nullptr;
    list->cursorIndex = 0;
    list->cursorNode = nullptr;
    list->freeFn = free;
    list->compare = compare;
    // Normalised to exactly 0 or 1, because ls_CheckAdd compares it with a bool. Sorting without a
    // compare function is dropped.
    list->sorted = (compare && sorted) ? 1 : 0;
    // The index exists only for a list with a compare function; the sorted insertion and the lsCMP
    // functions rely on that pairing.
    list->index = compare ? symCreate(compare, nullptr) : nullptr;
    return list;
}

// Node number n (1 <= n <= count), walking from the nearest of cursor,
// front and end.
LSNODE* ls_Nth(const LS* list, int n)
{
    // With count 10, the cursor at 6 and n = 7, the front is 6 steps away, the end 3 and the
    // cursor 1, so the walk is one step on from the cursor.
    int fromFirst = n - 1;
    int fromLast = list->count - n;
    if (list->cursorIndex) {
        int d = list->cursorIndex - n;
        int dist = d < 0 ? -d : d;
        if (dist < fromFirst && dist < fromLast) {
            LSNODE* p = list->cursorNode;
            for (; d > 0; d--) p = p->prev;
            for (; d < 0; d++) p = p->next;
            return p;
        }
    }
    if (fromFirst < fromLast) {
        LSNODE* p = list->first;
        while (fromFirst--) p = p->next;
        return p;
    }
    LSNODE* p = list->last;
    while (fromLast--) p = p->prev;
    return p;
}

// Finds the element at an existing position for get, seek and removal.
// Stores its node and number, or returns the error.
int ls_Locate(const LS* list, int position, LSNODE** node, int* number)
{
    // LS_SORTED is the lowest code and names a place for insertion, not an element that is there,
    // so it is refused here.
    if (position == 0 || position < LS_SORTED || position == LS_SORTED) return LS_ERR_POSITION;
    if (list->count == 0) return LS_ERR_EMPTY;
    switch (position) {
    case LS_FIRST:
        *node = list->first;
        *number = 1;
        return LS_OK;
    case LS_LAST:
        *node = list->last;
        *number = list->count;
        return LS_OK;
    case LS_CURRENT:
    case LS_PREV:
    case LS_NEXT:
        // A cursor number of 0 means no current element, and cursorNode is then null.
        if (!list->cursorIndex) return LS_ERR_NOCURRENT;
        if (position == LS_CURRENT) {
            *node = list->cursorNode;
            *number = list->cursorIndex;
        } else if (position == LS_PREV) {
            if (list->cursorIndex == 1) return LS_ERR_POSITION;
            *node = list->cursorNode->prev;
            *number = list->cursorIndex - 1;
        } else {
            if (list->cursorIndex == list->count) return LS_ERR_POSITION;
            *node = list->cursorNode->next;
            *number = list->cursorIndex + 1;
        }
        return LS_OK;
    default:
        if (position > list->count) return LS_ERR_POSITION;
        *node = ls_Nth(list, position);
        *number = position;
        return LS_OK;
    }
}

// Checks that element can go in at position, without changing anything.
// Returns the position to link at (a code, or n for "before element n").
int ls_CheckAdd(const LS* list, int position, const void* element, int* where)
{
    if (position == 0 || position < LS_SORTED) return LS_ERR_POSITION;
    // A sorted list takes LS_SORTED and nothing else, and an unsorted list never takes it;
    // otherwise an insertion by position could break the order.
    if (list->sorted != (position == LS_SORTED)) return LS_ERR_POSITION;
    if ((position == LS_CURRENT || position == LS_PREV || position == LS_NEXT) && !list->cursorIndex)
        return LS_ERR_NOCURRENT;
    // Turns a number into a code where it meets the cursor, the front or the end, which saves
    // ls_Link a walk. With count 5 and the cursor at 3, 3 becomes LS_CURRENT, 4 LS_NEXT and 6
    // LS_LAST, while 5 stays a number and 7 is refused. On an empty list 1 is accepted as
    // LS_FIRST.
    if (position > 0) {
        if (list->cursorIndex && position == list->cursorIndex)
            position = LS_CURRENT;
        else if (position == 1)
            position = LS_FIRST;
        else if (list->cursorIndex && position == list->cursorIndex + 1)
            position = LS_NEXT;
        else if (position == list->count + 1)
            position = LS_LAST;
        else if (position > list->count)
            return list->count == 0 ? LS_ERR_EMPTY : LS_ERR_POSITION;
    }
    // Duplicates are looked for in every list with a compare function, sorted or not.
    if (list->index) {
        int rc = symFind(list->index, element, nullptr);
        if (rc == SYM_OK) return LS_ERR_DUPLICATE;
        if (rc != SYM_ABSENT) ls_Internal(10);
    }
    if ((position == LS_CURRENT || position == LS_PREV) && list->cursorIndex == 1)
        position = LS_FIRST;
    else if (position == LS_NEXT && list->cursorIndex == list->count)
        position = LS_LAST;
    *where = position;
    return LS_OK;
}

// Links n before at, or at the end when at is null. Cursor and index are left alone: ls_Link
// adjusts them, and functions filling a fresh list without an index call this directly.
void ls_LinkBefore(LS* list, LSNODE* n, LSNODE* at)
{
    n->next = at;
    n->prev = at ? at->prev : list->last;
    if (n->prev)
        n->prev->next = n;
    else
        list->first = n;
    if (at)
        at->prev = n;
    else
        list->last = n;
    list->count++;
}

// The node before which a new element of a sorted list belongs (null: at
// the end), found through the index instead of a walk.
LSNODE* ls_SortedPlace(const LS* list, const void* element)
{
    // Goes down the tree remembering the last key where it turned left, which is the smallest key
    // greater than the element. With 20 at the root, 10 and 30 below it and 25 to place, it goes
    // right at 20 and left at 30, so 25 goes before 30.
    const SYMNODE* p = list->index->root;
    const SYMNODE* after = nullptr;
    while (p) {
        if (list->compare(element, p->key) == 1) {
            after = p;
            p = p->left;
        } else {
            p = p->right;
        }
    }
    return after ? static_cast<LSNODE*>(after->data) : nullptr;
}

// Links node n at a place checked by ls_CheckAdd and indexes it.
void ls_Link(LS* list, int where, LSNODE* n)
{
    switch (where) {
    case LS_FIRST:
        ls_LinkBefore(list, n, list->first);
        // The cursor stays on its element, whose number grows by one.
        if (list->cursorIndex) list->cursorIndex++;
        break;
    case LS_LAST: ls_LinkBefore(list, n, nullptr); break;
    // Both codes insert directly before the current element, so LS_PREV means the same as
    // LS_CURRENT here.
    case LS_CURRENT:
    case LS_PREV:
        ls_LinkBefore(list, n, list->cursorNode);
        list->cursorIndex++;
        break;
    case LS_NEXT: ls_LinkBefore(list, n, list->cursorNode->next); break;
    case LS_SORTED: {
        LSNODE* at = ls_SortedPlace(list, n->element);
        // Compare result 1 means the new element sorts before the current one and so pushes its
        // number up.
        if (list->cursorIndex && list->compare(n->element, list->cursorNode->element) == 1) list->cursorIndex++;
        ls_LinkBefore(list, n, at);
        break;
    }
    default:
        ls_LinkBefore(list, n, ls_Nth(list, where));
        if (where <= list->cursorIndex) list->cursorIndex++;
        break;
    }
    // The node is stored as the key's data, which is how ls_SortedPlace gets from a tree entry
    // back to the list.
    if (list->index) symInsert(list->index, n->element, n);
}

// Takes node n (number k) out of the list and its index; the cursor keeps
// its element, or is cleared when n was current.
void ls_Unlink(LS* list, LSNODE* n, int k)
{
    if (n->prev)
        n->prev->next = n->next;
    else
        list->first = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        list->last = n->prev;
    list->count--;
    // The element must still be alive here, since the index finds it by comparing; callers run the
    // free callback only after unlinking.
    if (list->index) symCBDelete(list->index, n->element, nullptr);
    if (n == list->cursorNode) {
        list->cursorIndex = 0;
        list->cursorNode = nullptr;
    } else if (k < list->cursorIndex) {
        // With the cursor at 5, taking out element 2 leaves the same current element as number 4.
        list->cursorIndex--;
    }
}

// Puts node n back between prev and next and restores the cursor, undoing
// an ls_Unlink with nothing changed since.
void ls_Relink(LS* list, LSNODE* n, LSNODE* prev, LSNODE* next, int cursorIndex, LSNODE* cursorNode)
{
    n->prev = prev;
    n->next = next;
    if (prev)
        prev->next = n;
    else
        list->first = n;
    if (next)
        next->prev = n;
    else
        list->last = n;
    list->count++;
    if (list->index) symInsert(list->index, n->element, n);
    list->cursorIndex = cursorIndex;
    list->cursorNode = cursorNode;
}

// Unlinks the element, releases its node and only then calls fn, so the callback sees a list that
// is already consistent. An empty list gives LS_ERR_EMPTY whatever the position.
int ls_Remove(LS* list, int position, LS_FREE fn)
{
    ls_Check();
    if (list->count == 0) return ls_SetError(LS_ERR_EMPTY);
    LSNODE* n;
    int k;
    int rc = ls_Locate(list, position, &n, &k);
    if (rc != LS_OK) return ls_SetError(rc);
    ls_Unlink(list, n, k);
    void* element = n->element;
    ls_FreeNode(n, "ls_Rem");
    if (fn) fn(element);
    return ls_SetError(LS_OK);
}

// Adds a shared element, skipping one that a compare list already holds
// (it must not reach the free callback: another list still holds it).
int ls_AddShared(LS* list, void* element)
{
    int where;
    int rc = ls_CheckAdd(list, list->sorted ? LS_SORTED : LS_LAST, element, &where);
    if (rc == LS_ERR_DUPLICATE) return LS_OK;
    if (rc != LS_OK) return rc;
    ls_Link(list, where, ls_NewNode(element));
    return LS_OK;
}

// Empties the list before the first callback and reads next before each node is released, as
// ls_FreeNode reuses that field. A null fn leaves the elements to the caller.
void ls_Release(LS* list, LS_FREE fn)
{
    LSNODE* n = list->first;
    list->first = list->last = nullptr;
    list->count = 0;
    list->cursorIndex = 0;
    list->cursorNode = nullptr;
    while (n) {
        LSNODE* next = n->next;
        void* element = n->element;
        ls_FreeNode(n, "lsDestroy");
        if (fn) fn(element);
        n = next;
    }
    symCBDestroy(list->index, nullptr);
    memFree(list, "lsDestroy");
}

}  // namespace

void lsCBFree(void* element) { memFree(element, "lsCBFree"); }

// Gives 0 for equal, 1 when a sorts before b and 2 when after. Compare functions passed in must
// keep to this, as the sorted insertion tests for exactly 1.
int lsCBCompare(const void* a, const void* b)
{
    int r = strCmp(static_cast<const char*>(a), static_cast<const char*>(b));
    return r == 0 ? 0 : (r < 0 ? 1 : 2);
}

// Orders by address, compared as integers because ordering unrelated pointers directly is not
// defined by the language.
int lsCBComparePtr(const void* a, const void* b)
{
    uintptr_t x = reinterpret_cast<uintptr_t>(a);
    uintptr_t y = reinterpret_cast<uintptr_t>(b);
    return x == y ? 0 : (x < y ? 1 : 2);
}

int lsCreate(LS** list)
{
    *list = ls_New(nullptr, nullptr, 0);
    return ls_SetError(LS_OK);
}

// Makes the same list as lsCreate but leaves the last error as it was.
LS* lsNew() { return ls_New(nullptr, nullptr, 0); }

int lsCBCreate(LS** list, LS_FREE free)
{
    *list = ls_New(free, nullptr, 0);
    return ls_SetError(LS_OK);
}

LS* lsCBNew(LS_FREE free) { return ls_New(free, nullptr, 0); }

// A null compare falls back to string comparison, so lists made here always refuse duplicates,
// even when sorted is 0.
int lsCMPCreate(LS_CMP compare, LS_FREE free, int sorted, LS** list)
{
    *list = ls_New(free, compare ? compare : lsCBCompare, sorted);
    return ls_SetError(LS_OK);
}

LS* lsCMPNew(LS_CMP compare, LS_FREE free, int sorted) { return ls_New(free, compare ? compare : lsCBCompare, sorted); }

// fn takes the place of the list's own free callback for this call. A null list is accepted.
int lsCBDestroy(LS* list, LS_FREE fn)
{
    ls_Check();
    if (list) ls_Release(list, fn);
    return ls_SetError(LS_OK);
}

int lsDestroy(LS* list) { return lsCBDestroy(list, list ? list->freeFn : nullptr); }

// Applies to elements already in the list too, since the callback is read when an element is
// dropped.
void lsSetCBFree(LS* list, LS_FREE free) { list->freeFn = free; }

void lsInit()
{
    if (lsInitCount == INT_MAX) ls_Internal(2);
    // Only a rise from 0 starts the symbol-table module. As the counter begins at 1, a first
    // lsInit just makes it 2; after a finish down to 0, the next lsInit calls symInit and sets the
    // flag for the matching symFinish.
    if (lsInitCount++ == 0 && !lsRaisedSym) {
        symInit();
        lsRaisedSym = true;
    }
}

void lsFinish()
{
    ls_Check();
    if (--lsInitCount == 0 && lsRaisedSym) {
        symFinish();
        lsRaisedSym = false;
    }
}

// Ownership depends on the result: a duplicate is handed to the free callback, if there is one, so
// the caller must not use it afterwards; after any other error the caller still owns the element.
int lsAdd(LS* list, int position, void* element)
{
    ls_Check();
    int where;
    int rc = ls_CheckAdd(list, position, element, &where);
    if (rc == LS_ERR_DUPLICATE) {
        symClearError();
        if (list->freeFn) list->freeFn(element);
    }
    if (rc != LS_OK) return ls_SetError(rc);
    ls_Link(list, where, ls_NewNode(element));
    return ls_SetError(LS_OK);
}

// Also makes the element found the current one. On failure the cursor stays and *element becomes
// null.
int lsGet(LS* list, int position, void** element)
{
    ls_Check();
    LSNODE* n;
    int k;
    int rc = ls_Locate(list, position, &n, &k);
    if (rc != LS_OK) {
        if (element) *element = nullptr;
        return ls_SetError(rc);
    }
    list->cursorNode = n;
    list->cursorIndex = k;
    if (element) *element = n->element;
    return ls_SetError(LS_OK);
}

int lsSeek(LS* list, int position)
{
    ls_Check();
    // Stepping past either end clears the cursor and succeeds, where lsGet would report
    // LS_ERR_POSITION. Loops can thus seek with LS_NEXT until lsHasCurrent is false.
    bool offEnd = ((position == LS_FIRST || position == LS_LAST) && list->count == 0) ||
                  (position == LS_NEXT && list->cursorIndex == list->count) ||
                  (position == LS_PREV && list->cursorIndex == 1);
    if (offEnd) {
        list->cursorIndex = 0;
        list->cursorNode = nullptr;
        return ls_SetError(LS_OK);
    }
    LSNODE* n;
    int k;
    int rc = ls_Locate(list, position, &n, &k);
    if (rc != LS_OK) return ls_SetError(rc);
    list->cursorNode = n;
    list->cursorIndex = k;
    return ls_SetError(LS_OK);
}

bool lsHasCurrent(const LS* list) { return list && list->cursorIndex != 0; }

int lsIndex(const LS* list)
{
    ls_Check();
    return list ? list->cursorIndex : 0;
}

int lsIndexGet(const LS* list, int* index)
{
    *index = lsIndex(list);
    return ls_SetError(LS_OK);
}

int lsCount(const LS* list)
{
    ls_Check();
    return list ? list->count : 0;
}

int lsGetCount(const LS* list, int* count)
{
    *count = lsCount(list);
    return ls_SetError(LS_OK);
}

bool lsIsEmpty(const LS* list) { return lsCount(list) == 0; }

int lsRemove(LS* list, int position) { return ls_Remove(list, position, list->freeFn); }

// With a null fn the element is taken out without being freed, even when the list has a free
// callback.
int lsCBRemove(LS* list, int position, LS_FREE fn) { return ls_Remove(list, position, fn); }

// With an index, a match is whatever the compare function calls equal; without one, only the same
// pointer counts and the list is walked.
bool lsContains(LS* list, const void* element)
{
    ls_Check();
    if (!list) return false;
    if (list->index) {
        int rc = symFind(list->index, element, nullptr);
        if (rc != SYM_OK && rc != SYM_ABSENT) ls_Internal(10);
        return rc == SYM_OK;
    }
    for (LSNODE* n = list->first; n; n = n->next)
        if (n->element == element) return true;
    return false;
}

int lsError() { return lsLastError; }

void lsClearError() { lsLastError = 0; }

// next is read before the call, so fn may remove the element it is given, but not the one after
// it.
void lsApply(LS* list, LS_APPLY fn)
{
    ls_Check();
    if (!list || !fn) return;
    for (LSNODE* n = list->first; n;) {
        LSNODE* next = n->next;
        fn(n->element);
        n = next;
    }
}

void lsApplyData(LS* list, LS_APPLYDATA fn, void* data)
{
    ls_Check();
    if (!list || !fn) return;
    for (LSNODE* n = list->first; n;) {
        LSNODE* next = n->next;
        fn(n->element, data);
        n = next;
    }
}

int lsCopy(LS* list, LS_COPY copy, LS** newList)
{
    ls_Check();
    if (!list) {
        *newList = nullptr;
        return ls_SetError(LS_OK);
    }
    // With a copy function the new list owns its copies and takes over the free callback; without
    // one it shares the elements and gets no callback, so destroying it leaves them alone.
    LS* out = ls_New(copy ? list->freeFn : nullptr, list->compare, list->sorted);
    int result = LS_OK;
    for (LSNODE* n = list->first; n; n = n->next) {
        void* element = n->element;
        if (copy) copy(n->element, &element);
        int rc = lsAdd(out, out->sorted ? LS_SORTED : LS_LAST, element);
        // The first error is kept while the rest is still copied.
        if (rc != LS_OK && result == LS_OK) result = rc;
    }
    *newList = out;
    return ls_SetError(result);
}

// The result is a plain list without index, order or free callback, whatever the source was.
LS* lsShallowCopy(LS* list)
{
    ls_Check();
    if (!list) return nullptr;
    LS* out = ls_New(nullptr, nullptr, 0);
    for (LSNODE* n = list->first; n; n = n->next) ls_LinkBefore(out, ls_NewNode(n->element), nullptr);
    return out;
}

// other keeps its elements, so both lists then hold the same pointers and at most one of them may
// free them.
int lsAppendList(LS* list, LS* other)
{
    ls_Check();
    if (!list || !other) return ls_SetError(LS_OK);
    // Bounded by the count at the start, so that appending a list to itself
    // ends.
    int todo = other->count;
    int result = LS_OK;
    for (LSNODE* n = other->first; n && todo > 0; n = n->next, todo--) {
        int rc = ls_AddShared(list, n->element);
        if (rc != LS_OK && result == LS_OK) result = rc;
    }
    return ls_SetError(result);
}

int lsMove(LS* list, int position, LS* other, int otherPosition)
{
    ls_Check();
    LSNODE* n;
    int k;
    int rc = ls_Locate(list, position, &n, &k);
    if (rc != LS_OK) return ls_SetError(rc);
    int savedIndex = list->cursorIndex;
    LSNODE* savedNode = list->cursorNode;
    LSNODE* prev = n->prev;
    LSNODE* next = n->next;
    // The element leaves through the cursor, which is cleared with it.
    list->cursorNode = n;
    list->cursorIndex = k;
    // Unlinked before the target is checked, so that a move within one list does not find the
    // element as its own duplicate. Positions therefore count without it: moving element 1 of A B
    // C to position 3 gives B C A.
    ls_Unlink(list, n, k);
    int where;
    rc = ls_CheckAdd(other, otherPosition, n->element, &where);
    // A refused element, a duplicate included, goes back where it was and is not freed, unlike in
    // lsAdd.
    if (rc != LS_OK) {
        ls_Relink(list, n, prev, next, savedIndex, savedNode);
        return ls_SetError(rc);
    }
    ls_Link(other, where, n);
    return ls_SetError(LS_OK);
}

// Moves from the front one at a time, so LS_LAST keeps the order and LS_FIRST reverses it. It
// stops at the first refusal: what has moved stays in to, the rest in from.
int lsTransfer(LS* from, LS* to, int position)
{
    ls_Check();
    int todo = from->count;
    while (todo-- > 0) {
        int rc = lsMove(from, LS_FIRST, to, position);
        if (rc != LS_OK) return rc;
    }
    return ls_SetError(LS_OK);
}

// A duplicate ends the move with LS_ERR_DUPLICATE, whereas lsAppendList skips it and goes on.
int lsAppendMove(LS* list, LS* other) { return lsTransfer(other, list, list->sorted ? LS_SORTED : LS_LAST); }

// Compares pointers, not contents, even for lists with a compare function. Repeats within one list
// are dropped too: x y x and y z give x y z.
LS* lsUnion(LS* a, LS* b)
{
    ls_Check();
    LS* out = ls_New(nullptr, nullptr, 0);
    std::unordered_set<const void*> seen;
    for (LS* l : {a, b}) {
        if (!l) continue;
        for (LSNODE* n = l->first; n; n = n->next)
            if (seen.insert(n->element).second) ls_LinkBefore(out, ls_NewNode(n->element), nullptr);
    }
    return out;
}

LS* lsIntersect(LS* a, LS* b)
{
    ls_Check();
    LS* out = ls_New(nullptr, nullptr, 0);
    if (!a || !b || !a->count || !b->count) return out;
    std::unordered_set<const void*> inB;
    for (LSNODE* n = b->first; n; n = n->next) inB.insert(n->element);
    // Erasing on a match lets each pointer through once: x x y against x gives a single x.
    for (LSNODE* n = a->first; n; n = n->next)
        if (inB.erase(n->element)) ls_LinkBefore(out, ls_NewNode(n->element), nullptr);
    return out;
}

LS* lsDifference(LS* a, LS* b)
{
    ls_Check();
    LS* out = ls_New(nullptr, nullptr, 0);
    if (!a) return out;
    std::unordered_set<const void*> inB;
    if (b)
        for (LSNODE* n = b->first; n; n = n->next) inB.insert(n->element);
    // Repeats in a are kept, unlike in lsIntersect: x x y less y gives x x.
    for (LSNODE* n = a->first; n; n = n->next)
        if (!inB.count(n->element)) ls_LinkBefore(out, ls_NewNode(n->element), nullptr);
    return out;
}

namespace {

bool ls_Holds(LS* list, const void* element) { return symFind(list->index, element, nullptr) == SYM_OK; }

void ls_AddCopy(LS* out, LS_COPY copy, void* element)
{
    void* made = element;
    copy(element, &made);
    lsAdd(out, out->sorted ? LS_SORTED : LS_LAST, made);
}

// Clears *out first, so a refused call leaves it null. The inputs are not destroyed in that case,
// even when destroy is set.
int ls_CMPArgs(LS* a, LS* b, LS_COPY copy, LS** out)
{
    ls_Check();
    *out = nullptr;
    if (!a || !b || !a->compare || !b->compare || !copy) return LS_ERR_NOCOMPARE;
    return LS_OK;
}

void ls_CMPDone(LS* a, LS* b, int destroy)
{
    if (destroy) {
        lsDestroy(a);
        // The same list may be given twice and must be destroyed once.
        if (b != a) lsDestroy(b);
    }
}

}  // namespace

// The result takes its compare function, order and free callback from a. The inputs are destroyed
// last, as their elements are read until then.
int lsCMPUnion(LS* a, LS* b, int destroy, LS_COPY copy, LS** out)
{
    int rc = ls_CMPArgs(a, b, copy, out);
    if (rc != LS_OK) return ls_SetError(rc);
    lsCopy(a, copy, out);
    for (LSNODE* n = b->first; n; n = n->next)
        if (!ls_Holds(a, n->element)) ls_AddCopy(*out, copy, n->element);
    ls_CMPDone(a, b, destroy);
    return ls_SetError(LS_OK);
}

int lsCMPIntersect(LS* a, LS* b, int destroy, LS_COPY copy, LS** out)
{
    int rc = ls_CMPArgs(a, b, copy, out);
    if (rc != LS_OK) return ls_SetError(rc);
    *out = ls_New(a->freeFn, a->compare, a->sorted);
    // Walks the shorter list and looks up in the longer. The copies come from the walked list, so
    // when b is shorter an unsorted result follows the order of b.
    LS* walk = (b->count < a->count) ? b : a;
    LS* search = (walk == a) ? b : a;
    for (LSNODE* n = walk->first; n; n = n->next)
        if (ls_Holds(search, n->element)) ls_AddCopy(*out, copy, n->element);
    ls_CMPDone(a, b, destroy);
    return ls_SetError(LS_OK);
}

int lsCMPDifference(LS* a, LS* b, int destroy, LS_COPY copy, LS** out)
{
    int rc = ls_CMPArgs(a, b, copy, out);
    if (rc != LS_OK) return ls_SetError(rc);
    *out = ls_New(a->freeFn, a->compare, a->sorted);
    for (LSNODE* n = a->first; n; n = n->next)
        if (!ls_Holds(b, n->element)) ls_AddCopy(*out, copy, n->element);
    ls_CMPDone(a, b, destroy);
    return ls_SetError(LS_OK);
}

// Keeps in list what other also holds, freeing the rest through the callback of list. On success
// other is destroyed with its own callback; on an error both lists stay.
int lsCMPRetain(LS* list, LS* other)
{
    ls_Check();
    if (!list || !other || !list->compare || !other->compare) return ls_SetError(LS_ERR_NOCOMPARE);
    int k = 1;
    for (LSNODE* n = list->first; n; k++) {
        LSNODE* next = n->next;
        if (!ls_Holds(other, n->element)) {
            ls_Unlink(list, n, k);
            // Offsets the k++ of the loop: after element 2 is removed, the next one is number 2 in
            // its turn, and ls_Unlink needs that number to adjust the cursor.
            k--;
            void* element = n->element;
            ls_FreeNode(n, "ls_Rem");
            if (list->freeFn) list->freeFn(element);
        }
        n = next;
    }
    if (other != list) lsDestroy(other);
    return ls_SetError(LS_OK);
}
