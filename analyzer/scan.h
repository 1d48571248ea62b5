// Token scanner: the parser's queue of tokens, with look-ahead of two, saved
// positions for backtracking and a guard that drops a token the parser keeps
// looking at without consuming it (more than 100 looks), so that every file
// is read to its end.  Queue nodes are pooled and reused; only identifier,
// literal and extension-type tokens carry text.
#ifndef KENWISE_ANALYZER_SCAN_H
#define KENWISE_ANALYZER_SCAN_H

#include <cstdint>

// Registers the scan switches and makes the first empty nodes.
void scanInit(void);
// Code of the current token (read when needed); counts a look.
int scanToken(void);
// Code of the current token without counting a look: for checks in paths
// that always consume a token or return, which cannot spin.
int scanCode(void);
// Advances to the next token and returns its code; stays at the end of file.
int scanNext(void);
void scanSkip2(void);
// Codes of the next and the one after that, without moving.
int scanPeek(void);
int scanPeek2(void);
// Save the current position; return to it (scanPop) or forget it and stay
// (scanPopIgnore).
void scanPush(void);
void scanPop(void);
void scanPopIgnore(void);
// Literal text of the current token, or nullptr for keywords and operators.
const char* scanLiteral(void);
// The current token, a keyword, is read from here on as the identifier it
// spells (a C member named class).
void scanAsIdentifier(void);
// The literal text for literal kinds, else the token name.
const char* scanText(void);
// Name of a token code ("" for codes without one).
const char* scanName(int code);
unsigned long scanSerial(void);
uint32_t scanLine(void);
uint32_t scanColumn(void);
// File path, line and column of the current token; each output optional.
void scanPosition(const char** path, uint32_t* line, uint32_t* column);
// End of a file: queued tokens dropped, saved positions forgotten.
void scanReset(void);

#endif
