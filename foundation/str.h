// String helpers that accept null pointers. The compares give only a
// significant sign; a null text sorts before any text and two nulls are
// equal. New texts are allocated with memAlloc under the function's name and
// belong to the caller (release with memFree).
#ifndef KENWISE_FOUNDATION_STR_H
#define KENWISE_FOUNDATION_STR_H

#include <cstddef>

int strCmp(const char* a, const char* b);
int strNCmp(const char* a, const char* b, size_t n);
// Letters compared as lower case.
int strICmp(const char* a, const char* b);
int strNICmp(const char* a, const char* b, size_t n);

// Copy and concatenation: nothing happens and null is returned when either
// pointer is null (or n is 0 for the N forms); otherwise `to` is returned.
char* strCpy(char* to, const char* from);
char* strNCpy(char* to, const char* from, size_t n);
char* strCat(char* to, const char* from);
char* strNCat(char* to, const char* from, size_t n);

// Null for a null s (or set).
char* strChr(const char* s, int c);
char* strRChr(const char* s, int c);
char* strPBrk(const char* s, const char* set);
// 0 for null.
size_t strLen(const char* s);
int strToInt(const char* s);
long strToLong(const char* s);
// C locale whatever the process locale; 0.0 for null.
double strToDouble(const char* s);

// First occurrence of text in s; null when either is null, text is empty or
// text does not occur. strIStr ignores case.
char* strStr(const char* s, const char* text);
char* strIStr(const char* s, const char* text);
// True when c (not NUL) occurs in set.
bool strHasChar(int c, const char* set);
// True for a character that may continue a C or C++ identifier: an ASCII
// letter or digit, '_' or '$' (as the analyzer reads names), whatever the
// locale. Inline: the preprocessor's loops ask it for every character.
inline bool strIsIdChar(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}
// First character of s not in set; null for a null s and when every
// character of s is in set (also for an empty s).
char* strSkip(const char* s, const char* set);
// The terminating NUL; null for null.
char* strEnd(const char* s);
// Collapses every run of c into one c, in place; returns s.
char* strSqueeze(char* s, int c);
// In place; return s.
char* strLower(char* s);
char* strUpper(char* s);
// New text: s without any character of set (plain copy for a null or empty
// set); null for a null s.
char* strRemove(const char* s, const char* set);
// New text with every occurrence of old replaced by newText (null counts as
// empty); matches do not overlap and inserted text is not searched again.
// Null for a null s; a plain copy for a null or empty old.
char* strReplace(const char* s, const char* old, const char* newText);
// strReplace, then s is released with memFree.
char* strReplaceFree(char* s, const char* old, const char* newText);

#endif
