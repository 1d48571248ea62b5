// Inline assembler regions.
#include "analyzer/asm.h"

#include "analyzer/decl.h"
#include "analyzer/lex.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "foundation/debug.h"
#include "foundation/str.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Raw token classes of the preprocessor.
enum {
    C_EOF = 0,
    C_NEWLINE = 1,
    C_BLANK = 2,
    C_DIRECTIVE = 3,
    C_COMMENT = 4,
    C_CHAR = 5,
    C_STRING = 6,
    C_NUMBER = 7,
    C_IDENT = 8,
    C_OPERATOR = 9
};

int g_trace = 0;
std::string g_name;  // reused for every queued name

bool asm_startsWith(const char* text, size_t length, const char* word)
{
    size_t n = std::strlen(word);
    return text && length >= n && std::memcmp(text, word, n) == 0;
}

// GNU qualifiers between the asm keyword and its operands; they name nothing.
bool asm_isQualifier(const char* text, size_t length)
{
    static const char* const words[] = {"volatile", "__volatile", "__volatile__", "goto",
                                        "inline",   "__inline",   "__inline__"};
    for (const char* w : words)
        if (std::strlen(w) == length && std::memcmp(w, text, length) == 0) return true;
    return false;
}

void asm_refToken(int cls, const char* text, size_t length, uint32_t line, uint32_t column)
{
    if (cls == C_IDENT)
        asm_refId(text, length, line, column);
    else if (cls == C_STRING)
        asm_refString(text, length, line, column);
}

bool asm_hasText(int cls) { return cls >= C_COMMENT; }

void asm_keyword()
{
    int code, cls;
    uint32_t line, column;
    size_t length;
    const char* text;
    bool operandsSeen = false;
    for (;;) {
        cls = pp_Token(&code, &line, &column, &text, &length);
        if (cls == C_EOF) return;
        if (cls == C_OPERATOR && (code == LEX_RPAREN || code == LEX_RBRACE)) {
            ppTokenUnget(cls, code, line, column, text, length);
            return;
        }
        if (g_trace && asm_hasText(cls))
            std::printf("Asm: '%.*s' <%lu,%lu>\n", static_cast<int>(length), text, static_cast<unsigned long>(line),
                        static_cast<unsigned long>(column));
        if (cls == C_OPERATOR && code == LEX_SEMI) return;
        if (cls == C_OPERATOR && (code == LEX_LPAREN || code == LEX_LBRACE)) break;
        if (cls == C_IDENT && !operandsSeen && asm_isQualifier(text, length)) continue;
        if (cls != C_NEWLINE && cls != C_BLANK && cls != C_COMMENT) operandsSeen = true;
        asm_refToken(cls, text, length, line, column);
    }
    long parens = code == LEX_LPAREN ? 1 : 0;
    long braces = code == LEX_LBRACE ? 1 : 0;
    while (parens != 0 || braces != 0) {
        cls = pp_Token(&code, &line, &column, &text, &length);
        if (cls == C_EOF) return;
        if (g_trace && asm_hasText(cls))
            std::printf("Asm: '%.*s' <%lu,%lu>\n", static_cast<int>(length), text, static_cast<unsigned long>(line),
                        static_cast<unsigned long>(column));
        if (cls == C_OPERATOR) {
            if (code == LEX_LPAREN)
                ++parens;
            else if (code == LEX_RPAREN)
                --parens;
            else if (code == LEX_LBRACE)
                ++braces;
            else if (code == LEX_RBRACE)
                --braces;
        }
        asm_refToken(cls, text, length, line, column);
    }
}

void asm_directiveRegion(const char* end)
{
    int code, cls;
    uint32_t line, column;
    size_t length;
    const char* text;
    for (;;) {
        cls = pp_Token(&code, &line, &column, &text, &length);
        if (cls == C_EOF) return;
        if (cls == C_DIRECTIVE && asm_startsWith(text, length, end)) return;
        if (g_trace && asm_hasText(cls))
            std::printf("Asm: '%.*s <%lu, %lu>'\n", static_cast<int>(length), text, static_cast<unsigned long>(line),
                        static_cast<unsigned long>(column));
        asm_refToken(cls, text, length, line, column);
    }
}

}  // namespace

void asmInit(void)
{
    debugRegister("asm", "trace", 1, &g_trace);
    PpHooks hooks = *ppHooksGet();
    hooks.asmRegion = asmRegion;
    ppHooksSet(&hooks);
}

void asmRegion(const char* text, size_t length)
{
    if (asm_startsWith(text, length, "#asm"))
        asm_directiveRegion("#endasm");
    else if (asm_startsWith(text, length, "#pragma asm"))
        asm_directiveRegion("#pragma endasm");
    else
        asm_keyword();
}

void asm_refId(const char* text, size_t length, uint32_t line, uint32_t column)
{
    if (!text || length < 2 || text[0] != '_') return;
    g_name.assign(text + 1, length - 1);
    decl_cache(0, DECL_REF_ASM, g_name.c_str(), nullptr, line, column, 0);
}

void asm_refString(const char* text, size_t length, uint32_t line, uint32_t column)
{
    // The underscore rule looks at the token itself, which starts with its
    // quote (or L): no word of a string is taken for a C name.
    if (!text || length == 0 || text[0] != '_') return;
    size_t i = 1;
    while (i < length) {
        while (i < length && !strIsIdChar(static_cast<unsigned char>(text[i]))) ++i;
        size_t s = i;
        while (i < length && strIsIdChar(static_cast<unsigned char>(text[i]))) ++i;
        if (i > s) {
            g_name.assign(text + s, i - s);
            decl_cache(0, DECL_REF_ASM, g_name.c_str(), nullptr, line, column, 0);
        }
    }
}
