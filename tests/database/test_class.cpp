// Class queries: class list, members, bases, friends, parameters and the
// classification codes of members.
#include "database/pwclass.h"

#include "database/pw.h"
#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads one database of two files before a test. Shape is a full class of kind 50 in shape.h and a
// stub of kind 126 in circle.cpp, so the queries must join the two.
class ClassQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        pwInit();
        tdb::File h = tdb::file("/p/shape.h");
        uint32_t shape = h.ent("Shape", "Shape", nullptr, 50);
        uint32_t color = h.ent("Color", "Shape::Color", nullptr, 67, shape);  // private member enum
        uint32_t red = h.ent("RED", "Shape::RED", nullptr, 55, color);
        uint32_t green = h.ent("GREEN", "Shape::GREEN", nullptr, 55, color);
        uint32_t area = h.ent("area", "Shape::area(int scale)", "virtual double", 87, shape);  // pure const
        uint32_t make = h.ent("make", "Shape::make()", "static inline Shape*", 89, shape);
        // The type begins with the letters of static but not with the word, to catch a plain
        // prefix test.
        uint32_t count = h.ent("count", "Shape::count", "static_count_t", 91, shape);
        // Has no name and must stay out of the member list, although Shape refers to it like a
        // member.
        uint32_t unnamed = h.ent(nullptr, nullptr, nullptr, 113, shape);
        uint32_t scale = h.ent("scale", "scale", "int", 63, area);
        uint32_t other = h.ent("Mode", "Mode", nullptr, 54);  // a global enum Shape uses
        uint32_t on = h.ent("ON", "ON", nullptr, 55, other);
        uint32_t fr = h.ent("helper", "helper", nullptr, 57);
        // Kind 7 marks a private member and kind 9 a public one; the access checks rely on this
        // choice.
        h.ref(shape, 7, color, 3);
        h.ref(color, 13, red, 3);
        h.ref(color, 13, green, 3);
        h.ref(shape, 7, area, 4);
        h.ref(shape, 9, make, 5);
        h.ref(shape, 7, count, 6);
        h.ref(shape, 7, unnamed, 7);
        h.ref(shape, 15, fr, 8);
        // A second friend reference to the same function, on another line, must not list helper
        // twice.
        h.ref(shape, 15, fr, 9);
        h.ref(area, 13, scale, 4);
        h.ref(area, 13, fr, 4);       // not a parameter
        h.ref(shape, 35, other, 10);  // uses a global enum
        h.ref(other, 13, on, 1);
        // area gets a declaration but no definition, so the definition query has nothing to return
        // for it.
        h.ref(1, 11, area, 4);  // declared in shape.h
        h.ref(1, 9, shape, 2);  // class defined in shape.h
        tdb::File c = tdb::file("/p/circle.cpp");
        uint32_t circle = c.ent("Circle", "Circle", nullptr, 96);
        uint32_t base = c.ent("Shape", "Shape", nullptr, 126);
        uint32_t priv = c.ent("Mixin", "Mixin", nullptr, 52);
        uint32_t lower = c.ent("shape", "shape", nullptr, 52);  // differs from Shape in case only
        c.ent("anon", "anon", nullptr, 123);                    // unnamed kind: not listed
        // Kind 41 stands for a public virtual base and kind 25 for a private, non-virtual one.
        c.ref(circle, 41, base, 3);
        c.ref(circle, 25, priv, 3);
        c.ref(1, 13, base, 30);  // a second definition, in circle.cpp
        (void)lower;
        ASSERT_TRUE(tmp.write(tdb::database({h, c})));
        ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    }
    void TearDown() override { pwDbClose(); }
    KdbrEntity* find(const char* name)
    {
        KdbrEntity* e = nullptr;
        pwEntityLookup(name, nullptr, 0, 0, 0, &e, nullptr);
        return e;
    }
    // Unnamed entities show as "-", so one that slips into a list is seen in the comparison
    // instead of passing null to std::string.
    static std::vector<std::string> names(int n, KdbrEntity** a)
    {
        std::vector<std::string> out;
        for (int i = 0; i < n; i++) out.push_back(pwEntityName(a[i]) ? pwEntityName(a[i]) : "-");
        return out;
    }
    tdb::TempFile tmp;
};

TEST_F(ClassQueries, ClassListIsUniqueByNameIgnoringCaseAndSorted)
{
    int n = 0;
    KdbrEntity** a = nullptr;
    pwclassList(&n, &a);
    // circle.cpp is handled first, so its "shape" hides shape.h's "Shape".
    EXPECT_EQ((std::vector<std::string>{"Circle", "Mixin", "shape"}), names(n, a));
    KdbrEntity** again = nullptr;
    pwclassList(&n, &again);
    EXPECT_EQ(a, again);  // kept until the reset
    // The array belongs to the query code, so the test does not free it, and the old pointer is
    // not read again after this reset.
    pwclassReset();
    pwclassList(&n, &again);
    EXPECT_EQ(3, n);
}

TEST_F(ClassQueries, MembersIncludeTheEnumeratorsOfMemberEnumsOnly)
{
    int n = 0;
    KdbrEntity** a = nullptr;
    KdbrEntity* shape = nullptr;
    uint32_t count = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= count; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        // Picked by kind, since 50 occurs once in the data, while the name Shape occurs twice and
        // shape differs from it in case only.
        if (kdbrEntityKind(e) == 50) shape = e;
    }
    ASSERT_NE(nullptr, shape);
    pwclassMembers(shape, &n, &a);
    // The enumerators come right after their enum. The unnamed entity is missing, and so are Mode
    // and ON, because Shape uses that enum and does not contain it.
    EXPECT_EQ((std::vector<std::string>{"Color", "RED", "GREEN", "area", "make", "count"}), names(n, a));
    // The Shape stub of circle.cpp spans the same ring.
    int supers = 0;
    KdbrEntity** bases = nullptr;
    int* access = nullptr;
    int* virt = nullptr;
    pwclassSupers(find("Circle"), &supers, &bases, &access, &virt);
    ASSERT_EQ(2, supers);
    // Circle refers to the stub in circle.cpp, but the base returned is the class entity from
    // shape.h.
    EXPECT_EQ(shape, bases[0]);
    EXPECT_EQ(PWCLASS_PUBLIC, access[0]);
    EXPECT_EQ(PWCLASS_VIRTUAL, virt[0]);
    EXPECT_EQ(PWCLASS_PRIVATE, access[1]);
    EXPECT_EQ(PWCLASS_NOT_VIRTUAL, virt[1]);

    pwclassFriends(shape, &n, &a);
    EXPECT_EQ((std::vector<std::string>{"helper"}), names(n, a));

    KdbrEntity* file = nullptr;
    uint32_t line = 0;
    pwclassInfoDeclaration(nullptr, shape, &file, &line);  // no declaration: the last definition
    EXPECT_STREQ("circle.cpp", pwEntityName(file));
    EXPECT_EQ(30u, line);
    pwclassInfoDefinition(nullptr, shape, &file, &line);
    EXPECT_STREQ("shape.h", pwEntityName(file));
    EXPECT_EQ(2u, line);
    pwclassInfoDeclaration(nullptr, find("area"), &file, &line);
    EXPECT_EQ(4u, line);
    pwclassInfoDefinition(nullptr, find("area"), &file, &line);
    // file and line still held the values from the call before, so null and 0 show that a query
    // without a result clears them.
    EXPECT_EQ(nullptr, file);
    EXPECT_EQ(0u, line);
}

TEST_F(ClassQueries, MemberCodes)
{
    KdbrEntity* area = find("area");
    KdbrEntity* make = find("make");
    KdbrEntity* count = find("count");
    KdbrEntity* red = find("RED");
    int code = -1;
    // The code comes back both as the result and through the pointer, which may be null.
    EXPECT_EQ(PWCLASS_PURE_VIRTUAL, pwclassInfoVirtual(nullptr, area, &code));
    EXPECT_EQ(PWCLASS_PURE_VIRTUAL, code);
    EXPECT_EQ(PWCLASS_NOT_VIRTUAL, pwclassInfoVirtual(nullptr, make, nullptr));
    EXPECT_EQ(PWCLASS_STATIC, pwclassInfoStatic(nullptr, make, nullptr));
    EXPECT_EQ(PWCLASS_NOT_STATIC, pwclassInfoStatic(nullptr, count, nullptr));  // "static_count_t" is no word "static"
    EXPECT_EQ(PWCLASS_NOT_STATIC, pwclassInfoStatic(nullptr, red, nullptr));    // no type text
    EXPECT_EQ(PWCLASS_NOT_VIRTUAL, pwclassInfoVirtual(nullptr, red, nullptr));
    EXPECT_EQ(PWCLASS_CONST_MEMBER_FUNCTION, pwclassInfoConst(nullptr, area, nullptr));
    EXPECT_EQ(PWCLASS_MEMBER_FUNCTION, pwclassInfoConst(nullptr, make, nullptr));
    EXPECT_EQ(PWCLASS_NONE, pwclassInfoConst(nullptr, count, nullptr));
    EXPECT_EQ(PWCLASS_PRIVATE, pwclassInfoAccess(nullptr, red, nullptr));  // from its private enum
    EXPECT_EQ(PWCLASS_PUBLIC, pwclassInfoAccess(nullptr, make, nullptr));
    // ON belongs to a global enum, so there is no class to take an access from.
    EXPECT_EQ(PWCLASS_NONE, pwclassInfoAccess(nullptr, find("ON"), nullptr));
    EXPECT_EQ(PWCLASS_ABSTRACT, pwclassInfoType(kdbrEntityParent(area), &code));
    EXPECT_EQ(PWCLASS_CLASSLIKE, pwclassInfoType(nullptr, find("Circle"), &code));
    EXPECT_EQ(PWCLASS_NONE, pwclassInfoType(make, &code));
    EXPECT_EQ(PWCLASS_ICON_ENUM, pwclassInfoKind(nullptr, find("Color"), nullptr));
    EXPECT_EQ(PWCLASS_ICON_ENUMERATOR, pwclassInfoKind(nullptr, red, nullptr));
    EXPECT_EQ(PWCLASS_ICON_FUNCTION, pwclassInfoKind(nullptr, area, nullptr));
    EXPECT_EQ(PWCLASS_ICON_OBJECT, pwclassInfoKind(nullptr, count, nullptr));
    EXPECT_EQ(PWCLASS_ICON_STRUCT, pwclassInfoKind(nullptr, find("Circle"), nullptr));
    EXPECT_EQ(PWCLASS_NONE, pwclassInfoKind(nullptr, kdbrFileLookup("/p/shape.h"), nullptr));

    const char* text = nullptr;
    // Set to a real entity first, so the null afterwards proves that the call wrote it.
    KdbrEntity* second = area;
    EXPECT_STREQ("Shape*", pwclassInfoTypeText(nullptr, make, &text, &second));
    EXPECT_EQ(nullptr, second);
    EXPECT_STREQ("double", pwclassInfoTypeText(nullptr, area, nullptr, nullptr));
    EXPECT_STREQ("static_count_t", pwclassInfoTypeText(nullptr, count, nullptr, nullptr));
    // The arguments are the tail of the long name "Shape::area(int scale)"; count has no
    // parentheses and gives null.
    EXPECT_STREQ("(int scale)", pwclassInfoArguments(nullptr, area, &text));
    EXPECT_EQ(nullptr, pwclassInfoArguments(nullptr, count, &text));
    EXPECT_STREQ("make", pwclassInfoName(nullptr, make, &text));

    EXPECT_EQ(1, pwclassIsMember(area));
    // helper is a friend of Shape, and friendship does not make it a member.
    EXPECT_EQ(0, pwclassIsMember(find("helper")));
    KdbrEntity* cls = nullptr;
    EXPECT_EQ(kdbrEntityParent(area), pwclassMemberClass(area, &cls));
    EXPECT_EQ(50u, kdbrEntityKind(cls));
    EXPECT_EQ(nullptr, pwclassMemberClass(find("helper"), &cls));
    EXPECT_EQ(1, pwclassIsClass(find("Circle")));
    EXPECT_EQ(1, pwclassIsResolvedClass(find("Circle")));
}

TEST(ClassTypeText, LeadingWordsAreRemovedOnlyAsWholeWords)
{
    tdb::TempFile tmp;
    tdb::File f = tdb::file("t.c");
    f.ent("a", "a", "virtual static inline int", 89);
    f.ent("b", "b", "inlined_t", 89);
    f.ent("c", "c", "virtual", 89);
    // After static is removed the text starts with virtual, yet virtual stays; in a, where virtual
    // comes first, all three words go.
    f.ent("d", "d", "static virtual int", 89);
    ASSERT_TRUE(tmp.write(tdb::database({f})));
    ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    const char* want[] = {"int", "inlined_t", "", "virtual int"};
    for (uint32_t i = 0; i < 4; i++) {
        // Entity 1 is the file, so the four functions are entities 2 to 5.
        KdbrEntity* e = kdbrEntityGet(i + 2);
        EXPECT_STREQ(want[i], pwclassInfoTypeText(nullptr, e, nullptr, nullptr)) << i;
    }
    EXPECT_EQ(PWCLASS_VIRTUAL, pwclassInfoVirtual(nullptr, kdbrEntityGet(5), nullptr));  // "virtual" in the middle
    // This test has no fixture to close the database, so it drops the loaded data itself.
    kdbrReset();
}

}  // namespace
