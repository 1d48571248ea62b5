#include "analyzer/eval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct EvalCase {
    const char* text;
    int32_t value;
};

class EvalTable : public ::testing::TestWithParam<EvalCase> {};

TEST_P(EvalTable, Value)
{
    evalInit();
    EXPECT_EQ(evalExpression(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, EvalTable,
    ::testing::Values(EvalCase{"1 + 2 * 3", 7}, EvalCase{"(1 + 2) * 3", 9}, EvalCase{"10 - 4 - 3", 3},
                      EvalCase{"-(2)", -2}, EvalCase{"!0", 1}, EvalCase{"~0", -1}, EvalCase{"7 / 0", 7},
                      EvalCase{"7 % 0", 7}, EvalCase{"-7 / 2", -3}, EvalCase{"-7 % 2", -1},
                      EvalCase{"1 << 33", 2}, EvalCase{"-8 >> 1", -4}, EvalCase{"1 < 2 && 3 >= 3", 1},
                      EvalCase{"0 || 0", 0}, EvalCase{"5 & 3 | 8 ^ 1", 9}, EvalCase{"2 != 2 == 0", 1},
                      EvalCase{"- - 3", 3}, EvalCase{"+4", 4}, EvalCase{"!!7", 1}));

INSTANTIATE_TEST_SUITE_P(
    Operands, EvalTable,
    ::testing::Values(EvalCase{"0x10", 16}, EvalCase{"010", 8}, EvalCase{"0b101", 5}, EvalCase{"2.9", 2},
                      EvalCase{"10UL", 10}, EvalCase{"1e-3F", 1}, EvalCase{"'A'", 65}, EvalCase{"'\\n'", 10},
                      EvalCase{"'\\012'", 10}, EvalCase{"'\\0101'", 8}, EvalCase{"L'a'", 97},
                      EvalCase{"'\\xff'", -1}, EvalCase{"''", 0}, EvalCase{"FOO == 0", 1},
                      EvalCase{"0x123456789", 0x23456789}, EvalCase{"4294967296", 0}));

// No errors: whatever the text, a number comes out.
INSTANTIATE_TEST_SUITE_P(
    Malformed, EvalTable,
    ::testing::Values(EvalCase{"1 ? 2 : 3", 1}, EvalCase{"1 +", 0}, EvalCase{"( 1", 0}, EvalCase{"1 )", 1},
                      EvalCase{"", 0}, EvalCase{"x = 1", 0}, EvalCase{"* 3", 3}, EvalCase{")))", 0},
                      EvalCase{"1 + 2 3", 4}, EvalCase{"((((", 0}, EvalCase{"@#`", 0}));

// Arithmetic that would be undefined on signed integers wraps or is defined.
INSTANTIATE_TEST_SUITE_P(
    Wrap, EvalTable,
    ::testing::Values(EvalCase{"2147483647 + 1", INT32_MIN}, EvalCase{"-2147483647 - 2", INT32_MAX},
                      EvalCase{"65536 * 65536", 0}, EvalCase{"(-2147483647 - 1) / -1", INT32_MIN},
                      EvalCase{"(-2147483647 - 1) % -1", 0}, EvalCase{"-(-2147483647 - 1)", INT32_MIN},
                      EvalCase{"1 << 31", INT32_MIN}, EvalCase{"1 << -1", INT32_MIN},
                      EvalCase{"-1 << 4", -16}, EvalCase{"(-2147483647 - 1) >> 31", -1},
                      EvalCase{"1 >> 32", 1}, EvalCase{"~2147483647", INT32_MIN}));

TEST(Eval, LongTextStaysBounded)
{
    evalInit();
    std::string deep(100000, '(');
    deep += "1";
    EXPECT_EQ(evalExpression(deep.c_str()), 0);
    std::string sum = "0";
    for (int i = 0; i < 50000; ++i)
        sum += " + 1";
    EXPECT_EQ(evalExpression(sum.c_str()), 50000);
}

}  // namespace
