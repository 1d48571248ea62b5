// Outward calls of the lexer, scanner, asm module, recorder and parser to the
// preprocessor, the metrics module, the database writer and the debug
// switches.  While one of those modules is not yet part of the tree, a small
// stand-in (parse_deps.cpp) keeps these modules buildable and testable; it
// goes away as each module arrives.
#ifndef KENWISE_ANALYZER_PARSE_DEPS_H
#define KENWISE_ANALYZER_PARSE_DEPS_H

#include <cstdint>

#if __has_include("foundation/debug.h")
#include "foundation/debug.h"
#define KW_HAVE_DEBUG 1
#else
int debugRegister(const char *module, const char *flag, int type, int *variable);
#endif

#if __has_include("analyzer/met.h")
#include "analyzer/met.h"
#define KW_HAVE_MET 1
#else
void metControl(uint32_t line, int kind);
uint32_t metFile(void);
void metFileEnd(const char *name);
uint32_t metFunction(uint32_t first, uint32_t last, const char *name);
void metClass(const char *name);
#endif

#if __has_include("database/kdbw.h")
#include "database/kdbw.h"
#define KW_HAVE_KDBW 1
#else
struct KdbwEntity;
KdbwEntity *kdbwFileBegin(const char *path, int kind);
KdbwEntity *kdbwEntityAdd(const char *name, const char *longName, const char *type,
                          int kind, KdbwEntity *parent, uint32_t metric);
void kdbwReferenceAdd(KdbwEntity *a, int kind, int reverse, KdbwEntity *b,
                      uint32_t line, uint32_t column);
void kdbwInactiveAdd(uint32_t first, uint32_t last);
void kdbwFileEnd(uint32_t metric);
#endif

#if __has_include("database/kdbkind.h")
#include "database/kdbkind.h"
#define KW_HAVE_KDBKIND 1
#else
const char *kdbKindName(int code);
int kdbKindReverse(int code);
#endif

#if __has_include("analyzer/pp.h")
#include "analyzer/pp.h"
#define KW_HAVE_PP 1
#else
int ppFile(const char *path);
int ppToken(uint32_t *line, uint32_t *column, const char **text, uint32_t *length);
int pp_Token(int *code, uint32_t *line, uint32_t *column, const char **text,
             uint32_t *length);
void ppTokenUnget(int cls, int code, uint32_t line, uint32_t column,
                  const char *text, uint32_t length);
const char *ppFileName(void);
#endif

#endif
