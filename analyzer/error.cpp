// Diagnostics printers.  The formats come from the analyzer's own code, never
// from the source being read.
#include "analyzer/error.h"

#include "analyzer/scan.h"

#include <cstdio>

namespace {
// Null stands for stdout, so the printers work even when errStdOut was never called. They all
// fetch the stream through err_stream and never use this pointer directly.
FILE *g_stream = nullptr;
FILE *err_stream() { return g_stream ? g_stream : stdout; }

// The path and line start as null and 0, and a null path prints as ''. The cast makes the argument
// match %lu whatever type uint32_t is.
void err_position() {
  const char *path = nullptr;
  uint32_t line = 0;
  scanPosition(&path, &line, nullptr);
  std::fprintf(err_stream(), "    in file '%s', line %lu\n\n", path ? path : "",
               static_cast<unsigned long>(line));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Both arguments are always passed; fprintf ignores those the format does not use, so callers with
// fewer pass 0. Conversions must take a long, as %ld does, and a literal percent sign must be
// written %%.
void err_print(const char *head, const char *format, long a, long b) {
  FILE *s = err_stream();
  std::fputs(head, s);
  std::fprintf(s, format ? format : "", a, b);
  std::fputc('\n', s);
}
// Kept apart from err_print because %c and %d take an int, not a long.
void err_printChar(const char *head, const char *format, int ch) {
  FILE *s = err_stream();
  std::fputs(head, s);
  std::fprintf(s, format ? format : "", ch);
  std::fputc('\n', s);
}
#pragma GCC diagnostic pop
}  // namespace

void errStdOut(void) { g_stream = stdout; }
void errReset(void) {}
void errError(const char *format) { err_print("### Error: ", format, 0, 0); std::fflush(err_stream()); }
void errErrorArg(const char *format, long arg) { err_print("### Error: ", format, arg, 0); std::fflush(err_stream()); }
void errSyntax(const char *format) { err_print("### Syntax Error: ", format, 0, 0); err_position(); std::fflush(err_stream()); }
void errSyntaxArg(const char *format, long arg) { err_print("### Syntax Error: ", format, arg, 0); err_position(); std::fflush(err_stream()); }
void errSyntaxArg2(const char *format, long a, long b) { err_print("### Syntax Error: ", format, a, b); err_position(); std::fflush(err_stream()); }
void errWarning(const char *format) { err_print("### Warning: ", format, 0, 0); std::fflush(err_stream()); }
void errWarningArg(const char *format, int ch) { err_printChar("### Warning: ", format, ch); std::fflush(err_stream()); }
void errWhere(void) { err_position(); std::fflush(err_stream()); }
