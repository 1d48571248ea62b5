// Outward calls of the preprocessor, macro and include modules.
//
// The preprocessor hands what it finds in the source text to three other
// analyzer modules: pending references and inactive regions to the
// declaration recorder, line flags to the metrics module, asm regions to the
// inline-assembler module, and the file's language to the lexer. Every such
// call goes through this one table of function pointers, so that the
// preprocessor builds and tests without those modules and so that the run
// driver decides what is connected.
//
// Contract:
// - `ppHooksSet` copies the table; a null table, or a null member, selects the
//   built-in no-op for that entry. The run driver installs the real recorder,
//   metrics, asm and lexer operations once before the first file; tests
//   install observers. `ppHooksGet` never returns null and its members are
//   never null.
// - Texts passed to a hook (names, definition texts, asm token text) belong
//   to the caller and are valid only during the call: a hook that keeps one
//   copies it.
// - Lines are 1-based, columns 0-based (tabs advance to the next multiple of
//   8), both as the preprocessor counts them in the source file.
//
// Entries and the operations they stand for:
//   declCache(kindHint, refKind, name, text, line, column, definition)
//       the recorder's `decl_cache`: queue a pending reference. kindHint is a
//       `DeclKind` (PP_HINT_*), refKind a `DeclRefKind` (PP_REF_*), text the
//       macro value of a definition (null otherwise; "" for an empty value),
//       definition 1 for a macro definition (then refKind is 0).
//   declInactive(firstLine, lastLine)
//       the recorder's `declInactive`: an inactive region, both lines inclusive.
//   metLine(line, comment, code)
//       the metrics module's `metLine`: the finished physical line and its two
//       flags (0 or 1 each).
//   asmRegion(text, length)
//       the inline-assembler module's `asmRegion`: called with the text of a
//       "#asm" or "#pragma asm" directive token; the hook reads the region
//       itself through `pp_Token` / `ppTokenUnget` (pp.h).
//   lexSetLanguage(language)
//       the lexer's `lexSetLanguage`: 0 C, 1 C++, 2 K&R, for every opened file.
#ifndef KENWISE_ANALYZER_PPHOOKS_H
#define KENWISE_ANALYZER_PPHOOKS_H

#include <cstddef>
#include <cstdint>

// `DeclKind` values the preprocessor uses as entity kind hints.
enum { PP_HINT_NONE = 0, PP_HINT_FILE = 4, PP_HINT_MACRO = 7 };

// `DeclRefKind` values the preprocessor queues.
enum {
    PP_REF_DEFINE = 0,  // with the definition flag: a macro definition
    PP_REF_INACTIVE = 54,
    PP_REF_INCLUDE = 55,
    PP_REF_UNKNOWNINCLUDE = 56,
    PP_REF_SYSINCLUDE = 61,
    PP_REF_UNKNOWNSYSINCLUDE = 62,
    PP_REF_USE = 63
};

struct PpHooks {
    void (*declCache)(int kindHint, int refKind, const char* name, const char* text, uint32_t line, uint32_t column,
                      int definition);
    void (*declInactive)(uint32_t firstLine, uint32_t lastLine);
    void (*metLine)(uint32_t line, int comment, int code);
    void (*asmRegion)(const char* text, size_t length);
    void (*lexSetLanguage)(int language);
};

// Installs a copy of the table (null members and a null table: no-ops).
void ppHooksSet(const PpHooks* hooks);

// The table in force; never null, no member null.
const PpHooks* ppHooksGet();

// Binds a trace switch of the preprocessor's modules (pp, macro, eval, incl)
// to its variable through the debug-switch registry.
void ppDebugRegister(const char* module, const char* flag, int* variable);

#endif
