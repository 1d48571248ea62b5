// Report registry and generation: the fifteen report rows, the selection
// and output settings of the next run, and reportGenerate, which drives the
// text writer (reporttext) and the HTML set (reporthtml) through every
// selected report with the values of the report queries (reportdb).
#include "reports/report.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/kdbkind.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/filsafe.h"
#include "foundation/mem.h"
#include "foundation/str.h"
#include "reports/reportdb.h"
#include "reports/reporthtml.h"
#include "reports/reportout.h"
#include "reports/reporttext.h"

namespace {

// Takes the row so that one function can serve several rows, as report_genXref and
// report_genUnused do.
typedef void (*ReportGenerator)(int row);
typedef int (*ReportListOp)(LS** out);

// One row of the registry. The row owns entityList: reportGenerate fills it for a run and
// report_listsFree destroys it at the end, so between runs it is null. enabled holds the selection
// for the next run only.
struct ReportKind {
    const char* title;
    int enabled;
    LS* entityList;
    ReportGenerator generate;
    ReportListOp list;
};

// Indexed by row, so the order must agree with the REPORT_ row constants and with the two tables
// in report_init. The same texts are the titles that reportEnable matches, so changing one changes
// what callers must pass.
const char* const kLogNames[REPORT_COUNT] = {
    "Data Dictionary",          "Object Cross Reference", "Type Cross Reference",
    "Function Cross Reference", "Macro Cross Reference",  "Include File Cross Reference",
    "Invocation Tree",          "Function Complexity",    "Function High Complexity",
    "Function Metrics",         "File Metrics",           "File Average Metrics",
    "Project Metrics",          "Unused Functions",       "Unused Objects",
};

// Filled by report_init and handed out by reportNames; the entries are null until reportInit has
// run.
const char* titles[REPORT_COUNT];
ReportKind registry[REPORT_COUNT];
int initCount = 0;

const unsigned long kDefaultSplit = 1000;

// What the setters collect for the next run. reportGenerate puts it back to these defaults on
// every way out, a refusal included, so a caller sets it anew for each run. One text file and
// separate files exclude each other: setting either clears the other.
struct Settings {
    bool htmlOn = false;
    std::string htmlFolder;
    int htmlMode = 0;
    int htmlN = (int)kDefaultSplit;
    bool textOn = false;
    bool haveTextFile = false;
    std::string textFile;
    bool haveSeparate = false;
    std::string separateFolder;
    std::string separatePrefix;
};
Settings settings;

// The state of the run in progress, replaced by a fresh one when reportGenerate starts and ends.
// The entry functions of the generators capture nothing and read the writers' switches and the
// column widths from here.
struct Run {
    unsigned long step = 1;
    ReportProgressCallback progress = nullptr;
    // The run's units of work, counted before anything is written: a line
    // of each source annotated, an entity of each report's list. The
    // fraction a progress call reports is the units done of the whole.
    double units = 0;
    double done = 0;  // units of the parts finished
    // Set from the answer of a progress call, where anything but 0 asks to stop. The loops look at
    // it between entities, so the entity in hand is still written whole.
    bool cancel = false;
    bool text = false;
    bool html = false;
    // The longest names, measured by report_nameWidths before any report starts; they set the
    // column widths and the padding.
    size_t fileWidth = 0;
    size_t functionWidth = 0;
    size_t unusedFunctionWidth = 0;
    size_t unusedObjectWidth = 0;
};
Run run;

// Kept outside Run so that it outlives the run: reportFailedFile answers from it until the next
// reportGenerate clears it.
std::string failedFile;

// Calls fn with each element of a list, first to last.
template <typename Fn> void report_each(LS* list, Fn fn)
{
    if (!list) return;
    void* e = nullptr;
    // The position belongs to the list itself, so fn must not seek in the same list or the walk
    // loses its place.
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list); rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &e);
        fn((KdbrEntity*)e);
    }
}

std::string report_baseName(const char* path) { return path ? filNameOnly(path) : ""; }

int report_callback(const char* name, const char* log, unsigned long count, float fraction)
{
    // Without a callback the answer is 0, which callers take as "go on".
    if (!run.progress) return 0;
    return run.progress(name, log, count, fraction);
}

// The fraction of the run done once `part` more units of the current part
// are.
float report_fraction(double part)
{
    // With nothing counted yet the division has no meaning, so the answer is 0. Otherwise, with
    // 200 units in all, 50 done and a part of 30, it is 80 / 200 = 0.4; the minimum holds it at 1.
    if (run.units <= 0) return 0.0f;
    return (float)std::min(1.0, (run.done + part) / run.units);
}

// The units of a report: one an entity of its list, one at least.
double report_rowUnits(int row) { return std::max(1.0, (double)lsCount(registry[row].entityList)); }

// The units of annotating a source: one a line.
double report_fileUnits(KdbrEntity* file) { return std::max<double>(1, reportdbEntityMetric(file, KDB_METRIC_LINES)); }

// The start call of a report.
void report_start(int row)
{
    if (!run.progress) return;
    std::string log = std::string("Generate ") + kLogNames[row] + " Report";
    run.cancel = report_callback(registry[row].title, log.c_str(), 0, report_fraction(0)) != 0;
}

// At most one progress call per step lines; `done` units of the report are.
void report_test(unsigned long lines, unsigned long& last, unsigned long done)
{
    // The count reported is rounded down to a multiple of the step. With a step of 100, 101 lines
    // make the first call and report 100; the next comes once the lines pass 200, and a jump to
    // 350 reports 300 in one call instead of three.
    if (!run.progress || lines <= last + run.step) return;
    last = (lines / run.step) * run.step;
    run.cancel = report_callback(nullptr, nullptr, last, report_fraction((double)done)) != 0;
}

// The line an entity is listed with and the file that line is in: the
// definition, else the last declaration; an entity with neither stays with
// the file whose block holds it, at line "0".
std::string report_place(KdbrEntity* e, KdbrEntity** file)
{
    // Both callers hand in *file as null, so a null after this call means that no place was found.
    // The file can still be null after the fallback: the dictionary then lists the entity without
    // a file, while the unused reports leave it out.
    std::string line = reportdbEntityPlace(e, file);
    if (!*file) *file = reportdbEntityFile(e);
    return line;
}

int report_refPad(const std::string& file, const char* line)
{
    // The blanks between file name and line number, so that the numbers end in one column. With a
    // longest name of 20 and a cut above 26 the column is 26 wide; "main.c" at line "120" gets 26
    // - 6 - 3 = 17. The lengths are made int first, because an unsigned difference would wrap
    // instead of going below 0.
    int p = (int)std::min(run.fileWidth + 6, (size_t)REPORT_NAME_CUT);
    int r = p - (int)file.size() - (int)std::strlen(line ? line : "");
    return r < 0 ? 0 : r;
}

int report_unusedPad(size_t width, const char* name, const char* line)
{
    // The same sum as in report_refPad, with the row's own width and a limit of 70. At a width of
    // 80 the column is 70; a name of 68 characters with line "1234" gives -2, which becomes 0.
    int p = (int)std::min(width + 6, (size_t)70);
    int r = p - (int)std::strlen(name ? name : "") - (int)std::strlen(line ? line : "");
    return r < 0 ? 0 : r;
}

// The name column of the metric tables: padded to the width for HTML; for
// text cut to the column and marked with "!" when the name itself was cut.
std::string report_padded(const char* name, size_t width)
{
    std::string s = name ? name : "";
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

std::string report_textColumn(const char* name, size_t width)
{
    std::string s = report_padded(name, width);
    // The padded text is at least width long, so here resize can only shorten it. A name that just
    // fills the column keeps its last character; only a longer one loses it to the "!". When width
    // is within the cut the text is returned padded but not shortened.
    if (width > REPORT_NAME_CUT) {
        s.resize(REPORT_NAME_CUT);
        if (std::strlen(name ? name : "") > REPORT_NAME_CUT) s[REPORT_NAME_CUT - 1] = '!';
    }
    return s;
}

// Limits the width just as report_textColumn limits the names, so the width given to the text
// writer at the start of a report fits the entries that follow.
int report_textWidth(size_t width) { return (int)std::min(width, (size_t)REPORT_NAME_CUT); }

// The width goes to the text writer only. The lines of both writers are added up, so a run with
// text and HTML together reaches its progress steps sooner than one with either alone.
unsigned long report_begin(int row, int width)
{
    unsigned long lines = 0;
    if (run.text) lines += (unsigned long)reporttextReportBegin(row, width);
    if (run.html) lines += (unsigned long)reporthtmlReportBegin(row);
    return lines;
}

// Also reached when a report is cancelled, since the generators that write entries leave their
// loops and come here; a report begun is thus ended in each writer.
void report_end(int row)
{
    if (run.text) reporttextReportEnd();
    if (run.html) reporthtmlReportEnd(row);
}

// Reference lines of one cross-reference entry.
unsigned long report_refLines(int (*select)(KdbrEntity*, LS**), KdbrEntity* e)
{
    // select makes a new list that is destroyed here. The loop does not look at run.cancel, and
    // the entry end is written even for an entity without references, so every entry the caller
    // opened is closed.
    unsigned long lines = 0;
    LS* refs = nullptr;
    select(e, &refs);
    void* r = nullptr;
    for (int rc = lsSeek(refs, LS_FIRST); rc == 0 && lsHasCurrent(refs); rc = lsSeek(refs, LS_NEXT)) {
        lsGet(refs, LS_CURRENT, &r);
        PwReference* ref = (PwReference*)r;
        std::string label = reportdbRefLabel(ref);
        std::string file = report_baseName(reportdbRefFile(ref));
        std::string line = reportdbRefLine(ref);
        KdbrEntity* scope = nullptr;
        const char* scopeName = reportdbRefScopeName(ref, &scope);
        // Worked out once from the same texts that both writers get, so text and HTML share one
        // alignment.
        int pad = report_refPad(file, line.c_str());
        if (run.text)
            lines += (unsigned long)reporttextXrefRefLine(label.c_str(), file.c_str(), line.c_str(), scopeName, pad);
        if (run.html)
            lines += (unsigned long)reporthtmlXrefRefLine(ref, label.c_str(), file.c_str(), line.c_str(), scope,
                                                          scopeName, pad);
    }
    lsDestroy(refs);
    if (run.text) lines += (unsigned long)reporttextXrefEntryEnd();
    if (run.html) lines += (unsigned long)reporthtmlXrefEntryEnd();
    return lines;
}

// The generator template: start call, begin, one entry per entity with the
// progress test, end.
template <typename Entry> void report_template(int row, int width, Entry entry)
{
    // lines counts what the writers put out and paces the progress calls; i counts entities and
    // gives the fraction done. The two must not be mixed, as one entity can make many lines.
    unsigned long lines = 0, last = 0, i = 0;
    report_start(row);
    lines += report_begin(row, width);
    LS* list = registry[row].entityList;
    void* e = nullptr;
    // A cancel from the start call is seen before the first entity: the report then has its
    // beginning and end but no entries.
    for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list) && !run.cancel; rc = lsSeek(list, LS_NEXT)) {
        lsGet(list, LS_CURRENT, &e);
        i++;
        lines += entry((KdbrEntity*)e);
        report_test(lines, last, i);
    }
    report_end(row);
}

void report_genDictionary(int row)
{
    report_template(row, 0, [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        const char* kind = reportdbEntityKindName(e);
        KdbrEntity* where = nullptr;
        std::string line = report_place(e, &where);
        // An entity without a file is still listed; the writers get a null file name for it.
        const char* file = where ? reportdbEntityName(where) : nullptr;
        if (run.text) lines += (unsigned long)reporttextDictionaryEntry(name, kind, file, line.c_str());
        if (run.html) lines += (unsigned long)reporthtmlDictionaryEntry(e, name, kind, where, file, line.c_str());
        return lines;
    });
}

int (*report_xrefRefs(int row))(KdbrEntity*, LS**)
{
    // Only the three rows that share report_genXref come here, so the default stands for the
    // function row. A further row given to that generator needs its own case, or it would list
    // function references.
    switch (row) {
    case REPORT_OBJECT_XREF: return reportdbRefsObject;
    case REPORT_TYPE_XREF: return reportdbRefsType;
    default: return reportdbRefsFunction;
    }
}

// Carries the row into the entry function of report_genXref, which captures nothing. It must be
// set before report_template runs.
int xrefRow = 0;

void report_genXref(int row)
{
    xrefRow = row;
    report_template(row, 0, [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        const char* kind = reportdbEntityKindName(e);
        const char* type = reportdbEntityType(e);
        if (run.text) lines += (unsigned long)reporttextXrefEntry(name, kind, type);
        if (run.html) lines += (unsigned long)reporthtmlXrefEntry(xrefRow, e, name, kind, type);
        // The entry heading is written above, before this call writes the references under it;
        // both go straight to the writers, so the order of calls is the order in the report.
        return lines + report_refLines(report_xrefRefs(xrefRow), e);
    });
}

void report_genMacroXref(int row)
{
    report_template(row, 0, [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        const char* type = reportdbEntityType(e);
        if (run.text) lines += (unsigned long)reporttextMacroXrefEntry(name, type);
        if (run.html) lines += (unsigned long)reporthtmlMacroXrefEntry(e, name, type);
        return lines + report_refLines(reportdbRefsMacro, e);
    });
}

void report_genIncludeXref(int row)
{
    report_template(row, 0, [](KdbrEntity* e) {
        unsigned long lines = 0;
        // The text shows only the last part of the path, while the entity itself goes along to the
        // HTML writer and the reference query.
        std::string base = report_baseName(reportdbEntityName(e));
        if (run.text) lines += (unsigned long)reporttextIncludeXrefEntry(base.c_str());
        if (run.html) lines += (unsigned long)reporthtmlIncludeXrefEntry(e, base.c_str());
        return lines + report_refLines(reportdbRefsInclude, e);
    });
}

void report_genInvocation(int row)
{
    report_template(row, 0, [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        // Level 0 is the function itself and level 1 each of its direct targets. The targets' own
        // calls are not followed, so a recursive function cannot make this loop endless.
        if (run.text) lines += (unsigned long)reporttextInvocationEntry(0, name);
        if (run.html) lines += (unsigned long)reporthtmlInvocationEntry(0, e, name);
        LS* targets = nullptr;
        // The list of targets is new for each entity and destroyed below. A function without
        // targets still gets its level 0 line and its entry end.
        reportdbRefsInvocation(e, &targets);
        void* t = nullptr;
        for (int rc = lsSeek(targets, LS_FIRST); rc == 0 && lsHasCurrent(targets); rc = lsSeek(targets, LS_NEXT)) {
            lsGet(targets, LS_CURRENT, &t);
            const char* tname = reportdbEntityName((KdbrEntity*)t);
            if (run.text) lines += (unsigned long)reporttextInvocationEntry(1, tname);
            if (run.html) lines += (unsigned long)reporthtmlInvocationEntry(1, (KdbrEntity*)t, tname);
        }
        lsDestroy(targets);
        if (run.text) lines += (unsigned long)reporttextInvocationEntryEnd();
        if (run.html) lines += (unsigned long)reporthtmlInvocationEntryEnd();
        return lines;
    });
}

void report_genFunctionComplexity(int row)
{
    // The text column gets the name cut to fit, the HTML page the whole name padded. The three
    // numbers pass as cyclomatic, modified, strict; they have one type, so swapping two would
    // still compile.
    report_template(row, report_textWidth(run.functionWidth), [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        uint32_t c = reportdbEntityMetric(e, KDB_METRIC_CYCLOMATIC),
                 m = reportdbEntityMetric(e, KDB_METRIC_CYCLOMATIC_MODIFIED),
                 s = reportdbEntityMetric(e, KDB_METRIC_CYCLOMATIC_STRICT);
        if (run.text)
            lines += (unsigned long)reporttextFunctionComplexityEntry(
                report_textColumn(name, run.functionWidth).c_str(), c, m, s);
        if (run.html)
            lines += (unsigned long)reporthtmlFunctionComplexityEntry(e, report_padded(name, run.functionWidth).c_str(),
                                                                      c, m, s);
        return lines;
    });
}

void report_genFunctionHighComplexity(int row) { report_start(row); }

void report_genFunctionMetrics(int row)
{
    report_template(row, report_textWidth(run.functionWidth), [](KdbrEntity* e) {
        unsigned long lines = 0;
        const char* name = reportdbEntityName(e);
        // Both writers take the four counts in the order lines, blank, code, comment; as they
        // share a type, the compiler does not notice a mix-up.
        uint32_t l = reportdbEntityMetric(e, KDB_METRIC_LINES), b = reportdbEntityMetric(e, KDB_METRIC_LINES_BLANK),
                 c = reportdbEntityMetric(e, KDB_METRIC_LINES_CODE),
                 m = reportdbEntityMetric(e, KDB_METRIC_LINES_COMMENT);
        if (run.text)
            lines += (unsigned long)reporttextFunctionMetricsEntry(report_textColumn(name, run.functionWidth).c_str(),
                                                                   l, b, c, m);
        if (run.html)
            lines += (unsigned long)reporthtmlFunctionMetricsEntry(e, report_padded(name, run.functionWidth).c_str(), l,
                                                                   b, c, m);
        return lines;
    });
}

void report_genFileMetrics(int row)
{
    report_template(row, report_textWidth(run.fileWidth), [](KdbrEntity* e) {
        unsigned long lines = 0;
        // The base name is also what run.fileWidth was measured with, so name and column agree.
        // Files of the same name in different folders look alike in the text report.
        std::string base = report_baseName(reportdbEntityName(e));
        uint32_t l = reportdbEntityMetric(e, KDB_METRIC_LINES), b = reportdbEntityMetric(e, KDB_METRIC_LINES_BLANK),
                 c = reportdbEntityMetric(e, KDB_METRIC_LINES_CODE),
                 m = reportdbEntityMetric(e, KDB_METRIC_LINES_COMMENT),
                 f = reportdbEntityMetric(e, KDB_METRIC_COUNT_FUNCTIONS);
        if (run.text)
            lines += (unsigned long)reporttextFileMetricsEntry(report_textColumn(base.c_str(), run.fileWidth).c_str(),
                                                               l, b, c, m, f);
        if (run.html)
            lines += (unsigned long)reporthtmlFileMetricsEntry(e, report_padded(base.c_str(), run.fileWidth).c_str(), l,
                                                               b, c, m, f);
        return lines;
    });
}

void report_genFileAverageMetrics(int row)
{
    report_template(row, report_textWidth(run.fileWidth), [](KdbrEntity* e) {
        unsigned long lines = 0;
        std::string base = report_baseName(reportdbEntityName(e));
        // Indexed by metric id. The calls below read v[0] to v[6], so the ids from the first to
        // the last average metric must be 0 to 6 without a gap; the array has no starting values,
        // and an element the loop misses would be read unset.
        uint32_t v[KDB_METRIC_AVG_LINES_COMMENT + 1];
        for (int id = KDB_METRIC_AVG_CYCLOMATIC; id <= KDB_METRIC_AVG_LINES_COMMENT; id++)
            v[id] = reportdbEntityMetric(e, id);
        if (run.text)
            lines += (unsigned long)reporttextFileAverageMetricsEntry(
                report_textColumn(base.c_str(), run.fileWidth).c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        if (run.html)
            lines += (unsigned long)reporthtmlFileAverageMetricsEntry(
                e, report_padded(base.c_str(), run.fileWidth).c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        return lines;
    });
}

void report_genProjectMetrics(int row)
{
    unsigned long lines = 0, last = 0;
    report_start(row);
    // The entity list is not walked: the report is a single entry of project totals, which counts
    // as one unit for the progress test.
    lines += report_begin(row, 0);
    uint32_t classes = reportdbProjectMetric(KDB_METRIC_COUNT_CLASSES),
             files = reportdbProjectMetric(KDB_METRIC_COUNT_FILES),
             functions = reportdbProjectMetric(KDB_METRIC_COUNT_FUNCTIONS),
             nlines = reportdbProjectMetric(KDB_METRIC_LINES);
    if (run.text) lines += (unsigned long)reporttextProjectMetricsEntry(classes, files, functions, nlines);
    if (run.html) lines += (unsigned long)reporthtmlProjectMetricsEntry(classes, files, functions, nlines);
    report_test(lines, last, 1);
    report_end(row);
}

// Unused Functions and Unused Objects: entities grouped under their files,
// the files in the order of their full paths.
void report_genUnused(int row)
{
    // Each of the two rows has its own longest name, so their columns are aligned separately.
    size_t width = row == REPORT_UNUSED_FUNCTIONS ? run.unusedFunctionWidth : run.unusedObjectWidth;
    unsigned long lines = 0, last = 0, i = 0;
    report_start(row);
    lines += report_begin(row, 0);

    LS* list = registry[row].entityList;
    // Key: (has a name, name); a null name sorts first as strCmp has it.
    struct Group {
        // The file of the first member found; later members with the same full file name join the
        // group even if their file is another entity. Members keep the order of the list.
        KdbrEntity* file;
        std::vector<KdbrEntity*> members;
    };
    // The map sorts by key, which gives the order of the files: a file without a name has the key
    // (0, "") and comes before "/a/b.c" with (1, "/a/b.c"). The first number also keeps a null
    // name apart from an empty one.
    std::map<std::pair<int, std::string>, Group> groups;
    report_each(list, [&](KdbrEntity* e) {
        KdbrEntity* file = nullptr;
        report_place(e, &file);
        // An entity with no file has no group to go under and is left out. It is not counted in i
        // either, so the fraction may end short of the report's units; reportGenerate adds those
        // whole afterwards.
        if (!file) return;
        const char* fname = reportdbEntityName(file);
        auto key = std::make_pair(fname ? 1 : 0, std::string(fname ? fname : ""));
        auto it = groups.find(key);
        if (it == groups.end()) it = groups.emplace(key, Group{file, {}}).first;
        it->second.members.push_back(e);
    });

    for (auto& g : groups) {
        if (run.cancel) break;
        std::string base = report_baseName(reportdbEntityName(g.second.file));
        if (run.text) lines += (unsigned long)reporttextUnusedFileHeading(base.c_str());
        if (run.html) lines += (unsigned long)reporthtmlUnusedFileHeading(g.second.file, base.c_str());
        for (KdbrEntity* e : g.second.members) {
            // Leaves only the members' loop, so the group end below is still written and the
            // heading does not stay open; the outer loop then stops at its own test.
            if (run.cancel) break;
            i++;
            const char* name = reportdbEntityName(e);
            std::string line = reportdbEntityLine(e);
            int pad = report_unusedPad(width, name, line.c_str());
            if (run.text) lines += (unsigned long)reporttextUnusedEntry(name, line.c_str(), pad);
            if (run.html) lines += (unsigned long)reporthtmlUnusedEntry(e, name, line.c_str(), pad);
            report_test(lines, last, i);
        }
        if (run.text) lines += (unsigned long)reporttextUnusedGroupEnd();
        if (run.html) lines += (unsigned long)reporthtmlUnusedGroupEnd();
    }
    report_end(row);
}

// Annotates the sources of `files`, which make `units` units.
void report_annotateSources(LS* files, double units)
{
    if (run.progress)
        run.cancel = report_callback("Annotate Source Files", "Annotate Source Files", 0, report_fraction(0)) != 0;
    unsigned long lines = 0;
    double done = 0;
    void* e = nullptr;
    for (int rc = lsSeek(files, LS_FIRST); rc == 0 && lsHasCurrent(files) && !run.cancel; rc = lsSeek(files, LS_NEXT)) {
        lsGet(files, LS_CURRENT, &e);
        // The lines returned only feed the count shown to the user; the fraction goes by the units
        // of the file, the same measure its total was counted with.
        lines += (unsigned long)reporthtmlSourceAnnotate((KdbrEntity*)e, reportdbEntityName((KdbrEntity*)e));
        done += report_fileUnits((KdbrEntity*)e);
        // Called after every source whatever the step, unlike report_test. Only the count is
        // rounded: 250 lines at a step of 100 are reported as 200.
        if (run.progress)
            run.cancel = report_callback(nullptr, nullptr, (lines / run.step) * run.step, report_fraction(done)) != 0;
    }
    // Added in one sum once the loop is over; until then the part done is handed to
    // report_fraction separately, so nothing is counted twice.
    run.done += units;
}

size_t report_longestName(LS* list, bool baseName)
{
    size_t w = 0;
    report_each(list, [&](KdbrEntity* e) {
        const char* name = reportdbEntityName(e);
        // Lengths are in bytes, the same unit the padding functions use.
        size_t len = baseName ? report_baseName(name).size() : std::strlen(name ? name : "");
        w = std::max(w, len);
    });
    return w;
}

void report_nameWidths(void)
{
    // Measured on lists fetched for this alone, not on those in the registry, so the widths do not
    // depend on which reports are selected. Each list is destroyed before the variable takes the
    // next one.
    LS* list = nullptr;
    reportdbListFiles(&list);
    run.fileWidth = report_longestName(list, true);
    lsDestroy(list);
    reportdbListFunctionXref(&list);
    run.functionWidth = report_longestName(list, false);
    lsDestroy(list);
    reportdbListUnusedFunctions(&list);
    run.unusedFunctionWidth = report_longestName(list, false);
    lsDestroy(list);
    reportdbListUnusedObjects(&list);
    run.unusedObjectWidth = report_longestName(list, false);
    lsDestroy(list);
}

void report_listsFree(void)
{
    for (ReportKind& r : registry) {
        lsDestroy(r.entityList);
        // Set to null so that reportList does not hand out a destroyed list. A list got from
        // reportList is thus good only until the run ends.
        r.entityList = nullptr;
    }
}

void report_init(void)
{
    // This table and the one below are indexed by row like kLogNames; a new report needs its entry
    // at the same position in all three.
    static const ReportGenerator generators[REPORT_COUNT] = {
        report_genDictionary,
        report_genXref,
        report_genXref,
        report_genXref,
        report_genMacroXref,
        report_genIncludeXref,
        report_genInvocation,
        report_genFunctionComplexity,
        report_genFunctionHighComplexity,
        report_genFunctionMetrics,
        report_genFileMetrics,
        report_genFileAverageMetrics,
        report_genProjectMetrics,
        report_genUnused,
        report_genUnused,
    };
    static const ReportListOp lists[REPORT_COUNT] = {
        reportdbListDictionary,      reportdbListObjectXref,         reportdbListTypeXref,
        reportdbListFunctionXref,    reportdbListMacroXref,          reportdbListIncludeXref,
        reportdbListInvocationTree,  reportdbListFunctionComplexity, reportdbListFunctionHighComplexity,
        reportdbListFunctionMetrics, reportdbListFileMetrics,        reportdbListFileAverageMetrics,
        reportdbListProjectMetrics,  reportdbListUnusedFunctions,    reportdbListUnusedObjects,
    };
    for (int row = 0; row < REPORT_COUNT; row++) {
        titles[row] = kLogNames[row];
        // Every report starts out enabled. That lasts until the first reportSelect or the end of
        // the first run, which disables them all.
        registry[row] = ReportKind{kLogNames[row], 1, nullptr, generators[row], lists[row]};
    }
}

}  // namespace

void reportInit(void)
{
    // Only the first call sets things up; a later one must not, as report_init would overwrite the
    // selection and drop the lists the rows hold.
    if (initCount++ > 0) return;
    lsInit();
    reportdbInit();
    report_init();
}

void reportNames(int* count, const char*** names)
{
    if (count) *count = REPORT_COUNT;
    if (names) *names = titles;
}

void reportSelect(int count, const char* const* names)
{
    // The selection is replaced, not added to: first all rows go off, then the named ones on. A
    // null names array therefore selects nothing.
    for (ReportKind& r : registry) r.enabled = 0;
    for (int i = 0; i < count && names; i++) reportEnable(names[i]);
}

void reportEnable(const char* title)
{
    // A title that matches no row changes nothing and is not reported to the caller.
    for (ReportKind& r : registry)
        if (strCmp(r.title, title) == 0) r.enabled = 1;
}

int reportEnabled(int row) { return (row >= 0 && row < REPORT_COUNT) ? registry[row].enabled : 0; }

int reportList(int row, LS** list)
{
    // Only a missing out pointer is an error. A row out of range gives a null list with result 0,
    // so the caller has to look at the list.
    if (!list) return 1;
    *list = (row >= 0 && row < REPORT_COUNT) ? registry[row].entityList : nullptr;
    return 0;
}

void reportSetHtml(const char* folder, int mode, int n)
{
    // Mode and count are stored even when a null folder switches HTML off.
    settings.htmlMode = mode;
    settings.htmlN = n;
    if (folder) {
        settings.htmlOn = true;
        settings.htmlFolder = folder;
    } else {
        settings.htmlOn = false;
        settings.htmlFolder.clear();
    }
}

void reportSetSeparate(const char* folder, const char* prefix)
{
    settings.separateFolder = folder ? folder : "";
    settings.separatePrefix = prefix ? prefix : "";
    // A null folder only withdraws the separate files and leaves textOn as it was. An empty folder
    // is something else: separate files stay on, with names that have no folder part.
    if (!folder) {
        settings.haveSeparate = false;
        return;
    }
    settings.haveSeparate = true;
    settings.textOn = true;
    settings.haveTextFile = false;
    settings.textFile.clear();
}

void reportSetText(const char* file)
{
    // Withdraws the single file only; textOn and the separate files keep their state.
    if (!file) {
        settings.haveTextFile = false;
        settings.textFile.clear();
        return;
    }
    settings.haveTextFile = true;
    settings.textFile = file;
    settings.textOn = true;
    settings.haveSeparate = false;
    settings.separateFolder.clear();
    settings.separatePrefix.clear();
}

namespace {

// Why the HTML folder cannot take the run's pages, "" when it can: it must
// be a folder this process may add to (made when missing), and no page it
// holds ("*.html", every page the run writes is one) may be refused.
std::string report_htmlRefusal(const std::string& folder, std::string* page)
{
    std::string why;
    struct stat st;
    // A folder not there yet is made once the run goes ahead, when it can
    // be; one that climbs out of a missing folder ("new/../h") is the one
    // the system will find then.
    std::string real = folder;
    // The slash is added so that a path ending in ".." is found too: "new/.." becomes "new/../".
    // errno is read right after stat, before another call can change it.
    if (stat(folder.c_str(), &st) != 0 && errno == ENOENT && (folder + "/").find("../") != std::string::npos) {
        real = filreplResolved(folder.c_str(), &why);
        if (real.empty()) return why;
    }
    // A folder that does not exist yet is judged by a page name inside it; any other failure of
    // stat is reported with the system's own text.
    if (stat(real.c_str(), &st) != 0)
        return errno == ENOENT ? filreplCheck((folder + "/index.html").c_str()) : strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? filsafeKindReason(st.st_mode)
                                                                                   : "is not a folder";
    // Adding a file to a folder takes both the right to write and the right to search it.
    if (access(real.c_str(), W_OK | X_OK) != 0) return strerror(errno);
    std::vector<std::string> pages;
    if (DIR* d = opendir(real.c_str())) {
        while (struct dirent* e = readdir(d)) {
            size_t n = strlen(e->d_name);
            // The length test comes first, as the pointer would otherwise start before the name.
            // For "a.html" the length is 6 and the comparison starts at offset 1.
            if (n >= 5 && strcmp(e->d_name + n - 5, ".html") == 0) pages.push_back(e->d_name);
        }
        closedir(d);
    }
    // readdir gives names in no fixed order; sorting makes the same page be named when several are
    // refused.
    std::sort(pages.begin(), pages.end());
    for (const std::string& name : pages) {
        // Built from the folder as the caller wrote it, so the message shows a familiar path.
        // back() needs a folder that is not empty, which holds here: stat fails on an empty name
        // and the function has returned by then.
        std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        why = filreplCheck(path.c_str());
        if (!why.empty()) {
            *page = path;
            return why;
        }
    }
    return std::string();
}

}  // namespace

namespace {

// Makes the missing folders on the way to the run's outputs (the HTML
// folder itself, the text file's, the separate files'). False when one
// cannot be made, with the output in *output and the reason in *why.
bool report_makeFolders(std::string* output, std::string* why)
{
    // The second name ends in a file part because only the folders leading to it are made. For the
    // HTML folder "out/web" it is "out/web/index.html", so that "web" itself is made as well.
    std::vector<std::pair<std::string, std::string>> names;  // output, a name inside its folder
    if (settings.htmlOn) names.push_back({settings.htmlFolder, settings.htmlFolder + "/index.html"});
    if (settings.haveTextFile) names.push_back({settings.textFile, settings.textFile});
    if (settings.haveSeparate && !settings.separateFolder.empty())
        names.push_back({settings.separateFolder, settings.separateFolder + "/" + settings.separatePrefix});
    for (const auto& n : names) {
        // Stops at the first output that fails; folders made for earlier outputs stay.
        if (filreplMakeFolders(n.second.c_str(), why)) continue;
        *output = n.first;
        return false;
    }
    return true;
}

}  // namespace

const char* reportOutputRefused(std::string* why)
{
    // Static because the caller gets a pointer into it; the text holds until the next call. The
    // answer depends on the settings and the selection, so the question must be put before
    // reportGenerate resets both.
    static std::string refused;
    std::vector<std::string> names;
    if (settings.haveTextFile) names.push_back(settings.textFile);
    if (settings.haveSeparate)
        for (int row = 0; row < REPORT_COUNT; row++) {
            const char* ext = reporttextExtension(row);
            // Only an enabled report with both an extension and a title counts as having a
            // separate file. With prefix "app", folder "out" and extension "x" the name checked is
            // "out/app.x"; for "out/" no second slash is added.
            if (!registry[row].enabled || !ext || !reporttextTitle(row)) continue;
            std::string name = settings.separatePrefix + "." + ext;
            const std::string& folder = settings.separateFolder;
            names.push_back(folder.empty() ? name : folder + (folder.back() == '/' ? "" : "/") + name);
        }
    std::string reason;
    for (const std::string& name : names) {
        reason = filreplCheck(name.c_str());
        if (reason.empty()) continue;
        refused = name;
        if (why) *why = reason;
        return refused.c_str();
    }
    if (settings.htmlOn) {
        // The folder itself (an input named as the folder, or no folder).
        reason = filreplInputAt(settings.htmlFolder.c_str());
        // The folder is the name to blame unless report_htmlRefusal puts the path of a refused
        // page in its place.
        refused = settings.htmlFolder;
        if (reason.empty()) reason = report_htmlRefusal(settings.htmlFolder, &refused);
        if (!reason.empty()) {
            if (why) *why = reason;
            return refused.c_str();
        }
    }
    return nullptr;
}

int reportGenerate(unsigned long step, ReportProgressCallback progress)
{
    run = Run();
    run.step = step ? step : 1;  // a step of 0 would divide by zero
    run.progress = progress;
    run.cancel = false;
    run.text = settings.textOn;
    run.html = settings.htmlOn;
    failedFile.clear();
    reportoutClear();
    // Every name of the run is checked before anything is written, so a
    // refusal writes nothing.
    std::string why;
    if (const char* clash = reportOutputRefused(&why)) {
        // Copied, as clash points into the static text of reportOutputRefused, which its next call
        // may change.
        failedFile = clash;
        reportoutNote(REPORTOUT_WRITE, clash, "report file", why.c_str());
        run = Run();
        // A refusal uses up the settings and the selection just as a finished run does, so a
        // caller who tries again must set them again.
        settings = Settings();
        for (ReportKind& r : registry) r.enabled = 0;
        return REPORT_FAILED;
    }

    // Only a run that goes ahead makes the missing folders of its outputs.
    std::string folderOf;
    if (!report_makeFolders(&folderOf, &why)) {
        failedFile = folderOf;
        reportoutNote(REPORTOUT_WRITE, folderOf.c_str(), "report file", why.c_str());
        run = Run();
        settings = Settings();
        for (ReportKind& r : registry) r.enabled = 0;
        return REPORT_FAILED;
    }

    // Opens the stretch of report queries that reportdbEnd closes below; the widths, the lists and
    // the generators all query in between.
    reportdbBegin();
    report_nameWidths();

    // A row that is off gets an empty list instead of null, so reportList has a list for each row
    // during the run.
    for (ReportKind& r : registry) {
        if (run.cancel) break;
        if (r.enabled)
            r.list(&r.entityList);
        else
            r.entityList = lsNew();
    }

    if (run.text)
        reporttextBegin(settings.haveTextFile ? settings.textFile.c_str() : nullptr,
                        settings.haveSeparate ? settings.separateFolder.c_str() : nullptr,
                        settings.haveSeparate ? settings.separatePrefix.c_str() : nullptr);
    // The whole run's work is counted first, so that every progress call
    // says how much of it is done.
    LS* sources = nullptr;
    double sourceUnits = 0;
    if (run.html) {
        reportdbListFiles(&sources);
        report_each(sources, [&](KdbrEntity* e) { sourceUnits += report_fileUnits(e); });
    }
    // Must be complete before the first progress call, as report_fraction divides by it. Two
    // sources of 300 and 200 lines and one report of 40 entities make 540 units; once the sources
    // are annotated the fraction is 500 / 540, about 0.93.
    run.units = sourceUnits;
    for (int row = 0; row < REPORT_COUNT; row++)
        if (registry[row].enabled) run.units += report_rowUnits(row);
    if (run.html) {
        reporthtmlBegin(settings.htmlFolder.c_str(), settings.htmlMode, settings.htmlN);
        report_annotateSources(sources, sourceUnits);
    }
    lsDestroy(sources);

    for (int row = 0; row < REPORT_COUNT && !run.cancel; row++) {
        if (!registry[row].enabled) continue;
        registry[row].generate(row);
        // Added as a whole after the report, whatever its last progress call said, so the next
        // report starts from the right fraction.
        run.done += report_rowUnits(row);
    }

    // The last call reports the fraction 1, but its answer still counts: the writers have not been
    // ended yet, so the user can cancel here and keep the old files.
    if (run.progress && !run.cancel) run.cancel = report_callback(nullptr, nullptr, 0, 1.0f) != 0;

    reportdbEnd();
    // A cancelled run ends its writers without giving the unfinished files
    // their names: the old ones stay.
    bool failed = false;
    // A result other than 0 means failure for either call, so even a cancelled run can end as
    // failed.
    if (run.text && (run.cancel ? reporttextAbandon() : reporttextEnd()) != 0) {
        failed = true;
        if (reporttextFailedFile()) failedFile = reporttextFailedFile();
    }
    if (run.html && (run.cancel ? reporthtmlAbandon() : reporthtmlEnd()) != 0) {
        // When both writers fail, the name from the text writer is kept.
        if (!failed && reporthtmlFailedFile()) failedFile = reporthtmlFailedFile();
        failed = true;
    }

    // Saved before the reset on the next line wipes it.
    bool cancelled = run.cancel;
    run = Run();
    report_listsFree();
    settings = Settings();
    // The selection holds for one run; without a new reportSelect or reportEnable the next run has
    // no reports.
    for (ReportKind& r : registry) r.enabled = 0;

    // A failure is reported ahead of a cancel, as reportFailedFile may then have a file to name.
    if (failed) return REPORT_FAILED;
    return cancelled ? REPORT_CANCELLED : REPORT_OK;
}

// The pointer is good until the next reportGenerate, which clears the text first. Null means that
// no file was recorded, not that the run was completed.
const char* reportFailedFile(void) { return failedFile.empty() ? nullptr : failedFile.c_str(); }
