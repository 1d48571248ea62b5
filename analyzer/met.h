// Metrics: line make-up (code, comment, blank) and control tokens collected
// while a file is analysed, turned into per-function, per-file and project
// values (line counts and three cyclomatic complexities) that the database
// writer reads by metric id (KdbMetricId).
//
// The preprocessor calls metLine for every finished line and the lexer
// metControl for every control token, so both are cheap: flat arrays indexed
// by line and record number that only grow, and nothing allocated per line.
//
// Record indexes are numbered from 1 within the current file (0 = none) and
// stay valid only until the next metFile.
#ifndef KENWISE_ANALYZER_MET_H
#define KENWISE_ANALYZER_MET_H

#include <cstdint>

#include "database/kdbkind.h"

// Control kinds as the lexer reports them.
enum MetControlKind : int {
    MET_CONTROL_AND = 0,  // "&&"
    MET_CONTROL_CASE = 1,
    MET_CONTROL_DO = 2,
    MET_CONTROL_FOR = 3,
    MET_CONTROL_IF = 4,
    MET_CONTROL_OR = 5,  // "||"
    MET_CONTROL_SWITCH = 6,
    MET_CONTROL_WHILE = 7
};

// Registers the debug switches met:class, met:function and met:file.
void metInit(void);
// Start of a run: clears the project counters.
void metBegin(void);
void metEnd(void);
// Between runs: forgets the current file and frees all arrays.
void metReset(void);
// On at start. While off, the file, function, line and control operations
// do nothing and every value reads 0.
void metSetEnabled(int enabled);

// Marks a finished line: ORs the code and comment flags into its entry.
void metLine(uint32_t line, int comment, int code);
// Records a control token (MetControlKind) on a line.
void metControl(uint32_t line, int kind);
// Counts a class, struct or union whose body was entered.
void metClass(const char* name);

// Starts a file: clears the line, control and value records and answers the
// new file record (0 when disabled).
uint32_t metFile(void);
// Finishes the current file record: line counts over the whole file, Lines,
// and the averages over its functions.
void metFileEnd(const char* fileName);
// A function over lines first..last: a new record with its values, added into
// the file's sums and maxima; 0 when disabled or no file was started. A last
// line before the first (a body cut off by the end of input) is replaced by
// the highest line seen, so the line count never wraps around.
uint32_t metFunction(uint32_t first, uint32_t last, const char* name);

// Value of a metric id (0..16) in a record; 0 for record 0, an unknown
// record or id, or while disabled.
uint32_t metValue(uint32_t record, int id);
// For a file record: the largest value of ids 10..16 over the file's
// functions, and the file's own values of ids 0..6 and 9.
uint32_t metMaxValue(uint32_t fileRecord, int id);
// Project values of ids 7 (classes), 8 (files), 9 (functions) and 13 (total
// lines) for the run; 0 for every other id.
uint32_t metProjectValue(int id);

#endif
