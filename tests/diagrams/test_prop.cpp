// Properties: the key table, lookups through alternates and contexts,
// option conditions and kind selectors, device spacing keys and the name
// formatting helpers.
#include "database/kdbkind.h"
#include "diagrams/config.h"
#include "diagrams/device.h"
#include "diagrams/fmt.h"
#include "diagrams/kind.h"
#include "diagrams/prop.h"
#include "diagrams/view.h"
#include "foundation/mem.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Each test loads configuration text from memory into the open shapes database and reads keys back
// through one of the typed helpers. The scalar helpers start from a marker value, so a lookup that
// writes nothing can be told from one that answers a default. A null owner asks at the file level.
// A later load replaces the definitions of the one before, which several tests rely on.
class Props : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can count on an open
    // database. TearDown still runs in that case.
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(engOpenShapes(&why)) << why;
    }
    void TearDown() override { engClose(); }

    // The ASSERT returns from this helper alone, not from the calling test. A text that does not
    // parse is reported here, and the lookups after it still run.
    void load(const std::string& text)
    {
        const char* error = nullptr;
        ASSERT_EQ(configAnalyzeBuffer("p.cfg", text.data(), text.size(), &error), CONFIG_OK) << error;
    }
    // Gives the first view of the named group, or null for an unknown name. The other helpers read
    // null as the file level, so a misspelt name would answer file values instead of failing on
    // the spot.
    ViewConfig* view(const char* name)
    {
        Viewlog* g = viewGroupFind(name, nullptr);
        return g ? static_cast<ViewConfig*>(g->views->first->element) : nullptr;
    }
    // Has three kinds of answer: the text found, "(none)" when the lookup stored a null, and
    // "(untouched)" when it stored nothing because the key is unknown.
    std::string str(const ViewConfig* owner, const char* key, OptionList* options = nullptr)
    {
        const char* v = "(untouched)";
        propValueGet(owner, nullptr, key, options, &v);
        return v ? v : "(none)";
    }
    // Kind 0 stands for no kind at all and is passed on as null; other codes go through pwKind. A
    // result of -99 means the lookup wrote nothing.
    int num(const ViewConfig* owner, int kind, const char* key, OptionList* options = nullptr)
    {
        int v = -99;
        propValueGet(owner, kind ? pwKind(kind) : nullptr, key, options, &v);
        return v;
    }
    // The lookup hands over a list that the caller must destroy, so the codes are copied out
    // first. A key without a definition leaves the list null, which comes out as an empty vector.
    std::vector<int> kinds(const ViewConfig* owner, const char* key)
    {
        LS* list = nullptr;
        propValueGet(owner, nullptr, key, nullptr, &list);
        std::vector<int> codes = engCodes(list);
        lsDestroy(list);
        return codes;
    }
};

TEST_F(Props, KeyTableAndDefaults)
{
    // Both totals are pinned, so adding or removing a key or an enumeration means changing these
    // numbers too.
    EXPECT_EQ(propKeyCount(), 97);
    EXPECT_EQ(propEnumCount(), 41);
    // Empty text defines nothing, so the values below are the built-in defaults.
    load("");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case strings[] = {
        {"Title", "[name]"},
        {"DeclName", "[name]"},
        {"Name", "[name]"},
        {"MainName", "[name]"},
        {"PsFont", "helvetica"},
        {"PsFontSize", "14.0"},
        {"DrawFont", "(none)"},
        {"DrawLineColor", "red"},
        {"DrawBackgroundColor", "white"},
        {"NameWrapchars", " ._-:"},
        {"Intro", "(none)"},
        {"title", "(untouched)"},  // keys are spelt exactly in code
        {"PsLineColor", "(untouched)"},
    };
    for (const Case& c : strings) EXPECT_EQ(str(nullptr, c.key), c.expected) << c.key;
    // Enumeration keys answer the number of a word, not its text. The default Shape 7, for
    // instance, is the number that Rectangle gives in SelectorsConditionsAndEnumerations.
    const struct {
        const char* key;
        int expected;
    } numbers[] = {
        {"Orientation", 0},    {"Shape", 7},     {"Arrow", 2},       {"ArrowDir", 3},
        {"Arrows", 2},         {"Direction", 2}, {"Main", 1},        {"GlobalDesign", 0},
        {"Layout", 1},         {"Level", 0},     {"NameLength", 25}, {"NameWraptolerance", 10},
        {"NameLongpolicy", 1}, {"Position", 2},  {"Size", 1},        {"Slash", 0},
        {"Style", 3},          {"DrawRow", 80},  {"PsSib", 12},
    };
    for (const auto& c : numbers) EXPECT_EQ(num(nullptr, 0, c.key), c.expected) << c.key;
    EXPECT_EQ(propKeyType("LocatorKinds"), PROP_TYPE_KIND_LISTS);
    // An alternate is the next key to try when the first has no definition. Title has none, so its
    // lookup ends with its own default.
    EXPECT_STREQ(propKeyAlternate("MainEntity"), "StartEntity");
    EXPECT_EQ(propKeyAlternate("Title"), nullptr);

    // The wrong output form, or no such key, leaves the output untouched.
    int n = -5;
    EXPECT_EQ(propValueGet(nullptr, nullptr, "Title", nullptr, &n), PROP_BADTYPE);
    EXPECT_EQ(propValueGet(nullptr, nullptr, "NoSuchKey", nullptr, &n), PROP_NOKEY);
    EXPECT_EQ(n, -5);
    // Seeded with a non-null address that is no list and is never followed. The null check below
    // can then hold only if the lookup stored a null itself.
    LS* list = reinterpret_cast<LS*>(&n);
    EXPECT_EQ(propValueGet(nullptr, nullptr, "Entity", nullptr, &list), PROP_OK);
    EXPECT_EQ(list, nullptr);  // a list key without definition: none
}

TEST_F(Props, AlternatesAreSearchedPerContextBeforeTheNextContext)
{
    // V answers through StartEntity, W through Entity and X through nothing of its own, so the
    // three views stop at different steps of the same chain. The file level adds MainEntity and
    // Name as the last place to look before the defaults.
    load("MainEntity: Macro;\n"
         "Name: \"file [name]\";\n"
         "Decl VIEW \"V\" {\n"
         "  StartEntity: Function;\n"
         "  SUBVIEW s { Title: sub; }\n"
         "}\n"
         "Decl VIEW \"W\" { Entity: Object; }\n"
         "Decl VIEW \"X\" { }\n");
    const std::vector<int> function = engKindCodes("Function");
    const std::vector<int> macro = engKindCodes("Macro");
    const std::vector<int> object = engKindCodes("Object");
    // The view's StartEntity wins over the file's MainEntity.
    EXPECT_EQ(kinds(view("V"), "MainEntity"), function);
    EXPECT_EQ(kinds(view("V"), "StartEntity"), function);
    // Two steps along the chain: MainEntity -> StartEntity -> Entity.
    EXPECT_EQ(kinds(view("W"), "MainEntity"), object);
    EXPECT_EQ(kinds(view("W"), "StartEntity"), object);
    // X is empty, so the whole chain fails there and the search moves out to the file, where
    // MainEntity gives Macro.
    EXPECT_EQ(kinds(view("X"), "MainEntity"), macro);
    // The chain runs one way: StartEntity goes on to Entity and not back to MainEntity. The file's
    // Macro is therefore not found, and the list stays empty.
    EXPECT_TRUE(kinds(view("X"), "StartEntity").empty());
    // DeclName falls back to Name, found at the file level, from a subview.
    ViewConfig* sub = viewSubviewFind(view("V"), "s", nullptr, nullptr);
    // This must stop the test, because a null subview would make the lookups below ask at the file
    // level.
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(str(sub, "DeclName"), "file [name]");
    EXPECT_EQ(str(sub, "Title"), "sub");
    // Definitions are inherited inwards only: the subview's Title is not seen from the view around
    // it, so V answers the default.
    EXPECT_EQ(str(view("V"), "Title"), "[name]");
    // The local form sees only the owner's own context and no default.
    const char* local = "x";
    // The null overwrites the "x", so not finding a key locally is itself an answer, unlike an
    // unknown key, which leaves the output alone.
    prop_valueGetLocal(view("V"), nullptr, "Title", nullptr, &local);
    EXPECT_EQ(local, nullptr);
    prop_valueGetLocal(sub, nullptr, "Title", nullptr, &local);
    EXPECT_STREQ(local, "sub");
    LS* list = nullptr;
    // Local lookups still follow alternates: V defines just StartEntity, yet asking for MainEntity
    // finds it.
    prop_valueGetLocal(view("V"), nullptr, "MainEntity", nullptr, &list);
    EXPECT_EQ(engCodes(list), function);
    lsDestroy(list);
}

TEST_F(Props, SelectorsConditionsAndEnumerations)
{
    // The order of the three lines does not matter.
    for (const char* text :
         {"Decl VIEW \"V\" { Shape: Function = Oval; Shape: Object = Rectangle; Shape: Hexagon; }",
          "Decl VIEW \"V\" { Shape: Hexagon; Shape: Object = Rectangle; Shape: Function = Oval; }"}) {
        // In the first text the plain Hexagon line comes last, in the second it comes first.
        // Taking simply the first or the last line would fail one of the two.
        load(text);
        // The line whose selector covers the kind beats the plain one: a function gets Oval (5)
        // and a global object Rectangle (7). A macro matches neither selector and falls to Hexagon
        // (1).
        EXPECT_EQ(num(view("V"), KDB_ENT_FUNCTION, "Shape"), 5) << text;
        EXPECT_EQ(num(view("V"), KDB_ENT_GLOBAL_OBJECT, "Shape"), 7) << text;
        EXPECT_EQ(num(view("V"), KDB_ENT_MACRO, "Shape"), 1) << text;
        EXPECT_EQ(num(view("V"), 0, "Shape"), 1) << text;  // a selector needs a kind
    }
    load("Shape: Blob;\n"  // no enumeration word: the next line or the default
         "Decl VIEW \"V\" {\n"
         "  OPTION \"Look\" = \"Round\" { Shape: oval; }\n"
         "  OPTION \"Look\" = \"Square\" { Shape: Rectangle; }\n"
         "  Shape: Octagon;\n"
         "  Style: Function = Dashy;\n"
         "  Main: False;\n"
         "  OPTION \"Look\" = \"Round\" { Main: True; }\n"
         "}\n"
         "Tree VIEW \"T\" { Shape: Blob; }\n");
    // viewKind fills this list with the view's options at their starting values. Lookups that are
    // given the list can then decide which OPTION blocks hold.
    OptionList* options = nullptr;
    viewKind(view("V"), nullptr, &options);
    // The block's line wins over the plain Octagon, although that stands later in the view. The
    // word is written "oval" here and gives the same 5 as "Oval", so case does not matter in
    // enumeration words.
    EXPECT_EQ(num(view("V"), 0, "Shape", options), 5);  // Look is Round
    EXPECT_EQ(num(view("V"), 0, "Shape"), 3);           // no options: blocks never hold
    Option* look = optionFind(optionListItems(options, nullptr), "Look", nullptr);
    // The value serves to name the choice and is destroyed straight after the set. The lookup that
    // follows must still see Square, which gives Rectangle (7).
    OptionValue* square = optionValueNew(look, "Square");
    optionValueSet(options, square, nullptr);
    optionValueDestroy(square);
    EXPECT_EQ(num(view("V"), 0, "Shape", options), 7);
    EXPECT_EQ(num(view("V"), KDB_ENT_FUNCTION, "Style"), 3);  // "Dashy" is no Style word
    // No options are passed, so the Round block with Main: True does not hold and the plain False
    // answers.
    EXPECT_EQ(num(view("V"), 0, "Main"), 0);
    // Blob is no Shape word in the view nor at the file level. Both lines are passed over and the
    // default 7 is left.
    EXPECT_EQ(num(view("T"), 0, "Shape"), 7);
    LS* mains = viewListMain(nullptr);
    // V is out through its Main: False, while T says nothing and is in through the default 1.
    ASSERT_EQ(lsCount(mains), 1);
    EXPECT_STREQ(viewName(static_cast<Viewlog*>(mains->first->element), nullptr), "T");
    lsDestroy(mains);
}

TEST_F(Props, ValueTypes)
{
    // Each line tries one conversion: a negative number, one too large for an int, text around a
    // number, a word in a number's place, a list in a string's place, and the two nested list
    // types.
    load("NameLength: -5;\n"
         "NameWraptolerance: 99999999999;\n"
         "Level: \"  +12abc\";\n"
         "DrawRow: none;\n"
         "Intro: (not a word);\n"
         "Intro: \"second\";\n"
         "LocatorKinds: (Function ~Unresolved), (Object, Macro), Static Function;\n"
         "LocatorKindsTitles: \"Functions\" first, \"Objects\";\n");
    EXPECT_EQ(num(nullptr, 0, "NameLength"), -5);
    // Numbers beyond the range of int stop at its end instead of wrapping round.
    EXPECT_EQ(num(nullptr, 0, "NameWraptolerance"), INT_MAX);
    // Leading blanks and the plus sign are accepted, and reading stops at the first character that
    // is no digit.
    EXPECT_EQ(num(nullptr, 0, "Level"), 12);
    // A word without digits counts as a definition with the value 0, so the default 80 does not
    // come back.
    EXPECT_EQ(num(nullptr, 0, "DrawRow"), 0);
    EXPECT_EQ(str(nullptr, "Intro"), "second");  // a parenthesised list is no string

    // Commas outside parentheses separate the sets and parentheses keep several kinds in one set.
    // The line therefore gives three sets: the resolved functions, objects with macros, and static
    // functions.
    LS* sets = nullptr;
    propValueGet(nullptr, nullptr, "LocatorKinds", nullptr, &sets);
    ASSERT_EQ(lsCount(sets), 3);
    EXPECT_EQ(engCodes(static_cast<LS*>(sets->first->element)), engKindCodes("Function ~Unresolved"));
    EXPECT_EQ(engCodes(static_cast<LS*>(sets->first->next->element)), engKindCodes("Object, Macro"));
    EXPECT_EQ(engCodes(static_cast<LS*>(sets->last->element)), std::vector<int>{KDB_ENT_STATIC_FUNCTION});
    lsDestroy(sets);

    LS* titles = nullptr;
    propValueGet(nullptr, nullptr, "LocatorKindsTitles", nullptr, &titles);
    ASSERT_EQ(lsCount(titles), 2);
    EXPECT_STREQ(kindElementWord(static_cast<LS*>(titles->first->element)), "Functions");
    // Words without a comma between them belong to one entry, so "Functions" and first make a
    // single title of two words.
    EXPECT_EQ(lsCount(static_cast<LS*>(titles->first->element)), 2);
    EXPECT_STREQ(kindElementWord(static_cast<LS*>(titles->last->element)), "Objects");
    lsDestroy(titles);  // the elements stay with the definition
    EXPECT_EQ(str(nullptr, "Intro"), "second");
}

TEST_F(Props, DeviceSpacingKeys)
{
    // Most of these values lie at or below the smallest one allowed, to show where each key is
    // held. DrawSib and the font are ordinary values that must come through unchanged.
    load("DrawArrowLength: -3;\nDrawBorder: -4;\nDrawNodeX: 0;\nPsRow: 0;\nDrawSib: 21;\nDrawFont: courier;\n"
         "PsFontSize: -2;\n");
    struct Case {
        int device;
        int n;
        const char* name;
    };
    // A name is the device's prefix, Draw or Ps, joined to the entry's own name. Null is expected
    // where the device has no such key, where the number is outside the table (0 and 24), and for
    // no device.
    const Case names[] = {
        {DEVICE_SCREEN, DEVICE_ARROW_LENGTH, "DrawArrowLength"},
        {DEVICE_SCREEN, DEVICE_LINE_COLOR, "DrawLineColor"},
        {DEVICE_SCREEN, DEVICE_SIB, "DrawSib"},
        {DEVICE_POSTSCRIPT, DEVICE_FONT, "PsFont"},
        {DEVICE_POSTSCRIPT, DEVICE_BACKGROUND_COLOR, nullptr},
        {DEVICE_POSTSCRIPT, DEVICE_FONT_COLOR, nullptr},
        {DEVICE_POSTSCRIPT, DEVICE_LINE_COLOR, nullptr},
        {DEVICE_SCREEN, 0, nullptr},
        {DEVICE_SCREEN, 24, nullptr},
        {DEVICE_NONE, DEVICE_ROW, nullptr},
    };
    for (const Case& c : names) {
        // The name is allocated for the caller, who frees it. EXPECT_STREQ accepts null on both
        // sides, so the rows without a name need no branch.
        char* name = device_keyName(c.device, c.n);
        EXPECT_STREQ(name, c.name) << c.device << "/" << c.n;
        memFree(name, "test");
    }
    int v = -1;
    deviceValueGet(DEVICE_SCREEN, nullptr, nullptr, nullptr, DEVICE_ARROW_LENGTH, &v);
    EXPECT_EQ(v, 1);  // a size never below 1
    deviceValueGet(DEVICE_SCREEN, nullptr, nullptr, nullptr, DEVICE_BORDER, &v);
    EXPECT_EQ(v, 0);  // a distance never below 0
    deviceValueGet(DEVICE_SCREEN, nullptr, nullptr, nullptr, DEVICE_NODE_X, &v);
    EXPECT_EQ(v, 0);
    // A row is held at 1 like the arrow length, while the node distance above may be 0.
    deviceValueGet(DEVICE_POSTSCRIPT, nullptr, nullptr, nullptr, DEVICE_ROW, &v);
    EXPECT_EQ(v, 1);
    deviceValueGet(DEVICE_SCREEN, nullptr, nullptr, nullptr, DEVICE_SIB, &v);
    EXPECT_EQ(v, 21);
    // PsSib is not defined, so its default 12 answers; the 21 set for DrawSib does not carry over
    // to the other device.
    deviceValueGet(DEVICE_POSTSCRIPT, nullptr, nullptr, nullptr, DEVICE_SIB, &v);
    EXPECT_EQ(v, 12);
    // Without a device there is no key to look up. The call reports that and leaves the marker as
    // it was.
    v = -7;
    EXPECT_EQ(deviceValueGet(DEVICE_NONE, nullptr, nullptr, nullptr, DEVICE_SIB, &v), PROP_NOKEY);
    EXPECT_EQ(v, -7);
    const char* text = "x";
    deviceValueGet(DEVICE_SCREEN, nullptr, nullptr, nullptr, DEVICE_FONT, &text);
    EXPECT_STREQ(text, "courier");
    EXPECT_EQ(deviceValueGet(DEVICE_POSTSCRIPT, nullptr, nullptr, nullptr, DEVICE_LINE_COLOR, &text), PROP_NOKEY);
    // The configured -2 is raised to 1.0, the lowest size given out.
    EXPECT_DOUBLE_EQ(deviceFontSizeGet(nullptr, nullptr, nullptr), 1.0);
    load("PsFontSize: \"10.5\";");
    EXPECT_DOUBLE_EQ(deviceFontSizeGet(nullptr, nullptr, nullptr), 10.5);
    load("");
    EXPECT_DOUBLE_EQ(deviceFontSizeGet(nullptr, nullptr, nullptr), 14.0);
}

// The formatters take over the string they are given, so they get a fresh heap copy and just the
// result is freed here. The result must not be null, since it goes straight into a std::string;
// for null input they return an allocated empty string.
std::string fmt(char* (*fn)(char*), const char* text)
{
    char* s = fn(text ? memStr(text, "test") : nullptr);
    std::string r = s;
    memFree(s, "test");
    return r;
}

TEST(Fmt, NamesAndLines)
{
    EXPECT_EQ(fmt(fmt_oneLine, "Declaration of\nmain"), "Declaration of main");
    // A run of blanks and line breaks becomes a single blank, however the two are mixed.
    EXPECT_EQ(fmt(fmt_oneLine, "a \n  b\n\nc"), "a b c");
    EXPECT_EQ(fmt(fmt_oneLine, nullptr), "");

    struct Case {
        const char* title;
        const char* text;
        int policy;
        int length;
        int tolerance;
        const char* chars;
        const char* expected;
    };
    // The table below keeps pointers into these two strings, so they must outlive it.
    const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
    const std::string longName = "Shape::compute_the_area_of_everything";
    // Policy 1 wraps, 2 truncates and other values keep the name. In the long name the last wrap
    // character within reach is the underscore at place 24; it stays on the upper line and
    // "of_everything" starts the next. Where no wrap character is near enough, the line is cut at
    // exactly the length: 25 of the thirty characters, then the other 5.
    const Case cases[] = {
        {"no wrap character", thirty.c_str(), 1, 25, 10, " ._-:", "abcdefghijklmnopqrstuvwxy\nz0123"},
        {"length 0 keeps the name", thirty.c_str(), 1, 0, 10, " ._-:", thirty.c_str()},
        {"negative length keeps the name", thirty.c_str(), 2, -4, 10, " ._-:", thirty.c_str()},
        {"short enough", "main", 1, 25, 10, " ._-:", "main"},
        {"after the last wrap character among 16..25", longName.c_str(), 1, 25, 10,
         " ._-:", "Shape::compute_the_area_\nof_everything"},
        {"wrap character too far back", "a_bcdefghijklmnopqrstuvwxyz", 1, 10, 3, "_",
         "a_bcdefghi\njklmnopqrs\ntuvwxyz"},
        {"never before the line's start", "_bcdefghij", 1, 4, 100, "_", "_bcd\nefgh\nij"},
        {"tolerance 0 examines only the last", "abc_efgh", 1, 4, 0, "_", "abc_\nefgh"},
        {"negative tolerance", "ab_defgh", 1, 4, -3, "_", "ab_d\nefgh"},
        {"lines wrapped one by one", "abcdef\nxy", 1, 4, 2, "", "abcd\nef\nxy"},
        {"truncate every line", "abcdef\nxy\nlongerline", 2, 4, 10, "", "abcd\nxy\nlong"},
        {"other policy keeps the name", thirty.c_str(), 3, 25, 10, " ", thirty.c_str()},
        {"length 1", "abc", 1, 1, 10, "", "a\nb\nc"},
        {"no wrap characters given", "abcdef", 1, 3, 10, nullptr, "abc\ndef"},
    };
    for (const Case& c : cases) {
        // Each case needs its own copy, because fmt_name takes over its argument and the table's
        // strings are not on the heap.
        char* s = fmt_name(memStr(c.text, "test"), c.policy, c.length, c.tolerance, c.chars);
        EXPECT_STREQ(s, c.expected) << c.title;
        memFree(s, "test");
    }
    // A negative length means no limit here as well, so the text is returned whole.
    char* s = fmt_truncate(memStr("abc", "test"), -1);
    EXPECT_STREQ(s, "abc");
    memFree(s, "test");
    s = fmt_wrap(nullptr, 3, 1, "");
    EXPECT_STREQ(s, "");
    memFree(s, "test");
}

}  // namespace
