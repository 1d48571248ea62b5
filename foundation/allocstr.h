// ALLOCSTR: a growable string that collects text and is handed over as an
// ordinary allocated string by allocstrDecode. The buffer holds `length`
// characters and is NUL-terminated only by allocstrDecode.
//
// The allocstrText* operations work on a plain allocated string held by the
// caller (null counts as empty): the string is reallocated and the caller's
// pointer updated.
#ifndef KENWISE_FOUNDATION_ALLOCSTR_H
#define KENWISE_FOUNDATION_ALLOCSTR_H

#include <cstddef>

struct ALLOCSTR {
    char* buffer;
    size_t capacity;
    size_t length;
};

// New record with a 10-byte buffer.
ALLOCSTR* allocstrNew(void);
// Append a text, its first n characters (stopping early at a NUL), or one
// character; return the new length.
size_t allocstrAppend(ALLOCSTR* s, const char* text);
size_t allocstrAppendN(ALLOCSTR* s, const char* text, size_t n);
size_t allocstrAppendChar(ALLOCSTR* s, int c);
// Appends the decimal text of a number.
void allocstrAppendLong(ALLOCSTR* s, long value);
// Insert at the front; return s.
ALLOCSTR* allocstrPrepend(ALLOCSTR* s, const char* text);
ALLOCSTR* allocstrPrependChar(ALLOCSTR* s, int c);
// Ends other with allocstrDecode and appends its text to s; returns s.
ALLOCSTR* allocstrConcat(ALLOCSTR* s, ALLOCSTR* other);
// Terminates the text, releases the record and returns the buffer, which now
// belongs to the caller (release with memFree).
char* allocstrDecode(ALLOCSTR* s);
// "%g" / "%lu" text in one static buffer that the next call of either
// overwrites.
const char* allocstrFormatDouble(double value);
const char* allocstrFormatULong(unsigned long value);

// Each returns the new string, which is also stored in *text.
char* allocstrTextAppend(char** text, const char* more);
// Appends the first n characters of more (stopping early at a NUL).
char* allocstrTextAppendN(char** text, const char* more, size_t n);
char* allocstrTextAppendChar(char** text, int c);
// Replaces the string by front followed by the old text.
char* allocstrTextPrepend(char** text, const char* front);

#endif
