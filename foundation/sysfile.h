// sysfile: fresh temporary file names.
#ifndef KENWISE_FOUNDATION_SYSFILE_H
#define KENWISE_FOUNDATION_SYSFILE_H

#include <cstddef>

// Creates a new empty file of mode 0600 named "qms" and six unique
// characters in the folder named by TMPDIR (else /tmp) and hands back its
// name by the out-parameter convention of the file module (*out null: a new
// text; else a caller buffer of outSize bytes). The file stays, so that the
// name cannot be taken by anyone else. Null when no file could be made or
// the name does not fit.
char* sysfileTempName(char** out, size_t outSize);

// Users of the module (the counter starts at 0); a wrap-around or a finish
// at 0 ends the process with "Aborting in module SYSFILE on internal error".
void sysfileInit();
void sysfileFinish();

#endif
