/*
 * Checks the preprocessor family from raw source bytes to delivered tokens: text loading,
 * positions, conditionals, macros, include lookup, token codes and trace lines. A typical test
 * writes a small source into a scratch folder, opens it, reads its tokens to the end and compares
 * their texts, codes or positions. What is not a token, such as macro references, skipped regions,
 * line classes and the language, reaches the tests through hooks that record into one shared
 * object. Both fixtures empty that object when they begin a run before each test, but within a
 * test the records of successive sources pile up unless the test clears them.
 */
#include "analyzer/fileread.h"
#include "foundation/debug.h"
#include "test_pp_util.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace pptest;

namespace {

// Reads a whole source in one call. The scratch folder is gone on return, which is harmless
// because the file has been read to its end and each token owns a copy of its text. The open is
// checked with EXPECT because ASSERT needs a function returning void. The extension in the name
// matters, as it selects the language.
std::vector<Tok> tokensOf(const std::string& text, const char* name = "t.c")
{
    TempDir d;
    std::string f = d.write(name, text);
    EXPECT_EQ(openFile(f), 0);
    return readAll();
}

std::string positions(const std::vector<Tok>& toks)
{
    std::string s;
    for (const Tok& t : toks) s += t.text + "@" + std::to_string(t.line) + ":" + std::to_string(t.column) + " ";
    return s;
}

class Pp : public ::testing::Test {
protected:
    void SetUp() override { beginRun(); }
    void TearDown() override { endRun(); }
};

TEST_F(Pp, LoaderNormalisesText)
{
    TempDir d;
    std::string text;
    ASSERT_EQ(fileReadSource(d.write("a", "a\r\nb\rc?"
                                          "?=d?"
                                          "?/\n?"
                                          "?(x?"
                                          "?)?"
                                          "?'?"
                                          "?<?"
                                          "?!?"
                                          "?>?"
                                          "?-?"
                                          "?x")
                                 .c_str(),
                             &text),
              0);
    EXPECT_EQ(text, "a\nb\rc#d\\\n[x]^{|}~??x\n");
    ASSERT_EQ(fileReadSource(d.write("e", "").c_str(), &text), 0);
    EXPECT_EQ(text, "\n");
    // The explicit length of 3 keeps the NUL inside the string; the loader turns it into a blank,
    // so text after it is not lost.
    ASSERT_EQ(fileReadSource(d.write("z", std::string("a\0b", 3)).c_str(), &text), 0);
    EXPECT_EQ(text, "a b\n");
    // Starts at a value that neither case expects, so the check shows that the call really stores
    // its guess: 1 for text with a class, 0 for a plain declaration.
    int guess = -1;
    ASSERT_EQ(fileReadGuess(d.write("g", "class X;").c_str(), &text, &guess), 0);
    EXPECT_EQ(guess, 1);
    ASSERT_EQ(fileReadGuess(d.write("h", "int x;").c_str(), &text, &guess), 0);
    EXPECT_EQ(guess, 0);
    // Missing, a folder, a FIFO (nobody writes to it: the read must not
    // wait for a writer): no regular file, and the text is left empty.
    ASSERT_EQ(::mkfifo((d.path() + "/fifo").c_str(), 0600), 0);
    for (const std::string& path : {d.path() + "/missing", d.path(), d.path() + "/fifo"}) {
        // A leftover value is planted before each path, since an already empty string could not
        // show that the failing call clears it.
        text = "old";
        EXPECT_EQ(fileReadSource(path.c_str(), &text), 110) << path;
        EXPECT_EQ(text, "") << path;
    }
}

// Builds the CRLF twin of a source holding a directive, a tab and a comment over two lines, then
// expects equal texts, lines and columns from both.
TEST_F(Pp, CrLfReadsLikeLf)
{
    const char* lf = "int a;\n#define X 2\n\tX b; /* c\n */ d\n";
    std::string crlf;
    for (const char* p = lf; *p; ++p) {
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    EXPECT_EQ(positions(tokensOf(lf)), positions(tokensOf(crlf)));
    // Columns count from 0 and a tab advances to the next multiple of 8, so x after one tab is in
    // column 8.
    EXPECT_EQ(positions(tokensOf("\tx")), "x@1:8 ");
    // The trigraph becomes # before directives are looked for, so the first line defines X. The 1
    // it expands to carries the column just after the name, 1, not the column 0 where X begins.
    EXPECT_EQ(positions(tokensOf("?"
                                 "?=define X 1\nX")),
              "1@2:1 ");
}

TEST_F(Pp, EmptyFileIsOneEmptyLine)
{
    EXPECT_TRUE(tokensOf("").empty());
    ASSERT_EQ(observed().lines.size(), 1u);
    EXPECT_EQ(observed().lines[0], (std::vector<int>{1, 0, 0}));
}

// With the default lists only .c gives 0, the C mode; other extensions, and a name without one,
// give 1. The last case has its dot in the folder name, which must not count as the file's
// extension.
TEST_F(Pp, LanguageFromExtension)
{
    struct Case {
        const char* cList;
        const char* cppList;
        const char* name;
        int language;
    } cases[] = {{nullptr, nullptr, "a.c", 0},
                 {nullptr, nullptr, "b.cpp", 1},
                 {nullptr, nullptr, "b.cc", 1},
                 {nullptr, nullptr, "b.C", 1},
                 {nullptr, nullptr, "b.cxx", 1},
                 {nullptr, nullptr, "b.CPP", 1},
                 {nullptr, nullptr, "b.h", 1},
                 {nullptr, nullptr, "noext", 1},
                 {"*", "", "x.h", 0},
                 {"", "*", "x.c", 1},
                 {"c,h", "hpp", "x.h", 0},
                 {"c", "hpp.cpp", "x.cpp", 1},
                 {nullptr, nullptr, "d.c/file", 1}};
    for (const Case& c : cases) {
        // A case without lists goes through the reset so that it runs on the defaults and not on
        // the lists set by the case before it.
        if (c.cList || c.cppList)
            ppSetLanguageExt(c.cList, c.cppList);
        else
            ppReset();
        TempDir d;
        // The hook appends at each opening, so the record is emptied here to let the size check
        // below prove exactly one report per file.
        observed().languages.clear();
        ASSERT_EQ(openFile(d.write(c.name, "x\n")), 0);
        ASSERT_EQ(observed().languages.size(), 1u);
        EXPECT_EQ(observed().languages[0], c.language) << c.name;
        // The tokens of this file were never read, so it is still open and has to be closed before
        // the next case.
        ppClose();
    }
    ppReset();
}

// One source with its expected tokens, joined by blanks, and the skipped regions as pairs of first
// and last line, both inclusive.
struct CondCase {
    const char* text;
    const char* tokens;
    std::vector<std::pair<uint32_t, uint32_t>> inactive;
};

// Runs every case with ONE as 1 and with EMPTY, which is given no value: it counts as defined in
// #ifdef yet expands to nothing, so "EMPTY x" delivers just x.
class PpConditional : public ::testing::TestWithParam<CondCase> {
protected:
    void SetUp() override { beginRun({"ONE=1", "EMPTY"}); }
    void TearDown() override { endRun(); }
};

TEST_P(PpConditional, TokensAndRegions)
{
    const CondCase& c = GetParam();
    EXPECT_EQ(joined(tokensOf(c.text)), c.tokens) << c.text;
    EXPECT_EQ(observed().inactive, c.inactive) << c.text;
}

INSTANTIATE_TEST_SUITE_P(States, PpConditional,
                         ::testing::Values(
                             // Regions: a false #if runs to the line before its #else, a skipped #else to its #endif.
                             CondCase{"\n\n\n\n\n\n\n\n\n#if 0\na\n#else\nb\n#endif\n", "b", {{10, 11}}},
                             CondCase{
                                 "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n#if 1\na\n#else\nb\n#endif\n", "a", {{22, 24}}},
                             CondCase{"#ifdef ONE\na\n#endif\n#ifdef TWO\nb\n#endif\n", "a", {{4, 6}}},
                             CondCase{"#ifndef ONE\na\n#endif\n#ifndef TWO\nb\n#endif\n", "b", {{1, 3}}},
                             CondCase{"#ifdef EMPTY\nE\n#endif\nEMPTY x\n", "E x", {}},
                             CondCase{"#if 0\na\n#elif ONE\nb\n#elif 1\nc\n#else\nd\n#endif\n", "b", {{1, 2}, {5, 9}}},
                             CondCase{"#if 0\n#if 1\na\n#else\nb\n#endif\n#endif\nc\n", "c", {{1, 7}}},
                             CondCase{"#endif\n#else\na\n#endif\nb\n", "", {{2, 6}}},
                             CondCase{"#if ONE == 1 && defined(ONE) && !defined TWO\nyes\n#endif\n", "yes", {}},
                             CondCase{"#if 0\nopen\n", "", {{1, 3}}},
                             // Directive words need no blank after them.
                             CondCase{"#if(ONE)\na\n#endif\n#if!defined ONE\nb\n#endif\n", "a", {{4, 6}}},
                             CondCase{"#ifdef\tONE\na\n#endif\n#  if 0\nb\n#  endif\n", "a", {{4, 6}}},
                             CondCase{"#iffy\n#ifdefONE\na\n#endif\n", "a", {}},
                             CondCase{"#if 1 /* c */ // d\na\n#else /* x\n */ b\n#endif\n", "a", {{3, 5}}},
                             // False sections read directives and comments only.
                             CondCase{"#if 0\nDon't use this.\n#else\nok\n#endif\n", "ok", {{1, 2}}},
                             CondCase{"#if 0\nsee ticket #12 and #endif in prose\n#endif\nok\n", "ok", {{1, 3}}},
                             CondCase{"#if 0\nprintf(\"/* not a comment\");\n#endif\nok\n", "ok", {{1, 3}}},
                             CondCase{"#if 0\n/* #endif\n*/\n#endif\nok\n", "ok", {{1, 4}}}));

// #if as the platform's compiler reads it: 64-bit values with the C
// conversions (real headers choose their 64-bit branches so), the conditional
// operator, and the compiler's query operators answered from the include
// search and the compiler definition.
TEST_F(Pp, IfReadsAsThePlatformCompiler)
{
    TempDir d;
    d.write("inc/sys/there.h", "");
    d.write("src/local.h", "");
    inclSystemAddPath((d.path() + "/inc").c_str());
    // The compiler definition is filled by hand, so the answers depend on these entries and not on
    // the machine that runs the test.
    macroCompilerClear();
    // With this value ULONG_MAX in the first case is 2 to the 64th less 1, and shifting it right
    // by 62 bits in two steps leaves 3, which selects the wide branch. Arithmetic cut to 32 bits
    // would leave 0.
    macroCompilerDefine("__LONG_MAX__=0x7fffffffffffffffL");
    macroCompilerDefine("__SIZE_MAX__=0xffffffffffffffffUL");
    // An entry also answers for its name spelled with double underscores, as the __noreturn__ case
    // shows. An entry with a value yields that number, so it can be compared with >=; one without
    // a value just tests as true.
    macroCompilerHas("__has_attribute(noreturn)");
    macroCompilerHas("__has_builtin(__builtin_expect)");
    macroCompilerHas("__has_cpp_attribute(nodiscard)=201907L");
    macroCompilerHas("__has_cpp_attribute(gnu::always_inline)");
    // In "-1 > 0u" the -1 is converted to unsigned and becomes the largest value, while "-1 < 0"
    // stays signed, so both hold. The conditional operator groups to the right: __cplusplus is not
    // defined in a .c file, so 1 ? 2 : 0 is evaluated and gives 2.
    struct Case {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"#define LONG_MAX __LONG_MAX__\n#define ULONG_MAX (LONG_MAX * 2UL + 1UL)\n"
         "#if ((ULONG_MAX >> 31) >> 31) >= 3\nwide\n#else\nnarrow\n#endif\n",
         "wide"},
        {"#define SIZE_MAX __SIZE_MAX__\n#if SIZE_MAX > 0xffffffff\nwide\n#else\nnarrow\n#endif\n", "wide"},
        {"#if __LONG_MAX__ == 2147483647\nnarrow\n#elif __LONG_MAX__ > 2147483647\nwide\n#endif\n", "wide"},
        {"#if -1 > 0u && -1 < 0\nyes\n#endif\n", "yes"},
        {"#if defined __cplusplus ? 0 : 1 ? 2 : 0\nyes\n#endif\n", "yes"},
        {"#if defined __has_include && __has_include(<sys/there.h>) && !__has_include(<gone.h>)\nyes\n#endif\n", "yes"},
        {"#if __has_include(\"local.h\") && __has_include (<sys/there.h>)\nyes\n#endif\n", "yes"},
        {"#ifdef __has_include_next\n#if __has_include_next(<sys/there.h>)\nyes\n#endif\n#endif\n", "yes"},
        {"#if __has_attribute(noreturn) && __has_attribute(__noreturn__) && !__has_attribute(nosuch)\nyes\n#endif\n",
         "yes"},
        {"#if __has_builtin(__builtin_expect) && !__has_builtin(__builtin_nosuch)\nyes\n#endif\n", "yes"},
        {"#if __has_feature(address_sanitizer) || __has_extension(c_static_assert)\nno\n#else\nyes\n#endif\n", "yes"},
        {"#if __has_cpp_attribute(nodiscard) >= 201603L && __has_cpp_attribute(gnu::__always_inline__)\nyes\n#endif\n",
         "yes"},
        // Reached through a macro, as glibc's __glibc_has_attribute does.
        {"#define HAS(a) __has_attribute (a)\n#if HAS(__noreturn__) && !HAS(nosuch)\nyes\n#endif\n", "yes"},
        {"#ifndef __has_feature\n#define __has_feature(x) 1\n#endif\n#if __has_feature(x)\nno\n#else\nyes\n#endif\n",
         "yes"},
        // A header's own definition of the name wins.
        {"#define __has_attribute(x) 1\n#if __has_attribute(nosuch)\nyes\n#endif\n", "yes"},
        // Outside #if lines the names are ordinary identifiers.
        {"int __has_include;\n", "int __has_include ;"},
    };
    for (const Case& c : cases) {
        std::string f = d.write("src/t.c", c.text);
        ASSERT_EQ(openFile(f), 0);
        EXPECT_EQ(joined(readAll()), c.tokens) << c.text;
    }
    // Neither the operators nor the names in their operands are macro uses.
    observed().refs.clear();
    ASSERT_EQ(openFile(d.write("src/r.c", "#define noreturn _Noreturn\n#if __has_attribute(noreturn)\n#endif\n")), 0);
    readAll();
    for (const Ref& r : observed().refs) EXPECT_NE(r.line, 2u) << r.name;
    // The end of the run does not clear the compiler definition, so it is emptied here to keep
    // these entries out of later tests.
    macroCompilerClear();
}

TEST_F(Pp, DefinitionsInFalseSections)
{
    std::vector<Tok> toks = tokensOf("#define X 1\n#if 0\n#define Y 2\n#undef X\n#endif\nX Y\n");
    EXPECT_EQ(joined(toks), "1 Y");
    std::vector<std::string> seen;
    // The dash stands for a missing text, which would otherwise look the same as an empty value.
    for (const Ref& r : observed().refs)
        seen.push_back(std::to_string(r.hint) + "/" + std::to_string(r.kind) + "/" + r.name + "/" +
                       (r.hasText ? r.text : "-") + "/" + std::to_string(r.definition) + "@" + std::to_string(r.line));
    EXPECT_EQ(seen, (std::vector<std::string>{"7/0/X/1/1@1", "7/54/Y/-/0@3", "7/54/X/-/0@4", "7/63/X/-/0@6"}));
}

// The value begins right after the parameter list, even with no blank between, and blanks at its
// ends are dropped. A #define without a name, or with a parenthesis in its place, leaves no
// reference, so six lines give four.
TEST_F(Pp, DefinitionReferencesCarryTheValueText)
{
    tokensOf("#define F(a)(a + 1)\n#define G(a, b) a b\n#define H() \n#define O\n#define\n#define (x) y\n");
    std::vector<std::string> seen;
    for (const Ref& r : observed().refs) seen.push_back(r.name + "='" + r.text + "'");
    EXPECT_EQ(seen, (std::vector<std::string>{"F='(a + 1)'", "G='a b'", "H=''", "O=''"}));
}

// Only the identifiers of a false section are reported, keywords included; the = and the 3 leave
// nothing.
TEST_F(Pp, InactiveIdentifiersAreReported)
{
    tokensOf("#if 0\nint hidden = 3;\n#endif\n");
    std::vector<std::string> seen;
    for (const Ref& r : observed().refs)
        seen.push_back(r.name + "/" + std::to_string(r.hint) + "/" + std::to_string(r.kind) + "@" +
                       std::to_string(r.line) + ":" + std::to_string(r.column));
    EXPECT_EQ(seen, (std::vector<std::string>{"int/0/54@2:0", "hidden/0/54@2:4"}));
}

// Comments are cut from a macro's value, but the // inside the string and the / inside the
// character constant belong to literals and must survive.
TEST_F(Pp, DirectiveValuesKeepLiterals)
{
    EXPECT_EQ(joined(tokensOf("#define U \"http://x\" // c\nU\n#define Q '/' /* c */\nQ\n")), "\"http://x\" '/'");
    ASSERT_FALSE(observed().refs.empty());
    EXPECT_EQ(observed().refs[0].text, "\"http://x\"");
}

// Plain 10 and 07 share code 3 with the floating numbers, while 0xFFu, 10UL and 0b101 give 5. Wide
// and prefixed literals have the code of the plain ones. An unterminated character constant ends
// with its line, so x on the next line is read normally, and a raw string ends only at its own
// delimiter, not at the quote or parenthesis inside it.
TEST_F(Pp, TokenCodes)
{
    struct Case {
        const char* text;
        std::vector<int> codes;
    } cases[] = {
        {"1.5f 1.0L 0xFFu 10UL 1e-3F 10 0b101 .5 07", {3, 3, 5, 5, 3, 3, 5, 3, 3}},
        {"x 'c' L'c' \"s\" L\"s\" u8\"s\" // c\n", {4, 1, 1, 6, 6, 6, 2}},
        {"& && &= -> ->* | || |= ^ ^= : :: , . ... .* = == ! > >= >> >>= { < <= << <<=",
         {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35}},
        {"( [ - -= -- != % %= + += ++ ? } ) ] ; / /= * *= ~ @ `",
         {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 57}},
        {"'unterminated\nx", {1, 4}},
        {"R\"d(a \" ) b)d\" y", {6, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> codes;
        for (const Tok& t : tokensOf(c.text, "t.cpp")) codes.push_back(t.code);
        EXPECT_EQ(codes, c.codes) << c.text;
    }
}

TEST_F(Pp, InvocationAcrossLines)
{
    std::vector<Tok> toks = tokensOf("#define F(a, b) a + b\nF(1,\n  2\n ) z\n");
    EXPECT_EQ(positions(toks), "1@4:2 +@4:2 2@4:2 z@4:3 ");
}

// The name after #include is expanded first, and the result decides between the quoted and the
// angle form.
TEST_F(Pp, IncludeOfAMacroName)
{
    TempDir d;
    d.write("h.h", "#define FROM_H 1\n");
    d.write("sys/s.h", "#define FROM_S 2\n");
    inclSystemAddPath(d.path().c_str());
    std::string f = d.write("a.c", "#define H \"h.h\"\n#define S <sys/s.h>\n#include H\n#include S\nFROM_H FROM_S\n");
    ASSERT_EQ(openFile(f), 0);
    EXPECT_EQ(joined(readAll()), "1 2");
    std::vector<std::string> incs;
    // Include references carry no hint, so this filter drops the references made for the macros.
    for (const Ref& r : observed().refs)
        if (r.hint == PP_HINT_NONE) incs.push_back(std::to_string(r.kind) + ":" + r.name);
    EXPECT_EQ(incs, (std::vector<std::string>{"55:" + d.path() + "/h.h", "61:" + d.path() + "/sys/s.h"}));
}

// A header that is found is reported by its full path, with kind 55 for quotes and 61 for angle
// brackets; one not found keeps its written name, with 56 and 62. The skipped include is not
// looked up, so it keeps its written name too. The #include_next line adds no entry.
TEST_F(Pp, IncludeReferenceKinds)
{
    TempDir d;
    d.write("q.h", "\n");
    d.write("inc/s.h", "\n");
    inclSystemAddPath((d.path() + "/inc").c_str());
    std::string f = d.write("a.c", "#include \"q.h\"\n#include<s.h>\n#include\"nope.h\"\n#include <nope.h>\n"
                                   "#include_next <s.h>\n#if 0\n#include \"q.h\"\n#endif\n");
    ASSERT_EQ(openFile(f), 0);
    readAll();
    std::vector<std::string> seen;
    for (const Ref& r : observed().refs)
        seen.push_back(std::to_string(r.hint) + "/" + std::to_string(r.kind) + ":" + r.name);
    EXPECT_EQ(seen, (std::vector<std::string>{"0/55:" + d.path() + "/q.h", "0/61:" + d.path() + "/inc/s.h",
                                              "0/56:nope.h", "0/62:nope.h", "4/54:q.h"}));
}

TEST_F(Pp, LineClassification)
{
    tokensOf("int a; // c\n\n/* one\n two */ x\ns = \"/*\";\n   \n#define X 1 /* d */\n");
    std::vector<std::vector<int>> expect = {{1, 1, 1}, {2, 0, 0}, {3, 1, 0}, {4, 1, 1},
                                            {5, 0, 1}, {6, 0, 0}, {7, 1, 1}};
    EXPECT_EQ(observed().lines, expect);
}

// The callback is a plain function that is passed no user data, so its counter and stopping point
// are globals, set anew before each reading.
int progressCalls = 0;
int progressStopAt = 0;
int progress(const char*)
{
    ++progressCalls;
    // A nonzero result asks the preprocessor to stop; a stopping point of 0 lets it run to the
    // end.
    return progressStopAt && progressCalls >= progressStopAt;
}

TEST_F(Pp, ProgressCallback)
{
    std::string text;
    // Every even i adds an empty line, so 2500 identifiers spread over 3750 lines and lines cannot
    // be mistaken for tokens.
    for (int i = 0; i < 2500; ++i) text += "x" + std::to_string(i) + " // c\n" + (i % 2 ? "" : "\n");
    progressCalls = 0;
    progressStopAt = 0;
    ppSetProgress(1000, progress);
    auto identifiers = [](const std::vector<Tok>& toks) {
        size_t n = 0;
        for (const Tok& t : toks) n += t.code == 4;
        return n;
    };
    EXPECT_EQ(identifiers(tokensOf(text)), 2500u);
    EXPECT_EQ(progressCalls, 4);  // opening, lines 1000, 2000, 3000 of 3750
    progressCalls = 0;
    progressStopAt = 2;
    EXPECT_LT(identifiers(tokensOf(text)), 1000u);
    progressCalls = 0;
    // The first call is made during opening, so stopping there makes the open itself return 1, and
    // no token follows.
    progressStopAt = 1;
    TempDir d;
    EXPECT_EQ(openFile(d.write("r.c", "x\n")), 1);
    uint32_t l, c;
    const char* t;
    size_t n;
    EXPECT_EQ(ppToken(&l, &c, &t, &n), 0);
    // Takes the callback out again so that it is not called for sources opened later.
    ppSetProgress(0, nullptr);
}

TEST_F(Pp, AsmRegionsGoToTheHook)
{
    tokensOf("#asm\nmov\n#endasm\n#pragma asm\n#pragma endasm\n#pragma once\n");
    EXPECT_EQ(observed().asmRegions, (std::vector<std::string>{"#asm\n", "#pragma asm\n"}));
}

TEST_F(Pp, UngetAndPosition)
{
    TempDir d;
    ASSERT_EQ(openFile(d.write("u.c", "a b\n")), 0);
    int code;
    uint32_t l, c;
    const char* t;
    size_t n;
    // This form returns the token's class and delivers the code through a pointer. Both are needed
    // to put the token back, after which the ordinary call returns code 4 for the same text.
    EXPECT_EQ(pp_Token(&code, &l, &c, &t, &n), PP_CLASS_IDENT);
    ppTokenUnget(PP_CLASS_IDENT, code, l, c, t, n);
    EXPECT_EQ(ppToken(&l, &c, &t, &n), 4);
    EXPECT_EQ(std::string(t, n), "a");
    const char* path;
    uint32_t line, column;
    // The position is where reading stands, just after a, so the column is 1 although the token
    // began in column 0.
    ppPosition(&path, &line, &column);
    EXPECT_STREQ(path, ppFileName());
    EXPECT_EQ(line, 1u);
    EXPECT_EQ(column, 1u);
    // Reading to the end closes the file, after which there is no file name and the state is
    // PP_NOFILE.
    readAll();
    EXPECT_EQ(ppFileName(), nullptr);
    EXPECT_EQ(ppState(), PP_NOFILE);
    EXPECT_NE(ppFile("/nonexistent/x.c"), 0);
}

// Each trace line under its own switch, with the texts the tools print.
TEST_F(Pp, TracesUnderTheirSwitches)
{
    // A and B name each other, so the expansion of A goes through B and stops when A comes up
    // again, ending where it began. F without a parenthesis after it is no invocation and stays as
    // it is.
    struct Case {
        const char* switches;
        const char* text;
        const char* trace;  // "@" stands for the file's path, "%" for its folder
    } cases[] = {
        {"pp:mode", "x\n", "PP Mode: '@' AnsiC\n"},
        {"pp:trace", "#  define /* c */ A\t1 // d\n#if(A)\n#endif\n",
         "PP: 'define A 1' [1,0]\nPP: 'if(A)' [2,0]\nPP: 'endif' [3,0]\n"},
        {"pp:state", "\n#if 0\n#else\n#endif\n#if 1\n#else\n#endif\n",
         "PP: Set State -> Active  [t.c, 1]\nPP: Push State -> Active  [t.c, 2]\n"
         "PP: Set State -> Active  [t.c, 3]\nPP: Pop State -> Active  [t.c, 4]\n"
         "PP: Push State -> Active  [t.c, 5]\nPP: Set State -> Inactive  [t.c, 6]\n"
         "PP: Pop State -> Inactive  [t.c, 7]\nPP: Set State -> Nofile  [t.c, 8]\n"},
        {"pp:define", "\n #define F(a,b)(a)\n#if 0\n#define G 1\n#endif\n",
         "PP: Define 'F' '(a)' [2,1]\nPP: Define 'G' '1' [4,0]\n"},
        {"pp:include", "#include \"h.h\"\n#include <none.h>\n#include \"none.h\"\n",
         "PP: Include '%/h.h' [1,0]\nPP: Unknown SysInclude 'none.h' [2,0]\nPP: Unknown Include 'none.h' [3,0]\n"},
        {"macro:define", "#define F( a ) a\n#undef\tF\n", "Macro: FileDefine 'F' (a) = 'a'\nMacro: FileUndefine 'F'\n"},
        {"macro:check", "#ifdef A\n#endif\n#ifndef A\n#endif\n",
         "Macro: CheckDefined 'A' -> False\nMacro: CheckUndefined 'A' -> True\n"},
        {"macro:expand", "#define A B\n#define B A\nA\n", "Macro: Expand 'A' -> 'A'\n"},
        {"macro:expand3", "#define A B\n#define B A\n#define F(x) x\nA F;\n",
         "Macro: Expand2 'A'\nMacro: Expand2 'B'\nMacro: Expand3 FAIL 'A'\nMacro: Expand 'A' -> 'A'\n"
         "Macro: Expand3 FAIL 'F'\n"},
        {"macro:expandline", "#if X\n#endif\n#if defined X\n#endif\n",
         "Macro: ExpandLine 'X' [NONE]\nMacro: ExpandLine 'defined X' -> '0'\n"},
        {"macro:ref", "#define F(x) x\nF(F) F\n#if Y\n#endif\n", "Macro: Ref 'F'\nMacro: Ref 'Y'\n"},
        {"eval:trace", "#if 1 + 2\n#endif\n", "Eval: '1 + 2' -> 3\n"},
    };
    for (const Case& c : cases) {
        TempDir d;
        d.write("h.h", "\n");
        std::string f = d.write("t.c", c.text);
        std::string expect;
        for (const char* p = c.trace; *p; ++p) expect += *p == '@' ? f : *p == '%' ? d.path() : std::string(1, *p);
        std::string on = c.switches, off = on + "=off";
        // The arguments are writable arrays because argv takes non-const pointers. The count is
        // passed by address and may be changed, so it is set back to 3 before the second call.
        char prog[] = "t", flag[] = "-DEBUG";
        char* argvOn[] = {prog, flag, &on[0], nullptr};
        char* argvOff[] = {prog, flag, &off[0], nullptr};
        int argc = 3;
        debugArgs(&argc, argvOn);
        // The two begin calls of openFile are made here by hand, before the capture starts, so
        // that only output from opening and reading is compared.
        inclFileBegin();
        macroFileBegin();
        testing::internal::CaptureStdout();
        int opened = ppFile(f.c_str());
        readAll();
        std::string out = testing::internal::GetCapturedStdout();
        argc = 3;
        // The switch goes off before any check is made, so the next case prints nothing but its
        // own trace.
        debugArgs(&argc, argvOff);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(out, expect) << c.switches;
    }
}

}  // namespace
