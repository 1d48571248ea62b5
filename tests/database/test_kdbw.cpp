/*
 * Drives the database writer through its recording calls and compares the file it leaves with
 * bytes or decoded lines worked out by hand. A run names an output, begins a file, adds entities,
 * references and inactive regions, ends the file, then closes; the file's blocks go out at its end
 * and the project totals at the close. The output appears at its name once the run is closed or
 * reset, so the tests read it back after that point. The writer and the metric collector keep
 * state between calls, which is why the fixture resets both after a test.
 */
#include "analyzer/met.h"
#include "database/kdbrf.h"
#include "database/kdbw.h"
#include "tests/database/support/kdbtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Kdbw : public ::testing::Test {
protected:
    void SetUp() override { kdbtestWriterStart(); }
    void TearDown() override
    {
        // A reset publishes an output that a test left open, so it must run while dir still
        // exists; members are destroyed after TearDown returns.
        kdbwReset();
        metReset();
    }
    KdbtestDir dir;
};

// Elements are cut to their low 8 bits, so a value above 255 has to be spelled out byte by byte,
// high byte first: 300 is written 1, 44 because 1 * 256 + 44 = 300.
KdbtestBytes bytesOf(std::initializer_list<unsigned> list)
{
    KdbtestBytes out;
    for (unsigned b : list) out.push_back(static_cast<unsigned char>(b));
    return out;
}

// The result includes the terminating NUL: "one.c" gives 6 bytes and "" gives 1. The text offsets
// and pool sizes expected below count on that.
KdbtestBytes textBytes(const char* text)
{
    KdbtestBytes out;
    kdbtestPutText(out, text);
    return out;
}

void append(KdbtestBytes& out, const KdbtestBytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Builds the data of the project block, written when the database closes. Four values are stored
// as pairs of a 1-byte id and a 4-byte number, so the data is 2 + 4 * 5 = 22 bytes whatever the
// totals are.
KdbtestBytes projectBlockData(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines)
{
    KdbtestBytes d = bytesOf({1, 4});
    const uint32_t values[] = {classes, files, functions, lines};
    const unsigned ids[] = {7, 8, 9, 13};
    for (int i = 0; i < 4; ++i) {
        d.push_back(static_cast<unsigned char>(ids[i]));
        kdbtestPut(d, values[i], 4);
    }
    return d;
}

// Both arguments are evaluated again for the message when the comparison fails, so a
// kdbtestReadFile call passed here then reads the file a second time.
#define EXPECT_BYTES(expect, got)                                                                                      \
    EXPECT_EQ(expect, got) << "expected:\n" << kdbtestDecodeText(expect) << "got:\n" << kdbtestDecodeText(got)

TEST_F(Kdbw, OneFileWithOnlyItsFileEntity)
{
    std::string path = dir.file("one.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    KdbwEntity* file = kdbwFileBegin("src/one.c", KDB_ENT_CODE_FILE);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(0, kdbwClose());

    KdbtestBytes expect = kdbtestHeader(0);
    // Text offsets count from 1, which leaves 0 for a missing text. "one.c" with its NUL fills 1
    // to 6, so the long name starts at 7, and the pool is 6 + 10 = 16 bytes.
    KdbtestBytes entity = bytesOf({0, 0, 0, 1,     // N
                                   1, 1, 1, 1, 1,  // w_kind w_flags w_refoff w_line w_col
                                   0, 0, 0, 16,    // P
                                   // Code File, no flags, name 1, long name 7, no type, no parent, refs at 0
                                   53, 0, 1, 7, 0, 0, 0});
    append(entity, textBytes("one.c"));
    append(entity, textBytes("src/one.c"));
    kdbtestPutBlock(expect, 1, "src/one.c", entity);
    kdbtestPutBlock(expect, 2, "src/one.c", bytesOf({0}));
    kdbtestPutBlock(expect, 4, "", projectBlockData(0, 0, 0, 0));
    EXPECT_BYTES(expect, kdbtestReadFile(path));
}

// One file exercising every block type: 2-byte lines, an empty text next to
// a missing one, a Call and an Inactive Call with their summary flags, a
// Metric block whose function values need 2 bytes, and inactive regions.
TEST_F(Kdbw, FullFileMatchesGoldenBytes)
{
    std::string path = dir.file("two.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));

    // Metrics are collected before the writer's file is begun. The records returned here are
    // handed over later, the file's to kdbwFileEnd and a function's to kdbwEntityAdd, which ties
    // the numbers to the entities.
    metClass("K");
    uint32_t fileRecord = metFile();
    metLine(1, 0, 1);
    metLine(2, 1, 0);
    metLine(3, 0, 1);
    metControl(3, MET_CONTROL_IF);
    metLine(4, 0, 1);
    uint32_t mainRecord = metFunction(1, 4, "main");
    uint32_t helperRecord = metFunction(5, 304, "helper");
    metFileEnd("src/two.c");

    KdbwEntity* file = kdbwFileBegin("src/two.c", KDB_ENT_CODE_FILE);
    KdbwEntity* fmain = kdbwEntityAdd("main", nullptr, "int", KDB_ENT_FUNCTION, nullptr, mainRecord);
    // The empty long name must stay distinct from main's missing one: "" takes a pool byte and has
    // an offset, nullptr is stored as offset 0.
    KdbwEntity* helper = kdbwEntityAdd("helper", "", nullptr, KDB_ENT_STATIC_FUNCTION, nullptr, helperRecord);
    KdbwEntity* debug = kdbwEntityAdd("debug", nullptr, nullptr, KDB_ENT_UNRESOLVED_FUNCTION, nullptr, 0);
    KdbwEntity* x = kdbwEntityAdd("x", nullptr, "int", KDB_ENT_LOCAL_OBJECT, fmain, 0);
    KdbwEntity* unnamed = kdbwEntityAdd(nullptr, nullptr, nullptr, KDB_ENT_UNNAMED_CLASS_TYPE, nullptr, 0);
    ASSERT_TRUE(file && fmain && helper && debug && x && unnamed);
    kdbwReferenceAdd(fmain, KDB_REF_CALL, kdbKindReverse(KDB_REF_CALL), helper, 3, 5);
    kdbwReferenceAdd(fmain, KDB_REF_INACTIVE_CALL, kdbKindReverse(KDB_REF_INACTIVE_CALL), debug, 300, 9);
    kdbwReferenceAdd(file, KDB_REF_DEFINE, KDB_REF_DEFINEIN, fmain, 1, 5);
    kdbwReferenceAdd(fmain, KDB_REF_SET, KDB_REF_SETBY, x, 4, 3);
    kdbwInactiveAdd(10, 20);
    kdbwInactiveAdd(250, 300);
    EXPECT_EQ(0, kdbwFileEnd(fileRecord));
    EXPECT_EQ(0, kdbwClose());

    KdbtestBytes expect = kdbtestHeader(0);

    KdbtestBytes entity = bytesOf({0, 0, 0, 6, 1, 1, 1, 2, 1, 0, 0, 0, 45});
    append(entity, bytesOf({
                       //kind flags name long type parent refoff
                       53,  0x00, 1,  7,  0,  0, 0,   // file
                       57,  0x01, 17, 0,  22, 0, 6,   // main: calls
                       95,  0x42, 26, 33, 0,  0, 27,  // helper: called, referenced; long name ""
                       128, 0x02, 34, 0,  0,  0, 33,  // debug: called only (by an inactive call)
                       61,  0x40, 40, 0,  42, 2, 39,  // x: referenced, parent main
                       109, 0x00, 0,  0,  0,  0, 45,  // unnamed: three NULL texts
                   }));
    for (const char* text : {"two.c", "src/two.c", "main", "int", "helper", "", "debug", "x", "int"})
        append(entity, textBytes(text));
    kdbtestPutBlock(expect, 1, "src/two.c", entity);

    // A list ends with a 0 kind byte, and an entity's refoff is where its list starts. The file
    // has one 5-byte reference and its end byte, so main starts at 6; main has four, 4 * 5 + 1 =
    // 21 bytes, so helper starts at 27.
    kdbtestPutBlock(expect, 2, "src/two.c",
                    bytesOf({
                        // kind other line(2) col
                        13, 2, 0, 1, 5, 0, 5, 3, 0, 3, 5,  17, 4, 1,  44, 9, 14, 1, 0, 1, 5, 31, 5,
                        0,  4, 3, 0, 6, 2, 0, 3, 5, 0, 18, 2,  1, 44, 9,  0, 32, 2, 0, 4, 3, 0,  0,
                    }));

    KdbtestBytes metric = bytesOf({1, 1, 2, 12, 7});
    const uint32_t fileValues[][2] = {{0, 2}, {1, 2}, {2, 2},    {3, 152},  {4, 150}, {5, 2},
                                      {6, 1}, {9, 2}, {13, 304}, {14, 300}, {15, 3},  {16, 1}};
    for (const auto& v : fileValues) {
        metric.push_back(static_cast<unsigned char>(v[0]));
        kdbtestPut(metric, v[1], 4);
    }
    // Pairs of a metric id and the byte width of its function values. Metrics 13 and 14 are 2
    // bytes wide because of helper's 300, the others 1, so a function row takes 1 + 5 * 1 + 2 * 2
    // = 10 bytes, its entity number first.
    append(metric, bytesOf({10, 1, 11, 1, 12, 1, 13, 2, 14, 2, 15, 1, 16, 1}));
    append(metric, bytesOf({2, 2, 2, 2, 0, 4, 0, 0, 3, 1}));    // main
    append(metric, bytesOf({3, 1, 1, 1, 1, 44, 1, 44, 0, 0}));  // helper
    kdbtestPutBlock(expect, 3, "src/two.c", metric);

    // The leading 2 is the byte width of a line number, followed by a 4-byte count of regions and
    // then their line pairs. 300 forces the width, so 10 is written 0, 10.
    kdbtestPutBlock(expect, 6, "src/two.c", bytesOf({2, 0, 0, 0, 2, 0, 10, 0, 20, 0, 250, 1, 44}));
    kdbtestPutBlock(expect, 4, "", projectBlockData(1, 1, 2, 304));

    EXPECT_BYTES(expect, kdbtestReadFile(path));
}

TEST_F(Kdbw, DecoderReadsWhatTheWriterWrote)
{
    std::string path = dir.file("wide.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    KdbwEntity* file = kdbwFileBegin("w.c", KDB_ENT_HEADER_FILE);
    KdbwEntity* parent = file;
    // 300 entities need 2-byte entity numbers.
    for (int i = 2; i <= 300; ++i) parent = kdbwEntityAdd("e", "e", nullptr, KDB_ENT_GLOBAL_OBJECT, parent, 0);
    kdbwReferenceAdd(file, KDB_REF_USE, KDB_REF_USEBY, parent, 70000, 300);
    EXPECT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(0, kdbwClose());

    std::vector<std::string> lines = kdbtestDecodeFile(path);
    ASSERT_GE(lines.size(), 304u);
    EXPECT_EQ("header kdb 0 0 0 version=2 0 inuse=0", lines[0]);
    // 13 bytes of head, 300 rows of 12 bytes and a pool of 1204 make 4817. The pool holds 8 bytes
    // for the two texts of the file and 299 * 4 for the other entities.
    EXPECT_EQ("block Entity version=1 size=4817 key=\"w.c\"", lines[1]);
    EXPECT_EQ("  head n=300 kind=1 flags=1 refoff=2 line=3 col=2 pool=1204", lines[2]);
    EXPECT_EQ("  entity 1 kind=59 flags=0 name=\"w.c\" long=\"w.c\" type=NULL parent=0 refoff=0", lines[3]);
    // The list of entity 1 takes 8 + 1 bytes and the 298 empty ones between take 1 each, so the
    // last list starts at 9 + 298 = 307.
    EXPECT_EQ("  entity 300 kind=58 flags=64 name=\"e\" long=\"e\" type=NULL parent=299 refoff=307", lines[302]);
    EXPECT_EQ("block Reference version=1 size=316 key=\"w.c\"", lines[303]);
    EXPECT_EQ("  refs of 1: 35->300@70000:300", lines[304]);
    for (const std::string& line : lines) EXPECT_EQ(std::string::npos, line.find("error")) << line;
}

TEST_F(Kdbw, RecordingStates)
{
    // Nothing is recorded outside a file.
    EXPECT_EQ(nullptr, kdbwEntityAdd("a", "a", nullptr, KDB_ENT_MACRO, nullptr, 0));
    kdbwInactiveAdd(1, 2);
    EXPECT_EQ(0, kdbwFileEnd(0));

    std::string path = dir.file("s.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    KdbwEntity* first = kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    ASSERT_NE(nullptr, first);
    // A second begin is refused while a file is open, and the open file keeps recording: M below
    // still goes to a.c as entity 2.
    EXPECT_EQ(nullptr, kdbwFileBegin("b.c", KDB_ENT_CODE_FILE));
    KdbwEntity* m = kdbwEntityAdd("M", nullptr, nullptr, KDB_ENT_MACRO, nullptr, 0);
    kdbwReferenceAdd(first, KDB_REF_USE, KDB_REF_USEBY, nullptr, 1, 1);
    kdbwReferenceAdd(nullptr, KDB_REF_USE, KDB_REF_USEBY, m, 1, 1);
    EXPECT_EQ(0, kdbwFileEnd(0));
    // Close then reset writes one MetricProject block only.
    EXPECT_EQ(0, kdbwClose());
    kdbwReset();
    EXPECT_EQ(0, kdbwClose());

    std::vector<std::string> lines = kdbtestDecodeFile(path);
    std::vector<std::string> blocks;
    for (const std::string& line : lines)
        if (line.compare(0, 6, "block ") == 0) blocks.push_back(line.substr(6, line.find(' ', 6) - 6));
    EXPECT_EQ((std::vector<std::string>{"Entity", "Reference", "MetricProject"}), blocks);
    // The first file was kept, with no references (the bad adds did nothing).
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "  refs of 2:"));
    EXPECT_NE(lines.end(),
              std::find(lines.begin(), lines.end(),
                        "  entity 1 kind=53 flags=0 name=\"a.c\" long=\"a.c\" type=NULL parent=0 refoff=0"));
}

TEST_F(Kdbw, ResetDropsTheFileAndClosesTheDatabase)
{
    std::string path = dir.file("r.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    EXPECT_TRUE(kdbtestReadFile(path).empty());  // not at its name before the close
    // The begun file was not ended, so the reset drops it; the database itself is still finished
    // and published with zero totals.
    kdbwReset();
    KdbtestBytes expect = kdbtestHeader(0);
    kdbtestPutBlock(expect, 4, "", projectBlockData(0, 0, 0, 0));
    EXPECT_BYTES(expect, kdbtestReadFile(path));
    // The output is forgotten: a new file is recorded but written nowhere.
    ASSERT_NE(nullptr, kdbwFileBegin("b.c", KDB_ENT_CODE_FILE));
    EXPECT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(0, kdbwClose());
    EXPECT_BYTES(expect, kdbtestReadFile(path));
}

TEST_F(Kdbw, OutputFailuresAndNoOutput)
{
    EXPECT_EQ(5, kdbwSetOutput(dir.file("missing/x.kdb").c_str()));
    ASSERT_NE(nullptr, kdbwFileBegin("a.c", KDB_ENT_CODE_FILE));
    EXPECT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(0, kdbwClose());

    EXPECT_EQ(0, kdbwSetOutput(nullptr));
    ASSERT_NE(nullptr, kdbwFileBegin("a.c", KDB_ENT_CODE_FILE));
    EXPECT_EQ(0, kdbwFileEnd(0));
    EXPECT_EQ(0, kdbwClose());

    // A new output replaces an open one, which is closed with its project block.
    std::string first = dir.file("first.kdb");
    std::string second = dir.file("second.kdb");
    ASSERT_EQ(0, kdbwSetOutput(first.c_str()));
    ASSERT_EQ(0, kdbwSetOutput(second.c_str()));
    KdbtestBytes closed = kdbtestHeader(0);
    kdbtestPutBlock(closed, 4, "", projectBlockData(0, 0, 0, 0));
    EXPECT_BYTES(closed, kdbtestReadFile(first));
    EXPECT_TRUE(kdbtestReadFile(second).empty());

    // A link planted at the database name is refused; it and its target
    // stay as they were.
    kdbwReset();
    EXPECT_BYTES(closed, kdbtestReadFile(second));
    std::string link = dir.file("link.kdb");
    ASSERT_EQ(0, symlink(first.c_str(), link.c_str()));
    EXPECT_EQ(5, kdbwSetOutput(link.c_str()));
    EXPECT_EQ(0, kdbwClose());
    EXPECT_BYTES(closed, kdbtestReadFile(first));
    struct stat st;
    // lstat looks at the link itself; stat would follow it and report on its target.
    ASSERT_EQ(0, lstat(link.c_str(), &st));
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A discarded run leaves the database at its name as it was.
    ASSERT_EQ(0, kdbwSetOutput(second.c_str()));
    ASSERT_NE(nullptr, kdbwFileBegin("d.c", KDB_ENT_CODE_FILE));
    kdbwDiscard();
    EXPECT_EQ(0, kdbwClose());
    kdbwReset();
    EXPECT_BYTES(closed, kdbtestReadFile(second));
}

// A file whose blocks cannot be appended is reported to the caller, and the
// run that lost it leaves the database at its name as it was.
TEST_F(Kdbw, FailedAppendIsReportedAndKeepsTheOldDatabase)
{
    std::string path = dir.file("f.kdb");
    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    ASSERT_EQ(0, kdbwFileEnd(0));
    ASSERT_EQ(0, kdbwClose());
    KdbtestBytes before = kdbtestReadFile(path);

    ASSERT_EQ(0, kdbwSetOutput(path.c_str()));
    kdbwFileBegin("a.c", KDB_ENT_CODE_FILE);
    ASSERT_EQ(0, kdbwFileEnd(0));
    kdbwFileBegin("big.c", KDB_ENT_CODE_FILE);
    for (int i = 0; i < 200; ++i)
        kdbwEntityAdd("a fairly long entity name", "and its long name", "type", KDB_ENT_MACRO, nullptr, 0);

    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error the writer can report.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Lowering just the soft limit allows it to be raised again afterwards. The margin lets the
    // blocks of a.c fit while those of big.c, with 9800 bytes of text, do not.
    limited.rlim_cur = before.size() + 200;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));
    int rc = kdbwFileEnd(0);
    // Restored before the checks, since the limit holds for the whole process and would also hit
    // test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(5, rc);
    // The close reports the lost file once, for callers that only look there.
    EXPECT_EQ(5, kdbwClose());
    EXPECT_EQ(0, kdbwClose());
    EXPECT_EQ(before, kdbtestReadFile(path));
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().filename() != "" ? 1 : 0;
    EXPECT_EQ(1u, files);  // no temporary file left behind
    KdbrfFile* db = nullptr;
    ASSERT_EQ(6, kdbrfFileOpen(path.c_str(), &db, 1));
    kdbrfFileClose(db);
}

}  // namespace
