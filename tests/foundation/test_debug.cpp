#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/debug.h"

namespace {

// The registry is process-wide: every test uses its own module names so that
// the tests stay independent in one process.

struct Args {
    std::vector<std::string> words;
    std::vector<char*> argv;
    int argc;
    explicit Args(std::initializer_list<const char*> list) : words(list.begin(), list.end())
    {
        for (std::string& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        argc = static_cast<int>(words.size());
        debugArgs(&argc, argv.data());
    }
    std::vector<std::string> rest() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < argc; ++i) out.push_back(argv[i]);
        return out;
    }
};

TEST(Debug, ArgsRemovesSwitchWords)
{
    Args a{"prog", "-debug", "dbga:trace", "file.c"};
    EXPECT_EQ(a.argc, 2);
    EXPECT_EQ(a.rest(), (std::vector<std::string>{"prog", "file.c"}));
    EXPECT_EQ(a.argv[2], nullptr);
    int v = 0;
    debugRegister("dbga", "trace", DEBUG_TYPE_BOOL, &v);
    EXPECT_EQ(v, 1);

    Args b{"prog", "x", "-QmsDebug", "dbga:other=1", "y", "-DEBUG"};
    EXPECT_EQ(b.rest(), (std::vector<std::string>{"prog", "x", "y"}));
    EXPECT_EQ(b.argv[3], nullptr);

    // A switch word as the program name is not a switch.
    Args c{"-DEBUG", "dbga:x"};
    EXPECT_EQ(c.argc, 2);
}

TEST(Debug, SettingBeforeAndAfterRegistration)
{
    int before = 0, after = 1, odd = 1, caseless = 0;
    Args a{"p", "-DEBUG", "dbgb:before=yes", "-DEBUG", "DBGB:Caseless=TRUE"};
    debugRegister("dbgb", "before", DEBUG_TYPE_BOOL, &before);
    debugRegister("dbgb", "caseless", DEBUG_TYPE_BOOL, &caseless);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(caseless, 1);

    debugRegister("dbgb", "after", DEBUG_TYPE_BOOL, &after);
    EXPECT_EQ(after, 1);  // nothing set: keeps its own value
    Args b{"p", "-debug", "dbgb:after=off"};
    EXPECT_EQ(after, 0);  // a later setting applies at once

    debugRegister("dbgb", "odd", DEBUG_TYPE_BOOL, &odd);
    Args c{"p", "-debug", "dbgb:odd=maybe"};
    EXPECT_EQ(odd, 1);
    Args d{"p", "-debug", "dbgb:odd=0"};
    EXPECT_EQ(odd, 0);
}

TEST(Debug, MalformedWordsAreIgnored)
{
    int v = 0;
    Args a{"p", "-debug", "dbgcnocolon", "-debug", ":trace", "-debug", "dbgc:", "keep"};
    EXPECT_EQ(a.rest(), (std::vector<std::string>{"p", "keep"}));
    debugRegister("dbgcnocolon", "", DEBUG_TYPE_BOOL, &v);
    debugRegister("dbgc", "trace", DEBUG_TYPE_BOOL, &v);
    EXPECT_EQ(v, 0);
}

TEST(Debug, AllReachesEveryModuleButOwnSettings)
{
    int early = 0, own = 0, late = 0, env = 0;
    debugRegister("dbgd1", "allflag", DEBUG_TYPE_BOOL, &early);
    Args a{"p", "-debug", "dbgd2:allflag=off", "-debug", "ALL:allflag"};
    EXPECT_EQ(early, 1);
    debugRegister("dbgd2", "allflag", DEBUG_TYPE_BOOL, &own);
    // ALL came after dbgd2's own setting on the command line, so it wins.
    EXPECT_EQ(own, 1);
    debugRegister("dbgd3", "allflag", DEBUG_TYPE_BOOL, &late);
    EXPECT_EQ(late, 1);

    setenv("DEBUG_dbgd4_allflag", "", 1);
    Args b{"p", "-debug", "all:allflag=off"};
    env = 0;
    debugRegister("dbgd4", "allflag", DEBUG_TYPE_BOOL, &env);
    EXPECT_EQ(env, 1);  // the environment wins over ALL

    // A repeated ALL setting reaches modules that registered in between.
    EXPECT_EQ(early, 0);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(late, 0);
    Args c{"p", "-debug", "ALL:allflag=on"};
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);

    // A module's own setting after ALL overrides it; ALL is not registrable.
    Args d{"p", "-debug", "dbgd1:allflag=off"};
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    int allVar = 5;
    debugRegister("ALL", "allflag", DEBUG_TYPE_BOOL, &allVar);
    debugRegister("dbgd5", "all", DEBUG_TYPE_BOOL, &allVar);
    EXPECT_EQ(allVar, 5);
}

TEST(Debug, EnvironmentTurnsAFlagOn)
{
    setenv("DEBUG_dbge_trace", "anything", 1);
    int v = 0;
    debugRegister("dbge", "trace", DEBUG_TYPE_BOOL, &v);
    EXPECT_EQ(v, 1);
    // The module's own command-line setting wins over the environment.
    setenv("DEBUG_dbgf_trace", "1", 1);
    Args a{"p", "-debug", "dbgf:trace=off"};
    int w = 1;
    debugRegister("dbgf", "trace", DEBUG_TYPE_BOOL, &w);
    EXPECT_EQ(w, 0);
    // The name is formed exactly as registered.
    setenv("DEBUG_dbgg_trace", "1", 1);
    int x = 0;
    debugRegister("DBGG", "trace", DEBUG_TYPE_BOOL, &x);
    EXPECT_EQ(x, 0);
}

}  // namespace
