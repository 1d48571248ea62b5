// Kind code tables. Everything here is fixed in the program; the names are
// copied verbatim because view configurations select kinds by their words.
#include "database/kdbkind.h"

#include <array>
#include <bitset>
#include <initializer_list>

namespace {

// Maps integer kind codes to their names, short names, categories and resolved counterparts, and
// answers whether a code belongs to one of a fixed group of kinds. Two structures do the work,
// both built on first use and read-only afterwards: a pointer table indexed by code, which serves
// the name, resolved and category lookups, and an array of bitsets indexed by set number, which
// serves the membership tests. The reverse-reference functions use neither and rely on the
// numbering alone. Unknown codes get a fallback result instead of an error, so callers can pass
// any integer.
struct KindRow {
    // Doubles as the slot number in KindTable, so it must lie in 0 to 255 and be unique among the
    // rows. The numbers are written out here while the sets further down use the KDB_ENT_ and
    // KDB_REF_ constants, so a row and its constant have to agree; nothing in the program checks
    // that.
    int code;
    // Full wording of the kind, for example "Public Member Const Function" for 86. It points at a
    // string literal, so the text lives as long as the program and must not be freed. Because view
    // configurations match on these words, changing a spelling here changes what they select.
    const char* name;
    // Coarser label shared by several kinds. Both directions of a reference have the same one, so
    // 5 "Call" and 6 "Callby" both give "Call", and 33 "Typed" and 34 "Typedby" both give "Type".
    // Access, constness and purity are dropped for members: 65, 79 and 90 are all "Member
    // Function". It therefore cannot be turned back into a code.
    const char* shortname;
    // Small group number, 0 to 7 in the rows below. Function rows carry 3, macro rows 4, file rows
    // 1, and the enumerator has 2 to itself, apart from the other objects, which carry 6.
    // Reference rows carry 7. kdbKindCategory hands the number out unchanged, so it has to stay in
    // step with the KDB_CATEGORY_ constants.
    int category;
    // Code of the kind this one stands for once its definition is known. Rows whose name begins
    // with "Unresolved" point at the matching ordinary kind, for example 129 "Unresolved Header
    // File" at 59 "Header File"; the other rows hold their own code. The targets point at
    // themselves, so one lookup is enough and no chain has to be followed.
    int resolved;
};

// One row per known code. The rows are in ascending order for the reader; lookup goes through
// KindTable and would work in any order. The numbering has gaps, such as 0, 43 to 49, 56, 125, 143
// and 149 to 249, and codes in them have no row. Codes 1 to 42 come in pairs, the forward
// reference on the odd number and its reverse on the following even one, and kdbKindReverse
// depends on that layout.
const KindRow kindRows[] = {
    {1, "Asm Call", "Asm Call", 7, 1},
    {2, "Asm Callby", "Asm Call", 7, 2},
    {3, "Asm Use", "Asm Use", 7, 3},
    {4, "Asm Useby", "Asm Use", 7, 4},
    {5, "Call", "Call", 7, 5},
    {6, "Callby", "Call", 7, 6},
    {7, "Class Declare", "Declare", 7, 7},
    {8, "Class Declarein", "Declare", 7, 8},
    {9, "Class Define", "Define", 7, 9},
    {10, "Class Definein", "Define", 7, 10},
    {11, "Declare", "Declare", 7, 11},
    {12, "Declarein", "Declare", 7, 12},
    {13, "Define", "Define", 7, 13},
    {14, "Definein", "Define", 7, 14},
    {15, "Friend", "Friend", 7, 15},
    {16, "Friendby", "Friend", 7, 16},
    {17, "Inactive Call", "Inactive Call", 7, 17},
    {18, "Inactive Callby", "Inactive Call", 7, 18},
    {19, "Inactive Use", "Inactive Use", 7, 19},
    {20, "Inactive Useby", "Inactive Use", 7, 20},
    {21, "Include", "Include", 7, 21},
    {22, "Includeby", "Include", 7, 22},
    {23, "Modify", "Modify", 7, 23},
    {24, "Modifyby", "Modify", 7, 24},
    {25, "Private Base", "Private", 7, 25},
    {26, "Private Derive", "Private", 7, 26},
    {27, "Protected Base", "Protected", 7, 27},
    {28, "Protected Derive", "Protected", 7, 28},
    {29, "Public Base", "Public", 7, 29},
    {30, "Public Derive", "Public", 7, 30},
    {31, "Set", "Set", 7, 31},
    {32, "Setby", "Set", 7, 32},
    {33, "Typed", "Type", 7, 33},
    {34, "Typedby", "Type", 7, 34},
    {35, "Use", "Use", 7, 35},
    {36, "Useby", "Use", 7, 36},
    {37, "Virtual Private Base", "Virtual Private", 7, 37},
    {38, "Virtual Private Derive", "Virtual Private", 7, 38},
    {39, "Virtual Protected Base", "Virtual Protected", 7, 39},
    {40, "Virtual Protected Derive", "Virtual Protected", 7, 40},
    {41, "Virtual Public Base", "Virtual Public", 7, 41},
    {42, "Virtual Public Derive", "Virtual Public", 7, 42},
    {50, "Abstract Class Type", "Class", 0, 50},
    {51, "Abstract Struct Type", "Struct", 0, 51},
    {52, "Class Type", "Class", 0, 52},
    {53, "Code File", "File", 1, 53},
    {54, "Enum Type", "Enum", 5, 54},
    {55, "Enumerator Object", "Enumerator", 2, 55},
    {57, "Function", "Function", 3, 57},
    {58, "Global Object", "Global Object", 6, 58},
    {59, "Header File", "File", 1, 59},
    {60, "Inactive Macro", "Macro", 4, 60},
    {61, "Local Object", "Local Object", 6, 61},
    {62, "Macro", "Macro", 4, 62},
    {63, "Parameter", "Parameter", 6, 63},
    {64, "Private Member Class Type", "Member Class", 0, 64},
    {65, "Private Member Const Function", "Member Function", 3, 65},
    {66, "Private Member Const Function Pure", "Member Function", 3, 66},
    {67, "Private Member Enum Type", "Member Enum", 5, 67},
    {68, "Private Member Function", "Member Function", 3, 68},
    {69, "Private Member Function Pure", "Member Function", 3, 69},
    {70, "Private Member Object", "Member Object", 6, 70},
    {71, "Private Member Struct Type", "Member Struct", 0, 71},
    {72, "Private Member Typedef Type", "Member Typedef", 5, 72},
    {73, "Private Member Union Type", "Member Union", 0, 73},
    {74, "Project Macro", "Macro", 4, 74},
    {75, "Protected Member Class Type", "Member Class", 0, 75},
    {76, "Protected Member Const Function", "Member Function", 3, 76},
    {77, "Protected Member Const Function Pure", "Member Function", 3, 77},
    {78, "Protected Member Enum Type", "Member Enum", 5, 78},
    {79, "Protected Member Function", "Member Function", 3, 79},
    {80, "Protected Member Function Pure", "Member Function", 3, 80},
    {81, "Protected Member Object", "Member Object", 6, 81},
    {82, "Protected Member Struct Type", "Member Struct", 0, 82},
    {83, "Protected Member Typedef Type", "Member Typedef", 5, 83},
    {84, "Protected Member Union Type", "Member Union", 0, 84},
    {85, "Public Member Class Type", "Member Class", 0, 85},
    {86, "Public Member Const Function", "Member Function", 3, 86},
    {87, "Public Member Const Function Pure", "Member Function", 3, 87},
    {88, "Public Member Enum Type", "Member Enum", 5, 88},
    {89, "Public Member Function", "Member Function", 3, 89},
    {90, "Public Member Function Pure", "Member Function", 3, 90},
    {91, "Public Member Object", "Member Object", 6, 91},
    {92, "Public Member Struct Type", "Member Struct", 0, 92},
    {93, "Public Member Typedef Type", "Member Typedef", 5, 93},
    {94, "Public Member Union Type", "Member Union", 0, 94},
    {95, "Static Function", "Function", 3, 95},
    {96, "Struct Type", "Struct", 0, 96},
    {97, "Typedef Type", "Typedef", 5, 97},
    {98, "Union Type", "Union", 0, 98},
    {99, "Unknown Class Type", "Class", 0, 99},
    {100, "Unknown Enum Type", "Enum", 5, 100},
    {101, "Unknown File", "File", 1, 101},
    {102, "Unknown Function", "Function", 3, 102},
    {103, "Unknown Macro", "Macro", 4, 103},
    {104, "Unknown Member", "Member", 7, 104},
    {105, "Unknown Object", "Object", 6, 105},
    {106, "Unknown Struct Type", "Struct", 0, 106},
    {107, "Unknown Type", "Type", 5, 107},
    {108, "UnknownUnionType", "Union", 5, 108},
    {109, "Unnamed Class Type", "Class", 0, 109},
    {110, "Unnamed Enum Type", "Enum", 5, 110},
    {111, "Unnamed Private Member Class Type", "Member Class", 0, 111},
    {112, "Unnamed Private Member Enum Type", "Member Enum", 5, 112},
    {113, "Unnamed Private Member Struct Type", "Member Struct", 0, 113},
    {114, "Unnamed Private Member Union Type", "Member Union", 0, 114},
    {115, "Unnamed Protected Member Class Type", "Member Class", 0, 115},
    {116, "Unnamed Protected Member Enum Type", "Member Enum", 5, 116},
    {117, "Unnamed Protected Member Struct Type", "Member Struct", 0, 117},
    {118, "Unnamed Protected Member Union Type", "Member Union", 0, 118},
    {119, "Unnamed Public Member Class Type", "Member Class", 0, 119},
    {120, "Unnamed Public Member Enum Type", "Member Enum", 5, 120},
    {121, "Unnamed Public Member Struct Type", "Member Struct", 0, 121},
    {122, "Unnamed Public Member Union Type", "Member Union", 0, 122},
    {123, "Unnamed Struct Type", "Struct", 0, 123},
    {124, "Unnamed Union Type", "Union", 0, 124},
    {126, "Unresolved Class Type", "Class", 0, 52},
    {127, "", "", 7, 127},
    {128, "Unresolved Function", "Function", 3, 57},
    {129, "Unresolved Header File", "File", 1, 59},
    {130, "Unresolved Object", "Object", 6, 58},
    {131, "Unresolved Private Member Const Function", "Member Function", 3, 65},
    {132, "Unresolved Private Member Const Function Pure", "Member Function", 3, 66},
    {133, "Unresolved Private Member Function", "Member Function", 3, 68},
    {134, "Unresolved Private Member Function Pure", "Member Function", 3, 69},
    {135, "Unresolved Private Member Object", "Member Object", 6, 70},
    {136, "Unresolved Protected Member Const Function", "Member Function", 3, 76},
    {137, "Unresolved Protected Member Const Function Pure", "Member Function", 3, 77},
    {138, "Unresolved Protected Member Function", "Member Function", 3, 79},
    {139, "Unresolved Protected Member Function Pure", "Member Function", 3, 80},
    {140, "Unresolved Protected Member Object", "Member Object", 6, 81},
    {141, "Unresolved Public Member Const Function", "Member Function", 3, 86},
    {142, "Unresolved Public Member Const Function Pure", "Member Function", 3, 87},
    {144, "Unresolved Public Member Function", "Member Function", 3, 89},
    {145, "Unresolved Public Member Function Pure", "Member Function", 3, 90},
    {146, "Unresolved Public Member Object", "Member Object", 6, 91},
    {147, "Unresolved Struct Type", "Struct", 0, 96},
    {148, "Unresolved Union Type", "Union", 0, 98},
    {250, "Fullname", "Fullname", 7, 250},
    {251, "Kind", "Kind", 7, 251},
    {252, "Name", "Name", 7, 252},
    {253, "Type", "Type", 7, 253},
};

// One slot for each value from 0 to 255, which covers the highest code in the rows, 253. The
// bitsets and the check in kdbKindInSet write 256 as a literal of their own, so raising the limit
// for a larger code means changing those places together with this one.
const int kindTableSize = 256;

// Direct index from code to row, so that a lookup costs one array access instead of a search
// through kindRows. It stores pointers and copies no row, which works because kindRows is a
// constant array that lasts for the whole program.
struct KindTable {
    // A null entry means that no row has this code. The exported functions turn that null into
    // their own fallback, so it never leaves this file.
    const KindRow* byCode[kindTableSize];
    // Fills the index in two passes, first clearing every slot and then entering the rows. It runs
    // once, when kdb_kindRow is first called.
    KindTable()
    {
        // Has to come before the rows are entered. The gaps in the numbering are never written by
        // the second loop, and kdb_kindRow needs to find null there; clearing afterwards would
        // wipe out the entries.
        for (int i = 0; i < kindTableSize; ++i) byCode[i] = nullptr;
        // The code is used as an index without a bounds check, so a row numbered 256 or more, or
        // below zero, would write outside the array. If two rows had the same code, the later one
        // would win silently. The loop variable is a reference on purpose: the stored address must
        // be that of the array element, not of a temporary copy.
        for (const KindRow& row : kindRows) byCode[row.code] = &row;
    }
};

// Common lookup behind the name, resolved and category functions. It gives the row for a code, or
// null both for a number outside the table and for a gap within it, so 300 and 56 look the same to
// the caller. The result must be tested before use. The row belongs to the constant table and
// stays valid until the program ends.
const KindRow* kdb_kindRow(int code)
{
    // Built on the first call and shared by later ones. C++ guarantees that a local static is
    // initialised exactly once even when several threads arrive together, and because the table is
    // constant afterwards, reading it needs no lock. It also means code that runs during the
    // static initialisation of another source file can call this without depending on the order of
    // initialisation.
    static const KindTable table;
    // The parameter is signed, so both ends need a test: -1 would otherwise read before the array
    // and 256 just past it.
    if (code < 0 || code >= kindTableSize) return nullptr;
    // May still be null here, for a code in range that has no row, for example 143.
    return table.byCode[code];
}

}  // namespace

// Full name of a kind. The result is never null, so it can go straight into a comparison or a
// string constructor, and it must not be freed. For example 34 gives "Typedby" and 126 gives
// "Unresolved Class Type"; the code is not resolved first, so a caller that wants "Class Type" for
// 126 has to pass it through kdbKindResolved.
const char* kdbKindName(int code)
{
    const KindRow* row = kdb_kindRow(code);
    // A code without a row gives a string literal instead of null, which spares callers a null
    // test.
    return row ? row->name : "";
}

// Short label of a kind, with the same lookup, lifetime and never-null rule as kdbKindName. Since
// the label leaves out direction and access, different codes can give equal text: 53 "Code File"
// and 59 "Header File" both give "File". Compare codes, not labels, when the exact kind matters.
const char* kdbKindShortname(int code)
{
    const KindRow* row = kdb_kindRow(code);
    // Same fallback as for the full name, so that the two functions can be used interchangeably on
    // an unknown code.
    return row ? row->shortname : "";
}

// Gives the opposite direction of a reference kind, calculated from the number alone without
// looking at the table. Within the reference range 5 "Call" becomes 6 "Callby" and 30 "Public
// Derive" becomes 29 "Public Base". Applying it twice gives the first code back, as long as the
// range starts on an odd code and ends on an even one.
int kdbKindReverse(int code)
{
    // Entity kinds have no opposite, so anything outside the reference range comes back unchanged.
    // Without this test the arithmetic below would turn one entity kind into its unrelated
    // neighbour, for example 57 "Function" into 58 "Global Object".
    if (code < KDB_REF_FIRST || code > KDB_REF_LAST) return code;
    // Odd codes are the forward half of a pair and step up, even codes are the reverse half and
    // step down. A new reference kind must therefore be added as two neighbouring codes with the
    // forward one on the odd number, or this would pair it with the wrong kind.
    return (code % 2) ? code + 1 : code - 1;
}

// Tells the direction of a reference kind from its parity, using the same pairing as
// kdbKindReverse. For codes within the reference range, 1 means the reverse half, so 22
// "Includeby" gives 1 and 21 "Include" gives 0.
int kdbKindIsReverse(int code)
{
    if (code < KDB_REF_FIRST || code > KDB_REF_LAST) return code;
    // The even number of each pair is the reverse one. For the base class references this makes
    // "Derive" the reverse and "Base" the forward direction, for example 42 against 41.
    return (code % 2) ? 0 : 1;
}

// Replaces an unresolved kind by the ordinary kind it stands for and leaves other kinds as they
// are. For example 133 "Unresolved Private Member Function" gives 68 "Private Member Function",
// and 68 gives 68. Calling it again on the result changes nothing, so it can be applied without
// first asking whether the kind is resolved.
int kdbKindResolved(int code)
{
    const KindRow* row = kdb_kindRow(code);
    // A code without a row is passed through as it came, so 143 stays 143 and -1 stays -1. The
    // result is thus not guaranteed to be a known kind; it is only as valid as the input.
    return row ? row->resolved : code;
}

// Group number of an entity kind, for example 3 for 128 "Unresolved Function" as well as for 57
// "Function". Unlike the set tests this gives one answer per code, where a code may belong to many
// sets at once.
int kdbKindCategory(int code)
{
    // The entity range is tested before the table is consulted, so a code outside it gets the
    // "other" category whatever its row says. A row added beyond KDB_ENT_LAST would have its
    // category ignored until that constant is raised.
    if (code < KDB_ENT_FIRST || code > KDB_ENT_LAST) return KDB_CATEGORY_OTHER;
    const KindRow* row = kdb_kindRow(code);
    // The entity numbers have holes as well, such as 56 and 125, so the row can be missing even
    // after the range test; those codes also fall into the "other" category.
    return row ? row->category : KDB_CATEGORY_OTHER;
}

namespace {

using KindSetBits = std::bitset<256>;
using KindSetTable = std::array<KindSetBits, KDB_SET_COUNT>;

// Adds codes to a set, one bit per code, and leaves the bits already there alone. That is why a
// set can be put together in several steps, as the function set below is. Listing a code twice has
// no effect.
void kdbkind_add(KindSetBits& bits, std::initializer_list<int> codes)
{
    // std::bitset::set checks its position and throws std::out_of_range for 256 or more. A
    // negative code becomes a huge number through the cast and is refused in the same way, so a
    // bad constant shows up when the sets are first built instead of corrupting memory.
    for (int c : codes) bits.set(static_cast<size_t>(c));
}

// Gives access to the membership sets, one bitset per set number, with the kind code as the bit
// position. The sets overlap freely: a public const pure member function is in the member, member
// function, function, const, pure and public sets. A new kind therefore has to be entered in every
// set it belongs to, since apart from the function set none is derived from another and nothing is
// taken from kindRows.
const KindSetTable& kdbkind_sets()
{
    // The lambda is called on the spot, so that the sets can be filled step by step and still end
    // up in a constant object. As with the row table, this happens once, on the first call, and is
    // protected by the language against several threads starting it together; later calls only
    // read.
    static const KindSetTable t = [] {
        // Every set starts out empty. A set number that gets no entries below stays empty, and
        // kdbKindInSet then answers 0 for any code.
        KindSetTable s{};
        // class, struct and union types, every access and naming form
        kdbkind_add(s[KDB_SET_CLASS], {
                                          KDB_ENT_ABSTRACT_CLASS_TYPE,
                                          KDB_ENT_ABSTRACT_STRUCT_TYPE,
                                          KDB_ENT_CLASS_TYPE,
                                          KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE,
                                          KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_PRIVATE_MEMBER_UNION_TYPE,
                                          KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE,
                                          KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_PROTECTED_MEMBER_UNION_TYPE,
                                          KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE,
                                          KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_PUBLIC_MEMBER_UNION_TYPE,
                                          KDB_ENT_STRUCT_TYPE,
                                          KDB_ENT_UNION_TYPE,
                                          KDB_ENT_UNNAMED_CLASS_TYPE,
                                          KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE,
                                          KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE,
                                          KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE,
                                          KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE,
                                          KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE,
                                          KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE,
                                          KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE,
                                          KDB_ENT_UNNAMED_STRUCT_TYPE,
                                          KDB_ENT_UNNAMED_UNION_TYPE,
                                          KDB_ENT_UNRESOLVED_CLASS_TYPE,
                                          KDB_ENT_UNRESOLVED_STRUCT_TYPE,
                                          KDB_ENT_UNRESOLVED_UNION_TYPE,
                                      });
        // abstract class and struct types
        kdbkind_add(s[KDB_SET_ABSTRACT], {
                                             KDB_ENT_ABSTRACT_CLASS_TYPE,
                                             KDB_ENT_ABSTRACT_STRUCT_TYPE,
                                         });
        // code and header files, resolved or not
        kdbkind_add(s[KDB_SET_FILE], {
                                         KDB_ENT_CODE_FILE,
                                         KDB_ENT_HEADER_FILE,
                                         KDB_ENT_UNRESOLVED_HEADER_FILE,
                                     });
        // the global function
        kdbkind_add(s[KDB_SET_GLOBAL_FUNCTION], {
                                                    KDB_ENT_FUNCTION,
                                                });
        // members of a class, every access
        kdbkind_add(s[KDB_SET_MEMBER], {
                                           KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE,
                                           KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE,
                                           KDB_ENT_PRIVATE_MEMBER_FUNCTION,
                                           KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_PRIVATE_MEMBER_OBJECT,
                                           KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE,
                                           KDB_ENT_PRIVATE_MEMBER_UNION_TYPE,
                                           KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE,
                                           KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE,
                                           KDB_ENT_PROTECTED_MEMBER_FUNCTION,
                                           KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_PROTECTED_MEMBER_OBJECT,
                                           KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE,
                                           KDB_ENT_PROTECTED_MEMBER_UNION_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_FUNCTION,
                                           KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_PUBLIC_MEMBER_OBJECT,
                                           KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_UNION_TYPE,
                                           KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE,
                                           KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE,
                                           KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE,
                                           KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE,
                                           KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE,
                                           KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE,
                                           KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE,
                                           KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE,
                                           KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT,
                                       });
        // member functions
        kdbkind_add(s[KDB_SET_MEMBER_FUNCTION], {
                                                    KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_PRIVATE_MEMBER_FUNCTION,
                                                    KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE,
                                                    KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_PROTECTED_MEMBER_FUNCTION,
                                                    KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
                                                    KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_PUBLIC_MEMBER_FUNCTION,
                                                    KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION,
                                                    KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE,
                                                });
        // functions: the member functions, and the global, static and
        // unresolved ones (an unknown function is none)
        s[KDB_SET_FUNCTION] = s[KDB_SET_MEMBER_FUNCTION];
        // Must follow the assignment above, which copies the member function set as it stands and
        // replaces whatever the function set held; added earlier, these three kinds would be lost.
        // The member function set in turn has to be complete before it is copied, because codes
        // added to it later would not reach the function set.
        kdbkind_add(s[KDB_SET_FUNCTION], {KDB_ENT_FUNCTION, KDB_ENT_STATIC_FUNCTION, KDB_ENT_UNRESOLVED_FUNCTION});
        // const member functions
        kdbkind_add(s[KDB_SET_CONST], {
                                          KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                          KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                          KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                          KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                          KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                          KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION,
                                          KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                      });
        // pure member functions
        kdbkind_add(s[KDB_SET_PURE], {
                                         KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE,
                                         KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
                                         KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                         KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE,
                                     });
        // private members
        kdbkind_add(s[KDB_SET_PRIVATE], {
                                            KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE,
                                            KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION,
                                            KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                            KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE,
                                            KDB_ENT_PRIVATE_MEMBER_FUNCTION,
                                            KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE,
                                            KDB_ENT_PRIVATE_MEMBER_OBJECT,
                                            KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE,
                                            KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE,
                                            KDB_ENT_PRIVATE_MEMBER_UNION_TYPE,
                                            KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                                            KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                            KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION,
                                            KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                                            KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT,
                                        });
        // protected members
        kdbkind_add(s[KDB_SET_PROTECTED], {
                                              KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE,
                                              KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION,
                                              KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                              KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE,
                                              KDB_ENT_PROTECTED_MEMBER_FUNCTION,
                                              KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
                                              KDB_ENT_PROTECTED_MEMBER_OBJECT,
                                              KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE,
                                              KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE,
                                              KDB_ENT_PROTECTED_MEMBER_UNION_TYPE,
                                              KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                                              KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                              KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION,
                                              KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                                              KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
                                          });
        // public members
        kdbkind_add(s[KDB_SET_PUBLIC], {
                                           KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_FUNCTION,
                                           KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_PUBLIC_MEMBER_OBJECT,
                                           KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE,
                                           KDB_ENT_PUBLIC_MEMBER_UNION_TYPE,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT,
                                       });
        // objects (an unknown object is none)
        kdbkind_add(s[KDB_SET_OBJECT], {
                                           KDB_ENT_ENUMERATOR_OBJECT,
                                           KDB_ENT_GLOBAL_OBJECT,
                                           KDB_ENT_LOCAL_OBJECT,
                                           KDB_ENT_PRIVATE_MEMBER_OBJECT,
                                           KDB_ENT_PROTECTED_MEMBER_OBJECT,
                                           KDB_ENT_PUBLIC_MEMBER_OBJECT,
                                           KDB_ENT_UNRESOLVED_OBJECT,
                                           KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT,
                                           KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
                                           KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT,
                                       });
        // the global object
        kdbkind_add(s[KDB_SET_GLOBAL_OBJECT], {
                                                  KDB_ENT_GLOBAL_OBJECT,
                                              });
        // types
        kdbkind_add(s[KDB_SET_TYPE], {
                                         KDB_ENT_ABSTRACT_CLASS_TYPE,
                                         KDB_ENT_ABSTRACT_STRUCT_TYPE,
                                         KDB_ENT_CLASS_TYPE,
                                         KDB_ENT_ENUM_TYPE,
                                         KDB_ENT_PRIVATE_MEMBER_CLASS_TYPE,
                                         KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE,
                                         KDB_ENT_PRIVATE_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_PRIVATE_MEMBER_TYPEDEF_TYPE,
                                         KDB_ENT_PRIVATE_MEMBER_UNION_TYPE,
                                         KDB_ENT_PROTECTED_MEMBER_CLASS_TYPE,
                                         KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE,
                                         KDB_ENT_PROTECTED_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_PROTECTED_MEMBER_TYPEDEF_TYPE,
                                         KDB_ENT_PROTECTED_MEMBER_UNION_TYPE,
                                         KDB_ENT_PUBLIC_MEMBER_CLASS_TYPE,
                                         KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE,
                                         KDB_ENT_PUBLIC_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_PUBLIC_MEMBER_TYPEDEF_TYPE,
                                         KDB_ENT_PUBLIC_MEMBER_UNION_TYPE,
                                         KDB_ENT_STRUCT_TYPE,
                                         KDB_ENT_TYPEDEF_TYPE,
                                         KDB_ENT_UNION_TYPE,
                                         KDB_ENT_UNKNOWN_TYPE,
                                         KDB_ENT_UNNAMED_CLASS_TYPE,
                                         KDB_ENT_UNNAMED_ENUM_TYPE,
                                         KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE,
                                         KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE,
                                         KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE,
                                         KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE,
                                         KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE,
                                         KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE,
                                         KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE,
                                         KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE,
                                         KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE,
                                         KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE,
                                         KDB_ENT_UNNAMED_STRUCT_TYPE,
                                         KDB_ENT_UNNAMED_UNION_TYPE,
                                         KDB_ENT_UNRESOLVED_CLASS_TYPE,
                                         KDB_ENT_UNRESOLVED_STRUCT_TYPE,
                                         KDB_ENT_UNRESOLVED_UNION_TYPE,
                                     });
        // unknown entities
        kdbkind_add(s[KDB_SET_UNKNOWN], {
                                            KDB_ENT_UNKNOWN_CLASS_TYPE,
                                            KDB_ENT_UNKNOWN_ENUM_TYPE,
                                            KDB_ENT_UNKNOWN_FILE,
                                            KDB_ENT_UNKNOWN_FUNCTION,
                                            KDB_ENT_UNKNOWN_MACRO,
                                            KDB_ENT_UNKNOWN_MEMBER,
                                            KDB_ENT_UNKNOWN_OBJECT,
                                            KDB_ENT_UNKNOWN_STRUCT_TYPE,
                                            KDB_ENT_UNKNOWN_TYPE,
                                            KDB_ENT_UNKNOWN_UNION_TYPE,
                                        });
        // unnamed types
        kdbkind_add(s[KDB_SET_UNNAMED], {
                                            KDB_ENT_UNNAMED_CLASS_TYPE,
                                            KDB_ENT_UNNAMED_ENUM_TYPE,
                                            KDB_ENT_UNNAMED_PRIVATE_MEMBER_CLASS_TYPE,
                                            KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE,
                                            KDB_ENT_UNNAMED_PRIVATE_MEMBER_STRUCT_TYPE,
                                            KDB_ENT_UNNAMED_PRIVATE_MEMBER_UNION_TYPE,
                                            KDB_ENT_UNNAMED_PROTECTED_MEMBER_CLASS_TYPE,
                                            KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE,
                                            KDB_ENT_UNNAMED_PROTECTED_MEMBER_STRUCT_TYPE,
                                            KDB_ENT_UNNAMED_PROTECTED_MEMBER_UNION_TYPE,
                                            KDB_ENT_UNNAMED_PUBLIC_MEMBER_CLASS_TYPE,
                                            KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE,
                                            KDB_ENT_UNNAMED_PUBLIC_MEMBER_STRUCT_TYPE,
                                            KDB_ENT_UNNAMED_PUBLIC_MEMBER_UNION_TYPE,
                                            KDB_ENT_UNNAMED_STRUCT_TYPE,
                                            KDB_ENT_UNNAMED_UNION_TYPE,
                                        });
        // unresolved entities (and unknown ones, and inactive macros)
        kdbkind_add(s[KDB_SET_UNRESOLVED], {
                                               KDB_ENT_INACTIVE_MACRO,
                                               KDB_ENT_UNKNOWN_CLASS_TYPE,
                                               KDB_ENT_UNKNOWN_ENUM_TYPE,
                                               KDB_ENT_UNKNOWN_FILE,
                                               KDB_ENT_UNKNOWN_FUNCTION,
                                               KDB_ENT_UNKNOWN_MACRO,
                                               KDB_ENT_UNKNOWN_MEMBER,
                                               KDB_ENT_UNKNOWN_OBJECT,
                                               KDB_ENT_UNKNOWN_STRUCT_TYPE,
                                               KDB_ENT_UNKNOWN_TYPE,
                                               KDB_ENT_UNKNOWN_UNION_TYPE,
                                               KDB_ENT_UNRESOLVED_CLASS_TYPE,
                                               KDB_ENT_UNRESOLVED_FUNCTION,
                                               KDB_ENT_UNRESOLVED_HEADER_FILE,
                                               KDB_ENT_UNRESOLVED_OBJECT,
                                               KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT,
                                               KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
                                               KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION,
                                               KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_FUNCTION_PURE,
                                               KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT,
                                               KDB_ENT_UNRESOLVED_STRUCT_TYPE,
                                               KDB_ENT_UNRESOLVED_UNION_TYPE,
                                           });
        // enum types, every access and naming form
        kdbkind_add(s[KDB_SET_ENUM_TYPE], {
                                              KDB_ENT_ENUM_TYPE,
                                              KDB_ENT_PRIVATE_MEMBER_ENUM_TYPE,
                                              KDB_ENT_PROTECTED_MEMBER_ENUM_TYPE,
                                              KDB_ENT_PUBLIC_MEMBER_ENUM_TYPE,
                                              KDB_ENT_UNKNOWN_ENUM_TYPE,
                                              KDB_ENT_UNNAMED_ENUM_TYPE,
                                              KDB_ENT_UNNAMED_PRIVATE_MEMBER_ENUM_TYPE,
                                              KDB_ENT_UNNAMED_PROTECTED_MEMBER_ENUM_TYPE,
                                              KDB_ENT_UNNAMED_PUBLIC_MEMBER_ENUM_TYPE,
                                              KDB_ENT_NONAME,
                                          });
        // references from a class to its bases
        kdbkind_add(s[KDB_SET_BASE_REF], {
                                             KDB_REF_PRIVATE_BASE,
                                             KDB_REF_PROTECTED_BASE,
                                             KDB_REF_PUBLIC_BASE,
                                             KDB_REF_VIRTUAL_PRIVATE_BASE,
                                             KDB_REF_VIRTUAL_PROTECTED_BASE,
                                             KDB_REF_VIRTUAL_PUBLIC_BASE,
                                         });
        // references from a class to its derived classes
        kdbkind_add(s[KDB_SET_DERIVE_REF], {
                                               KDB_REF_PRIVATE_DERIVE,
                                               KDB_REF_PROTECTED_DERIVE,
                                               KDB_REF_PUBLIC_DERIVE,
                                               KDB_REF_VIRTUAL_PRIVATE_DERIVE,
                                               KDB_REF_VIRTUAL_PROTECTED_DERIVE,
                                               KDB_REF_VIRTUAL_PUBLIC_DERIVE,
                                           });
        // call references, active, inactive or from assembly
        kdbkind_add(s[KDB_SET_CALL_REF], {
                                             KDB_REF_ASM_CALL,
                                             KDB_REF_CALL,
                                             KDB_REF_INACTIVE_CALL,
                                         });
        // called-by references, active, inactive or from assembly
        kdbkind_add(s[KDB_SET_CALLBY_REF], {
                                               KDB_REF_ASM_CALLBY,
                                               KDB_REF_CALLBY,
                                               KDB_REF_INACTIVE_CALLBY,
                                           });
        // Hands the finished array over by value to initialise the static object. From here on the
        // sets cannot be changed, so any further entry has to be made above this line.
        return s;
    }();
    // Returned by reference, so a membership test does not copy the whole array of bitsets. The
    // object is static, which keeps the reference valid after the function returns.
    return t;
}

}  // namespace

// Answers 1 if the kind code is in the given set and 0 otherwise, also for a set number or a code
// that does not exist. Codes are not resolved or otherwise translated first: an unresolved member
// function is found in the member function set because its own code is listed there. Reference and
// entity kinds share the same bit positions, so testing an entity code against a reference set is
// allowed and simply gives 0.
int kdbKindInSet(int set, uint32_t code)
{
    // Both arguments are tested before the sets are touched. Indexing std::array with [] is
    // unchecked, so a bad set number would read outside it, and bitset::test would throw for a
    // code of 256 or more. The code is unsigned and needs no lower test: a caller passing -1
    // arrives here with 4294967295 and is turned away by the upper one.
    if (set < 0 || set >= KDB_SET_COUNT || code >= 256) return 0;
    // The cast is harmless because negative set numbers have already been sent back. The bool is
    // turned into a plain 1 or 0 to suit the int result.
    return kdbkind_sets()[static_cast<size_t>(set)].test(code) ? 1 : 0;
}

// Struct and union kinds count as classes too, along with the abstract, member, unnamed and
// unresolved forms. The unknown class, struct and union kinds are not in the set and give 0,
// although 99 "Unknown Class Type" has the same category number as 52 "Class Type"; this test and
// kdbKindCategory are therefore not interchangeable.
int kdbKindIsClassCode(uint32_t kind) { return kdbKindInSet(KDB_SET_CLASS, kind); }
// Covers nested types, enums and typedefs as well as member functions and objects. A member kind
// need not be in one of the three access sets: the unnamed member types are listed here but not in
// the private, protected or public set. The unknown member kind is not listed and gives 0.
int kdbKindIsMemberCode(uint32_t kind) { return kdbKindInSet(KDB_SET_MEMBER, kind); }
// Defined as the complement of the unnamed set, so it gives 1 for whatever that set does not hold.
// This includes reference kinds, gaps in the numbering and codes of 256 or more, for which
// kdbKindInSet gives 0. A result of 1 thus does not show that the code is a known entity kind.
int kdbKindIsNamedCode(uint32_t kind) { return !kdbKindInSet(KDB_SET_UNNAMED, kind); }
// Also a complement, with the same effect for codes that do not exist. The set behind it is wider
// than its name: unknown kinds and inactive macros are in it and give 0 here. Comparing a code
// with its kdbKindResolved result is not the same test, since 60 "Inactive Macro" and 102 "Unknown
// Function" resolve to themselves and yet count as unresolved.
int kdbKindIsResolvedCode(uint32_t kind) { return !kdbKindInSet(KDB_SET_UNRESOLVED, kind); }
