// Parser: what the parser knows of each token kind, as one word of flags per
// token code.  The grammar's tests (does this word start declaration
// specifiers, end an operand, name an operator function?) read this one
// table instead of each spelling out its own list of cases, so that a
// keyword's properties are stated once, beside the keyword list of
// analyzer/lex.h.
#ifndef KENWISE_ANALYZER_PARS_TOKEN_H
#define KENWISE_ANALYZER_PARS_TOKEN_H

#include "analyzer/lex.h"

#include <cstdint>

namespace pars_int {

enum TokenFlag : uint32_t {
    // Declaration specifier words, by kind.  TK_TYPE includes the compiler's
    // extension type words; typedef is not a specifier here: it starts a
    // declaration of its own.
    TK_TYPE = 1u << 0,       // bool char double float int long short signed unsigned void wchar_t
    TK_STORAGE = 1u << 1,    // auto extern mutable register static
    TK_QUALIFIER = 1u << 2,  // const volatile
    TK_FUNCTION = 1u << 3,   // explicit inline virtual
    TK_FRIEND = 1u << 4,     // friend
    TK_TYPENAME = 1u << 5,   // typename
    TK_CLASS_KEY = 1u << 6,  // class struct union enum
    // Words that start a declaration statement without being specifiers.
    TK_DECL_STATEMENT = 1u << 7,  // export extern namespace template typedef using
    // Tokens that start a statement that is never a declaration.
    TK_STATEMENT = 1u << 8,
    // Tokens that may follow "operator" as an operator function's name.
    TK_OPERATOR_NAME = 1u << 9,
    // Tokens that end an operand: binary and assignment operators other than
    // those that may also start one ("&", "*", "+", "-"), "?", ":", ",", the
    // closers, ";" and the end of input.
    TK_ENDS_OPERAND = 1u << 10,
    TK_COMPOUND_ASSIGN = 1u << 11,  // "+=" and the other assignments that modify
    TK_BINARY = 1u << 12,           // binary operators that are no assignment
    TK_PREFIX = 1u << 13,           // prefix operators kept in an operand's list
    // Tokens where the look-ahead for a declarator stops.
    TK_DECLARATOR_STOP = 1u << 14,
};

// The words that start declaration specifiers.
constexpr uint32_t kDeclSpecifier =
    TK_TYPE | TK_STORAGE | TK_QUALIFIER | TK_FUNCTION | TK_FRIEND | TK_TYPENAME | TK_CLASS_KEY;
// The words that declaration specifiers add to the type text as written.
constexpr uint32_t kSpecifierWord = TK_TYPE | TK_STORAGE | TK_QUALIFIER | TK_FUNCTION;

struct TokenRow {
    int code;
    uint32_t flags;
};

// One row a token code, in code order.
inline constexpr TokenRow kTokenRows[LEX_CODE_COUNT] = {
    {LEX_EOF, TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_CHARLIT, 0},
    {LEX_COMMENT, 0},
    {LEX_FLOAT, 0},
    {LEX_IDENT, 0},
    {LEX_INTLIT, 0},
    {LEX_STRING, 0},
    {LEX_AMP, TK_OPERATOR_NAME | TK_BINARY | TK_PREFIX | TK_DECLARATOR_STOP},
    {LEX_ANDAND, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY | TK_DECLARATOR_STOP},
    {LEX_ANDEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_ARROW, TK_OPERATOR_NAME},
    {LEX_ARROWSTAR, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_OR, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_OROR, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_OREQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_XOR, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_XOREQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_COLON, TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_COLCOL, 0},
    {LEX_COMMA, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_DOT, 0},
    {LEX_ELLIPSIS, 0},
    {LEX_DOTSTAR, TK_ENDS_OPERAND | TK_BINARY},
    {LEX_ASSIGN, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_EQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_NOT, TK_OPERATOR_NAME | TK_PREFIX},
    {LEX_GT, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_GE, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_SHR, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_SHREQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_LBRACE, TK_STATEMENT | TK_DECLARATOR_STOP},
    {LEX_LT, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_LE, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_SHL, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {34, 0},  // no token has this code
    {LEX_SHLEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_LPAREN, TK_DECLARATOR_STOP},
    {LEX_LBRACK, TK_DECLARATOR_STOP},
    {LEX_MINUS, TK_OPERATOR_NAME | TK_BINARY | TK_PREFIX},
    {LEX_MINUSEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_DEC, TK_OPERATOR_NAME | TK_PREFIX},
    {LEX_NE, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_MOD, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_MODEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_PLUS, TK_OPERATOR_NAME | TK_BINARY | TK_PREFIX},
    {LEX_PLUSEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_INC, TK_OPERATOR_NAME | TK_PREFIX},
    {LEX_QUEST, TK_ENDS_OPERAND},
    {LEX_RBRACE, TK_ENDS_OPERAND},
    {LEX_RPAREN, TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_RBRACK, TK_ENDS_OPERAND},
    {LEX_SEMI, TK_ENDS_OPERAND | TK_DECLARATOR_STOP},
    {LEX_DIV, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_BINARY},
    {LEX_DIVEQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_STAR, TK_OPERATOR_NAME | TK_BINARY | TK_PREFIX | TK_DECLARATOR_STOP},
    {LEX_STAREQ, TK_OPERATOR_NAME | TK_ENDS_OPERAND | TK_COMPOUND_ASSIGN},
    {LEX_TILDE, TK_OPERATOR_NAME | TK_PREFIX | TK_DECLARATOR_STOP},
    {LEX_OTHER, 0},
    {LEX_ASM, 0},
    {LEX_AUTO, TK_STORAGE},
    {LEX_BOOL, TK_TYPE},
    {LEX_BREAK, TK_STATEMENT},
    {LEX_CASE, TK_STATEMENT},
    {LEX_CATCH, 0},
    {LEX_CHAR, TK_TYPE},
    {LEX_CLASS, TK_CLASS_KEY},
    {LEX_CONST, TK_QUALIFIER},
    {LEX_CONST_CAST, 0},
    {LEX_CONTINUE, TK_STATEMENT},
    {LEX_DEFAULT, TK_STATEMENT},
    {LEX_DELETE, 0},
    {LEX_DO, TK_STATEMENT},
    {LEX_DOUBLE, TK_TYPE},
    {LEX_DYNAMIC_CAST, 0},
    {LEX_ELSE, 0},
    {LEX_ENUM, TK_CLASS_KEY},
    {LEX_EXPLICIT, TK_FUNCTION},
    {LEX_EXPORT, TK_DECL_STATEMENT},
    {LEX_EXTERN, TK_STORAGE | TK_DECL_STATEMENT},
    {LEX_FALSE, 0},
    {LEX_FLOAT_KW, TK_TYPE},
    {LEX_FOR, TK_STATEMENT},
    {LEX_FRIEND, TK_FRIEND},
    {LEX_GOTO, TK_STATEMENT},
    {LEX_IF, TK_STATEMENT},
    {LEX_INLINE, TK_FUNCTION},
    {LEX_INT, TK_TYPE},
    {LEX_LONG, TK_TYPE},
    {LEX_MUTABLE, TK_STORAGE},
    {LEX_NAMESPACE, TK_DECL_STATEMENT},
    {LEX_NEW, 0},
    {LEX_OPERATOR, TK_DECLARATOR_STOP},
    {LEX_PRIVATE, 0},
    {LEX_PROTECTED, 0},
    {LEX_PUBLIC, 0},
    {LEX_REGISTER, TK_STORAGE},
    {LEX_REINTERPRET_CAST, 0},
    {LEX_RETURN, TK_STATEMENT},
    {LEX_SHORT, TK_TYPE},
    {LEX_SIGNED, TK_TYPE},
    {LEX_SIZEOF, 0},
    {LEX_STATIC, TK_STORAGE},
    {LEX_STATIC_CAST, 0},
    {LEX_STRUCT, TK_CLASS_KEY},
    {LEX_SWITCH, TK_STATEMENT},
    {LEX_TEMPLATE, TK_DECL_STATEMENT},
    {LEX_THIS, 0},
    {LEX_THROW, 0},
    {LEX_TRUE, 0},
    {LEX_TRY, TK_STATEMENT | TK_DECLARATOR_STOP},
    {LEX_TYPEDEF, TK_DECL_STATEMENT},
    {LEX_TYPEID, 0},
    {LEX_TYPENAME, TK_TYPENAME},
    {LEX_UNION, TK_CLASS_KEY},
    {LEX_UNSIGNED, TK_TYPE},
    {LEX_USING, TK_DECL_STATEMENT},
    {LEX_VIRTUAL, TK_FUNCTION},
    {LEX_VOID, TK_TYPE},
    {LEX_VOLATILE, TK_QUALIFIER},
    {LEX_WCHAR_T, TK_TYPE},
    {LEX_WHILE, TK_STATEMENT},
    {LEX_IGNORE, 0},
    {LEX_EXTTYPE, TK_TYPE},
    {LEX_NULLPTR, 0},
};

constexpr bool tokenRowsInOrder()
{
    for (int i = 0; i < LEX_CODE_COUNT; ++i)
        if (kTokenRows[i].code != i) return false;
    return true;
}
static_assert(tokenRowsInOrder(), "kTokenRows has one row per token code, in code order");

// Whether token code t has any of the flags.
inline bool pars_tokenHas(int t, uint32_t flags)
{
    return static_cast<unsigned>(t) < LEX_CODE_COUNT && (kTokenRows[t].flags & flags) != 0;
}

}  // namespace pars_int

#endif
