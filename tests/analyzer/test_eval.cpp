/*
 * Runs evalExpression over tables of expression texts and compares each result with an expected
 * 64-bit value. One parameterised test does the comparing; the groups supply rows for arithmetic,
 * operand forms, malformed text, wrap-around, signedness and the conditional operator. A separate
 * test feeds very long text.
 */
#include "analyzer/eval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One table row. The value is signed, so a sum that wraps, such as 9223372036854775807 + 1, is
// listed as INT64_MIN.
struct EvalCase {
    const char* text;
    int64_t value;
};

// Holds no state of its own; it ties the test below to the groups that name it, and the test runs
// once for each of their rows.
class EvalTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalTable, Value)
{
    // Runs again for each row, so evalInit has to bear repeated calls.
    evalInit();
    // The text is added to the failure message because a row is otherwise named by its index only.
    EXPECT_EQ(evalExpression(GetParam().text), GetParam().value) << GetParam().text;
}

// Division and remainder by zero give the left operand, 7. Signed division rounds toward zero, so
// -7 / 2 is -3 with remainder -1. Precedence follows C: 5 & 3 | 8 ^ 1 reads as (5 & 3) | (8 ^ 1),
// that is 1 | 9 = 9, and 2 != 2 == 0 runs left to right as 0 == 0, giving 1.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvalTable,
                         ::testing::Values(EvalCase{"1 + 2 * 3", 7}, EvalCase{"(1 + 2) * 3", 9},
                                           EvalCase{"10 - 4 - 3", 3}, EvalCase{"-(2)", -2}, EvalCase{"!0", 1},
                                           EvalCase{"~0", -1}, EvalCase{"7 / 0", 7}, EvalCase{"7 % 0", 7},
                                           EvalCase{"-7 / 2", -3}, EvalCase{"-7 % 2", -1},
                                           EvalCase{"1 << 33", int64_t(1) << 33}, EvalCase{"-8 >> 1", -4},
                                           EvalCase{"1 < 2 && 3 >= 3", 1}, EvalCase{"0 || 0", 0},
                                           EvalCase{"5 & 3 | 8 ^ 1", 9}, EvalCase{"2 != 2 == 0", 1},
                                           EvalCase{"- - 3", 3}, EvalCase{"+4", 4}, EvalCase{"!!7", 1}));

// Floating text keeps only the digits before the point or exponent: 2.9 gives 2 and 1e-3F gives 1.
// An octal escape takes at most three digits, so the four-digit one yields 8 from 010 and the
// final 1 does not count. The hex escape ff is -1 because characters are signed, and the unknown
// name FOO counts as 0. A constant of 17 hex digits keeps its low 64 bits, losing the leading 1.
INSTANTIATE_TEST_SUITE_P(Operands, EvalTable,
                         ::testing::Values(EvalCase{"0x10", 16}, EvalCase{"010", 8}, EvalCase{"0b101", 5},
                                           EvalCase{"2.9", 2}, EvalCase{"10UL", 10}, EvalCase{"1e-3F", 1},
                                           EvalCase{"'A'", 65}, EvalCase{"'\\n'", 10}, EvalCase{"'\\012'", 10},
                                           EvalCase{"'\\0101'", 8}, EvalCase{"L'a'", 97}, EvalCase{"'\\xff'", -1},
                                           EvalCase{"''", 0}, EvalCase{"FOO == 0", 1},
                                           EvalCase{"0x123456789", 0x123456789}, EvalCase{"4294967296", 4294967296},
                                           EvalCase{"0x123456789abcdef01", 0x23456789abcdef01}));

// No errors: whatever the text, a number comes out.
INSTANTIATE_TEST_SUITE_P(Malformed, EvalTable,
                         ::testing::Values(EvalCase{"1 +", 0}, EvalCase{"( 1", 0}, EvalCase{"1 )", 1}, EvalCase{"", 0},
                                           EvalCase{"x = 1", 0}, EvalCase{"* 3", 3}, EvalCase{")))", 0},
                                           EvalCase{"1 + 2 3", 4}, EvalCase{"((((", 0}, EvalCase{"@#`", 0}));

// Arithmetic that would be undefined on signed integers wraps or is defined.
INSTANTIATE_TEST_SUITE_P(
    Wrap, EvalTable,
    ::testing::Values(EvalCase{"9223372036854775807 + 1", INT64_MIN}, EvalCase{"-9223372036854775807 - 2", INT64_MAX},
                      EvalCase{"4294967296 * 4294967296", 0}, EvalCase{"(-9223372036854775807 - 1) / -1", INT64_MIN},
                      EvalCase{"(-9223372036854775807 - 1) % -1", 0},
                      EvalCase{"-(-9223372036854775807 - 1)", INT64_MIN}, EvalCase{"1 << 63", INT64_MIN},
                      EvalCase{"1 << 64", 0}, EvalCase{"1 << -1", 0}, EvalCase{"8 >> -1", 16}, EvalCase{"-1 << 4", -16},
                      EvalCase{"(-9223372036854775807 - 1) >> 63", -1}, EvalCase{"-8 >> 70", -1},
                      EvalCase{"1 >> 64", 0}, EvalCase{"~9223372036854775807", INT64_MIN}));

// Signed and unsigned operands as the C preprocessor of this platform reads
// them (intmax_t, uintmax_t), as real headers test them to choose their
// 64-bit branches.
INSTANTIATE_TEST_SUITE_P(
    Conversions, EvalTable,
    ::testing::Values(EvalCase{"-1 < 0", 1}, EvalCase{"-1 < 0u", 0}, EvalCase{"-1 > 0U", 1},
                      EvalCase{"-1 / 2u", INT64_MAX}, EvalCase{"-1 % 3u", 0}, EvalCase{"-2 >> 1u", -1},
                      EvalCase{"1u - 2 < 0", 0}, EvalCase{"0xffffffffffffffff > 0", 1},
                      EvalCase{"18446744073709551615 == -1", 1}, EvalCase{"18446744073709551615 > 0", 1},
                      EvalCase{"(0x7fffffffffffffffL * 2UL + 1UL) == 0xffffffffffffffffUL", 1},
                      EvalCase{"(((0x7fffffffffffffffL * 2UL + 1UL) >> 31) >> 31) >= 3", 1},
                      EvalCase{"0xffffffffffffffffUL > 0xffffffff", 1}, EvalCase{"0x7fffffffffffffffL > 0x7fffffff", 1},
                      EvalCase{"2147483647 + 1 > 0", 1}, EvalCase{"65536 * 65536", 4294967296}, EvalCase{"!0u == 1", 1},
                      EvalCase{"(0 ? 1u : -1) > 0", 1}));

// The conditional operator, right to left, nested either way.
INSTANTIATE_TEST_SUITE_P(
    Conditional, EvalTable,
    ::testing::Values(EvalCase{"1 ? 2 : 3", 2}, EvalCase{"0 ? 2 : 3", 3}, EvalCase{"1 ? 2 : 3 + 4", 2},
                      EvalCase{"0 ? 2 : 3 + 4", 7}, EvalCase{"1 + 1 ? 5 : 6", 5}, EvalCase{"0 || 0 ? 5 : 6", 6},
                      EvalCase{"0 ? 1 : 0 ? 2 : 3", 3}, EvalCase{"0 ? 1 : 1 ? 2 : 3", 2},
                      EvalCase{"1 ? 0 ? 4 : 5 : 6", 5}, EvalCase{"1 ? 1 ? 4 : 5 : 6", 4},
                      EvalCase{"0 ? 1 ? 4 : 5 : 6", 6}, EvalCase{"(1 ? 2 : 3) * 10", 20},
                      EvalCase{"0 ? 9 : (1 ? 7 : 8)", 7}, EvalCase{"1 ? 2", 2}, EvalCase{"3 : 4", 3},
                      // assert.h: "defined __cplusplus ? __GNUC_PREREQ (2, 6) : __GNUC_PREREQ (2, 4)"
                      EvalCase{"0 ? ((12 << 16) + 2 >= ((2) << 16) + (6)) : ((12 << 16) + 2 >= ((2) << 16) + (4))",
                               1}));

// Covers two kinds of length: deep nesting, which must end with a number and not exhaust the
// stack, and a long flat sum, which must stay exact.
TEST(Eval, LongTextStaysBounded)
{
    evalInit();
    std::string deep(100000, '(');
    deep += "1";
    // The brackets are never closed, so the result is 0 and not the 1 inside them, just as "( 1"
    // gives 0 above.
    EXPECT_EQ(evalExpression(deep.c_str()), 0);
    std::string sum = "0";
    for (int i = 0; i < 50000; ++i) sum += " + 1";
    // The terms add up at one nesting level, so a limit on depth must not cut the sum short.
    EXPECT_EQ(evalExpression(sum.c_str()), 50000);
}

}  // namespace
