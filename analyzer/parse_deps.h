// Outward calls of the lexer, scanner, asm module, recorder and parser: the
// preprocessor, the metrics module, the database writer and the debug
// switches.  While the debug-switch registry is not part of the tree, a
// stand-in (parse_deps.cpp) honours the environment form of a switch.
#ifndef KENWISE_ANALYZER_PARSE_DEPS_H
#define KENWISE_ANALYZER_PARSE_DEPS_H

#include <cstdint>

#include "analyzer/met.h"
#include "analyzer/pp.h"
#include "database/kdbkind.h"
#include "database/kdbw.h"

#if __has_include("foundation/debug.h")
#include "foundation/debug.h"
#define KW_HAVE_DEBUG 1
#else
void debugRegister(const char *module, const char *flag, int type, int *variable);
#endif

#endif
