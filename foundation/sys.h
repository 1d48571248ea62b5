// Process hooks: every fatal error of the library ends in sysAbort. No hook
// is registered unless the program registers one.
#ifndef KENWISE_FOUNDATION_SYS_H
#define KENWISE_FOUNDATION_SYS_H

#include <csignal>
#include <cstddef>

typedef void (*SysHook)(void);

// Runs the abort hook (if any), flushes every output stream so that the
// fatal message is not lost, and ends the process abnormally (SIGABRT).
[[noreturn]] void sysAbort(void);
void sysSetAbortHook(SysHook fn);
// The first non-null hook also registers the module's at-exit routine, which
// calls the hook stored at normal process exit.
void sysSetExitHook(SysHook fn);
// Installs a SIGINT handler that calls the hook and then sysExitSuccess.
void sysSetInterruptHook(SysHook fn);
[[noreturn]] void sysExitSuccess(void);
// For a long batch run that builds up a large heap: the heap grows in one
// step of the given size (address space only, nothing is touched) and that
// range is marked for transparent huge pages; memory freed later stays with
// the process. An analysis touches a hundred megabytes or more in small
// pieces, and one page fault per 4 KiB page took a sixth of its time. Does
// nothing where the heap is not grown by sbrk (sanitizer builds).
void sysHeapReserve(size_t bytes = size_t(256) << 20);
[[noreturn]] void sysExitFailure(void);

// Holds back the signals a program ends on (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGQUIT) for its lifetime; they are delivered when it ends.
// Around making or renaming a file that a signal handler must know of, so
// that none is made unseen.
class SysEndSignalsHeld {
public:
    SysEndSignalsHeld();
    ~SysEndSignalsHeld();
    SysEndSignalsHeld(const SysEndSignalsHeld&) = delete;
    SysEndSignalsHeld& operator=(const SysEndSignalsHeld&) = delete;

private:
    sigset_t old_;
};

#endif
