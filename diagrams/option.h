// Options: the user-settable switches of a view. The view configuration file
// declares them with their values and modifiers; each diagram carries its own
// copy; an option's current value decides which property definitions hold
// and which subviews apply.
//
// Ownership: an OptionList owns its options, an option its name and values.
// The current value is one of the option's own value texts (not a copy).
// Texts handed out by optionInfo are the option's own. OptionValue records
// own their two texts.
#ifndef KENWISE_DIAGRAMS_OPTION_H
#define KENWISE_DIAGRAMS_OPTION_H

#include "foundation/ls.h"

// What a change of an option's current value does to a diagram.
enum OptionUpdateMode {
    OPTION_UPDATE_REDRAW = 1,    // apply the styles again; positions stay
    OPTION_UPDATE_RELAYOUT = 2,  // lay out again from what the drawing holds
    OPTION_UPDATE_RELOAD = 3     // load again from the database and lay out
};

struct Option {
    char* name;
    unsigned char global;
    unsigned char hidden;
    OptionUpdateMode mode;
    LS* values;     // value texts in declaration order, owned
    char* current;  // one of the texts of values, or null
};

struct OptionList {
    LS* options;  // Option records in declaration order, owned
};

// An option name with one of its values: a declaration just read, the
// condition of a property element, the key of a subview.
struct OptionValue {
    char* name;
    char* value;
};

void optionInit(void);
void optionFinish(void);

// A new empty list.
OptionList* optionListNew(void);

// Declares an option, or another value of it. Takes ownership of name,
// value (may be null) and modifiers (an LS of word texts, may be null).
// The option moves to the end of the list; Hidden holds only while its
// latest declaration says so. Modifiers, ignoring case: Global, Noglobal,
// Hidden, Nohidden, Default, Reload, Relayout, Redraw. An option declared
// without value gets the values "Off" (current) and "On", the declaration
// selecting "On"; a later declaration without value selects the current
// value. A value equal (ignoring case) to an existing one selects it; a new
// one is appended. The selected value becomes current under Default or when
// the option has none.
// The first modifier word that is none of the above is stored (a new text)
// in *unknownModifier when that is given; the declaration still takes effect
// and the caller decides what the fault means.
// Answers a new OptionValue of the option's name and the selected value.
OptionValue* optionListAdd(OptionList* list, char* name, char* value, LS* modifiers, char** unknownModifier = nullptr);
// A new list with a copy of every option (flags, mode, values in order, the
// copy of the current value current). A null list gives an empty new list.
OptionList* optionListDuplicate(OptionList* list, OptionList** copy);
void optionListDestroy(OptionList* list);
// The list's LS of Option records (null for no list).
LS* optionListItems(OptionList* list, LS** items);
// Every output is optional.
void optionInfo(Option* option, const char** name, int* global, int* hidden, OptionUpdateMode* mode, LS** values,
                const char** current);
void optionSetHidden(Option* option, int hidden);
// The first option of an LS of Option records named like name (ignoring
// case), or null.
Option* optionFind(LS* items, const char* name, Option** option);

// A new OptionValue of the option's name and a copy of value.
OptionValue* optionValueNew(Option* option, const char* value);
// Finds the first option named like the value's option (stored in *option
// when given). When its current value differs (ignoring case) from the
// value and one of its values equals it, that value becomes current and the
// answer is 1; otherwise 0.
int optionValueSet(OptionList* list, const OptionValue* optionValue, Option** option);
// The condition test: 1 when there is no option value; 0 when there is no
// list; otherwise the first option of that name decides (1 when its current
// value equals the value ignoring case); 0 when no option has the name.
int optionValueHolds(const OptionValue* optionValue, OptionList* list);
// The Options menu of a drawing: every option is one entry followed by one
// entry per value, in list order; positions count from 0.
int optionMenuCount(OptionList* list);
// Fills the caller's arrays (sized by optionMenuCount). An option's entry:
// a copy of its name, its hidden and global flags, value flag 0. A value's
// entry: a copy of the value, value flag 1, checked 1 when it is current.
// Each text is a new copy (memFree). Flags an entry kind does not set keep
// what the caller put there; any array may be null.
void optionMenuFill(OptionList* list, char** texts, unsigned char* hidden, unsigned char* global,
                    unsigned char* valueItem, unsigned char* checked);
// The Hidden flag of the option at 1-based position i; 0 outside the list.
int optionMenuHidden(OptionList* list, int i);
// The option whose value sits at menu position n, with that value (the
// option's own text) in *value; null for an option's own entry or a
// position outside the menu.
Option* optionMenuValue(OptionList* list, int n, const char** value);
// Chooses the value at menu position n for its option through
// optionValueSet: 1, with the option's update mode in *mode, when that
// changed the option's current value; 0 otherwise.
int optionMenuChoose(OptionList* list, int n, OptionUpdateMode* mode);
// Makes the value at menu position n its option's current value directly;
// 1 when the position holds a value.
int optionMenuSetCurrent(OptionList* list, int n);

OptionValue* optionValueDuplicate(const OptionValue* optionValue, OptionValue** copy);
void optionValueDestroy(OptionValue* optionValue);

#endif
