/*
 * Pins down the numbering of kinds and the lookups over it, since names and numbers are relied on
 * outside the table. Codes 1 to 42 are references, laid out as odd and even pairs, 50 to 148 are
 * entities with four holes, and 250 to 253 are attributes. Each test feeds literal codes to the
 * lookup functions and compares the answers, so the tests need no database and no order among
 * themselves.
 */
#include "database/kdbkind.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// The short name drops details such as direction, access and constness, so several codes may share
// one: 5 "Call" and 6 "Callby" both shorten to "Call". Only the long name identifies a code.
struct NameCase {
    int code;
    const char* name;
    const char* shortname;
};

// Names are an interface (view configurations match their words), so a
// sample across every range is checked verbatim.
const NameCase nameCases[] = {
    {1, "Asm Call", "Asm Call"},
    {2, "Asm Callby", "Asm Call"},
    {5, "Call", "Call"},
    {6, "Callby", "Call"},
    {8, "Class Declarein", "Declare"},
    {17, "Inactive Call", "Inactive Call"},
    {18, "Inactive Callby", "Inactive Call"},
    {22, "Includeby", "Include"},
    {26, "Private Derive", "Private"},
    {33, "Typed", "Type"},
    {34, "Typedby", "Type"},
    {41, "Virtual Public Base", "Virtual Public"},
    {42, "Virtual Public Derive", "Virtual Public"},
    {50, "Abstract Class Type", "Class"},
    {53, "Code File", "File"},
    {55, "Enumerator Object", "Enumerator"},
    {57, "Function", "Function"},
    {59, "Header File", "File"},
    {66, "Private Member Const Function Pure", "Member Function"},
    {74, "Project Macro", "Macro"},
    {95, "Static Function", "Function"},
    {104, "Unknown Member", "Member"},
    {108, "UnknownUnionType", "Union"},
    {124, "Unnamed Union Type", "Union"},
    {126, "Unresolved Class Type", "Class"},
    {129, "Unresolved Header File", "File"},
    {131, "Unresolved Private Member Const Function", "Member Function"},
    {132, "Unresolved Private Member Const Function Pure", "Member Function"},
    {133, "Unresolved Private Member Function", "Member Function"},
    {134, "Unresolved Private Member Function Pure", "Member Function"},
    {135, "Unresolved Private Member Object", "Member Object"},
    {136, "Unresolved Protected Member Const Function", "Member Function"},
    {137, "Unresolved Protected Member Const Function Pure", "Member Function"},
    {138, "Unresolved Protected Member Function", "Member Function"},
    {139, "Unresolved Protected Member Function Pure", "Member Function"},
    {140, "Unresolved Protected Member Object", "Member Object"},
    {144, "Unresolved Public Member Function", "Member Function"},
    {148, "Unresolved Union Type", "Union"},
    {250, "Fullname", "Fullname"},
    {251, "Kind", "Kind"},
    {252, "Name", "Name"},
    {253, "Type", "Type"},
};

TEST(KdbKind, NamesOfSampledCodes)
{
    for (const NameCase& c : nameCases) {
        EXPECT_STREQ(c.name, kdbKindName(c.code)) << c.code;
        EXPECT_STREQ(c.shortname, kdbKindShortname(c.code)) << c.code;
    }
}

TEST(KdbKind, CodesWithoutKindHaveEmptyNames)
{
    // These are the codes just outside each range, the four holes within 50 to 148, and values far
    // away on both sides. The answer must be an empty string rather than null, because
    // EXPECT_STREQ does not take null and "" as equal.
    const int codes[] = {-1, 0, 43, 49, 56, 125, 127, 143, 149, 249, 254, 255, 256, 100000};
    for (int code : codes) {
        EXPECT_STREQ("", kdbKindName(code)) << code;
        EXPECT_STREQ("", kdbKindShortname(code)) << code;
    }
}

TEST(KdbKind, EveryRangeIsFullyNamed)
{
    // Collects the long names of both ranges, so that a name used twice shows up as a smaller set.
    // Codes 50 to 148 are 99 numbers, less four holes, which gives the 95 added to 42 below.
    std::set<std::string> longNames;
    for (int code = 1; code <= 42; ++code) {
        EXPECT_STRNE("", kdbKindName(code)) << code;
        longNames.insert(kdbKindName(code));
        // Both members of a pair share their short name.
        EXPECT_STREQ(kdbKindShortname(code), kdbKindShortname(kdbKindReverse(code))) << code;
    }
    for (int code = 50; code <= 148; ++code) {
        bool none = code == 56 || code == 125 || code == 127 || code == 143;
        // Comparing two truth values checks both directions at once: a hole must have no name, and
        // every other code must have one.
        EXPECT_EQ(none, kdbKindName(code)[0] == '\0') << code;
        if (!none) longNames.insert(kdbKindName(code));
    }
    // Long names are distinct: a reader may map them back to codes.
    EXPECT_EQ(42u + 95u, longNames.size());
}

TEST(KdbKind, ReversePairs)
{
    // An odd code pairs with the next one and an even code with the one before. Codes outside 1 to
    // 42 have no partner and come back unchanged, as 50, 0 and 43 do.
    EXPECT_EQ(42, kdbKindReverse(41));
    EXPECT_EQ(41, kdbKindReverse(42));
    EXPECT_EQ(2, kdbKindReverse(1));
    EXPECT_EQ(6, kdbKindReverse(KDB_REF_CALL));
    EXPECT_EQ(KDB_REF_CALL, kdbKindReverse(KDB_REF_CALLBY));
    EXPECT_EQ(50, kdbKindReverse(50));
    EXPECT_EQ(0, kdbKindReverse(0));
    EXPECT_EQ(43, kdbKindReverse(43));
    for (int code = 1; code <= 42; ++code) EXPECT_EQ(code, kdbKindReverse(kdbKindReverse(code))) << code;
}

TEST(KdbKind, IsReverse)
{
    EXPECT_EQ(0, kdbKindIsReverse(1));
    EXPECT_EQ(1, kdbKindIsReverse(2));
    EXPECT_EQ(0, kdbKindIsReverse(41));
    EXPECT_EQ(1, kdbKindIsReverse(42));
    // The result is not a plain truth value: a code outside the pairs is returned as it is, so 57
    // gives 57. Compare with 1 to ask for a reverse reference.
    EXPECT_EQ(43, kdbKindIsReverse(43));
    EXPECT_EQ(0, kdbKindIsReverse(0));
    EXPECT_EQ(57, kdbKindIsReverse(57));
}

TEST(KdbKind, Resolved)
{
    // Each row is an unresolved code and its resolved counterpart, as 129 "Unresolved Header File"
    // and 59 "Header File".
    const int pairs[][2] = {{126, 52}, {128, 57}, {129, 59}, {130, 58}, {131, 65}, {135, 70}, {136, 76}, {140, 81},
                            {141, 86}, {142, 87}, {144, 89}, {145, 90}, {146, 91}, {147, 96}, {148, 98}};
    for (const auto& p : pairs) EXPECT_EQ(p[1], kdbKindResolved(p[0])) << p[0];
    // Codes that are not unresolved map to themselves, including the holes 127 and 143 and 149
    // just past the end.
    const int same[] = {0, 5, 57, 99, 108, 127, 143, 149, 250};
    for (int code : same) EXPECT_EQ(code, kdbKindResolved(code)) << code;
}

TEST(KdbKind, Categories)
{
    // Category 7 takes the references, attributes, holes and unknown numbers, but also a named
    // entity, 104 "Unknown Member".
    const int cases[][2] = {{50, 0},  {53, 1},  {54, 5},  {55, 2},  {57, 3},  {58, 6},  {60, 4},  {99, 0},  {102, 3},
                            {104, 7}, {106, 0}, {107, 5}, {108, 5}, {127, 7}, {129, 1}, {146, 6}, {148, 0}, {56, 7},
                            {125, 7}, {143, 7}, {0, 7},   {5, 7},   {149, 7}, {250, 7}, {-3, 7}};
    for (const auto& c : cases) EXPECT_EQ(c[1], kdbKindCategory(c[0])) << c[0];
}

TEST(KdbKind, EnumeratorsMatchCodes)
{
    EXPECT_EQ(53, KDB_ENT_CODE_FILE);
    EXPECT_EQ(95, KDB_ENT_STATIC_FUNCTION);
    EXPECT_EQ(17, KDB_REF_INACTIVE_CALL);
    EXPECT_EQ(108, KDB_ENT_UNKNOWN_UNION_TYPE);
    EXPECT_EQ(253, KDB_ATTR_TYPE);
    // Metrics are numbered apart from kinds: 16 is a reference code as well.
    EXPECT_EQ(16, KDB_METRIC_LINES_COMMENT);
}

}  // namespace
