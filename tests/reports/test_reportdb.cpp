// Report queries over the fixture database: table order, lists, reference
// selections, labels and name texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "reports/reportdb.h"
#include "reports/support/reportfixture.h"
#include "reports/support/reporttest.h"

using namespace reporttest;

namespace {

// Takes ownership of the list: it is destroyed before returning, so a caller can pass a list once
// and must not touch it afterwards. The texts are copied into strings first, which keeps the
// result usable once the list is gone.
std::vector<std::string> names(LS* list)
{
    std::vector<std::string> out;
    void* e = nullptr;
    // The walk ends on a nonzero seek result or when no element is current, so an empty list
    // yields an empty vector.
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &e);
        const char* n = reportdbEntityName((KdbrEntity*)e);
        // A std::string must not be built from a null pointer, so a missing name shows up as a
        // visible marker in the comparison.
        out.push_back(n ? n : "(null)");
    }
    lsDestroy(list);
    return out;
}

// The signature shared by the reportdbList functions that fill one list, so listOf can run any of
// them and check for a 0 result.
typedef int (*ListOp)(LS**);
std::vector<std::string> listOf(ListOp op)
{
    LS* list = nullptr;
    EXPECT_EQ(0, op(&list));
    return names(list);
}

// Scans the whole entity list for an exact, case-sensitive name together with a kind code; the
// kind is needed because names may repeat across kinds. There is no early exit, so the last match
// wins, and no match gives nullptr. The entity is used after the list is destroyed, so it must
// belong to the database and not to the list.
KdbrEntity* find(const std::string& name, int kind)
{
    LS* all = nullptr;
    pwEntityList(nullptr, nullptr, &all);
    KdbrEntity* found = nullptr;
    void* e = nullptr;
    for (int rc = lsSeek(all, LS_FIRST); rc == 0 && lsHasCurrent(all); rc = lsSeek(all, LS_NEXT)) {
        lsGet(all, LS_CURRENT, &e);
        if (pwEntityName((KdbrEntity*)e) == name && pwKindCode(pwEntityKind((KdbrEntity*)e)) == kind)
            found = (KdbrEntity*)e;
    }
    lsDestroy(all);
    return found;
}

// Each test gets its own fixture database, with reportdbBegin called only once it is open and
// reportdbEnd called before it closes. TearDown also runs when an ASSERT in SetUp returns early.
// The scratch directory is a member, so it outlives both steps.
class ReportDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        reportdbInit();
        ASSERT_TRUE(writeFixtureDatabase(dir.file("fixture.kdb")));
        ASSERT_TRUE(openDatabase(dir.file("fixture.kdb")));
        reportdbBegin();
    }
    void TearDown() override
    {
        reportdbEnd();
        closeDatabase();
    }
    ScratchDir dir{"reportdb"};
};

}  // namespace

// Case is folded to lower case: '_' (0x5F) sorts before 'b' (0x62), which puts
// a_function_name_of_25_chr ahead of abc. Folding to upper case would reverse them, since 'B' is
// 0x42.
TEST_F(ReportDb, ListsFollowTheTableOrder)
{
    // Names ignoring case; abc (Function) before ABC (Typedef Type) by kind.
    EXPECT_EQ(
        (std::vector<std::string>{"a_function_name_of_25_chr", "abc", "ABC", "an_even_longer_function_name_x", "argc",
                                  "counter", "helper", "i", "main", "MAX", "n", "point", "spare", "unused_obj"}),
        listOf(reportdbListDictionary));
    EXPECT_EQ((std::vector<std::string>{"argc", "counter", "i", "n", "unused_obj"}), listOf(reportdbListObjectXref));
    EXPECT_EQ((std::vector<std::string>{"ABC", "point"}), listOf(reportdbListTypeXref));
    EXPECT_EQ((std::vector<std::string>{"a_function_name_of_25_chr", "abc", "an_even_longer_function_name_x", "helper",
                                        "main", "printf", "spare"}),
              listOf(reportdbListFunctionXref));
    EXPECT_EQ((std::vector<std::string>{"MAX"}), listOf(reportdbListMacroXref));
    // The order agrees with the short names, stdio.h before util.h. Sorting by the printed text
    // would put the path first, because '/' is lower than 's'.
    EXPECT_EQ((std::vector<std::string>{"stdio.h", "/src/proj/util.h"}), listOf(reportdbListIncludeXref));
    EXPECT_EQ((std::vector<std::string>{"/src/proj/main.c", "/src/proj/util.c", "/src/proj/util.h"}),
              listOf(reportdbListFiles));
    // These are the seven functions of the cross reference less helper and printf, the two that
    // main calls. main itself counts as unused, as nothing calls it.
    EXPECT_EQ((std::vector<std::string>{"a_function_name_of_25_chr", "abc", "an_even_longer_function_name_x", "main",
                                        "spare"}),
              listOf(reportdbListUnusedFunctions));
    EXPECT_EQ((std::vector<std::string>{"unused_obj"}), listOf(reportdbListUnusedObjects));
    EXPECT_TRUE(listOf(reportdbListProjectMetrics).empty());

    LS *f = nullptr, *c = nullptr, *h = nullptr;
    reportdbListMetrics(&f, &c, &h);
    // Six matches the function cross reference without the unresolved printf.
    EXPECT_EQ(6u, names(f).size());
    EXPECT_EQ((std::vector<std::string>{"/src/proj/main.c", "/src/proj/util.c"}), names(c));
    EXPECT_EQ((std::vector<std::string>{"/src/proj/util.h"}), names(h));
}

TEST_F(ReportDb, SameNamesOfOneKindOrderById)
{
    // Swaps the fixture database for another one inside the test; TearDown then ends and closes
    // the new one.
    reportdbEnd();
    closeDatabase();
    std::string db = dir.file("same.kdb");
    // Ids follow the file order: Beta gets the lower id.
    ASSERT_TRUE(writeFunctionsDatabase(db, {"beta", "Alpha", "BETA", "alpha"}));
    ASSERT_TRUE(openDatabase(db));
    reportdbBegin();
    LS* list = nullptr;
    reportdbListFunctionXref(&list);
    std::vector<unsigned long> ids;
    std::vector<std::string> order;
    void* e = nullptr;
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &e);
        order.push_back(reportdbEntityName((KdbrEntity*)e));
        // The anchor text starts with the entity id in decimal; stoul throws if it does not.
        ids.push_back(std::stoul(reportdbEntityAnchor((KdbrEntity*)e)));
    }
    lsDestroy(list);
    // Names equal but for case stay together and fall back to id: Alpha (written second) precedes
    // alpha (fourth), and beta (first) precedes BETA (third).
    EXPECT_EQ((std::vector<std::string>{"Alpha", "alpha", "beta", "BETA"}), order);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[2], ids[3]);
}

TEST_F(ReportDb, InvocationTargetsAreDistinctInFirstCallOrder)
{
    KdbrEntity* mainFn = find("main", KDB_ENT_FUNCTION);
    ASSERT_NE(nullptr, mainFn);
    LS* targets = nullptr;
    reportdbRefsInvocation(mainFn, &targets);
    EXPECT_EQ((std::vector<std::string>{"helper", "printf"}), names(targets));
    KdbrEntity* spare = find("spare", KDB_ENT_STATIC_FUNCTION);
    // The variable can be reused because names() has already destroyed the first list. A function
    // without calls still yields a list that can be walked.
    reportdbRefsInvocation(spare, &targets);
    EXPECT_TRUE(names(targets).empty());
}

TEST_F(ReportDb, ReferenceSelectionsAndTheirTexts)
{
    KdbrEntity* counter = find("counter", KDB_ENT_GLOBAL_OBJECT);
    ASSERT_NE(nullptr, counter);
    LS* refs = nullptr;
    reportdbRefsObject(counter, &refs);
    std::vector<std::string> lines;
    void* r = nullptr;
    for (int rc = lsSeek(refs, LS_FIRST); rc == 0 && lsHasCurrent(refs); rc = lsSeek(refs, LS_NEXT)) {
        lsGet(refs, LS_CURRENT, &r);
        PwReference* ref = (PwReference*)r;
        // Reset for each reference, so the check below cannot pass on a scope left from the one
        // before.
        KdbrEntity* scope = nullptr;
        const char* scopeName = reportdbRefScopeName(ref, &scope);
        lines.push_back(std::string(reportdbRefLabel(ref)) + "|" + reportdbRefFile(ref) + "|" + reportdbRefLine(ref) +
                        "|" + (scopeName ? scopeName : "-"));
        // On C strings EXPECT_EQ compares addresses, so the returned name must be the scope
        // entity's own text, and both must be null together.
        EXPECT_EQ(scopeName, scope ? pwEntityName(scope) : nullptr);
    }
    lsDestroy(refs);
    // Lines rise within a file, but files are not in name order: util.c comes before main.c.
    // References outside a function have the file as scope, those inside one the function.
    EXPECT_EQ((std::vector<std::string>{"Define  |/src/proj/util.c|3|util.c", "Use     |/src/proj/util.c|8|helper",
                                        "Modify  |/src/proj/util.c|8|helper", "Set     |/src/proj/main.c|9|main",
                                        "Use     |/src/proj/main.c|10|main", "Declare |/src/proj/util.h|5|util.h"}),
              lines);

    // Includes of a header: Includeby only.
    KdbrEntity* stdio = find("stdio.h", KDB_ENT_UNRESOLVED_HEADER_FILE);
    ASSERT_NE(nullptr, stdio);
    reportdbRefsInclude(stdio, &refs);
    EXPECT_EQ(1, lsCount(refs));
    lsDestroy(refs);
}

TEST_F(ReportDb, LabelsOfEveryReferenceKind)
{
    pwInit();
    struct Case {
        int kind;
        const char* label;
    };
    // A kind and its inverse share a label, such as the call and callby forms of Asm Inv. Labels
    // are padded to eight characters for column output, except Friend and Public Base, which come
    // unpadded.
    const Case cases[] = {
        {KDB_REF_ASM_CALL, "Asm Inv "},
        {KDB_REF_ASM_CALLBY, "Asm Inv "},
        {KDB_REF_ASM_USEBY, "Asm Use "},
        {KDB_REF_CALLBY, "Inv     "},
        {KDB_REF_CLASS_DECLAREIN, "Declare "},
        {KDB_REF_DECLARE, "Declare "},
        {KDB_REF_CLASS_DEFINE, "Define  "},
        {KDB_REF_DEFINEIN, "Define  "},
        {KDB_REF_INACTIVE_CALL, "Inactive"},
        {KDB_REF_INACTIVE_USEBY, "Inactive"},
        {KDB_REF_INCLUDEBY, "Include "},
        {KDB_REF_MODIFYBY, "Modify  "},
        {KDB_REF_SET, "Set     "},
        {KDB_REF_TYPEDBY, "Use     "},
        {KDB_REF_TYPED, "Use     "},
        {KDB_REF_USEBY, "Use     "},
        {KDB_REF_FRIEND, "Friend"},
        {KDB_REF_PUBLIC_BASE, "Public Base"},
    };
    for (const Case& c : cases) {
        // Everything but the kind is zero, so the label must depend on the kind alone.
        PwReference ref{};
        ref.kind = pwKind(c.kind);
        EXPECT_STREQ(c.label, reportdbRefLabel(&ref)) << c.kind;
    }
}

TEST_F(ReportDb, NamesLinesAndGroups)
{
    KdbrEntity* stdio = find("stdio.h", KDB_ENT_UNRESOLVED_HEADER_FILE);
    KdbrEntity* helper = find("helper", KDB_ENT_FUNCTION);
    KdbrEntity* printfFn = find("printf", KDB_ENT_UNRESOLVED_FUNCTION);
    KdbrEntity* max = find("MAX", KDB_ENT_MACRO);
    KdbrEntity* point = find("point", KDB_ENT_STRUCT_TYPE);
    KdbrEntity* argc = find("argc", KDB_ENT_PARAMETER);
    // Stops here if any lookup failed, since the checks below pass these pointers on.
    ASSERT_TRUE(stdio && helper && printfFn && max && point && argc);

    // An unresolved header has no file entity; its report name is its short name.
    EXPECT_STREQ("stdio.h", reportdbEntityName(stdio));
    EXPECT_EQ(nullptr, reportdbEntityFile(stdio));
    EXPECT_EQ(nullptr, reportdbEntityFileName(stdio));

    EXPECT_STREQ("6", reportdbEntityLine(helper));
    // An unresolved function has no definition in the database: its line reads "0" and its type is
    // null.
    EXPECT_STREQ("0", reportdbEntityLine(printfFn));
    EXPECT_STREQ("/src/proj/util.c", reportdbEntityFileName(helper));
    EXPECT_STREQ("Function", reportdbEntityKindName(helper));
    EXPECT_STREQ("int helper(int n)", reportdbEntityType(helper));
    EXPECT_EQ(nullptr, reportdbEntityType(printfFn));
    EXPECT_EQ(5u, reportdbEntityMetric(helper, 13));
    EXPECT_EQ(0u, reportdbEntityMetric(max, 13));
    EXPECT_EQ(3u, reportdbProjectMetric(8));
    EXPECT_EQ(0u, reportdbProjectMetric(0));

    // Unresolved functions still belong to the function group, and parameters go with the objects.
    // Group 0 means none of the four, as for a header.
    EXPECT_EQ(1, reportdbXrefGroup(printfFn));
    EXPECT_EQ(2, reportdbXrefGroup(max));
    EXPECT_EQ(3, reportdbXrefGroup(argc));
    EXPECT_EQ(4, reportdbXrefGroup(point));
    EXPECT_EQ(0, reportdbXrefGroup(stdio));
    EXPECT_EQ(1, reportdbInDictionary(helper));
    // Agrees with the list test, where printf is in the function cross reference but not in the
    // dictionary.
    EXPECT_EQ(0, reportdbInDictionary(printfFn));
}

// Plain TEST, so no database is opened; it relies on earlier tests having closed theirs. The list
// call must still hand back a real list, which the caller destroys.
TEST(ReportDbEmpty, NoDatabaseGivesEmptyLists)
{
    reportdbInit();
    reportdbBegin();
    LS* list = nullptr;
    reportdbListDictionary(&list);
    EXPECT_EQ(0, lsCount(list));
    lsDestroy(list);
    EXPECT_EQ(0u, reportdbProjectMetric(13));
    reportdbEnd();
}
