// Locator index glue: the list of entities behind the main window's entity
// locator, built by the access layer's locator index over a kind set or over
// the entities a view applies to, and the texts of its four columns by row.
// Plain functions, no window: the windows read the index through the
// engine facade (engine.h), which is built on these.
//
// Rows are 0-based positions in the current index; a row outside 0 to
// count - 1 answers "none" (null text, 0, an emptied slot) and changes
// nothing. Texts answered as "const char *" belong to the database and live
// until it closes; the index itself lives until the next build or
// mainiLocatorIndexFree.
//
// The kind sets ("LocatorKindsTitles", "LocatorKinds", "LocatorAllFiles")
// and the views (which entities a main view group applies to) belong to the
// diagram engine's view configuration. They reach this module through one
// table of functions, MainiEngineHooks; until the engine installs its own,
// a stand-in answers the kind sets of the shipped C configuration and lists
// no views.
#ifndef KENWISE_GUI_MAIN_MAINILOC_H
#define KENWISE_GUI_MAIN_MAINILOC_H

#include <string>

#include "database/kdbr.h"
#include "foundation/ls.h"

// What the locator needs of the diagram engine. Every member must be set.
struct MainiEngineHooks {
    // Number of kind sets of the loaded view configuration.
    int (*kindSetCount)(void);
    // Title of kind set n (1-based); null beyond the sets.
    const char* (*kindSetTitle)(int n);
    // Kind list of set n (1-based; an LS of PwKind records owned by the
    // engine, null for none) for pwLocIndexBuild.
    LS* (*kindSetKinds)(int n);
    // The number of view groups holding a Main view, and the name of group n
    // (1-based; owned by the engine, null beyond the groups).
    int (*mainViewCount)(void);
    const char* (*mainViewName)(int n);
    // Builds the index of the entities to which main view group n applies
    // (narrow: the Top list, only entities that start a relation of the
    // view), with the build arguments of pwLocIndexBuild. The array is new
    // (freed with pwLocIndexFree), null and count 0 when nothing applies.
    void (*viewEntityIndexBuild)(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int group,
                                 int narrow, int* count, KdbrEntity*** array);
};

// Installs the engine's hooks (null: back to the stand-in). The table must
// outlive its use.
void mainiEngineHooksSet(const MainiEngineHooks* hooks);
const MainiEngineHooks* mainiEngineHooks(void);

// ---- kind sets and views --------------------------------------------------------
// The number of kind sets; their titles (1-based, null beyond).
int mainiKindSetsLoad(void);
const char* mainiKindSetTitle(int n);
int mainiMainViewCount(void);
const char* mainiMainViewName(int n);

// ---- the index ----------------------------------------------------------------------
// Builds the index of kind set n (1-based) in sort mode 0..3 (see pwloc.h);
// the flags pick long names for the entity, its parent and its file and a
// case-sensitive compare. Returns the count; 0 (empty index) for an n that is
// no kind set or without an open database.
int mainiLocatorIndexBuild(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int kindSet);
// The same over main view group n; narrow selects the Top list.
int mainiLocatorIndexBuildForView(int mode, int longEntity, int longParent, int longFile, int caseSensitive, int group,
                                  int narrow);
// Frees the index (at database close).
void mainiLocatorIndexFree(void);
int mainiLocatorCount(void);
KdbrEntity* mainiLocatorEntity(int row);

// ---- texts of a row ---------------------------------------------------------------
// Each answers the text (also in *out when given); null for none.
const char* mainiLocatorRowName(int row, const char** out, int longName);
const char* mainiLocatorRowKind(int row, const char** out);
const char* mainiLocatorRowDeclaredIn(int row, const char** out, int longName);
const char* mainiLocatorRowFile(int row, const char** out, int longName);
// The namespaces and classes that enclose the row's entity, outermost
// first, joined by "::" ("app::Outer::Inner" for a member of Inner, "app"
// for the class app::Outer; pwclassQualifiedScope): its full name is this,
// "::" and its name. Empty for an entity outside any class and namespace.
std::string mainiLocatorRowScope(int row);

// The file name of the row's entity as a new text in *slot (a text already
// there is freed first; the caller frees the last with memFree) and its line
// as the result; outside the index the slot is emptied and 0 returned.
int getEntityFilenameFromIndex(int row, char** slot);

// The shown position (0-based) of the first of the count shown rows that
// holds the entity looked up by name, file, line and column; 0 when it is
// not found or not shown (the caller then takes the first row). *outLine
// (when given) gets the line the look-up answered.
int mainiLocatorFindRow(const unsigned* shown, int count, const char* name, const char* file, int line, int column,
                        int exactLine, int* outLine);

#endif
