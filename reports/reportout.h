// Report outputs: the one way every report writer (text reports, HTML
// pages, metrics file) opens and closes the files it writes, the one way
// the annotated sources open the files they read, and the log of what went
// wrong on the way, for the caller to name each file.
//
// An output replaces the file at its name whole (foundation/filrepl.h: a
// run that fails, is aborted or is ended by a signal leaves the file at the
// name as it was; a symbolic link, anything else that is no regular file
// and an input of the run are refused; the permission bits are kept).
//
// Sources are read only when they are regular files: a FIFO, a device or a
// link to one is reported and skipped, never read.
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

// Starts the output path for writing ("w"): a new file beside it. what
// names the kind of file in messages ("report file", "metrics file"). Null
// when it cannot be started; the problem is logged. Once an output of the
// log failed for want of room (a full disk, a quota, a file size limit, a
// read-only or failing disk), every later one is null at once, unlogged,
// until reportoutClear: the failure is said once.
FILE* reportoutOpen(const char* path, const char* what);

// Ends an output started by reportoutOpen: when all of it was written, it
// takes its name (in a run of filrepl.h, with the run's other outputs at
// its end); else it is removed, the old file at the name stays and the
// problem is logged. 0 when the output took its name, else 1. A null
// file is 0.
int reportoutClose(FILE* file, const char* path, const char* what);

// Drops an output started by reportoutOpen (an aborted run): it is removed
// and the old file at the name stays. Nothing is logged. A null file is
// ignored.
void reportoutDiscard(FILE* file);

// Opens a source for reading ("rb") when it is a regular file. Null when it
// cannot be opened (not logged: a source that is gone is no problem of the
// run) or is no regular file (logged as REPORTOUT_SKIPPED).
FILE* reportoutOpenSource(const char* path);

// Adds a problem to the log, with its reason when one is known.
void reportoutNote(int kind, const char* path, const char* what, const char* why = nullptr);
// The reason of the last problem logged ("" when none).
const char* reportoutLastWhy(void);

// The number of problems logged, and the i-th of them (1-based): its kind,
// file, the kind of file and the reason ("" when none is known). Texts stay
// valid until reportoutClear. 1 when there is no such entry, else 0.
int reportoutCount(void);
int reportoutGet(int i, int* kind, const char** path, const char** what, const char** why = nullptr);

// Forgets the log.
void reportoutClear(void);

#endif
