/*
 * Runs the abort, exit and interrupt paths in child processes and checks the exit status and the
 * output. Each hook prints one distinct line, so a match shows which hook ran.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "foundation/support/isolate.h"
#include "foundation/sys.h"

namespace {

using kwtest::expectAbort;
using kwtest::freshChildren;

void sayAbort() { fprintf(stderr, "abort hook ran\n"); }
void sayExit() { fprintf(stderr, "exit hook ran\n"); }
void sayInterrupt() { fprintf(stderr, "interrupt hook ran\n"); }

TEST(SysDeath, AbortRunsTheHookAndFlushes)
{
    // The pattern accepts either order, because the buffered text and the hook's line may reach
    // the output one way or the other.
    expectAbort(
        [] {
            sysSetAbortHook(sayAbort);
            printf("pending text");  // still buffered: sysAbort must not lose it
            sysAbort();
        },
        "abort hook ran\n(.|\n)*pending text|pending text(.|\n)*abort hook ran");
}

TEST(SysDeath, ExitStatusesAndHooks)
{
    freshChildren();
    EXPECT_EXIT(sysExitSuccess(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(sysExitFailure(), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            sysSetExitHook(sayExit);
            sysExitSuccess();
        },
        ::testing::ExitedWithCode(0), "exit hook ran");
    // ExitedWithCode rejects a process killed by a signal, so SIGINT must lead to a regular exit
    // with status 0 after the hook.
    EXPECT_EXIT(
        {
            sysSetInterruptHook(sayInterrupt);
            raise(SIGINT);
        },
        ::testing::ExitedWithCode(0), "interrupt hook ran");
    // A hook cleared again is not called at exit.
    EXPECT_EXIT(
        {
            sysSetExitHook(sayExit);
            sysSetExitHook(nullptr);
            fprintf(stderr, "done\n");
            exit(1);
        },
        ::testing::ExitedWithCode(1), "^done\n$");
}

}  // namespace
