#include "analyzer/eval.h"

#include <gtest/gtest.h>

TEST(Eval, Placeholder) { EXPECT_EQ(evalExpression("1 + 2 * 3"), 7); }
