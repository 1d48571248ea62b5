// Report outputs: the one way every report writer (text reports, HTML
// pages, metrics file) opens and closes the files it writes, the one way
// the annotated sources open the files they read, and the log of what went
// wrong on the way, for the caller to name each file.
//
// Outputs are opened so that a symbolic link planted at the output name is
// never followed (its target stays untouched) and a FIFO there never blocks
// the run. Sources are read only when they are regular files: a FIFO, a
// device or a link to one is reported and skipped, never read.
//
// The log keeps every problem of the run in order, until reportoutClear.
// The report registry clears it when a generation starts; the metrics
// export adds to it.
#ifndef KENWISE_REPORTS_REPORTOUT_H
#define KENWISE_REPORTS_REPORTOUT_H

#include <cstdio>

// What went wrong with a file.
enum {
    REPORTOUT_WRITE = 1,    // an output could not be created, written or closed
    REPORTOUT_LINK = 2,     // an output name is a symbolic link: refused
    REPORTOUT_READ = 3,     // a source failed while it was read
    REPORTOUT_SKIPPED = 4,  // a source is no regular file: not read
};

// Creates or truncates path for writing ("w"), mode 0666 less the umask.
// what names the kind of file in messages ("report file", "metrics
// file"). Null when it cannot be opened; the problem is logged.
FILE* reportoutOpen(const char* path, const char* what);

// Closes an output opened by reportoutOpen; a write error or a failed close
// is logged. 0 when all of the file was written, else 1. A null file is 0.
int reportoutClose(FILE* file, const char* path, const char* what);

// Opens a source for reading ("rb") when it is a regular file. Null when it
// cannot be opened (not logged: a source that is gone is no problem of the
// run) or is no regular file (logged as REPORTOUT_SKIPPED).
FILE* reportoutOpenSource(const char* path);

// Adds a problem to the log.
void reportoutNote(int kind, const char* path, const char* what);

// The number of problems logged, and the i-th of them (1-based): its kind,
// file and the kind of file. Texts stay valid until reportoutClear. 1 when
// there is no such entry, else 0.
int reportoutCount(void);
int reportoutGet(int i, int* kind, const char** path, const char** what);

// Forgets the log.
void reportoutClear(void);

#endif
