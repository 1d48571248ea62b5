#include "foundation/sys.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

SysHook g_abortHook = nullptr;
SysHook g_exitHook = nullptr;
SysHook g_interruptHook = nullptr;
bool g_atExitRegistered = false;

void sys_atExit(void)
{
    if (g_exitHook) g_exitHook();
}

void sys_onInterrupt(int)
{
    if (g_interruptHook) g_interruptHook();
    sysExitSuccess();
}

}  // namespace

void sysAbort(void)
{
    if (g_abortHook) g_abortHook();
    // The fatal messages are printed just before; abort() would drop whatever
    // still sits in a stdio buffer when the output goes to a pipe or a file.
    fflush(nullptr);
    abort();
}

void sysSetAbortHook(SysHook fn) { g_abortHook = fn; }

void sysSetExitHook(SysHook fn)
{
    if (fn && !g_exitHook && !g_atExitRegistered) {
        g_atExitRegistered = true;
        atexit(sys_atExit);
    }
    g_exitHook = fn;
}

void sysSetInterruptHook(SysHook fn)
{
    g_interruptHook = fn;
    signal(SIGINT, sys_onInterrupt);
}

void sysExitSuccess(void) { exit(0); }

void sysExitFailure(void) { exit(1); }
