// The engine side of the glue between the windows and the open database:
// the history entity list, questions about the entity at a history
// position, "View %s" popup entries, diagrams of a view, the file list, the
// locator's kind sets, the hooks the diagram engine calls back through,
// installation paths, and the class browser's queries (maini_class.cpp).
// Plain code: no toolkit. Windows never include this header: they ask
// through the facade in engine.h, which is built on these functions.
//
// Positions. An entry of the history list is named by its 1-based position;
// the list only grows. Whoever appends takes exactly one position with
// historyHandleNext right after; historyHandleNext answers 0 (none) when
// nothing was appended since the last one was taken, so a counter can never
// run ahead of the list. Each entry is tagged with the database generation
// it was made under (mainDbGeneration): once that database is closed its
// position resolves to nothing, even if a later database reuses the same
// records' addresses.
//
// Texts: "new" texts are the caller's (memFree); "slot" outputs free the
// slot's previous text first; "database" texts live until the database
// closes. All answer none, 0 or FALSE while no database is open.
#ifndef KENWISE_GUI_MAIN_MAINI_H
#define KENWISE_GUI_MAIN_MAINI_H

#include "database/pw.h"
#include "diagrams/option.h"

#include <cstdint>

// Installs the glue's hooks in the engine and initialises the engine once.
void mainiEngineStart(void);
void mainiInit(void);

// ---- history list ------------------------------------------------------------
int mainiHistoryAdd(KdbrEntity* entity);  // 0 when appended
int historyHandleNext(void);
int mainiHistoryLength(void);
void mainiHistoryReadd(int handle);
KdbrEntity* mainiHistoryEntity(int handle);
// The database generation the entry at a position was made under; 0 for no
// such entry or an empty one.
unsigned mainiHistoryGeneration(int handle);
// Handles taken so far (equal to the length of the list once each append
// has had its handle).
extern int historyHandleCount;
int mainiHistoryEntityName(int handle, char** name);
int mainiHistoryAddByLocation(const char* name, const char* file, uint32_t line, uint32_t column, int flag);
int mainiHasSourceFile(int handle);
uint32_t mainiGetHistoryEntityFile(int handle, char** file);
int mainiIsLineActive(int handle, uint32_t line);
int mainiIsFileLineActive(const char* fullName, uint32_t line);

// ---- popup entries and views ---------------------------------------------------
// Arrays sized by get_ViewCount(); texts are new.
int getpopupFromFileIndex(int n, int* count, char** texts, unsigned char* enabled, int* views);
// The entries for any entity (shared with the locator glue).
int maini_popupEntries(KdbrEntity* entity, char** texts, unsigned char* enabled, int* views);
int mainiViewApplies(int handle, int group);
int mainiViewFindByName(const char* name);
// The main view groups themselves (count and names) are mainiloc.h's
// mainiMainViewCount and mainiMainViewName, answered by the engine.
int mainiDiagramNew(int group, int handle, int flag, OptionList* options);

// ---- file list -----------------------------------------------------------------
void mainiFileListLoad(void);
void mainiFileListEnsure(void);
int mainiFileListNext(const char** name, int n);
int get_FileEntityIndex(const char* name);
// The same for a name a client gave: a name with folders finds only a file
// whose full path ends with them (or is it); a name alone as above.
int mainiFileIndexByPathEnd(const char* name);
int mainiHistoryAddFile(int n);
// Appends the code or header file whose long name is exactly `name` (looked
// up in the file list, not by walking every entity); 1 when appended.
int mainiHistoryAddFileByLongname(const char* name);
// The locator's kind sets (count and titles) are mainiloc.h's
// mainiKindSetsLoad and mainiKindSetTitle, answered through the engine hooks
// installed here; the sets are read again from the configuration after every
// database open.

// ---- libraries -------------------------------------------------------------------
int mainiLibraryCount(void);
void mainwx_getLibraryNameString(int n, char** name);

// ---- database hooks, language, paths ----------------------------------------------
void mainxSignalDbOpenFailed(int code, const char* message);
void mainxSignalDbOpen(const char* path, int unused, int language);
void mainxSignalFinish(void);
const char* mainiGetLanguageName(void);
void mainiDbClose(void);
char* mainiManualPdfPath(const char* program);
char* mainiQuickstartPath(const char* program);

// ---- class browser glue (maini_class.cpp) -----------------------------------------
void mainiClassListLoad(void);
int mainiClassCount(void);
const char* mainiClassName(int n, const char** name);
// The position in the class list of the class named: its name ignoring
// letter case, or a qualified name ("app::Shape", "::Shape" for the global
// one) as the entity lookup takes it (lookup_entitiesByFullName); -1 for none.
int mainiClassFind(const char* name);
int mainiClassIsBrowsable(int n);
int mainiClassHistoryAdd(int n);
int mainiIsClassMember(int handle);
int mainiHasParentClass(int handle);
int mainiHistoryAddParent(int handle);
int mainiIsClassKind(int handle);
int mainiIsBrowsableClass(int handle);
int mainiIsAbstractClass(int handle);
int mainiClassMembersLoad(int cls, int* list, int* count);
int mainiClassMembersFill(int base, int list, int fill);
int mainiClassMemberCount(int list);
void mainiClassMemberNames(int list, const char** names);
void mainiClassMemberInfo(int cls, int list, int member, int* access, int* kind, int* isStatic, int* isVirtual,
                          int* isConst, const char** type);
int mainiClassMemberHistoryAdd(int list, int member);
uint32_t mainiClassMemberDefinition(int list, int member, const char** file);
int mainiClassMemberHasDefinition(int list, int member);
uint32_t mainiClassMemberDeclaration(int list, int member, const char** file);
const char* mainiClassMemberParamText(int cls, int list, int member, const char** text);
int mainiClassFriendCount(int cls);
void mainiClassFriends(int cls, const char** names, int* codes);
int mainiClassFriendHistoryAdd(int cls, int n);
int mainiClassSupers(int cls);
int mainiClassSuperInfo(int n, int* access, int* isVirtual);
int mainiSuperIsAbstract(int n);
const char* mainiMemberAttributeName(int code);
// Forgets what the class glue loaded for the closing database.
void maini_classReset(void);

#endif
