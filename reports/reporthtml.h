// HTML report set: a folder of linked pages (a two-frame start page, a title
// page with the project's counts, a metrics glossary, a table of contents,
// an entity index, one page or a series of split pages per report, and an
// annotated copy of every source file named by its file entity's id).
//
// The report registry drives it: reporthtmlBegin before the first report,
// then per report reporthtmlReportBegin, its entries and reporthtmlReportEnd,
// and reporthtmlEnd after the last. Entry operations return the line counts
// the generators add to their progress; the counts are fixed per operation,
// not the number of lines written.
//
// The writer reads every report row's entity list once, at begin (through
// the registry's reportList), so it knows which entity lands on which page
// of which report: a link is written only when its target page and anchor
// are part of the set (a report switched off, an empty report or a file
// without an annotated page gets plain text instead).
//
// Every text taken from the analysed code or from file names is HTML-escaped.
// Pages that cannot be created, written or closed do not stop the run; the
// first such file is kept (reporthtmlFailedFile), every one is logged
// (reportout.h) and reporthtmlEnd answers 1.
#ifndef KENWISE_REPORTS_REPORTHTML_H
#define KENWISE_REPORTS_REPORTHTML_H

#include <cstdint>

struct KdbrEntity;
struct PwReference;

// Starts a set in folder (which must exist) with the split mode (0 single
// page, 1 alphabetic pages "Non-Alpha", "A".."Z", 2 every n entities; any
// other mode is 0) and n (below 1 counts as 1). Writes title.html and
// glossary.html and opens table_of_contents.html. 0, or 1 when one of
// these files failed.
int reporthtmlBegin(const char* folder, int mode, int n);
// Writes entity_index.html, closes the table of contents, writes index.html
// last (the start page leads to the new contents only when they are whole)
// and forgets the set. 0, or 1 when any file of the set failed since
// reporthtmlBegin.
int reporthtmlEnd(void);
// Ends an aborted set instead of reporthtmlEnd: the page being written and
// the table of contents are dropped, and neither the entity index nor the
// start page is written, so their old files stay; the pages the run had
// finished keep their new contents. Answers as reporthtmlEnd.
int reporthtmlAbandon(void);
// The first file of the set that could not be created, written or closed;
// null when none. Valid until the next reporthtmlBegin.
const char* reporthtmlFailedFile(void);

// Writes the annotated page of a source file (path: its full path) as
// "<file entity id>.html". Answers the number of lines read + 1 (1 when the
// source cannot be opened; then no page is written). A source that is no
// regular file is skipped and one that fails while it is read is logged
// (reportout.h) and gets no new page. Pages are UTF-8: bytes of a source
// that are no UTF-8 are taken as Latin-1, a NUL byte shows as U+FFFD.
int reporthtmlSourceAnnotate(KdbrEntity* file, const char* path);

// Begin and end of the report of a registry row (0..14; row 8 has no HTML
// output). Each counts 1.
int reporthtmlReportBegin(int row);
int reporthtmlReportEnd(int row);

// Entries. The entity is the one the entry is about; texts are as the
// report queries give them (name, kind name, type text, file name, line
// text with "0" for none).
// The file is the file entity that line is in (its annotated page is the
// link's target) and fileName its report name; both null for none.
int reporthtmlDictionaryEntry(KdbrEntity* e, const char* name, const char* kindName, KdbrEntity* file,
                              const char* fileName, const char* line);
// Rows 1 (objects), 2 (types) and 3 (functions).
int reporthtmlXrefEntry(int row, KdbrEntity* e, const char* name, const char* kindName, const char* type);
int reporthtmlMacroXrefEntry(KdbrEntity* e, const char* name, const char* type);
int reporthtmlIncludeXrefEntry(KdbrEntity* e, const char* baseName);
// One reference line of a cross-reference entry: label, base name of the
// file where it occurs, its line text, the entity it occurs in (scope) and
// that entity's name, and the padding before the scope name.
int reporthtmlXrefRefLine(PwReference* ref, const char* label, const char* file, const char* line, KdbrEntity* scope,
                          const char* scopeName, int padding);
int reporthtmlXrefEntryEnd(void);
int reporthtmlInvocationEntry(int depth, KdbrEntity* e, const char* name);
int reporthtmlInvocationEntryEnd(void);
int reporthtmlFunctionComplexityEntry(KdbrEntity* e, const char* paddedName, uint32_t cyclomatic, uint32_t modified,
                                      uint32_t strict);
int reporthtmlFunctionMetricsEntry(KdbrEntity* e, const char* paddedName, uint32_t lines, uint32_t blank, uint32_t code,
                                   uint32_t comment);
int reporthtmlFileMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t lines, uint32_t blank, uint32_t code,
                               uint32_t comment, uint32_t functions);
int reporthtmlFileAverageMetricsEntry(KdbrEntity* file, const char* paddedName, uint32_t cyclomatic, uint32_t modified,
                                      uint32_t strict, uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment);
int reporthtmlProjectMetricsEntry(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines);
// Unused Functions and Unused Objects: entries grouped under the file their
// line is in, so that the line links into that file's annotated page.
int reporthtmlUnusedFileHeading(KdbrEntity* file, const char* baseName);
int reporthtmlUnusedEntry(KdbrEntity* e, const char* name, const char* line, int padding);
int reporthtmlUnusedGroupEnd(void);

#endif
