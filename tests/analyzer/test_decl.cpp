// The recorder driven directly, without the parser.
#include "test_parse_util.h"

#include <fstream>
#include <iterator>

using namespace parsetest;

namespace {

// The last argument of id_Alloc is the list to extend; null starts a new one.
IdList* name(const char* text, uint32_t line = 1, uint32_t column = 0)
{
    return id_Alloc(text, LEX_IDENT, line, column, nullptr);
}

// Chains the codes in the order given. Empty braces return null, the same as passing no type.
IdList* type(std::initializer_list<int> codes)
{
    IdList* l = nullptr;
    for (int c : codes) l = idAddCode(l, c);
    return l;
}

// Builds the three nodes of a::b. The columns fit a one-letter qualifier only: starting at 5, A is
// at 5, the colons at 6 and f at 8.
IdList* qualified(const char* a, const char* b, uint32_t line = 1, uint32_t column = 0)
{
    IdList* l = id_Alloc(a, LEX_IDENT, line, column, nullptr);
    l = id_Alloc(nullptr, LEX_COLCOL, line, column + 1, l);
    return id_Alloc(b, LEX_IDENT, line, column + 3, l);
}

// Every test starts inside the context of one source file, with recorder and writer reset and
// standard output captured. Tests then make recorder calls and compare what finish returns.
struct Recorder : ::testing::Test {
    DeclEntity* file = nullptr;
    void SetUp() override
    {
        startOnce();
        declReset();
        kdbwReset();
        // With no output path the records go to standard output, where the capture started below
        // picks them up.
        kdbwSetOutput(nullptr);
        testing::internal::CaptureStdout();
        file = declFile("/src/r.c");
        declContextEnter(file);
    }
    // Leaves the file context, then joins the captured lines. It also ends the capture, so a
    // second call in one test needs a new CaptureStdout and a newly entered file context.
    std::string finish()
    {
        declContextExit(0);
        std::string s;
        for (const std::string& l : kdbLines(testing::internal::GetCapturedStdout())) s += l + "\n";
        return s;
    }
};

}  // namespace

TEST_F(Recorder, UnknownLookupStopsAtAnUnknownQualifier)
{
    // void A::f() { g = 1; } with A known only from a header: g is looked up
    // in f and A only, and macro uses in the body go to the file.
    declEntityVariable(name("g", 1, 4), type({LEX_INT}), 0, DECL_REF_DEFINITION, 0);
    // The Define is placed at the first node of the name, so [2,5] is the column of A, not of f.
    DeclEntity* f = declEntityFunction(qualified("A", "f", 2, 5), type({LEX_VOID}), 0, DECL_REF_DEFINITION, nullptr);
    ASSERT_NE(f, nullptr);
    declContextEnter(f);
    declCacheRef(DECL_MACRO, DECL_REF_USE, "M", 2, 20);
    // This makes a second entity, Unknown Object 'g', beside the Global Object of the same name.
    declRef(DECL_REF_SET, name("g", 2, 14), nullptr);
    // Leaves f only; the file's context stays open until finish.
    declContextExitAt(2, 30);
    EXPECT_EQ(finish(), "Global Object 'g'\n"
                        "Unknown Class Type 'A'\n"
                        "Public Member Function 'f'\n"
                        "Unknown Object 'g'\n"
                        "Unknown Macro 'M'\n"
                        "Define 'r.c' -> 'g'  [1,4]\n"
                        "Use 'r.c' -> 'M'  [2,20]\n"
                        "Define 'A' -> 'f'  [2,5]\n"
                        "Set 'f' -> 'g'  [2,14]\n");
}

TEST_F(Recorder, MacroDefinitionCompletesAnEarlierUse)
{
    declCacheRef(DECL_MACRO, DECL_REF_USE, "GUARD_H", 1, 8);
    declCacheMacro("GUARD_H", "", 2, 0);
    declCacheMacro("V", "1", 3, 0);
    // A second definition does not replace the first: V appears as two entities, each with its own
    // Define.
    declCacheMacro("V", "2", 5, 0);
    EXPECT_EQ(finish(), "Macro 'GUARD_H'\n"
                        "Macro 'V'\n"
                        "Macro 'V'\n"
                        "Use 'r.c' -> 'GUARD_H'  [1,8]\n"
                        "Define 'r.c' -> 'GUARD_H'  [2,0]\n"
                        "Define 'r.c' -> 'V'  [3,0]\n"
                        "Define 'r.c' -> 'V'  [5,0]\n");
}

TEST_F(Recorder, IncludesFoundAndNotFound)
{
    declCacheRef(DECL_NONE, DECL_REF_INCLUDE, "/inc/found.h", 1, 0);
    declCacheRef(DECL_NONE, DECL_REF_UNKNOWNSYSINCLUDE, "lost.h", 2, 0);
    // Including the same header again adds a reference but no second entity.
    declCacheRef(DECL_NONE, DECL_REF_INCLUDE, "/inc/found.h", 3, 0);
    EXPECT_EQ(finish(), "Unresolved Header File '/inc/found.h'\n"
                        "Unknown File 'lost.h'\n"
                        "Include 'r.c' -> 'found.h'  [1,0]\n"
                        "Include 'r.c' -> 'lost.h'  [2,0]\n"
                        "Include 'r.c' -> 'found.h'  [3,0]\n");
}

TEST_F(Recorder, ContextWithoutEntity)
{
    // Entities are kept without parent and without reference; references
    // from the context go nowhere.
    declContextEnter(nullptr);
    // The call still returns an entity, which prints as a Local Object with no Define beside it.
    EXPECT_NE(declEntityVariable(name("loose"), nullptr, 0, DECL_REF_DEFINITION, 0), nullptr);
    declRef(DECL_REF_USE, name("x"), nullptr);
    declContextExit(1);
    // Back in the file's context the same call gives a Global Object and its Define.
    declEntityVariable(name("shown", 2, 4), nullptr, 0, DECL_REF_DEFINITION, 0);
    EXPECT_EQ(finish(), "Local Object 'loose'\n"
                        "Unknown Object 'x'\n"
                        "Global Object 'shown'\n"
                        "Define 'r.c' -> 'shown'  [2,4]\n");
    // Without any context nothing is recorded at all.
    EXPECT_EQ(declEntityVariable(name("none"), nullptr, 0, DECL_REF_DEFINITION, 0), nullptr);
}

TEST_F(Recorder, RefusedNames)
{
    // A variable name that starts with a digit is refused with null, and so is a function without
    // a name list.
    EXPECT_EQ(declEntityVariable(name("9lives"), nullptr, 0, DECL_REF_DEFINITION, 0), nullptr);
    EXPECT_EQ(declEntityFunction(nullptr, nullptr, 0, DECL_REF_DEFINITION, "(int)"), nullptr);
    // A list that holds only a position is accepted, since a struct may be unnamed.
    EXPECT_NE(declEntityStruct(idAddPosition(nullptr), DECL_REF_DECLARATION, 1), nullptr);
    // The result is not needed, but the call ends the capture and leaves the context that SetUp
    // entered.
    finish();
}

TEST_F(Recorder, OptionsDropReferencesToLocalsAndParameters)
{
    // With both options off, the Set of x and the Use of p below vanish, while the Define records
    // of both stay.
    declSetLocalobjRef(0);
    declSetParameterRef(0);
    DeclEntity* f = declEntityFunction(name("f", 1, 5), type({LEX_VOID}), 0, DECL_REF_DEFINITION, "(int)");
    declContextEnter(f);
    declEntityParameter(name("p", 1, 11), type({LEX_INT}), 0, DECL_REF_DEFINITION);
    declEntityVariable(name("x", 2, 6), type({LEX_INT}), 0, DECL_REF_DEFINITION, 0);
    declRef(DECL_REF_SET, name("x", 3, 2), nullptr);
    declRef(DECL_REF_USE, name("p", 3, 6), nullptr);
    declContextExitAt(4, 0);
    EXPECT_EQ(finish(), "Function 'f(int)'\n"
                        "Parameter 'p'\n"
                        "Local Object 'x'\n"
                        "Define 'r.c' -> 'f'  [1,5]\n"
                        "Define 'f' -> 'p'  [1,11]\n"
                        "Define 'f' -> 'x'  [2,6]\n");
    // A reset turns every option back on.
    declReset();
    // The first finish ended the capture and left the file context, so both are set up again for
    // the second round.
    testing::internal::CaptureStdout();
    declContextEnter(declFile("/src/r.c"));
    f = declEntityFunction(name("f", 1, 5), nullptr, 0, DECL_REF_DEFINITION, nullptr);
    declContextEnter(f);
    declEntityVariable(name("x", 2, 6), nullptr, 0, DECL_REF_DEFINITION, 0);
    declRef(DECL_REF_SET, name("x", 3, 2), nullptr);
    declContextExit(4);
    EXPECT_TRUE(has(finish(), "Set 'f' -> 'x'  [3,2]"));
}

TEST_F(Recorder, MemberKindsByAccess)
{
    // The pure function added below makes C print as an Abstract Class Type.
    DeclEntity* c = declEntityClass(name("C", 1, 6), DECL_REF_DECLARATION, 1);
    declContextEnter(c);
    // The access holds for the members that follow until the next call: 2 makes f and T protected,
    // 3 makes the enum and the union public.
    declContextAccess(2);
    declEntityFunction(name("f", 2, 8), nullptr, DECL_F_CONST | DECL_F_PURE, DECL_REF_DECLARATION, nullptr);
    declEntityTypedef(name("T", 3, 8), nullptr, 0, DECL_REF_DEFINITION, nullptr);
    declContextAccess(3);
    // The list holds no name, so the enum prints as [unnamed], at position [0,0].
    declEntityEnum(idAddPosition(nullptr), 0, DECL_REF_DEFINITION);
    declEntityUnion(name("U", 5, 8), DECL_REF_DECLARATION, 1);
    declContextExit(6);
    EXPECT_EQ(finish(), "Abstract Class Type 'C'\n"
                        "Unresolved Protected Member Const Function Pure 'f'\n"
                        "Protected Member Typedef Type 'T'\n"
                        "Unnamed Public Member Enum Type '[unnamed]'\n"
                        "Public Member Union Type 'U'\n"
                        "Declare 'r.c' -> 'C'  [1,6]\n"
                        "Class Declare 'C' -> 'f'  [2,8]\n"
                        "Class Define 'C' -> 'T'  [3,8]\n"
                        "Class Define 'C' -> '[unnamed]'  [0,0]\n"
                        "Class Define 'C' -> 'U'  [5,8]\n");
}

TEST_F(Recorder, InactiveRegionsMerge)
{
    // Overlapping regions become one; adjacent ones stay two.  Read back
    // from the Inactive block of the written database.
    std::string db = tempDir() + "/inactive.kdb";
    // Ends the capture that SetUp started; this test reads a database file and does not call
    // finish.
    testing::internal::GetCapturedStdout();
    declReset();
    ASSERT_EQ(kdbwSetOutput(db.c_str()), 0);
    declContextEnter(declFile("/src/a.c"));
    declInactive(10, 20);
    // Starts inside 10-20, so the two become 10-30.
    declInactive(15, 30);
    // Starts exactly where the merged region ends, which does not count as an overlap.
    declInactive(30, 40);
    declContextExit(0);
    kdbwClose();
    std::ifstream in(db, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // width 1, count 2, then 10-30 and 30-40
    const char block[] = {1, 0, 0, 0, 2, 10, 30, 30, 40};
    // Looks for the bytes anywhere in the file, whatever surrounds the block. The explicit size is
    // needed because the array contains zero bytes, which would end a C string early.
    EXPECT_NE(bytes.find(std::string(block, sizeof block)), std::string::npos);
    kdbwReset();
}

TEST_F(Recorder, PendingReferencesAreTakenByPositionInEitherQueueOrder)
{
    // In order: each declaration takes only the uses before its name.
    declCacheRef(DECL_MACRO, DECL_REF_USE, "A", 1, 4);
    declCacheRef(DECL_MACRO, DECL_REF_USE, "B", 3, 4);
    declEntityVariable(name("x", 2, 0), type({LEX_INT}), 0, DECL_REF_DEFINITION, 0);
    // Out of order: a later entry queued before an earlier one stays while
    // the earlier one is taken.
    declCacheRef(DECL_MACRO, DECL_REF_USE, "D", 6, 0);
    declCacheRef(DECL_MACRO, DECL_REF_USE, "C", 4, 0);
    declEntityVariable(name("y", 5, 0), type({LEX_INT}), 0, DECL_REF_DEFINITION, 0);
    EXPECT_EQ(finish(), "Unknown Macro 'A'\n"
                        "Global Object 'x'\n"
                        "Unknown Macro 'B'\n"
                        "Unknown Macro 'C'\n"
                        "Global Object 'y'\n"
                        "Unknown Macro 'D'\n"
                        "Use 'r.c' -> 'A'  [1,4]\n"
                        "Define 'r.c' -> 'x'  [2,0]\n"
                        "Use 'r.c' -> 'B'  [3,4]\n"
                        "Use 'r.c' -> 'C'  [4,0]\n"
                        "Define 'r.c' -> 'y'  [5,0]\n"
                        "Use 'r.c' -> 'D'  [6,0]\n");
}
