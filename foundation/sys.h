// Process hooks: every fatal error of the library ends in sysAbort. No hook
// is registered unless the program registers one.
#ifndef KENWISE_FOUNDATION_SYS_H
#define KENWISE_FOUNDATION_SYS_H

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
[[noreturn]] void sysExitFailure(void);

#endif
