// The view model that the view configuration fills: view groups (all views
// of one name), views (a view kind, a name, an option list, property
// definitions and subviews) and subviews (a name or none, and the option
// value of the option block that encloses them, or none).
//
// The view table owns every group, view, subview, option list and key; it
// lives until the next configuration file is read (view_tableReset) or
// viewFinish. Groups are kept and listed in name order ignoring case.
#ifndef KENWISE_DIAGRAMS_VIEW_H
#define KENWISE_DIAGRAMS_VIEW_H

#include "database/pw.h"
#include "diagrams/option.h"
#include "diagrams/prop.h"
#include "foundation/ls.h"

enum ViewKind {
    VIEW_KIND_NONE = 0,  // a subview
    VIEW_KIND_ALIAS = 1,
    VIEW_KIND_CLASS = 2,
    VIEW_KIND_DECL = 3,
    VIEW_KIND_LIST = 4,
    VIEW_KIND_SYSTEM = 5,
    VIEW_KIND_TEXT = 6,
    VIEW_KIND_TREE = 7
};

struct Viewlog;

struct ViewConfig {
    char* subviewName;         // null for a view and for an unnamed subview
    unsigned char mainLoaded;  // the three Main lists have been read
    LS* mainEntity;            // kind sets, owned, null until loaded or when empty
    LS* mainRelation;
    LS* mainInvRelation;
    Viewlog* group;       // a view's group; null for a subview
    ViewConfig* parent;   // a subview's view; null for a view
    ViewKind kind;        // VIEW_KIND_NONE for a subview
    LS* subviews;         // ViewConfig records in declaration order, owned
    OptionList* options;  // a view's option list, owned; null for a subview
    OptionValue* key;     // a subview's option block, owned, or null
};

// The cache of one view group for one library (C and C++ databases have
// no libraries: the library is always null). Each entity is listed once.
struct ViewLibrary {
    void* library;
    LS* wide;    // entities some view of the group applies to (not owned)
    LS* narrow;  // those of wide that are also top entities
};

struct Viewlog {
    char* name;     // the spelling of the first view of the name
    LS* views;      // ViewConfig records in declaration order, owned
    LS* libraries;  // ViewLibrary caches, owned
};

void viewInit(void);
void viewFinish(void);
// Destroys the view table with everything in it and starts an empty one.
void view_tableReset(void);

// The view kind of a keyword of the configuration file (ignoring case), or
// VIEW_KIND_NONE for a word that names none.
ViewKind view_kindFromWord(const char* word);

// Adds a view (parent null: joins the group of its name, made on first use)
// or a subview (appended to the parent's subviews). The record takes over
// options and key; name is copied. Creates and links the property contexts
// and answers the new record's context; the record goes to *config.
PropContext* viewConfigAdd(ViewConfig* parent, ViewKind kind, const char* name, OptionList* options, OptionValue* key,
                           ViewConfig** config);

// A new plain LS of every view group in name order (ignoring case).
LS* viewList(LS** list);
// A new plain LS of the groups holding a view whose Main value is True.
LS* viewListMain(LS** list);
const char* viewName(Viewlog* group, const char** name);
Viewlog* viewGroupFind(const char* name, Viewlog** group);
void viewKind(ViewConfig* view, ViewKind* kind, OptionList** options);
ViewConfig* viewParent(ViewConfig* config, ViewConfig** parent);
// The first subview of view whose name equals name ignoring case (an unnamed
// one matches only a null name) and whose key holds under options; null
// when none does.
ViewConfig* viewSubviewFind(ViewConfig* view, const char* name, OptionList* options, ViewConfig** subview);

// The view of a group for an entity: the first view whose StartEntity holds
// the entity's kind; with no entity the group's first view.
ViewConfig* viewFind(Viewlog* group, KdbrEntity* entity, ViewConfig** view);
// applies: StartEntity holds the entity's kind (an Alias view stands for
// the view of its related entity); enabled: besides, StartRelation is empty
// or the entity has a relation of one of its kinds.
void viewApplicable(ViewConfig* view, KdbrEntity* entity, int* applies, int* enabled);
// Copies the Hidden flags of the view's own options onto options (an Alias
// view first resolved for entity).
void viewOptionsRefresh(ViewConfig* view, OptionList* options, KdbrEntity* entity);
// Reads the view's MainEntity, MainRelation and MainInvRelation once.
void view_mainLoad(ViewConfig* view);
// The wide or narrow list of the group's cache for library (the cache's own
// list: never destroyed by the caller), built on first use.
LS* viewLibraryEntityList(Viewlog* group, void* library, int wide, LS** list);
// The locator index of the entities the group applies to (narrow: only its
// top entities). The array is new (pwLocIndexFree).
void viewEntityIndexBuild(int sortMode, int flag1, int flag2, int flag3, int flag4, Viewlog* group, int narrow,
                          LS* libraries, int* count, KdbrEntity*** array);
// The "View %s" entries for an entity: for every view group (numbered by
// its 1-based position in viewList) whose view for the entity applies, a
// new text (memFree), the enabled flag and the group number. The arrays are
// sized by get_ViewCount; answers the number filled (0 for no entity).
int view_popupEntries(KdbrEntity* entity, char** texts, unsigned char* enabled, int* views);
// The "View" menu of a drawing node: appends the entity to the history list
// (so that the caller's next history handle names it) and then fills the
// entries as view_popupEntries. When the append fails nothing is filled and
// the answer is 0, as the caller would take a handle for an entity that is
// not there; otherwise 1. *count is always written.
int view_entityPopup(KdbrEntity* entity, int* count, char** texts, unsigned char* enabled, int* views);
// The number of view groups.
int get_ViewCount(void);
// The view group at 1-based position n of viewList, or null.
Viewlog* view_groupAt(int n);

#endif
