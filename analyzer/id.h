// Identifier token lists: the names and types the parser collects and hands
// to the declaration recorder.  A list is a sequence of tokens, each with its
// text (identifiers and literals) or only its code, and its position.  Lists
// come from a pool; the one who holds a list frees it with id_Free.
#ifndef KENWISE_ANALYZER_ID_H
#define KENWISE_ANALYZER_ID_H

#include <cstdint>
#include <string>

struct IdList;

// Appends a node (text copied; none for keywords and operators); a null list
// starts a new one.  Every operation returns the list it worked on.
IdList* id_Alloc(const char* text, int code, uint32_t line, uint32_t column, IdList* list);
// The scanner's current token with its text, code and position.
IdList* idAddToken(IdList* list);
// A position node: code 0, no text, the current token's position.
IdList* idAddPosition(IdList* list);
IdList* idAddCode(IdList* list, int code);
IdList* idAddWord(IdList* list, const char* word);
IdList* idPrependCode(IdList* list, int code);
IdList* idCopy(const IdList* list);
// Appends b to a and frees b; either may be null.
IdList* idConcat(IdList* a, IdList* b);
// Drops a trailing (qualified) name: its identifiers and "::" ("a::b",
// "::b"); a list that does not end with an identifier is left as it is.
IdList* idDropLastName(IdList* list);
void id_Free(IdList* list);
// Texts joined with one blank, none around "::" nor after operator before a
// non-identifier; a leading position node is left out.
std::string idText(const IdList* list);
void idTextInto(const IdList* list, std::string& out);
// The same, with the text after(serial) gives (if any) appended to each
// identifier's that the scanner read (by its token's serial).
void idTextInto(const IdList* list, std::string& out, const char* (*after)(unsigned long serial));
// Position of the first node with a line.
uint32_t idLine(const IdList* list);
uint32_t idColumn(const IdList* list);

// Walking a list.
int idCount(const IdList* list);
int idCode(const IdList* list, int index);
const char* idWord(const IdList* list, int index);  // null without text
uint32_t idNodeLine(const IdList* list, int index);
uint32_t idNodeColumn(const IdList* list, int index);
// The scanner's serial of the node's token (0 for a node made by hand): one
// token of a file however many share its place, as those a macro's use
// expands to all do.
unsigned long idNodeSerial(const IdList* list, int index);
// Whether a list holds a node of the given code.
bool idHasCode(const IdList* list, int code);

// Releases the pooled lists (run reset).
void idReset(void);
void idInit(void);

#endif
