// Entity lookup by name for the diagram engine and the GUI.
#ifndef KENWISE_DIAGRAMS_LOOKUP_H
#define KENWISE_DIAGRAMS_LOOKUP_H

#include "database/pw.h"

#include <cstdint>
#include <string>
#include <vector>

// Forwards to pwEntityLookup. Answers 1 when found.
int entityLookup(const char* name, const char* fileName, uint32_t line, uint32_t column, int exactLine,
                 KdbrEntity** entity, uint32_t* foundLine);
void lookupSignalDbOpen(int language);
// A new plain LS of every entity whose short or long name equals name
// (exactly for C and C++, ignoring case otherwise), in entity list order.
LS* lookup_entitiesByName(const char* name, LS** list);
// The same, and where the name is a full name ("Class::member",
// "ns::Class::member", "Outer::Inner::g") also every entity whose own name
// is its last part and whose enclosing classes (pwclassScope) are the parts
// before it, matched from the right. Parts left over on the left name
// namespaces: those of the entity's class (its long name records them) or
// of a free function (as the database records it; pwclassNamespace) from
// the right, all of them after a leading "::" (the global namespace:
// "::Set::Add" is not lib::Set::Add, "::f" only the global f), or, for an
// entity whose namespace is not recorded, namespaces some class or function
// of the database was declared in; a part naming none matches nothing.
// What an inline namespace declares is recorded with the namespace around
// it, and the database lists the inline namespaces (pwclassInlineNamespaces):
// "lib::v2::f" finds lib's f, a misspelt "lib::detial::f" nothing. In a
// database that lists none (written before they were kept), a part after
// the first that names no namespace or class of the database is taken as
// one. A parameter list after the name
// ("Cls::f(int)", as the long name shows it) chooses among overloads, "()"
// and "(void)" the one without parameters; "const" after it the const
// member of a const/non-const pair, and a list without it the other. An
// operator function's name is compared as C++ writes it, with or without
// blanks (lookup_operatorName). Compared as
// lookup_entitiesByName compares; in entity list order.
LS* lookup_entitiesByFullName(const char* name, LS** list);
// An operator function's name as C++ writes it, whatever blanks stand in
// it ("operator[ ]", "operator [] ", "operator <<" are "operator[]" and
// "operator<<"; "operator new [ ]" is "operator new[]"), with what follows
// it; any other name as it is.
std::string lookup_operatorName(const std::string& name);
// The parts of a full name split at "::" (blanks around them dropped; a
// leading "::" names the global scope and adds no part); an empty part
// makes the whole list empty.
std::vector<std::string> lookup_nameParts(const char* name);

#endif
