// TBL: ordered table of unique keys, optionally each with one data pointer.
//
// Entries live in an AVL tree whose nodes are also chained in key order, so
// the cursor steps forwards and backwards, and reaches the first and last
// entry, in constant time; insertion, lookup and deletion are logarithmic.
//
// The compare callback answers exactly -1 (key1 sorts first), 0 (equal) or
// 1; any answer other than -1 and 0 counts as "after". The free callback,
// when given, receives every entry the table disposes of as (key, data);
// data is null in key-only tables, key is null where only the data is
// replaced. Keys and data are owned by the table exactly when it has a free
// callback that releases them.
#ifndef KENWISE_FOUNDATION_TBL_H
#define KENWISE_FOUNDATION_TBL_H

#include <cstdint>

typedef int (*TBL_CMP)(const void* key1, const void* key2);
typedef void (*TBL_FREE)(void* key, void* data);
typedef void (*TBL_APPLY)(void* key, void* data);
typedef void (*TBL_APPLYDATA)(void* key, void* data, void* extra);

// Cursor codes of tblSeek (a numbering of their own, unlike LS).
enum { TBL_FIRST = -1, TBL_LAST = -2, TBL_NEXT = -3, TBL_PREV = -4 };

// Result codes.
enum {
    TBL_OK = 0,
    TBL_NOCURRENT = 100,  // no current entry, or an unknown cursor code
    TBL_EXISTS = 101,     // the key already exists
    TBL_ABSENT = 102,     // the key is absent
    TBL_END = 103         // the cursor ran off an end, or the table is empty
};

struct TBLNODE {
    void* key;
    int8_t balance;  // -1 left subtree higher, 0 balanced, +1 right higher
    TBLNODE* left;
    TBLNODE* right;
    TBLNODE* prev;  // neighbours in key order
    TBLNODE* next;
    void* data;  // allocated only in tables with data
};

struct TBL {
    int dataFlag;
    int count;
    TBLNODE* root;
    TBLNODE* current;
    TBLNODE* first;
    TBLNODE* last;
    TBL_CMP compare;
    TBL_FREE freeFn;
};

// Ready-made callbacks.
int tblCBCompare(const void* key1, const void* key2);        // strCmp, null first
int tblCBCompareNoCase(const void* key1, const void* key2);  // strICmp
int tblCBComparePtr(const void* key1, const void* key2);     // the addresses
void tblCBFree(void* key, void* data);                       // memFree on both
void tblCBFreeData(void* key, void* data);                   // memFree on the data
void tblCBFreeKey(void* key, void* data);                    // memFree on the key

// A null compare means tblCBCompare.
TBL* tblCreate(int dataFlag, TBL_CMP compare, TBL_FREE free);
TBL* tblCreateData();
// Hands every entry to the free callback in key order, then releases the
// table; null is ignored.
void tblDestroy(TBL* table);

// Adds an entry and makes it current; 101 when the key exists (nothing
// stored, nothing released, cursor unchanged).
int tblInsert(TBL* table, void* key, void* data);
// As tblInsert, but a rejected pair goes to the free callback.
int tblInsertOrFree(TBL* table, void* key, void* data);
// 0 and the data (out may be null), or 102 with *data null. Cursor stays.
int tblFind(TBL* table, const void* key, void** data);
// Frees the entry through the free callback and clears the cursor; 102 when
// absent (cursor unchanged).
int tblDelete(TBL* table, const void* key);
// Key and data of the current entry (either out may be null); 100 without.
int tblCurrent(TBL* table, void** key, void** data);
int tblSeek(TBL* table, int code);
int tblNext(TBL* table);
int tblPrev(TBL* table);
int tblCount(const TBL* table);

// Replaces the data of an existing key without releasing the old; 102 when
// absent; a key-only table stores nothing and answers 0.
int tblSetData(TBL* table, const void* key, void* data);
// As tblSetData, handing (null, old data) to the free callback first.
int tblReplaceData(TBL* table, const void* key, void* data);
// Replaces the current entry's data, handing (null, old data) to free.
void tblSetCurrentData(TBL* table, void* data);

// Moves the entry of oldKey to newKey, keeping its data. The stored old key
// goes back to the caller in every case (no free callback for it); newKey
// belongs to the table on success. 102 when oldKey is absent; 101 when
// newKey already exists: the entry is then gone and its data is handed to
// the free callback as (null, data).
int tblRekey(TBL* table, const void* oldKey, void* newKey);
// Sets a new order (null: tblCBCompare) and rebuilds the tree in the old
// key order; an entry whose key equals an earlier one under the new order is
// handed to the free callback. The cursor ends on the entry inserted last.
void tblSetCompare(TBL* table, TBL_CMP compare);
void tblSetCBFree(TBL* table, TBL_FREE free);
// Moves every entry of the smaller table (a on a tie) into the other; an
// entry whose key the other holds goes to the smaller table's free
// callback. The smaller table is released; *out receives the other.
void tblMerge(TBL* a, TBL* b, TBL** out);
// Keeps the smaller table (a on a tie) without the keys that the other
// lacks (those go to the kept table's free callback), destroys the other
// through its own free callback and stores the kept table in *out.
void tblIntersect(TBL* a, TBL* b, TBL** out);
// A new table with the same data flag and compare and no free callback,
// sharing keys and data; the source's cursor ends past its last entry.
TBL* tblCopy(TBL* table);
// Call fn on every entry in key order, stepping the table's own cursor.
void tblApply(TBL* table, TBL_APPLY fn);
void tblApplyData(TBL* table, TBL_APPLYDATA fn, void* extra);

// The result of the latest insertion, deletion or re-keying.
int tblError();

// Init counter (starts at 0); excess ends the process with "TBL Error:".
void tblInit();
void tblFinish();

#endif
