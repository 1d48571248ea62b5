// Entity predicates over an entity's kind: each is true exactly for its set
// of kind codes, written here as the kind-code table gives them.
#include "database/kdbr.h"

#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// "50-52, 64, 71" -> {50, 51, 52, 64, 71}
std::set<uint32_t> codes(const char* text)
{
    std::set<uint32_t> out;
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        unsigned long from = strtoul(p, &end, 10);
        unsigned long to = from;
        if (*end == '-') to = strtoul(end + 1, &end, 10);
        for (unsigned long c = from; c <= to; c++) out.insert(uint32_t(c));
        p = end;
        while (*p == ',' || *p == ' ') p++;
    }
    return out;
}

// Every code except the listed ones, over 0..255.
std::set<uint32_t> allBut(const char* text)
{
    std::set<uint32_t> but = codes(text), out;
    for (uint32_t c = 0; c < 256; c++)
        if (!but.count(c)) out.insert(c);
    return out;
}

struct Predicate {
    const char* name;
    int (*test)(const KdbrEntity*);
    std::set<uint32_t> set;
};

TEST(EntityPredicates, EachIsTrueExactlyForItsKinds)
{
    const Predicate table[] = {
        {"Class", kdbEntityIsClass,
         codes("50-52, 64, 71, 73, 75, 82, 84, 85, 92, 94, 96, 98, 109, 111, 113-115, 117-119, 121-124, 126, 147, "
               "148")},
        {"Abstract", kdbEntityIsAbstract, codes("50, 51")},
        {"File", kdbEntityIsFile, codes("53, 59, 129")},
        {"Function", kdbEntityIsFunction,
         codes("57, 65, 66, 68, 69, 76, 77, 79, 80, 86, 87, 89, 90, 95, 128, 131-134, 136-139, 141, 142, 144, 145")},
        {"GlobalFunction", kdbEntityIsGlobalFunction, codes("57")},
        {"Member", kdbEntityIsMember, codes("64-73, 75-94, 111-122, 131-142, 144-146")},
        {"MemberFunction", kdbEntityIsMemberFunction,
         codes("65, 66, 68, 69, 76, 77, 79, 80, 86, 87, 89, 90, 131-134, 136-139, 141, 142, 144, 145")},
        {"Const", kdbEntityIsConst, codes("65, 66, 76, 77, 86, 87, 131, 132, 136, 137, 141, 142")},
        {"Pure", kdbEntityIsPure, codes("66, 69, 77, 80, 87, 90, 132, 134, 137, 139, 142, 145")},
        {"Private", kdbEntityIsPrivate, codes("64-73, 131-135")},
        {"Protected", kdbEntityIsProtected, codes("75-84, 136-140")},
        {"Public", kdbEntityIsPublic, codes("85-94, 141, 142, 144-146")},
        {"Object", kdbEntityIsObject, codes("55, 58, 61, 70, 81, 91, 130, 135, 140, 146")},
        {"GlobalObject", kdbEntityIsGlobalObject, codes("58")},
        {"Type", kdbEntityIsType,
         codes("50-52, 54, 64, 67, 71-73, 75, 78, 82-85, 88, 92-94, 96-98, 107, 109-124, 126, 147, 148")},
        {"Unknown", kdbEntityIsUnknown, codes("99-108")},
        {"Named", kdbEntityIsNamed, allBut("109-124")},
        {"Resolved", kdbEntityIsResolved, allBut("60, 99-108, 126, 128-142, 144-148")},
    };

    // The predicates read the kind through the reader, which answers only
    // while a database is open.
    tdb::TempFile tmp;
    ASSERT_TRUE(tmp.write(tdb::header()));
    ASSERT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    for (const Predicate& p : table) {
        for (uint32_t code = 0; code < 256; code++) {
            KdbrEntity e{};
            e.kind = code;
            EXPECT_EQ(p.set.count(code) ? 1 : 0, p.test(&e) ? 1 : 0) << p.name << " of " << code;
        }
        // A missing entity reads as kind 0, which only Named and Resolved hold.
        EXPECT_EQ(p.set.count(0) ? 1 : 0, p.test(nullptr) ? 1 : 0) << p.name << " of none";
    }
    kdbrReset();
    // Without a database every kind reads 0 as well.
    KdbrEntity e{};
    e.kind = 57;
    EXPECT_EQ(0, kdbEntityIsFunction(&e));
    EXPECT_EQ(1, kdbEntityIsResolved(&e));
}

}  // namespace
