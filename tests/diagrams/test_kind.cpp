// Kind sets and attributes on a small database analysed by the real kenc.
#include "database/kdbkind.h"
#include "diagrams/attrib.h"
#include "diagrams/config.h"
#include "diagrams/kind.h"
#include "diagrams/prop.h"
#include "foundation/mem.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks how kind texts become sets of kinds and how attribute texts expand, against a small
// database that is opened before each test and closed after it. A text goes through engElements to
// an element list, kind_listEval turns that list into kinds, and engCodes reduces these to plain
// integers that can be compared with the KDB constants. The helpers release the lists they create,
// so a test handles only standard containers unless it builds a list itself. Tests that signal a
// finish signal the database open again before they end.
class Kinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        // A fatal failure here makes gtest skip the test body, so no test runs against a database
        // that did not open. TearDown is still called.
        ASSERT_TRUE(engOpenShapes(&why)) << why;
    }
    void TearDown() override { engClose(); }

    std::vector<int> eval(const std::string& text)
    {
        LS* elements = engElements(text);
        LS* kinds = kind_listEval(elements, nullptr);
        // The codes are copied out as integers, so both lists can go before the result is
        // returned.
        std::vector<int> codes = engCodes(kinds);
        lsDestroy(kinds);
        lsDestroy(elements);
        return codes;
    }

    // Names of the fixture's entities whose kind is in the set of text.
    std::set<std::string> entities(const std::string& text)
    {
        LS* elements = engElements(text);
        LS* kinds = kind_listEval(elements, nullptr);
        LS* list = pwEntityList(kinds, nullptr, nullptr);
        std::set<std::string> names;
        // The set sorts the names and merges equal ones, so the expected values depend neither on
        // the list's order nor on how many entities share a name.
        for (LSNODE* n = list->first; n; n = n->next) names.insert(pwEntityName(static_cast<KdbrEntity*>(n->element)));
        lsDestroy(list);
        lsDestroy(kinds);
        lsDestroy(elements);
        return names;
    }

    // Expands text for the named entity, or for no entity when the name is null. attribExpand
    // hands back an allocated string, which is copied and then freed here, so callers own nothing.
    std::string expand(const char* text, const char* entity)
    {
        char* s = attribExpand(text, nullptr, entity ? engEntity(entity) : nullptr);
        std::string r = s;
        memFree(s, "test");
        return r;
    }
};

TEST_F(Kinds, MemberFunctionWithoutUnresolvedAndObject)
{
    // Vectors compare element by element, so this list and the next must stand in kind code order,
    // not just hold the right members.
    const std::vector<int> memberFunctions = {
        KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION,   KDB_ENT_PRIVATE_MEMBER_CONST_FUNCTION_PURE,
        KDB_ENT_PRIVATE_MEMBER_FUNCTION,         KDB_ENT_PRIVATE_MEMBER_FUNCTION_PURE,
        KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION, KDB_ENT_PROTECTED_MEMBER_CONST_FUNCTION_PURE,
        KDB_ENT_PROTECTED_MEMBER_FUNCTION,       KDB_ENT_PROTECTED_MEMBER_FUNCTION_PURE,
        KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION,    KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION_PURE,
        KDB_ENT_PUBLIC_MEMBER_FUNCTION,          KDB_ENT_PUBLIC_MEMBER_FUNCTION_PURE,
    };
    const std::vector<int> objects = {
        KDB_ENT_ENUMERATOR_OBJECT,
        KDB_ENT_GLOBAL_OBJECT,
        KDB_ENT_LOCAL_OBJECT,
        KDB_ENT_PRIVATE_MEMBER_OBJECT,
        KDB_ENT_PROTECTED_MEMBER_OBJECT,
        KDB_ENT_PUBLIC_MEMBER_OBJECT,
        KDB_ENT_UNKNOWN_OBJECT,
        KDB_ENT_UNRESOLVED_OBJECT,
        KDB_ENT_UNRESOLVED_PRIVATE_MEMBER_OBJECT,
        KDB_ENT_UNRESOLVED_PROTECTED_MEMBER_OBJECT,
        KDB_ENT_UNRESOLVED_PUBLIC_MEMBER_OBJECT,
    };
    EXPECT_EQ(eval("Member Function ~Unresolved"), memberFunctions);
    EXPECT_EQ(eval("Object"), objects);

    // The codes of the two groups may interleave, so the expected union is joined and then sorted
    // rather than simply appended.
    std::vector<int> both = memberFunctions;
    both.insert(both.end(), objects.begin(), objects.end());
    std::sort(both.begin(), both.end());
    // Delivered in kind code order, each kind once, whatever the order of
    // the elements; and the same on every run.
    EXPECT_EQ(eval("Member Function ~Unresolved, Object"), both);
    // Object is named twice and comes first, yet the result equals the one above: neither
    // repetition nor element order shows in the set.
    EXPECT_EQ(eval("Object, Member Function ~Unresolved, Object"), both);

    // On the database: the member functions but the one never defined, and
    // every object, resolved or not.
    EXPECT_EQ(
        entities("Member Function ~Unresolved, Object"),
        (std::set<std::string>{"area", "grow", "hidden", "size", "secret", "counter", "tmp", "s", "missing_object"}));
    EXPECT_EQ(entities("Unresolved"), (std::set<std::string>{"unused", "missing_object", "missing_function"}));
    // With member and unresolved functions removed, only the free functions of the fixture that
    // have a definition remain.
    EXPECT_EQ(entities("function ~member ~unresolved"), (std::set<std::string>{"main", "twice"}));
}

TEST_F(Kinds, WordRules)
{
    const std::vector<int> function = eval("Function");
    EXPECT_FALSE(function.empty());
    EXPECT_EQ(eval("function"), function);  // words ignore case
    // Removing an unknown word takes nothing away, while requiring one, as on the next line,
    // leaves no kind at all.
    EXPECT_EQ(eval("FUNCTION ~nosuchword"), function);
    EXPECT_TRUE(eval("Function nosuchword").empty());
    EXPECT_EQ(eval("~Unresolved Function"), function);  // removal before the first word
    EXPECT_TRUE(eval("").empty());
    EXPECT_TRUE(eval("Functio").empty());  // whole words only
    // Reference kinds carry words too.
    EXPECT_EQ(eval("Call ~Asm ~Inactive"), (std::vector<int>{KDB_REF_CALL}));
    // A comma separates elements, and their results are united. Within one element the words
    // narrow the set instead.
    EXPECT_EQ(eval("Include, Includeby"), (std::vector<int>{KDB_REF_INCLUDE, KDB_REF_INCLUDEBY}));
    // A parenthesised list is no word: the element gives nothing.
    LS* elements = kind_elementListNew();
    // Built by hand to get the nesting right: the outer list holds one element, whose only item is
    // itself a list containing Function instead of a plain word.
    LS* element = kind_elementNew();
    lsAdd(element, LS_LAST, kind_itemList(engElements("Function")));
    lsAdd(elements, LS_LAST, element);
    LS* kinds = kind_listEval(elements, nullptr);
    EXPECT_TRUE(lsIsEmpty(kinds));
    lsDestroy(kinds);
    lsDestroy(elements);
    // Null elements still give a list, an empty one, which the caller has to destroy like any
    // other.
    EXPECT_TRUE(lsIsEmpty(kinds = kind_listEval(nullptr, nullptr)));
    lsDestroy(kinds);
}

TEST_F(Kinds, LookupHasAndExclude)
{
    EXPECT_EQ(pwKindCode(kindLookup("Static Function", nullptr)), KDB_ENT_STATIC_FUNCTION);
    // Extra blanks around and between the words do not matter, and a removal is accepted in a
    // lookup too.
    EXPECT_EQ(pwKindCode(kindLookup("  Class   Type ~Abstract ", nullptr)), KDB_ENT_CLASS_TYPE);
    // Starts as a real kind, so the null check below proves that a failed lookup overwrites the
    // output argument as well as returning null.
    PwKind* none = pwKind(KDB_ENT_FUNCTION);
    EXPECT_EQ(kindLookup("nosuch", &none), nullptr);
    EXPECT_EQ(none, nullptr);

    LS* functions = engKinds("Function");
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_FUNCTION), functions), 1);
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_MACRO), functions), 0);
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_FUNCTION), nullptr), 0);
    LS* unresolved = engKinds("Unresolved");
    // The result takes the place of functions, so from here on only left and unresolved may be
    // destroyed. Destroying functions again would free it twice.
    LS* left = kindListExclude(functions, unresolved, nullptr);  // destroys functions
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_UNRESOLVED_FUNCTION), left), 0);
    EXPECT_EQ(kindListHas(pwKind(KDB_ENT_STATIC_FUNCTION), left), 1);
    lsDestroy(left);
    lsDestroy(unresolved);
}

TEST_F(Kinds, ExcludeKeysReadsKindListsOfTheNamedKeys)
{
    // Each line gives a key and its value. The first two values are read as kind lists below.
    // Title also holds a kind word, to show that not every named key is taken as an exclusion.
    const char* text = "IntrinsicExcludeEntity: Parameter, Local Object;\n"
                       "UnresolvedExcludeEntity: Unresolved;\n"
                       "Title: Function;\n";
    ASSERT_EQ(configAnalyzeBuffer("keys.cfg", text, strlen(text), nullptr), CONFIG_OK);
    // Only the first word of an element names the key, so "ignored" has no effect. NoSuchKey is
    // not in the configuration and adds nothing.
    LS* keys = engElements("IntrinsicExcludeEntity, UnresolvedExcludeEntity ignored, Title, NoSuchKey");
    LS* kinds = kindListExcludeKeys(engKinds("Object, Parameter, Function"), keys, nullptr, nullptr, nullptr);
    std::vector<int> codes = engCodes(kinds);
    // Parameter and Local Object go through the first key and Unresolved Object through the
    // second. Global Object stays because no key covers it, and Function stays although Title
    // names it. A count of 1 also shows that the kind is not repeated.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), KDB_ENT_PARAMETER), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), KDB_ENT_LOCAL_OBJECT), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), KDB_ENT_UNRESOLVED_OBJECT), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), KDB_ENT_GLOBAL_OBJECT), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), KDB_ENT_FUNCTION), 1);
    lsDestroy(kinds);
    lsDestroy(keys);
}

TEST_F(Kinds, NoWordTableGivesEmptySets)
{
    // The database itself stays open; only the kind module is told to finish. Evaluation must then
    // answer with an empty set instead of failing, and the open signal must make the words usable
    // again.
    kindSignalFinish();
    EXPECT_TRUE(eval("Function").empty());
    kindSignalDbOpen();
    EXPECT_FALSE(eval("Function").empty());
}

TEST_F(Kinds, AttributeExpansion)
{
    struct Case {
        const char* text;
        const char* entity;
        const char* expected;
    };
    // A bracket is replaced by its attribute's value, and blanks inside the bracket appear only if
    // there is a value: "[type ][name]" gives "int counter" for counter but "Shape" for Shape,
    // with no leading blank. In the newline row the input holds a backslash and an n as two
    // characters, which come out as one line break.
    const Case cases[] = {
        {"[name]", "grow", "grow"},
        {"[Fullname]", "grow", "grow(int)"},
        {"[kind]", "grow", "Member Function"},
        {"[type ][name]", "counter", "int counter"},
        {"[type ][name]", "Shape", "Shape"},  // no type: the bracket goes
        {"<[library]>", "main", "<** all **>"},
        {"Title [name", "twice", "Title twice"},  // no closing bracket
        {"[nosuch]x[name]", "main", "xmain"},     // unknown attribute
        {"one\\ntwo", "main", "one\ntwo"},
        {"[name]", nullptr, ""},  // no entity, no value
        {"", "main", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(expand(c.text, c.entity), c.expected) << c.text;
    // A null text gives an allocated empty string, not null, so it is freed like any other result.
    char* none = attribExpand(nullptr, nullptr, nullptr);
    EXPECT_STREQ(none, "");
    memFree(none, "test");

    char* kind = attribKind(pwKind(KDB_ENT_STATIC_FUNCTION));
    EXPECT_STREQ(kind, "Static Function");
    memFree(kind, "test");
    // After the database closes only the system attribute is left.
    attribSignalFinish();
    // The name now expands to nothing, the bar is copied as it stands, and the library still has
    // its value, which leaves "|** all **".
    EXPECT_EQ(expand("[name]|[library]", "main"), "|** all **");
    // Undoes the finish signal above, so that the module is back in its open state when TearDown
    // closes the database.
    attribSignalDbOpen();
}

}  // namespace
