// Report queries: the reports' one road to the open database.
//
// Between reportdbBegin and reportdbEnd the module keeps one table of every
// resolved entity, sorted by short name ignoring letter case, then by kind
// code, then by entity id; every list below walks that table, so every
// report lists its entities in that order.
//
// Lists handed out are new LS lists of entity handles (or of PwReference
// records for the reference selections) that the caller destroys with
// lsDestroy; the entities belong to the access layer, the reference records
// to the list (it frees them when destroyed). Texts handed out belong to
// the access layer or to this module: the id and line texts and the
// reference file name are overwritten by the next call of the same
// operation, the names stay valid until the database is closed.
//
// No operation reports an error: an empty or absent database gives empty
// lists, missing metrics give 0.
#ifndef KENWISE_REPORTS_REPORTDB_H
#define KENWISE_REPORTS_REPORTDB_H

#include <cstdint>

#include "database/pw.h"
#include "foundation/ls.h"

// Starts the access layer's kind table (pwInit).
void reportdbInit(void);
// Builds and destroys the sorted entity table.
void reportdbBegin(void);
void reportdbEnd(void);

// Entity lists of the reports, each a new list (0 is returned).
int reportdbListDictionary(LS** out);
int reportdbListObjectXref(LS** out);
int reportdbListTypeXref(LS** out);
int reportdbListFunctionXref(LS** out);
int reportdbListMacroXref(LS** out);
int reportdbListIncludeXref(LS** out);
int reportdbListInvocationTree(LS** out);
int reportdbListFunctionComplexity(LS** out);
int reportdbListFunctionHighComplexity(LS** out);
int reportdbListFunctionMetrics(LS** out);
int reportdbListFiles(LS** out);
int reportdbListFileMetrics(LS** out);
int reportdbListFileAverageMetrics(LS** out);
int reportdbListUnusedFunctions(LS** out);
int reportdbListUnusedObjects(LS** out);
int reportdbListProjectMetrics(LS** out);
// Functions (Function, Static Function), code files and header files in one walk.
int reportdbListMetrics(LS** functions, LS** codeFiles, LS** headerFiles);

// References listed under an entity in the cross-reference reports: a new
// list of PwReference records in the access layer's order.
int reportdbRefsFunction(KdbrEntity* entity, LS** out);
int reportdbRefsObject(KdbrEntity* entity, LS** out);
int reportdbRefsType(KdbrEntity* entity, LS** out);
int reportdbRefsMacro(KdbrEntity* entity, LS** out);
int reportdbRefsInclude(KdbrEntity* entity, LS** out);
// The distinct entities an entity calls (Asm Call, Inactive Call, Call),
// each once, in the order of its first reference: a new list of entities.
int reportdbRefsInvocation(KdbrEntity* entity, LS** out);

// True for the kinds of the Data Dictionary.
int reportdbInDictionary(KdbrEntity* entity);
// Cross-reference report listing the entity's kind: 1 functions, 2 macros,
// 3 objects, 4 types, 0 none.
int reportdbXrefGroup(KdbrEntity* entity);

// Full path for code and header files, else the short name.
const char* reportdbEntityName(KdbrEntity* entity);
// Entity id as decimal text (module buffer).
const char* reportdbEntityAnchor(KdbrEntity* entity);
// Definition (else declaration) line as decimal text, "0" without one (module buffer).
const char* reportdbEntityLine(KdbrEntity* entity);
// The same line text, with the file entity of the file that line is in
// (null when the entity has neither definition nor declaration). A report
// that shows a file with that line takes the file from here, not from
// reportdbEntityFile: an entity declared in a header and defined in a code
// file is held by one file's block but defined in the other.
const char* reportdbEntityPlace(KdbrEntity* entity, KdbrEntity** file);
const char* reportdbEntityKindName(KdbrEntity* entity);
// Type text, or null.
const char* reportdbEntityType(KdbrEntity* entity);
// File entity of the block that holds the entity (null for unresolved kinds)
// and its report name.
KdbrEntity* reportdbEntityFile(KdbrEntity* entity);
const char* reportdbEntityFileName(KdbrEntity* entity);
uint32_t reportdbEntityMetric(KdbrEntity* entity, int metricId);
uint32_t reportdbProjectMetric(int metricId);

// The 8-character label of a reference's kind.
const char* reportdbRefLabel(PwReference* ref);
// Full path of the file the reference occurs in (module copy until the next call).
const char* reportdbRefFile(PwReference* ref);
// The reference's line as decimal text (module buffer).
const char* reportdbRefLine(PwReference* ref);
// Short name of the reference's other entity (the one it occurs in, for
// the reverse kinds selected here); the entity goes to *scope when given.
const char* reportdbRefScopeName(PwReference* ref, KdbrEntity** scope);

#endif
