// What source viewing asks of the database glue, by the names the rest of
// the GUI knows them under: the history entity list that windows refer to
// entities through (handles are 1-based positions in it, never reused), the
// entity at a position of a file, a file's inactive lines, and the language
// whose keywords the tokenizer colours.
//
// The history list, file list, language and class questions are the main
// window's glue (gui/main/maini.cpp), declared here under the same names;
// the windows a source window opens (drawings, class browser, File Browser)
// are declared here too and defined with those windows.
#ifndef KENWISE_GUI_SOURCE_SOURCEGLUE_H
#define KENWISE_GUI_SOURCE_SOURCEGLUE_H

#include <string>
#include <vector>

struct KdbrEntity;

typedef int EntityHandle;

// ---- history entity list --------------------------------------------------
// The handle of the entity appended last (0 before any).
extern int historyHandleCount;
// The handle of the entity just appended, taken once right after each
// append; 0 when nothing was appended since the last handle.
int historyHandleNext();
// Appends an entity: 0, or non-zero (nothing appended) for no entity or no
// open database.
int mainiHistoryAdd(KdbrEntity* entity);
// The entity of a handle, null for an invalid one.
KdbrEntity* mainiHistoryEntity(EntityHandle handle);
// Looks the named entity up nearest to (line, column) of the file; appends it
// and answers 1, or 0 (nothing appended) for no name or no such entity.
// exactLine set: only an entity referenced on that very line counts.
int mainiHistoryAddByLocation(const char* name, const char* file, long line, int column, int exactLine);
// 1 when the line lies outside every inactive region of the handle's file
// entity; 1 for an invalid handle.
int mainiIsLineActive(EntityHandle file, long line);
// Whether the entity has a file in the database.
int mainiHasSourceFile(EntityHandle handle);
// The entity's file (its own path for a file) and line; 0 and "" for none.
long mainiGetHistoryEntityFile(EntityHandle handle, std::string* file);
// The entity's short name; 0 for an invalid handle.
int mainiHistoryEntityName(EntityHandle handle, std::string* name);

// ---- files of the open database ------------------------------------------------
// The 1-based position of the file in the database's file list: first by its
// full path (exact), then by its name without folder; -1 when absent.
int get_FileEntityIndex(const char* name);
// Appends file n of the list; 0 when n is not a position of it.
int mainiHistoryAddFile(int n);
// Appends the file entity whose full path is exactly `path` and answers its
// handle; -1 (nothing appended) when the database has no such file.
EntityHandle sourceFileHandle(const char* path);

// ---- language -------------------------------------------------------------------
// Called when a database opens: stores the language name of the code (4 "C",
// 5 "C++", ...) for the tokenizer's keywords.
void mainxSignalDbOpen(const char* path, int unused, int language);
const char* mainiGetLanguageName();

// ---- views and windows the source windows open ---------------------------------
// Number of view groups of the loaded view configuration.
int get_ViewCount();
// The "View %s" entries of the views that apply to the entity.
void getpopupFromHistoryEntity(EntityHandle handle, int* count, std::vector<std::string>* texts,
                               std::vector<char>* enabled, std::vector<int>* views);
int mainiIsClassKind(EntityHandle handle);
int mainiIsBrowsableClass(EntityHandle handle);
int mainiIsClassMember(EntityHandle handle);
int mainiHasParentClass(EntityHandle handle);
int mainiHistoryAddParent(EntityHandle handle);
// A new drawing window of a view for the entity (gui/drawing/drawingopen.cpp).
void drawingOpen(int view, EntityHandle handle);
// Every Sync-checked drawing window follows the entity.
void drawingSyncAll(EntityHandle handle, int count, const int* views);
// A new class browser window for the entity (gui/drawing/classbrowserframe.cpp).
void classBrowserOpenForEntity(EntityHandle handle);
// A new File Browser at the file and line with the name highlighted
// (filebrowserframe.cpp).
void fileBrowserOpenAt(const std::string& file, long line, const std::string& name);

#endif
