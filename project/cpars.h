// Project model: the settings of the one open project, its project file,
// the analysis of all its sources and the start of report and metrics
// generation.
//
// Every setting is read and changed through the operations below. Text
// getters hand out the model's own text (or null), valid until that setting
// changes; text setters keep a copy (null allowed). List getters hand out an
// array of the model's own texts that stays valid until the next call of the
// same getter; list setters replace the list by copies.
//
// Paths in a project file are kept as written, so a project file reads and
// saves unchanged. When the project is run, a relative path is taken
// relative to the folder of the project file (cparsPathResolve), so a
// project works from any current directory.
#ifndef KENWISE_PROJECT_CPARS_H
#define KENWISE_PROJECT_CPARS_H

#include <string>
#include <utility>
#include <vector>

// Report progress: current name, log text (either may be null), count of
// lines written, fraction done; non-zero asks to stop. The report registry
// declares the same type.
typedef int (*ReportProgressCallback)(const char* name, const char* log, unsigned long count, float fraction);

// Non-zero asks to cancel the running analysis; the progress itself is read
// through cparsAnalyzeStatusGet.
typedef int (*AnalyzeProgressCallback)(void);

// One report switch of the project: project-file key, report title, kind
// (0 boolean, 1 integer), value and default.
struct CparsReportOption {
    const char* key;
    const char* title;
    int kind;
    int value;
    int defaultValue;
};

enum { CPARS_REPORT_ROWS = 14 };

// Start-up, once per process (later calls do nothing): keeps the program
// version, starts the analyzer and the report registry, sets the defaults.
void cparsInit(const char* version);

// Closes the open project, then reads the project file. 1 when the file
// cannot be opened (the defaults stay), else 0. Each line with an unknown
// key or without a colon, and a compiler with no installed definition, gives
// a warning naming the file and line (pgmWarning); the project still loads.
int cparsProjectOpen(const char* path);
// Writes every setting in the fixed key order (Version := program version,
// Compiler written even when unset). 1 when the file cannot be written; the
// old file is then left as it was.
int cparsProjectSave(const char* path);
// Frees every setting and restores the defaults (report rows unchanged).
void cparsProjectClose(void);
// Batch build entry; does nothing.
void cparsBuild(const char* path);

// Appends the paths of a source list file (one word a line; blank lines and
// lines opening with "!" or "#" skipped), each relative one taken from the
// list file's folder. 0 read; 1 it cannot be read, said as a warning that
// names the file.
int cparsListfileRead(const char* file, std::vector<std::string>* paths);

// The path to use for a setting's path: an absolute path unchanged, a
// relative one joined to the folder of the project file last opened or
// saved (unchanged when there is none). A new text freed with memFree;
// null for null.
char* cparsPathResolve(const char* path);

// Booleans and integers.
void cparsAnalyzeIncludecacheGet(int* flag);
void cparsAnalyzeIncludecacheSet(int flag);
void cparsAnalyzeLocalobjGet(int* flag);
void cparsAnalyzeLocalobjSet(int flag);
void cparsAnalyzeParameterGet(int* flag);
void cparsAnalyzeParameterSet(int flag);
void cparsHtmlGet(int* flag);
void cparsHtmlSet(int flag);
void cparsMemoryGet(int* flag);
void cparsMemorySet(int flag);
void cparsMetricsTitlesGet(int* flag);
void cparsMetricsTitlesSet(int flag);
void cparsReportGet(int* flag);
void cparsReportSet(int flag);
void cparsSepGet(int* flag);
void cparsSepSet(int flag);  // a true value switches Text off
void cparsTextGet(int* flag);
void cparsTextSet(int flag);  // a true value switches Sep off
void cparsHtmlOptionGet(int* value);
void cparsHtmlOptionSet(int value);
void cparsHtmlOptionSplitsizeGet(int* value);
void cparsHtmlOptionSplitsizeSet(int value);
void cparsLanguageGet(int* value);
void cparsLanguageSet(int value);

// Texts.
void cparsCompilerGet(const char** text);
void cparsCompilerSet(const char* text);
void cparsDbFilenameGet(const char** text);
void cparsDbFilenameSet(const char* text);
void cparsHtmlDirnameGet(const char** text);
void cparsHtmlDirnameSet(const char* text);
void cparsLanguageExtensionsCGet(const char** text);
void cparsLanguageExtensionsCSet(const char* text);
void cparsLanguageExtensionsCppGet(const char** text);
void cparsLanguageExtensionsCppSet(const char* text);
void cparsMetricsFilenameGet(const char** text);
void cparsMetricsFilenameSet(const char* text);
void cparsSepPrefixGet(const char** text);
void cparsSepPrefixSet(const char* text);
void cparsSourceListfileGet(const char** text);
void cparsSourceListfileSet(const char* text);
void cparsTextFilenameGet(const char** text);
void cparsTextFilenameSet(const char* text);
void cparsWildCardsGet(const char** text);
void cparsWildCardsSet(const char* text);
void cparsVersionGet(const char** text);  // "1.2.4" when unset
void cparsVersionSet(const char* text);

// Lists.
void cparsDefinelistGet(const char*** array, int* count);
void cparsDefinelistSet(const char* const* array, int count);
void cparsDirectoriesDisabledlistGet(const char*** array, int* count);
void cparsDirectoriesDisabledlistSet(const char* const* array, int count);
void cparsDirectoriesEnabledlistGet(const char*** array, int* count);
void cparsDirectoriesEnabledlistSet(const char* const* array, int count);
void cparsIncludelistGet(const char*** array, int* count);
void cparsIncludelistSet(const char* const* array, int count);
void cparsSearchlistGet(const char*** array, int* count);
void cparsSearchlistSet(const char* const* array, int count);
void cparsSourcelistGet(const char*** array, int* count);
void cparsSourcelistSet(const char* const* array, int count);
void cparsSourcelistAdd(const char* path);
void cparsSourcelistDisabledGet(const char*** array, int* count);
void cparsSourcelistDisabledSet(const char* const* array, int count);

// The sorted display names of every compiler definition (owned by the
// compiler definitions module until its next listing).
void cparsCompilerListGet(char*** array, int* count);

// Report rows: a new array of the fourteen rows (no key), kept until the
// next call; the setter copies the values of fourteen such rows back.
void cparsReportListGet(CparsReportOption** rows, int* count);
void cparsReportListSet(const CparsReportOption* rows);
// Always no array and a count of 0.
void cparsReportOptionsGet(CparsReportOption** array, int* count);

// Analysis of every source of the project into its database: 0 completed,
// -1 cancelled by the callback (the files analysed so far stay in the
// database), 1 the database could not be created (nothing analysed), 2 the
// database could not be completed, 3 the project names no source (nor a
// source list file), 4 none of its sources could be analysed. On 2, 3 and 4
// the database at the project's name is left as it was. A source that cannot be read, and a source list
// file that cannot be read, each give a warning (pgmWarning) and are passed
// over.
int cparsAnalyze(AnalyzeProgressCallback callback);
void cparsAnalyzeAbort(void);
// The analysis status code: what a window polling cparsAnalyzeStatusGet
// learns of the run. It keeps its last value between runs.
enum CparsAnalyzeStatus : int {
    CPARS_STATUS_NONE = 0,       // no analysis yet
    CPARS_STATUS_RUNNING = 2,    // from the start of cparsAnalyze until it returns
    CPARS_STATUS_DONE = 3,       // the last run completed (cparsAnalyze returned 0)
    CPARS_STATUS_CANCELLED = 4,  // the last run was cancelled (-1)
    CPARS_STATUS_FAILED = 5,     // the last run failed (1..4)
};
// Status code (see CparsAnalyzeStatus), current file path and
// message published since the last call (each handed out once, then null;
// valid until the analysis goes on), fraction of the project's sources
// begun.
void cparsAnalyzeStatusGet(int* status, const char** file, const char** message, float* fraction);
// Always 0.
int cparsAnalyzeResult(void);
// The sources the last analysis passed by (path, reason: "does not exist",
// "is a FIFO", "cannot be read: permission denied", ...), in order.
const std::vector<std::pair<std::string, std::string>>& cparsAnalyzeSkipped(void);

// The report outputs the open project asks for: the one reading of Html,
// HtmlDirname, HtmlOption, HtmlOptionSplitsize, Report, Text, Sep,
// TextFilename and SepPrefix that every program uses (kenreport -kdc, the
// GUI's report window and its freshness checks), so a project file gives the
// same outputs everywhere.
// - HTML when Html is on, into HtmlDirname, paged singly (HtmlOption 0), by
//   HtmlOptionSplitsize entities (2, with a size of at least 1), else by
//   first letter.
// - Text reports only when Report is on: one file per report named with
//   SepPrefix when Sep is on, else all in TextFilename. Text and Sep choose
//   between the two and nothing more.
// - A name that is unset or empty defaults to the project file's name
//   beside it: "<name>_html", "<name>.txt" and the prefix "<name>" (the
//   defaults the GUI gives a new project). Every name is resolved against
//   the project file's folder and given even when its output is off.
// - nothing: empty when a run writes something; else why a run of these
//   outputs would write nothing at all, naming what the project asks for,
//   e.g. "it asks for text reports (Text:True) and no HTML (Html:False),
//   but text reports are off until Report:True". Every program refuses such
//   a run with this text rather than pass it for a success.
// - textNone: HTML with text reports on but none of them selected: text and
//   separate are off (the old text files stay) and this says why, e.g. "it
//   selects none of the text reports, so "p.txt" is left as it was".
struct CparsOutputs {
    bool html = false;
    std::string htmlDir;
    int htmlMode = 1;   // 0 single, 1 alphabetic, 2 every htmlSplit entities
    int htmlSplit = 0;  // only for mode 2
    bool text = false;  // all text reports in textFile
    std::string textFile;
    bool separate = false;  // one text file per report named with sepPrefix
    std::string sepPrefix;
    std::string nothing;
    std::string textNone;  // why the text reports asked for are not written
};
void cparsOutputsGet(CparsOutputs* out);

// Reports: select the project's reports, hand over its output settings (as
// cparsOutputsGet reads them) and generate (the database must be open
// through the access layer).
// No output is written over an input (filrepl.h): the open project's file,
// source list and sources (named whenever the project is read or saved),
// the open database and every source it records; a clash fails the run
// before anything is written, with the reason in reportoutLastWhy.
void cparsReportEnable(void);
int cparsGenerateReport(ReportProgressCallback callback);
int cparsGenerateMetrics(ReportProgressCallback callback);

#endif
