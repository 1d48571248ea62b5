// Attributes: the names that diagram texts may hold in square brackets
// ("[name]"), replaced by the entity's value when a title, a node name or an
// intro is made.
//
// Two tables, names compared ignoring case: the user attributes, rebuilt at
// each database open from the database's attribute kinds (Fullname, Kind,
// Name, Type), and the system attributes, made once by attribInit with the
// single attribute "library". Lookups try the user table first.
// Every text answered here is new and belongs to the caller (memFree).
#ifndef KENWISE_DIAGRAMS_ATTRIB_H
#define KENWISE_DIAGRAMS_ATTRIB_H

#include "database/pw.h"

// Answers the value of an attribute for an entity as a new text, or null.
typedef char* (*AttribLookupCallback)(void* library, KdbrEntity* entity);

void attribInit(void);
void attribFinish(void);
void attribSignalDbOpen(void);
void attribSignalFinish(void);

// A later definition of a name already in the table replaces the earlier.
void attrib_defineSystem(const char* name, AttribLookupCallback callback);
void attrib_defineUser(const PwKind* kind, const char* name);

// Copies text, replacing "\n" (backslash, n) by a line feed and each
// "[name ...]" by the attribute's value followed by the rest of the bracket
// ("[type ]" gives the type and a blank only when there is a type); a
// bracket whose attribute is unknown or has no value (null or empty)
// vanishes. A missing closing bracket ends at the text's end. Null text
// gives "".
char* attribExpand(const char* text, void* library, KdbrEntity* entity);
// The value of one attribute, or null when unknown or without value.
char* attrib_lookup(const char* name, void* library, KdbrEntity* entity);
// The entity's library name: "** all **" (C and C++ databases have none).
char* attrib_lookupLibrary(void* library, KdbrEntity* entity);
// A copy of a kind's long name ("" for no kind).
char* attribKind(const PwKind* kind);

#endif
