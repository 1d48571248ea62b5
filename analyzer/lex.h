// Lexer: turns the preprocessor's tokens into the analyzer's final token
// codes.  Keywords depend on the file's language mode; the asm keyword hands
// its statement to the inline-assembler module; compiler extension words are
// delivered as type words or dropped; comments and stray characters never
// reach the scanner.  Every delivered token gets a serial number, counted
// across the files of a run until lexReset.
#ifndef KENWISE_ANALYZER_LEX_H
#define KENWISE_ANALYZER_LEX_H

#include <cstddef>
#include <cstdint>

// One numbering of tokens for preprocessor, lexer, scanner and parser.
enum LexCode : int {
    LEX_EOF = 0,
    LEX_CHARLIT = 1,
    LEX_COMMENT = 2,
    LEX_FLOAT = 3,
    LEX_IDENT = 4,
    LEX_INTLIT = 5,
    LEX_STRING = 6,
    LEX_AMP = 7,
    LEX_ANDAND = 8,
    LEX_ANDEQ = 9,
    LEX_ARROW = 10,
    LEX_ARROWSTAR = 11,
    LEX_OR = 12,
    LEX_OROR = 13,
    LEX_OREQ = 14,
    LEX_XOR = 15,
    LEX_XOREQ = 16,
    LEX_COLON = 17,
    LEX_COLCOL = 18,
    LEX_COMMA = 19,
    LEX_DOT = 20,
    LEX_ELLIPSIS = 21,
    LEX_DOTSTAR = 22,
    LEX_ASSIGN = 23,
    LEX_EQ = 24,
    LEX_NOT = 25,
    LEX_GT = 26,
    LEX_GE = 27,
    LEX_SHR = 28,
    LEX_SHREQ = 29,
    LEX_LBRACE = 30,
    LEX_LT = 31,
    LEX_LE = 32,
    LEX_SHL = 33,
    LEX_SHLEQ = 35,
    LEX_LPAREN = 36,
    LEX_LBRACK = 37,
    LEX_MINUS = 38,
    LEX_MINUSEQ = 39,
    LEX_DEC = 40,
    LEX_NE = 41,
    LEX_MOD = 42,
    LEX_MODEQ = 43,
    LEX_PLUS = 44,
    LEX_PLUSEQ = 45,
    LEX_INC = 46,
    LEX_QUEST = 47,
    LEX_RBRACE = 48,
    LEX_RPAREN = 49,
    LEX_RBRACK = 50,
    LEX_SEMI = 51,
    LEX_DIV = 52,
    LEX_DIVEQ = 53,
    LEX_STAR = 54,
    LEX_STAREQ = 55,
    LEX_TILDE = 56,
    LEX_OTHER = 57,
    LEX_ASM = 58,
    LEX_AUTO = 59,
    LEX_BOOL = 60,
    LEX_BREAK = 61,
    LEX_CASE = 62,
    LEX_CATCH = 63,
    LEX_CHAR = 64,
    LEX_CLASS = 65,
    LEX_CONST = 66,
    LEX_CONST_CAST = 67,
    LEX_CONTINUE = 68,
    LEX_DEFAULT = 69,
    LEX_DELETE = 70,
    LEX_DO = 71,
    LEX_DOUBLE = 72,
    LEX_DYNAMIC_CAST = 73,
    LEX_ELSE = 74,
    LEX_ENUM = 75,
    LEX_EXPLICIT = 76,
    LEX_EXPORT = 77,
    LEX_EXTERN = 78,
    LEX_FALSE = 79,
    LEX_FLOAT_KW = 80,
    LEX_FOR = 81,
    LEX_FRIEND = 82,
    LEX_GOTO = 83,
    LEX_IF = 84,
    LEX_INLINE = 85,
    LEX_INT = 86,
    LEX_LONG = 87,
    LEX_MUTABLE = 88,
    LEX_NAMESPACE = 89,
    LEX_NEW = 90,
    LEX_OPERATOR = 91,
    LEX_PRIVATE = 92,
    LEX_PROTECTED = 93,
    LEX_PUBLIC = 94,
    LEX_REGISTER = 95,
    LEX_REINTERPRET_CAST = 96,
    LEX_RETURN = 97,
    LEX_SHORT = 98,
    LEX_SIGNED = 99,
    LEX_SIZEOF = 100,
    LEX_STATIC = 101,
    LEX_STATIC_CAST = 102,
    LEX_STRUCT = 103,
    LEX_SWITCH = 104,
    LEX_TEMPLATE = 105,
    LEX_THIS = 106,
    LEX_THROW = 107,
    LEX_TRUE = 108,
    LEX_TRY = 109,
    LEX_TYPEDEF = 110,
    LEX_TYPEID = 111,
    LEX_TYPENAME = 112,
    LEX_UNION = 113,
    LEX_UNSIGNED = 114,
    LEX_USING = 115,
    LEX_VIRTUAL = 116,
    LEX_VOID = 117,
    LEX_VOLATILE = 118,
    LEX_WCHAR_T = 119,
    LEX_WHILE = 120,
    LEX_IGNORE = 121,
    LEX_EXTTYPE = 122,
    LEX_NULLPTR = 123,
    LEX_CODE_COUNT = 124
};

// Node that receives a token's serial number (the scanner's queue node).
struct ScanNode;

// Registers the switch lex:trace.
void lexInit(void);
// Language mode of the current file: 0 C, 1 C++, 2 K&R.  C++ keywords are on
// exactly for 1; C and K&R know the C99 keywords inline, restrict and _Bool.
void lexSetLanguage(int mode);
// Language mode of the current file (as set by lexSetLanguage).
int lexLanguage(void);
// Compiler extension words: a type word arrives as LEX_EXTTYPE with its text,
// an ignore word is dropped.  Leading blanks and tabs and trailing blanks are
// removed; a word of blanks only adds nothing.
void lexExtType(const char* word);
void lexExtIgnore(const char* word);
// Drops both word lists and restarts the serial numbers at 1.
void lexReset(void);
// Next token code for the scanner.  The text points into the preprocessor's
// buffer and stays valid until the next call.  *serial receives the token's
// serial number (0 for the end of the file).
int lexToken(uint32_t* line, uint32_t* column, unsigned long* serial, const char** text, size_t* length);

// Keyword code of an identifier under the current mode (LEX_IDENT when none).
int lexKeyword(const char* text, size_t length);

#endif
