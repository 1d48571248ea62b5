// Database writer: the writer model (kdbw) records the one source file being
// analysed (entities, references, inactive regions) and the block writer
// (kdbf) appends that file's Entity, Reference, Metric and Inactive blocks to
// the database when the file ends, and one MetricProject block when the
// database is closed. Each run creates the database afresh; the writer never
// reads back what it wrote.
//
// The new database is written beside the old one and takes its name only
// when it is closed complete (see kdbrf.h): a run that is killed, whose
// writes fail, or that is discarded (kdbwDiscard, for a run that analysed
// nothing) leaves the database at the name as it was. Two runs writing one
// name never mix; the last to close wins.
//
// Field widths are chosen per file (the fewest bytes that hold the file's
// largest value), so small files store one-byte fields. Metric values come
// from the metrics module by metric id.
#ifndef KENWISE_DATABASE_KDBW_H
#define KENWISE_DATABASE_KDBW_H

#include <cstdint>

#include "database/kdbkind.h"

// An entity of the file being recorded; valid until kdbwFileEnd or
// kdbwReset.
struct KdbwEntity;

// Reference summary flags kept on the entity that owns a reference.
enum {
    KDBW_FLAG_CALLS = 1,
    KDBW_FLAG_CALLED = 2,
    KDBW_FLAG_INCLUDES = 4,
    KDBW_FLAG_INCLUDED = 8,
    KDBW_FLAG_HAS_BASES = 16,
    KDBW_FLAG_HAS_DERIVED = 32,
    KDBW_FLAG_REFERENCED = 64
};

// Result codes of the writer.
enum {
    KDBW_OK = 0,
    KDBW_FAILED = 1,    // the database could not be set up (other reasons)
    KDBW_NOOPEN = 4,    // the created database could not be opened
    KDBW_NOCREATE = 5,  // the database could not be created; or a block append failed
};

// Start-up: registers the trace switches kdbf:readentity and kdbw:trace and
// checks the sizes of the on-disk integer types (ends the process when one is
// wrong).
void kdbInit(void);
// Sets the tables of which metric ids go into which block.
void kdbfInit(void);

// Resets the writer, keeps a copy of the name and starts the new database
// (a temporary file beside the name, in-use byte set): 0 ok, 5 it cannot be
// created (no database is then open; a name held by a folder, FIFO or device
// is refused). The create and the open are one step on one descriptor, so the
// codes 4 (cannot be opened) and 1 (other failure) that callers may map no
// longer arise. NULL sets no output: 0.
int kdbwSetOutput(const char* fileName);

// Where the metric values of the Metric and MetricProject blocks come from:
// the analyzer's metrics module installs its readers before a run, so that
// the database layer builds and tests without the analyzer. value reads one
// metric of a file or function record, maxValue the largest value of a
// metric over the functions of a file record, projectValue one project
// metric. kdbwMetricsSet copies the table; a null table, or a null member,
// reads every value as 0.
struct KdbwMetrics {
    uint32_t (*value)(uint32_t record, int id);
    uint32_t (*maxValue)(uint32_t fileRecord, int id);
    uint32_t (*projectValue)(int id);
};
void kdbwMetricsSet(const KdbwMetrics* metrics);

// Starts recording a file. The file entity (entity 1) is named after the
// path's file name, has the path as long name and the given kind (53 Code
// File for the analyzer). NULL, and nothing done, while a file is recorded.
KdbwEntity* kdbwFileBegin(const char* path, int kind);

// Adds an entity at the end of the file's entities; texts are copied (NULL
// stays NULL). parent must be an entity of the same file, or NULL. NULL when
// no file is being recorded.
KdbwEntity* kdbwEntityAdd(const char* name, const char* longName, const char* type, int kind, KdbwEntity* parent,
                          uint32_t metricRecord);

// C++ keeps default arguments, which choose among overloads: a function's
// last count parameters have one (the largest count given stands; counts
// above 255 are kept as 255). Only a file that gives a count has its
// Entity block carry the list of defaults, so a file without any (every C
// file) is written as it always was.
//
// Entity block version 2 = version 1 followed by that list: a count (4),
// then per function with defaults its number (index width) and its count
// (1). A version 1 block lists no defaults; whether its functions have none
// or were written before defaults were kept, the reader tells from the
// whole database (see res.h).
void kdbwEntityDefaults(KdbwEntity* e, uint32_t count);

// The C++ scope of an entity, read by the cross-file resolver only: the
// namespace a free function is declared in ("a::b"), or where a call of a
// free function looks its name up (see res.cpp). Stored in the file's Scope
// block: a 4-byte count, then per entity its 4-byte number and the text with
// its NUL, all big-endian; a file without scopes (every C file) has no such
// block. The text is copied; NULL or "" records nothing.
void kdbwEntityScope(KdbwEntity* e, const char* scope);
// A file entity's scope, in a file that opens named namespaces:
// kKdbInlineNamespaces (kdbkind.h), then per inline namespace the file
// declares a line feed and its full path ("lib::v2"). What such a namespace
// declares is recorded with the path around it; the list tells its name
// from a misspelt one.

// Adds (kind, b, line, column) to a and (reverseKind, a, line, column) to b,
// setting each owner's summary flags by its own kind. Nothing when no file is
// being recorded, an entity is missing or a kind is 0 (kind 0 ends an
// entity's list on disk).
void kdbwReferenceAdd(KdbwEntity* a, int kind, int reverseKind, KdbwEntity* b, uint32_t line, uint32_t column);

// Appends an inactive line range; nothing when no file is being recorded.
void kdbwInactiveAdd(uint32_t firstLine, uint32_t lastLine);

// Stores the file's metric record, writes the file's blocks and frees the
// file. 0, or 5 when a block could not be appended (blocks appended before it
// stay; a failed block leaves no bytes behind). 0 when no file is being
// recorded or no database is open.
int kdbwFileEnd(uint32_t metricRecord);

// Appends the MetricProject block, closes the database (in-use byte back to
// 0) and puts it in place of the file at the name; the output name stays
// set. 0, or 5 when the block could not be appended, when a file's blocks
// could not be appended since the database was opened (so a run that lost a
// file ends in failure even when the caller did not look at kdbwFileEnd), or
// when the database could not be put in place; on 5 the new database is
// dropped and the file at the name left as it was. Nothing (0) without an
// open database.
int kdbwClose(void);

// Drops a file being recorded and the database being written without putting
// it in place: the file at the name stays as it was. The output name stays
// set; kdbwClose then writes nothing.
void kdbwDiscard(void);

// Drops a file being recorded without writing it, forgets the output name
// and, when a database is still open, closes it as kdbwClose does (a
// cancelled run keeps the files ended so far).
void kdbwReset(void);

// Hooks around the project's predefined macros; they do nothing.
void kdbwMacroBegin(void);
void kdbwMacroDefine(const char* name, const char* parameters, const char* value);
void kdbwMacroEnd(void);

#endif
