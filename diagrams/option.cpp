// Option lists. See option.h.
#include "diagrams/option.h"

#include "foundation/mem.h"
#include "foundation/str.h"

namespace {

// Keeps lists of named options, each with a set of text values of which one is current, and
// presents them as rows of a menu. optionListAdd builds a list from declarations, optionValueSet
// and the menu functions change the current value, and optionValueHolds tests it. Names are
// matched without regard to case. The current value is a pointer to one of the option's own value
// texts, not a copy, so every change must store a text taken from that list. The menu functions
// share one numbering: an option's row, then a row for each of its values, hidden options
// included.
int option_uses = 0;

// The destructor that optionListNew gives its list. The current value is not freed separately,
// because it points at a text owned by the values list.
void option_CBlsDestroyOption(void* p)
{
    Option* option = static_cast<Option*>(p);
    if (!option) return;
    memFree(option->name, "option_CBlsDestroyOption");
    lsDestroy(option->values);
    memFree(option, "option_CBlsDestroyOption");
}

Option* option_new(const char* name)
{
    Option* option = static_cast<Option*>(memAllocZero(sizeof(Option), "option_new"));
    option->name = memStr(name ? name : "", "option_new");
    option->mode = OPTION_UPDATE_RELOAD;
    // The list frees its texts, so what is added to it must be allocated memory that nobody else
    // releases. The current value stays null until a first value is added.
    option->values = lsCBNew(lsCBFree);
    return option;
}

// The option's value equal to text ignoring case, or null.
char* option_valueFind(Option* option, const char* text)
{
    // Answers the option's own text rather than the one passed in, so the result may be stored as
    // the current value.
    for (LSNODE* n = option->values->first; n; n = n->next)
        if (strICmp(static_cast<char*>(n->element), text) == 0) return static_cast<char*>(n->element);
    return nullptr;
}

// Finds the option of the list by name and takes it out of the list.
Option* option_take(OptionList* list, const char* name)
{
    // List positions count from 1.
    int index = 1;
    for (LSNODE* n = list->options->first; n; n = n->next, index++) {
        Option* option = static_cast<Option*>(n->element);
        if (strICmp(option->name, name) == 0) {
            // The empty callback stands in for the list's destructor, so that the option survives
            // its removal and passes to the caller. The node is gone after this, hence the return
            // without another step of the loop.
            lsCBRemove(list->options, index, [](void*) {});
            return option;
        }
    }
    return nullptr;
}

}  // namespace

void optionInit(void)
{
    // Counts users: only the first one starts the list module, and optionFinish ends it with the
    // last.
    if (option_uses++ == 0) lsInit();
}

void optionFinish(void)
{
    // The test for more than 0 makes a surplus call do nothing instead of driving the count below
    // zero.
    if (option_uses > 0 && --option_uses == 0) lsFinish();
}

OptionList* optionListNew(void)
{
    OptionList* list = static_cast<OptionList*>(memAllocZero(sizeof(OptionList), "optionListNew"));
    list->options = lsCBNew(option_CBlsDestroyOption);
    return list;
}

// Takes over name, value and modifiers on every path, including the one without a list, so the
// caller must not use or free them afterwards. The result is a new record that the caller releases
// with optionValueDestroy.
OptionValue* optionListAdd(OptionList* list, char* name, char* value, LS* modifiers, char** unknownModifier)
{
    if (unknownModifier) *unknownModifier = nullptr;
    if (!list) {
        memFree(name, "optionListAdd");
        memFree(value, "optionListAdd");
        lsDestroy(modifiers);
        return nullptr;
    }
    // An option declared again is taken out and put back at the end, so the order follows the
    // latest declaration while its values and current choice are kept.
    Option* option = option_take(list, name ? name : "");
    if (!option) option = option_new(name);
    lsAdd(list->options, LS_LAST, option);
    memFree(name, "optionListAdd");
    // Each declaration must repeat Hidden to keep the option hidden; the global flag and the
    // update mode carry over from earlier ones.
    option->hidden = 0;

    bool makeDefault = false;
    if (modifiers) {
        // Words apply in order, so the later of two opposites wins. Only the first unknown word is
        // reported, as a copy the caller owns, and the words after it still take effect.
        for (LSNODE* n = modifiers->first; n; n = n->next) {
            const char* word = static_cast<const char*>(n->element);
            if (strICmp(word, "Global") == 0)
                option->global = 1;
            else if (strICmp(word, "Noglobal") == 0)
                option->global = 0;
            else if (strICmp(word, "Hidden") == 0)
                option->hidden = 1;
            else if (strICmp(word, "Nohidden") == 0)
                option->hidden = 0;
            else if (strICmp(word, "Default") == 0)
                makeDefault = true;
            else if (strICmp(word, "Reload") == 0)
                option->mode = OPTION_UPDATE_RELOAD;
            else if (strICmp(word, "Relayout") == 0)
                option->mode = OPTION_UPDATE_RELAYOUT;
            else if (strICmp(word, "Redraw") == 0)
                option->mode = OPTION_UPDATE_REDRAW;
            else if (unknownModifier && !*unknownModifier)
                *unknownModifier = memStr(word ? word : "", "optionListAdd");
        }
        lsDestroy(modifiers);
    }

    const char* selected = nullptr;
    // A bare name for an option that already has values adds nothing and answers the current
    // value; a Default modifier has no effect on this path.
    if (!value && !lsIsEmpty(option->values)) {
        selected = option->current;
    } else {
        if (!value) {
            // A switch declared by name alone: Off until chosen otherwise.
            char* off = memStr("Off", "optionListAdd");
            lsAdd(option->values, LS_LAST, off);
            option->current = off;
            // A new bare name ends up with the values Off and On. Off is already current, so it
            // stays so unless Default was given, yet the returned record says On. A second bare
            // declaration then answers Off, the current value.
            value = memStr("On", "optionListAdd");
        }
        // A value that differs only in case is the same value: "on" after "On" is freed, and the
        // first spelling is kept and returned.
        char* existing = option_valueFind(option, value);
        if (existing) {
            memFree(value, "optionListAdd");
            selected = existing;
        } else {
            lsAdd(option->values, LS_LAST, value);
            selected = value;
        }
        // The first value becomes current by itself; later ones only with Default. The pointer is
        // to the text in the values list in both cases.
        if (makeDefault || !option->current) option->current = const_cast<char*>(selected);
    }
    OptionValue* result = static_cast<OptionValue*>(memAllocZero(sizeof(OptionValue), "optionListAdd"));
    result->name = memStr(option->name, "optionListAdd");
    result->value = memStr(selected, "optionListAdd");
    return result;
}

// Makes an independent list, empty when given null. The return value and *copy are the same list,
// so it is destroyed once.
OptionList* optionListDuplicate(OptionList* list, OptionList** copy)
{
    OptionList* result = optionListNew();
    if (list) {
        for (LSNODE* n = list->options->first; n; n = n->next) {
            const Option* from = static_cast<const Option*>(n->element);
            Option* to = option_new(from->name);
            to->global = from->global;
            to->hidden = from->hidden;
            to->mode = from->mode;
            for (LSNODE* v = from->values->first; v; v = v->next) {
                char* text = memStr(static_cast<char*>(v->element), "optionListDuplicate");
                lsAdd(to->values, LS_LAST, text);
                // Finds the current value by its address and points to the matching new text;
                // copying the old pointer would leave the duplicate depending on the original
                // list.
                if (v->element == from->current) to->current = text;
            }
            lsAdd(result->options, LS_LAST, to);
        }
    }
    if (copy) *copy = result;
    return result;
}

void optionListDestroy(OptionList* list)
{
    if (!list) return;
    lsDestroy(list->options);
    memFree(list, "optionListDestroy");
}

LS* optionListItems(OptionList* list, LS** items)
{
    // The list itself, not a copy: it stays owned by the option list and must not be destroyed by
    // the caller.
    LS* result = list ? list->options : nullptr;
    if (items) *items = result;
    return result;
}

// Each output may be null. The name, values and current text remain the option's own, and a null
// option gives empty answers with the Reload mode.
void optionInfo(Option* option, const char** name, int* global, int* hidden, OptionUpdateMode* mode, LS** values,
                const char** current)
{
    if (name) *name = option ? option->name : nullptr;
    if (global) *global = option ? option->global : 0;
    if (hidden) *hidden = option ? option->hidden : 0;
    if (mode) *mode = option ? option->mode : OPTION_UPDATE_RELOAD;
    if (values) *values = option ? option->values : nullptr;
    if (current) *current = option ? option->current : nullptr;
}

void optionSetHidden(Option* option, int hidden)
{
    if (option) option->hidden = hidden ? 1 : 0;
}

Option* optionFind(LS* items, const char* name, Option** option)
{
    Option* found = nullptr;
    if (items) {
        for (LSNODE* n = items->first; n && !found; n = n->next)
            if (strICmp(static_cast<Option*>(n->element)->name, name) == 0) found = static_cast<Option*>(n->element);
    }
    if (option) *option = found;
    return found;
}

OptionValue* optionValueNew(Option* option, const char* value)
{
    OptionValue* result = static_cast<OptionValue*>(memAllocZero(sizeof(OptionValue), "optionValueNew"));
    result->name = memStr(option ? option->name : "", "optionValueNew");
    result->value = memStr(value ? value : "", "optionValueNew");
    return result;
}

// Answers 1 only when the current value really changed; an unknown option, a value the option does
// not have and the value already current all give 0. With values Off and On and Off current, "ON"
// answers 1 and stores the option's own "On"; the same call again answers 0. *option is filled in
// even when nothing changes.
int optionValueSet(OptionList* list, const OptionValue* optionValue, Option** option)
{
    Option* found = nullptr;
    if (list && optionValue) found = optionFind(list->options, optionValue->name, nullptr);
    if (option) *option = found;
    if (!found || strICmp(found->current, optionValue->value) == 0) return 0;
    char* value = option_valueFind(found, optionValue->value);
    if (!value) return 0;
    found->current = value;
    return 1;
}

int optionValueHolds(const OptionValue* optionValue, OptionList* list)
{
    // No condition always holds, even without a list; a condition without a list does not.
    if (!optionValue) return 1;
    if (!list) return 0;
    Option* option = optionFind(list->options, optionValue->name, nullptr);
    return option && strICmp(option->current, optionValue->value) == 0 ? 1 : 0;
}

int optionMenuCount(OptionList* list)
{
    int count = 0;
    for (LSNODE* n = list && list->options ? list->options->first : nullptr; n; n = n->next) {
        Option* option = static_cast<Option*>(n->element);
        // One row for the option and one for each value: options with 2 and 3 values make 3 + 4 =
        // 7 rows.
        count += 1 + (option->values ? lsCount(option->values) : 0);
    }
    return count;
}

// Each array may be null; one that is given needs room for optionMenuCount entries. The hidden and
// global flags are written only on option rows and checked only on value rows, so the caller
// should clear the arrays first. The texts are copies the caller frees.
void optionMenuFill(OptionList* list, char** texts, unsigned char* hidden, unsigned char* global,
                    unsigned char* valueItem, unsigned char* checked)
{
    int k = 0;
    for (LSNODE* n = list && list->options ? list->options->first : nullptr; n; n = n->next, k++) {
        Option* option = static_cast<Option*>(n->element);
        if (texts) texts[k] = memStr(option->name ? option->name : "", "getpopup");
        if (hidden) hidden[k] = option->hidden;
        if (global) global[k] = option->global;
        if (valueItem) valueItem[k] = 0;
        for (LSNODE* v = option->values ? option->values->first : nullptr; v; v = v->next) {
            // Stepped before the value is written, so k rests on the last row filled and the outer
            // loop moves it to the next option's row. With 2 and 3 values, the options land on
            // rows 0 and 3.
            k++;
            const char* value = static_cast<const char*>(v->element);
            if (texts) texts[k] = memStr(value, "getpopup");
            if (valueItem) valueItem[k] = 1;
            // Compares addresses, which works only because the current value is one of these very
            // texts.
            if (checked) checked[k] = option->current == value ? 1 : 0;
        }
    }
}

// Here i counts options from 1, not menu rows from 0 as n does in the functions below.
int optionMenuHidden(OptionList* list, int i)
{
    void* option = nullptr;
    if (!list || !list->options || i < 1 || i > lsCount(list->options)) return 0;
    lsGet(list->options, i, &option);
    return static_cast<Option*>(option)->hidden;
}

Option* optionMenuValue(OptionList* list, int n, const char** value)
{
    if (value) *value = nullptr;
    int start = 0;
    // The variable start is the row of the option being looked at; the loop ends once it has
    // passed n, and a negative n never enters it.
    for (LSNODE* o = list && list->options ? list->options->first : nullptr; o && n >= start; o = o->next) {
        Option* option = static_cast<Option*>(o->element);
        int values = option->values ? lsCount(option->values) : 0;
        // Continuing with 2 and 3 values, row 5 is beyond the first option (rows 0 to 2), so start
        // becomes 3 and 5 - 3 = 2 picks the second option's second value. Row 3 is an option's own
        // row and gives null.
        if (n > start && n <= start + values) {
            void* text = nullptr;
            lsGet(option->values, n - start, &text);
            if (value) *value = static_cast<const char*>(text);
            return option;
        }
        start += 1 + values;
    }
    return nullptr;
}

// Chooses through optionValueSet, so picking the value already current answers 0. *mode is written
// only on a change and tells how much of the drawing must be renewed; otherwise it keeps what the
// caller put there.
int optionMenuChoose(OptionList* list, int n, OptionUpdateMode* mode)
{
    const char* value = nullptr;
    Option* option = optionMenuValue(list, n, &value);
    if (!option) return 0;
    OptionValue* change = optionValueNew(option, value);
    int changed = optionValueSet(list, change, nullptr);
    optionValueDestroy(change);
    if (changed && mode) *mode = option->mode;
    return changed;
}

// Unlike optionMenuChoose, answers 1 for any value row, even one that was already current, and 0
// only when n is not a value row.
int optionMenuSetCurrent(OptionList* list, int n)
{
    const char* value = nullptr;
    Option* option = optionMenuValue(list, n, &value);
    // The option's own text, so that the current value stays one of its values.
    if (option) option->current = const_cast<char*>(value);
    return option != nullptr;
}

// Null gives null; otherwise the copy has its own texts and needs its own optionValueDestroy.
OptionValue* optionValueDuplicate(const OptionValue* optionValue, OptionValue** copy)
{
    OptionValue* result = nullptr;
    if (optionValue) {
        result = static_cast<OptionValue*>(memAllocZero(sizeof(OptionValue), "optionValueDuplicate"));
        result->name = memStr(optionValue->name, "optionValueDuplicate");
        result->value = memStr(optionValue->value, "optionValueDuplicate");
    }
    if (copy) *copy = result;
    return result;
}

void optionValueDestroy(OptionValue* optionValue)
{
    if (!optionValue) return;
    memFree(optionValue->name, "optionValueDestroy");
    memFree(optionValue->value, "optionValueDestroy");
    memFree(optionValue, "optionValueDestroy");
}
