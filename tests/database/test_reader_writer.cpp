// A database written by the writer reads back with the same entities,
// references, metrics and inactive lines.
#include "analyzer/met.h"
#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/kdbw.h"
#include "tests/database/support/kdbtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ReaderWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        kdbtestWriterStart();
        path = dir.file("rt.kdb");
        ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    }
    void TearDown() override
    {
        kdbrReset();
        kdbwReset();
        metReset();
    }
    KdbrEntity* get(const char* name, uint32_t kind)
    {
        uint32_t n = kdbrEntityCount(nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            const char* nm = kdbrEntityName(e);
            if (kdbrEntityKind(e) == kind && nm && std::string(nm) == name) return e;
        }
        return nullptr;
    }
    // "kind:target@line:col" for each reference of the entity's list.
    std::vector<std::string> refs(KdbrEntity* e)
    {
        std::vector<std::string> out;
        KdbrReferenceList* l = nullptr;
        uint32_t n = kdbrReferenceList(e, &l, nullptr);
        for (uint32_t i = 1; i <= n; i++) {
            KdbrReference* r = kdbrReferenceGet(l, i);
            const char* t = kdbrEntityName(kdbrReferenceEntity(r));
            out.push_back(std::to_string(kdbrReferenceKind(r)) + ":" + (t ? t : "-") + "@" +
                          std::to_string(kdbrReferenceLine(r)) + ":" + std::to_string(kdbrReferenceColumn(r)));
        }
        kdbrReferenceListFree(l);
        return out;
    }
    KdbtestDir dir;
    std::string path;
};

TEST_F(ReaderWriter, EntitiesReferencesMetricsAndInactiveLinesRoundTrip)
{
    // util.c defines util() over lines 1..300 with one if.
    uint32_t fileRecord = metFile();
    for (uint32_t l = 1; l <= 300; l++) metLine(l, l == 2, l != 2);
    metControl(3, MET_CONTROL_IF);
    uint32_t utilRecord = metFunction(1, 300, "util");
    metFileEnd("src/util.c");
    // Record numbers hold only until the next file starts.
    uint32_t utilCyclomatic = metValue(utilRecord, KDB_METRIC_CYCLOMATIC);
    uint32_t utilLines = metValue(utilRecord, KDB_METRIC_LINES);
    KdbwEntity* file = kdbwFileBegin("src/util.c", KDB_ENT_CODE_FILE);
    KdbwEntity* util = kdbwEntityAdd("util", "util", "int", KDB_ENT_FUNCTION, nullptr, utilRecord);
    KdbwEntity* cls = kdbwEntityAdd("K", "K", nullptr, KDB_ENT_CLASS_TYPE, nullptr, 0);
    KdbwEntity* mem = kdbwEntityAdd("m", "K::m", "int", KDB_ENT_PUBLIC_MEMBER_OBJECT, cls, 0);
    kdbwReferenceAdd(file, KDB_REF_DEFINE, KDB_REF_DEFINEIN, util, 1, 5);
    kdbwReferenceAdd(util, KDB_REF_SET, KDB_REF_SETBY, mem, 299, 70000);
    kdbwReferenceAdd(cls, KDB_REF_CLASS_DECLARE, KDB_REF_CLASS_DECLAREIN, mem, 7, 3);
    kdbwInactiveAdd(10, 20);
    kdbwInactiveAdd(250, 260);
    ASSERT_EQ(0, kdbwFileEnd(fileRecord));

    // main.c calls util() through an unresolved function.
    fileRecord = metFile();
    metLine(1, 0, 1);
    uint32_t mainRecord = metFunction(1, 1, "main");
    metFileEnd("src/main.c");
    file = kdbwFileBegin("src/main.c", KDB_ENT_CODE_FILE);
    KdbwEntity* fmain = kdbwEntityAdd("main", "main", "int", KDB_ENT_FUNCTION, nullptr, mainRecord);
    KdbwEntity* stub = kdbwEntityAdd("util", "util", nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
    kdbwReferenceAdd(file, KDB_REF_DEFINE, KDB_REF_DEFINEIN, fmain, 1, 1);
    kdbwReferenceAdd(fmain, KDB_REF_CALL, KDB_REF_CALLBY, stub, 1, 12);
    ASSERT_EQ(0, kdbwFileEnd(fileRecord));
    uint32_t projectLines = metProjectValue(KDB_METRIC_LINES);
    metEnd();
    ASSERT_EQ(0, kdbwClose());

    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    EXPECT_EQ(0u, kdbrDamageCount());
    EXPECT_EQ(6u, kdbrEntityCount(nullptr));  // main.c's util stub is linked away
    KdbrEntity* u = get("util", KDB_ENT_FUNCTION);
    ASSERT_NE(nullptr, u);
    EXPECT_STREQ("int", kdbrEntityType(u));
    EXPECT_EQ((std::vector<std::string>{"14:util.c@1:5", "31:m@299:70000", "6:main@1:12"}), refs(u));
    KdbrEntity* m = get("m", KDB_ENT_PUBLIC_MEMBER_OBJECT);
    ASSERT_NE(nullptr, m);
    EXPECT_STREQ("K::m", kdbrEntityLongname(m));
    EXPECT_EQ(get("K", KDB_ENT_CLASS_TYPE), kdbrEntityParent(m));
    EXPECT_EQ((std::vector<std::string>{"32:util@299:70000", "8:K@7:3"}), refs(m));
    EXPECT_EQ(1, kdbrEntityFlagTest(u, KDBR_TEST_CALLED));

    EXPECT_EQ(utilCyclomatic, kdbrEntityMetric(u, KDB_METRIC_CYCLOMATIC));
    EXPECT_EQ(2u, utilCyclomatic);
    EXPECT_EQ(utilLines, kdbrEntityMetric(u, KDB_METRIC_LINES));
    EXPECT_EQ(300u, utilLines);
    EXPECT_EQ(300u, kdbrEntityMetric(kdbrFileLookup("src/util.c"), KDB_METRIC_LINES));
    EXPECT_EQ(1u, kdbrEntityMetric(kdbrFileLookup("main.c"), KDB_METRIC_COUNT_FUNCTIONS));
    EXPECT_EQ(projectLines, kdbrProjectMetric(KDB_METRIC_LINES));
    EXPECT_EQ(2u, kdbrProjectMetric(KDB_METRIC_COUNT_FILES));

    EXPECT_EQ(1, kdbrLineActive(u, 9));
    EXPECT_EQ(0, kdbrLineActive(u, 10));
    EXPECT_EQ(0, kdbrLineActive(u, 255));
    EXPECT_EQ(1, kdbrLineActive(u, 261));
    EXPECT_EQ(1, kdbrLineActive(get("main", KDB_ENT_FUNCTION), 15));
}

TEST_F(ReaderWriter, AFileAnalysedTwiceReadsItsLastWriteOnly)
{
    uint32_t rec = metFile();
    metLine(1, 0, 1);
    metFileEnd("a.c");
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    kdbwEntityAdd("old", "old", nullptr, KDB_ENT_FUNCTION, nullptr, 0);
    kdbwInactiveAdd(1, 5);
    ASSERT_EQ(0, kdbwFileEnd(rec));
    kdbwFileBegin("b.c", KDB_ENT_CODE_FILE);
    ASSERT_EQ(0, kdbwFileEnd(0));
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);  // no metrics, no inactive lines this time
    kdbwEntityAdd("new", "new", nullptr, KDB_ENT_FUNCTION, nullptr, 0);
    ASSERT_EQ(0, kdbwFileEnd(0));
    ASSERT_EQ(0, kdbwClose());

    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    KdbrEntity* a = kdbrFileLookup("a.c");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1u, kdbrEntityId(a));
    EXPECT_EQ(nullptr, get("old", KDB_ENT_FUNCTION));
    EXPECT_NE(nullptr, get("new", KDB_ENT_FUNCTION));
    EXPECT_EQ(0u, kdbrEntityMetric(a, KDB_METRIC_LINES));
    EXPECT_EQ(1, kdbrLineActive(a, 3));
}

// The C++ scopes the resolver reads come back on their entities; a Scope
// block naming no entity of its file is reported and leaves the file's
// entities without scopes, as a database written before them.
TEST_F(ReaderWriter, ScopesRoundTripAndADamagedScopeBlockIsIgnored)
{
    kdbwFileBegin("a.cc", KDB_ENT_CODE_FILE);
    KdbwEntity* f = kdbwEntityAdd("f", "f(int)", "void", KDB_ENT_FUNCTION, nullptr, 0);
    kdbwEntityScope(f, "lib::detail");
    KdbwEntity* g = kdbwEntityAdd("g", "g()", "void", KDB_ENT_FUNCTION, nullptr, 0);
    kdbwEntityScope(g, "");
    ASSERT_EQ(0, kdbwFileEnd(0));
    kdbwFileBegin("b.cc", KDB_ENT_CODE_FILE);
    kdbwEntityScope(kdbwEntityAdd("h", "h()", "void", KDB_ENT_FUNCTION, nullptr, 0), "app");
    ASSERT_EQ(0, kdbwFileEnd(0));
    ASSERT_EQ(0, kdbwClose());
    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    EXPECT_EQ(0u, kdbrDamageCount());
    ASSERT_NE(nullptr, get("f", KDB_ENT_FUNCTION));
    EXPECT_STREQ("lib::detail", get("f", KDB_ENT_FUNCTION)->scope);
    EXPECT_EQ(nullptr, get("g", KDB_ENT_FUNCTION)->scope);
    // Callers read them through the accessor: no scope recorded is the
    // global namespace once the database keeps scopes.
    const char* scope = nullptr;
    EXPECT_EQ(1, kdbrEntityScope(get("f", KDB_ENT_FUNCTION), &scope));
    EXPECT_STREQ("lib::detail", scope);
    EXPECT_EQ(1, kdbrEntityScope(get("g", KDB_ENT_FUNCTION), &scope));
    EXPECT_STREQ("", scope);
    kdbrReset();

    // The entity number before the text: 2 (f) becomes 99.
    KdbtestBytes bytes = kdbtestReadFile(path);
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.find(std::string("lib::detail\0", 12));
    ASSERT_NE(std::string::npos, at);
    ASSERT_EQ(2, bytes[at - 1]);
    bytes[at - 1] = 99;
    ASSERT_TRUE(kdbtestWriteFile(path, bytes));
    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    ASSERT_EQ(1u, kdbrDamageCount());
    EXPECT_NE(std::string::npos, std::string(kdbrDamageText(1)).find("Scope"));
    ASSERT_NE(nullptr, get("f", KDB_ENT_FUNCTION));
    EXPECT_EQ(nullptr, get("f", KDB_ENT_FUNCTION)->scope);
    // The damaged file's scopes are not known; the other file's still are.
    EXPECT_EQ(0, kdbrEntityScope(get("f", KDB_ENT_FUNCTION), &scope));
    EXPECT_STREQ("", scope);
    EXPECT_EQ(0, kdbrEntityScope(get("g", KDB_ENT_FUNCTION), &scope));
    EXPECT_EQ(1, kdbrEntityScope(get("h", KDB_ENT_FUNCTION), &scope));
    EXPECT_STREQ("app", scope);
}

// A database without any Scope block (written before scopes were kept)
// cannot tell a global function from one of a namespace.
TEST_F(ReaderWriter, ADatabaseWithoutScopesKnowsNoFunctionsNamespace)
{
    kdbwFileBegin("a.cc", KDB_ENT_CODE_FILE);
    kdbwEntityAdd("f", "f(int)", "void", KDB_ENT_FUNCTION, nullptr, 0);
    ASSERT_EQ(0, kdbwFileEnd(0));
    ASSERT_EQ(0, kdbwClose());
    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    const char* scope = nullptr;
    EXPECT_EQ(0, kdbrEntityScope(get("f", KDB_ENT_FUNCTION), &scope));
    EXPECT_STREQ("", scope);
    EXPECT_EQ(0, kdbrEntityScope(nullptr, nullptr));
}

// The database being written is not at its name before its close; a reader
// holding the old database keeps reading it whole while a new one takes the
// name.
TEST_F(ReaderWriter, ADatabaseTakesItsNameOnlyWhenClosed)
{
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    ASSERT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(KDBR_NOFILE, kdbrSetInput(path.c_str()));
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
    ASSERT_EQ(0, kdbwClose());

    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    EXPECT_EQ(0u, kdbrDamageCount());
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    KdbwEntity* file = kdbwFileBegin("b.c", KDB_ENT_CODE_FILE);
    KdbwEntity* f = kdbwEntityAdd("f", "f", nullptr, KDB_ENT_FUNCTION, nullptr, 0);
    kdbwReferenceAdd(file, KDB_REF_DEFINE, KDB_REF_DEFINEIN, f, 1, 1);
    ASSERT_EQ(0, kdbwFileEnd(0));
    ASSERT_EQ(0, kdbwClose());
    // Still the old database: its one file, its (empty) reference list.
    EXPECT_EQ(1u, kdbrEntityCount(nullptr));
    KdbrEntity* a = kdbrFileLookup("a.c");
    ASSERT_NE(nullptr, a);
    KdbrReferenceList* list = nullptr;
    EXPECT_EQ(0u, kdbrReferenceList(a, &list, nullptr));
    kdbrReferenceListFree(list);
    EXPECT_EQ(nullptr, kdbrFileLookup("b.c"));
    ASSERT_EQ(KDBR_OK, kdbrSetInput(path.c_str()));
    EXPECT_NE(nullptr, kdbrFileLookup("b.c"));
    EXPECT_EQ(nullptr, kdbrFileLookup("a.c"));
}

}  // namespace
