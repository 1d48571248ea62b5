// Type texts of declared entities.
#ifndef KENWISE_ANALYZER_TYPE_H
#define KENWISE_ANALYZER_TYPE_H

#include <string>

struct IdList;

void typeInit(void);
// Whether a token list holds the keyword static.
bool typeIsStatic(const IdList* list);
// A copy of a type text (traced under type:trace).
std::string type_Standard(const std::string& text);

#endif
