#include "analyzer/met.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The switches are bound once per process, so this program turns them on
// through the environment before the module registers them.
TEST(MetTrace, SwitchesPrintFunctionFileAndClassLines)
{
    setenv("DEBUG_met_class", "1", 1);
    setenv("DEBUG_met_function", "1", 1);
    setenv("DEBUG_met_file", "1", 1);
    metInit();
    metReset();
    metBegin();

    testing::internal::CaptureStdout();
    metClass("Shape");
    metFile();
    metLine(1, 1, 1);
    metControl(1, MET_CONTROL_IF);
    metLine(2, 0, 1);
    metFunction(1, 2, "area");
    metFileEnd("shape.c");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ("Met: Class 'Shape'\n"
              "Met: Function 'area' (1-2)\n"
              "Met:   Lines=2,2,1\n"
              "Met:   Cyclo=2,2,2\n"
              "Met: File 'shape.c'\n"
              "Met:   Lines=2\n"
              "Met:   Avg Lines=2,2,1\n"
              "Met:   Avg Cyclo=2,2,2\n",
              out);
    metReset();
}

}  // namespace
