// Messages of the libraries to whoever runs them: warnings about the input
// of a run (a source skipped, a list file that cannot be read, a doubtful
// project-file line, a source a report could not annotate) and errors that
// the caller is told about besides a result code.
//
// There is one sink per process. The console tools keep the default, which
// prints one line on the standard error, file name first:
// "<file>:<line>: warning: <text>" ("<file>: warning: <text>" without a
// line; "error" for an error). A window installs its own sink to show them
// in its log. Texts passed to a sink live only for the call.
#ifndef KENWISE_FOUNDATION_MSG_H
#define KENWISE_FOUNDATION_MSG_H

enum MsgLevel : int { MSG_WARNING = 1, MSG_ERROR = 2 };

// file is never null ("" for none); line 0 for none.
typedef void (*MsgSink)(int level, const char* file, unsigned long line, const char* text);

// Installs sink; null restores the default. Answers the sink it replaces
// (null for the default), so that a caller can put it back.
MsgSink msgSetSink(MsgSink sink);

// Hands one message to the sink.
void msgPut(int level, const char* file, unsigned long line, const char* text);

#endif
