// Source loader: every reader of C and C++ source text reads a file through
// here, whole, into one normalised text.
//
// The text is the file's bytes with: a line feed appended when the text is
// empty or does not end with one; every CR directly before an LF removed (a
// lone CR stays); the nine trigraphs replaced in one left-to-right pass; and
// every NUL byte turned into a blank, so that the text is one C string whose
// only NUL is its terminator. Columns are unchanged by the NUL step.
#ifndef KENWISE_ANALYZER_FILEREAD_H
#define KENWISE_ANALYZER_FILEREAD_H

#include <string>

// Loads the file into `text` (replacing its contents). Returns 0 on success,
// the file module's code otherwise (110 no status or not a regular file, 109
// cannot open, 104 short read). With `cppGuess` given, sets it to 1 when the text holds "::",
// "class " or "inline ", else 0.
int fileRead(const char* path, std::string* text, int* cppGuess = nullptr);

// `fileRead` without the guess.
int fileReadSource(const char* path, std::string* text);

// `fileRead` with the guess.
int fileReadGuess(const char* path, std::string* text, int* cppGuess);

// The normalisation of `fileRead` applied to bytes already in memory.
void fileNormalise(std::string* text);

#endif
