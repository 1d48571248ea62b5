// Option lists: declarations with modifiers, values and update modes, the
// condition test and copies.
#include "diagrams/option.h"

#include "foundation/mem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises option lists: declaring options with values and modifiers, selecting values, testing
// conditions and copying whole lists. Most tests go through declare, which adds a declaration and
// returns the value it selected, and then inspect the Option found by name. The selected value and
// the option's current value are separate things, and several tests depend on that difference. The
// fixture calls optionInit before it creates a list and destroys the list before optionFinish.
LS* words(std::initializer_list<const char*> list)
{
    // The list is created with lsCBFree, so it must hold heap copies made by memStr, not the
    // literals themselves.
    LS* ls = lsCBNew(lsCBFree);
    for (const char* w : list) lsAdd(ls, LS_LAST, memStr(w, "test"));
    return ls;
}

// Declares an option; value null for none. Answers the selected value.
std::string declare(OptionList* list, const char* name, const char* value, LS* modifiers = nullptr,
                    std::string* unknown = nullptr)
{
    // Starts as null because only an unknown modifier sets it. An empty string in unknown
    // therefore means that nothing was reported.
    char* bad = nullptr;
    // The copies of name and value and the modifier list are handed over with this call and not
    // released here. A caller must build a new modifier list for each declaration.
    OptionValue* v =
        optionListAdd(list, memStr(name, "test"), value ? memStr(value, "test") : nullptr, modifiers, &bad);
    // Copied into a string before the OptionValue is destroyed below.
    std::string selected = v ? v->value : "";
    if (unknown) *unknown = bad ? bad : "";
    memFree(bad, "test");
    optionValueDestroy(v);
    return selected;
}

// Gives the names in list order, which lets a test see that a repeated declaration moves an
// option.
std::vector<std::string> names(OptionList* list)
{
    std::vector<std::string> out;
    for (LSNODE* n = optionListItems(list, nullptr)->first; n; n = n->next)
        out.push_back(static_cast<Option*>(n->element)->name);
    return out;
}

// Gives the values in the order they are stored, with the spelling the option keeps.
std::vector<std::string> values(Option* option)
{
    std::vector<std::string> out;
    for (LSNODE* n = option->values->first; n; n = n->next) out.push_back(static_cast<char*>(n->element));
    return out;
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        optionInit();
        list = optionListNew();
    }
    void TearDown() override
    {
        optionListDestroy(list);
        optionFinish();
    }
    // The pointer refers to an option inside the list, so it is no longer usable once that list
    // has been destroyed.
    Option* find(const char* name) { return optionFind(optionListItems(list, nullptr), name, nullptr); }
    // A test may put another list here, after destroying the old one; TearDown destroys whichever
    // list is held at the end.
    OptionList* list = nullptr;
};

TEST_F(Options, NameOnlyGivesOffAndOnAndLatestDeclarationDecidesHidden)
{
    // Without a value the option gets the pair Off and On. This first declaration selects On,
    // while the current value checked below starts as Off.
    EXPECT_EQ(declare(list, "Show", nullptr, words({"Hidden"})), "On");
    Option* show = find("show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(values(show), (std::vector<std::string>{"Off", "On"}));
    EXPECT_STREQ(show->current, "Off");
    EXPECT_EQ(show->hidden, 1);
    EXPECT_EQ(show->mode, OPTION_UPDATE_RELOAD);

    declare(list, "Other", "x");
    // Declared again without modifiers: no longer hidden, moved to the end,
    // and with no value the current one is selected.
    EXPECT_EQ(declare(list, "SHOW", nullptr), "Off");
    EXPECT_EQ(show->hidden, 0);
    // The capitals of the second declaration found the same option without renaming it, and the
    // earlier pointer to it still holds.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Other", "Show"}));
    EXPECT_EQ(values(show), (std::vector<std::string>{"Off", "On"}));
}

TEST_F(Options, ValuesModifiersAndDefault)
{
    // Here selected is what the declaration answers, and current is what the option holds
    // afterwards.
    struct Case {
        const char* value;
        std::initializer_list<const char*> modifiers;
        const char* selected;
        const char* current;
    };
    // Each row declares "Level" once more, in order.
    const Case cases[] = {
        {"A", {"Relayout", "Global"}, "A", "A"},
        {"B", {}, "B", "A"},
        {"b", {}, "B", "A"},  // an existing value ignoring case adds nothing
        {"C", {"DEFAULT"}, "C", "C"},
        {"A", {"redraw", "noglobal"}, "A", "C"},
        {nullptr, {"Hidden", "Nohidden"}, "C", "C"},
    };
    // The first value, A, becomes current, and B is added without changing that. C becomes current
    // through DEFAULT. Declaring A again selects A but leaves C current, so the last row, which
    // has no value, answers C.
    for (const Case& c : cases) {
        LS* m = lsCBNew(lsCBFree);
        for (const char* w : c.modifiers) lsAdd(m, LS_LAST, memStr(w, "test"));
        EXPECT_EQ(declare(list, "Level", c.value, m), c.selected) << (c.value ? c.value : "(none)");
        EXPECT_STREQ(find("Level")->current, c.current) << (c.value ? c.value : "(none)");
    }
    Option* level = find("Level");
    EXPECT_EQ(values(level), (std::vector<std::string>{"A", "B", "C"}));
    // The last row names no update mode, yet redraw from the row before remains. Unlike the hidden
    // flag, the mode is not reset by a new declaration.
    EXPECT_EQ(level->mode, OPTION_UPDATE_REDRAW);
    EXPECT_EQ(level->global, 0);
    // Hidden and Nohidden stand in the same modifier list, and the later word wins.
    EXPECT_EQ(level->hidden, 0);
}

TEST_F(Options, UnknownModifierIsReportedAndTheDeclarationStillHolds)
{
    std::string unknown;
    declare(list, "Show", "On", words({"Global", "Shiny", "Dull"}), &unknown);
    // Of the two unknown words only the first is reported. Global, which stands before them, is
    // still applied.
    EXPECT_EQ(unknown, "Shiny");
    Option* show = find("Show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->global, 1);
    EXPECT_STREQ(show->current, "On");
}

TEST_F(Options, OnAddsNothingWhenOnExists)
{
    declare(list, "Show", nullptr);
    // The value matches On in the existing pair regardless of case, so the stored spelling is
    // returned and no third value appears.
    EXPECT_EQ(declare(list, "Show", "ON"), "On");
    EXPECT_EQ(values(find("Show")), (std::vector<std::string>{"Off", "On"}));
}

TEST_F(Options, ValueSetAndHolds)
{
    declare(list, "Mode", "Fast");
    declare(list, "Mode", "Slow");
    Option* mode = find("Mode");
    // An OptionValue keeps the text it was given and need not name an existing value: Medium is
    // accepted here and refused only when it is set.
    OptionValue* slow = optionValueNew(mode, "slow");
    OptionValue* fast = optionValueNew(mode, "FAST");
    OptionValue* other = optionValueNew(mode, "Medium");
    Option* found = nullptr;

    EXPECT_EQ(optionValueHolds(fast, list), 1);
    EXPECT_EQ(optionValueHolds(slow, list), 0);
    // The answer 0 means that nothing changed, which covers both a value already current and an
    // unknown one. The option is reported through found even so.
    EXPECT_EQ(optionValueSet(list, fast, &found), 0);  // already current
    EXPECT_EQ(found, mode);
    EXPECT_EQ(optionValueSet(list, other, nullptr), 0);  // not a value of it
    EXPECT_STREQ(mode->current, "Fast");
    EXPECT_EQ(optionValueSet(list, slow, nullptr), 1);
    EXPECT_STREQ(mode->current, "Slow");  // the option's own text
    EXPECT_EQ(optionValueHolds(slow, list), 1);

    // No condition always holds; no list never; a list without the option never.
    EXPECT_EQ(optionValueHolds(nullptr, nullptr), 1);
    EXPECT_EQ(optionValueHolds(slow, nullptr), 0);
    OptionList* empty = optionListNew();
    EXPECT_EQ(optionValueHolds(slow, empty), 0);
    optionListDestroy(empty);

    // The copy keeps the condition's own spelling, slow, although the option stores Slow.
    OptionValue* copy = optionValueDuplicate(slow, nullptr);
    EXPECT_STREQ(copy->name, "Mode");
    EXPECT_STREQ(copy->value, "slow");
    EXPECT_EQ(optionValueDuplicate(nullptr, nullptr), nullptr);
    for (OptionValue* v : {slow, fast, other, copy}) optionValueDestroy(v);
    optionValueDestroy(nullptr);
}

TEST_F(Options, DuplicateCopiesEverythingAndStandsAlone)
{
    declare(list, "Mode", "Fast", words({"Global", "Relayout"}));
    declare(list, "Mode", "Slow", words({"Default", "Hidden"}));
    declare(list, "Show", nullptr);
    OptionList* copy = optionListDuplicate(list, nullptr);
    // The original is destroyed before the copy is examined, so a text or option shared between
    // the two would be read after it was freed.
    optionListDestroy(list);
    list = copy;
    EXPECT_EQ(names(copy), (std::vector<std::string>{"Mode", "Show"}));
    Option* mode = find("Mode");
    EXPECT_EQ(values(mode), (std::vector<std::string>{"Fast", "Slow"}));
    EXPECT_STREQ(mode->current, "Slow");
    // Compares addresses, not texts: current must point at the entry in the copy's own value list,
    // since a pointer carried over from the original would dangle.
    EXPECT_EQ(mode->current, static_cast<char*>(mode->values->last->element));
    EXPECT_EQ(mode->global, 1);
    EXPECT_EQ(mode->hidden, 1);
    // Global and relayout come from the first declaration of Mode and hidden from the second, so
    // the copy carries the merged state.
    EXPECT_EQ(mode->mode, OPTION_UPDATE_RELAYOUT);

    const char* name = nullptr;
    const char* current = nullptr;
    int global = -1, hidden = -1;
    // Set to a mode other than the expected one, so the check below shows that optionInfo really
    // wrote it. An output that is not wanted may be passed as null, as in this call.
    OptionUpdateMode how = OPTION_UPDATE_REDRAW;
    optionInfo(find("Show"), &name, &global, &hidden, &how, nullptr, &current);
    EXPECT_STREQ(name, "Show");
    EXPECT_STREQ(current, "Off");
    EXPECT_EQ(global, 0);
    EXPECT_EQ(how, OPTION_UPDATE_RELOAD);
    optionSetHidden(find("Show"), 1);
    EXPECT_EQ(find("Show")->hidden, 1);

    // Duplicating null gives an empty list rather than null, and the caller destroys it as usual.
    OptionList* none = optionListDuplicate(nullptr, nullptr);
    EXPECT_TRUE(lsIsEmpty(optionListItems(none, nullptr)));
    optionListDestroy(none);
    optionListDestroy(nullptr);
}

}  // namespace
