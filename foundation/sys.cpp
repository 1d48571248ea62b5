#include "foundation/sys.h"

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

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

void sysHeapReserve(size_t bytes)
{
    if (bytes > (size_t(512) << 20)) bytes = size_t(512) << 20;
    // Freed memory is kept rather than trimmed back page by page, and the
    // next growth of the heap asks for the whole reserve at once.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(bytes * 2));
    mallopt(M_TOP_PAD, static_cast<int>(bytes));
    char* before = static_cast<char*>(sbrk(0));
    char* after = before;
    // Small blocks until the heap grows (the first ones may fit in what it
    // has left); volatile, since blocks allocated and freed unused are
    // otherwise dropped by the compiler.
    void* volatile blocks[64] = {};
    for (int i = 0; i < 64 && after == before; ++i) {
        blocks[i] = std::malloc(64 * 1024);
        after = static_cast<char*>(sbrk(0));
    }
    for (void* block : blocks) std::free(block);
    if (before != reinterpret_cast<char*>(-1) && after > before) {
        long page = sysconf(_SC_PAGESIZE);
        uintptr_t start = (reinterpret_cast<uintptr_t>(before) + page - 1) & ~static_cast<uintptr_t>(page - 1);
        uintptr_t end = reinterpret_cast<uintptr_t>(after);
        if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    // Later growth in ordinary steps again.
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
}

SysEndSignalsHeld::SysEndSignalsHeld()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGPIPE);
    sigaddset(&set, SIGQUIT);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
}

SysEndSignalsHeld::~SysEndSignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
