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
    char* subviewName;        // null for a view and for an unnamed subview
    unsigned char mainLoaded; // the three Main lists have been read
    LS* mainEntity;           // kind sets, owned, null until loaded or when empty
    LS* mainRelation;
    LS* mainInvRelation;
    Viewlog* group;           // a view's group; null for a subview
    ViewConfig* parent;       // a subview's view; null for a view
    ViewKind kind;            // VIEW_KIND_NONE for a subview
    LS* subviews;             // ViewConfig records in declaration order, owned
    OptionList* options;      // a view's option list, owned; null for a subview
    OptionValue* key;         // a subview's option block, owned, or null
};

struct Viewlog {
    char* name;  // the spelling of the first view of the name
    LS* views;   // ViewConfig records in declaration order, owned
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
PropContext* viewConfigAdd(ViewConfig* parent, ViewKind kind, const char* name, OptionList* options,
                           OptionValue* key, ViewConfig** config);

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

#endif
