// Type texts.
#include "analyzer/type.h"

#include "analyzer/id.h"
#include "analyzer/lex.h"
#include "foundation/debug.h"

#include <cstdio>

namespace {
// Zero until changed through the pointer typeInit hands to debugRegister; nonzero makes
// type_Standard print the text it is about to copy.
int g_trace = 0;
}

void typeInit(void) { debugRegister("type", "trace", 1, &g_trace); }

bool typeIsStatic(const IdList* list) { return idHasCode(list, LEX_STATIC); }

std::string type_Standard(const std::string& text)
{
    if (g_trace) std::printf("Type: Standard '%s' -> '%s'\n", text.c_str(), text.c_str());
    return text;
}
