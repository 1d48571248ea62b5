// Report registry and generation: the entry point of the reports.
//
// The registry holds the fifteen report kinds in a fixed order (the row
// number is also the report's number in the HTML writer), the selection of
// the next run and its output settings (an HTML folder with its page
// splitting, one text file, or a folder and prefix for one text file per
// report). reportGenerate runs one generation over the database opened
// through the access layer and consumes the selection and the settings:
// afterwards every row is off and every output unset.
//
// Calling order: reportInit once; per run the selection (reportSelect or
// reportEnable), the output settings, then reportGenerate.
#ifndef KENWISE_REPORTS_REPORT_H
#define KENWISE_REPORTS_REPORT_H

#include "foundation/ls.h"

#include <string>

// Progress of a generation: (current report title, log text, lines written
// rounded down to a multiple of the step, fraction of the run done 0..1).
// Either text may be null. A non-zero answer stops the run.
typedef int (*ReportProgressCallback)(const char* name, const char* log, unsigned long count, float fraction);

// HTML page splitting.
enum HtmlSplitMode { HTML_SPLIT_SINGLE = 0, HTML_SPLIT_ALPHABETIC = 1, HTML_SPLIT_EVERY_N = 2 };

// Registry rows.
enum {
    REPORT_DICTIONARY = 0,
    REPORT_OBJECT_XREF = 1,
    REPORT_TYPE_XREF = 2,
    REPORT_FUNCTION_XREF = 3,
    REPORT_MACRO_XREF = 4,
    REPORT_INCLUDE_XREF = 5,
    REPORT_INVOCATION_TREE = 6,
    REPORT_FUNCTION_COMPLEXITY = 7,
    REPORT_FUNCTION_HIGH_COMPLEXITY = 8,
    REPORT_FUNCTION_METRICS = 9,
    REPORT_FILE_METRICS = 10,
    REPORT_FILE_AVERAGE_METRICS = 11,
    REPORT_PROJECT_METRICS = 12,
    REPORT_UNUSED_FUNCTIONS = 13,
    REPORT_UNUSED_OBJECTS = 14,
    REPORT_COUNT = 15
};

// Results of reportGenerate.
enum {
    REPORT_OK = 0,         // the run completed
    REPORT_CANCELLED = 1,  // the callback stopped it
    REPORT_FAILED = 2      // an output file could not be written (reportFailedFile)
};

// Names of the metric report column cut.
enum { REPORT_NAME_CUT = 25 };

// Module start-up with a use count; the first call starts the list module,
// the report queries (and with them the access layer's kind table) and the
// registry (every row on).
void reportInit(void);

// The fifteen titles in row order; the array belongs to the module.
void reportNames(int* count, const char*** titles);

// Switches every row off, then on each row whose title equals one of the
// texts (case-sensitive).
void reportSelect(int count, const char* const* titles);
// Switches on the rows with this title; the others keep their state.
void reportEnable(const char* title);
// 1 when the row is switched on for the next run.
int reportEnabled(int row);

// The row's entity list of the running generation (null outside a run).
int reportList(int row, LS** list);

// HTML output into folder (made when missing, once a run goes ahead) with the page splitting
// mode and n entities per page for mode 2; a null folder switches it off.
void reportSetHtml(const char* folder, int mode, int n);
// One text file per report, folder/prefix.ext (the current folder when the
// folder is empty); drops the single text file. A null folder changes
// nothing else.
void reportSetSeparate(const char* folder, const char* prefix);
// All text reports in one paged file; drops folder and prefix. A null name
// changes nothing else.
void reportSetText(const char* file);

// Runs one generation; step is the number of output lines between progress
// calls (0 counts as 1), progress may be null. Returns REPORT_OK,
// REPORT_CANCELLED or REPORT_FAILED. Every output file takes its name only
// when written whole (reportout.h): a cancelled run leaves the old text
// file, table of contents, entity index and start page, and the old file of
// every report or page it had not finished.
int reportGenerate(unsigned long step, ReportProgressCallback progress);

// Before reportGenerate: the first output of the set-up run (the text file,
// a separate file of an enabled report, the HTML folder or a page in it)
// that cannot be written (filreplCheck: an input of the run, no regular
// file, no write permission; for the HTML folder also no folder, or one
// this process may not add to), with the reason in *why; null when every
// one can. reportGenerate makes the same check and writes nothing when it
// fails. Valid until the settings change.
const char* reportOutputRefused(std::string* why);

// The first output file the last run could not create, write or close;
// null when there was none. Valid until the next reportGenerate. Every
// such file, and every source skipped or failed while annotated, is in the
// log of reportout.h, which reportGenerate clears when it starts.
const char* reportFailedFile(void);

#endif
