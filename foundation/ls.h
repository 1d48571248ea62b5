// LS: doubly linked list of untyped element pointers with a cursor.
//
// Positions are 1-based element numbers or the codes below. The usual walk:
// lsSeek(LS_FIRST); while lsHasCurrent: lsGet(LS_CURRENT), lsSeek(LS_NEXT).
// A list with a free callback owns its elements: the callback receives every
// element the list removes or destroys, always after the element has left
// the list. A compare list also keeps a SYM index over its elements (so
// duplicates and members are found in logarithmic time) and may be sorted.
//
// Every operation returns 0 or an error code and keeps it as the module's
// last error; a failed operation changes neither the list nor its cursor.
// Misuse of the module itself ends the process with
// "Aborting in module LS on internal error '%d'".
#ifndef KENWISE_FOUNDATION_LS_H
#define KENWISE_FOUNDATION_LS_H

#include <cstdint>

struct SYM;

typedef void (*LS_FREE)(void* element);
// 0 equal, 1 when a sorts first, 2 when it sorts after.
typedef int (*LS_CMP)(const void* a, const void* b);
typedef void (*LS_COPY)(void* element, void** newElement);
typedef void (*LS_APPLY)(void* element);
typedef void (*LS_APPLYDATA)(void* element, void* data);

// Position codes.
enum { LS_CURRENT = -1, LS_FIRST = -2, LS_LAST = -3, LS_PREV = -4, LS_NEXT = -5, LS_SORTED = -6 };

// Error codes.
enum {
    LS_OK = 0,
    LS_ERR_POSITION = 100,   // bad position for this list or operation
    LS_ERR_DUPLICATE = 101,  // a compare list already holds an equal element
    LS_ERR_EMPTY = 102,      // the list is empty
    LS_ERR_NOCOMPARE = 103,  // a compare-list set operation without compare/copy
    LS_ERR_NOCURRENT = 105   // a cursor-relative position without a cursor
};

struct LSNODE {
    void* element;
    LSNODE* next;
    LSNODE* prev;
};

struct LS {
    int count;
    LSNODE* first;
    LSNODE* last;
    int cursorIndex;  // 1-based; 0 = no current element
    LSNODE* cursorNode;
    LS_FREE freeFn;
    LS_CMP compare;  // compare lists only
    uint8_t sorted;  // compare lists made sorted
    SYM* index;      // element -> node; compare lists only
};

// Ready-made callbacks.
void lsCBFree(void* element);                   // memFree
int lsCBCompare(const void* a, const void* b);  // strCmp as 0/1/2
int lsCBComparePtr(const void* a, const void* b);

// Creation and destruction.
int lsCreate(LS** list);
LS* lsNew();
int lsCBCreate(LS** list, LS_FREE free);
LS* lsCBNew(LS_FREE free);
int lsCMPCreate(LS_CMP compare, LS_FREE free, int sorted, LS** list);
LS* lsCMPNew(LS_CMP compare, LS_FREE free, int sorted);
// Frees every element first to last (the list's callback, or fn), then the
// list. Null is ignored; 0.
int lsDestroy(LS* list);
int lsCBDestroy(LS* list, LS_FREE fn);
void lsSetCBFree(LS* list, LS_FREE free);

// Users of the module (the counter starts at 1, so no call is needed).
void lsInit();
void lsFinish();

// Inserts element at position. A sorted list accepts only LS_SORTED, other
// lists never. A position error leaves the element with the caller; a
// duplicate (101) is handed to the free callback, so that the element then
// belongs to the list either way. The cursor stays on its element.
int lsAdd(LS* list, int position, void* element);
// Moves the cursor to position and stores its element; on failure stores
// null and leaves the cursor.
int lsGet(LS* list, int position, void** element);
// Moves the cursor. Stepping off an end (LS_NEXT on the last, LS_PREV on
// the first) and LS_FIRST/LS_LAST on an empty list clear it and return 0.
int lsSeek(LS* list, int position);
bool lsHasCurrent(const LS* list);
int lsIndex(const LS* list);
int lsIndexGet(const LS* list, int* index);
int lsCount(const LS* list);
int lsGetCount(const LS* list, int* count);
bool lsIsEmpty(const LS* list);
// Removes the element at position from the list, then hands it to the free
// callback (or fn).
int lsRemove(LS* list, int position);
int lsCBRemove(LS* list, int position, LS_FREE fn);
bool lsContains(LS* list, const void* element);
int lsError();
void lsClearError();
// fn may remove the element it is given.
void lsApply(LS* list, LS_APPLY fn);
void lsApplyData(LS* list, LS_APPLYDATA fn, void* data);

// Copying and moving.
// A new list of the same kind holding copy(element) of every element in
// order. Without copy the new list shares the elements and so owns none of
// them (no free callback). A null list yields a null new list.
int lsCopy(LS* list, LS_COPY copy, LS** newList);
LS* lsShallowCopy(LS* list);
// Appends the elements of other (shared; a compare list skips the ones it
// already holds).
int lsAppendList(LS* list, LS* other);
// Takes the element at position out of list and inserts it into other at
// otherPosition. When other cannot take it the element stays where it was
// and both lists are unchanged.
int lsMove(LS* list, int position, LS* other, int otherPosition);
// Moves the elements of other, first to last, to the end of list; stops at
// the first that list refuses (it stays in other).
int lsAppendMove(LS* list, LS* other);
// Moves the elements of from, first to last, into to at position; stops at
// the first that to refuses (it and the rest stay in from).
int lsTransfer(LS* from, LS* to, int position);

// Set operations on plain lists by element identity; new plain lists that
// share the elements, in first-seen order.
LS* lsUnion(LS* a, LS* b);
LS* lsIntersect(LS* a, LS* b);
LS* lsDifference(LS* a, LS* b);

// Set operations on compare lists (103 unless both have a compare and copy
// is given); the result holds copies; destroy true destroys both inputs.
int lsCMPUnion(LS* a, LS* b, int destroy, LS_COPY copy, LS** out);
int lsCMPIntersect(LS* a, LS* b, int destroy, LS_COPY copy, LS** out);
int lsCMPDifference(LS* a, LS* b, int destroy, LS_COPY copy, LS** out);
// Removes from list every element other lacks, then destroys other.
int lsCMPRetain(LS* list, LS* other);

#endif
