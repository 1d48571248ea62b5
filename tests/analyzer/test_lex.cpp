#include "test_parse_util.h"

using namespace parsetest;

namespace {
std::vector<int> codes(const std::string& src, const std::string& name = "t.c")
{
    std::vector<int> out;
    for (const LexTok& t : lexAll(src, name)) out.push_back(t.code);
    return out;
}
}  // namespace

TEST(Lex, KeywordsDependOnLanguage)
{
    // C: class, new and bool are identifiers; inline and _Bool are keywords.
    EXPECT_EQ(codes("class new bool inline _Bool restrict x;"),
              (std::vector<int>{LEX_IDENT, LEX_IDENT, LEX_IDENT, LEX_INLINE, LEX_BOOL, LEX_IDENT, LEX_SEMI}));
    EXPECT_EQ(codes("class new bool inline _Bool restrict x;", "t.cpp"),
              (std::vector<int>{LEX_CLASS, LEX_NEW, LEX_BOOL, LEX_INLINE, LEX_IDENT, LEX_IDENT, LEX_IDENT, LEX_SEMI}));
    EXPECT_EQ(codes("export"), (std::vector<int>{LEX_IDENT}));
    EXPECT_EQ(codes("export", "t.cpp"), (std::vector<int>{LEX_EXPORT}));
}

TEST(Lex, GnuSpellingsReadAsTheirKeywords)
{
    EXPECT_EQ(codes("__inline __inline__ __const __volatile__ __signed__ __restrict p;"),
              (std::vector<int>{LEX_INLINE, LEX_INLINE, LEX_CONST, LEX_VOLATILE, LEX_SIGNED, LEX_IDENT, LEX_SEMI}));
}

TEST(Lex, DecorationsArePassedOver)
{
    std::vector<LexTok> t = lexAll("__attribute__((noreturn)) void die(void) __attribute__ ((format (printf, 1, 2)));\n"
                                   "__extension__ typedef __declspec(dllexport) int T;\n");
    std::string got;
    for (const LexTok& x : t) got += (x.text.empty() ? scanName(x.code) : x.text) + std::string(" ");
    EXPECT_EQ(got, "void die ( void ) ; typedef int T ; ");
    // Serial numbers have no gaps for dropped words.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].serial, i + 1);
}

TEST(Lex, TypeofKeepsATypeWord)
{
    std::vector<LexTok> t = lexAll("__typeof__(a + b) x;");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].code, LEX_EXTTYPE);
    EXPECT_EQ(t[0].text, "__typeof__");
    EXPECT_EQ(t[1].text, "x");
}

TEST(Lex, Cpp11WordsInCppOnly)
{
    // C++: specifiers that record nothing and assertions, alignment and
    // exception specifications (with their argument) are dropped; alignof
    // reads as sizeof, decltype as a type word, nullptr as a literal.
    const char* src = "constexpr thread_local static_assert(x, \"m\") alignas(8) noexcept(true) "
                      "noexcept alignof nullptr final override";
    EXPECT_EQ(codes(src, "t.cpp"), (std::vector<int>{LEX_SIZEOF, LEX_NULLPTR, LEX_IDENT, LEX_IDENT}));
    std::vector<LexTok> t = lexAll("decltype(a + b) x;", "t.cpp");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].code, LEX_EXTTYPE);
    EXPECT_EQ(t[0].text, "decltype");
    // decltype(nullptr) is the null pointer's type, by the name the
    // standard gives it; anything else in the group stays "decltype".
    const std::pair<const char*, const char*> typed[] = {
        {"decltype(nullptr) x;", "std::nullptr_t"}, {"decltype ( nullptr ) x;", "std::nullptr_t"},
        {"decltype((nullptr)) x;", "decltype"},     {"decltype(nullptr + 0) x;", "decltype"},
        {"decltype() x;", "decltype"}};
    for (const auto& [src, type] : typed) {
        t = lexAll(src, "t.cpp");
        ASSERT_EQ(t.size(), 3u) << src;
        EXPECT_EQ(t[0].code, LEX_EXTTYPE) << src;
        EXPECT_EQ(t[0].text, type) << src;
        EXPECT_EQ(t[1].text, "x") << src;
    }
    // C names things so.
    EXPECT_EQ(codes("constexpr nullptr decltype alignof;"),
              (std::vector<int>{LEX_IDENT, LEX_IDENT, LEX_IDENT, LEX_IDENT, LEX_SEMI}));
}

TEST(Lex, AsmStatementsNeverReachTheScanner)
{
    for (const char* kw : {"asm", "_asm", "__asm", "__asm__"}) {
        std::string src = std::string("int a; ") + kw + " (\"nop\"); int b;";
        std::string got;
        for (const LexTok& x : lexAll(src)) got += x.text.empty() ? scanName(x.code) : x.text;
        EXPECT_EQ(got, "inta;;intb;") << kw;
    }
}

TEST(Lex, CompilerExtensionWords)
{
    startOnce();
    lexReset();
    lexExtType("  __int64  ");
    lexExtIgnore("\t__cdecl");
    lexExtIgnore("   ");
    // openSource resets the lexer, so read through the preprocessor here.
    inclBegin();
    macroGlobalBegin();
    inclFileBegin();
    macroFileBegin();
    std::string path = writeFile("ext.c", "__int64 __cdecl f;");
    ASSERT_EQ(ppFile(path.c_str()), 0);
    std::vector<LexTok> t;
    for (;;) {
        uint32_t line, column;
        unsigned long serial;
        const char* text;
        size_t length;
        int code = lexToken(&line, &column, &serial, &text, &length);
        if (!code) break;
        t.push_back({code, std::string(text, length), serial, line, column});
    }
    inclFileEnd();
    macroFileEnd();
    inclEnd();
    macroGlobalEnd();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].code, LEX_EXTTYPE);
    EXPECT_EQ(t[0].text, "__int64");
    EXPECT_EQ(t[1].text, "f");
    EXPECT_EQ(t[1].serial, t[0].serial + 1);
    lexReset();
    EXPECT_EQ(lexKeyword("__int64", 7), LEX_IDENT);
    // Keywords come first, then type words, then ignore words, whatever the
    // order in which the words were given.
    lexExtIgnore("__w64");
    lexExtType("__w64");
    lexExtType("int");
    EXPECT_EQ(lexKeyword("__w64", 5), LEX_EXTTYPE);
    EXPECT_EQ(lexKeyword("int", 3), LEX_INT);
    lexReset();
}

TEST(Lex, SerialsRestartAfterReset)
{
    std::vector<LexTok> a = lexAll("a b c");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].serial, 1u);
    EXPECT_EQ(a[2].serial, 3u);
    EXPECT_EQ(a[1].line, 1u);
    EXPECT_EQ(a[1].column, 2u);
}
