// Lexer: keyword recognition by language mode, compiler extension words,
// GNU spellings and decorations, control tokens for the metrics module and
// asm statements for the inline-assembler module.
#include "analyzer/lex.h"

#include "analyzer/asm.h"
#include "analyzer/met.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "foundation/debug.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// How a word is read.
enum WordClass : int {
    W_ALWAYS = 0,      // keyword in every mode
    W_CPP = 1,         // keyword in C++ only
    W_C99 = 2,         // keyword in C and K&R only (C++ has its own or none)
    W_DROP = 3,        // GNU word that carries nothing for the analysis
    W_GROUP = 4,       // GNU decoration with a parenthesized argument, dropped whole
    W_TYPEOF = 5,      // GNU typeof: its group is dropped, the word stays a type word
    W_CPP_GROUP = 6,   // as W_GROUP, in C++ only
    W_CPP_TYPEOF = 7,  // as W_TYPEOF, in C++ only
};

struct Word {
    int code;
    int cls;
};

struct LexState {
    int trace = 0;
    int mode = 0;
    unsigned long serial = 0;
    std::unordered_map<std::string_view, Word> keywords;
    std::unordered_map<std::string, int> extWords;  // text -> LEX_EXTTYPE / LEX_IGNORE
    // One token given back by the lexer itself (after looking for a "(").
    bool held = false;
    int heldCode = 0;
    uint32_t heldLine = 0, heldColumn = 0;
    std::string heldText;
    std::string outText;  // owns the text of a delivered held token
    std::string lookup;
} g;

void lex_tables()
{
    if (!g.keywords.empty()) return;
    static const struct {
        const char* text;
        int code;
        int cls;
    } words[] = {
        {"auto", LEX_AUTO, W_ALWAYS},
        {"break", LEX_BREAK, W_ALWAYS},
        {"case", LEX_CASE, W_ALWAYS},
        {"char", LEX_CHAR, W_ALWAYS},
        {"const", LEX_CONST, W_ALWAYS},
        {"continue", LEX_CONTINUE, W_ALWAYS},
        {"default", LEX_DEFAULT, W_ALWAYS},
        {"do", LEX_DO, W_ALWAYS},
        {"double", LEX_DOUBLE, W_ALWAYS},
        {"else", LEX_ELSE, W_ALWAYS},
        {"enum", LEX_ENUM, W_ALWAYS},
        // C has no export: real C code names structs and variables so.
        {"export", LEX_EXPORT, W_CPP},
        {"extern", LEX_EXTERN, W_ALWAYS},
        {"float", LEX_FLOAT_KW, W_ALWAYS},
        {"for", LEX_FOR, W_ALWAYS},
        {"goto", LEX_GOTO, W_ALWAYS},
        {"if", LEX_IF, W_ALWAYS},
        {"int", LEX_INT, W_ALWAYS},
        {"long", LEX_LONG, W_ALWAYS},
        {"register", LEX_REGISTER, W_ALWAYS},
        {"return", LEX_RETURN, W_ALWAYS},
        {"short", LEX_SHORT, W_ALWAYS},
        {"signed", LEX_SIGNED, W_ALWAYS},
        {"sizeof", LEX_SIZEOF, W_ALWAYS},
        {"static", LEX_STATIC, W_ALWAYS},
        {"struct", LEX_STRUCT, W_ALWAYS},
        {"switch", LEX_SWITCH, W_ALWAYS},
        {"typedef", LEX_TYPEDEF, W_ALWAYS},
        {"union", LEX_UNION, W_ALWAYS},
        {"unsigned", LEX_UNSIGNED, W_ALWAYS},
        {"void", LEX_VOID, W_ALWAYS},
        {"volatile", LEX_VOLATILE, W_ALWAYS},
        {"while", LEX_WHILE, W_ALWAYS},
        {"asm", LEX_ASM, W_ALWAYS},
        {"_asm", LEX_ASM, W_ALWAYS},
        {"__asm", LEX_ASM, W_ALWAYS},
        {"__asm__", LEX_ASM, W_ALWAYS},
        {"bool", LEX_BOOL, W_CPP},
        {"catch", LEX_CATCH, W_CPP},
        {"class", LEX_CLASS, W_CPP},
        {"const_cast", LEX_CONST_CAST, W_CPP},
        {"delete", LEX_DELETE, W_CPP},
        {"dynamic_cast", LEX_DYNAMIC_CAST, W_CPP},
        {"explicit", LEX_EXPLICIT, W_CPP},
        {"false", LEX_FALSE, W_CPP},
        {"friend", LEX_FRIEND, W_CPP},
        {"mutable", LEX_MUTABLE, W_CPP},
        {"namespace", LEX_NAMESPACE, W_CPP},
        {"new", LEX_NEW, W_CPP},
        {"operator", LEX_OPERATOR, W_CPP},
        {"private", LEX_PRIVATE, W_CPP},
        {"protected", LEX_PROTECTED, W_CPP},
        {"public", LEX_PUBLIC, W_CPP},
        {"reinterpret_cast", LEX_REINTERPRET_CAST, W_CPP},
        {"static_cast", LEX_STATIC_CAST, W_CPP},
        {"template", LEX_TEMPLATE, W_CPP},
        {"this", LEX_THIS, W_CPP},
        {"throw", LEX_THROW, W_CPP},
        {"true", LEX_TRUE, W_CPP},
        {"try", LEX_TRY, W_CPP},
        {"typeid", LEX_TYPEID, W_CPP},
        {"typename", LEX_TYPENAME, W_CPP},
        {"using", LEX_USING, W_CPP},
        {"virtual", LEX_VIRTUAL, W_CPP},
        {"wchar_t", LEX_WCHAR_T, W_CPP},
        // C++11 words.  Specifiers that change nothing the analysis records
        // are dropped; assertions, alignment and exception specifications go
        // with their argument; alignof reads like sizeof and decltype like
        // typeof.
        {"constexpr", LEX_IGNORE, W_CPP},
        {"thread_local", LEX_IGNORE, W_CPP},
        {"static_assert", LEX_IGNORE, W_CPP_GROUP},
        {"alignas", LEX_IGNORE, W_CPP_GROUP},
        {"noexcept", LEX_IGNORE, W_CPP_GROUP},
        {"alignof", LEX_SIZEOF, W_CPP},
        {"decltype", LEX_EXTTYPE, W_CPP_TYPEOF},
        {"nullptr", LEX_NULLPTR, W_CPP},
        // C99 words that C++ spells otherwise or not at all.
        {"restrict", LEX_IGNORE, W_C99},
        {"_Bool", LEX_BOOL, W_C99},
        // GNU spellings of standard keywords, valid in every mode.
        {"__inline", LEX_INLINE, W_ALWAYS},
        {"__inline__", LEX_INLINE, W_ALWAYS},
        {"__const", LEX_CONST, W_ALWAYS},
        {"__const__", LEX_CONST, W_ALWAYS},
        {"__volatile", LEX_VOLATILE, W_ALWAYS},
        {"__volatile__", LEX_VOLATILE, W_ALWAYS},
        {"__signed", LEX_SIGNED, W_ALWAYS},
        {"__signed__", LEX_SIGNED, W_ALWAYS},
        {"__restrict", LEX_IGNORE, W_DROP},
        {"__restrict__", LEX_IGNORE, W_DROP},
        {"__extension__", LEX_IGNORE, W_DROP},
        {"__attribute__", LEX_IGNORE, W_GROUP},
        {"__attribute", LEX_IGNORE, W_GROUP},
        {"__declspec", LEX_IGNORE, W_GROUP},
        {"_Static_assert", LEX_IGNORE, W_GROUP},
        {"__typeof__", LEX_EXTTYPE, W_TYPEOF},
        {"__typeof", LEX_EXTTYPE, W_TYPEOF},
    };
    for (const auto& w : words) g.keywords.emplace(std::string_view(w.text), Word{w.code, w.cls});
    // C99 knows inline as a keyword too.
    g.keywords.emplace(std::string_view("inline"), Word{LEX_INLINE, W_ALWAYS});
}

// Keyword code and word class of an identifier; LEX_IDENT when it is none.
int lex_keyword(const char* text, size_t length, int* cls)
{
    *cls = W_ALWAYS;
    auto it = g.keywords.find(std::string_view(text, length));
    if (it != g.keywords.end()) {
        const Word& w = it->second;
        bool cpp = w.cls == W_CPP || w.cls == W_CPP_GROUP || w.cls == W_CPP_TYPEOF;
        bool ok = cpp ? g.mode == 1 : w.cls == W_C99 ? g.mode != 1 : true;
        if (ok) {
            *cls = w.cls == W_CPP_GROUP ? W_GROUP : w.cls == W_CPP_TYPEOF ? W_TYPEOF : w.cls;
            return w.code;
        }
    }
    if (!g.extWords.empty()) {
        g.lookup.assign(text, length);  // reused: no allocation per identifier
        auto e = g.extWords.find(g.lookup);
        if (e != g.extWords.end()) return e->second;
    }
    return LEX_IDENT;
}

void lex_addWord(const char* word, int code)
{
    if (!word) return;
    while (*word == ' ' || *word == '\t') ++word;
    size_t n = std::strlen(word);
    while (n > 0 && word[n - 1] == ' ') --n;
    if (n == 0) return;
    // A word that is both a type word and an ignore word reads as a type.
    if (code == LEX_EXTTYPE)
        g.extWords[std::string(word, n)] = code;
    else
        g.extWords.emplace(std::string(word, n), code);
}

// The next token of the preprocessor, or the one the lexer held back.
int lex_pull(uint32_t* line, uint32_t* column, const char** text, size_t* length)
{
    if (g.held) {
        g.held = false;
        g.outText.swap(g.heldText);
        *line = g.heldLine;
        *column = g.heldColumn;
        *text = g.outText.c_str();
        *length = g.outText.size();
        return g.heldCode;
    }
    return ppToken(line, column, text, length);
}

void lex_hold(int code, uint32_t line, uint32_t column, const char* text, size_t length)
{
    g.held = true;
    g.heldCode = code;
    g.heldLine = line;
    g.heldColumn = column;
    g.heldText.assign(text ? text : "", text ? length : 0);
}

// Pulls the next token that is no comment: 1 when it is want, else it is
// held back for lexToken (-1), or the file ended (0).
int lex_pullOpening(int want)
{
    uint32_t line, column;
    size_t length;
    const char* text;
    int code;
    do code = lex_pull(&line, &column, &text, &length);
    while (code == LEX_COMMENT);
    if (code == want) return 1;
    if (code == LEX_EOF) return 0;
    lex_hold(code, line, column, text, length);
    return -1;
}

// Passes over tokens through the close that balances depth opens already
// read.  Returns 0 when the file ended first, else 1.
int lex_skipBalanced(int open, int close, long depth)
{
    uint32_t line, column;
    size_t length;
    const char* text;
    while (depth > 0) {
        int code = lex_pull(&line, &column, &text, &length);
        if (code == LEX_EOF) return 0;
        if (code == open)
            ++depth;
        else if (code == close)
            --depth;
    }
    return 1;
}

// Passes over a parenthesized group after a decoration word; a word without
// one is left alone.  Returns 0 when the file ended inside the group.
int lex_skipGroup()
{
    int opened = lex_pullOpening(LEX_LPAREN);
    if (opened <= 0) return opened < 0;
    return lex_skipBalanced(LEX_LPAREN, LEX_RPAREN, 1);
}

// As lex_skipGroup, after decltype: *nullOnly tells whether the group
// held nullptr alone.
int lex_skipDecltypeGroup(bool* nullOnly)
{
    int opened = lex_pullOpening(LEX_LPAREN);
    if (opened <= 0) return opened < 0;
    uint32_t line, column;
    size_t length;
    const char* text;
    int first = lex_pull(&line, &column, &text, &length);
    if (first == LEX_EOF) return 0;
    if (first == LEX_RPAREN) return 1;
    long depth = first == LEX_LPAREN ? 2 : 1;
    // Words are not yet told from identifiers here.
    if (first == LEX_IDENT && length == 7 && std::memcmp(text, "nullptr", 7) == 0) {
        int next = lex_pull(&line, &column, &text, &length);
        if (next == LEX_EOF) return 0;
        if (next == LEX_RPAREN) {
            *nullOnly = true;
            return 1;
        }
        depth += next == LEX_LPAREN;
    }
    return lex_skipBalanced(LEX_LPAREN, LEX_RPAREN, depth);
}

// After a "[" in C++: "[[" can only open an attribute ([[nodiscard]],
// [[deprecated("why")]], [[gnu::always_inline, maybe_unused]]), which is
// passed over through its closing "]]" so that the declaration it decorates
// reads as it would without it.  Returns 1 when one was passed over, 0 when
// the file ended inside it, and -1 (the token after the "[" held back) for a
// "[" that opens no attribute.
int lex_skipAttribute()
{
    int opened = lex_pullOpening(LEX_LBRACK);
    if (opened < 0) return -1;
    // A file that ends right after "[" holds nothing back: the "[" stands.
    if (opened == 0) return -1;
    return lex_skipBalanced(LEX_LBRACK, LEX_RBRACK, 2);
}

int lex_controlKind(int code)
{
    switch (code) {
    case LEX_ANDAND: return 0;
    case LEX_CASE: return 1;
    case LEX_DO: return 2;
    case LEX_FOR: return 3;
    case LEX_IF: return 4;
    case LEX_OROR: return 5;
    case LEX_SWITCH: return 6;
    case LEX_WHILE: return 7;
    default: return -1;
    }
}

}  // namespace

void lexInit(void)
{
    debugRegister("lex", "trace", 1, &g.trace);
    lex_tables();
    PpHooks hooks = *ppHooksGet();
    hooks.lexSetLanguage = lexSetLanguage;
    ppHooksSet(&hooks);
}

void lexSetLanguage(int mode) { g.mode = mode; }

int lexLanguage(void) { return g.mode; }

void lexExtType(const char* word) { lex_addWord(word, LEX_EXTTYPE); }

void lexExtIgnore(const char* word) { lex_addWord(word, LEX_IGNORE); }

void lexReset(void)
{
    g.extWords.clear();
    g.serial = 0;
    g.held = false;
}

int lexKeyword(const char* text, size_t length)
{
    lex_tables();
    int cls;
    return lex_keyword(text, length, &cls);
}

int lexToken(uint32_t* line, uint32_t* column, unsigned long* serial, const char** text, size_t* length)
{
    lex_tables();
    for (;;) {
        int code = lex_pull(line, column, text, length);
        if (code == LEX_IDENT) {
            int cls;
            code = lex_keyword(*text, *length, &cls);
            if (cls == W_GROUP) {
                if (!lex_skipGroup())
                    code = LEX_EOF;
                else
                    continue;
            } else if (cls == W_TYPEOF) {
                uint32_t l = *line, c = *column;
                // The text is the preprocessor's, which the group walk may move on.
                bool decl = code == LEX_EXTTYPE && *length == 8 && (*text)[0] == 'd';
                const char* word = decl ? "decltype" : *length == 8 ? "__typeof" : "__typeof__";
                // decltype(nullptr) is the one type the standard names for it.
                bool nullType = false;
                if (!(decl ? lex_skipDecltypeGroup(&nullType) : lex_skipGroup())) {
                    code = LEX_EOF;
                } else {
                    *line = l;
                    *column = c;
                    if (nullType) word = "std::nullptr_t";
                    *text = word;
                    *length = std::strlen(word);
                }
            }
        }
        if (code == LEX_LBRACK && g.mode == 1) {
            uint32_t l = *line, c = *column;
            int skipped = lex_skipAttribute();
            if (skipped > 0) continue;
            if (skipped == 0) {
                code = LEX_EOF;
            } else {
                // The look past the "[" may have moved the preprocessor's text on.
                *line = l;
                *column = c;
                *text = "[";
                *length = 1;
            }
        }
        if (code == LEX_COMMENT || code == LEX_OTHER || code == LEX_IGNORE) continue;
        if (code == LEX_EOF) {
            *serial = 0;
            *line = 0;
            *column = 0;
            *text = nullptr;
            *length = 0;
            if (g.trace) std::printf("lex: [EOF]\n");
            return LEX_EOF;
        }
        *serial = ++g.serial;
        int kind = lex_controlKind(code);
        if (kind >= 0) metControl(*line, kind);
        if (g.trace)
            std::printf("lex: '%.*s' [%lu,%lu] #%lu\n", static_cast<int>(*length), *text ? *text : "",
                        static_cast<unsigned long>(*line), static_cast<unsigned long>(*column), *serial);
        if (code == LEX_ASM) {
            asmRegion(*text, *length);
            continue;
        }
        return code;
    }
}
