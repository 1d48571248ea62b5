/*
 * Exercises the TBL table, whose entries sit both in a balanced tree and in a doubly linked chain
 * in key order, with a cursor marking the current entry. A long random run compares a table with a
 * std::map and a separately modelled cursor; checkTable verifies tree and chain against such a map
 * and is reused by later tests. Those cover key-only tables, ownership of replaced or rejected
 * data, rekeying, changing the compare function, merging, copying and intersecting. Released pairs
 * are mostly logged in one global list, which tests clear before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "foundation/support/kwfs.h"
#include "foundation/tbl.h"

namespace {

using kwfs::K;
using kwfs::makeKeys;
std::string S(const void* p) { return p ? static_cast<const char*>(p) : "(null)"; }
// Turns a small number into a recognisable data pointer that is compared but never dereferenced.
void* D(int v) { return reinterpret_cast<void*>(static_cast<uintptr_t>(v)); }

// The key is kept as a copy of its text, with "(null)" for a release of data alone, so the record
// does not depend on the key's storage.
struct Freed {
    std::string key;
    void* data;
};
std::vector<Freed> freed;
void noteFree(void* key, void* data) { freed.push_back({S(key), data}); }

int checkTree(const TBLNODE* n, const std::string* lo, const std::string* hi, int* nodes)
{
    if (!n) return 0;
    std::string key = S(n->key);
    if (lo) {
        EXPECT_LT(*lo, key);
    }
    if (hi) {
        EXPECT_LT(key, *hi);
    }
    // The bounds point to strings in the callers' frames, which stay alive while the recursion
    // below them runs.
    int hl = checkTree(n->left, lo, &key, nodes);
    int hr = checkTree(n->right, &key, hi, nodes);
    EXPECT_EQ(n->balance, hr - hl) << "at " << key;
    EXPECT_LE(std::abs(hr - hl), 1) << "at " << key;
    ++*nodes;
    return 1 + std::max(hl, hr);
}

// Tree shape, key-order chain both ways, first/last and count against the
// model.
void checkTable(TBL* t, const std::map<std::string, void*>& model)
{
    // A failed ASSERT returns from this function only; the calling test goes on with its next
    // statement.
    ASSERT_EQ(tblCount(t), static_cast<int>(model.size()));
    int nodes = 0;
    checkTree(t->root, nullptr, nullptr, &nodes);
    ASSERT_EQ(nodes, static_cast<int>(model.size()));
    auto it = model.begin();
    // Trails one node behind, so each back link is checked against the node really visited before.
    // It ends on the final node, or stays null for an empty table, which is what t->last must
    // equal.
    const TBLNODE* prev = nullptr;
    for (const TBLNODE* n = t->first; n; prev = n, n = n->next, ++it) {
        ASSERT_NE(it, model.end());
        ASSERT_EQ(S(n->key), it->first);
        ASSERT_EQ(n->data, it->second);
        ASSERT_EQ(n->prev, prev);
    }
    ASSERT_EQ(it, model.end());
    ASSERT_EQ(t->last, prev);
}

}  // namespace

TEST(Tbl, RandomisedAgainstMap)
{
    const int kKeys = 500;
    std::vector<std::string> keys = makeKeys(kKeys);
    std::mt19937 rng(4711);
    // The 1 makes the table store data; with 0 it holds keys only. The null compare function gives
    // the same order as std::map here.
    TBL* t = tblCreate(1, nullptr, noteFree);
    std::map<std::string, void*> model;
    // The cursor is modelled by key, with no value meaning no current entry. It must name a key in
    // the model, since the cursor moves below look it up without checking for a miss.
    std::optional<std::string> cur;  // the model's cursor
    size_t expectFreed = 0;
    freed.clear();
    for (int step = 0; step < 30000; step++) {
        const std::string& key = keys[rng() % kKeys];
        void* data = D(step + 1);
        int op = rng() % 16;
        if (op < 6) {
            int rc = tblInsert(t, K(key), data);
            bool fresh = model.emplace(key, data).second;
            ASSERT_EQ(rc, fresh ? TBL_OK : TBL_EXISTS);
            ASSERT_EQ(tblError(), rc);
            // A new entry becomes the current one, while a refused duplicate leaves the cursor
            // where it was.
            if (fresh) cur = key;
        } else if (op < 9) {
            int rc = tblDelete(t, key.c_str());
            bool had = model.erase(key) == 1;
            ASSERT_EQ(rc, had ? TBL_OK : TBL_ABSENT);
            // A successful deletion clears the cursor even when another entry was current; a miss
            // leaves it alone.
            if (had) {
                cur.reset();
                expectFreed++;
            }
        } else if (op < 10) {
            // The preset is neither null nor a stored value, so the check proves that a miss
            // writes null to the out parameter.
            void* out = D(-1);
            int rc = tblFind(t, key.c_str(), &out);
            auto it = model.find(key);
            ASSERT_EQ(rc, it != model.end() ? TBL_OK : TBL_ABSENT);
            ASSERT_EQ(out, it != model.end() ? it->second : nullptr);
        } else if (op < 13) {
            // Cursor moves.
            int code = static_cast<int>(rng() % 4) + TBL_PREV;  // -4..-1
            int rc = tblSeek(t, code);
            // First and last need no current entry and fail just on an empty table. The model's
            // cursor is then already unset, so it needs no reset.
            if (code == TBL_FIRST || code == TBL_LAST) {
                if (model.empty()) {
                    ASSERT_EQ(rc, TBL_END);
                } else {
                    ASSERT_EQ(rc, TBL_OK);
                    cur = code == TBL_FIRST ? model.begin()->first : model.rbegin()->first;
                }
            } else if (!cur) {
                ASSERT_EQ(rc, TBL_NOCURRENT);
            } else {
                auto it = model.find(*cur);
                // Stepping past either end clears the cursor and reports TBL_END; a further
                // relative seek then reports TBL_NOCURRENT.
                if (code == TBL_NEXT) {
                    ++it;
                    if (it == model.end())
                        cur.reset();
                    else
                        cur = it->first;
                } else {
                    if (it == model.begin())
                        cur.reset();
                    else
                        cur = (--it)->first;
                }
                ASSERT_EQ(rc, cur ? TBL_OK : TBL_END);
            }
        } else if (op < 15) {
            const std::string& to = keys[rng() % kKeys];
            int rc = tblRekey(t, key.c_str(), K(to));
            auto it = model.find(key);
            if (it == model.end()) {
                ASSERT_EQ(rc, TBL_ABSENT);
            } else {
                void* d = it->second;
                // Erasing before inserting lets an entry be rekeyed to its own key: the name is
                // free again, so the result is TBL_OK and not a collision.
                model.erase(it);
                bool fresh = model.emplace(to, d).second;
                ASSERT_EQ(rc, fresh ? TBL_OK : TBL_EXISTS);
                // On a collision the moved entry is lost and the one already under the new key
                // stays. Its data is released with a null key.
                if (!fresh) {
                    expectFreed++;
                    ASSERT_EQ(freed.back().key, "(null)");
                    ASSERT_EQ(freed.back().data, d);
                }
                // The cursor follows a renamed entry and is cleared if that entry was dropped. A
                // cursor on any other entry, even the one collided with, stays.
                if (cur == key) cur = fresh ? std::optional<std::string>(to) : std::nullopt;
            }
        } else {
            int rc = tblReplaceData(t, key.c_str(), data);
            auto it = model.find(key);
            ASSERT_EQ(rc, it != model.end() ? TBL_OK : TBL_ABSENT);
            if (it != model.end()) {
                ASSERT_EQ(freed.back().data, it->second);
                it->second = data;
                expectFreed++;
            }
        }
        ASSERT_EQ(freed.size(), expectFreed);
        void* ck = nullptr;
        // Reading the cursor after each step catches an operation that moves it without reporting
        // so.
        int crc = tblCurrent(t, &ck, nullptr);
        ASSERT_EQ(crc, cur ? TBL_OK : TBL_NOCURRENT) << "step " << step;
        if (cur) {
            ASSERT_EQ(S(ck), *cur);
        }
        if (step % 101 == 0) checkTable(t, model);
    }
    checkTable(t, model);
    freed.clear();
    tblDestroy(t);
    ASSERT_EQ(freed.size(), model.size());
    auto it = model.begin();
    // Destruction must release in ascending key order. The size check above keeps the model's
    // iterator from running past its end.
    for (auto& f : freed) EXPECT_EQ(f.key, (it++)->first);
}

TEST(Tbl, WalkInsertAndCursorBasics)
{
    TBL* t = tblCreate(0, nullptr, nullptr);
    // On an empty table an absolute seek reports TBL_END, while a relative seek or an unknown code
    // reports TBL_NOCURRENT.
    EXPECT_EQ(tblSeek(t, TBL_FIRST), TBL_END);
    EXPECT_EQ(tblSeek(t, TBL_NEXT), TBL_NOCURRENT);
    EXPECT_EQ(tblSeek(t, 7), TBL_NOCURRENT);
    for (const char* k : {"C", "A", "B"}) ASSERT_EQ(tblInsert(t, const_cast<char*>(k), D(1)), TBL_OK);
    void* key = nullptr;
    void* data = D(5);
    ASSERT_EQ(tblCurrent(t, &key, &data), TBL_OK);
    EXPECT_EQ(S(key), "B");    // the entry inserted last
    EXPECT_EQ(data, nullptr);  // key-only table
    std::string seen;
    // The tblNext that fails after "C" also clears the cursor, which the checks after the loop
    // rely on.
    for (int rc = tblSeek(t, TBL_FIRST); rc == TBL_OK; rc = tblNext(t)) {
        tblCurrent(t, &key, nullptr);
        seen += S(key);
    }
    EXPECT_EQ(seen, "ABC");
    EXPECT_EQ(tblCurrent(t, &key, nullptr), TBL_NOCURRENT);
    // Without a current entry tblNext and tblPrev report TBL_END, unlike tblSeek with TBL_NEXT,
    // which reports TBL_NOCURRENT.
    EXPECT_EQ(tblNext(t), TBL_END);
    EXPECT_EQ(tblPrev(t), TBL_END);
    // Key-only: setting data stores nothing and succeeds.
    EXPECT_EQ(tblSetData(t, "A", D(9)), TBL_OK);
    EXPECT_EQ(tblFind(t, "A", &data), TBL_OK);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(tblDelete(t, "B"), TBL_OK);
    EXPECT_EQ(tblCurrent(t, nullptr, nullptr), TBL_NOCURRENT);
    tblSeek(t, TBL_LAST);
    EXPECT_EQ(tblDelete(t, "nope"), TBL_ABSENT);
    EXPECT_EQ(tblCurrent(t, &key, nullptr), TBL_OK);  // unchanged by a miss
    EXPECT_EQ(S(key), "C");
    tblDestroy(t);
    tblDestroy(nullptr);
}

TEST(Tbl, DuplicatesAndOwnership)
{
    TBL* t = tblCreate(1, tblCBCompare, noteFree);
    freed.clear();
    char a1[] = "a", a2[] = "a";
    ASSERT_EQ(tblInsert(t, a1, D(1)), TBL_OK);
    tblSeek(t, TBL_FIRST);
    tblNext(t);  // no current entry now
    // The refused pair stays with the caller: nothing is released, so a2 can be offered again
    // below.
    EXPECT_EQ(tblInsert(t, a2, D(2)), TBL_EXISTS);
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(tblCurrent(t, nullptr, nullptr), TBL_NOCURRENT);  // cursor unchanged
    // This variant releases the refused pair, D(2), and not the stored D(1).
    EXPECT_EQ(tblInsertOrFree(t, a2, D(2)), TBL_EXISTS);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].data, D(2));
    void* out = D(3);
    EXPECT_EQ(tblFind(t, "b", &out), TBL_ABSENT);
    EXPECT_EQ(out, nullptr);
    // Data replacement: tblSetData releases nothing, tblReplaceData and
    // tblSetCurrentData hand (null, old data) over.
    freed.clear();
    // D(1) is overwritten without a callback. The next replacement releases D(4), and the one
    // through the cursor releases D(5).
    EXPECT_EQ(tblSetData(t, "a", D(4)), TBL_OK);
    EXPECT_TRUE(freed.empty());
    EXPECT_EQ(tblSetData(t, "b", D(4)), TBL_ABSENT);
    EXPECT_EQ(tblReplaceData(t, "a", D(5)), TBL_OK);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].key, "(null)");
    EXPECT_EQ(freed[0].data, D(4));
    tblSeek(t, TBL_FIRST);
    tblSetCurrentData(t, D(6));
    EXPECT_EQ(freed.back().data, D(5));
    tblFind(t, "a", &out);
    EXPECT_EQ(out, D(6));
    tblDestroy(t);
}

TEST(Tbl, DeletingTheRootOfAFullTree)
{
    TBL* t = tblCreateData();
    const char* keys[] = {"d", "b", "f", "a", "c", "e", "g"};
    // The keys fill three levels evenly, so d is the root with two children. Deleting it must also
    // join c and e in the chain, which checkTable verifies.
    for (const char* k : keys) tblInsert(t, const_cast<char*>(k), nullptr);
    ASSERT_EQ(S(t->root->key), "d");
    ASSERT_EQ(tblDelete(t, "d"), TBL_OK);
    std::map<std::string, void*> model;
    for (const char* k : keys)
        if (std::string(k) != "d") model[k] = nullptr;
    checkTable(t, model);
    EXPECT_EQ(S(t->first->key), "a");
    EXPECT_EQ(S(t->last->key), "g");
    tblDestroy(t);
}

TEST(Tbl, RekeyToAnExistingKeyReleasesTheDroppedData)
{
    TBL* t = tblCreate(1, nullptr, noteFree);
    freed.clear();
    tblInsert(t, const_cast<char*>("a"), D(1));
    tblInsert(t, const_cast<char*>("b"), D(2));
    EXPECT_EQ(tblRekey(t, "zz", const_cast<char*>("c")), TBL_ABSENT);
    EXPECT_EQ(tblRekey(t, "a", const_cast<char*>("c")), TBL_OK);
    EXPECT_TRUE(freed.empty());
    void* out = nullptr;
    EXPECT_EQ(tblFind(t, "c", &out), TBL_OK);
    EXPECT_EQ(out, D(1));
    // Two entries become one: "b" keeps D(2), and D(1), which had moved from "a" to "c", is
    // released.
    EXPECT_EQ(tblRekey(t, "c", const_cast<char*>("b")), TBL_EXISTS);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].data, D(1));
    EXPECT_EQ(tblCount(t), 1);
    EXPECT_EQ(tblFind(t, "b", &out), TBL_OK);
    EXPECT_EQ(out, D(2));
    tblDestroy(t);
}

TEST(Tbl, SetCompareRebuildsAndReleasesCollisions)
{
    TBL* t = tblCreate(1, tblCBCompare, noteFree);
    freed.clear();
    // The data is the character code of the key, so 'b' (98) and 'B' (66) stay distinguishable
    // once they compare equal.
    for (const char* k : {"b", "B", "a", "C"}) tblInsert(t, const_cast<char*>(k), D(k[0]));
    tblSetCompare(t, tblCBCompareNoCase);
    // Old order B C a b: "b" collides with "B" and is released.
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0].key, "b");
    EXPECT_EQ(freed[0].data, D('b'));
    std::map<std::string, void*> model{{"B", D('B')}, {"C", D('C')}, {"a", D('a')}};
    std::string order;
    for (const TBLNODE* n = t->first; n; n = n->next) order += S(n->key);
    EXPECT_EQ(order, "aBC");
    void* key = nullptr;
    // The rebuild reinserts B, C and a in the old order, so the cursor ends on "a" although "C"
    // was the last key inserted above.
    ASSERT_EQ(tblCurrent(t, &key, nullptr), TBL_OK);
    EXPECT_EQ(S(key), "a");  // inserted last
    EXPECT_EQ(tblFind(t, "c", nullptr), TBL_OK);
    tblDestroy(t);
}

TEST(Tbl, MergeMovesTheSmallerTableAndReleasesItsDuplicates)
{
    std::vector<Freed> big, small;
    // The free callback is a plain function pointer, so the lambdas cannot capture; static
    // pointers give them access to the local lists.
    static std::vector<Freed>* bigp;
    static std::vector<Freed>* smallp;
    bigp = &big;
    smallp = &small;
    TBL* a = tblCreate(1, nullptr, [](void* k, void* d) { bigp->push_back({S(k), d}); });
    TBL* b = tblCreate(1, nullptr, [](void* k, void* d) { smallp->push_back({S(k), d}); });
    for (const char* k : {"a", "b", "c", "d"}) tblInsert(a, const_cast<char*>(k), D(1));
    for (const char* k : {"b", "e"}) tblInsert(b, const_cast<char*>(k), D(2));
    TBL* out = nullptr;
    // Table b has two entries against four, so it is emptied into a: "e" moves over, and the
    // duplicate "b" goes to b's own callback. That leaves 4 + 2 - 1 = 5 entries, and b is not used
    // again.
    tblMerge(a, b, &out);
    ASSERT_EQ(out, a);
    EXPECT_EQ(tblCount(out), 5);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].key, "b");
    EXPECT_EQ(small[0].data, D(2));
    EXPECT_TRUE(big.empty());
    void* data = nullptr;
    tblFind(out, "e", &data);
    EXPECT_EQ(data, D(2));
    tblFind(out, "b", &data);
    EXPECT_EQ(data, D(1));
    void* key = nullptr;
    tblCurrent(out, &key, nullptr);
    EXPECT_EQ(S(key), "e");
    std::map<std::string, void*> model{{"a", D(1)}, {"b", D(1)}, {"c", D(1)}, {"d", D(1)}, {"e", D(2)}};
    checkTable(out, model);
    // Merged or intersected with itself, a table keeps every entry.
    tblMerge(out, out, &out);
    ASSERT_EQ(out, a);
    checkTable(out, model);
    // Both inputs and the result are the same table here, so entries must not be dropped as
    // duplicates or lost while being moved.
    tblIntersect(out, out, &out);
    ASSERT_EQ(out, a);
    checkTable(out, model);
    EXPECT_TRUE(big.empty());
    tblDestroy(out);
    // All five come through a's callback, including "e", which was inserted into the other table.
    EXPECT_EQ(big.size(), 5u);
}

TEST(Tbl, CopyIntersectAndApply)
{
    TBL* t = tblCreate(1, nullptr, noteFree);
    for (const char* k : {"x", "y", "z"}) tblInsert(t, const_cast<char*>(k), D(k[0]));
    // Copying clears the source's cursor, which stood on "z". The copy has no callback, so the
    // shared data is not released twice.
    TBL* c = tblCopy(t);
    EXPECT_EQ(tblCurrent(t, nullptr, nullptr), TBL_NOCURRENT);
    EXPECT_EQ(c->freeFn, nullptr);
    checkTable(c, {{"x", D('x')}, {"y", D('y')}, {"z", D('z')}});
    static std::string applied;
    // The string is static so that the captureless lambda can reach it; it outlives the test and
    // has to be emptied for a repeated run.
    applied.clear();
    std::string dot = ".";
    tblApplyData(
        c, [](void* k, void*, void* extra) { applied += S(k) + *static_cast<std::string*>(extra); }, &dot);
    EXPECT_EQ(applied, "x.y.z.");
    TBL* other = tblCreate(1, nullptr, nullptr);
    tblInsert(other, const_cast<char*>("y"), nullptr);
    tblInsert(other, const_cast<char*>("w"), nullptr);
    tblInsert(other, const_cast<char*>("v"), nullptr);
    tblInsert(other, const_cast<char*>("u"), nullptr);
    freed.clear();
    TBL* out = nullptr;
    // With three entries against four, t is the table that survives. It keeps "y" with its own
    // data and releases "x" and "z".
    tblIntersect(t, other, &out);
    ASSERT_EQ(out, t);
    checkTable(out, {{"y", D('y')}});
    EXPECT_EQ(freed.size(), 2u);
    tblDestroy(out);
    tblDestroy(c);
}

TEST(TblDeathTest, ExcessiveFinishEndsTheProcess)
{
    // The surplus finish runs in a child process, so the balanced pair below starts from the
    // parent's unchanged counter.
    EXPECT_DEATH(
        {
            kwfs::stdoutToStderr();
            tblFinish();
        },
        "TBL Error: Excessive finishes");
    tblInit();
    tblFinish();
}
