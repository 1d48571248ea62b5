// Reader: loading, entity fields, references, metrics, inactive lines, file
// look-up, and databases that are damaged or cut short.
#include "database/kdbr.h"
#include "database/pw.h"

#include "test_reader_db.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

#include <string>

using tdb::Bytes;

namespace {

// Base of the tests below. Each one writes its database into tmp and opens it through the reader's
// global state, so that state has to be reset before the next test runs.
class Reader : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, and before tmp is destroyed, so the reader lets go of
    // the database while its file object still exists.
    void TearDown() override { kdbrReset(); }
    // Returns the reader's own code instead of asserting it, because the damage tests expect
    // failures here. A test may call it several times: each call rewrites tmp and sets the input
    // again.
    int open(const Bytes& b)
    {
        EXPECT_TRUE(tmp.write(b));
        return kdbrSetInput(tmp.path().c_str());
    }
    // The loaded (not the listed) entity of a file by id order.
    KdbrEntity* byName(const char* name)
    {
        uint32_t n = kdbrEntityCount(nullptr);
        // Entity numbers start at 1 and run up to and including the count.
        for (uint32_t i = 1; i <= n; i++) {
            KdbrEntity* e = kdbrEntityGet(i);
            // An entity may have no name, and building a std::string from NULL is undefined, so
            // the pointer is tested first. Of several entities with one name the lowest number
            // wins.
            if (kdbrEntityName(e) && std::string(kdbrEntityName(e)) == name) return e;
        }
        return nullptr;
    }
    tdb::TempFile tmp;
};

// The file itself is entity 1, so main is 2, helper 3, g 4, onlyLong 5 and the nameless one 6.
// With a single file in the database these are also the ids the reader gives out, and the tests
// rely on them.
tdb::File sampleFile()
{
    tdb::File f = tdb::file("/src/a.c");
    uint32_t main = f.ent("main", "main", "int", 57, 0);
    uint32_t helper = f.ent("helper", "helper", "static int", 95, 0);
    uint32_t g = f.ent("g", nullptr, "int", 58, 0);
    uint32_t onlyLong = f.ent(nullptr, "longonly", nullptr, 62, 0);
    f.ent(nullptr, nullptr, nullptr, 61, main);
    f.ref(1, 13, main, 3, 5);      // a.c Define main
    f.ref(main, 5, helper, 4, 7);  // main Call helper
    f.ref(main, 5, helper, 9, 2);
    f.ref(helper, 31, g, 300, 70000);
    f.ref(main, 35, onlyLong, 5, 1);
    f.inactive = {{10, 12}, {20, 20}};
    f.fileMetric(13, 42);
    f.fileMetric(9, 2);
    f.funcMetric(main, 10, 3);
    f.funcMetric(helper, 10, 300);
    // 70000 does not fit in two bytes, while main's value 3 fits in one, so function values of
    // different widths are read back from one block.
    f.funcMetric(helper, 13, 70000);
    return f;
}

TEST_F(Reader, EveryQueryAnswersNothingWithoutInput)
{
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
    EXPECT_EQ(nullptr, kdbrEntityGet(1));
    EXPECT_EQ(nullptr, kdbrFileLookup("a.c"));
    EXPECT_EQ(0u, kdbrProjectMetric(8));
    EXPECT_EQ(0, kdbrLineActive(nullptr, 3));
    // The pointer and the count start as rubbish on purpose: the call has to overwrite both even
    // when it has nothing to list. Left at NULL and 0, they would pass without being written.
    KdbrReferenceList* l = reinterpret_cast<KdbrReferenceList*>(1);
    uint32_t c = 7;
    EXPECT_EQ(0u, kdbrReferenceList(nullptr, &l, &c));
    EXPECT_EQ(nullptr, l);
    EXPECT_EQ(0u, c);
    // Setting no input leaves the reader in the same empty state, as the count after it confirms.
    EXPECT_EQ(0, kdbrSetInput(nullptr));
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
}

TEST_F(Reader, EntitiesReadBackWithTheirFields)
{
    tdb::File f = sampleFile();
    ASSERT_EQ(KDBR_OK, open(tdb::database({f})));
    EXPECT_EQ(0u, kdbrDamageCount());
    uint32_t count = 0;
    // The count comes back both as the result and through the pointer, and the two must agree. Six
    // is the file plus the five entities added to it.
    EXPECT_EQ(6u, kdbrEntityCount(&count));
    EXPECT_EQ(6u, count);
    KdbrEntity* file = kdbrFileLookup("/src/a.c");
    ASSERT_NE(nullptr, file);
    EXPECT_STREQ("a.c", kdbrEntityName(file));
    EXPECT_EQ(53u, kdbrEntityKind(file));
    EXPECT_EQ(1u, kdbrEntityId(file));

    KdbrEntity* g = byName("g");
    ASSERT_NE(nullptr, g);
    EXPECT_STREQ("g", kdbrEntityLongname(g));  // a missing long name takes the name
    EXPECT_STREQ("int", kdbrEntityType(g));
    EXPECT_EQ(file, kdbrEntityFile(g));
    KdbrEntity* macro = byName("longonly");  // a missing name takes the long name
    ASSERT_NE(nullptr, macro);
    EXPECT_EQ(nullptr, kdbrEntityType(macro));

    // The entity without texts keeps both NULL and has main as parent.
    KdbrEntity* local = nullptr;
    // Neither a name nor a long name can find this entity, so it is looked for by its kind, 61,
    // which no other entity of the sample has.
    for (uint32_t i = 1; i <= count; i++)
        if (kdbrEntityKind(kdbrEntityGet(i)) == 61) local = kdbrEntityGet(i);
    ASSERT_NE(nullptr, local);
    EXPECT_EQ(nullptr, kdbrEntityName(local));
    EXPECT_EQ(nullptr, kdbrEntityLongname(local));
    EXPECT_EQ(byName("main"), kdbrEntityParent(local));
    EXPECT_EQ(6u, kdbrEntityId(local));

    // main has the Call reference and helper its Callby counterpart, so the two flags tell the
    // caller from the callee.
    EXPECT_EQ(1, kdbrEntityFlagTest(byName("main"), KDBR_TEST_CALLS));
    EXPECT_EQ(0, kdbrEntityFlagTest(byName("main"), KDBR_TEST_CALLED));
    EXPECT_EQ(1, kdbrEntityFlagTest(byName("helper"), KDBR_TEST_CALLED));
    EXPECT_EQ(1, kdbrEntityFlagTest(byName("helper"), KDBR_TEST_REFERENCED));
    EXPECT_EQ(1, kdbrEntityFlagTest(byName("helper"), KDBR_TEST_RESOLVED));
    EXPECT_EQ(0, kdbrEntityFlagTest(byName("helper"), 9));
}

TEST_F(Reader, ReferencesDecodeInStoredOrderWithWideFields)
{
    ASSERT_EQ(KDBR_OK, open(tdb::database({sampleFile()})));
    KdbrEntity* helper = byName("helper");
    KdbrReferenceList* list = nullptr;
    uint32_t n = 0;
    ASSERT_EQ(3u, kdbrReferenceList(helper, &list, &n));
    ASSERT_EQ(3u, n);
    KdbrReference* r = kdbrReferenceGet(list, 1);
    EXPECT_EQ(6u, kdbrReferenceKind(r));  // Callby
    EXPECT_EQ(byName("main"), kdbrReferenceEntity(r));
    EXPECT_EQ(4u, kdbrReferenceLine(r));
    EXPECT_EQ(7u, kdbrReferenceColumn(r));
    // The file was written as /src/a.c; the bare name reaches the same entity.
    EXPECT_EQ(kdbrFileLookup("a.c"), kdbrReferenceFile(r));
    r = kdbrReferenceGet(list, 3);
    EXPECT_EQ(31u, kdbrReferenceKind(r));  // Set, lines and columns wider than a byte
    EXPECT_EQ(300u, kdbrReferenceLine(r));
    EXPECT_EQ(70000u, kdbrReferenceColumn(r));
    EXPECT_EQ(byName("g"), kdbrReferenceEntity(r));
    // Positions run from 1 to the count, so 0 and 4 are the nearest misses on either side of a
    // list of three.
    EXPECT_EQ(nullptr, kdbrReferenceGet(list, 0));
    EXPECT_EQ(nullptr, kdbrReferenceGet(list, 4));
    // The list belongs to the caller. The entries taken from it are not used after this.
    kdbrReferenceListFree(list);
}

TEST_F(Reader, MetricsAndInactiveLines)
{
    tdb::File f = sampleFile();
    uint32_t member = f.ent("m", "C::m", nullptr, 89, 0);
    f.funcMetric(member, 10, 9);
    // The blocks are put together by hand so that the project block can carry values chosen here.
    // It has type 4 and an empty key, as it belongs to no file.
    tdb::Bytes db = tdb::header();
    f.blocks(db);
    tdb::block(db, 4, "", tdb::projectData({{7, 3}, {8, 1}, {9, 2}, {13, 42}}));
    ASSERT_EQ(KDBR_OK, open(db));
    KdbrEntity* file = kdbrFileLookup("a.c");
    EXPECT_EQ(42u, kdbrEntityMetric(file, 13));
    EXPECT_EQ(2u, kdbrEntityMetric(file, 9));
    EXPECT_EQ(0u, kdbrEntityMetric(file, 10));  // not a file-part id
    EXPECT_EQ(3u, kdbrEntityMetric(byName("main"), 10));
    EXPECT_EQ(300u, kdbrEntityMetric(byName("helper"), 10));
    EXPECT_EQ(70000u, kdbrEntityMetric(byName("helper"), 13));
    EXPECT_EQ(0u, kdbrEntityMetric(byName("m"), 10));  // member functions have no record
    EXPECT_EQ(0u, kdbrEntityMetric(byName("g"), 13));
    EXPECT_EQ(3u, kdbrProjectMetric(7));
    EXPECT_EQ(42u, kdbrProjectMetric(13));
    // An id that the project block does not list reads as 0, just like a metric with no record.
    EXPECT_EQ(0u, kdbrProjectMetric(0));

    KdbrEntity* g = byName("g");  // any entity of the file will do
    EXPECT_EQ(1, kdbrLineActive(g, 9));
    EXPECT_EQ(0, kdbrLineActive(g, 10));
    EXPECT_EQ(0, kdbrLineActive(g, 12));
    EXPECT_EQ(1, kdbrLineActive(g, 13));
    EXPECT_EQ(0, kdbrLineActive(g, 20));
    EXPECT_EQ(1, kdbrLineActive(g, 21));
    EXPECT_EQ(1, kdbrLineActive(nullptr, 10));
}

TEST_F(Reader, KeyWrittenTwiceKeepsFirstPlaceAndPairsBlocksOfTheSameWrite)
{
    tdb::File a1 = tdb::file("a.c");
    a1.ent("old", "old", nullptr, 57);
    // These lines and the metric belong to the first write of a.c alone. If they showed up after
    // the second write, blocks of two different writes would have been mixed.
    a1.inactive = {{1, 100}};
    a1.fileMetric(13, 11);
    tdb::File b = tdb::file("b.c");
    tdb::File a2 = tdb::file("a.c");
    a2.ent("new", "new", nullptr, 57);  // no metrics, no inactive lines
    Bytes db = tdb::header();
    a1.blocks(db);
    b.blocks(db);
    a2.blocks(db);
    ASSERT_EQ(KDBR_OK, open(db));
    // The second a.c replaces the first and is not added to it: a.c and new from the second write,
    // plus b.c, make three.
    EXPECT_EQ(3u, kdbrEntityCount(nullptr));
    EXPECT_EQ(nullptr, byName("old"));
    EXPECT_NE(nullptr, byName("new"));
    KdbrEntity* a = kdbrFileLookup("a.c");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1u, kdbrEntityId(a));  // at the place of the first write
    // a.c takes ids 1 and 2 at its old place, so b.c gets 3 although the a.c that counts was
    // written after it.
    EXPECT_EQ(3u, kdbrEntityId(kdbrFileLookup("b.c")));
    EXPECT_EQ(0u, kdbrEntityMetric(a, 13));
    EXPECT_EQ(1, kdbrLineActive(a, 50));
}

TEST_F(Reader, BlockOrderWithinAKeyDoesNotMatterAndStrayBlocksAreIgnored)
{
    tdb::File a = tdb::file("a.c");
    uint32_t fn = a.ent("f", "f", nullptr, 57);
    a.ref(1, 13, fn, 2);
    Bytes db = tdb::header();
    // The reference block (type 2) comes before the entity block (type 1) it depends on, so the
    // reader can only resolve it once all blocks of the key are known.
    tdb::block(db, 2, "a.c", a.referenceData());
    // A metric block whose key has no entity block. It must not bring a file into being, hence the
    // count of two below.
    tdb::block(db, 3, "ghost.c", tdb::file("ghost.c").metricData());
    tdb::block(db, 1, "a.c", a.entityData());
    ASSERT_EQ(KDBR_OK, open(db));
    EXPECT_EQ(2u, kdbrEntityCount(nullptr));
    uint32_t n = 0;
    KdbrReferenceList* l = nullptr;
    EXPECT_EQ(1u, kdbrReferenceList(byName("f"), &l, &n));
    kdbrReferenceListFree(l);
    // No project block was written, so the project metric is 0.
    EXPECT_EQ(0u, kdbrProjectMetric(8));
}

TEST_F(Reader, FileLookupPrefersTheExactPathAndComparesExactly)
{
    tdb::File first = tdb::file("/one/x.c");
    tdb::File second = tdb::file("/two/x.c");
    tdb::File upper = tdb::file("/two/Y.c");
    ASSERT_EQ(KDBR_OK, open(tdb::database({first, second, upper})));
    KdbrEntity* one = kdbrFileLookup("/one/x.c");
    KdbrEntity* two = kdbrFileLookup("/two/x.c");
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);
    EXPECT_NE(one, two);
    EXPECT_STREQ("/two/x.c", kdbrEntityLongname(two));
    // The look-up tries the full path first, then the file's name, then the base name of what was
    // asked for. Two files are called x.c, so the last two ways settle on the one written first.
    EXPECT_EQ(one, kdbrFileLookup("x.c"));        // by name: the first file
    EXPECT_EQ(one, kdbrFileLookup("/else/x.c"));  // by base name
    EXPECT_EQ(nullptr, kdbrFileLookup("y.c"));    // letter case counts
    // Neither the path nor the base name X.c matches, as both files are written with a small x.
    EXPECT_EQ(nullptr, kdbrFileLookup("/two/X.c"));
    EXPECT_NE(nullptr, kdbrFileLookup("Y.c"));
}

TEST_F(Reader, LookupNearPicksTheReferenceClosestToThePosition)
{
    tdb::File f = tdb::file("a.c");
    // The file is entity 1 and caller 2, so the two entities named x have ids 3 and 4. The ids are
    // the only way to tell them apart below.
    uint32_t caller = f.ent("caller", "caller", nullptr, 57);
    uint32_t x1 = f.ent("x", "x", nullptr, 61, caller);
    uint32_t x2 = f.ent("x", "x", nullptr, 61, caller);
    f.ref(caller, 35, x1, 10, 4);
    f.ref(caller, 35, x2, 20, 4);
    f.ref(caller, 35, x2, 20, 30);
    f.ref(caller, 35, x1, 20, 9);
    ASSERT_EQ(KDBR_OK, open(tdb::database({f})));
    KdbrEntity* file = kdbrFileLookup("a.c");
    uint32_t line = 99;
    KdbrEntity* e = kdbrEntityLookupNear(file, "x", 11, 1, &line);
    EXPECT_EQ(10u, line);
    EXPECT_EQ(3u, kdbrEntityId(e));
    // Equal lines: the nearer column wins only when strictly nearer.
    e = kdbrEntityLookupNear(file, "x", 20, 28, &line);
    EXPECT_EQ(20u, line);
    EXPECT_EQ(4u, kdbrEntityId(e));
    // Column 8 is 4 away from x2's column 4 but 1 away from x1's column 9, so x1 wins although its
    // reference was added last.
    e = kdbrEntityLookupNear(file, "x", 20, 8, &line);
    EXPECT_EQ(3u, kdbrEntityId(e));
    // Line 0: the first matching record without a reference test.
    e = kdbrEntityLookupNear(file, "x", 0, 0, &line);
    EXPECT_EQ(3u, kdbrEntityId(e));
    EXPECT_EQ(0u, line);
    EXPECT_EQ(nullptr, kdbrEntityLookupNear(file, "nothing", 5, 1, &line));
}

TEST_F(Reader, OpenResultCodes)
{
    EXPECT_EQ(0, kdbrLineActive(nullptr, 1));  // no input
    EXPECT_EQ(KDBR_NOFILE, kdbrSetInput("/nonexistent/dir/x.kdb"));
    // The name stays set and the database reads as an empty one.
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
    // The same call answered 0 at the start of this test. The difference is whether an input is
    // set, not whether its file could be opened.
    EXPECT_EQ(1, kdbrLineActive(nullptr, 1));
    // A database left in use by a writer that was killed opens, and is
    // reported as incomplete.
    Bytes inUse = tdb::database({tdb::file("a.c")});
    // Byte 8 is the last of the nine header bytes and holds the in-use mark.
    inUse[8] = 1;
    EXPECT_EQ(KDBR_OK, open(inUse));
    EXPECT_EQ(1u, kdbrEntityCount(nullptr));
    ASSERT_EQ(1u, kdbrDamageCount());
    EXPECT_NE(nullptr, strstr(kdbrDamageText(1), "incomplete"));
    // Opened straight after the marked database without a reset, so nothing of the earlier one may
    // remain: the count falls back to 0.
    EXPECT_EQ(KDBR_OK, open(tdb::header()));
    EXPECT_EQ(0u, kdbrEntityCount(nullptr));
}

// ---- damaged and truncated databases -----------------------------------------

struct Damage {
    const char* what;
    int openCode;       // what kdbrSetInput answers
    uint32_t entities;  // entity count after a successful open
    bool reported;      // a damaged block is in the damage list
    // Builds the database when the test runs. The test calls it twice, for the reader and for the
    // access layer, so it must return the same bytes each time. A plain function pointer suffices
    // because the lambdas capture nothing.
    Bytes (*make)();
};

// A sound two-file database to cut and forge.
tdb::File damageA()
{
    // Has entity, reference, inactive-line and metric data, so each block type can be damaged in
    // turn. The file is entity 1 and f is 2. The texts and numbers are small, and the fixed
    // offsets used in the table depend on this layout.
    tdb::File a = tdb::file("a.c");
    uint32_t f = a.ent("f", "f", "int", 57);
    a.ref(1, 13, f, 2);
    a.inactive = {{3, 4}};
    a.fileMetric(13, 9);
    a.funcMetric(f, 10, 2);
    return a;
}
// The undamaged neighbour. It brings two entities that must survive whatever happens to a.c, so a
// count of 2 in the table mostly means that a.c's entity block was dropped, and 4 that only some
// other data was lost.
tdb::File damageB()
{
    tdb::File b = tdb::file("b.c");
    uint32_t g = b.ent("g", "g", nullptr, 128);
    b.ref(1, 5, g, 7);
    return b;
}

// The damaged entity block comes last, after b.c, which lets a test count back to it from the end
// of the database.
Bytes withEntity(Bytes data)
{
    Bytes db = tdb::header();
    damageB().blocks(db);
    tdb::block(db, 1, "a.c", data);
    return db;
}

// a.c's Entity block of version 2, whose entities are followed by the
// given list of defaults.
Bytes withDefaults(Bytes list)
{
    // The entities stay sound, so only the appended list can be at fault. It begins with a
    // four-byte count: {0, 0, 0, 3, 2, 1} promises three entries and then has two bytes left, and
    // {0, 0, 0, 1, 9, 1} names entity 9 in a file that has two.
    Bytes data = damageA().entityData();
    data.insert(data.end(), list.begin(), list.end());
    Bytes db = tdb::header();
    damageB().blocks(db);
    tdb::block(db, 1, "a.c", data, 2);
    return db;
}

// Puts one damaged block beside a.c's sound entity block. All four entities must load, since a bad
// reference, metric or inactive block costs only its own data.
Bytes withBlock(uint32_t type, Bytes data)
{
    Bytes db = tdb::header();
    tdb::File a = damageA();
    tdb::block(db, 1, "a.c", a.entityData());
    tdb::block(db, type, "a.c", data);
    damageB().blocks(db);
    return db;
}

const Damage kDamage[] = {
    {"empty file", KDBR_BADFORMAT, 0, false, [] { return Bytes(); }},
    {"cut inside the header", KDBR_DAMAGED, 0, true,
     [] {
         return Bytes{'k', 'd', 'b', 0};
     }},
    {"wrong magic", KDBR_BADFORMAT, 0, false,
     [] {
         Bytes b = tdb::header();
         b[0] = 'x';
         return b;
     }},
    {"wrong version", KDBR_BADFORMAT, 0, false,
     [] {
         Bytes b = tdb::header();
         b[6] = 3;
         return b;
     }},
    {"cut inside a block header", KDBR_DAMAGED, 0, true,
     [] {
         Bytes b = tdb::database({damageA()});
         // The database header takes 9 bytes and a block header 16, so this leaves 10 bytes of the
         // first block header.
         b.resize(9 + 10);
         return b;
     }},
    {"cut inside a key", KDBR_DAMAGED, 0, true,
     [] {
         Bytes b = tdb::database({damageA()});
         // Both headers are whole here and only two bytes of the key remain.
         b.resize(9 + 16 + 2);
         return b;
     }},
    {"key length beyond the file", KDBR_DAMAGED, 0, true,
     [] {
         Bytes b = tdb::database({damageA()});
         // The key length is the last four bytes of the block header, highest byte first, so this
         // makes it more than two billion.
         b[9 + 12] = 0x7f;
         return b;
     }},
    {"cut inside the last data", KDBR_OK, 2, true,
     [] {
         Bytes b = tdb::header();
         damageB().blocks(b);
         tdb::block(b, 1, "a.c", damageA().entityData());
         b.pop_back();
         return b;
     }},
    {"entity data size forged huge", KDBR_OK, 2, true,
     [] {
         Bytes b = withEntity(damageA().entityData());
         // Steps back from the end over the data, the key (three letters and the closing zero, 4
         // bytes) and the 16-byte block header. The header begins with the data size, highest byte
         // first, so the next two lines raise it to about 4 billion.
         size_t at = b.size() - damageA().entityData().size() - 16 - 4;
         b[at] = 0xff;
         b[at + 1] = 0xff;
         return b;
     }},
    {"list of defaults missing", KDBR_OK, 2, true, [] { return withDefaults(Bytes{0, 0}); }},
    {"list of defaults past the block", KDBR_OK, 2, true, [] { return withDefaults(Bytes{0, 0, 0, 3, 2, 1}); }},
    {"default of no entity", KDBR_OK, 2, true, [] { return withDefaults(Bytes{0, 0, 0, 1, 9, 1}); }},
    {"entity head short", KDBR_OK, 2, true,
     [] {
         // Five bytes, where the head of an entity block takes 13: the count, the field widths and
         // the pool size.
         return withEntity(Bytes{0, 0, 0, 1, 1});
     }},
    {"entity width 0", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         d[7] = 0;
         return withEntity(d);
     }},
    {"entity width 5", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         d[4] = 5;
         return withEntity(d);
     }},
    {"entity count too large", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         // Turns the count of 2 into 268435458, far more records than the block can hold.
         d[0] = 0x10;
         return withEntity(d);
     }},
    {"entity count 4G", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         // The largest 32-bit count, 4294967295. A table size multiplied out from it in 32 bits
         // would wrap to a smaller number and could pass a bounds check.
         d[0] = d[1] = d[2] = d[3] = 0xff;
         return withEntity(d);
     }},
    {"pool size too large", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         // Byte 12 is the low byte of the pool size, the last field of the head, so the pool now
         // claims 50 bytes more than the block has.
         d[12] += 50;
         return withEntity(d);
     }},
    {"pool not terminated", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         // The pool ends the block, and its last byte is the zero that closes the last text.
         // Without it, reading that text would run on past the block.
         d.back() = 'x';
         return withEntity(d);
     }},
    {"text offset outside the pool", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         // Records start at byte 13, right after the head, so this changes a field of the first
         // record. The pool of this small file is much shorter than 255 bytes.
         d[13 + 2] = 0xff;
         return withEntity(d);
     }},
    {"parent number out of range", KDBR_OK, 2, true,
     [] {
         Bytes d = damageA().entityData();
         d[13 + 5] = 2;
         return withEntity(d);
     }},
    {"reference offset past the block", KDBR_OK, 4, true,
     [] {
         Bytes d = damageA().entityData();
         Bytes r = damageA().referenceData();
         Bytes db = tdb::header();
         // The bad offset sits in the entity block but concerns only the reference data. The
         // entities still load, so four are expected and not two.
         d[13 + 6] = 0xff;
         tdb::block(db, 1, "a.c", d);
         tdb::block(db, 2, "a.c", r);
         damageB().blocks(db);
         return db;
     }},
    {"reference list without its end", KDBR_OK, 4, true,
     [] {
         Bytes r = damageA().referenceData();
         r.pop_back();
         return withBlock(2, r);
     }},
    {"reference to entity out of range", KDBR_OK, 4, true,
     [] {
         Bytes r = damageA().referenceData();
         // Entity 9 does not exist in a.c, which has two. The number must be checked before it is
         // used to look up an entity.
         r[1] = 9;
         return withBlock(2, r);
     }},
    {"metric widths 0", KDBR_OK, 4, true,
     [] {
         Bytes m = damageA().metricData();
         m[0] = 0;
         return withBlock(3, m);
     }},
    {"metric count forged", KDBR_OK, 4, true,
     [] {
         Bytes m = damageA().metricData();
         m[3] = 200;
         return withBlock(3, m);
     }},
    {"metric function count forged", KDBR_OK, 4, true,
     [] {
         Bytes m = damageA().metricData();
         m[2] = 200;
         return withBlock(3, m);
     }},
    {"metric value width 9", KDBR_OK, 4, true,
     [] {
         Bytes m = damageA().metricData();
         m[5 + 12 * 5 + 1] = 9;
         return withBlock(3, m);
     }},
    {"metric block empty", KDBR_OK, 4, true, [] { return withBlock(3, Bytes()); }},
    {"inactive count forged", KDBR_OK, 4, true,
     [] {
         Bytes i = damageA().inactiveData();
         i[1] = 0x80;
         return withBlock(6, i);
     }},
    {"inactive width 0", KDBR_OK, 4, true,
     [] {
         Bytes i = damageA().inactiveData();
         i[0] = 0;
         return withBlock(6, i);
     }},
    {"inactive cut", KDBR_OK, 4, true,
     [] {
         Bytes i = damageA().inactiveData();
         i.pop_back();
         return withBlock(6, i);
     }},
    {"project width 7", KDBR_OK, 4, true,
     [] {
         // The second argument leaves out the usual project block, so the forged one below is the
         // only one.
         Bytes db = tdb::database({damageA(), damageB()}, false);
         tdb::block(db, 4, "", Bytes{7, 1});
         return db;
     }},
    {"project count forged", KDBR_OK, 4, true,
     [] {
         Bytes db = tdb::database({damageA(), damageB()}, false);
         // Width 1 and a count of 9, followed by the bytes of a single id and value pair.
         tdb::block(db, 4, "", Bytes{1, 9, 7, 0});
         return db;
     }},
    // Every block whole, but not what a complete run leaves: the reader has
    // nothing to isolate, so only the damage list tells.
    {"sound", KDBR_OK, 4, false,
     [] {
         return tdb::database({damageA(), damageB()});
     }},
    {"header only", KDBR_OK, 0, true, [] { return tdb::header(); }},
    {"cut at a block boundary", KDBR_OK, 4, true,
     [] {
         // A complete run ends with the project block. Without it every block present is readable
         // and all four entities load, yet the database is reported.
         return tdb::database({damageA(), damageB()}, false);
     }},
    {"cut after the first file", KDBR_OK, 2, true, [] { return tdb::database({damageA()}, false); }},
    {"unknown block type", KDBR_OK, 4, true,
     [] {
         Bytes db = tdb::database({damageA()}, false);
         // Type 9 is unknown to the reader. It has to be stepped over by its size so that b.c
         // behind it still loads.
         tdb::block(db, 9, "a.c", Bytes{1, 2, 3});
         damageB().blocks(db);
         tdb::block(db, 4, "", tdb::projectData({{8, 2}}));
         return db;
     }},
    {"last data size past the end", KDBR_OK, 4, true,
     [] {
         Bytes db = tdb::database({damageA(), damageB()});
         // Counted from the end, the project block is 22 bytes of data, 1 byte for its empty key
         // and a 16-byte header. Offset 3 is the low byte of the data size, so the block now
         // claims one byte more than the file has.
         db[db.size() - 22 - 1 - 16 + 3] += 1;
         return db;
     }},
    {"blocks after the project block", KDBR_OK, 4, true,
     [] {
         // The project block is already written when b.c's blocks follow it. They load, but the
         // database no longer ends the way a complete run leaves it.
         Bytes db = tdb::database({damageA()});
         damageB().blocks(db);
         return db;
     }},
    {"in use", KDBR_OK, 4, true,
     [] {
         Bytes db = tdb::database({damageA(), damageB()});
         db[8] = 1;
         return db;
     }},
};

// Reader already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class ReaderDamage : public Reader, public ::testing::WithParamInterface<Damage> {};

TEST_P(ReaderDamage, IsRejectedOrIsolatedWithoutReadingOutOfBounds)
{
    const Damage& d = GetParam();
    int rc = open(d.make());
    ASSERT_EQ(d.openCode, rc) << d.what;
    // The check made at open finds all the damage that any query below
    // could come upon, and says so in the message every program gives.
    uint32_t atOpen = kdbrCheck();
    // Holds for each row: a file with the wrong magic or version is refused at open but not listed
    // as damaged, while a readable but incomplete one is listed.
    EXPECT_EQ(d.reported, atOpen > 0) << d.what;
    std::string message = kdbrDamageMessage("x.kdb");
    if (atOpen) {
        EXPECT_EQ(0u, message.find("database is damaged: x.kdb\n  damaged ")) << d.what << ": " << message;
    } else {
        EXPECT_EQ("", message) << d.what;
    }
    // Every query runs over whatever loaded; none may read outside a block.
    uint32_t n = kdbrEntityCount(nullptr);
    EXPECT_EQ(d.entities, n) << d.what;
    for (uint32_t i = 1; i <= n; i++) {
        KdbrEntity* e = kdbrEntityGet(i);
        KdbrReferenceList* l = nullptr;
        uint32_t c = kdbrReferenceList(e, &l, nullptr);
        // The results are dropped on purpose. The calls only need to decode each reference, which
        // is where a bad offset or number would lead outside the block.
        for (uint32_t k = 1; k <= c; k++) kdbrReferenceEntity(kdbrReferenceGet(l, k));
        kdbrReferenceListFree(l);
        for (uint32_t id = 0; id < 17; id++) kdbrEntityMetric(e, id);
        kdbrLineActive(e, 3);
        kdbrEntityLookupNear(e, "f", 2, 1, nullptr);
    }
    for (uint32_t id = 0; id < 17; id++) kdbrProjectMetric(id);
    // The queries must not add to the list: damage found only now would have been missing from the
    // message given at open.
    EXPECT_EQ(atOpen, kdbrDamageCount()) << d.what;
    if (kdbrDamageCount()) {
        EXPECT_NE(nullptr, kdbrDamageText(1));
    }
    // The damaged data reads as absent: metric 0, every line active.
    if (rc == KDBR_OK && d.entities == 4) {
        KdbrEntity* a = kdbrFileLookup("a.c");
        ASSERT_NE(nullptr, a) << d.what;
        // The value is 9 where a.c's metric block is present and sound, and 0 where it was
        // rejected or not written. Anything else would have been read from damaged bytes.
        uint32_t m = kdbrEntityMetric(a, 13);
        EXPECT_TRUE(m == 0 || m == 9) << d.what;
    }
    // The access layer's open, which every program uses, refuses what is
    // not a database and reports what is damaged.
    kdbrReset();
    std::string kdb = tmp.path() + ".kdb";  // the name pwDbOpen opens
    ASSERT_TRUE(tdb::TempFile::writeAt(kdb, d.make()));
    // The format is tested first, since such a file is refused outright. Of the rest, reported
    // damage gives PW_DAMAGED even where the reader itself answered KDBR_OK, as for the row marked
    // in use.
    int expected = d.openCode == KDBR_BADFORMAT ? PW_BADFORMAT : d.reported ? PW_DAMAGED : PW_OK;
    EXPECT_EQ(expected, pwDbOpen(kdb.c_str(), nullptr, nullptr)) << d.what;
    pwDbClose();
    // This second file was written through the static writeAt and is not tmp's own, so the test
    // removes it itself once the database is closed.
    unlink(kdb.c_str());
}

// Makes one test of each row, so a new kind of damage needs only a new row in kDamage.
INSTANTIATE_TEST_SUITE_P(Table, ReaderDamage, ::testing::ValuesIn(kDamage));

}  // namespace
