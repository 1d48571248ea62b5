// Access layer: kind records and lists, opening, entity and reference
// queries, relation tests.
#include "database/pw.h"

#include "database/kdbkind.h"
#include "foundation/mem.h"
#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Walks the list by its own current position, so that position ends up past the last item.
std::vector<int> codes(LS* list)
{
    std::vector<int> out;
    for (lsSeek(list, LS_FIRST); lsHasCurrent(list); lsSeek(list, LS_NEXT)) {
        void* p = nullptr;
        lsGet(list, LS_CURRENT, &p);
        out.push_back(pwKindCode(static_cast<PwKind*>(p)));
    }
    return out;
}

LS* kindList(std::initializer_list<int> cs)
{
    LS* l = lsNew();
    for (int c : cs) lsAdd(l, LS_LAST, pwKind(c));
    return l;
}

std::string take(char* text)
{
    std::string s = text ? text : "<none>";
    memFree(text, "test");
    return s;
}

// Sets up the kind table before a test and closes the database after it. The database has a path
// of its own beside tmp, so the destructor has to remove it; TearDown has run by then.
class Access : public ::testing::Test {
protected:
    void SetUp() override { pwInit(); }
    void TearDown() override { pwDbClose(); }
    // A database named <tmp>.kdb, opened through a project-style name.
    void open(const std::vector<tdb::File>& files)
    {
        db = tmp.path() + ".kdb";
        tdb::TempFile::writeAt(db, tdb::database(files));
        int lang = 0;
        // Nothing here writes a .kpj file, so success shows that the .kdb beside it was opened. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(PW_OK, pwDbOpen((tmp.path() + ".kpj").c_str(), &lang, nullptr));
        EXPECT_EQ(PW_LANGUAGE_C, lang);
    }
    KdbrEntity* find(const char* name)
    {
        KdbrEntity* e = nullptr;
        pwEntityLookup(name, nullptr, 0, 0, 0, &e, nullptr);
        return e;
    }
    tdb::TempFile tmp;
    std::string db;
    ~Access() override { unlink(db.c_str()); }
};

// c.h declares f; c.c defines f, calls g three times, includes c.h.
std::vector<tdb::File> project()
{
    // Entity 1 of a file is the file itself, so references from 1 are made by the file. ref takes
    // the source, the kind, the target and the line.
    tdb::File h = tdb::file("/p/c.h");
    uint32_t decl = h.ent("f", "f", "int", 128);
    h.ref(1, 11, decl, 4);
    tdb::File c = tdb::file("/p/c.c");
    uint32_t f = c.ent("f", "f", "int", 57);
    uint32_t g = c.ent("g", "g", nullptr, 95);
    uint32_t inc = c.ent("c.h", "c.h", nullptr, 129);
    uint32_t base = c.ent("B", "B", nullptr, 52);
    uint32_t derived = c.ent("D", "D", nullptr, 52);
    uint32_t m = c.ent("m", "D::m", nullptr, 65, derived);
    c.ref(1, 21, inc, 1);
    c.ref(1, 13, f, 10);
    c.ref(f, 5, g, 11);
    c.ref(f, 5, g, 12);
    c.ref(f, 5, g, 13);
    c.ref(f, 35, base, 14);
    c.ref(derived, 29, base, 20);
    c.ref(derived, 9, m, 21);
    return {h, c};
}

TEST(AccessKinds, RecordsAndFixedLists)
{
    pwInit();
    ASSERT_NE(nullptr, pwKind(127));
    EXPECT_EQ(nullptr, pwKind(56));
    EXPECT_EQ(nullptr, pwKind(0));
    EXPECT_EQ(nullptr, pwKind(254));
    EXPECT_EQ(pwKind(5), pwKind(5));
    EXPECT_STREQ("Callby", pwKindName(pwKind(6)));
    EXPECT_STREQ("Call", pwKindShortname(pwKind(6)));
    LS* ents = pwEntitykindList(nullptr);
    std::vector<int> e = codes(ents);
    // Codes 50 to 148 would make 99, but the list has 95. Code 56 has no record, and 127 has one
    // but is left out, as checked below.
    EXPECT_EQ(95u, e.size());
    EXPECT_EQ(50, e.front());
    EXPECT_EQ(148, e.back());
    EXPECT_EQ(e.end(), std::find(e.begin(), e.end(), 127));
    LS* rels = nullptr;
    pwRelationkindList(&rels);
    EXPECT_EQ(42u, codes(rels).size());
    LS* attrs = pwAttribkindList(nullptr);
    EXPECT_EQ((std::vector<int>{250, 251, 252, 253}), codes(attrs));
    char* name = nullptr;
    EXPECT_EQ("Fullname", take(pwAttribkindInfo(pwKind(250), &name)));
    lsDestroy(ents);
    lsDestroy(rels);
    lsDestroy(attrs);
}

TEST(AccessKinds, FinishThenInitBuildsTheTableAgain)
{
    pwInit();
    pwInit();
    // One finish follows two inits; the init after it must still give a usable record.
    pwFinish();
    pwInit();
    PwKind* k = pwKind(57);
    ASSERT_NE(nullptr, k);
    EXPECT_EQ(57, pwKindCode(k));
    EXPECT_STREQ("Function", pwKindName(k));
}

TEST_F(Access, OpenForcesTheDatabaseExtensionAndMapsFailures)
{
    open(project());
    char* name = nullptr;
    int lang = 0;
    ASSERT_EQ(PW_OK, pwDbOpen(tmp.path().c_str(), &lang, &name));  // no extension: ".kdb" appended
    EXPECT_EQ(db, take(name));
    EXPECT_EQ(PW_CANNOTOPEN, pwDbOpen("/nonexistent/x.kpj", &lang, nullptr));
    // Three bytes are too few for the 9-byte header, so the file is refused for its format.
    tdb::TempFile::writeAt(db, tdb::Bytes{'n', 'o', 't'});
    EXPECT_EQ(PW_BADFORMAT, pwDbOpen(db.c_str(), &lang, nullptr));
    // A null name is not a failure: it leaves no database loaded, so the lookup after it finds
    // nothing.
    EXPECT_EQ(PW_OK, pwDbOpen(nullptr, &lang, nullptr));
    EXPECT_EQ(nullptr, find("f"));
}

TEST_F(Access, EntityListsFilterByKind)
{
    open(project());
    // c.h has 2 entities and c.c has 7, the files included; the two linked ones bring 9 down to 7.
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    EXPECT_EQ(7, lsCount(all));  // f of c.h and c.h of c.c are linked away
    LS* kinds = kindList({57, 95});
    LS* funcs = pwEntityList(kinds, nullptr, nullptr);
    ASSERT_EQ(2, lsCount(funcs));
    void* p = nullptr;
    lsGet(funcs, 1, &p);
    EXPECT_EQ(kdbrEntityId(find("f")), kdbrEntityId(static_cast<KdbrEntity*>(p)));
    // A null filter lets g through, while an empty list lets nothing through.
    EXPECT_EQ(1, pwEntityKindIn(nullptr, find("g")));
    EXPECT_EQ(1, pwEntityKindIn(kinds, find("g")));
    LS* empty = lsNew();
    EXPECT_EQ(0, pwEntityKindIn(empty, find("g")));
    LS* none = pwEntityList(empty, nullptr, nullptr);
    EXPECT_EQ(0, lsCount(none));
    for (LS* l : {all, kinds, funcs, empty, none}) lsDestroy(l);
}

TEST_F(Access, ReferencesRelationsAndRelationTests)
{
    open(project());
    KdbrEntity* f = find("f");
    LS* calls = kindList({5});
    LS* refs = pwReferenceList(f, calls, nullptr, nullptr);
    EXPECT_EQ(3, lsCount(refs));
    void* p = nullptr;
    lsGet(refs, 2, &p);
    PwKind* kind = nullptr;
    char* file = nullptr;
    uint32_t line = 0;
    KdbrEntity *src = nullptr, *tgt = nullptr;
    pwReferenceInfo(static_cast<PwReference*>(p), &kind, &file, &line, &src, &tgt);
    EXPECT_EQ(pwKind(5), kind);
    EXPECT_EQ("/p/c.c", take(file));
    EXPECT_EQ(12u, line);
    EXPECT_EQ(f, src);
    EXPECT_EQ(find("g"), tgt);
    EXPECT_EQ(kdbrFileLookup("/p/c.c"), pwReferenceFile(static_cast<PwReference*>(p)));
    // A reference list has its own destroy function, while the relation list below is released
    // with lsDestroy.
    pwReferenceListDestroy(refs);

    // The three calls share the target g and fold into one relation.
    LS* rels = pwRelationList(f, calls, nullptr, nullptr);
    EXPECT_EQ(1, lsCount(rels));
    lsDestroy(rels);
    // Target filter: only references to classes.
    LS* classes = kindList({52});
    refs = pwReferenceList(f, nullptr, classes, nullptr);
    EXPECT_EQ(1, lsCount(refs));
    pwReferenceListDestroy(refs);

    KdbrEntity* b = find("B");
    LS* bases = kindList({29});
    // The stored reference runs from D to B, so B has the relation just in the reversed direction.
    EXPECT_EQ(0, pwEntityHasRelation(b, bases, 0));
    EXPECT_EQ(1, pwEntityHasRelation(b, bases, 1));  // reversed: has derived
    EXPECT_EQ(1, pwEntityHasRelation(find("D"), bases, 0));
    LS* callUse = kindList({5, 35});
    EXPECT_EQ(1, pwEntityHasRelation(f, callUse, 0));  // scans, finds the Call
    EXPECT_EQ(0, pwEntityHasRelation(find("g"), callUse, 0));
    LS* empty = lsNew();
    EXPECT_EQ(0, pwEntityHasRelation(f, empty, 0));
    LS* definein = kindList({14});
    // project() stores kind 13 from the file to f; kind 14 is the same link seen from f.
    EXPECT_EQ(1, pwEntityHasRelation(f, definein, 0));
    EXPECT_EQ(1, pwEntityIsUsed(find("g")));
    // f is defined and declared but has no caller, and a definition does not count as use.
    EXPECT_EQ(0, pwEntityIsUsed(f));
    for (LS* l : {calls, classes, bases, callUse, empty, definein}) lsDestroy(l);
}

TEST_F(Access, FilenamesAttributesAndLookups)
{
    open(project());
    KdbrEntity* f = find("f");
    uint32_t line = 0;
    char* file = nullptr;
    EXPECT_EQ("/p/c.c", take(pwEntityFilename(f, &file, &line)));  // the definition wins
    EXPECT_EQ(10u, line);
    KdbrEntity* header = kdbrFileLookup("/p/c.h");
    EXPECT_EQ("/p/c.h", take(pwEntityFilename(header, &file, &line)));
    EXPECT_EQ(1u, line);
    EXPECT_EQ(59u, kdbrEntityKind(header));
    EXPECT_EQ("/p/c.c", take(pwEntityFilename(find("g"), &file, nullptr)));
    EXPECT_EQ(nullptr, pwEntityFilename(find("g"), nullptr, &line));
    EXPECT_EQ(0u, line);  // g has neither a definition nor a declaration

    // The attribute kind picks the text: 251 the kind's name, 250 the long name, 252 the short
    // name, 253 the type. Kind 5 is a relation and has no text.
    EXPECT_EQ("Member Function", take(pwAttribLookup(find("m"), pwKind(251), nullptr)));
    EXPECT_EQ("D::m", take(pwAttribLookup(find("m"), pwKind(250), nullptr)));
    EXPECT_EQ("m", take(pwAttribLookup(find("m"), pwKind(252), nullptr)));
    EXPECT_EQ("int", take(pwAttribLookup(f, pwKind(253), nullptr)));
    EXPECT_EQ("<none>", take(pwAttribLookup(f, pwKind(5), nullptr)));

    KdbrEntity* e = nullptr;
    uint32_t at = 0;
    EXPECT_EQ(1, pwEntityLookup("g", "c.c", 12, 1, 1, &e, &at));
    EXPECT_EQ(find("g"), e);
    EXPECT_EQ(12u, at);
    // The exact line differs: the file search is dropped, the name walk finds g.
    EXPECT_EQ(1, pwEntityLookup("g", "c.c", 15, 1, 1, &e, &at));
    EXPECT_EQ(0u, at);
    // A line without a file finds nothing, even though g exists.
    EXPECT_EQ(0, pwEntityLookup("g", nullptr, 12, 1, 1, &e, &at));
    EXPECT_EQ(0, pwEntityLookup("C.C", nullptr, 0, 0, 0, &e, &at));  // file names compare exactly
    EXPECT_EQ(1, pwEntityLookup("/p/c.c", nullptr, 0, 0, 0, &e, &at));
}

TEST_F(Access, ProjectCountsComeFromTheProjectBlock)
{
    tdb::Bytes b = tdb::database(project(), false);
    // Ids 7, 8, 9 and 13 are the class, file, function and line counts, and the query must return
    // them in that order. The extra block is why the file is written here and not through open();
    // setting db lets the destructor remove it.
    tdb::block(b, 4, "", tdb::projectData({{7, 2}, {8, 2}, {9, 3}, {13, 40}}));
    db = tmp.path() + ".kdb";
    tdb::TempFile::writeAt(db, b);
    ASSERT_EQ(PW_OK, pwDbOpen(db.c_str(), nullptr, nullptr));
    uint32_t c = 0, f = 0, fn = 0, l = 0;
    pwProjectCounts(&c, &f, &fn, &l);
    EXPECT_EQ((std::vector<uint32_t>{2, 2, 3, 40}), (std::vector<uint32_t>{c, f, fn, l}));
}

}  // namespace
