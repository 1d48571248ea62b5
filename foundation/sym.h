// SYM: symbol table of key and data pairs in a height-balanced (AVL) tree.
//
// Keys and data are untyped pointers; the table orders keys through its
// compare callback, which answers 0 when the keys are equal, 1 when key1
// sorts first and 2 when it sorts after (note: not the -1/0/1 of TBL).
// Any answer other than 0 and 1 counts as "after", for insertion, lookup and
// deletion alike, so a mis-written compare never removes the wrong pair.
//
// The free callback, when given, receives every pair that the table disposes
// of (delete, destroy); symReplaceData hands it (null, old data).
// Lookups and updates are logarithmic; walks visit pairs in key order.
#ifndef KENWISE_FOUNDATION_SYM_H
#define KENWISE_FOUNDATION_SYM_H

#include <cstdint>

typedef int (*SYM_CMP)(const void* key1, const void* key2);
typedef void (*SYM_FREE)(void* key, void* data);
typedef void (*SYM_APPLY)(void* key, void* data);
typedef void (*SYM_APPLYDATA)(void* key, void* data, void* extra);

// Result codes, kept as the module's last error as well.
enum {
    SYM_OK = 0,
    SYM_ABSENT = 100,  // the key is not in the table
    SYM_EXISTS = 101   // the key is already in the table
};

struct SYMNODE {
    void* key;
    void* data;
    int16_t balance;  // -1 left subtree higher, 0 balanced, +1 right higher
    SYMNODE* left;
    SYMNODE* right;
};

struct SYM {
    uint16_t pool;  // 0: nodes from the tagged allocator; else the block pool
    int count;
    SYMNODE* root;
    SYM_CMP compare;
    SYM_FREE freeFn;
};

// Ready-made callbacks. symCBCompare orders texts as strCmp (a null key
// sorts first); symCBCompareNoCase as strICmp.
int symCBCompare(const void* key1, const void* key2);
int symCBCompareNoCase(const void* key1, const void* key2);
void symCBFree(void* key, void* data);      // memFree on both
void symCBFreeData(void* key, void* data);  // memFree on the data only
void symCBFreeKey(void* key, void* data);   // memFree on the key only

// Creation. compare must be given to symCreate; free may be null.
// The out-parameter forms store the table and return 0.
SYM* symCreate(SYM_CMP compare, SYM_FREE free);
int symCreate(SYM_CMP compare, SYM_FREE free, SYM** out);
SYM* symCBCreate(SYM_FREE free);
int symCBCreate(SYM_FREE free, SYM** out);
SYM* symNew();
int symNew(SYM** out);
// A table whose record and nodes come from the block pool (poolCreate must
// have made it), without free callback. Its memory goes back only with
// poolDestroy: deleting or destroying drops nodes without releasing them,
// so the table must not outlive the pool.
SYM* symPoolCreate(SYM_CMP compare);

// Adds a pair; 101 when the key exists (nothing stored, nothing released).
int symInsert(SYM* sym, void* key, void* data);
// 0 and the pair's data (out may be null), or 100 with *data untouched.
int symFind(SYM* sym, const void* key, void** data);
// Removes the pair after handing it to the free callback (or fn); 100 absent.
int symDelete(SYM* sym, const void* key);
int symCBDelete(SYM* sym, const void* key, SYM_FREE fn);
// Hands (null, old data) to the free callback and stores data; 100 absent.
int symReplaceData(SYM* sym, const void* key, void* data);

// Frees every pair in key order (free callback, or fn), then the table.
// A null table is ignored.
void symDestroy(SYM* sym);
void symCBDestroy(SYM* sym, SYM_FREE fn);

int symCount(const SYM* sym);
void symApply(SYM* sym, SYM_APPLY fn);
void symApplyData(SYM* sym, SYM_APPLYDATA fn, void* extra);
// A new table with the same compare and no free callback, sharing the
// keys and data of sym.
SYM* symCopy(const SYM* sym);

int symError();
void symClearError();

// Init counter (starts at 0). A wrap-around or a finish at 0 ends the
// process with "Aborting in module SYM on internal error '%d'".
void symInit();
void symFinish();

#endif
