// Text report writer.
#include "reports/reporttext.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/fil.h"
#include "foundation/mem.h"
#include "reports/reportout.h"

namespace {

// Formats report entries as plain text and writes them, through the single state st, to whichever
// output file is open. A run calls reporttextBegin, then for each report reporttextReportBegin,
// its entries and reporttextReportEnd, and finally reporttextEnd or reporttextAbandon. With one
// file, st.out stays open for the whole run and entries ask for room before they print, which is
// what breaks pages; with separate files, each report opens and closes its own. Line counts are
// worked out apart from the printing, so they come out the same when no file is open. The first
// failure is kept in st beyond the end of the run.
struct ReportTextInfo {
    const char* title;
    const char* extension;
    const char* heading;
};

// Indexed by the report registry's row; row 8 (Function High Complexity)
// has no text output.
const ReportTextInfo kReports[15] = {
    {"Data Dictionary Summary Report", "dic", ""},
    {"Object Cross Reference Report", "obx", ""},
    {"Type Cross Reference Report", "tyx", ""},
    {"Function Cross Reference Report", "pux", ""},
    {"Macro Cross Reference Report", "max", ""},
    {"Include File Cross Reference Report", "inc", ""},
    {"Invocation Tree Report", "inv", ""},
    {"Function Complexity Report", "puc", "Cyclomatic  Modified  Strict"},
    {nullptr, nullptr, nullptr},
    {"Function Metrics Report", "pme", "Lines   Code  Comment  Blank"},
    {"File Metrics Report", "fme", "Lines   Code  Comment  Blank  Functions"},
    {"File Average Metrics Report", "fam", "Cyclomatic  Modified  Strict  Lines   Code  Comment  Blank"},
    {"Project Metrics Summary Report", "jme", ""},
    {"Unused Functions Report", "ufu", ""},
    {"Unused Objects Report", "uob", ""},
};

// reporttextBegin and reporttextAbandon reset the state to these defaults. With oneFile and
// separate both false, out stays null and prints are dropped, so a run without output can go
// through the same calls as any other.
struct ReportTextState {
    FILE* out = nullptr;
    std::string outName;    // name of the open file, for error reports
    bool oneFile = false;   // one paged file for the whole run
    bool separate = false;  // one file per report
    std::string folder;
    std::string prefix;
    int page = 0;
    // The number of the next free line, not of the lines used.
    int linesOnPage = 0;
    std::string title;
    std::string heading;
    bool failed = false;
    std::string failedFile;
};

ReportTextState st;

// The file name part of a path.
std::string reporttext_baseName(const char* path) { return filNameOnly(path); }

// A report file path in its normalised form.
std::string reporttext_stdPath(const std::string& path)
{
    // The returned text is released here with memFree, so it is copied into a string first. A null
    // result falls back to the path as given.
    char* std = filNameStd(path.c_str(), 1, nullptr, 0);
    std::string out = std ? std : path;
    memFree(std, "reporttext_open");
    return out;
}

void reporttext_fail(const std::string& file)
{
    // The first failure wins; later ones must not replace the name that reporttextFailedFile hands
    // out.
    if (!st.failed) {
        st.failed = true;
        st.failedFile = file;
    }
}

// printf into the open file; a write error is caught at close by ferror.
void reporttext_print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void reporttext_print(const char* fmt, ...)
{
    // No open file is a normal state, after a failed open or in a run without output, so callers
    // print without checking and still count their lines.
    if (!st.out) return;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(st.out, fmt, ap);
    va_end(ap);
}

bool reporttext_openFile(const std::string& path)
{
    st.outName = path;
    st.out = reportoutOpen(path.c_str(), "report file");
    if (!st.out) {
        reporttext_fail(path);
        return false;
    }
    return true;
}

void reporttext_closeFile(void)
{
    if (!st.out) return;
    bool bad = reportoutClose(st.out, st.outName.c_str(), "report file") != 0;
    // Cleared whatever the result, since the stream is gone after reportoutClose and a later print
    // or discard must not touch it.
    st.out = nullptr;
    if (bad) reporttext_fail(st.outName);
}

// The separate file of a report extension.
std::string reporttext_separatePath(const char* ext)
{
    // A prefix without a folder names a file in the current folder.
    if (st.folder.empty()) return reporttext_stdPath(st.prefix + "." + ext);
    return reporttext_stdPath(st.folder + "/" + st.prefix + "." + ext);
}

void reporttext_open(const char* ext)
{
    // In one-file mode the stream is already open from reporttextBegin and is shared by the
    // reports.
    if (!st.separate) return;
    reporttext_openFile(reporttext_separatePath(ext));
}

void reporttext_close(void)
{
    if (st.separate) reporttext_closeFile();
}

int reporttext_newPage(void)
{
    // The head is a title and a rule, plus one line for a heading and one for the page number of
    // the paged file. With both, h is 4 and linesOnPage ends at 1 + 4 = 5, the first line free for
    // an entry.
    int h = 2 + (st.heading.empty() ? 0 : 1);
    st.linesOnPage = 1;
    if (st.oneFile) {
        st.page++;
        // The form feed goes between pages, so page 1 has none. It is not counted as a line.
        if (st.page > 1) reporttext_print("\f");
        h++;
        reporttext_print("%*s %d\n", REPORTTEXT_WIDTH - 7, "Page", st.page);
    }
    int len = (int)st.title.size();
    // Centres the title by right-aligning it in a wider field: a title of 30 characters gets a
    // field of (80 - 30) / 2 + 30 = 55, that is 25 blanks before it.
    reporttext_print("%*s\n", (REPORTTEXT_WIDTH - len) / 2 + len, st.title.c_str());
    reporttext_print("%s\n", std::string(REPORTTEXT_WIDTH - 1, '=').c_str());
    if (!st.heading.empty()) reporttext_print("%s\n", st.heading.c_str());
    st.linesOnPage += h;
    return h;
}

int reporttext_title(const char* title, const std::string& heading)
{
    st.title = title ? title : "";
    st.heading = heading;
    return reporttext_newPage();
}

// Keeps an entry of n lines on one page.
void reporttext_need(int n)
{
    if (st.oneFile && st.linesOnPage + n > REPORTTEXT_LENGTH) reporttext_newPage();
}

int reporttext_count(int n)
{
    st.linesOnPage += n;
    return n;
}

int reporttext_declaredAs(const char* type)
{
    // The label takes 15 columns. A type of up to 63 characters is printed whole, ending at column
    // 78 at most; a longer one is cut to 61 characters plus the dots, ending at column 79.
    const int limit = REPORTTEXT_WIDTH - 16;
    if ((int)std::strlen(type) < limit)
        reporttext_print("  Declared as: %s\n", type);
    else
        reporttext_print("  Declared as: %.*s...\n", REPORTTEXT_WIDTH - 19, type);
    return 1;
}

bool reporttext_hasText(const char* s) { return s && *s; }

const char* reporttext_str(const char* s) { return s ? s : ""; }

}  // namespace

int reporttextBegin(const char* file, const char* folder, const char* prefix)
{
    // A file of a run that was never ended is not whole: it never takes its name.
    reportoutDiscard(st.out);
    st = ReportTextState();
    // A file name takes precedence: folder and prefix are then ignored.
    if (file) {
        st.oneFile = true;
        return reporttext_openFile(file) ? 0 : 1;
    }
    if (folder) {
        st.folder = folder;
        st.prefix = prefix ? prefix : "";
        if (!reporttextPrefixUsable(st.prefix.c_str())) {
            // The run writes no separate file; the first one names the fault.
            std::string path = reporttext_separatePath(kReports[0].extension);
            st.outName = path;
            reportoutNote(REPORTOUT_WRITE, path.c_str(), "report file");
            reporttext_fail(path);
            return 1;
        }
        // Set only once the prefix has passed, so that after a refusal no report opens a file.
        st.separate = true;
    }
    return 0;
}

int reporttextEnd(void)
{
    // The failure fields are left alone below, so reporttextFailedFile still answers after the
    // run.
    reporttext_closeFile();
    st.oneFile = false;
    st.separate = false;
    st.folder.clear();
    st.prefix.clear();
    return st.failed ? 1 : 0;
}

int reporttextAbandon(void)
{
    reportoutDiscard(st.out);
    st.out = nullptr;
    // Saved across the reset, because an earlier failure must still be reported after the run is
    // dropped.
    bool failed = st.failed;
    std::string failedFile = st.failedFile;
    st = ReportTextState();
    st.failed = failed;
    st.failedFile = failedFile;
    return failed ? 1 : 0;
}

int reporttextPrefixUsable(const char* prefix)
{
    if (!prefix) return 0;
    const char* slash = std::strrchr(prefix, '/');
    const char* name = slash ? slash + 1 : prefix;
    // Skips leading blanks and dots and looks for anything after them: "out/.a" is usable, while
    // "out/.." and "out/" are not.
    return name[std::strspn(name, " \t\r\n\v\f.")] != '\0' ? 1 : 0;
}

const char* reporttextFailedFile(void) { return st.failed ? st.failedFile.c_str() : nullptr; }

// Row 8 passes the range check but holds null, so callers can treat it like an unknown row.
const char* reporttextTitle(int row) { return (row >= 0 && row < 15) ? kReports[row].title : nullptr; }

const char* reporttextExtension(int row) { return (row >= 0 && row < 15) ? kReports[row].extension : nullptr; }

const char* reporttextHeading(int row) { return (row >= 0 && row < 15) ? kReports[row].heading : nullptr; }

int reporttextReportBegin(int row, int width)
{
    // This test also guards the heading below, which is null for row 8 and must not be
    // dereferenced.
    const char* title = reporttextTitle(row);
    if (!title) return 0;
    reporttext_open(kReports[row].extension);
    std::string heading;
    if (*kReports[row].heading) {
        // A negative width would turn into a huge size_t and a huge string.
        if (width < 0) width = 0;
        // Blanks for the name column and its separating space put the heading over the numbers:
        // with width 25 it starts in column 27.
        heading = std::string((size_t)width, ' ') + " " + kReports[row].heading;
    }
    return reporttext_title(title, heading);
}

int reporttextReportEnd(void)
{
    reporttext_close();
    return 0;
}

int reporttextDictionaryEntry(const char* name, const char* kindName, const char* file, const char* line)
{
    // Asks for the longest form, 3 lines, even when no file is given; the leading line feed counts
    // as a blank line.
    reporttext_need(3);
    reporttext_print("\n%s   (%s)\n", reporttext_str(name), reporttext_str(kindName));
    int n = 2;
    if (file) {
        reporttext_print("   [%s, %s]\n", reporttext_baseName(file).c_str(), reporttext_str(line));
        n++;
    }
    return reporttext_count(n);
}

int reporttextXrefEntry(const char* name, const char* kindName, const char* type)
{
    reporttext_need(3);
    reporttext_print("\n%s   (%s)\n", reporttext_str(name), reporttext_str(kindName));
    int n = 2;
    if (reporttext_hasText(type)) n += reporttext_declaredAs(type);
    return reporttext_count(n);
}

int reporttextMacroXrefEntry(const char* name, const char* type)
{
    reporttext_need(3);
    reporttext_print("\n%s\n", reporttext_str(name));
    int n = 2;
    if (reporttext_hasText(type)) n += reporttext_declaredAs(type);
    return reporttext_count(n);
}

int reporttextIncludeXrefEntry(const char* baseName)
{
    reporttext_need(2);
    reporttext_print("\n%s\n", reporttext_str(baseName));
    return reporttext_count(2);
}

int reporttextXrefRefLine(const char* label, const char* file, const char* line, const char* scopeName, int padding)
{
    reporttext_need(1);
    // printf takes a negative field width as left alignment with the positive width, so -3 would
    // print three blanks instead of none.
    if (padding < 0) padding = 0;
    reporttext_print("    %s [%s, %s]   %*s%s\n", reporttext_str(label), reporttext_str(file), reporttext_str(line),
                     padding, "", reporttext_str(scopeName));
    return reporttext_count(1);
}

int reporttextXrefEntryEnd(void) { return 0; }

int reporttextInvocationEntry(int depth, const char* name)
{
    reporttext_need(2);
    // A root gets a blank line before it and counts 2 lines. Deeper entries take one line with a
    // bar for each level, so depth 2 prints "| | name".
    if (depth <= 0) {
        reporttext_print("\n%s\n", reporttext_str(name));
        return reporttext_count(2);
    }
    for (int d = 0; d < depth; d++) reporttext_print("| ");
    reporttext_print("%s\n", reporttext_str(name));
    return reporttext_count(1);
}

int reporttextInvocationEntryEnd(void) { return 0; }

int reporttextFunctionComplexityEntry(const char* nameColumn, uint32_t cyclomatic, uint32_t modified, uint32_t strict)
{
    reporttext_need(1);
    reporttext_print("%s %5" PRIu32 " %9" PRIu32 " %9" PRIu32 "\n", reporttext_str(nameColumn), cyclomatic, modified,
                     strict);
    return reporttext_count(1);
}

int reporttextFunctionMetricsEntry(const char* nameColumn, uint32_t lines, uint32_t blank, uint32_t code,
                                   uint32_t comment)
{
    reporttext_need(1);
    // Printed in heading order, with blank last, though blank is the second number passed in. All
    // are uint32_t, so a mix-up compiles without complaint.
    reporttext_print("%s %5" PRIu32 " %6" PRIu32 " %6" PRIu32 " %6" PRIu32 "\n", reporttext_str(nameColumn), lines,
                     code, comment, blank);
    return reporttext_count(1);
}

int reporttextFileMetricsEntry(const char* nameColumn, uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment,
                               uint32_t functions)
{
    reporttext_need(1);
    reporttext_print("%s %5" PRIu32 " %6" PRIu32 " %6" PRIu32 " %6" PRIu32 " %6" PRIu32 "\n",
                     reporttext_str(nameColumn), lines, code, comment, blank, functions);
    return reporttext_count(1);
}

int reporttextFileAverageMetricsEntry(const char* nameColumn, uint32_t cyclomatic, uint32_t modified, uint32_t strict,
                                      uint32_t lines, uint32_t blank, uint32_t code, uint32_t comment)
{
    reporttext_need(1);
    reporttext_print("%s %5" PRIu32 " %9" PRIu32 " %9" PRIu32 " %9" PRIu32 " %6" PRIu32 " %6" PRIu32 " %6" PRIu32 "\n",
                     reporttext_str(nameColumn), cyclomatic, modified, strict, lines, code, comment, blank);
    return reporttext_count(1);
}

int reporttextProjectMetricsEntry(uint32_t classes, uint32_t files, uint32_t functions, uint32_t lines)
{
    reporttext_need(4);
    reporttext_print("Classes:   %" PRIu32 "\n", classes);
    reporttext_print("Files:     %" PRIu32 "\n", files);
    reporttext_print("Functions: %" PRIu32 "\n", functions);
    reporttext_print("Lines:     %" PRIu32 "\n", lines);
    return reporttext_count(4);
}

int reporttextUnusedFileHeading(const char* baseName)
{
    // Asks for one line more than it writes, so that a heading is not left at the foot of a page
    // without its first entry.
    reporttext_need(3);
    reporttext_print("\n%s\n", reporttext_str(baseName));
    return reporttext_count(2);
}

int reporttextUnusedEntry(const char* name, const char* line, int padding)
{
    reporttext_need(1);
    if (padding < 0) padding = 0;
    reporttext_print("    %s%*s %s\n", reporttext_str(name), padding, "", reporttext_str(line));
    return reporttext_count(1);
}

int reporttextUnusedGroupEnd(void) { return 0; }
