// Diagnostics printers of the analyzer: errors, syntax errors (with the
// scanner's current position) and warnings, written to one stream.
#ifndef KENWISE_ANALYZER_ERROR_H
#define KENWISE_ANALYZER_ERROR_H

// Sets the diagnostics stream to standard output.
void errStdOut(void);
void errReset(void);
void errError(const char *format);
void errErrorArg(const char *format, long arg);
void errSyntax(const char *format);
void errSyntaxArg(const char *format, long arg);
void errSyntaxArg2(const char *format, long arg1, long arg2);
void errWarning(const char *format);
void errWarningArg(const char *format, int ch);
// "    in file '<path>', line <n>" for the scanner's current token, then an
// empty line.
void errWhere(void);

#endif
