// The glue through which every window reaches the open database and the
// diagram engine without holding their records: the history entity list
// and its handles, questions about the entity of a handle, "View %s" popup
// entries, diagrams of a view for an entity, the file list, the locator's
// kind sets, the engine's database hooks, installation paths, and the class
// browser's queries (maini_class.cpp). Plain code: no toolkit.
//
// Handles. An EntityHandle is the 1-based position of an entry of the
// history list, which only grows. Whoever appends takes exactly one handle
// with historyHandleNext right after; historyHandleNext answers 0 (no
// handle) when nothing was appended since the last handle was taken, so a
// counter can never run ahead of the list. Each entry is tagged with the
// database generation it was made under (mainDbGeneration): once that
// database is closed its handles resolve to nothing, even if a later
// database reuses the same records' addresses.
//
// Texts: "new" texts are the caller's (memFree); "slot" outputs free the
// slot's previous text first; "database" texts live until the database
// closes. All answer none, 0 or FALSE while no database is open.
#ifndef KENWISE_GUI_MAIN_MAINI_H
#define KENWISE_GUI_MAIN_MAINI_H

#include "database/pw.h"
#include "diagrams/option.h"

#include <cstdint>

typedef int EntityHandle;

// Installs the glue's hooks in the engine and initialises the engine once.
void mainiEngineStart(void);
void mainiInit(void);
void mainiListsInit(void);

// ---- history list ------------------------------------------------------------
int mainiHistoryAdd(KdbrEntity* entity);  // 0 when appended
EntityHandle historyHandleNext(void);
int mainiHistoryLength(void);
void mainiHistoryReadd(EntityHandle handle);
KdbrEntity* mainiHistoryEntity(EntityHandle handle);
// Handles taken so far (equal to the length of the list once each append
// has had its handle).
extern int historyHandleCount;
int mainiHistoryEntityName(EntityHandle handle, char** name);
int mainiHistoryAddByLocation(const char* name, const char* file, uint32_t line, uint32_t column, int flag);
int mainiHasSourceFile(EntityHandle handle);
uint32_t mainiGetHistoryEntityFile(EntityHandle handle, char** file);
char* mainiHistoryEntityFileName(EntityHandle handle, char** file);
uint32_t getEntityFilenameFromHistoryEntity(EntityHandle handle, char** slot);
const char* mainiHistoryEntityShortName(EntityHandle handle);
int mainiIsLineActive(EntityHandle handle, uint32_t line);
int mainiIsFileLineActive(const char* fullName, uint32_t line);

// ---- popup entries and views ---------------------------------------------------
// Arrays sized by get_ViewCount(); texts are new.
void getpopupFromHistoryEntity(EntityHandle handle, int* count, char** texts, unsigned char* enabled, int* views);
int getpopupFromHistoryHandle(EntityHandle handle, int* count, char** texts, unsigned char* enabled, int* views);
int getpopupFromFileIndex(int n, int* count, char** texts, unsigned char* enabled, int* views);
// The entries for any entity (shared with the locator glue).
int maini_popupEntries(KdbrEntity* entity, char** texts, unsigned char* enabled, int* views);
int mainiViewApplies(EntityHandle handle, int group);
int mainiViewFindByName(const char* name);
// The main view groups themselves (count and names) are mainiloc.h's
// mainiMainViewCount and mainiMainViewName, answered by the engine.
void mainwx_getViewString(int n, char** slot);
int mainiDiagramNew(int group, EntityHandle handle, int flag, OptionList* options);

// ---- file list -----------------------------------------------------------------
void mainiFileListLoad(void);
void mainiFileListEnsure(void);
int mainiFileListNext(const char** name, int n);
int get_FileEntityIndex(const char* name);
int mainiHistoryAddFile(int n);

// ---- locator kind sets -----------------------------------------------------------
// The count and titles are mainiloc.h's mainiKindSetsLoad and
// mainiKindSetTitle, answered through the engine hooks installed here; the
// sets are read again from the configuration after every database open.
int mainiKindSetSize(int n);
int mainiKindSetNames(int n, const char** names);
int mainiFileKindsLoad(void);
void mainiFileKindNames(const char** names);
int mainiAllEntitiesLoad(const int* libraries, int count);

// ---- libraries -------------------------------------------------------------------
int mainiLibraryCount(void);
void mainwx_getLibraryNameString(int n, char** name);

// ---- database hooks, language, paths ----------------------------------------------
void mainxDbOpen(const char* fileName, const char* library);
void mainxDbOpenProgress(void);
void mainxSignalDbOpenFailed(int code, const char* message);
void mainxSignalDbOpen(const char* path, int unused, int language);
void mainxSignalFinish(void);
void mainxSignalSpare1(int a, int b);
void mainxSignalSpare2(void);
void mainxSignalSpare3(void);
const char* mainiGetLanguageName(void);
void mainiDbClose(void);
const char* mainiGetLibrarySrcDir(void);
char* mainiGetHtmlDir(const char* directory, const char* project);
char* mainiGetHtmlIndex(const char* directory);
char* mainiSamplePath(const char* sample, const char* file, const char* program);
char* mainiSampleHtmlIndex(const char* sample, const char* program);
char* mainiManualPdfPath(const char* program);
char* mainiQuickstartPath(const char* program);

// ---- class browser glue (maini_class.cpp) -----------------------------------------
void mainiClassListLoad(void);
int mainiClassCount(void);
const char* mainiClassName(int n, const char** name);
int mainiClassFind(const char* name);
int mainiClassIsBrowsable(int n);
int mainiClassHistoryAdd(int n);
int mainiIsClassMember(EntityHandle handle);
int mainiHasParentClass(EntityHandle handle);
int mainiHistoryAddParent(EntityHandle handle);
int mainiIsClassKind(EntityHandle handle);
int mainiIsBrowsableClass(EntityHandle handle);
int mainiIsAbstractClass(EntityHandle handle);
int mainiClassMembersLoad(EntityHandle cls, int* list, int* count);
int mainiClassMembersFill(EntityHandle base, int list, int fill);
int mainiClassMemberCount(int list);
void mainiClassMemberNames(int list, const char** names);
void mainiClassMemberInfo(EntityHandle cls, int list, int member, int* access, int* kind, int* isStatic, int* isVirtual,
                          int* isConst, const char** type);
int mainiClassMemberHistoryAdd(int list, int member);
uint32_t mainiClassMemberDefinition(int list, int member, const char** file);
int mainiClassMemberHasDefinition(int list, int member);
uint32_t mainiClassMemberDeclaration(int list, int member, const char** file);
const char* mainiClassMemberParamText(EntityHandle cls, int list, int member, const char** text);
int mainiClassMemberParams(EntityHandle cls, int list, int member);
int mainiClassParamNames(const char** names, const char** types);
int mainiClassParamHistoryAdd(int n);
int mainiClassParamTypeHistoryAdd(int n);
int mainiClassMemberTypeHistoryAdd(int list, int member);
int mainiClassFriendCount(EntityHandle cls);
void mainiClassFriends(EntityHandle cls, const char** names, int* codes);
int mainiClassFriendHistoryAdd(EntityHandle cls, int n);
int mainiClassSupers(EntityHandle cls);
int mainiClassSuperInfo(int n, int* access, int* isVirtual);
int mainiSuperIsAbstract(int n);
const char* mainiMemberAttributeName(int code);
// Forgets what the class glue loaded for the closing database.
void maini_classReset(void);

#endif
