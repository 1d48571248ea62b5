// Preprocessor: the bottom of the analyzer's reading chain.
//
// Loads one source file at a time whole (fileread.h), cuts it into raw
// tokens, executes the directives, keeps the conditional state, expands
// macros in active text (macro.h) and hands the significant tokens of active
// text to the lexer through `ppToken`. Included headers are never read
// inline: `#include` applies the header's macro effects through the include
// cache (incl.h). Macro, include and inactive-identifier references,
// inactive regions, line flags and asm regions leave through the hook table
// (pphooks.h).
//
// Lines are 1-based, columns 0-based (a tab advances to the next multiple of
// 8). Token texts point into the loaded text or into the current macro
// expansion and are valid until the next call of `ppToken` / `pp_Token`.
//
// Token codes: 0 end of file, 1 character literal, 2 comment, 3 decimal
// number, 4 identifier, 5 integer literal (hexadecimal, binary, or decimal
// with an integer suffix), 6 string literal, 7-56 operators (PP_OP_* below),
// 57 any other character.
#ifndef KENWISE_ANALYZER_PP_H
#define KENWISE_ANALYZER_PP_H

#include <cstddef>
#include <cstdint>

// Called with the path of the file being read; non-zero asks to stop it.
typedef int (*PgmProgressCallback)(const char* path);

// Token classes returned by `pp_Token`.
enum {
    PP_CLASS_END = 0,
    PP_CLASS_NEWLINE = 1,
    PP_CLASS_BLANK = 2,
    PP_CLASS_DIRECTIVE = 3,
    PP_CLASS_COMMENT = 4,
    PP_CLASS_CHAR = 5,
    PP_CLASS_STRING = 6,
    PP_CLASS_NUMBER = 7,
    PP_CLASS_IDENT = 8,
    PP_CLASS_OPERATOR = 9
};

// Conditional states.
enum { PP_ACTIVE = 0, PP_FALSE = 1, PP_INACTIVE = 2, PP_NOFILE = 3 };

// Language modes of `ppFileLanguage`.
enum { PP_MODE_DEFAULT = 0, PP_MODE_ANSIC = 1, PP_MODE_CPP = 2, PP_MODE_KR = 3 };

// Registers the switches pp:define, pp:include, pp:mode, pp:state, pp:trace.
void ppInit();
// Replaces the C and C++ extension lists (null: empty). Words are separated
// by blanks, commas or periods; "*" alone stands for every extension.
void ppSetLanguageExt(const char* cList, const char* cppList);
// Drops both lists: the defaults "c" and "cpp cxx cc C" apply again.
void ppReset();
// Line step and progress callback of the run (step 0: only at opening).
void ppSetProgress(unsigned long step, PgmProgressCallback callback);

// Opens a source file, choosing the language from its extension. Closes any
// open file first. Returns 0 when open, 1 when unreadable or refused by the
// progress callback.
int ppFile(const char* path);
// As `ppFile` with a given mode (PP_MODE_*); mode 0 chooses by extension.
int ppFileLanguage(const char* path, int mode);
// 1 when the current file's language was named (by its mode or an extension
// list, "*" included), 0 when it was taken by default.
int ppLanguageNamed(void);
// Closes the open file, if any (an unterminated inactive section is recorded
// up to the current line). Reading to the end closes the file by itself.
void ppClose();

// Next token code for the lexer; 0 at the end of the file (outputs 0/null).
int ppToken(uint32_t* line, uint32_t* column, const char** text, size_t* length);
// Next raw token (directives executed, macros expanded in active text);
// returns its class, the token code in *code. Used by the asm module.
int pp_Token(int* code, uint32_t* line, uint32_t* column, const char** text, size_t* length);
// One token that the next `pp_Token` returns unchanged.
void ppTokenUnget(int cls, int code, uint32_t line, uint32_t column, const char* text, size_t length);

// Current file's path, line and column (each output optional; null/0 with no
// file).
void ppPosition(const char** path, uint32_t* line, uint32_t* column);
// Current file's path, or null.
const char* ppFileName();
// Current conditional state (PP_NOFILE without a file).
int ppState();

#endif
