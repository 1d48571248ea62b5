/*
 * Checks which names the analyzer records from inline assembly, in blocks, single statements, asm
 * calls and regions between directives. The tests feed a small C text and compare the records,
 * entities first and then references with line (from 1) and column (from 0), or search the output
 * for a name. A leading underscore is dropped from an assembly name, and one that nothing declares
 * becomes an Unknown Function reached by an Asm Call.
 */
#include "test_parse_util.h"

using namespace parsetest;

TEST(Asm, BlockRecordsUnderscoredNames)
{
    // mov and eax name nothing; _count is the C object count.
    EXPECT_EQ(kdb("int count;\nvoid f(void) { __asm { mov eax, _count } }\n"), "Global Object 'count'\n"
                                                                               "Function 'f(void)'\n"
                                                                               "Define 't.c' -> 'count'  [1,4]\n"
                                                                               "Define 't.c' -> 'f'  [2,5]\n"
                                                                               "Asm Use 'f' -> 'count'  [2,32]\n");
}

TEST(Asm, StatementRunsOverLinesAndLeavesTheClosingBrace)
{
    // Without ";" the statement continues on the next lines and ends before
    // the function's "}", which stays with the parser.
    EXPECT_EQ(kdb("void f(void) {\n  __asm mov eax, 1\n  mov ebx, _g\n}\nint after;\n"),
              "Function 'f(void)'\n"
              "Unknown Function 'g'\n"
              "Global Object 'after'\n"
              "Define 't.c' -> 'f'  [1,5]\n"
              "Define 't.c' -> 'after'  [5,4]\n"
              "Asm Call 'f' -> 'g'  [3,11]\n");
}

TEST(Asm, StringsNameNothing)
{
    // Text in quotes is not searched for names, so _printf leaves no record.
    EXPECT_EQ(kdb("void f(void) { asm(\"call _printf\"); }\n"), "Function 'f(void)'\n"
                                                                "Define 't.c' -> 'f'  [1,5]\n");
}

TEST(Asm, HashRegionRunsDirectivesAndEndsAtEndasm)
{
    EXPECT_EQ(kdb("#asm\n#define INSIDE 1\n mov _v, INSIDE\n# endasm\n push _w\n#endasm\nint after = INSIDE;\n"),
              "Macro 'INSIDE'\n"
              "Unknown Function 'v'\n"
              "Unknown Function 'w'\n"
              "Global Object 'after'\n"
              "Define 't.c' -> 'INSIDE'  [2,0]\n"
              "Asm Call 't.c' -> 'v'  [3,5]\n"
              "Use 't.c' -> 'INSIDE'  [3,9]\n"
              "Asm Call 't.c' -> 'w'  [5,6]\n"
              "Define 't.c' -> 'after'  [7,4]\n"
              "Set 't.c' -> 'after'  [7,4]\n"
              "Use 't.c' -> 'INSIDE'  [7,12]\n");
}

TEST(Asm, PragmaRegion)
{
    EXPECT_EQ(kdb("#pragma asm\n call _h\n#pragma endasm\nint after;\n"), "Unknown Function 'h'\n"
                                                                          "Global Object 'after'\n"
                                                                          "Asm Call 't.c' -> 'h'  [2,6]\n"
                                                                          "Define 't.c' -> 'after'  [4,4]\n");
}

TEST(Asm, UnterminatedRegionEndsWithTheFile)
{
    // No #endasm follows, so the declaration of lost is swallowed as assembly text.
    std::string out = analyze("int before;\n#asm\n mov _x\nint lost;\n");
    EXPECT_NE(out.find("'before'"), std::string::npos);
    EXPECT_EQ(out.find("'lost'"), std::string::npos);
    // Here the text ends inside the asm parentheses, and f must still be recorded.
    out = analyze("void f(void) { __asm__ ( \"x\" ");
    EXPECT_NE(out.find("Function 'f(void)'"), std::string::npos);
}
