// The parser's trace under the debug switch "config" "pars", switched on
// through its environment variable before the module registers it.
#include "diagrams/config.h"
#include "support/engtest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs short configuration texts through the parser and compares the trace printed on standard
// output with the expected text, character for character. The variable is set by the initializer
// of a namespace-scope constant, so it is in the environment before main runs any test. traceOf
// does a single run and returns what was printed; the test compares three such runs.
const int trace_on = setenv("DEBUG_config_pars", "on", 1);

std::string traceOf(const std::string& text)
{
    // The engine starts before the capture does, so nothing it prints can get into the returned
    // trace.
    engStart();
    testing::internal::CaptureStdout();
    configAnalyzeBuffer("t.cfg", text.data(), text.size(), nullptr);
    return testing::internal::GetCapturedStdout();
}

TEST(ConfigTrace, RulesWithDepthTokensAndOutcome)
{
    // setenv answers 0 on success; without the variable the comparisons below would mean nothing.
    ASSERT_EQ(trace_on, 0);
    EXPECT_EQ(traceOf("Title: x;\n"), "   1  Begin\n"
                                      "   1  |  Line  `Title'\n"
                                      "   1  |  |  Defn  `Title'\n"
                                      "   1  |  |  |  ElementList  `x'\n"
                                      "   1  |  |  |  |  Element  `x'\n"
                                      "   1  |  |  |  |  +\n"
                                      "   1  |  |  |  +\n"
                                      "   2  |  |  +\n"
                                      "   2  |  +\n"
                                      "   2  +\n");
    EXPECT_EQ(traceOf("OPTION \"o\";\n\nText VIEW \"v\" {\n}"), "   1  Begin\n"
                                                                "   1  |  Line  OPTION\n"
                                                                "   1  |  |  LineOption  OPTION\n"
                                                                "   1  |  |  |  Option  OPTION\n"
                                                                "   1  |  |  |  +\n"
                                                                "   3  |  |  +\n"
                                                                "   3  |  +\n"
                                                                "   3  |  Line  `Text'\n"
                                                                "   3  |  |  View  `Text'\n"
                                                                "   4  |  |  +\n"
                                                                "   4  |  +\n"
                                                                "   4  +\n");
    // A failure shows on the way out of every rule it passes.
    EXPECT_EQ(traceOf("Title: (a;"), "   1  Begin\n"
                                     "   1  |  Line  `Title'\n"
                                     "   1  |  |  Defn  `Title'\n"
                                     "   1  |  |  |  ElementList  '('\n"
                                     "   1  |  |  |  |  Element  '('\n"
                                     "   1  |  |  |  |  |  ElementList  `a'\n"
                                     "   1  |  |  |  |  |  |  Element  `a'\n"
                                     "   1  |  |  |  |  |  |  +\n"
                                     "   1  |  |  |  |  |  +\n"
                                     "   1  |##|##|##|##+\n"
                                     "   1  |##|##|##+\n"
                                     "   1  |##|##+\n"
                                     "   1  |##+\n"
                                     "   1  +\n");
}

}  // namespace
