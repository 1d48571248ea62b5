/*
 * Keeps pairs in an AVL tree whose nodes come from memAlloc or from the block pool, as the table's
 * pool field says. Insert and delete descend recursively through the address of each link; on the
 * way back a flag tells each level whether the subtree below changed height, so that the avl
 * helpers can rebalance at that link. Insert, find, delete and replace record their result as the
 * module's last error. Walking, releasing and copying follow the links without calling the
 * compare.
 */
#include "foundation/sym.h"

#include <climits>
#include <cstdio>

#include "foundation/avl.h"
#include "foundation/mem.h"
#include "foundation/pool.h"
#include "foundation/str.h"
#include "foundation/sys.h"

namespace {

int symLastError = 0;
int symInitCount = 0;

[[noreturn]] void sym_Abort(int code, const char* why)
{
    printf("Aborting in module SYM on internal error '%d'\n", code);
    printf("%s\n", why);
    // Flushed here because sysAbort runs the abort hook before its own flush.
    fflush(stdout);
    sysAbort();
}

int sym_SetError(int code)
{
    symLastError = code;
    return code;
}

// A pooled table takes its nodes from the block pool, which gives nothing
// back piecemeal: its released nodes are simply dropped.
SYMNODE* sym_NewElement(uint16_t pool, void* key, void* data)
{
    SYMNODE* n = static_cast<SYMNODE*>(pool ? poolAlloc(sizeof(SYMNODE)) : memAlloc(sizeof(SYMNODE), "sym_NewElement"));
    n->key = key;
    n->data = data;
    n->balance = 0;
    n->left = nullptr;
    n->right = nullptr;
    return n;
}

void sym_FreeElement(uint16_t pool, SYMNODE* n)
{
    if (!pool) memFree(n, "sym_FreeElement");
}

// The compare's answer 1 means "left"; anything else but 0 means "right".
inline bool sym_GoesLeft(int c) { return c == 1; }

// The 1 is the same answer that sym_GoesLeft takes as left; lookup must branch as insertion did,
// or stored keys would not be found.
inline SYMNODE* sym_Lookup(const SYM* sym, const void* key) { return avlLookup<1>(sym->root, key, sym->compare); }

int sym_Insert(SYM* sym, SYMNODE** pp, void* key, void* data, bool* grew)
{
    SYMNODE* p = *pp;
    if (!p) {
        *pp = sym_NewElement(sym->pool, key, data);
        *grew = true;
        return SYM_OK;
    }
    // The searched key is the first argument, so 1 means it sorts before this node: with
    // symCBCompare, "b" against "d" gives 1 and goes left. A compare that answers -1 for this
    // would send it right.
    int c = sym->compare(key, p->key);
    if (c == 0) {
        *grew = false;
        return SYM_EXISTS;
    }
    int rc;
    if (sym_GoesLeft(c)) {
        // rc and grew travel separately, because a pair can be added without making this subtree
        // higher.
        rc = sym_Insert(sym, &p->left, key, data, grew);
        if (*grew) avlLeftGrew(pp, grew);
    } else {
        rc = sym_Insert(sym, &p->right, key, data, grew);
        if (*grew) avlRightGrew(pp, grew);
    }
    return rc;
}

// Unlinks the rightmost node of *pp, handing back its key and data.
void sym_RemoveMax(uint16_t pool, SYMNODE** pp, void** key, void** data, bool* shrunk)
{
    SYMNODE* p = *pp;
    if (p->right) {
        sym_RemoveMax(pool, &p->right, key, data, shrunk);
        if (*shrunk) avlRightShrunk(pp, shrunk);
        return;
    }
    *key = p->key;
    *data = p->data;
    *pp = p->left;
    // The rightmost node has no right child, so its left subtree takes its place. The pair and the
    // left link have to be read before the node is released.
    sym_FreeElement(pool, p);
    *shrunk = true;
}

int sym_Delete(SYM* sym, SYMNODE** pp, const void* key, SYM_FREE fn, bool* shrunk)
{
    SYMNODE* p = *pp;
    if (!p) {
        *shrunk = false;
        return SYM_ABSENT;
    }
    int c = sym->compare(key, p->key);
    if (c != 0) {
        int rc;
        if (sym_GoesLeft(c)) {
            rc = sym_Delete(sym, &p->left, key, fn, shrunk);
            if (*shrunk) avlLeftShrunk(pp, shrunk);
        } else {
            rc = sym_Delete(sym, &p->right, key, fn, shrunk);
            if (*shrunk) avlRightShrunk(pp, shrunk);
        }
        return rc;
    }
    // The pair is still linked while the callback runs, so the callback must not change this
    // table. No compare follows, so key may be the stored key that the callback releases.
    if (fn) fn(p->key, p->data);
    if (!p->right) {
        *pp = p->left;
        sym_FreeElement(sym->pool, p);
        *shrunk = true;
    } else if (!p->left) {
        *pp = p->right;
        sym_FreeElement(sym->pool, p);
        *shrunk = true;
    } else {
        // With two children the node stays and takes over the pair of its predecessor, the largest
        // key on its left. Deleting 2 from a root 2 with children 1 and 3 moves the pair of 1 into
        // the root and releases the node that held it. A node's address is therefore not tied to
        // one key.
        sym_RemoveMax(sym->pool, &p->left, &p->key, &p->data, shrunk);
        if (*shrunk) avlLeftShrunk(pp, shrunk);
    }
    return SYM_OK;
}

void sym_Release(uint16_t pool, SYMNODE* n, SYM_FREE fn)
{
    while (n) {
        sym_Release(pool, n->left, fn);
        if (fn) fn(n->key, n->data);
        // Read before the node is released. Only left subtrees recurse while right ones continue
        // the loop, so the recursion stays within the tree's height.
        SYMNODE* right = n->right;
        sym_FreeElement(pool, n);
        n = right;
    }
}

void sym_Walk(SYMNODE* n, SYM_APPLY fn)
{
    while (n) {
        sym_Walk(n->left, fn);
        SYMNODE* right = n->right;
        fn(n->key, n->data);
        n = right;
    }
}

void sym_WalkData(SYMNODE* n, SYM_APPLYDATA fn, void* extra)
{
    while (n) {
        sym_WalkData(n->left, fn, extra);
        SYMNODE* right = n->right;
        fn(n->key, n->data, extra);
        n = right;
    }
}

SYMNODE* sym_Clone(const SYMNODE* n)
{
    if (!n) return nullptr;
    // Pool 0 takes the copy's nodes from memAlloc even when the source is pooled, matching the
    // record that symCopy gets from symCreate. Balances are copied along with the shape, so
    // nothing needs rebalancing.
    SYMNODE* c = sym_NewElement(0, n->key, n->data);
    c->balance = n->balance;
    c->left = sym_Clone(n->left);
    c->right = sym_Clone(n->right);
    return c;
}

}  // namespace

int symCBCompare(const void* key1, const void* key2)
{
    int r = strCmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
    // Only the sign of strCmp counts: "a" against "b" is negative and becomes 1, the reverse
    // becomes 2.
    return r == 0 ? 0 : (r < 0 ? 1 : 2);
}

int symCBCompareNoCase(const void* key1, const void* key2)
{
    int r = strICmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
    return r == 0 ? 0 : (r < 0 ? 1 : 2);
}

void symCBFree(void* key, void* data)
{
    memFree(key, "symCBFree");
    memFree(data, "symCBFree");
}

void symCBFreeData(void*, void* data) { memFree(data, "symCBFreeData"); }

void symCBFreeKey(void* key, void*) { memFree(key, "symCBFreeKey"); }

SYM* symCreate(SYM_CMP compare, SYM_FREE free)
{
    SYM* sym = static_cast<SYM*>(memAlloc(sizeof(SYM), "sym_New"));
    sym->pool = 0;
    sym->count = 0;
    sym->root = nullptr;
    sym->compare = compare ? compare : symCBCompare;
    sym->freeFn = free;
    return sym;
}

SYM* symPoolCreate(SYM_CMP compare)
{
    SYM* sym = static_cast<SYM*>(poolAlloc(sizeof(SYM)));
    sym->pool = 1;
    sym->count = 0;
    sym->root = nullptr;
    sym->compare = compare ? compare : symCBCompare;
    sym->freeFn = nullptr;
    return sym;
}

int symCreate(SYM_CMP compare, SYM_FREE free, SYM** out)
{
    *out = symCreate(compare, free);
    return 0;
}

SYM* symCBCreate(SYM_FREE free) { return symCreate(symCBCompare, free); }
int symCBCreate(SYM_FREE free, SYM** out) { return symCreate(symCBCompare, free, out); }
SYM* symNew() { return symCreate(symCBCompare, nullptr); }
int symNew(SYM** out) { return symCreate(symCBCompare, nullptr, out); }

int symInsert(SYM* sym, void* key, void* data)
{
    bool grew = false;
    int rc = sym_Insert(sym, &sym->root, key, data, &grew);
    if (rc == SYM_OK) sym->count++;
    return sym_SetError(rc);
}

int symFind(SYM* sym, const void* key, void** data)
{
    SYMNODE* p = sym_Lookup(sym, key);
    if (!p) return sym_SetError(SYM_ABSENT);
    if (data) *data = p->data;
    return sym_SetError(SYM_OK);
}

int symCBDelete(SYM* sym, const void* key, SYM_FREE fn)
{
    bool shrunk = false;
    int rc = sym_Delete(sym, &sym->root, key, fn, &shrunk);
    if (rc == SYM_OK) sym->count--;
    return sym_SetError(rc);
}

int symDelete(SYM* sym, const void* key) { return symCBDelete(sym, key, sym->freeFn); }

int symReplaceData(SYM* sym, const void* key, void* data)
{
    SYMNODE* p = sym_Lookup(sym, key);
    if (!p) return sym_SetError(SYM_ABSENT);
    // The key is passed as null because the stored key stays in use. The old data is handed over
    // before the new is stored, so with a callback that frees it, data must not be the pointer
    // already held.
    if (sym->freeFn) sym->freeFn(nullptr, p->data);
    p->data = data;
    return sym_SetError(SYM_OK);
}

void symCBDestroy(SYM* sym, SYM_FREE fn)
{
    if (!sym) return;
    sym_Release(sym->pool, sym->root, fn);
    if (!sym->pool) memFree(sym, "sym_Free");
}

void symDestroy(SYM* sym)
{
    if (sym) symCBDestroy(sym, sym->freeFn);
}

int symCount(const SYM* sym) { return sym ? sym->count : 0; }

void symApply(SYM* sym, SYM_APPLY fn)
{
    if (sym && fn) sym_Walk(sym->root, fn);
}

void symApplyData(SYM* sym, SYM_APPLYDATA fn, void* extra)
{
    if (sym && fn) sym_WalkData(sym->root, fn, extra);
}

SYM* symCopy(const SYM* sym)
{
    if (!sym) return nullptr;
    // Without a free callback, destroying both tables does not hand the shared pairs over twice.
    // The keys must outlive the copy, whose lookups still compare them.
    SYM* copy = symCreate(sym->compare, nullptr);
    copy->root = sym_Clone(sym->root);
    copy->count = sym->count;
    return copy;
}

int symError() { return symLastError; }
void symClearError() { symLastError = 0; }

void symInit()
{
    // Tested before the increment, since overflowing a signed int is undefined. The table
    // operations do not consult this counter; it only matches symInit calls with symFinish calls.
    if (symInitCount == INT_MAX) sym_Abort(2, "<SYM initialized too many times>");
    symInitCount++;
}

void symFinish()
{
    if (symInitCount <= 0) sym_Abort(1, "<SYM not initialized>");
    symInitCount--;
}
