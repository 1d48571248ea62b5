/*
 * Feeds small sources and definition strings to the macro part of the preprocessor and compares
 * what comes out: token text, reported uses or table contents. Many tests open a run with
 * beginRun, write a source into a TempDir, open it, read its tokens and close with endRun; others
 * leave out the file and call macroExpandLine or a MacroTable directly. Project, compiler and file
 * definitions are reached through free functions without a handle, so each test has to set up the
 * state it needs and end or clear it afterwards. The stress tests build their input in loops and
 * look mainly at the tokens behind the large expansion, because the exact stopping point is left
 * open.
 */
#include "test_pp_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pptest;

namespace {

// Preprocesses `defs` followed by `text` as a C++ file and returns the
// tokens of the last line, joined by blanks.
std::string expandIn(const std::string& defs, const std::string& text, const char* ext = "cpp")
{
    // The line @@@ parts the definitions from the text under test, so a definition may span
    // several directives and the text several lines. It reads back as three tokens, "@ @ @" once
    // joined.
    TempDir d;
    std::string f = d.write(std::string("m.") + ext, defs + "\n@@@\n" + text + "\n");
    openFile(f);
    std::string all = joined(readAll());
    size_t at = all.find("@ @ @");
    // Skips the five characters of the joined marker and the blank after it. When the text expands
    // to nothing the marker ends the string and there is no blank, so 5 is used and the result is
    // empty. Without a marker the whole output is returned, which shows in the failed comparison.
    return at == std::string::npos ? all : all.substr(at + (all.size() > at + 5 ? 6 : 5));
}

// One row of the parameterized tests: directives to put first, the text to expand, and the
// expected tokens joined by single blanks. The blanks in result therefore mark token borders, not
// the spacing of the source.
struct ExpandCase {
    const char* defs;
    const char* text;
    const char* result;
};

class MacroExpand : public ::testing::TestWithParam<ExpandCase> {
protected:
    // These four project definitions are visible to every row. X has a value, Y has none, Z has an
    // empty one, and P takes parameters; the first row shows that Y and Z both vanish, as "X Y Z
    // ." gives "1 .". A row that uses X, Y, Z or P as a plain name gets it replaced.
    void SetUp() override { beginRun({"X=1", "Y", "Z ", "P(a, b)=a*b"}); }
    void TearDown() override { endRun(); }
};

TEST_P(MacroExpand, Tokens)
{
    const ExpandCase& c = GetParam();
    EXPECT_EQ(expandIn(c.defs, c.text), c.result) << c.defs << " | " << c.text;
}

// Several rows pin down rescanning. In "f(1)(2)" the f left by its own expansion stays unexpanded,
// giving "1 f ( 2 )". In "g(1)(2)(3)" the h left by g takes "(2)" from the text behind it, and the
// g this leaves may expand again, giving "1 2 3 h". "-NEG" must remain two minus tokens and not
// merge into one. A missing argument counts as empty, so F(1) with two parameters gives "1".
INSTANTIATE_TEST_SUITE_P(
    Basics, MacroExpand,
    ::testing::Values(
        ExpandCase{"", "X Y Z .", "1 ."}, ExpandCase{"", "P(2, 3)", "2 * 3"},
        ExpandCase{"#define F(a) a+1", "F(2)", "2 + 1"}, ExpandCase{"#define F(a) a+1", "F ;", "F ;"},
        ExpandCase{"#define F(a) a+1", "F (2)", "2 + 1"}, ExpandCase{"#define F(a) a+1", "F\n(\n2\n)", "2 + 1"},
        ExpandCase{"#define F(a) a+1", "F /* c */ (2)", "2 + 1"}, ExpandCase{"#define E()  e", "E()", "e"},
        // The value may start right after the parameter list.
        ExpandCase{"#define MAX(a,b)((a)>(b)?(a):(b))", "MAX(1,2)", "( ( 1 ) > ( 2 ) ? ( 1 ) : ( 2 ) )"},
        ExpandCase{"#define INC(a)(a + 1)", "INC(2)", "( 2 + 1 )"}, ExpandCase{"#define ID(a)a", "ID(3)", "3"},
        ExpandCase{"#define A B\n#define B A", "A B", "A B"}, ExpandCase{"#define f(x) x f", "f(1)(2)", "1 f ( 2 )"},
        ExpandCase{"#define g(x) x h\n#define h(y) y g", "g(1)(2)(3)", "1 2 3 h"},
        ExpandCase{"#define F(a,b) b a", "F((1,2),(3))", "( 3 ) ( 1 , 2 )"},
        ExpandCase{"#define F(a,b) a b", "F(1)", "1"}, ExpandCase{"#define F(a) a\n#define G F", "G(7)", "7"},
        ExpandCase{"#define T(x) x\n#define U T(T(T(1)))", "U", "1"}, ExpandCase{"#define NEG -1", "-NEG", "- - 1"},
        ExpandCase{"#define PLUS +\n#define Q PLUS+", "Q", "+ +"},
        ExpandCase{"#define S \"a    b\"", "S", "\"a    b\""},
        ExpandCase{"#define U \"http://x\"", "U", "\"http://x\""}, ExpandCase{"#define C '\"'", "C X", "'\"' 1"}));

// Operands of # and ## are taken before expansion: S(X) gives "X" in quotes although X is 1, and
// CAT(X, Y) gives XY. The pasted word is then scanned again, so it becomes 9 once XY is defined.
// An empty operand leaves the other one alone, and CAT(,) leaves no token. With "0, ##
// __VA_ARGS__" the comma goes away when no variable arguments are given, so W(h) ends as "h ( 0
// )".
INSTANTIATE_TEST_SUITE_P(Operators, MacroExpand,
                         ::testing::Values(ExpandCase{"#define S(x) #x", "S(a \"b\\n\")", "\"a \\\"b\\\\n\\\"\""},
                                           ExpandCase{"#define S(x) # x", "S(  a  +  b  )", "\"a + b\""},
                                           ExpandCase{"#define S2(a,b) #b", "S2(x, y)", "\"y\""},
                                           ExpandCase{"#define S(x) #x", "S(X)", "\"X\""},
                                           ExpandCase{"#define CAT(a,b) a##b", "CAT(x,1)", "x1"},
                                           ExpandCase{"#define CAT(a,b) a ## b", "CAT(x, 1)", "x1"},
                                           ExpandCase{"#define CAT3(a,b,c) a ## b ## c", "CAT3(p, q, r)", "pqr"},
                                           ExpandCase{"#define CAT(a,b) a ## b", "CAT(, y) CAT(x, ) CAT(,)", "y x"},
                                           ExpandCase{"#define CAT(a,b) a ## b", "CAT(X, Y)", "XY"},
                                           ExpandCase{"#define CAT(a,b) a ## b\n#define XY 9", "CAT(X, Y)", "9"},
                                           ExpandCase{"#define AB ab ## cd", "AB", "abcd"},
                                           ExpandCase{"#define ARROW(a,b) a ## - ## > b", "ARROW(p, q)", "p -> q"},
                                           ExpandCase{"#define V(...) g(__VA_ARGS__)", "V() V(1) V(1, 2, (3, 4))",
                                                      "g ( ) g ( 1 ) g ( 1 , 2 , ( 3 , 4 ) )"},
                                           ExpandCase{"#define V(f, ...) f(__VA_ARGS__)", "V(h, 1, 2)", "h ( 1 , 2 )"},
                                           ExpandCase{"#define V(f, args...) f(args)", "V(h, 1, 2)", "h ( 1 , 2 )"},
                                           ExpandCase{"#define W(f, ...) f(0, ## __VA_ARGS__)", "W(h) W(h, 1, 2)",
                                                      "h ( 0 ) h ( 0 , 1 , 2 )"},
                                           ExpandCase{"#define VS(...) #__VA_ARGS__", "VS(a, b)", "\"a, b\""}));

TEST(Macro, ProjectDefinitionForms)
{
    beginRun();
    const char* name;
    const char* params;
    const char* value;
    // The three pointers are reused for each definition, so every block checks them before the
    // next call overwrites them. A null params means an object-like macro.
    macroDefineInfo(macroGlobalDefine("X=1"), &name, &params, &value);
    EXPECT_STREQ(name, "X");
    EXPECT_EQ(params, nullptr);
    EXPECT_STREQ(value, "1");
    macroDefineInfo(macroGlobalDefine("X"), &name, &params, &value);
    // No value at all is reported as null, whereas a name followed by a blank has an empty value.
    // Callers of macroDefineInfo must test for null before reading the string.
    EXPECT_EQ(value, nullptr);
    macroDefineInfo(macroGlobalDefine("X "), &name, &params, &value);
    EXPECT_STREQ(value, "");
    macroDefineInfo(macroGlobalDefine("NAME(a, b)=body"), &name, &params, &value);
    EXPECT_STREQ(name, "NAME");
    EXPECT_STREQ(params, "a,b");
    EXPECT_STREQ(value, "body");
    // Blanks separate the value here instead of an equals sign. Parameters are kept joined by
    // commas without blanks, and a run of blanks inside the value shrinks to one, so "x   y" reads
    // "x y".
    macroDefineInfo(macroGlobalDefine("G(a,\tb) \t x   y"), &name, &params, &value);
    EXPECT_STREQ(params, "a,b");
    EXPECT_STREQ(value, "x y");
    macroDefineInfo(macroGlobalDefine("M(a)(a+1)"), &name, &params, &value);
    EXPECT_STREQ(params, "a");
    EXPECT_STREQ(value, "(a+1)");
    macroDefineInfo(macroGlobalDefine("M(a)"), &name, &params, &value);
    EXPECT_EQ(value, nullptr);
    // An equals sign separates the value only when it directly follows the name or parameter list.
    // After a blank it belongs to the value, hence "=x".
    macroDefineInfo(macroGlobalDefine("M(a) =x"), &name, &params, &value);
    EXPECT_STREQ(value, "=x");
    // A parameter list that is not closed still yields the parameters read so far, with no value.
    macroDefineInfo(macroGlobalDefine("H(a"), &name, &params, &value);
    EXPECT_STREQ(params, "a");
    EXPECT_EQ(value, nullptr);
    endRun();
}

TEST(Macro, ExpandLineDefinedAndSizeof)
{
    beginRun({"X", "ONE=1"});
    macroFileBegin();
    std::vector<std::string> names;
    // The callback is passed as a plain function pointer, so the lambda cannot capture anything. A
    // static pointer can be used inside it without a capture and leads to the local vector, which
    // has to outlive the call that reports names.
    static std::vector<std::string>* sink;
    sink = &names;
    auto cb = [](const char* n) { sink->push_back(n); };
    // With a last argument of 1, defined and sizeof are replaced by numbers before the rest is
    // expanded. Sizeof yields 1 whatever the type, so "sizeof(int) > 2" becomes "1 > 2", and the
    // callback receives both the tested name and the word int.
    EXPECT_EQ(macroExpandLine("defined(X) && sizeof(int) > 2", cb, 1), "1 && 1 > 2");
    EXPECT_EQ(names, (std::vector<std::string>{"X", "int"}));
    EXPECT_EQ(macroExpandLine("defined X || defined ( NOPE ) || ONE", nullptr, 1), "1 || 0 || 1");
    // With 0 as the last argument the word defined is ordinary text and stays in the line.
    EXPECT_EQ(macroExpandLine("defined NOPE", nullptr, 0), "defined NOPE");
    // The whole operand goes with sizeof, here both "long" and "x"; in the next check the operand
    // is just 4, and "+ 1" remains.
    EXPECT_EQ(macroExpandLine("sizeof long x", nullptr, 1), "1");
    EXPECT_EQ(macroExpandLine("sizeof 4 + 1", nullptr, 1), "1 + 1");
    EXPECT_EQ(macroExpandLine("A + B", nullptr, 1), "A + B");
    EXPECT_EQ(macroExpandLine("", nullptr, 1), "");
    endRun();
}

TEST(Macro, SystemMacrosFollowLanguage)
{
    // The first and third rows share the extension c but expect different results, so the mode
    // passed in decides and not the file name. In PP_MODE_KR even __LINE__ stays a plain name;
    // elsewhere it gives 4, after three empty lines.
    struct Case {
        const char* ext;
        int mode;
        const char* result;
    } cases[] = {{"c", PP_MODE_ANSIC, "1 __cplusplus 4"},
                 {"cpp", PP_MODE_CPP, "__STDC__ 1 4"},
                 {"c", PP_MODE_KR, "__STDC__ __cplusplus __LINE__"}};
    for (const Case& c : cases) {
        TempDir d;
        beginRun();
        std::string f = d.write(std::string("s.") + c.ext, "\n\n\n__STDC__ __cplusplus __LINE__\n");
        // The include and macro file scopes are opened by hand because the language mode has to be
        // passed to ppFileLanguage; both must be open before the file is.
        inclFileBegin();
        macroFileBegin();
        ASSERT_EQ(ppFileLanguage(f.c_str(), c.mode), 0);
        EXPECT_EQ(joined(readAll()), c.result) << c.mode;
        endRun();
    }
}

TEST(Macro, FileMacroEscapesThePath)
{
    TempDir d;
    beginRun();
    std::string f = d.write("we\\ird\"dir/f.c", "__FILE__\n");
    ASSERT_EQ(openFile(f), 0);
    // Builds the expected literal from the real path, since the temporary directory differs
    // between runs. A backslash or a quote gets a backslash in front, so the directory part
    // we\ird"dir becomes we\\ird\"dir.
    std::string expect = "\"";
    for (char c : f) {
        if (c == '\\' || c == '"') expect += '\\';
        expect += c;
    }
    expect += '"';
    EXPECT_EQ(joined(readAll()), expect);
    endRun();
}

TEST(Macro, CompilerTable)
{
    TempDir d;
    beginRun();
    macroCompilerClear();
    macroCompilerDefine("__GNUC__=12");
    macroCompilerDefine("OLD=1");
    // An #undef in the source does not reach the compiler's table, so the name still expands to
    // 12.
    EXPECT_EQ(expandIn("#undef __GNUC__", "__GNUC__"), "12");
    // Another compiler definition starts from an empty table.
    macroCompilerClear();
    macroCompilerDefine("__clang__=1");
    EXPECT_EQ(expandIn("", "__GNUC__ OLD __clang__"), "__GNUC__ OLD 1");
    // The table is emptied again so that these names do not stay behind for other tests in the
    // same process.
    macroCompilerClear();
    endRun();
}

TEST(Macro, WithoutGlobalListDefinesHaveNoEffect)
{
    TempDir d;
    // The setup is done step by step instead of through beginRun, because the point is to run
    // without macroGlobalBegin. The #define is then read but enters nothing, and A comes back
    // unchanged.
    ppInit();
    macroInit();
    macroReset();
    installHooks();
    std::string f = d.write("n.c", "#define A 1\nA\n");
    ASSERT_EQ(ppFile(f.c_str()), 0);
    EXPECT_EQ(joined(readAll()), "A");
    // There is no endRun here, so the hooks put in by installHooks have to be taken out by hand.
    ppHooksSet(nullptr);
}

TEST(Macro, UsesAreReportedForTheInvocationOnly)
{
    TempDir d;
    beginRun();
    std::string f = d.write("r.c", "#define F(a) a\n#define G 2\nF(G + H) F\n");
    ASSERT_EQ(openFile(f), 0);
    // Uses are recorded while tokens are being read, so the file must be read to its end before
    // the list is examined.
    readAll();
    std::vector<std::string> uses;
    for (const Ref& r : observed().refs)
        if (r.kind == PP_REF_USE)
            uses.push_back(r.name + "@" + std::to_string(r.line) + ":" + std::to_string(r.column));
    // G stands at column 2 but is reported at 3:0, the place of the invocation it was expanded in.
    // H is no macro, and the last F has no argument list, so neither counts as a use.
    EXPECT_EQ(uses, (std::vector<std::string>{"F@3:0", "G@3:0"}));
    endRun();
}

// Input that grows without end or never closes must still finish.
TEST(Macro, ExpansionIsBounded)
{
    TempDir d;
    beginRun();
    std::string defs;
    // Each name stands for two of the next, so M0 would grow to 2^40 tokens after 40 levels. It is
    // used both in an #if and in plain text, so both paths have to stop.
    for (int i = 0; i < 40; ++i)
        defs += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + " M" + std::to_string(i + 1) + "\n";
    std::string f = d.write("b.c", defs + "#if M0\n#endif\nM0 ;\n");
    ASSERT_EQ(openFile(f), 0);
    uint32_t line, column;
    const char* text;
    size_t length;
    size_t count = 0;
    std::string last;
    // Tokens are counted rather than stored, and only the last is kept. More than 1000 shows that
    // the expansion did get under way; the final ";" shows that reading went on behind it.
    while (ppToken(&line, &column, &text, &length) != 0) {
        ++count;
        last.assign(text, length);
    }
    EXPECT_GT(count, 1000u);
    EXPECT_EQ(last, ";");
    endRun();
}

// Long chains of macros each naming the next (object-like, function-like,
// closing into a cycle) expand to the end in one use; a chain longer than the
// expansion's budget stops at the bound with the rest of the line kept. (The
// time such a chain takes is measured by bench/macro-chain.sh.)
TEST(Macro, LongChainsExpandToTheEnd)
{
    struct Case {
        const char* title;
        int length;
        bool funcLike;
        bool cycle;
        // Null selects the hundred "1" tokens built below, while an empty string adds nothing.
        const char* tail;  // tokens after the next name in every value
        const char* text;
        // An empty result marks the row that must stop part way and is checked by its ends instead
        // of in full.
        std::string result;
    } cases[] = {
        {"object-like", 30000, false, false, "", "m0 ;", "42 ;"},
        {"function-like", 10000, true, false, "", "m0(7) ;", "(7) ;"},
        {"cycle", 30000, false, true, "", "m0 ;", "m0 ;"},
        {"past the budget", 12000, false, false, nullptr, "m0 ; x", ""},
    };
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += " 1";
    for (const Case& c : cases) {
        beginRun();
        macroFileBegin();
        for (int i = 0; i < c.length; ++i) {
            std::string m = "m" + std::to_string(i), next = "m" + std::to_string(i + 1);
            // The last macro closes the chain: it names 42, or m0 for the cycle. In the cycle m0
            // is already being expanded when it turns up again, so it stays and the line ends as
            // "m0 ;".
            if (i + 1 == c.length) next = c.cycle ? "m0" : "42";
            // Function-like links hand their argument on, as in "m0(x) m1(x)", and the last has
            // the value "(x)", so m0(7) ends as "(7)".
            std::string def = c.funcLike ? m + "(x) " + (i + 1 < c.length ? next + "(x)" : "(x)") : m + " " + next;
            macroFileDefine((def + (c.tail ? c.tail : hundred)).c_str());
        }
        std::string r = macroExpandLine(c.text, nullptr, 1);
        if (!c.result.empty()) {
            EXPECT_EQ(r, c.result) << c.title;
        } else {
            // Stopped part way: a name of the chain is left, then the tail
            // tokens, then the rest of the line.
            EXPECT_EQ(r.substr(0, 1), "m") << c.title;
            // The name left over must not be the last of the chain, which proves that the bound
            // was hit earlier. Run to the end, this row would produce 12000 times 100 tail tokens.
            EXPECT_NE(r.substr(0, 7), "m11999 ") << c.title;
            EXPECT_EQ(r.substr(r.size() - 4), " ; x") << c.title;
        }
        endRun();
    }
}

// Macros that copy their argument, nested so that the full expansion would
// reach millions of tokens: the expansion stops at its bound instead of
// growing (the copies made while pre-expanding the arguments included), and
// the text after it is read as usual.
TEST(Macro, CopyingArgumentsAreBounded)
{
    struct Case {
        const char* def;
        int levels;
    } cases[] = {
        {"#define F(a) a a\n", 24},                             // 2^24 tokens
        {"#define F(a) a a a a a a a a a a a a a a a a\n", 7},  // 16^7 tokens
        {"#define F(a) G(a, a)\n#define G(a, b) a b\n", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def);
        TempDir d;
        beginRun();
        std::string text = c.def;
        text += "int x = ";
        for (int i = 0; i < c.levels; ++i) text += "F(";
        text += "1";
        for (int i = 0; i < c.levels; ++i) text += ")";
        text += ";\nint after;\n";
        std::string f = d.write("dbl.c", text);
        ASSERT_EQ(openFile(f), 0);
        // The read limit of 2^22 tokens lies above the accepted 2^21, so output that keeps growing
        // ends the loop and fails the size check instead of filling memory.
        std::vector<Tok> toks = readAll(size_t(1) << 22);
        ASSERT_GE(toks.size(), 4u);
        EXPECT_LT(toks.size(), size_t(1) << 21);
        // The source ends in "; int after ;", so counted from the back the second token is "after"
        // and the fourth is the semicolon that closes the initializer.
        EXPECT_EQ(toks[toks.size() - 2].text, "after");
        EXPECT_EQ(toks[toks.size() - 4].text, ";");
        endRun();
    }
}

TEST(Macro, UnclosedArgumentListsStopAtTheEnd)
{
    TempDir d;
    beginRun();
    std::string body = "#define F(x) x\n";
    // None of the 20000 lists is closed, so a search for the closing parenthesis runs through "int
    // tail;" to the end of the file. Those tokens must be given back, and the first F must come
    // out as a plain name.
    for (int i = 0; i < 20000; ++i) body += "F(";
    body += "\nint tail;\n";
    std::string f = d.write("u.c", body);
    ASSERT_EQ(openFile(f), 0);
    std::vector<Tok> toks = readAll();
    ASSERT_GE(toks.size(), 3u);
    EXPECT_EQ(toks[toks.size() - 2].text, "tail");
    EXPECT_EQ(toks.front().text, "F");
    endRun();
}

TEST(Macro, DeepArgumentNestingIsBounded)
{
    TempDir d;
    beginRun();
    std::string text = "#define F(x) x\n";
    for (int i = 0; i < 5000; ++i) text += "F(";
    text += "1";
    for (int i = 0; i < 5000; ++i) text += ")";
    text += " ;\n";
    std::string f = d.write("deep.c", text);
    ASSERT_EQ(openFile(f), 0);
    std::vector<Tok> toks = readAll();
    ASSERT_FALSE(toks.empty());
    // Only the token behind the nesting is checked; how many of the 5000 levels get expanded is
    // left open.
    EXPECT_EQ(toks.back().text, ";");
    endRun();
}

}  // namespace

TEST(Macro, CompactedVariantTableReadsAndChangesAsBefore)
{
    beginRun({});
    MacroTable* t = macroTableCreate();
    macroTableDefine(t, "B 2");
    macroTableDefine(t, "A(x) x+B");
    // A definition parsed once can be entered into a table as it is, and must then behave like one
    // given as text.
    MacroDefRef shared = macroDefineParse("C 3");
    macroTableDefineParsed(t, shared);
    macroTableCompact(t);
    EXPECT_EQ(macroTableHas(t, "A"), 1);
    EXPECT_EQ(macroTableHas(t, "D"), 0);
    EXPECT_EQ(macroTableExpandLine(t, "A(1) + C", nullptr, 0), "1+2 + 3");
    std::vector<std::string> defs;
    macroTableDefinitions(t, &defs);
    // Definitions are listed by name, not in the order entered, which was B, A, C. The second
    // listing below reuses the same vector and must replace its contents, not add to them.
    EXPECT_EQ(defs, (std::vector<std::string>{"A(x) x+B", "B 2", "C 3"}));
    // A change after compaction works on the whole table.
    macroTableUndefine(t, "B");
    macroTableDefine(t, "D 4");
    macroTableCompact(t);
    macroTableDefinitions(t, &defs);
    EXPECT_EQ(defs, (std::vector<std::string>{"A(x) x+B", "C 3", "D 4"}));
    // The file scope has to be open before macroTableApply, which enters the table's definitions
    // there.
    macroFileBegin();
    macroTableApply(t);
    EXPECT_EQ(macroCheckDefined("D"), 1);
    EXPECT_EQ(macroCheckDefined("B"), 0);
    // B is looked up when A is used, not when A is defined. It gave "1+2" earlier; with B removed
    // the name itself remains.
    EXPECT_EQ(macroExpandLine("A(1)", nullptr, 1), "1+B");
    macroFileEnd();
    macroTableDestroy(t);
    endRun();
}

// A table moved out again and again keeps its room: each move hands over
// exactly what was entered since the last one, also after removals that
// shift entries and after the room grows.
TEST(Macro, MovedOutTableHandsOverOnlyItsNewEntries)
{
    beginRun({});
    MacroTable* room = macroTableCreate();
    // Moves the room's contents into a fresh table, lists them and destroys that table. The
    // strings are copies, so they outlive it. The room itself must report size 0 after each move
    // and stay usable.
    auto moveOut = [room]() {
        MacroTable* to = macroTableCreate();
        macroTableMoveCompact(room, to);
        std::vector<std::string> defs;
        macroTableDefinitions(to, &defs);
        macroTableDestroy(to);
        EXPECT_EQ(macroTableSize(room), 0u);
        return defs;
    };
    for (int i = 0; i < 2000; ++i) macroTableDefine(room, ("M" + std::to_string(i) + " 1").c_str());
    EXPECT_EQ(moveOut().size(), 2000u);
    const struct {
        int defined, undefinedFrom;  // M0..M<defined-1>, then every third from undefinedFrom removed
        size_t left;
    } rounds[] = {{3, 9, 3}, {40, 0, 26}, {5000, 1, 3333}, {2, 9, 2}};
    // Small rounds follow large ones so that leftovers would show. For 40 names removed from 0 in
    // steps of 3, 14 go and 26 stay; for 5000 from 1, 1667 go and 3333 stay. A start of 9 lies
    // past the end and removes nothing.
    for (const auto& r : rounds) {
        for (int i = 0; i < r.defined; ++i) macroTableDefine(room, ("N" + std::to_string(i) + " 2").c_str());
        for (int i = r.undefinedFrom; i < r.defined; i += 3)
            macroTableUndefine(room, ("N" + std::to_string(i)).c_str());
        std::vector<std::string> defs = moveOut();
        EXPECT_EQ(defs.size(), r.left) << r.defined;
        // The first move took out the names beginning with M, so one turning up here would be an
        // old entry handed over twice.
        for (const std::string& d : defs) EXPECT_EQ(d[0], 'N') << d;
    }
    macroTableDestroy(room);
    endRun();
}

// Many names entered and some removed again: every other name stays found
// (the file table moves entries on removal).
TEST(MacroTableMany, UndefineKeepsTheOthers)
{
    macroGlobalBegin();
    macroFileBegin();
    for (int i = 0; i < 3000; ++i) macroFileDefine(("M" + std::to_string(i) + "=" + std::to_string(i)).c_str());
    for (int i = 0; i < 3000; i += 3) macroFileUndefine(("M" + std::to_string(i)).c_str());
    // Checked only after all 1000 removals, since each may move entries that a later lookup has to
    // find.
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(macroCheckDefined(("M" + std::to_string(i)).c_str()), i % 3 ? 1 : 0) << i;
    // A removed name can be entered again and takes its new value, while M3 stays undefined and
    // comes out as written.
    macroFileDefine("M0=again");
    EXPECT_EQ(macroCheckDefined("M0"), 1);
    EXPECT_EQ(macroExpandLine("M0 M1 M3", nullptr, 1), "again 1 M3");
    macroFileEnd();
    macroGlobalEnd();
}
