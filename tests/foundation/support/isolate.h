// Helpers for tests that need a process of their own: the allocator picks its
// back end once per process and the debug-switch registry is process-wide.
#ifndef KENWISE_TESTS_FOUNDATION_ISOLATE_H
#define KENWISE_TESTS_FOUNDATION_ISOLATE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "common/testfs.h"
#include "foundation/debug.h"

namespace kwtest {

// Checks inside a child: a failure ends the child with status 3 and says why
// on standard error, which the death test shows.
#define ICHECK(c)                                                                                                      \
    do {                                                                                                               \
        if (!(c)) {                                                                                                    \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #c);                                      \
            fflush(stderr);                                                                                            \
            _exit(3);                                                                                                  \
        }                                                                                                              \
    } while (0)

// Children are re-executed rather than forked, so each starts with the
// allocator and the registry untouched.
inline void freshChildren() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// Runs fn in a fresh child that must end normally.
template <class F> void runAlone(F fn)
{
    freshChildren();
    EXPECT_EXIT(
        {
            fn();
            fflush(nullptr);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Runs fn in a fresh child that must end through sysAbort with a message
// matching regex. The fatal messages go to standard output; the child sends
// it to standard error, where the death test looks.
template <class F> void expectAbort(F fn, const char* regex)
{
    freshChildren();
    EXPECT_EXIT(
        {
            fflush(stdout);
            dup2(2, 1);
            fn();
            _exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), regex);
}

// Records debug-switch words as a command line would give them.
inline void setSwitches(std::vector<std::string> words)
{
    words.insert(words.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    debugArgs(&argc, argv.data());
}

// A file path private to this build tree and test.
inline std::string scratchPath(const std::string& name)
{
    return std::string(KENWISE_BUILD_DIR) + "/tests/scratch_foundation_" + name;
}

inline std::string slurp(const std::string& path) { return testfs::readFile(path); }
using testfs::writeFile;

// Standard input answers the "Output File for ...? " prompt with path.
inline void answerPrompt(const std::string& path)
{
    std::string in = scratchPath("answer_" + std::to_string(getpid()) + ".txt");
    writeFile(in, path + "\n");
    ICHECK(freopen(in.c_str(), "r", stdin) != nullptr);
}

}  // namespace kwtest

#endif
