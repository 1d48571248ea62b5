// Text helpers for names and titles in drawings. Each consumes the text it
// is given (freeing it, or handing it back) and answers a text the caller
// owns. Lengths count bytes; a length of 0 or below means "no limit".
#ifndef KENWISE_DIAGRAMS_FMT_H
#define KENWISE_DIAGRAMS_FMT_H

// NameLongpolicy values.
enum { FMT_POLICY_WRAP = 1, FMT_POLICY_TRUNCATE = 2 };

// Every line feed becomes a blank and every run of blanks one blank.
char* fmt_oneLine(char* text);
// The display form of a name: the text itself when length is 0 (or below)
// or the text is no longer than length; else truncated (policy 2) or
// wrapped (policy 1); any other policy keeps the text.
char* fmt_name(char* text, int policy, int length, int tolerance, const char* wrapChars);
// Every line keeps its first length characters; line feeds stay.
char* fmt_truncate(char* text, int length);
// Every line longer than length is cut after the last wrap character among
// its characters length-tolerance+1 .. length (never before the line's
// second character), else after character length; the rest is treated the
// same way.
char* fmt_wrap(char* text, int length, int tolerance, const char* wrapChars);

#endif
