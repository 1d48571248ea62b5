// The overload a call of a written database reaches from its argument
// facts as the analyzer records them: rvalue marks, a call's result (marked
// or not), std::move, and a database written before the marks.
#include "database/kdbr.h"
#include "database/res.h"

#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The long name of the function g's call reaches, "" for none.
std::string reached(const char* fact, bool marked)
{
    tdb::File d = tdb::file("item.cc");
    uint32_t item = d.ent("Item", "Item", nullptr, 52);
    d.ref(1, 13, item, 1);
    uint32_t copy = d.ent("f", "f(const Item &)", "void", 57);
    uint32_t move = d.ent("f", "f(Item &&)", "void", 57);
    uint32_t make = d.ent("make", "make()", "Item", 57);
    d.ref(1, 13, copy, 1);
    d.ref(1, 13, move, 2);
    d.ref(1, 13, make, 3);
    tdb::File u = tdb::file("use.cc");
    uint32_t g = u.ent("g", "g()", "void", 57);
    uint32_t call = u.ent("f", nullptr, fact, 102);
    u.ref(g, 5, call, 2);
    if (marked) {
        // Another call of the file states an rvalue: the database marks them.
        uint32_t h = u.ent("h", "h()", "void", 57);
        uint32_t other = u.ent("make", nullptr, "(%int)", 102);
        u.ref(h, 5, other, 3);
    }
    tdb::TempFile tmp;
    EXPECT_TRUE(tmp.write(tdb::database({d, u})));
    EXPECT_EQ(KDBR_OK, kdbrSetInput(tmp.path().c_str()));
    std::string out;
    uint32_t n = kdbrEntityCount(nullptr);
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (!kdbrEntityName(e) || std::string(kdbrEntityName(e)) != "g") continue;
        KdbrReferenceList* l = nullptr;
        if (kdbrReferenceList(e, &l, nullptr) == 1) {
            KdbrEntity* callee = kdbrReferenceEntity(kdbrReferenceGet(l, 1));
            if (callee && kdbrEntityKind(callee) == 57 && callee->longname) out = callee->longname;
        }
        kdbrReferenceListFree(l);
    }
    kdbrReset();
    return out;
}

TEST(OverloadFacts, MarkedAndUnmarkedFactsReachTheirReferenceOverload)
{
    struct Case {
        const char* fact;
        bool marked;
        const char* reaches;
    };
    const Case cases[] = {
        {"(Item)", true, "f(const Item &)"},
        {"(%Item)", true, "f(Item &&)"},
        {"(%=make())", true, "f(Item &&)"},
        {"(=std::move(Item))", true, "f(Item &&)"},
        // A call's result unmarked: an auto variable reads the same, so the
        // first declared wins.
        {"(=make())", true, "f(const Item &)"},
        // Before the marks a named object's fact says nothing of its value
        // category; a temporary was written "C &&".
        {"(Item)", false, "f(const Item &)"},
        {"(Item &&)", false, "f(Item &&)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.reaches, reached(c.fact, c.marked)) << c.fact << (c.marked ? "" : " unmarked");
}

}  // namespace
