// Parser: a heuristic recursive-descent reader of C and C++ over the token
// scanner.  It finds declarations (objects, functions and parameters,
// classes, structs, unions, enums and enumerators, typedefs, members, local
// objects) and the names used, set, modified or called in initializers,
// function bodies and array bounds, and tells the declaration recorder.  It
// never reports an error: what it cannot place it passes over up to a token
// where it can start again.  Namespace bodies are passed over unread.
#ifndef KENWISE_ANALYZER_PARS_H
#define KENWISE_ANALYZER_PARS_H

#include <string>

// Registers pars:expr.
void parsInit(void);
// Parses the current file's tokens up to the end of input.  The file's
// context must have been entered.
void parsFile(void);
// Releases the parser's record pools (run reset).
void parsReset(void);

#endif
