/*
 * Checks a doubly linked list with a built-in cursor, addressed by 1-based numbers or by negative
 * position codes. Elements are mostly small integers dressed up as pointers, so no memory is
 * needed, and a shared free callback records what the list gives up. One test drives the list and
 * a vector-based model with the same random calls and compares return codes, contents and cursor
 * after them. The others pin down edge cases, compare and sorted lists, moves between lists,
 * copies, set operations and module shutdown. The callback's two globals outlive a test, so a test
 * that relies on them clears the record first and resets the watched list before destroying it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/ls.h"
#include "foundation/mem.h"
#include "foundation/support/kwfs.h"

namespace {

// Such an element must never be dereferenced, so lists of them need callbacks that look at the
// pointer value alone. E(0) is the null pointer.
void* E(int v) { return reinterpret_cast<void*>(static_cast<uintptr_t>(v)); }
int V(void* p) { return static_cast<int>(reinterpret_cast<uintptr_t>(p)); }

// Follows the nodes directly instead of calling lsGet, so the cursor stays where the test put it.
std::vector<int> contents(LS* list)
{
    std::vector<int> out;
    for (LSNODE* n = list->first; n; n = n->next) out.push_back(V(n->element));
    return out;
}

// Walks the list the usual way, which also leaves the cursor cleared.
std::vector<int> walk(LS* list)
{
    std::vector<int> out;
    void* e = nullptr;
    // Seeking LS_NEXT from the last element succeeds and clears the cursor; that is what ends this
    // loop.
    for (lsSeek(list, LS_FIRST); lsHasCurrent(list); lsSeek(list, LS_NEXT)) {
        EXPECT_EQ(lsGet(list, LS_CURRENT, &e), 0);
        out.push_back(V(e));
    }
    return out;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns a list.
LS* listOf(std::initializer_list<int> values, LS_FREE free = nullptr)
{
    LS* list = lsCBNew(free);
    for (int v : values) EXPECT_EQ(lsAdd(list, LS_LAST, E(v)), 0);
    return list;
}

// The list the free callback is watching, and what it saw.
LS* watched = nullptr;
// Grows in callback order across tests until cleared, so tests can check which elements were freed
// and also in what order.
std::vector<int> freedElements;
void noteFree(void* e)
{
    freedElements.push_back(V(e));
    // With watched null the callback only records. That is needed while a list is being destroyed,
    // when its nodes must not be walked.
    if (watched) {
        // The element has already left the list when its callback runs.
        for (LSNODE* n = watched->first; n; n = n->next) EXPECT_NE(n->element, e);
    }
}

// Reads the cursor fields without a list call, so looking cannot move the cursor. Index 0 means
// there is no current element, and the node is then not touched.
void* cur(LS* list) { return list->cursorIndex ? list->cursorNode->element : nullptr; }

// The behaviour of a plain list, written straight from the rules of
// positions and cursor, for the randomised comparison.
struct Model {
    std::vector<int> v;
    // 1-based like the list's positions, 0 for none; the current element is v[cursor - 1].
    int cursor = 0;

    int n() const { return static_cast<int>(v.size()); }

    // Turns a position into a 1-based index in k, which is set only when 0 is returned. Otherwise
    // 100 is a bad position, 102 an empty list and 105 a relative position without a cursor. The
    // order of the checks matters: position 0 on an empty list gives 100, not 102.
    int locate(int pos, int* k) const
    {
        if (pos == 0 || pos <= LS_SORTED) return 100;
        if (v.empty()) return 102;
        switch (pos) {
        case LS_FIRST: *k = 1; return 0;
        case LS_LAST: *k = n(); return 0;
        case LS_CURRENT:
            if (!cursor) return 105;
            *k = cursor;
            return 0;
        case LS_PREV:
            if (!cursor) return 105;
            if (cursor == 1) return 100;
            *k = cursor - 1;
            return 0;
        case LS_NEXT:
            if (!cursor) return 105;
            if (cursor == n()) return 100;
            *k = cursor + 1;
            return 0;
        default:
            if (pos > n()) return 100;
            *k = pos;
            return 0;
        }
    }
    // Cannot use locate, since adding allows one position more: with 3 elements, 4 appends and 5
    // gives 100. On an empty list 1 works and 2 gives 102.
    int add(int pos, int e)
    {
        if (pos == 0 || pos <= LS_SORTED) return 100;
        if ((pos == LS_CURRENT || pos == LS_PREV || pos == LS_NEXT) && !cursor) return 105;
        if (pos > n() + 1) return v.empty() ? 102 : 100;
        // The 0-based place to insert before. LS_CURRENT and LS_PREV mean the same here, just
        // before the current element; LS_NEXT means just after it.
        int i = pos == LS_FIRST                         ? 0
                : pos == LS_LAST                        ? n()
                : (pos == LS_CURRENT || pos == LS_PREV) ? cursor - 1
                : pos == LS_NEXT                        ? cursor
                                                        : pos - 1;
        v.insert(v.begin() + i, e);
        // Keeps the cursor on its element, not on its number. With the cursor at 2, inserting at
        // index 1 moves it to 3, while index 2 lies behind the element and leaves it at 2.
        if (cursor && i < cursor) cursor++;
        return 0;
    }
    // A successful get moves the cursor to the element read; a refused one leaves it alone.
    int get(int pos, int* e)
    {
        int k = 0;
        int rc = locate(pos, &k);
        if (rc) return rc;
        cursor = k;
        *e = v[k - 1];
        return 0;
    }
    int seek(int pos)
    {
        // Running off either end is a success that clears the cursor, unlike in get. On an empty
        // list LS_NEXT also lands here, as cursor and count are both 0, whereas LS_PREV falls
        // through to get and returns 102.
        if (((pos == LS_FIRST || pos == LS_LAST) && v.empty()) || (pos == LS_NEXT && cursor == n()) ||
            (pos == LS_PREV && cursor == 1)) {
            cursor = 0;
            return 0;
        }
        int e;
        return get(pos, &e);
    }
    int remove(int pos, int* e)
    {
        // Tested before the position, so even an invalid position gives 102 on an empty list;
        // locate alone would answer 100.
        if (v.empty()) return 102;
        int k = 0;
        int rc = locate(pos, &k);
        if (rc) return rc;
        *e = v[k - 1];
        v.erase(v.begin() + (k - 1));
        // Removing the current element leaves no cursor rather than passing it to a neighbour;
        // removing an earlier one lowers the number so the cursor stays on its element.
        if (k == cursor)
            cursor = 0;
        else if (k < cursor)
            cursor--;
        return 0;
    }
};

}  // namespace

TEST(Ls, RandomisedAgainstModel)
{
    // The fixed seed repeats the same sequence on every run, so a step number in a failure message
    // can be reached again.
    std::mt19937 rng(99);
    LS* list = lsCBNew(noteFree);
    watched = list;
    freedElements.clear();
    Model m;
    int next = 1;
    for (int step = 0; step < 40000; step++) {
        // Positions: the codes, a few invalid ones and numbers around the ends.
        int pick = rng() % 14;
        // Numbers run from 1 to count + 3. With 3 elements that is 1 to 6: 4 is valid only for
        // adding, 5 and 6 are refused throughout.
        int pos = pick < 7    ? -static_cast<int>(pick)  // 0 .. -6
                  : pick == 7 ? -7
                              : 1 + static_cast<int>(rng() % (m.n() + 3));
        int op = rng() % 10;
        if (op < 4) {
            int rc = lsAdd(list, pos, E(next));
            ASSERT_EQ(rc, m.add(pos, next)) << "add at " << pos << " step " << step;
            // Raised after a refused add too, so no value is used twice. noteFree depends on this:
            // a second copy of a removed value still in the list would look like an element that
            // had not left.
            next++;
        } else if (op < 6) {
            int want = 0, got;
            // A value no step adds, so the check below proves that a refused get overwrites the
            // result with null.
            void* e = E(12345);
            int rc = lsGet(list, pos, &e);
            got = V(e);
            ASSERT_EQ(rc, m.get(pos, &want)) << "get " << pos;
            ASSERT_EQ(got, rc ? 0 : want);
        } else if (op < 8) {
            ASSERT_EQ(lsSeek(list, pos), m.seek(pos)) << "seek " << pos;
        } else {
            int want = 0;
            size_t before = freedElements.size();
            int rc = lsRemove(list, pos);
            ASSERT_EQ(rc, m.remove(pos, &want)) << "remove " << pos;
            if (!rc) {
                // Exactly one callback per removal, with the removed element as its argument.
                ASSERT_EQ(freedElements.size(), before + 1);
                ASSERT_EQ(freedElements.back(), want);
            }
        }
        ASSERT_EQ(lsCount(list), m.n());
        ASSERT_EQ(lsIndex(list), m.cursor) << "step " << step;
        if (m.cursor) {
            ASSERT_EQ(V(cur(list)), m.v[m.cursor - 1]);
        }
        // Comparing the whole list costs time in proportion to its length, so it is done only now
        // and then. The backward pass checks the prev links, which contents never follows.
        if (step % 53 == 0) {
            ASSERT_EQ(contents(list), m.v);
            std::vector<int> back;
            for (LSNODE* n = list->last; n; n = n->prev) back.insert(back.begin(), V(n->element));
            ASSERT_EQ(back, m.v);
        }
    }
    watched = nullptr;
    lsDestroy(list);
}

TEST(Ls, EdgeCasesOfPositionsAndCursor)
{
    LS* list = lsNew();
    void* e = E(7);
    EXPECT_EQ(lsSeek(list, LS_FIRST), 0);
    EXPECT_FALSE(lsHasCurrent(list));
    EXPECT_EQ(lsGet(list, LS_CURRENT, &e), 102);
    // The refused lsGet replaced the 7 set above with null.
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(lsRemove(list, LS_FIRST), 102);
    EXPECT_EQ(lsAdd(list, 2, E(1)), 102);
    EXPECT_EQ(lsAdd(list, LS_SORTED, E(1)), 100);
    EXPECT_EQ(lsAdd(list, LS_CURRENT, E(1)), 105);
    EXPECT_EQ(lsAdd(list, -7, E(1)), 100);
    EXPECT_EQ(lsCount(list), 0);
    lsDestroy(list);

    list = listOf({1, 2, 3});
    EXPECT_EQ(walk(list), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(lsHasCurrent(list));
    EXPECT_EQ(lsError(), 0);
    // Insert at the current element 2: the new one becomes element 2.
    lsGet(list, 2, &e);
    EXPECT_EQ(lsAdd(list, LS_CURRENT, E(9)), 0);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 9, 2, 3}));
    EXPECT_EQ(lsIndex(list), 3);
    EXPECT_EQ(V(cur(list)), 2);
    // Position 2 while the cursor is on element 3 of 4.
    lsGet(list, 3, &e);
    lsRemove(list, LS_LAST);
    lsAdd(list, LS_LAST, E(4));
    lsGet(list, 3, &e);
    // Position 2 lies before the cursor at 3, so the cursor becomes 4 and still points at element
    // 2.
    EXPECT_EQ(lsAdd(list, 2, E(8)), 0);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 8, 9, 2, 4}));
    EXPECT_EQ(lsIndex(list), 4);
    // count + 2 is refused and changes nothing.
    EXPECT_EQ(lsAdd(list, 7, E(5)), 100);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 8, 9, 2, 4}));
    EXPECT_EQ(lsIndex(list), 4);
    // Removing LS_PREV keeps the cursor on its element.
    EXPECT_EQ(lsRemove(list, LS_PREV), 0);
    EXPECT_EQ(lsIndex(list), 3);
    EXPECT_EQ(V(cur(list)), 2);
    EXPECT_EQ(lsRemove(list, LS_CURRENT), 0);
    EXPECT_FALSE(lsHasCurrent(list));
    lsSeek(list, LS_LAST);
    // At the last element LS_NEXT is a bad position for removing, yet the same code in lsSeek
    // below succeeds and clears the cursor.
    EXPECT_EQ(lsRemove(list, LS_NEXT), 100);
    EXPECT_EQ(lsSeek(list, LS_NEXT), 0);
    EXPECT_FALSE(lsHasCurrent(list));
    // Starting index at -1 shows that the 0 expected below was really written.
    int count = 0, index = -1;
    lsGetCount(list, &count);
    lsIndexGet(list, &index);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(lsContains(list, E(4)));
    EXPECT_FALSE(lsContains(list, E(2)));
    lsDestroy(list);
    EXPECT_EQ(lsDestroy(nullptr), 0);
}

TEST(Ls, FreeCallbackRunsAfterTheElementLeft)
{
    freedElements.clear();
    LS* list = listOf({1, 2, 3, 4}, noteFree);
    watched = list;
    EXPECT_EQ(lsRemove(list, 2), 0);
    // A null callback given here overrides the list's own: element 1 leaves the list without
    // reaching noteFree, so only 2 has been recorded.
    EXPECT_EQ(lsCBRemove(list, LS_FIRST, nullptr), 0);
    EXPECT_EQ(freedElements, std::vector<int>{2});
    // The lambda captures nothing, so it can be passed as a plain function pointer; it reaches the
    // list through watched instead.
    lsApply(list, [](void* e) {
        // Removing the element being visited is allowed.
        if (V(e) == 3) {
            lsSeek(watched, LS_FIRST);
            lsRemove(watched, LS_CURRENT);
        }
    });
    EXPECT_EQ(contents(list), std::vector<int>{4});
    watched = nullptr;
    lsDestroy(list);
    EXPECT_EQ(freedElements, (std::vector<int>{2, 3, 4}));
}

TEST(Ls, CompareListRefusesDuplicatesAndBadPositionsCleanly)
{
    freedElements.clear();
    LS* list = lsCMPNew(lsCBCompare, noteFree, 0);
    // a and a2 hold equal text at different addresses, so the refusal below shows that elements
    // are compared by text. Being arrays on the stack, they must never reach a callback that
    // releases memory.
    char a[] = "a", b[] = "b", a2[] = "a", c[] = "c";
    ASSERT_EQ(lsAdd(list, LS_LAST, a), 0);
    ASSERT_EQ(lsAdd(list, LS_LAST, b), 0);
    // A duplicate goes to the free callback: the list owns it either way.
    EXPECT_EQ(lsAdd(list, LS_FIRST, a2), 101);
    // Only the number of calls is checked, because V cuts a real pointer down to an int.
    ASSERT_EQ(freedElements.size(), 1u);
    EXPECT_EQ(lsCount(list), 2);
    // A bad position neither links nor indexes the element, nor frees it.
    EXPECT_EQ(lsAdd(list, 9, c), 100);
    EXPECT_EQ(lsAdd(list, LS_NEXT, c), 105);
    EXPECT_EQ(freedElements.size(), 1u);
    EXPECT_FALSE(lsContains(list, "c"));
    EXPECT_EQ(lsAdd(list, LS_LAST, c), 0);
    EXPECT_TRUE(lsContains(list, "c"));
    EXPECT_EQ(lsCount(list), 3);
    EXPECT_EQ(lsRemove(list, LS_FIRST), 0);
    EXPECT_FALSE(lsContains(list, "a"));
    EXPECT_EQ(lsAdd(list, LS_FIRST, a2), 0);  // gone from the index as well
    lsCBDestroy(list, nullptr);
}

TEST(Ls, SortedListPlacesInCompareOrder)
{
    LS* list = nullptr;
    ASSERT_EQ(lsCMPCreate(lsCBCompare, nullptr, 1, &list), 0);
    const char* words[] = {"m", "c", "x", "a", "p"};
    // A sorted list chooses the place itself, so a position other than LS_SORTED is refused here.
    EXPECT_EQ(lsAdd(list, LS_LAST, const_cast<char*>("q")), 100);
    lsAdd(list, LS_SORTED, const_cast<char*>(words[0]));
    lsGet(list, LS_FIRST, nullptr);  // cursor on "m"
    // The cursor follows "m" as words land before it: "c" moves it from 1 to 2, "x" goes behind,
    // "a" makes it 3, and "p" again goes behind.
    for (int i = 1; i < 5; i++) ASSERT_EQ(lsAdd(list, LS_SORTED, const_cast<char*>(words[i])), 0);
    std::string order;
    for (LSNODE* n = list->first; n; n = n->next) order += static_cast<char*>(n->element);
    EXPECT_EQ(order, "acmpx");
    EXPECT_EQ(lsIndex(list), 3);
    EXPECT_STREQ(static_cast<char*>(cur(list)), "m");
    lsDestroy(list);
}

TEST(Ls, MoveAndTransferKeepWhatTheTargetRefuses)
{
    freedElements.clear();
    LS* src = lsCMPNew(lsCBCompare, noteFree, 0);
    LS* dst = lsCMPNew(lsCBCompare, noteFree, 0);
    char a[] = "a", b[] = "b", c[] = "c", b2[] = "b";
    lsAdd(src, LS_LAST, a);
    lsAdd(src, LS_LAST, b);
    lsAdd(src, LS_LAST, c);
    lsAdd(dst, LS_LAST, b2);
    lsGet(src, LS_LAST, nullptr);  // cursor on "c"
    // "b" exists in the target: it stays in the source, nothing is freed.
    EXPECT_EQ(lsMove(src, 2, dst, LS_LAST), 101);
    EXPECT_EQ(lsCount(src), 3);
    EXPECT_TRUE(lsContains(src, "b"));
    EXPECT_EQ(lsIndex(src), 3);
    EXPECT_TRUE(freedElements.empty());
    // A bad target position likewise.
    EXPECT_EQ(lsMove(src, LS_FIRST, dst, 5), 100);
    EXPECT_EQ(lsCount(src), 3);
    // The target held only "b", so position 5 was out of reach, while LS_FIRST puts "a" before it.
    EXPECT_EQ(lsMove(src, LS_FIRST, dst, LS_FIRST), 0);
    EXPECT_FALSE(lsContains(src, "a"));
    EXPECT_TRUE(lsContains(dst, "a"));
    EXPECT_FALSE(lsHasCurrent(src));  // the cursor left with the element
    // Transfer stops at "b" and keeps it and the rest.
    EXPECT_EQ(lsTransfer(src, dst, LS_LAST), 101);
    EXPECT_EQ(lsCount(src), 2);
    EXPECT_EQ(lsCount(dst), 2);
    EXPECT_TRUE(freedElements.empty());
    lsCBDestroy(src, nullptr);
    lsCBDestroy(dst, nullptr);

    LS* x = listOf({1, 2});
    LS* y = listOf({3});
    EXPECT_EQ(lsAppendMove(x, y), 0);
    EXPECT_EQ(contents(x), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lsCount(y), 0);
    EXPECT_EQ(lsMove(x, 1, x, LS_LAST), 0);  // within one list
    EXPECT_EQ(contents(x), (std::vector<int>{2, 3, 1}));
    // Each element in turn is put at position 1, so the order is reversed: 2, then 3 2, then 1 3
    // 2.
    EXPECT_EQ(lsTransfer(x, y, 1), 0);
    EXPECT_EQ(contents(y), (std::vector<int>{1, 3, 2}));
    lsDestroy(x);
    lsDestroy(y);
}

TEST(Ls, CopiesAndAppendedListsNeverOwnSharedElements)
{
    freedElements.clear();
    LS* list = listOf({1, 2, 3}, noteFree);
    LS* shared = nullptr;
    // Without a copy function both lists point at the same elements, so the new one gets no free
    // callback; otherwise destroying both would free each element twice.
    ASSERT_EQ(lsCopy(list, nullptr, &shared), 0);
    EXPECT_EQ(contents(shared), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shared->freeFn, nullptr);
    lsDestroy(shared);
    EXPECT_TRUE(freedElements.empty());
    LS* copied = nullptr;
    lsCopy(
        list, [](void* e, void** out) { *out = E(V(e) * 10); }, &copied);
    EXPECT_EQ(contents(copied), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(copied->freeFn, noteFree);
    // The copy inherited noteFree; the null callback keeps its elements out of the record, which
    // is expected to be still empty further down.
    lsCBDestroy(copied, nullptr);
    LS* none = listOf({});
    // lsCopy of a null list sets its result to null without destroying what was there, so a second
    // pointer is kept to destroy the old list.
    LS* keep = none;
    lsCopy(nullptr, nullptr, &none);
    lsDestroy(keep);
    EXPECT_EQ(none, nullptr);

    // Appending shared elements to a compare list skips its duplicates
    // without handing them to the free callback.
    LS* cmp = lsCMPNew(lsCBComparePtr, noteFree, 0);
    lsAdd(cmp, LS_LAST, E(2));
    EXPECT_EQ(lsAppendList(cmp, list), 0);
    EXPECT_EQ(contents(cmp), (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(freedElements.empty());
    lsCBDestroy(cmp, nullptr);
    // Appending a list to itself must stop after the elements it had at the start, or it would
    // chase its own growing end.
    EXPECT_EQ(lsAppendList(list, list), 0);
    EXPECT_EQ(contents(list), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    LS* flat = lsShallowCopy(list);
    EXPECT_EQ(contents(flat), contents(list));
    lsDestroy(flat);
    // Each element is now linked twice, so the list's own callback would be given each of them
    // twice.
    lsCBDestroy(list, nullptr);
}

TEST(Ls, PlainSetOperations)
{
    LS* a = listOf({1, 2, 3, 2});
    LS* b = listOf({4, 2, 5, 1});
    LS* u = lsUnion(a, b);
    LS* i = lsIntersect(a, b);
    LS* d = lsDifference(a, b);
    LS* d0 = lsDifference(a, nullptr);
    LS* i0 = lsIntersect(a, nullptr);
    // Results follow the order of the first list, then the second. The repeated 2 in the first
    // appears once in the union and the intersection, but a difference with null keeps both.
    EXPECT_EQ(contents(u), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(contents(i), (std::vector<int>{1, 2}));
    EXPECT_EQ(contents(d), (std::vector<int>{3}));
    EXPECT_EQ(contents(d0), (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(lsCount(i0), 0);
    for (LS* l : {a, b, u, i, d, d0, i0}) lsDestroy(l);
}

namespace {
// The words are allocated copies because lsCBFree releases them with the list; string literals
// could not be passed directly.
LS* wordList(std::initializer_list<const char*> words)
{
    LS* l = lsCMPNew(lsCBCompare, lsCBFree, 0);
    for (const char* w : words) lsAdd(l, LS_LAST, memStr(w, "test"));
    return l;
}
// Gives the result list words of its own. Sharing them would release the same word twice, as the
// result also frees with lsCBFree.
void copyWord(void* e, void** out) { *out = memStr(static_cast<char*>(e), "test"); }
std::string words(LS* l)
{
    std::string s;
    for (LSNODE* n = l->first; n; n = n->next) s += static_cast<char*>(n->element);
    return s;
}
}  // namespace

TEST(Ls, CompareSetOperations)
{
    LS* a = wordList({"x", "y", "z"});
    LS* b = wordList({"y", "w"});
    LS* out = nullptr;
    // The 0 leaves both operands alive, which lets the same two lists serve the following
    // operations.
    ASSERT_EQ(lsCMPUnion(a, b, 0, copyWord, &out), 0);
    EXPECT_EQ(words(out), "xyzw");
    lsDestroy(out);
    ASSERT_EQ(lsCMPIntersect(a, b, 0, copyWord, &out), 0);
    EXPECT_EQ(words(out), "y");
    lsDestroy(out);
    ASSERT_EQ(lsCMPDifference(a, b, 0, copyWord, &out), 0);
    EXPECT_EQ(words(out), "xz");
    EXPECT_EQ(out->freeFn, lsCBFree);
    lsDestroy(out);
    // Without a copy or a compare the operations refuse.
    LS* plain = lsNew();
    EXPECT_EQ(lsCMPUnion(a, b, 0, nullptr, &out), 103);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(lsCMPDifference(a, plain, 0, copyWord, &out), 103);
    EXPECT_EQ(lsCMPRetain(a, plain), 103);
    lsDestroy(plain);
    LS* c = wordList({"z", "q"});
    ASSERT_EQ(lsCMPIntersect(b, c, 1, copyWord, &out), 0);  // destroys b and c
    // No common word gives an empty list rather than null, so it can be read and must still be
    // destroyed.
    EXPECT_EQ(words(out), "");
    lsDestroy(out);
    ASSERT_EQ(lsCMPRetain(a, wordList({"y", "q"})), 0);
    EXPECT_EQ(words(a), "y");
    EXPECT_FALSE(lsContains(a, "x"));
    lsDestroy(a);
}

TEST(LsDeathTest, UseAfterTheLastFinishEndsTheProcess)
{
    // The block runs in a child process, so the module stays started in this one. EXPECT_DEATH
    // matches standard error only, hence the redirection before the abort.
    EXPECT_DEATH(
        {
            kwfs::stdoutToStderr();
            lsFinish();
            lsNew();
        },
        "Aborting in module LS on internal error '1'");
    // Raising and lowering again works, and finishing the module does not
    // finish the symbol tables it never started.
    lsInit();
    // Undoes just the lsInit above; one more would end the module for the rest of the test
    // program.
    lsFinish();
}
