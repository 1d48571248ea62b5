/*
 * Checks the line and complexity counts kept per function, file and project by making the calls a
 * parser would make and reading the results back. A test opens a file with metFile, reports its
 * lines and control tokens, closes functions with metFunction and the file with metFileEnd, then
 * reads values by record number. What belongs to a function is decided by its line range, so the
 * tests report lines and controls before closing it. The counters are shared by the whole process,
 * which is why the fixture resets them around each test.
 */
#include "analyzer/met.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Met : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Switched on before the rest: while off, metFile and metFunction return 0 and record
        // nothing.
        metSetEnabled(1);
        metInit();
        metReset();
        metBegin();
    }
    void TearDown() override
    {
        // Switched on again so that a test which turns the metrics off cannot leave them off for
        // the next one.
        metSetEnabled(1);
        metReset();
    }
    // Marks a line that has code and no comment; the second argument of metLine is the comment
    // flag, the third the code flag.
    static void code(uint32_t line) { metLine(line, 0, 1); }
};

struct Cyclo {
    uint32_t cyclomatic, modified, strict;
};

Cyclo cycloOf(uint32_t record)
{
    return {metValue(record, KDB_METRIC_CYCLOMATIC), metValue(record, KDB_METRIC_CYCLOMATIC_MODIFIED),
            metValue(record, KDB_METRIC_CYCLOMATIC_STRICT)};
}

// Each control token adds to the three complexities as follows; do and "?"
// add nothing (a do loop's while counts as a while).
TEST_F(Met, ControlTokensPerComplexity)
{
    // A function starts at 1 in all three. A switch adds only to modified and a case only to the
    // other two, so a switch with three cases gives 1+3=4, 1+1=2 and 1+3=4. && and || add only to
    // strict: an if with && gives 2, 2 and 3.
    struct Case {
        const char* body;
        std::vector<int> controls;
        Cyclo expect;
    } cases[] = {
        {"{ if (a && b) x(); }", {MET_CONTROL_IF, MET_CONTROL_AND}, {2, 2, 3}},
        {"switch with three cases",
         {MET_CONTROL_SWITCH, MET_CONTROL_CASE, MET_CONTROL_CASE, MET_CONTROL_CASE},
         {4, 2, 4}},
        {"do { } while (x);", {MET_CONTROL_DO, MET_CONTROL_WHILE}, {2, 2, 2}},
        {"for and ||", {MET_CONTROL_FOR, MET_CONTROL_OR}, {2, 2, 3}},
        {"nothing", {}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Opening a file drops the controls of the previous case and starts the record numbers at
        // 1 again.
        ASSERT_EQ(1u, metFile());
        code(1);
        for (int kind : c.controls) metControl(1, kind);
        uint32_t fn = metFunction(1, 1, "f");
        ASSERT_NE(0u, fn);
        Cyclo got = cycloOf(fn);
        EXPECT_EQ(c.expect.cyclomatic, got.cyclomatic) << c.body;
        EXPECT_EQ(c.expect.modified, got.modified) << c.body;
        EXPECT_EQ(c.expect.strict, got.strict) << c.body;
        EXPECT_EQ(1u, metValue(fn, KDB_METRIC_LINES)) << c.body;
    }
}

TEST_F(Met, LineKindsOfFunctionAndFile)
{
    uint32_t file = metFile();
    metLine(1, 1, 0);  // comment only
    code(2);           // function name
    metLine(3, 1, 1);  // code and comment
    // line 4 empty: never reported
    code(5);           // closing brace
    metLine(6, 0, 0);  // blank line reported as such
    metControl(3, MET_CONTROL_WHILE);
    uint32_t fn = metFunction(2, 5, "f");
    EXPECT_EQ(4u, metValue(fn, KDB_METRIC_LINES));
    EXPECT_EQ(1u, metValue(fn, KDB_METRIC_LINES_BLANK));
    EXPECT_EQ(3u, metValue(fn, KDB_METRIC_LINES_CODE));
    EXPECT_EQ(1u, metValue(fn, KDB_METRIC_LINES_COMMENT));
    EXPECT_EQ(2u, metValue(fn, KDB_METRIC_CYCLOMATIC));
    metFileEnd("a.c");

    EXPECT_EQ(6u, metValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(2u, metValue(file, KDB_METRIC_LINES_BLANK));
    EXPECT_EQ(3u, metValue(file, KDB_METRIC_LINES_CODE));
    EXPECT_EQ(2u, metValue(file, KDB_METRIC_LINES_COMMENT));
    EXPECT_EQ(1u, metValue(file, KDB_METRIC_COUNT_FUNCTIONS));
    EXPECT_EQ(4u, metValue(file, KDB_METRIC_AVG_LINES));
    EXPECT_EQ(2u, metValue(file, KDB_METRIC_AVG_CYCLOMATIC));
}

TEST_F(Met, AveragesRoundHalvesUpAndMaximaComeFromFunctions)
{
    uint32_t file = metFile();
    for (uint32_t line = 1; line <= 10; ++line) code(line);
    uint32_t f1 = metFunction(1, 2, "one");  // cyclomatic 1, lines 2
    metControl(4, MET_CONTROL_IF);
    uint32_t f2 = metFunction(3, 7, "two");  // cyclomatic 2, lines 5
    EXPECT_EQ(1u, metValue(f1, KDB_METRIC_CYCLOMATIC));
    EXPECT_EQ(2u, metValue(f2, KDB_METRIC_CYCLOMATIC));
    metFileEnd("a.c");

    EXPECT_EQ(2u, metValue(file, KDB_METRIC_AVG_CYCLOMATIC));  // 1.5
    EXPECT_EQ(4u, metValue(file, KDB_METRIC_AVG_LINES));       // 3.5
    EXPECT_EQ(4u, metValue(file, KDB_METRIC_AVG_LINES_CODE));
    EXPECT_EQ(0u, metValue(file, KDB_METRIC_AVG_LINES_COMMENT));
    EXPECT_EQ(2u, metValue(file, KDB_METRIC_COUNT_FUNCTIONS));
    EXPECT_EQ(2u, metMaxValue(file, KDB_METRIC_CYCLOMATIC));
    EXPECT_EQ(5u, metMaxValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(5u, metMaxValue(file, KDB_METRIC_LINES_CODE));
    // The companion holds copies of the file's averages and function count.
    EXPECT_EQ(2u, metMaxValue(file, KDB_METRIC_AVG_CYCLOMATIC));
    EXPECT_EQ(4u, metMaxValue(file, KDB_METRIC_AVG_LINES));
    EXPECT_EQ(2u, metMaxValue(file, KDB_METRIC_COUNT_FUNCTIONS));
    EXPECT_EQ(0u, metMaxValue(f1, KDB_METRIC_CYCLOMATIC));  // not a file record
}

TEST_F(Met, FileWithoutFunctions)
{
    uint32_t file = metFile();
    code(1);
    metLine(2, 1, 0);
    metFileEnd("h.h");
    for (int id = 0; id <= 6; ++id) EXPECT_EQ(0u, metValue(file, id)) << id;
    EXPECT_EQ(0u, metValue(file, KDB_METRIC_COUNT_FUNCTIONS));
    EXPECT_EQ(2u, metValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(0u, metMaxValue(file, KDB_METRIC_CYCLOMATIC));
}

// A body cut off by the end of input reports a last line before its first:
// the highest line seen stands in, so the count cannot wrap around.
TEST_F(Met, CutOffFunctionUsesHighestLine)
{
    uint32_t file = metFile();
    for (uint32_t line = 1; line <= 9; ++line) code(line);
    uint32_t fn = metFunction(4, 0, "cut");
    EXPECT_EQ(6u, metValue(fn, KDB_METRIC_LINES));
    EXPECT_EQ(6u, metValue(fn, KDB_METRIC_LINES_CODE));
    // Nothing seen at or after the first line: the function is its first line.
    uint32_t late = metFunction(20, 3, "late");
    EXPECT_EQ(1u, metValue(late, KDB_METRIC_LINES));
    metFileEnd("a.c");
    // The first line of the late function, 20, raises the file's count above 9, the highest line
    // given by metLine.
    EXPECT_EQ(20u, metValue(file, KDB_METRIC_LINES));
    // An unsigned 3-20+1 would be near 4 billion and would show up here as the maximum.
    EXPECT_LT(metMaxValue(file, KDB_METRIC_LINES), 100u);
}

TEST_F(Met, FileLinesAreTheHighestLineGivenByAnyOperation)
{
    uint32_t file = metFile();
    code(3);
    metControl(7, MET_CONTROL_IF);
    metFileEnd("a.c");
    EXPECT_EQ(7u, metValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(6u, metValue(file, KDB_METRIC_LINES_BLANK));  // a control alone marks no line

    file = metFile();
    code(2);
    metFunction(1, 12, "f");
    metFileEnd("b.c");
    EXPECT_EQ(12u, metValue(file, KDB_METRIC_LINES));
}

TEST_F(Met, NewFileClearsLinesControlsAndRecords)
{
    uint32_t file = metFile();
    for (uint32_t line = 1; line <= 5000; ++line) {
        code(line);
        metControl(line, MET_CONTROL_IF);
    }
    uint32_t fn = metFunction(1, 5000, "big");
    EXPECT_EQ(5001u, metValue(fn, KDB_METRIC_CYCLOMATIC));
    metFileEnd("big.c");
    EXPECT_EQ(5000u, metValue(file, KDB_METRIC_LINES_CODE));

    EXPECT_EQ(1u, metFile());  // record numbers restart
    EXPECT_EQ(0u, metValue(fn, KDB_METRIC_CYCLOMATIC));
    metLine(3, 0, 0);
    uint32_t fresh = metFunction(1, 3, "small");
    EXPECT_EQ(fn, fresh);
    EXPECT_EQ(1u, metValue(fresh, KDB_METRIC_CYCLOMATIC));
    EXPECT_EQ(3u, metValue(fresh, KDB_METRIC_LINES_BLANK));
    metFileEnd("small.c");
    EXPECT_EQ(3u, metValue(1, KDB_METRIC_LINES));
}

TEST_F(Met, ProjectValues)
{
    metClass("A");
    metFile();
    code(10);
    metFunction(1, 2, "f");
    metFunction(3, 4, "g");
    metFileEnd("a.c");
    metClass("B");
    metFile();
    code(5);
    metFunction(1, 2, "h");
    metFileEnd("b.c");
    EXPECT_EQ(2u, metProjectValue(KDB_METRIC_COUNT_CLASSES));
    EXPECT_EQ(2u, metProjectValue(KDB_METRIC_COUNT_FILES));
    EXPECT_EQ(3u, metProjectValue(KDB_METRIC_COUNT_FUNCTIONS));
    // File lines are summed, 10+5=15, while complexity keeps no project total and reads 0.
    EXPECT_EQ(15u, metProjectValue(KDB_METRIC_LINES));
    EXPECT_EQ(0u, metProjectValue(KDB_METRIC_CYCLOMATIC));
    metBegin();
    EXPECT_EQ(0u, metProjectValue(KDB_METRIC_COUNT_FILES));
    EXPECT_EQ(0u, metProjectValue(KDB_METRIC_LINES));
}

TEST_F(Met, OutOfRangeAndDisabled)
{
    EXPECT_EQ(0u, metFunction(1, 2, "no file yet"));
    uint32_t file = metFile();
    code(1);
    metFileEnd("a.c");
    EXPECT_EQ(0u, metValue(0, KDB_METRIC_LINES));
    EXPECT_EQ(0u, metValue(99, KDB_METRIC_LINES));
    EXPECT_EQ(0u, metValue(file, 17));
    EXPECT_EQ(0u, metValue(file, -1));
    EXPECT_EQ(0u, metMaxValue(0, KDB_METRIC_LINES));

    // While off, reads give 0 and so do the two creating calls, 0 being a number that names no
    // record. The stored values stay and can be read again afterwards.
    metSetEnabled(0);
    EXPECT_EQ(0u, metValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(0u, metProjectValue(KDB_METRIC_COUNT_FILES));
    EXPECT_EQ(0u, metFile());
    EXPECT_EQ(0u, metFunction(1, 1, "f"));
    metSetEnabled(1);
    // Nothing changed while off.
    EXPECT_EQ(1u, metValue(file, KDB_METRIC_LINES));
    EXPECT_EQ(1u, metProjectValue(KDB_METRIC_COUNT_FILES));
}

}  // namespace
