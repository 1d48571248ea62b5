/*
 * Keeps unique keys in a height-balanced tree and threads the same nodes on a doubly linked chain
 * in key order. An insertion looks the key up first, then links a new node recursively and
 * corrects balances as the recursion returns; a deletion takes the node off both structures before
 * the free callback sees its entry. Operations on whole tables mostly walk the chain, and
 * re-keying and re-ordering reuse the existing nodes. The cursor is part of the table, so the
 * apply functions move the same one their caller uses.
 */
#include "foundation/tbl.h"

#include <climits>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "foundation/avl.h"
#include "foundation/mem.h"
#include "foundation/str.h"
#include "foundation/sys.h"

namespace {

// One value serves all tables. Lookups and cursor moves return their codes without recording them,
// but tblMerge and tblIntersect can change it through tblInsert and tblDelete.
int tblLastError = 0;
int tblInitCount = 0;

int tbl_SetError(int code)
{
    tblLastError = code;
    return code;
}

// Key-only tables leave out the data slot at the end of the node.
size_t tbl_NodeSize(const TBL* t) { return t->dataFlag ? sizeof(TBLNODE) : offsetof(TBLNODE, data); }

// Reading n->data in a key-only table would run past the end of its shortened node, so a read
// needs either this function or its own dataFlag check.
inline void* tbl_Data(const TBL* t, const TBLNODE* n) { return t->dataFlag ? n->data : nullptr; }

TBLNODE* tbl_NewNode(const TBL* t, void* key, void* data)
{
    TBLNODE* n = static_cast<TBLNODE*>(memAlloc(tbl_NodeSize(t), "tbl_Insert"));
    n->key = key;
    n->balance = 0;
    n->left = n->right = n->prev = n->next = nullptr;
    if (t->dataFlag) n->data = data;
    return n;
}

// Only exactly -1 goes left: an answer of -5 would send the key right and break the order. The
// string comparers therefore pass their results through tbl_Normalise.
inline bool tbl_GoesLeft(int c) { return c == -1; }

// Rewires the neighbours and the table's ends only. The node keeps its old prev and next, and the
// cursor is not looked at, so callers must settle t->current themselves.
void tbl_Unchain(TBL* t, TBLNODE* n)
{
    if (n->prev)
        n->prev->next = n->next;
    else
        t->first = n->next;
    if (n->next)
        n->next->prev = n->prev;
    else
        t->last = n->prev;
}

// Links node n (key set, no children) into the tree below *pp and into the
// chain between its neighbours in key order. Returns 101 for a duplicate,
// leaving n untouched.
int tbl_Link(TBL* t, TBLNODE** pp, TBLNODE* n, TBLNODE* pred, TBLNODE* succ, bool* grew)
{
    TBLNODE* p = *pp;
    if (!p) {
        n->balance = 0;
        n->left = n->right = nullptr;
        n->prev = pred;
        n->next = succ;
        if (pred)
            pred->next = n;
        else
            t->first = n;
        if (succ)
            succ->prev = n;
        else
            t->last = n;
        *pp = n;
        *grew = true;
        return TBL_OK;
    }
    int c = t->compare(n->key, p->key);
    if (c == 0) {
        *grew = false;
        return TBL_EXISTS;
    }
    int rc;
    if (tbl_GoesLeft(c)) {
        // Going left makes p the nearest larger key so far, going right the nearest smaller one.
        // Inserting 5 below a root 4 with right child 8 passes 4 as pred, then 8 as succ, so the
        // chain becomes 4, 5, 8 without a search.
        rc = tbl_Link(t, &p->left, n, pred, p, grew);
        if (*grew) avlLeftGrew(pp, grew);
    } else {
        rc = tbl_Link(t, &p->right, n, p, succ, grew);
        if (*grew) avlRightGrew(pp, grew);
    }
    return rc;
}

// Finds the place of key without touching the tree: the existing node, or
// null. Insertion checks with it first so that a duplicate costs no node.
TBLNODE* tbl_Lookup(const TBL* t, const void* key) { return avlLookup<-1>(t->root, key, t->compare); }

// Unlinks the rightmost node below *pp from the tree (not from the chain)
// and hands it back.
TBLNODE* tbl_DetachMax(TBLNODE** pp, bool* shrunk)
{
    // The subtree must not be empty, as p is read unchecked. Its rightmost node has no right
    // child, so the left child, or null, can take its place directly.
    TBLNODE* p = *pp;
    if (p->right) {
        TBLNODE* m = tbl_DetachMax(&p->right, shrunk);
        if (*shrunk) avlRightShrunk(pp, shrunk);
        return m;
    }
    *pp = p->left;
    *shrunk = true;
    return p;
}

// Removes the node of key from tree and chain and hands it back. A node
// with two children is replaced in its place by its in-order predecessor
// node (not by a copy of its entry), so a node always stays with its entry
// and a cursor on any other entry stays valid.
TBLNODE* tbl_Remove(TBL* t, TBLNODE** pp, const void* key, bool* shrunk)
{
    TBLNODE* p = *pp;
    if (!p) {
        *shrunk = false;
        return nullptr;
    }
    int c = t->compare(key, p->key);
    if (c != 0) {
        TBLNODE* gone;
        if (tbl_GoesLeft(c)) {
            gone = tbl_Remove(t, &p->left, key, shrunk);
            if (*shrunk) avlLeftShrunk(pp, shrunk);
        } else {
            gone = tbl_Remove(t, &p->right, key, shrunk);
            if (*shrunk) avlRightShrunk(pp, shrunk);
        }
        return gone;
    }
    tbl_Unchain(t, p);
    // With at most one child, that child or null moves up and the subtree is one level lower.
    if (!p->left || !p->right) {
        *pp = p->left ? p->left : p->right;
        *shrunk = true;
        return p;
    }
    // The predecessor must come out before p's links are copied, because detaching it can change
    // p->left, even to null when it was the left child itself. Its chain links need no work:
    // unchaining p has already joined it to p's successor.
    TBLNODE* q = tbl_DetachMax(&p->left, shrunk);
    q->left = p->left;
    q->right = p->right;
    // This is the balance from before the left side lost a node; the correction below accounts for
    // a lost level.
    q->balance = p->balance;
    *pp = q;
    if (*shrunk) avlLeftShrunk(pp, shrunk);
    return p;
}

// The node comes back with its key and data intact and belongs to the caller, who must free it or
// link it again.
TBLNODE* tbl_Detach(TBL* t, const void* key)
{
    bool shrunk = false;
    TBLNODE* gone = tbl_Remove(t, &t->root, key, &shrunk);
    if (gone) t->count--;
    return gone;
}

void tbl_ReleaseTree(TBLNODE* n, const char* tag)
{
    while (n) {
        // Recursion is used for left subtrees only; the loop follows the right links, each read
        // before its node is freed.
        tbl_ReleaseTree(n->left, tag);
        TBLNODE* right = n->right;
        memFree(n, tag);
        n = right;
    }
}

// Copies shape and balances as they are, so no key is compared. The chain links stay null until
// tbl_ChainInOrder sets them.
TBLNODE* tbl_Clone(const TBL* to, const TBLNODE* n)
{
    if (!n) return nullptr;
    TBLNODE* c = tbl_NewNode(to, n->key, to->dataFlag ? n->data : nullptr);
    c->balance = n->balance;
    c->left = tbl_Clone(to, n->left);
    c->right = tbl_Clone(to, n->right);
    return c;
}

// An in-order walk in which prev carries the last visited node across recursion levels. t->last is
// overwritten at each node and so ends on the largest key; an empty tree leaves both ends
// untouched.
void tbl_ChainInOrder(TBL* t, TBLNODE* n, TBLNODE** prev)
{
    while (n) {
        tbl_ChainInOrder(t, n->left, prev);
        n->prev = *prev;
        n->next = nullptr;
        if (*prev)
            (*prev)->next = n;
        else
            t->first = n;
        t->last = n;
        *prev = n;
        n = n->right;
    }
}

int tbl_Normalise(int r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

}  // namespace

int tblCBCompare(const void* key1, const void* key2)
{
    return tbl_Normalise(strCmp(static_cast<const char*>(key1), static_cast<const char*>(key2)));
}

int tblCBCompareNoCase(const void* key1, const void* key2)
{
    return tbl_Normalise(strICmp(static_cast<const char*>(key1), static_cast<const char*>(key2)));
}

int tblCBComparePtr(const void* key1, const void* key2)
{
    // The language gives no dependable order to < on pointers into unrelated objects, so their
    // integer values are compared.
    uintptr_t a = reinterpret_cast<uintptr_t>(key1);
    uintptr_t b = reinterpret_cast<uintptr_t>(key2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void tblCBFree(void* key, void* data)
{
    memFree(key, "tblCBFree");
    memFree(data, "tblCBFree");
}

void tblCBFreeData(void*, void* data) { memFree(data, "tblCBFreeData"); }

void tblCBFreeKey(void* key, void*) { memFree(key, "tblCBFreeKey"); }

TBL* tblCreate(int dataFlag, TBL_CMP compare, TBL_FREE free)
{
    TBL* t = static_cast<TBL*>(memAlloc(sizeof(TBL), "tblCreate"));
    t->dataFlag = dataFlag ? 1 : 0;
    t->count = 0;
    t->root = t->current = t->first = t->last = nullptr;
    t->compare = compare ? compare : tblCBCompare;
    t->freeFn = free;
    return t;
}

TBL* tblCreateData() { return tblCreate(1, tblCBCompare, nullptr); }

void tblDestroy(TBL* table)
{
    if (!table) return;
    // The callbacks run while all nodes are still allocated, so n->next can be read after the
    // entry's key and data are released.
    if (table->freeFn)
        for (TBLNODE* n = table->first; n; n = n->next) table->freeFn(n->key, tbl_Data(table, n));
    tbl_ReleaseTree(table->root, "tblDestroy");
    memFree(table, "tblDestroy");
}

int tblInsert(TBL* table, void* key, void* data)
{
    if (tbl_Lookup(table, key)) return tbl_SetError(TBL_EXISTS);
    TBLNODE* n = tbl_NewNode(table, key, data);
    bool grew = false;
    // The lookup above has ruled out a duplicate, so the result needs no check.
    tbl_Link(table, &table->root, n, nullptr, nullptr, &grew);
    table->count++;
    table->current = n;
    return tbl_SetError(TBL_OK);
}

int tblInsertOrFree(TBL* table, void* key, void* data)
{
    int rc = tblInsert(table, key, data);
    // Without a free callback the rejected pair stays with the caller.
    if (rc == TBL_EXISTS && table->freeFn) table->freeFn(key, table->dataFlag ? data : nullptr);
    return rc;
}

int tblFind(TBL* table, const void* key, void** data)
{
    TBLNODE* n = tbl_Lookup(table, key);
    // Null data does not prove absence: a key-only table, or an entry stored with null data, gives
    // it together with TBL_OK. Only the return code tells.
    if (data) *data = n ? tbl_Data(table, n) : nullptr;
    return n ? TBL_OK : TBL_ABSENT;
}

int tblDelete(TBL* table, const void* key)
{
    TBLNODE* gone = tbl_Detach(table, key);
    if (!gone) return tbl_SetError(TBL_ABSENT);
    table->current = nullptr;
    // The caller's key may be the stored key itself, since it is last read in tbl_Detach and
    // released only here.
    if (table->freeFn) table->freeFn(gone->key, tbl_Data(table, gone));
    memFree(gone, "tbl_Delete");
    return tbl_SetError(TBL_OK);
}

int tblCurrent(TBL* table, void** key, void** data)
{
    TBLNODE* n = table->current;
    if (!n) return TBL_NOCURRENT;
    if (key) *key = n->key;
    if (data) *data = tbl_Data(table, n);
    return TBL_OK;
}

int tblSeek(TBL* table, int code)
{
    switch (code) {
    case TBL_FIRST:
    case TBL_LAST:
        if (!table->first) return TBL_END;
        table->current = (code == TBL_FIRST) ? table->first : table->last;
        return TBL_OK;
    case TBL_NEXT:
    case TBL_PREV:
        if (!table->current) return TBL_NOCURRENT;
        // Stepping off either end clears the cursor, so a following TBL_PREV or TBL_NEXT answers
        // 100 instead of re-entering the table.
        table->current = (code == TBL_NEXT) ? table->current->next : table->current->prev;
        return table->current ? TBL_OK : TBL_END;
    default: return TBL_NOCURRENT;
    }
}

int tblNext(TBL* table)
{
    // A cursor that was never set gives 103 here, where tblSeek with TBL_NEXT gives 100.
    if (table->current) table->current = table->current->next;
    return table->current ? TBL_OK : TBL_END;
}

int tblPrev(TBL* table)
{
    if (table->current) table->current = table->current->prev;
    return table->current ? TBL_OK : TBL_END;
}

int tblCount(const TBL* table) { return table ? table->count : 0; }

int tblSetData(TBL* table, const void* key, void* data)
{
    TBLNODE* n = tbl_Lookup(table, key);
    if (!n) return TBL_ABSENT;
    if (table->dataFlag) n->data = data;
    return TBL_OK;
}

int tblReplaceData(TBL* table, const void* key, void* data)
{
    TBLNODE* n = tbl_Lookup(table, key);
    if (!n) return TBL_ABSENT;
    if (table->dataFlag) {
        // The key is passed as null because the entry lives on under it.
        if (table->freeFn) table->freeFn(nullptr, n->data);
        n->data = data;
    }
    return TBL_OK;
}

void tblSetCurrentData(TBL* table, void* data)
{
    TBLNODE* n = table->current;
    if (!n || !table->dataFlag) return;
    if (table->freeFn) table->freeFn(nullptr, n->data);
    n->data = data;
}

int tblRekey(TBL* table, const void* oldKey, void* newKey)
{
    // The same node is detached and linked again, so a cursor on it stays valid after a successful
    // move.
    TBLNODE* n = tbl_Detach(table, oldKey);
    if (!n) return tbl_SetError(TBL_ABSENT);
    n->key = newKey;
    bool grew = false;
    if (tbl_Link(table, &table->root, n, nullptr, nullptr, &grew) == TBL_EXISTS) {
        // The entry cannot live on under newKey; its data was the table's.
        if (table->current == n) table->current = nullptr;
        if (table->freeFn && table->dataFlag) table->freeFn(nullptr, n->data);
        memFree(n, "tbl_Delete");
        return tbl_SetError(TBL_EXISTS);
    }
    // tbl_Detach lowered the count, so only a successful relink raises it; after a clash the table
    // is one entry shorter.
    table->count++;
    return tbl_SetError(TBL_OK);
}

void tblSetCompare(TBL* table, TBL_CMP compare)
{
    if (!compare) compare = tblCBCompare;
    if (compare == table->compare) return;
    table->compare = compare;
    if (table->count == 0) return;
    // The old order is saved first, because relinking overwrites the prev and next links that a
    // walk would follow.
    std::vector<TBLNODE*> order;
    order.reserve(table->count);
    for (TBLNODE* n = table->first; n; n = n->next) order.push_back(n);
    table->root = table->first = table->last = table->current = nullptr;
    table->count = 0;
    for (TBLNODE* n : order) {
        bool grew = false;
        // Of two keys equal under the new order, such as "A" and "a" after a change to
        // tblCBCompareNoCase, the one earlier in the old order stays.
        if (tbl_Link(table, &table->root, n, nullptr, nullptr, &grew) == TBL_EXISTS) {
            if (table->freeFn) table->freeFn(n->key, tbl_Data(table, n));
            memFree(n, "tblSetCompare");
            continue;
        }
        table->count++;
        table->current = n;
    }
}

void tblSetCBFree(TBL* table, TBL_FREE free) { table->freeFn = free; }

void tblMerge(TBL* a, TBL* b, TBL** out)
{
    // A table merged with itself stays as it is: moving its entries into
    // itself would drop every one and release the table.
    if (!a || !b || a == b) {
        *out = a ? a : b;
        return;
    }
    TBL* small = (a->count <= b->count) ? a : b;
    TBL* large = (small == a) ? b : a;
    for (TBLNODE* n = small->first; n;) {
        // Read before n is linked into the other table or freed, as both lose its old next link.
        TBLNODE* next = n->next;
        void* data = tbl_Data(small, n);
        if (large->dataFlag == small->dataFlag) {
            // Same node layout: the node itself moves over.
            bool grew = false;
            if (tbl_Link(large, &large->root, n, nullptr, nullptr, &grew) == TBL_OK) {
                large->count++;
                large->current = n;
            } else {
                if (small->freeFn) small->freeFn(n->key, data);
                memFree(n, "tbl_Delete");
            }
        } else {
            // The node sizes differ, so tblInsert makes a new node and the old one is freed
            // whether or not the key was accepted.
            if (tblInsert(large, n->key, data) != TBL_OK && small->freeFn) small->freeFn(n->key, data);
            memFree(n, "tbl_Delete");
        }
        n = next;
    }
    // Each node has moved or been freed by now, so only the table itself is released. tblDestroy
    // would follow the old root into nodes the larger table owns.
    memFree(small, "tblDestroy");
    *out = large;
}

void tblIntersect(TBL* a, TBL* b, TBL** out)
{
    if (!a || !b) {
        tblDestroy(a);
        tblDestroy(b);
        *out = nullptr;
        return;
    }
    if (a == b) {
        *out = a;
        return;
    }
    TBL* keep = (a->count <= b->count) ? a : b;
    TBL* other = (keep == a) ? b : a;
    // Keys are collected first, since deleting during the walk would free the node whose next link
    // the loop needs.
    std::vector<void*> lacking;
    for (TBLNODE* n = keep->first; n; n = n->next)
        if (!tbl_Lookup(other, n->key)) lacking.push_back(n->key);
    for (void* key : lacking) tblDelete(keep, key);
    tblDestroy(other);
    *out = keep;
}

TBL* tblCopy(TBL* table)
{
    if (!table) return nullptr;
    // Source and copy share keys and data, so a releasing callback on both would free them twice.
    TBL* copy = tblCreate(table->dataFlag, table->compare, nullptr);
    copy->root = tbl_Clone(copy, table->root);
    copy->count = table->count;
    TBLNODE* prev = nullptr;
    tbl_ChainInOrder(copy, copy->root, &prev);
    table->current = nullptr;
    return copy;
}

void tblApply(TBL* table, TBL_APPLY fn)
{
    if (!table || !fn) return;
    // The cursor is read again after fn returns, so fn must leave it in place. A tblDelete or a
    // nested tblApply on this table clears it and ends the walk early.
    for (int rc = tblSeek(table, TBL_FIRST); rc == TBL_OK; rc = tblNext(table))
        fn(table->current->key, tbl_Data(table, table->current));
}

void tblApplyData(TBL* table, TBL_APPLYDATA fn, void* extra)
{
    if (!table || !fn) return;
    for (int rc = tblSeek(table, TBL_FIRST); rc == TBL_OK; rc = tblNext(table))
        fn(table->current->key, tbl_Data(table, table->current), extra);
}

int tblError() { return tblLastError; }

void tblInit()
{
    // Checked before the increment, because overflow of a signed int is undefined.
    if (tblInitCount == INT_MAX) {
        printf("TBL Error: Excessive inits\n");
        fflush(stdout);
        sysAbort();
    }
    tblInitCount++;
}

void tblFinish()
{
    if (tblInitCount <= 0) {
        printf("TBL Error: Excessive finishes\n");
        fflush(stdout);
        sysAbort();
    }
    tblInitCount--;
}
