#include "foundation/msg.h"

#include <cstdio>

namespace {

MsgSink msg_sink = nullptr;

// Standard output is flushed first so that a message follows the progress
// lines printed before it.
void msg_console(int level, const char* file, unsigned long line, const char* text)
{
    const char* what = level == MSG_ERROR ? "error" : "warning";
    fflush(stdout);
    if (line)
        fprintf(stderr, "%s:%lu: %s: %s\n", file, line, what, text);
    else
        fprintf(stderr, "%s: %s: %s\n", file, what, text);
    fflush(stderr);
}

}  // namespace

MsgSink msgSetSink(MsgSink sink)
{
    MsgSink old = msg_sink;
    msg_sink = sink;
    return old;
}

void msgPut(int level, const char* file, unsigned long line, const char* text)
{
    (msg_sink ? msg_sink : msg_console)(level, file ? file : "", line, text ? text : "");
}
