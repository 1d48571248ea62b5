// Debug switches: a process-wide registry of named flags. A module binds each
// flag to one of its own int variables with debugRegister on its first
// initialisation and then tests the variable. Switches are set on a command
// line by "-DEBUG" or "-QMSDEBUG" (any letter case) followed by
// "module:flag[=value]" (value "on" by default; module "ALL" means every
// module), or by an environment variable "DEBUG_<module>_<flag>" for a flag
// that no command-line setting of its own module names. Setting and
// registering may come in either order. Names compare ignoring case.
#ifndef KENWISE_FOUNDATION_DEBUG_H
#define KENWISE_FOUNDATION_DEBUG_H

// Value type of a switch; boolean is the only one the system registers.
enum { DEBUG_TYPE_BOOL = 1 };

// Removes every switch word and the word after it from argv (from argv[1]
// on), records the settings, lowers *argc and sets argv[*argc] to null.
// The remaining words keep their order.
void debugArgs(int* argc, char** argv);
// Binds *variable to module:flag and gives it the value that applies; the
// variable keeps its own value when no setting applies. Boolean values:
// TRUE/ON/YES/1 and FALSE/OFF/NO/0 (any case); other texts change nothing.
void debugRegister(const char* module, const char* flag, int type, int* variable);

#endif
