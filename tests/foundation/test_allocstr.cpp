/*
 * Checks growable strings and the operations on plain heap texts by comparing capacities, returned
 * pointers and final contents. Growable strings are built up by appends and prepends, then turned
 * into a plain text by allocstrDecode. That text goes to take, which copies and frees it, so it
 * must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/allocstr.h"
#include "foundation/mem.h"

namespace {

// Consumes s: the caller may not free or read it again. A null shows up as <null>, distinct from
// an empty text.
std::string take(char* s)
{
    std::string out = s ? s : "<null>";
    memFree(s, "test");
    return out;
}

TEST(Allocstr, GrowsByATenthOrByTen)
{
    ALLOCSTR* s = allocstrNew();
    EXPECT_EQ(s->capacity, 10u);
    std::vector<size_t> capacities;
    std::string want;
    for (int i = 0; i < 40; ++i) {
        char c = static_cast<char>('a' + i % 26);
        want += c;
        EXPECT_EQ(allocstrAppendChar(s, c), want.size());
        if (capacities.empty() || capacities.back() != s->capacity) capacities.push_back(s->capacity);
    }
    // Each new capacity is the need plus ten: 11 gives 21, 22 gives 32 and 33 gives 43, which
    // still holds the final 41 bytes.
    EXPECT_EQ(capacities, (std::vector<size_t>{10, 21, 32, 43}));
    // Ten characters fit in 11 bytes with the NUL: growth came with the tenth.
    // A need of 110 bytes grows by a tenth.
    allocstrAppend(s, std::string(69, 'x').c_str());  // length 109, need 110
    want += std::string(69, 'x');
    // The need of 110 plus its tenth, 11, makes 121.
    EXPECT_EQ(s->capacity, 121u);
    EXPECT_EQ(take(allocstrDecode(s)), want);
}

TEST(Allocstr, TenthCharacterGrows)
{
    ALLOCSTR* s = allocstrNew();
    allocstrAppend(s, "123456789");
    EXPECT_EQ(s->capacity, 10u);
    allocstrAppendChar(s, '0');
    EXPECT_EQ(s->capacity, 21u);
    EXPECT_EQ(take(allocstrDecode(s)), "1234567890");
}

TEST(Allocstr, PrependAppendConcat)
{
    ALLOCSTR* s = allocstrNew();
    allocstrAppend(s, "middle");
    allocstrPrepend(s, "front-");  // does not fit: new buffer
    allocstrPrependChar(s, '[');
    // The count of 4 takes only "-end" and leaves the XXX behind.
    allocstrAppendN(s, "-endXXX", 4);
    allocstrAppendChar(s, ']');
    allocstrAppendLong(s, -42);
    // Appending null leaves the text as it was.
    allocstrAppend(s, nullptr);
    ALLOCSTR* t = allocstrNew();
    allocstrAppend(t, "ab");
    allocstrPrepend(t, "x");  // fits: moved up in place
    EXPECT_EQ(allocstrConcat(s, t), s);
    EXPECT_EQ(take(allocstrDecode(s)), "[front-middle-end]-42xab");

    ALLOCSTR* empty = allocstrNew();
    EXPECT_EQ(take(allocstrDecode(empty)), "");
    EXPECT_EQ(allocstrDecode(nullptr), nullptr);
}

TEST(Allocstr, StaticFormats)
{
    EXPECT_STREQ(allocstrFormatDouble(0.5), "0.5");
    EXPECT_STREQ(allocstrFormatDouble(1e20), "1e+20");
    EXPECT_STREQ(allocstrFormatULong(4294967295UL), "4294967295");
}

TEST(Allocstr, PlainTextOperations)
{
    char* t = nullptr;
    allocstrTextAppend(&t, "abc");
    EXPECT_STREQ(t, "abc");
    allocstrTextAppendN(&t, "defgh", 2);
    allocstrTextAppendChar(&t, '!');
    // Prepending may move the text, so the returned pointer must equal the updated t.
    char* r = allocstrTextPrepend(&t, ">> ");
    EXPECT_EQ(r, t);
    EXPECT_EQ(take(t), ">> abcde!");

    char* u = nullptr;
    allocstrTextAppendChar(&u, 'x');
    EXPECT_EQ(take(u), "x");
    char* v = nullptr;
    // Even a null prefix on a null text yields an allocated empty text.
    allocstrTextPrepend(&v, nullptr);
    EXPECT_EQ(take(v), "");
    char* w = nullptr;
    allocstrTextAppendN(&w, "ab", 10);  // n beyond the text stops at its end
    EXPECT_EQ(take(w), "ab");
}

}  // namespace
