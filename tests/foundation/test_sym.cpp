/*
 * Exercises the SYM table, a balanced binary tree of key and data pointers, through its calls and
 * by reading its nodes directly. The central test applies random operations to a table and to a
 * std::map and compares return codes, counts, contents and callback totals. The smaller tests pin
 * down duplicates, root deletion, callback choice, copies, compare functions, pooled storage and
 * init counting. The collecting callbacks report through globals that outlast a test, so a test
 * that reads them clears them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/pool.h"
#include "foundation/support/kwfs.h"
#include "foundation/sym.h"

namespace {

using kwfs::K;
using kwfs::makeKeys;

// Checks the AVL shape below n, the stored balances and the key order;
// returns the height.
int checkTree(const SYMNODE* n, const char* lo, const char* hi, int* nodes)
{
    // An empty subtree has height 0 and adds no node, so a leaf gets height 1 and balance 0.
    if (!n) return 0;
    const char* key = static_cast<const char*>(n->key);
    if (lo) {
        EXPECT_LT(std::string(lo), std::string(key));
    }
    if (hi) {
        EXPECT_LT(std::string(key), std::string(hi));
    }
    // The node's key becomes the upper bound on the left and the lower bound on the right, so a
    // misplaced key is found however deep it sits, not just next to its parent.
    int hl = checkTree(n->left, lo, key, nodes);
    int hr = checkTree(n->right, key, hi, nodes);
    EXPECT_EQ(n->balance, hr - hl) << "at " << key;
    EXPECT_LE(std::abs(hr - hl), 1) << "at " << key;
    ++*nodes;
    return 1 + std::max(hl, hr);
}

std::vector<std::pair<std::string, void*>> walked;
void collect(void* key, void* data) { walked.emplace_back(static_cast<const char*>(key), data); }

int freedPairs = 0;
std::vector<std::string> freedKeys;
void countFree(void* key, void*)
{
    freedPairs++;
    // The key is null when only data is replaced; std::string cannot be built from null, hence the
    // substitute text.
    freedKeys.push_back(key ? static_cast<const char*>(key) : "(null)");
}

}  // namespace

TEST(Sym, RandomisedAgainstMap)
{
    const int kKeys = 600;
    std::vector<std::string> keys = makeKeys(kKeys);
    std::mt19937 rng(12345);
    SYM* sym = symCBCreate(countFree);
    std::map<std::string, void*> model;
    freedPairs = 0;
    int expectFreed = 0;
    for (int step = 0; step < 20000; step++) {
        int k = rng() % kKeys;
        // Step + 1 is never null and differs at each step, so a stale data pointer shows up in the
        // comparison. It is never dereferenced.
        void* data = reinterpret_cast<void*>(static_cast<uintptr_t>(step + 1));
        int op = rng() % 10;
        if (op < 5) {
            int rc = symInsert(sym, K(keys[k]), data);
            // Like symInsert, emplace keeps the stored value when the key exists, so both sides
            // still hold the older data after a duplicate.
            bool fresh = model.emplace(keys[k], data).second;
            ASSERT_EQ(rc, fresh ? SYM_OK : SYM_EXISTS);
        } else if (op < 8) {
            int rc = symDelete(sym, keys[k].c_str());
            bool had = model.erase(keys[k]) == 1;
            ASSERT_EQ(rc, had ? SYM_OK : SYM_ABSENT);
            expectFreed += had;
        } else if (op < 9) {
            // A miss must leave the out parameter untouched, which this preset value reveals.
            void* out = reinterpret_cast<void*>(1);
            int rc = symFind(sym, keys[k].c_str(), &out);
            auto it = model.find(keys[k]);
            ASSERT_EQ(rc, it != model.end() ? SYM_OK : SYM_ABSENT);
            if (it != model.end())
                ASSERT_EQ(out, it->second);
            else
                ASSERT_EQ(out, reinterpret_cast<void*>(1));
        } else {
            int rc = symReplaceData(sym, keys[k].c_str(), data);
            auto it = model.find(keys[k]);
            ASSERT_EQ(rc, it != model.end() ? SYM_OK : SYM_ABSENT);
            if (it != model.end()) {
                it->second = data;
                expectFreed++;
            }
        }
        ASSERT_EQ(symCount(sym), static_cast<int>(model.size()));
        // The full walk visits the whole tree, so it runs on a sample of the steps: 0, 97, 194 and
        // so on up to 19982.
        if (step % 97 == 0) {
            int nodes = 0;
            checkTree(sym->root, nullptr, nullptr, &nodes);
            ASSERT_EQ(nodes, static_cast<int>(model.size()));
            walked.clear();
            symApply(sym, collect);
            ASSERT_EQ(walked.size(), model.size());
            ASSERT_TRUE(std::equal(walked.begin(), walked.end(), model.begin(), [](const auto& a, const auto& b) {
                return a.first == b.first && a.second == b.second;
            }));
        }
        // Checked after each step, this also proves that duplicates, misses and lookups call no
        // callback.
        ASSERT_EQ(freedPairs, expectFreed);
    }
    // Earlier deletions and replacements have filled the list; from here it records just what
    // symDestroy hands over, which must be the remaining pairs in key order.
    freedKeys.clear();
    symDestroy(sym);
    ASSERT_EQ(freedKeys.size(), model.size());
    EXPECT_TRUE(std::is_sorted(freedKeys.begin(), freedKeys.end()));
}

TEST(Sym, DuplicateAndAbsentLeaveEverythingAlone)
{
    SYM* sym = symCBCreate(countFree);
    freedPairs = 0;
    // Equal text at two addresses: the second insertion must be refused by comparing the strings,
    // not the pointers.
    char a[] = "a";
    char b[] = "a";
    ASSERT_EQ(symInsert(sym, a, nullptr), SYM_OK);
    EXPECT_EQ(symInsert(sym, b, nullptr), SYM_EXISTS);
    EXPECT_EQ(symError(), SYM_EXISTS);
    EXPECT_EQ(freedPairs, 0);
    EXPECT_EQ(symCount(sym), 1);
    // The variable's own address serves as a value that a failed lookup must not overwrite.
    void* out = &out;
    EXPECT_EQ(symFind(sym, "zz", &out), SYM_ABSENT);
    EXPECT_EQ(out, &out);
    EXPECT_EQ(symDelete(sym, "zz"), SYM_ABSENT);
    EXPECT_EQ(symReplaceData(sym, "zz", nullptr), SYM_ABSENT);
    symClearError();
    EXPECT_EQ(symError(), 0);
    // The null callback overrides countFree, so the one pair still stored is dropped without a
    // report.
    symCBDestroy(sym, nullptr);
    EXPECT_EQ(freedPairs, 0);
}

TEST(Sym, DeletingTheRootWithTwoChildren)
{
    SYM* sym = symNew();
    const char* keys[] = {"d", "b", "f", "a", "c", "e", "g"};
    // This order fills the tree level by level: d, then b and f, then the four leaves. No rotation
    // is needed, so d stays the root and has two full subtrees when it is deleted.
    for (const char* k : keys) symInsert(sym, const_cast<char*>(k), nullptr);
    ASSERT_STREQ(static_cast<char*>(sym->root->key), "d");
    ASSERT_EQ(symDelete(sym, "d"), SYM_OK);
    walked.clear();
    symApply(sym, collect);
    std::vector<std::string> got;
    for (auto& p : walked) got.push_back(p.first);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c", "e", "f", "g"}));
    for (const char* k : keys) EXPECT_EQ(symFind(sym, k, nullptr), std::string(k) == "d" ? SYM_ABSENT : SYM_OK) << k;
    symDestroy(sym);
}

TEST(Sym, CallbacksGetWhatTheTableDisposesOf)
{
    SYM* sym = symCBCreate(countFree);
    freedKeys.clear();
    char k1[] = "one", k2[] = "two";
    int d1, d2, d3;
    symInsert(sym, k1, &d1);
    symInsert(sym, k2, &d2);
    // Replacing data hands (null, old data) to the callback.
    ASSERT_EQ(symReplaceData(sym, "one", &d3), SYM_OK);
    EXPECT_EQ(freedKeys, std::vector<std::string>{"(null)"});
    void* out = nullptr;
    symFind(sym, "one", &out);
    EXPECT_EQ(out, &d3);
    // symCBDelete uses the given callback instead of the table's.
    freedKeys.clear();
    // The null passed here silences the table's countFree for this one deletion; symDestroy below
    // still reports "one" through it.
    ASSERT_EQ(symCBDelete(sym, "two", nullptr), SYM_OK);
    EXPECT_TRUE(freedKeys.empty());
    symDestroy(sym);
    EXPECT_EQ(freedKeys, std::vector<std::string>{"one"});
}

TEST(Sym, CopySharesPairsWithoutOwningThem)
{
    SYM* sym = symCBCreate(countFree);
    std::vector<std::string> keys = makeKeys(50);
    // The key pointer doubles as data, so a lookup in the copy can show that it holds the very
    // same pointers. The strings in keys must outlive both tables.
    for (auto& k : keys) symInsert(sym, K(k), K(k));
    SYM* copy = symCopy(sym);
    ASSERT_EQ(symCount(copy), 50);
    EXPECT_EQ(copy->freeFn, nullptr);
    int nodes = 0;
    checkTree(copy->root, nullptr, nullptr, &nodes);
    EXPECT_EQ(nodes, 50);
    void* out = nullptr;
    ASSERT_EQ(symFind(copy, "k00017", &out), SYM_OK);
    EXPECT_EQ(out, K(keys[17]));
    freedPairs = 0;
    // Destroying the copy reports nothing because it has no callback; the 50 pairs are reported
    // once, by the original.
    symDestroy(copy);
    EXPECT_EQ(freedPairs, 0);
    symDestroy(sym);
    EXPECT_EQ(freedPairs, 50);
    EXPECT_EQ(symCopy(nullptr), nullptr);
    EXPECT_EQ(symCount(nullptr), 0);
    symDestroy(nullptr);
}

TEST(Sym, NoCaseOrderAndOutParameterCreators)
{
    SYM* sym = nullptr;
    ASSERT_EQ(symCreate(symCBCompareNoCase, nullptr, &sym), 0);
    symInsert(sym, const_cast<char*>("Beta"), nullptr);
    EXPECT_EQ(symInsert(sym, const_cast<char*>("BETA"), nullptr), SYM_EXISTS);
    symInsert(sym, const_cast<char*>("alpha"), nullptr);
    walked.clear();
    symApply(sym, collect);
    ASSERT_EQ(walked.size(), 2u);
    // Plain byte order would put "Beta" first, since 'B' is 66 and 'a' is 97.
    EXPECT_EQ(walked[0].first, "alpha");
    symDestroy(sym);
    // The convention is 1 for less, 2 for greater and 0 for equal, with null sorting before any
    // string.
    EXPECT_EQ(symCBCompare(nullptr, "a"), 1);
    EXPECT_EQ(symCBCompare("b", "a"), 2);
    EXPECT_EQ(symCBCompare(nullptr, nullptr), 0);
}

// A compare that answers 3 for "after" strays from the convention but orders
// insertion and lookup consistently; deletion follows the same path instead
// of taking the first pair whose answer is neither 1 nor 2.
static int looseCompare(const void* a, const void* b)
{
    int r = std::string(static_cast<const char*>(a)).compare(static_cast<const char*>(b));
    return r < 0 ? 1 : (r > 0 ? 3 : 0);
}

TEST(Sym, DeletionNeverTakesAnotherPair)
{
    SYM* sym = symCreate(looseCompare, nullptr);
    for (const char* k : {"m", "c", "x", "a"}) symInsert(sym, const_cast<char*>(k), nullptr);
    for (const char* k : {"m", "c", "x", "a"}) EXPECT_EQ(symFind(sym, k, nullptr), SYM_OK) << k;
    // "z" is greater than all four keys, so the search runs off the right end of the tree and must
    // remove nothing.
    EXPECT_EQ(symDelete(sym, "z"), SYM_ABSENT);
    EXPECT_EQ(symCount(sym), 4);
    EXPECT_EQ(symDelete(sym, "x"), SYM_OK);
    for (const char* k : {"m", "c", "a"}) EXPECT_EQ(symFind(sym, k, nullptr), SYM_OK) << k;
    symDestroy(sym);
}

// A pooled table lives in the block pool: its nodes and record are never
// handed to the tagged allocator (the address sanitizer would report that),
// and the pool releases them all at once.
TEST(Sym, PooledTableTakesEverythingFromThePool)
{
    poolCreate();
    SYM* sym = symPoolCreate(symCBCompare);
    ASSERT_NE(sym, nullptr);
    EXPECT_NE(sym->pool, 0);
    EXPECT_EQ(sym->freeFn, nullptr);
    std::vector<std::string> keys = makeKeys(300);
    for (auto& k : keys) ASSERT_EQ(symInsert(sym, K(k), K(k)), SYM_OK);
    // Even indexes go, which leaves 150 odd ones: "k00031" is still found and "k00030" is not.
    for (int i = 0; i < 300; i += 2) ASSERT_EQ(symDelete(sym, K(keys[i])), SYM_OK);
    int nodes = 0;
    checkTree(sym->root, nullptr, nullptr, &nodes);
    EXPECT_EQ(nodes, 150);
    void* out = nullptr;
    ASSERT_EQ(symFind(sym, "k00031", &out), SYM_OK);
    EXPECT_EQ(out, K(keys[31]));
    EXPECT_EQ(symFind(sym, "k00030", nullptr), SYM_ABSENT);
    // A copy is an ordinary table that outlives the pool.
    SYM* copy = symCopy(sym);
    EXPECT_EQ(copy->pool, 0);
    freedPairs = 0;
    // Pooled storage does not bypass a callback given here: the 150 remaining pairs are still
    // handed over. The table goes before its pool does.
    symCBDestroy(sym, countFree);
    EXPECT_EQ(freedPairs, 150);
    poolDestroy();
    EXPECT_EQ(symCount(copy), 150);
    symDestroy(copy);
}

TEST(SymDeathTest, InitCounterMisuseEndsTheProcess)
{
    // The failing call runs in a child process, so the parent's init counter is unaffected and the
    // matched pair below must return normally. EXPECT_DEATH matches stderr, hence the redirection.
    EXPECT_DEATH(
        {
            kwfs::stdoutToStderr();
            symFinish();
        },
        "Aborting in module SYM on internal error '1'\n<SYM not initialized>");
    symInit();
    symFinish();
}
