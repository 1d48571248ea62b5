// Metrics file.
#include "reports/reportmetrics.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "database/kdbkind.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/ls.h"
#include "reports/reportdb.h"
#include "reports/reportout.h"

namespace {

// Exports the metrics as comma-separated text: an optional title row, then a row per function,
// code file and header file. reportmetricsWrite opens the output, walks the three lists from the
// report database and reports progress, which can stop the export. reportmetrics_column decides
// the columns for titles and rows alike, so the two stay aligned. The names below are indexed by
// metric id and must keep the order of the ids.
const char* const kMetricNames[KDB_METRIC_COUNT] = {
    "AvgCyclomatic", "AvgCyclomaticModified", "AvgCyclomaticStrict", "AvgLines",   "AvgLinesBlank",
    "AvgLinesCode",  "AvgLinesComment",       "CountClasses",        "CountFiles", "CountFunctions",
    "Cyclomatic",    "CyclomaticModified",    "CyclomaticStrict",    "Lines",      "LinesBlank",
    "LinesCode",     "LinesComment",
};

// A field as RFC 4180 wants it: quoted, with doubled quotes, when it holds
// a comma, a quote or a line end; otherwise unchanged.
std::string reportmetrics_field(const char* text)
{
    std::string s = text ? text : "";
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        // For example a"b,c becomes "a""b,c".
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

void reportmetrics_row(FILE* out, const char* kind, KdbrEntity* entity, bool isFile)
{
    const char* name = isFile ? filNameOnly(reportdbEntityName(entity)) : reportdbEntityName(entity);
    std::fprintf(out, "%s,%s", kind, reportmetrics_field(name).c_str());
    for (int id = 0; id < KDB_METRIC_COUNT; id++) {
        if (!reportmetrics_column(id)) continue;
        std::fprintf(out, ",%" PRIu32, reportdbEntityMetric(entity, id));
    }
    std::fputc('\n', out);
}

}  // namespace

// Leaves out the class and file counts; the other metric ids each get a column.
int reportmetrics_column(int metricId)
{
    return metricId != KDB_METRIC_COUNT_CLASSES && metricId != KDB_METRIC_COUNT_FILES;
}

int reportmetricsWrite(const char* file, int titles, unsigned long step, ReportProgressCallback progress)
{
    if (!file) return 1;
    std::string why;
    // A refused name makes no folder: reportoutOpen says why it is refused.
    if (filreplCheck(file).empty() && !filreplMakeFolders(file, &why)) {
        // Reached only when the name itself was accepted but its folders could not be made.
        reportoutNote(REPORTOUT_WRITE, file, "metrics file", why.c_str());
        return 1;
    }
    FILE* out = reportoutOpen(file, "metrics file");
    if (!out) return 1;

    // Begun only after the output is open, so the early returns above need no reportdbEnd.
    reportdbBegin();
    LS* lists[3] = {nullptr, nullptr, nullptr};
    reportdbListMetrics(&lists[0], &lists[1], &lists[2]);
    const char* const kinds[3] = {"Function", "CodeFile", "HeaderFile"};

    // The title row counts too: 10 functions, 4 code files, 1 header and titles make 16.
    unsigned long total = (unsigned long)lsCount(lists[0]) + (unsigned long)lsCount(lists[1]) +
                          (unsigned long)lsCount(lists[2]) + (titles ? 1 : 0);
    unsigned long rows = 0, last = 0;
    bool stopped = false;

    if (titles) {
        std::fputs("Kind,Name", out);
        for (int id = 0; id < KDB_METRIC_COUNT; id++)
            if (reportmetrics_column(id)) std::fprintf(out, ",%s", kMetricNames[id]);
        std::fputc('\n', out);
        rows = 1;
    }

    for (int g = 0; g < 3 && !stopped; g++) {
        LS* list = lists[g];
        void* e = nullptr;
        for (int rc = lsSeek(list, LS_FIRST); rc == 0 && lsHasCurrent(list) && !stopped; rc = lsSeek(list, LS_NEXT)) {
            lsGet(list, LS_CURRENT, &e);
            reportmetrics_row(out, kinds[g], (KdbrEntity*)e, g != 0);
            rows++;
            // A step of 0 turns progress off. With step 100 and titles, the first call comes after
            // the 99th entity row, when rows reaches 100.
            if (step != 0 && rows >= last + step) {
                last += step;
                if (progress && progress(nullptr, nullptr, last, (float)last / (float)total) != 0) stopped = true;
            }
        }
    }

    // Runs after a stop as well, so the lists and the database session are released either way.
    for (LS* list : lists) lsDestroy(list);
    reportdbEnd();

    // A stopped export would be a file of part of the rows: the old one stays.
    if (stopped) {
        reportoutDiscard(out);
        return 1;
    }
    // A failure while closing also makes the export fail, even though the rows were written.
    return reportoutClose(out, file, "metrics file") != 0 ? 1 : 0;
}
