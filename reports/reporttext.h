// Text report writer: plain-text reports, either all of a run in one paged
// file (80 columns, 60 lines a page, form feeds and "Page N" heads) or one
// unpaged file per report named folder/prefix.ext.
//
// The report module calls a report's begin operation, its entries and its
// end operation with ready-made texts and numbers; every operation returns
// the number of lines it wrote (also while output is off or failed), which
// the caller adds up for its progress calls.
//
// Output files are checked when they are opened and when they are closed;
// the first file that could not be written is kept until the next
// reporttextBegin and handed out by reporttextFailedFile.
#ifndef KENWISE_REPORTS_REPORTTEXT_H
#define KENWISE_REPORTS_REPORTTEXT_H

#include <cstdint>

// Layout of the paged file.
enum { REPORTTEXT_WIDTH = 80, REPORTTEXT_LENGTH = 60 };

// With a file name: starts it (written beside its name, see reportout.h)
// and starts page 0;
// 1 when it cannot be created (the run then writes nothing), else 0.
// Without a file name but with a folder: one file per report, named
// folder/prefix.ext ("prefix.ext" in the current folder when the folder
// is empty); 1 when the prefix is not usable (reporttextPrefixUsable):
// the run then writes no text file and fails with the name of its ".dic"
// file. With neither, nothing is written.
int reporttextBegin(const char* file, const char* folder, const char* prefix);

// Closes the one file; forgets folder and prefix. 1 when a file of the run
// could not be written (see reporttextFailedFile), else 0.
int reporttextEnd(void);

// Ends an aborted run instead of reporttextEnd: the file being written is
// dropped, so the old file at its name stays as it was (the separate files
// of the reports already ended keep their new contents). 1 when a file of
// the run could not be written before, else 0.
int reporttextAbandon(void);

// 1 when a separate-files prefix names files: its file-name part (after
// the last "/") holds something besides blanks and dots. Without one the
// files would be named " .dic", ".dic" or "..dic": hidden files named after
// their extensions.
// A run given such a prefix writes no separate file (see reporttextBegin).
int reporttextPrefixUsable(const char* prefix);

// The first output file of the run that could not be created, written or
// closed; null when all went well. Valid until the next reporttextBegin.
const char* reporttextFailedFile(void);

// Title, file extension and column heading of a report row of the report
// registry (0..14); null title for a row without text output (8) or an
// unknown row. The heading is "" for reports without one.
const char* reporttextTitle(int row);
const char* reporttextExtension(int row);
const char* reporttextHeading(int row);

// Begin of the report of a registry row: opens its file (separate files),
// writes its page head. width is the name column width of the four metric
// tables (rows 7, 9, 10, 11), at most 25; other rows ignore it.
int reporttextReportBegin(int row, int width);
// End of the current report: closes its file (separate files); writes nothing.
int reporttextReportEnd(void);

int reporttextDictionaryEntry(const char* name, const char* kindName, const char* file, const char* line);
// Object, Type and Function Cross Reference entries.
int reporttextXrefEntry(const char* name, const char* kindName, const char* type);
int reporttextMacroXrefEntry(const char* name, const char* type);
int reporttextIncludeXrefEntry(const char* baseName);
// One reference line of the five cross-reference reports.
int reporttextXrefRefLine(const char* label, const char* file, const char* line, const char* scopeName, int padding);
int reporttextXrefEntryEnd(void);

int reporttextInvocationEntry(int depth, const char* name);
int reporttextInvocationEntryEnd(void);

int reporttextFunctionComplexityEntry(const char* nameColumn, uint32_t cyclomatic, uint32_t modified, uint32_t strict);
int reporttextFunctionMetricsEntry(const char* nameColumn, uint32_t lines, uint32_t blank, uint32_t code,
                                   uint32_t comment);
int reporttextFileMetricsEntry(const char* nameColumn, uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment,
                               uint32_t functions);
int reporttextFileAverageMetricsEntry(const char* nameColumn, uint32_t cyclomatic, uint32_t modified, uint32_t strict,
                                      uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment);
int reporttextProjectMetricsEntry(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines);

// Unused Functions and Unused Objects: one heading per file, its entries,
// then the group end.
int reporttextUnusedFileHeading(const char* baseName);
int reporttextUnusedEntry(const char* name, const char* line, int padding);
int reporttextUnusedGroupEnd(void);

#endif
