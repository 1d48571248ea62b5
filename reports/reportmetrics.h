// Metrics file: the metric values of every function, code file and header
// file of the open database as comma-separated text, one row each
// (functions first, then code files, then header files, each group in the
// report queries' order), optionally under a title row.
//
// Columns: Kind, Name, then metric ids 0 to 16 without 7 (CountClasses)
// and 8 (CountFiles). Fields holding a comma, a double quote or a line end
// are quoted (RFC 4180); other fields are written as they are.
#ifndef KENWISE_REPORTS_REPORTMETRICS_H
#define KENWISE_REPORTS_REPORTMETRICS_H

#include "reports/report.h"

// Writes the file anew. titles non-zero writes the title row; every step
// rows (0: never) the callback, when given, gets (null, null, rows written,
// fraction of rows); a non-zero answer stops the export after that row.
// Returns 1 when the file could not be created, written or closed (logged,
// see reportout.h; a symbolic link at the name is refused), or the
// callback stopped the export; else 0. The file takes its name only when
// written whole: a failed or stopped export leaves the old file as it was.
// Needs the database open through the access layer.
int reportmetricsWrite(const char* file, int titles, unsigned long step, ReportProgressCallback progress);

// True for every metric id that is a column (all but 7 and 8).
int reportmetrics_column(int metricId);

#endif
