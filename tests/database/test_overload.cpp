// Overload resolution on hand-written argument facts: which candidate a call
// reaches, from what the analyzer states of its arguments, independent of
// how the analyzer arrives at them.
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/overload.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A small project: classes with their bases and what converts to them,
// enumerations, template parameters (single capital letters).
class FakeProject : public OverloadProject {
public:
    // One base per class, so the relation is a chain that derives() walks upward. A class missing
    // here has no base.
    std::map<std::string, std::string> bases;  // class -> base
    std::set<std::string> classes{"A", "B", "X", "Foo", "Node", "Writer", "Item", "S", "Result", "Name"};
    std::set<std::string> enums{"Color", "Mode"};
    std::set<std::string> constructing{"Foo", "Name"};
    std::set<std::string> converting;
    // Default arguments per candidate. With no entry the count is 0, so f(int,int) called with one
    // argument has too few.
    std::map<const KdbrEntity*, uint32_t> defaults;
    std::map<std::string, std::string, std::less<>> arithmeticTypedefs{{"uint32", "unsigned int"}};

    // The class list has priority over the one-capital rule: T gives true, A gives false because
    // it is listed, and a longer name such as Item gives false by its size.
    bool isTemplateParameter(std::string_view base) override
    {
        return base.size() == 1 && base[0] >= 'A' && base[0] <= 'Z' && !classes.count(std::string(base));
    }
    std::string_view pointerTypedefResult(std::string_view) override { return {}; }
    // The view returned points into the map's own string, so it stays valid while that entry is
    // left alone. An unknown name gives an empty view.
    std::string_view arithmeticTypedef(std::string_view name, const KdbrEntity*) override
    {
        auto it = arithmeticTypedefs.find(name);
        return it == arithmeticTypedefs.end() ? std::string_view() : std::string_view(it->second);
    }
    // Returns 1 for a class, 2 for an enumeration and 0 for a name the project does not know, such
    // as int. Classes are looked up first.
    int typeKind(std::string_view name) override
    {
        if (classes.count(std::string(name))) return 1;
        return enums.count(std::string(name)) ? 2 : 0;
    }
    bool convertsFrom(std::string_view cls) override { return converting.count(std::string(cls)) != 0; }
    bool constructsFrom(std::string_view cls) override { return constructing.count(std::string(cls)) != 0; }
    // Returns how many steps up from derived the base lies, or 0 when it is not an ancestor. With
    // B -> A, derives("B", "A") finds A at i = 0 and returns 1. A class does not count as its own
    // base, so derives("A", "A") is 0.
    int derives(std::string_view derived, std::string_view base) override
    {
        std::string at(derived);
        // The bound of 8 steps ends the walk even if a test enters bases that form a cycle; an
        // ancestor further up than that counts as none.
        for (int i = 0; i < 8; i++) {
            auto it = bases.find(at);
            if (it == bases.end()) return 0;
            if (it->second == base) return i + 1;
            at = it->second;
        }
        return 0;
    }
    void defaultsOf(const KdbrEntity* f, uint32_t* count, bool* known) override
    {
        auto it = defaults.find(f);
        *count = it == defaults.end() ? 0 : it->second;
        *known = true;
    }
    // A constant answer here and in writtenIn() puts the candidates on equal terms as to place,
    // leaving the argument facts and the order of declaration to decide.
    int nearness(const KdbrEntity*, const KdbrEntity*) override { return 0; }
    bool writtenIn(const KdbrEntity*, const KdbrEntity*) override { return false; }
};

// One call and its expected winner. The order of candidates matters: it stands for the order of
// declaration, which settles a tie.
struct Case {
    const char* title;
    std::vector<const char*> candidates;  // long names; "const " first for a const member
    // Argument facts as the chooser reads them: a leading "%" marks a temporary or literal, a
    // plain type is a named object, "?" is an unknown argument and "%?" a braced list. So "%int"
    // prefers f(int &&) and "int" prefers f(int &).
    std::vector<const char*> args;
    bool constObject;
    const char* reaches;  // a long name, or "" for none
};

// Members where a candidate starts with "const ", free functions otherwise.
const Case kCases[] = {
    {"a long literal reaches o(long)", {"o(int)", "o(long)", "o(double)"}, {"%long"}, false, "o(long)"},
    {"an unsigned literal reaches o(unsigned)",
     {"o(int)", "o(unsigned)", "o(double)"},
     {"%unsigned int"},
     false,
     "o(unsigned)"},
    {"a char cast reaches o(char)", {"o(int)", "o(char)", "o(double)"}, {"%char"}, false, "o(char)"},
    {"an enumerator reaches its enumeration", {"o(int)", "o(Color)", "o(double)"}, {"%Color"}, false, "o(Color)"},
    {"a scoped enumerator reaches its enumeration", {"o(int)", "o(Mode)"}, {"%Mode"}, false, "o(Mode)"},
    {"a comparison reaches o(bool)", {"o(int)", "o(bool)", "o(double)"}, {"%bool"}, false, "o(bool)"},
    {"a float literal reaches o(float)", {"o(int)", "o(double)", "o(float)"}, {"%float"}, false, "o(float)"},
    {"a char promotes to int before converting to double", {"o(double)", "o(int)"}, {"%char"}, false, "o(int)"},
    {"a float promotes to double before converting to int", {"o(int)", "o(double)"}, {"%float"}, false, "o(double)"},
    {"an enumeration promotes to int before converting to long", {"o(long)", "o(int)"}, {"%Color"}, false, "o(int)"},
    {"a number converts to no enumeration", {"o(Color)"}, {"%int"}, false, ""},
    {"spellings of one arithmetic type are one type",
     {"o(int)", "o(unsigned int)"},
     {"unsigned"},
     false,
     "o(unsigned int)"},
    {"a named object takes the const reference, not the rvalue one",
     {"Add(Item &&)", "Add(const Item &)"},
     {"Item"},
     false,
     "Add(const Item &)"},
    {"a temporary takes the rvalue reference", {"Add(const Item &)", "Add(Item &&)"}, {"%Item"}, false, "Add(Item &&)"},
    {"a braced list, a temporary of the parameter's type, takes the rvalue reference",
     {"Add(const Item &)", "Add(Item &&)"},
     {"%?"},
     false,
     "Add(Item &&)"},
    {"a braced list binds no non-const reference", {"w(S &)", "w(const S &)"}, {"%?"}, false, "w(const S &)"},
    {"a temporary written before the mark takes the rvalue reference",
     {"Add(const Item &)", "Add(Item &&)"},
     {"Item &&"},
     false,
     "Add(Item &&)"},
    {"a const object prefers the const member that takes its arguments",
     {"m(int,int)", "const m(Foo,Foo)"},
     {"%int", "%int"},
     true,
     "const m(Foo,Foo)"},
    {"a const object reaches a non-const member only where no const one takes the call",
     {"m(int,int)", "const m(int &,int &)"},
     {"%int", "%int"},
     true,
     "m(int,int)"},
    {"a typed temporary reaches the function of its type before a template",
     {"const indexOf(const T)", "const indexOf(const wchar)"},
     {"%wchar"},
     false,
     "const indexOf(const wchar)"},
    {"a typedef of an arithmetic type is that type",
     {"const indexOf(const T)", "const indexOf(const uint32)"},
     {"%unsigned int"},
     false,
     "const indexOf(const uint32)"},
    {"a non-const object prefers the non-const member", {"const get()", "get()"}, {}, false, "get()"},
    {"a const object reaches the const member", {"get()", "const get()"}, {}, true, "const get()"},
    {"a const object binds to no non-const reference", {"w(S &)", "w(const S &)"}, {"const S"}, false, "w(const S &)"},
    {"a const object alone binds to nothing", {"w(S &)"}, {"const S &"}, false, ""},
    {"a const int takes the const reference",
     {"f(int &)", "f(const int &)", "f(int &&)"},
     {"const int"},
     false,
     "f(const int &)"},
    {"a literal takes the rvalue reference", {"f(int &)", "f(const int &)", "f(int &&)"}, {"%int"}, false, "f(int &&)"},
    {"a named int takes the non-const reference",
     {"f(const int &)", "f(int &&)", "f(int &)"},
     {"int"},
     false,
     "f(int &)"},
    {"no qualification adjustment beats one", {"h(volatile int *)", "h(int *)"}, {"int *"}, false, "h(int *)"},
    {"a pointer to const converts to no pointer to non-const", {"h(int *)"}, {"const int *"}, false, ""},
    {"a pointer to an unrelated class is taken only where nothing else is", {"f(X *)"}, {"%B *"}, false, "f(X *)"},
    {"a derived pointer reaches its base, not an unrelated class",
     {"f(X *,int)", "f(A *,long)"},
     {"%B *", "%int"},
     false,
     "f(A *,long)"},
    {"a pointer converts to void * before bool", {"b(bool)", "b(void *)"}, {"%X *"}, false, "b(void *)"},
    {"an assignment from a temporary moves",
     {"operator=(const Result &)", "operator=(Result &&)"},
     {"%Result"},
     false,
     "operator=(Result &&)"},
    {"an assignment from a named object copies",
     {"operator=(Result &&)", "operator=(const Result &)"},
     {"Result"},
     false,
     "operator=(const Result &)"},
    {"a file stream reaches the istream overload, never the string one",
     {"Load(const std::string &)", "Load(std::istream &)"},
     {"std::ifstream"},
     false,
     "Load(std::istream &)"},
    {"a string stream reaches the istream overload",
     {"Load(const std::string &)", "Load(std::istream &)"},
     {"std::stringstream"},
     false,
     "Load(std::istream &)"},
    {"a stream alone reaches no string overload", {"Load(const std::string &)"}, {"std::ifstream"}, false, ""},
    {"a character pointer reaches the string overload",
     {"Load(std::istream &)", "Load(const std::string &)"},
     {"const char *"},
     false,
     "Load(const std::string &)"},
    {"a wide string pointer reaches no narrow string", {"Load(const std::string &)"}, {"const wchar_t *"}, false, ""},
    {"a non-template beats a template on a tie", {"f(const T &)", "f(int)"}, {"int"}, false, "f(int)"},
    {"a template takes what no other takes exactly", {"f(long)", "f(const T &)"}, {"%int"}, false, "f(const T &)"},
    {"a class converts through a constructor its target declares",
     {"g(int)", "g(const Name &)"},
     {"%X"},
     false,
     "g(const Name &)"},
    {"where only a conversion no text shows could take it, the count decides",
     {"g(int)", "g(Item)"},
     {"%X"},
     false,
     "g(int)"},
    {"a converting constructor takes its argument",
     {"g(const Name &)", "g(Item)"},
     {"const char *"},
     false,
     "g(const Name &)"},
    {"too few arguments reach only an overload whose defaults cover them",
     {"f(int,int)", "f(double)"},
     {"%int"},
     false,
     "f(double)"},
    {"extra arguments reach the ellipsis",
     {"f(int)", "f(const char *,)"},
     {"const char *", "%int"},
     false,
     "f(const char *,)"},
    {"an unknown argument ties: the first declared wins", {"f(Item &)", "f(int)"}, {"?"}, false, "f(Item &)"},
    {"an unknown argument does not hide what the others decide",
     {"f(long,double)", "f(int,int)"},
     {"?", "%int"},
     false,
     "f(int,int)"},
    {"ambiguous arguments fall to the first declared",
     {"f(int,long)", "f(long,int)"},
     {"%int", "%int"},
     false,
     "f(int,long)"},
};

// Turns a Case into entities, runs the chooser on them and gives back the winner as text. Each
// test gets a new fixture and so a new project, which keeps a base added by one test from reaching
// the next.
class Overload : public ::testing::Test {
protected:
    void SetUp() override { project.bases["B"] = "A"; }
    // Makes a candidate from its case text and returns a pointer that stays valid as more are
    // added, since push_back on a deque does not move elements. "const get()" is stored as the
    // name "get()" with the const member kind, so its constness is carried by the kind and not by
    // the text.
    KdbrEntity* entity(const std::string& text)
    {
        bool constMember = text.compare(0, 6, "const ") == 0;
        names.push_back(constMember ? text.substr(6) : text);
        KdbrEntity e{};
        e.longname = names.back().c_str();
        e.name = e.longname;
        e.kind = e.storedKind = constMember ? KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION : KDB_ENT_FUNCTION;
        e.file = &file;
        e.number = uint32_t(entities.size() + 1);
        entities.push_back(e);
        return &entities.back();
    }
    // A member with a non-const sibling: "get()" beside "const get()".
    void makeMembers(std::vector<KdbrEntity*>& list)
    {
        // The whole list is scanned before a kind changes, because the const member may come after
        // the plain one, as in {"get()", "const get()"}. A list without a const member is left as
        // free functions.
        bool any = false;
        for (KdbrEntity* e : list) any = any || e->kind == KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION;
        if (any)
            for (KdbrEntity* e : list)
                if (e->kind == KDB_ENT_FUNCTION) e->kind = KDB_ENT_PUBLIC_MEMBER_FUNCTION;
    }
    // Returns the winner in the spelling of the case, or "" when the chooser finds none. The
    // "const " that entity() cut off is put back from the kind, so "const get()" and "get()"
    // remain distinguishable.
    std::string reached(const Case& c, OverloadMode mode = OverloadMode::kCall, bool marked = true)
    {
        std::vector<KdbrEntity*> list;
        for (const char* name : c.candidates) list.push_back(entity(name));
        makeMembers(list);
        KdbrEntity call{};
        call.file = &file;
        OverloadChooser chooser(project);
        std::vector<std::string_view> args(c.args.begin(), c.args.end());
        KdbrEntity* f = chooser.choose(&call, args, c.constObject, marked, list, mode);
        if (!f) return "";
        return std::string(f->kind == KDB_ENT_PUBLIC_MEMBER_CONST_FUNCTION ? "const " : "") + f->longname;
    }
    FakeProject project;
    KdbfFile file;
    // Deques, not vectors: a vector that grows would move its strings, and a short string usually
    // keeps its characters inside the object, so the pointers held by the entities could dangle.
    std::deque<std::string> names;
    std::deque<KdbrEntity> entities;
};

TEST_F(Overload, CallsReachTheViableCandidateWhoseConversionsAreBest)
{
    for (const Case& c : kCases) EXPECT_EQ(c.reaches, reached(c)) << c.title;
}

TEST_F(Overload, WithoutRvalueMarksTheValueCategoryDecidesNothing)
{
    // A database written before the mark: a literal's fact reads like a
    // named object's, so neither reference overload is ruled out.
    Case literal{"", {"f(int &&)", "f(int &)"}, {"int"}, false, ""};
    // Both candidates tie and the first declared wins. With marks on, a plain "int" is a named
    // object and would reach f(int &), the second.
    EXPECT_EQ("f(int &&)", reached(literal, OverloadMode::kCall, false));
    Case constant{"", {"f(int &)", "f(const int &)"}, {"const int"}, false, ""};
    // Constness still counts without marks: f(int &) cannot take a const int, so the second
    // candidate wins despite the order.
    EXPECT_EQ("f(const int &)", reached(constant, OverloadMode::kCall, false));
    // A call's result typed by the resolver: its category is not known.
    Case result{"", {"operator=(const Result &)", "operator=(Result &&)"}, {"~Result"}, false, ""};
    // The "~" leaves the category open even though marks are on, so the two assignments tie and
    // the first is taken.
    EXPECT_EQ("operator=(const Result &)", reached(result));
}

TEST_F(Overload, OperandsTakeOnlyExactMatchesPromotionsTemplatesAndBases)
{
    project.bases["Node"] = "Base";
    Case stream{"",
                {"operator<<(Writer &,const Node &)", "operator<<(std::ostream &,const Node &)"},
                {"std::ostream", "Node"},
                false,
                ""};
    // The first operand decides: std::ostream is no Writer, so the first candidate falls out
    // although Node fits both.
    EXPECT_EQ("operator<<(std::ostream &,const Node &)", reached(stream, OverloadMode::kOperator));
    Case converted{"", {"operator<<(std::ostream &,long)"}, {"std::ostream", "%int"}, false, ""};
    // int to long is a conversion, neither exact nor a promotion, so an operator refuses it. An
    // ordinary call accepts it: in the table, two ints reach f(int,long).
    EXPECT_EQ("", reached(converted, OverloadMode::kOperator));
    Case unknown{"", {"operator<<(std::ostream &,const Node &)"}, {"?", "Node"}, false, ""};
    EXPECT_EQ("", reached(unknown, OverloadMode::kOperator));
    EXPECT_EQ("operator<<(std::ostream &,const Node &)", reached(unknown, OverloadMode::kOperatorUnknownOk));
    // Of two templates taking a pointer, the one whose parameter is one.
    Case pointer{"", {"operator<<(const T &)", "operator<<(T * const &)"}, {"Item *"}, false, ""};
    // The winner is listed second, so the order of declaration cannot be what chose it.
    EXPECT_EQ("operator<<(T * const &)", reached(pointer, OverloadMode::kOperator));
}

TEST_F(Overload, ManyCandidatesOfOneNameChooseAsFewDo)
{
    // Past a handful of candidates the choice looks first at those whose
    // parameter types name the arguments: the result must not change.
    std::vector<std::string> extra;
    // C0 to C39 are names the project does not know. They are appended after the real candidates,
    // so on a tie the earlier ones keep precedence.
    for (int i = 0; i < 40; i++) extra.push_back("o(C" + std::to_string(i) + ")");
    for (const Case& c : kCases) {
        // Keeps the cases that have at least two candidates, an expected winner and no const
        // object.
        if (c.constObject || c.candidates.size() < 2 || !*c.reaches) continue;
        Case many = c;
        for (const std::string& x : extra) many.candidates.push_back(x.c_str());
        EXPECT_EQ(c.reaches, reached(many)) << c.title;
    }
}

// A list's items end at its top-level commas alone: not at one within
// brackets, quoted text or an operator's name; an arrow closes no "<".
TEST(ListItems, EndAtTopLevelCommasAlone)
{
    struct ListCase {
        const char* list;
        std::vector<std::string_view> items;
    };
    // An item is trimmed at its ends but keeps its inner spaces. "()" and "(void)" give no items,
    // while a trailing comma gives an empty last one, the form the table above uses for an
    // ellipsis in f(const char *,). In 1'000 the quote separates digits and opens no quoted text.
    const ListCase cases[] = {
        {"()", {}},
        {"(void)", {}},
        {"(int,const Map<K, V> &,void (*)(int, char))", {"int", "const Map<K, V> &", "void (*)(int, char)"}},
        {"(Arr<int[2], 3>, S{1, 2},)", {"Arr<int[2], 3>", "S{1, 2}", ""}},
        {"(',', \"a,\\\"b\", L'\\'', c)", {"','", "\"a,\\\"b\"", "L'\\''", "c"}},
        {"(Fixed<1'000, 0x1'F>, x)", {"Fixed<1'000, 0x1'F>", "x"}},
        {"(=operator<(a,b), f(p->q, r), s)", {"=operator<(a,b)", "f(p->q, r)", "s"}},
    };
    for (const ListCase& c : cases) EXPECT_EQ(c.items, listItems(c.list)) << c.list;
}

}  // namespace
