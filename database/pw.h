// Access layer: the one interface through which the reports, the diagram
// engine and the main window see an open database. It wraps the reader in
// kind records (PwKind, one per kind code, compared by identity), kind lists
// used as filters (an LS of PwKind records; a NULL list means any kind),
// entities (the reader's handles, always representatives), and references
// and relations copied into records the caller owns.
//
// Ownership: texts answered as "const char*" belong to the reader and live
// until pwDbClose; "char*" results and out-texts are new strings the caller
// frees with memFree. Lists made here are the caller's: lists of references
// or relations free their records when destroyed (lsDestroy or
// pwReferenceListDestroy); kind lists hold the layer's records, which live
// until pwFinish.
#ifndef KENWISE_DATABASE_PW_H
#define KENWISE_DATABASE_PW_H

#include "database/kdbr.h"
#include "foundation/ls.h"

#include <cstdint>

struct PwKind {
    int code;
};

struct PwReference {
    PwKind* kind;
    KdbrEntity* source;  // the entity the query was made for
    KdbrEntity* target;  // representative of the other entity
    KdbrEntity* file;    // representative of the file the reference occurs in
    uint32_t line;
    uint32_t column;
};

struct PwRelation {
    PwKind* kind;
    KdbrEntity* source;
    KdbrEntity* target;
};

// Results of pwDbOpen.
enum { PW_OK = 0, PW_DAMAGED = 1, PW_BADFORMAT = 6, PW_CANNOTOPEN = 8 };
// Language code of every database this layer opens.
enum { PW_LANGUAGE_C = 4 };

// ---- kind records ------------------------------------------------------------
// pwInit builds the record table on its first call and counts later calls;
// pwFinish frees the records and resets the count, so a later pwInit builds
// the table afresh. Queries made while no table exists build it on demand.
void pwInit(void);
void pwFinish(void);
PwKind* pwKind(int code);  // NULL for a code without a record
int pwKindCode(const PwKind* kind);
const char* pwKindName(const PwKind* kind);
const char* pwKindShortname(const PwKind* kind);
LS* pwEntitykindList(LS** out);
LS* pwRelationkindList(LS** out);
LS* pwAttribkindList(LS** out);
char* pwEntitykindInfo(const PwKind* kind, char** name);
char* pwRelationkindInfo(const PwKind* kind, char** name);
char* pwAttribkindInfo(const PwKind* kind, char** name);
// 1 when the list is NULL or holds the entity's kind record.
int pwEntityKindIn(LS* kinds, const KdbrEntity* entity);
int pwLanguageIsC(int language);  // 1 for the codes 4 and 5
// Marks in mask (indexed by code) the codes whose records the list holds, so
// a filter over many entities tests a byte instead of walking the list.
// Answers 0 for a NULL list (any kind), 1 otherwise. Moves the list's cursor.
int pwKindListMask(LS* kinds, unsigned char mask[256]);

// ---- database ------------------------------------------------------------------
// Opens name with its extension forced to "kdb" and makes the reader's
// damage check (kdbrCheck): 0, 1 (damaged or incomplete), 6 (bad format) or
// 8 (any other failure). On 0 and 1 *language is 4 and *outName (when given)
// a new copy of the name opened (also on 1 when the blocks could not even be
// walked). On 1 kdbrDamageMessage says what is wrong; the database stays
// open with what could be read, for a caller that wants it, until
// pwDbClose. unused and callback are not used. While it is open, the
// database and every file it records are inputs (filreplInput): nothing is
// written over them but the database by its own writer.
int pwDbOpen(const char* name, int* language, char** outName, int unused = 0, void* callback = nullptr);
void pwDbClose(void);
void pwDbInfo(PwKind** language, int* number, char** name);
void pwProjectCounts(uint32_t* classes, uint32_t* files, uint32_t* functions, uint32_t* lines);
LS* pwLibraryList(LS** out);
void pwLibraryInfo(void* library, char** name, int* flag);

// ---- entities --------------------------------------------------------------------
// A new list of the entities of the entity list whose kind is in kinds, in
// entity list order. libraries and flag are not used.
LS* pwEntityList(LS* kinds, LS* libraries, LS** out, int flag = 0);
// Finds an entity by name, preferring the one referenced nearest to (line,
// column) in the named file. Answers 1 when found.
int pwEntityLookup(const char* name, const char* file, uint32_t line, uint32_t column, int exactLine, KdbrEntity** out,
                   uint32_t* outLine);
const char* pwEntityName(const KdbrEntity* entity);
const char* pwEntityName(const KdbrEntity* entity, const char** out);
const char* pwEntityLongname(const KdbrEntity* entity);
const char* pwEntityType(const KdbrEntity* entity);
PwKind* pwEntityKind(const KdbrEntity* entity);
KdbrEntity* pwEntityParent(const KdbrEntity* entity);
uint32_t pwEntityId(const KdbrEntity* entity);
KdbrEntity* pwEntityFile(const KdbrEntity* entity);
// The entity's file as a new text and its line: a file gives its own path
// and line 1; another entity its first definition, else its last
// declaration. Answers the file text (also in *file), NULL when none.
char* pwEntityFilename(const KdbrEntity* entity, char** file, uint32_t* line);
void pwEntityInfo(const KdbrEntity* entity, PwKind** kind, void** library);
int pwEntityHasRelation(KdbrEntity* entity, LS* kinds, int reversed);
int pwEntityIsUsed(const KdbrEntity* entity);
int pwLineActive(const KdbrEntity* entity, uint32_t line);
// A new text of an attribute (Fullname, Kind, Name, Type), NULL for others.
char* pwAttribLookup(const KdbrEntity* entity, const PwKind* attribute, char** value);

// ---- references and relations --------------------------------------------------
LS* pwReferenceList(KdbrEntity* entity, LS* kinds, LS* targetKinds, LS** out);
void pwReferenceInfo(const PwReference* ref, PwKind** kind, char** file, uint32_t* line, KdbrEntity** source,
                     KdbrEntity** target);
KdbrEntity* pwReferenceFile(const PwReference* ref);
void pwReferenceDestroy(PwReference* ref);
void pwReferenceListDestroy(LS* list);
// One relation per distinct target, with the kind of the first reference to it.
LS* pwRelationList(KdbrEntity* entity, LS* kinds, LS* targetKinds, LS** out);
void pwRelationInfo(const PwRelation* rel, PwKind** kind, KdbrEntity** source, KdbrEntity** target);
void pwRelationDestroy(PwRelation* rel);

#endif
