// Cross-file resolver: links of unresolved and duplicated entities, kind
// corrections and the order of the entity list.
#include "database/kdbr.h"
#include "database/res.h"

#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using tdb::Bytes;

namespace {

class Resolver : public ::testing::Test {
protected:
    void TearDown() override { kdbrReset(); }
    void open(const std::vector<tdb::File>& files)
    {
        ASSERT_TRUE(tmp.write(tdb::database(files)));
        ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    }
    // The entity list as "name:kind" words.
    std::vector<std::string> list()
    {
        std::vector<std::string> out;
        uint32_t n = kdbrEntityCount(nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            const char* name = kdbrEntityName(e);
            out.push_back(std::string(name ? name : "-") + ":" + std::to_string(kdbrEntityKind(e)));
        }
        return out;
    }
    KdbrEntity* find(const char* name, uint32_t kind)
    {
        uint32_t n = kdbrEntityCount(nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            if (kdbrEntityKind(e) == kind && kdbrEntityName(e) && std::string(kdbrEntityName(e)) == name) return e;
        }
        return nullptr;
    }
    std::vector<uint32_t> refKinds(KdbrEntity* e)
    {
        KdbrReferenceList* l = nullptr;
        uint32_t n = kdbrReferenceList(e, &l, nullptr);
        std::vector<uint32_t> out;
        for (uint32_t i = 1; i <= n; i++) out.push_back(kdbrReferenceKind(kdbrReferenceGet(l, i)));
        kdbrReferenceListFree(l);
        return out;
    }
    tdb::TempFile tmp;
};

TEST_F(Resolver, NoFilesGiveAnEmptyList)
{
    open({});
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
    EXPECT_EQ(nullptr, kdbrEntityGet(0));
    EXPECT_EQ(nullptr, kdbrEntityGet(1));
    EXPECT_EQ(0u, resEntityCount(nullptr));
}

TEST_F(Resolver, CallAcrossFilesLinksToTheDefinitionAndSharesReferences)
{
    tdb::File a = tdb::file("a.c");
    uint32_t f = a.ent("f", "f", "int", 57);
    a.ref(1, 13, f, 3);
    tdb::File b = tdb::file("b.c");
    uint32_t main = b.ent("main", "main", nullptr, 57);
    uint32_t uf = b.ent("f", "f", nullptr, 128);
    b.ref(main, 5, uf, 8);
    open({a, b});
    // Pass 1 starts with the last file (b.c), then a.c; f's stub in b.c is gone.
    EXPECT_EQ((std::vector<std::string>{"b.c:53", "main:57", "a.c:53", "f:57"}), list());
    KdbrEntity* fe = find("f", 57);
    ASSERT_NE(nullptr, fe);
    EXPECT_EQ((std::vector<uint32_t>{14, 6}), refKinds(fe));  // Definein from a.c, Callby from b.c
    EXPECT_EQ(1, kdbrEntityFlagTest(fe, KDBR_TEST_CALLED));   // the flag of the stub counts
    // main's Call reaches the representative.
    KdbrReferenceList* l = nullptr;
    ASSERT_EQ(1u, kdbrReferenceList(find("main", 57), &l, nullptr));
    EXPECT_EQ(fe, kdbrReferenceEntity(kdbrReferenceGet(l, 1)));
    EXPECT_EQ(find("b.c", 53), kdbrReferenceFile(kdbrReferenceGet(l, 1)));
    kdbrReferenceListFree(l);
}

TEST_F(Resolver, MemberDeclarationGivesTheDefinitionItsAccess)
{
    tdb::File h = tdb::file("c.h");
    uint32_t c = h.ent("C", "C", nullptr, 52);
    uint32_t decl = h.ent("f", "C::f", "void", 133, c);  // unresolved private member function
    h.ref(c, 7, decl, 4);
    tdb::File s = tdb::file("c.cpp");
    uint32_t uc = s.ent("C", "C", nullptr, 126);
    uint32_t def = s.ent("f", "C::f", "void", 89, uc);
    s.ref(1, 13, def, 10);
    open({s, h});
    KdbrEntity* fe = find("f", 68);
    ASSERT_NE(nullptr, fe);
    EXPECT_EQ(nullptr, find("f", 133));
    EXPECT_EQ(nullptr, find("f", 89));
    EXPECT_EQ(2u, refKinds(fe).size());
    // The class stub of c.cpp links to the class of c.h.
    EXPECT_EQ((std::vector<std::string>{"c.h:53", "C:52", "c.cpp:53", "f:68"}), list());
    EXPECT_EQ(find("C", 52), kdbrEntityParent(fe));
}

// A C++ call with fewer arguments than a function's parameters: where the
// database records defaults, the function takes it only when the defaults
// its declarations give cover the rest; a database without any (one written
// before) leaves them unknown, and the call still reaches the function, as
// it always did.
TEST_F(Resolver, FewerArgumentsReachAFunctionByItsDefaultsWhereTheyAreKept)
{
    struct Case {
        const char* what;
        uint32_t declared;  // defaults of the header's declaration
        uint32_t other;     // defaults of a function of another file
        bool bound;
    };
    const Case cases[] = {
        {"no defaults in the database", 0, 0, true},
        {"the declaration's default covers the missing argument", 1, 0, true},
        {"f has none, another function has one", 0, 1, false},
    };
    for (const Case& c : cases) {
        tdb::File h = tdb::file("f.h");
        uint32_t decl = h.ent("f", "f(int,int)", "int", 128);
        tdb::File d = tdb::file("f.cc");
        uint32_t def = d.ent("f", "f(int,int)", "int", 57);
        d.ref(1, 13, def, 1);
        tdb::File u = tdb::file("u.cc");
        uint32_t g = u.ent("g", "g", "int", 57);
        uint32_t call = u.ent("f", nullptr, "(int)", 102);
        u.ref(g, 5, call, 2);
        tdb::File o = tdb::file("o.cc");
        uint32_t other = o.ent("o", "o(int)", "int", 57);
        if (c.declared) h.defaults = std::map<uint32_t, uint32_t>{{decl, c.declared}};
        if (c.other) o.defaults = std::map<uint32_t, uint32_t>{{other, c.other}};
        open({h, d, u, o});
        KdbrReferenceList* l = nullptr;
        ASSERT_EQ(1u, kdbrReferenceList(find("g", 57), &l, nullptr)) << c.what;
        KdbrEntity* callee = kdbrReferenceEntity(kdbrReferenceGet(l, 1));
        kdbrReferenceListFree(l);
        EXPECT_EQ(c.bound, callee == find("f", 57)) << c.what;
        kdbrReset();
    }
}

TEST_F(Resolver, SameNamedDefinitionsStandAloneAndACallBindsToTheFirstHandled)
{
    tdb::File a = tdb::file("a.c");
    uint32_t fa = a.ent("f", "f", nullptr, 57);
    tdb::File b = tdb::file("b.c");
    uint32_t fb = b.ent("f", "f", nullptr, 57);
    tdb::File c = tdb::file("c.c");
    uint32_t uf = c.ent("f", "f", nullptr, 128);
    c.ref(1, 5, uf, 2);
    a.ref(1, 13, fa, 1);
    b.ref(1, 13, fb, 1);
    open({a, b, c});
    // Files handled in the order c.c, a.c, b.c: a.c's f is registered first.
    EXPECT_EQ((std::vector<std::string>{"c.c:53", "a.c:53", "f:57", "b.c:53", "f:57"}), list());
    KdbrEntity* first = kdbrEntityGet(3);
    KdbrEntity* second = kdbrEntityGet(5);
    EXPECT_EQ((std::vector<uint32_t>{14, 6}), refKinds(first));
    EXPECT_EQ((std::vector<uint32_t>{14}), refKinds(second));
}

TEST_F(Resolver, IncludedHeaderBecomesAHeaderFileWhenTheNameMatchesExactly)
{
    tdb::File h = tdb::file("inc/util.h");
    tdb::File up = tdb::file("Other.h");
    tdb::File s = tdb::file("main.c");
    uint32_t inc = s.ent("util.h", "util.h", nullptr, 129);
    uint32_t other = s.ent("other.h", "other.h", nullptr, 129);  // differs in letter case
    s.ref(1, 21, inc, 1);
    s.ref(1, 21, other, 2);
    open({h, up, s});
    KdbrEntity* util = kdbrFileLookup("inc/util.h");
    ASSERT_NE(nullptr, util);
    EXPECT_EQ(59u, kdbrEntityKind(util));
    EXPECT_EQ(1, kdbrEntityFlagTest(util, KDBR_TEST_INCLUDED));
    EXPECT_EQ(53u, kdbrEntityKind(kdbrFileLookup("Other.h")));
    EXPECT_NE(nullptr, find("other.h", 129));  // stands alone, unresolved
    EXPECT_EQ(nullptr, kdbrEntityFile(find("other.h", 129)));
    EXPECT_EQ(nullptr, find("util.h", 129));
}

TEST_F(Resolver, TypesMergeIntoTheFirstTypeClassOrMacro)
{
    tdb::File a = tdb::file("a.c");
    a.ent("Q", "Q", nullptr, 96);  // struct Q, then typedef struct Q Q: the typedef links
    a.ent("Q", "Q", "struct Q", 97);
    a.ent("S", "S", nullptr, 96);  // a class never links, even to an earlier type
    a.ent("S", "S", nullptr, 97);
    a.ent("R", "R", nullptr, 96);  // using R = lib::Impl; is no name of the class R
    a.ent("R", "R", "lib::Impl", 97);
    a.ent("M", "M", nullptr, 62);
    a.ent("M", "M", nullptr, 62);           // macros of one name merge
    a.ent(nullptr, nullptr, nullptr, 110);  // an unnamed enum stands alone
    tdb::File b = tdb::file("b.c");         // handled first
    b.ent("M", "M", nullptr, 97);           // a macro looks only at macros
    b.ent("S", "S", nullptr, 97);
    open({a, b});
    EXPECT_EQ((std::vector<std::string>{"b.c:53", "M:97", "S:97", "a.c:53", "Q:96", "S:96", "R:96", "R:97", "M:62", "-:110"}), list());
}

TEST_F(Resolver, UnknownObjectsBindToVariablesEnumeratorsTypesAndFunctions)
{
    tdb::File a = tdb::file("a.c");
    a.ent("RED", "RED", nullptr, 55);
    a.ent("g", "g", nullptr, 58);
    a.ent("T", "T", nullptr, 97);
    a.ent("fn", "fn", nullptr, 57);
    uint32_t s = a.ent("S", "S", nullptr, 96);
    a.ent("m", "S::m", nullptr, 91, s);
    tdb::File b = tdb::file("b.c");
    b.ent("RED", "RED", nullptr, 105);
    b.ent("g", "g", nullptr, 130);
    b.ent("T", "T", nullptr, 105);
    b.ent("fn", "fn", nullptr, 105);
    b.ent("nothing", "nothing", nullptr, 105);
    uint32_t us = b.ent("S", "S", nullptr, 147);
    b.ent("m", "S::m", nullptr, 135, us);  // private member object: the kind is taken over
    open({a, b});
    EXPECT_EQ((std::vector<std::string>{"b.c:53", "a.c:53", "RED:55", "g:58", "T:97", "fn:57", "S:96", "m:70",
                                        "nothing:105"}),
              list());
}

TEST_F(Resolver, ResolvingAgainGivesTheSameList)
{
    tdb::File h = tdb::file("c.h");
    uint32_t c = h.ent("C", "C", nullptr, 52);
    h.ent("f", "C::f", nullptr, 133, c);
    tdb::File s = tdb::file("c.cpp");
    uint32_t uc = s.ent("C", "C", nullptr, 126);
    s.ent("f", "C::f", nullptr, 89, uc);
    open({s, h});
    std::vector<std::string> first = list();
    resReset();
    EXPECT_EQ(first, list());
    ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    EXPECT_EQ(first, list());
}

}  // namespace

namespace {

// Every entity's parents, as the reader hands them out (representatives),
// end after a finite walk. Within a file a parent always comes first, but
// linking to representatives of other files could close a loop: here A's
// parent stands for b.c's X, whose parent stands for A.
TEST_F(Resolver, ParentWalksEndEvenWhenRepresentativesWouldLoop)
{
    tdb::File a = tdb::file("a.c");
    uint32_t x = a.ent("X", "X", nullptr, 126);
    uint32_t y = a.ent("Y", "X::Y", nullptr, 52, x);
    tdb::File b = tdb::file("b.c");
    uint32_t yStub = b.ent("Y", "Y", nullptr, 126);
    uint32_t xDef = b.ent("X", "Y::X", nullptr, 52, yStub);
    uint32_t inner = b.ent("n", "Y::X::n", "int", 91, xDef);
    (void)y;
    (void)inner;
    open({a, b});
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        uint32_t steps = 0;
        for (KdbrEntity* p = kdbrEntityParent(e); p && steps <= n; p = kdbrEntityParent(p)) steps++;
        EXPECT_LE(steps, n) << "parents of " << kdbrEntityName(e) << " loop";
    }
    // A parent that closes no loop is kept.
    KdbrEntity* member = find("n", 91);
    ASSERT_NE(nullptr, member);
    EXPECT_EQ(find("X", 52), kdbrEntityParent(member));
}

}  // namespace

namespace {

// The same-name ring runs from the representative through the entities
// linked to it, the last linked first; reference lists follow the ring.
TEST_F(Resolver, ReferenceListsFollowTheRingNewestLinkFirst)
{
    tdb::File a = tdb::file("a.c");
    uint32_t f = a.ent("f", "f", nullptr, 57);
    a.ref(1, 13, f, 1);
    tdb::File b = tdb::file("b.c");
    b.ref(1, 5, b.ent("f", "f", nullptr, 128), 2);
    tdb::File c = tdb::file("c.c");
    c.ref(1, 5, c.ent("f", "f", nullptr, 128), 3);
    open({a, b, c});
    // Unresolved entities are linked in the file order c.c, a.c, b.c.
    KdbrEntity* fe = find("f", 57);
    ASSERT_NE(nullptr, fe);
    KdbrReferenceList* l = nullptr;
    uint32_t n = kdbrReferenceList(fe, &l, nullptr);
    std::vector<uint32_t> lines;
    for (uint32_t i = 1; i <= n; i++) lines.push_back(kdbrReferenceLine(kdbrReferenceGet(l, i)));
    kdbrReferenceListFree(l);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), lines);
}

}  // namespace
