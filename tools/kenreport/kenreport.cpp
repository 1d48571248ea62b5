// kenreport: generates the HTML report set, the text reports and the
// metrics file of an analysed project or database from the command line.
//
// The database is opened before anything is said to be generated. Every
// output that could not be written gets its own error line (the run then
// ends with status 1); a source that is no regular file any more gets a
// warning on standard error and no annotated page. The outputs are put in
// place together at the end (filreplRunEnd): a run that fails or is ended
// by a signal before then leaves every output as it was.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/kdbkind.h"
#include "database/kdbr.h"
#include "database/pw.h"
#include "foundation/args.h"
#include "foundation/debug.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/mem.h"
#include "foundation/msg.h"
#include "foundation/qmshome.h"
#include "foundation/str.h"
#include "foundation/version.h"
#include "project/cpars.h"
#include "reports/report.h"
#include "reports/reportmetrics.h"
#include "reports/reportout.h"
#include "reports/reporttext.h"

namespace {

struct Options {
    char* database = nullptr;
    char* project = nullptr;
    char* htmlFolder = nullptr;
    int htmlAll = 0;
    int htmlAlpha = 0;
    int htmlSplit = 0;
    char* metricFile = nullptr;
    char* textFile = nullptr;
    char* prefix = nullptr;
    int quiet = 0;
    int verbose = 0;
    bool outputGiven = false;  // one of the output options was on the command line
};

Options opt;
bool bannerShown = false;
// The outputs are the project's own (-kdc without output options).
bool projectOutputsOnly = false;
// The project file read (-kdc), an input of the run.
std::string projectFile;
// Why the project's text reports are not written (cparsOutputsGet).
std::string textNone;

void kenreportBanner(void)
{
    if (bannerShown) return;
    bannerShown = true;
    std::printf("kenreport v%s\n", versionText());
    std::printf("\n");
}

void kenreportUsage(void)
{
    kenreportBanner();
    std::printf("usage: kenreport -kdb kdbfile | -kdc kdcfile\n");
    std::printf("    -html dir            directory to create Html reports in\n");
    std::printf("    -htmlall             indicate one Html report per file\n");
    std::printf("    -htmlalpha           indicate Html reports are split alphabetically\n");
    std::printf("    -htmlsplit num       indicate Html reports are split by number of entities\n");
    std::printf("    -metric file         file to create Metrics in\n");
    std::printf("    -prefix pref         filename prefix for separate Text reports\n");
    std::printf("    -quiet               generate reports quietly\n");
    std::printf("    -text file           file to create Text reports in\n");
    std::printf("\n");
}

// Prints every message as an error line and ends the run; the usage
// follows only an error of the command line itself.
[[noreturn]] void kenreport_errors(const std::vector<std::string>& messages, bool usage = false)
{
    kenreportBanner();
    std::fflush(stdout);
    for (const std::string& m : messages) std::fprintf(stderr, "Error: %s\n", m.c_str());
    if (usage) kenreportUsage();
    std::fflush(stdout);
    std::exit(1);
}

// A command line that cannot be read.
[[noreturn]] void kenreportError(const char* message) { kenreport_errors({message ? message : ""}, true); }

// A run that cannot go on.
[[noreturn]] void kenreportFail(const std::string& message) { kenreport_errors({message}); }

int kenreportProgress(const char*, const char* log, unsigned long, float)
{
    if (log) std::printf("%s\n", log);
    std::fflush(stdout);
    return 0;
}

int kenreportProgressVerbose(const char* name, const char* log, unsigned long count, float fraction)
{
    if (name) std::printf("Title: %s\n", name);
    if (log) std::printf("Log: %s\n", log);
    std::printf("Line: %lu   Percent: %g\n", count, (double)fraction);
    std::fflush(stdout);
    return 0;
}

// The value after an option: the next word unless there is none or it
// starts with "-".
const char* main_value(int argc, char** argv, int& i, const char* missing)
{
    const char* value = argsValue(argc, argv, &i, true);
    if (!value) kenreportError(missing);
    return value;
}

void main_replace(char** slot, const char* value, const char* tag)
{
    memFree(*slot, tag);
    *slot = memStr(value, tag);
}

void main_parseArgs(int argc, char** argv)
{
    const char* tag = "main_parseArgs";
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (strICmp(w, "-db") == 0) {
            main_replace(&opt.database, main_value(argc, argv, i, "missing database file specification after -db"),
                         tag);
        } else if (strICmp(w, "-kdb") == 0) {
            main_replace(&opt.database, main_value(argc, argv, i, "missing database file specification after -kdb"),
                         tag);
        } else if (strICmp(w, "-kdc") == 0) {
            main_replace(&opt.project, main_value(argc, argv, i, "missing project file specification after -kdc"), tag);
        } else if (strICmp(w, "-html") == 0) {
            main_replace(&opt.htmlFolder, main_value(argc, argv, i, "missing Html directory specification after -html"),
                         tag);
            opt.outputGiven = true;
        } else if (strICmp(w, "-htmlall") == 0) {
            opt.htmlAll = 1;
            opt.outputGiven = true;
        } else if (strICmp(w, "-htmlalpha") == 0) {
            opt.htmlAlpha = 1;
            opt.outputGiven = true;
        } else if (strICmp(w, "-htmlsplit") == 0) {
            const char* v = main_value(argc, argv, i, "missing Html split value specification after -htmlsplit");
            long n = std::strtol(v, nullptr, 10);
            if (n <= 0 || n > 0x7fffffffL) kenreportError("incorrect Html split value specified after -htmlsplit");
            opt.htmlSplit = (int)n;
            opt.outputGiven = true;
        } else if (strICmp(w, "-metric") == 0) {
            main_replace(&opt.metricFile, main_value(argc, argv, i, "missing Metric file specification after -metric"),
                         tag);
            opt.outputGiven = true;
        } else if (strICmp(w, "-prefix") == 0) {
            main_replace(&opt.prefix, main_value(argc, argv, i, "missing prefix specification after -prefix"), tag);
            opt.outputGiven = true;
        } else if (strICmp(w, "-text") == 0) {
            main_replace(&opt.textFile, main_value(argc, argv, i, "missing Text filename specification after -text"),
                         tag);
            opt.outputGiven = true;
        } else if (strICmp(w, "-q") == 0 || strICmp(w, "-quiet") == 0) {
            opt.quiet = 1;
        } else if (strICmp(w, "-h") == 0 || strICmp(w, "-help") == 0) {
            kenreportBanner();
            kenreportUsage();
            std::fflush(stdout);
            std::exit(0);
        } else {
            std::fflush(stdout);
            if (w[0] == '-')
                std::fprintf(stderr, "error: unrecognized option '%s'\n\n", w);
            else
                std::fprintf(stderr, "error: unexpected argument '%s'\n\n", w);
            kenreportUsage();
            std::fflush(stdout);
            std::exit(1);
        }
    }

    if (!opt.quiet) kenreportBanner();
    if (!opt.database && !opt.project) kenreportError("missing database specification (use -kdb or -kdc)");
    if (opt.database && opt.project) kenreportError("cannot specify -kdb and -kdc options together");
    if (opt.htmlAll && !opt.htmlFolder) kenreportError("must specify -html with -htmlall");
    if (opt.htmlAlpha && !opt.htmlFolder) kenreportError("must specify -html with -htmlalpha");
    if (opt.htmlSplit && !opt.htmlFolder) kenreportError("must specify -html with -htmlsplit");
    if (opt.htmlAll && opt.htmlAlpha) kenreportError("cannot specify -htmlall and -htmlalpha");
    if (opt.htmlAll && opt.htmlSplit) kenreportError("cannot specify -htmlall and -htmlsplit");
    if (opt.htmlAlpha && opt.htmlSplit) kenreportError("cannot specify -htmlalpha and -htmlsplit");
    if (opt.textFile && opt.prefix) kenreportError("cannot specify -text and -prefix");
    if (opt.prefix && !reporttextPrefixUsable(opt.prefix)) kenreportError("incorrect prefix specified after -prefix");
}

// A path setting of the project, taken relative to the project file's folder.
char* main_projectPath(const char* path)
{
    if (!path || !*path) return nullptr;
    char* resolved = cparsPathResolve(path);
    char* copy = memStr(resolved, "main");
    memFree(resolved, "main");
    return copy;
}

// Reads the database name and, unless the command line named an output,
// the report selection and outputs of the project.
void main_projectSettings(void)
{
    cparsInit(versionText());
    std::string project = opt.project;
    if (cparsProjectOpen(opt.project) != 0) kenreportFail("unable to open specified project file: " + project);
    const char* db = nullptr;
    cparsDbFilenameGet(&db);
    if (!db || !*db) kenreportFail("no database specified in project file: " + project);
    memFree(opt.database, "main");
    opt.database = main_projectPath(db);
    // The metrics file is written only when -metric names it; the project's
    // metrics file is the GUI's.
    if (!opt.outputGiven) {
        cparsReportEnable();
        // The project's outputs as every program reads them.
        CparsOutputs o;
        cparsOutputsGet(&o);
        if (o.html) {
            opt.htmlFolder = memStr(o.htmlDir.c_str(), "main");
            opt.htmlAll = o.htmlMode == 0;
            opt.htmlAlpha = o.htmlMode == 1;
            opt.htmlSplit = o.htmlSplit;
        }
        // A run that would write nothing is no success: the project is
        // told what it asks for and why nothing comes of it.
        if (!o.nothing.empty()) kenreportFail("nothing to generate for project file " + project + ": " + o.nothing);
        if (o.separate) {
            // Separate files without a name of their own would be " .dic",
            // "..dic" and the like: refused before anything is written.
            if (!reporttextPrefixUsable(o.sepPrefix.c_str())) {
                const char* given = nullptr;
                cparsSepPrefixGet(&given);
                std::string shownPrefix = given && *given ? given : o.sepPrefix;
                kenreportFail("incorrect separate text prefix '" + shownPrefix + "' in project file: " + project);
            }
            opt.prefix = memStr(o.sepPrefix.c_str(), "main");
        }
        if (o.text) opt.textFile = memStr(o.textFile.c_str(), "main");
        textNone = o.textNone;
        // A project that asks for no output gets none: the default HTML
        // folder is for a database named on the command line.
        projectOutputsOnly = true;
    }
    // The project stays open for the run: its file, source list and sources
    // are inputs of the run (cpars names them).
    projectFile = opt.project;
    memFree(opt.project, "main_parseArgs");
    opt.project = nullptr;
}

// The database as the messages name it.
std::string shown;

// Opens the database; a database that cannot be read ends the run before
// anything is said to be generated.
void kenreport_openDatabase(void)
{
    char* dbName = nullptr;
    int language = 0;
    int rc = pwDbOpen(opt.database, &language, &dbName, 0, nullptr);
    shown = dbName ? dbName : opt.database;
    memFree(dbName, "kenreportRun");
    // A damaged database whose blocks could be walked still gives the
    // reports of what could be read (the run fails at its end); one that
    // holds nothing readable ends the run here.
    if (rc == PW_DAMAGED && !kdbrFileRing()) {
        std::string message = kdbrDamageMessage(shown.c_str());
        pwDbClose();
        kenreportFail(message);
    }
    if (rc == PW_DAMAGED) return;
    if (rc == 4 || rc == 6) {
        pwDbClose();
        kenreportFail("database has a bad version or format: " + shown);
    }
    if (rc != 0) {
        pwDbClose();
        kenreportFail("unable to open database: " + shown);
    }
}

// Every output of the run is checked before the first is written (none
// over an input of the run: the database, the project file, its source
// list, a source; none where this user could not write): a refusal ends
// the run with one message and nothing written.
void kenreport_checkOutputs(void)
{
    std::string why;
    const char* clash = reportOutputRefused(&why);
    std::string what = "report file";
    if (!clash && opt.metricFile) {
        why = filreplCheck(opt.metricFile);
        if (!why.empty()) {
            clash = opt.metricFile;
            what = "metrics file";
        }
    }
    if (!clash) return;
    if (opt.htmlFolder && strcmp(clash, opt.htmlFolder) == 0) what = "Html directory";
    std::string message = "unable to write " + what + ": " + clash + ": " + why;
    pwDbClose();
    kenreportFail(message);
}

// One error line for each output that could not be written and each source
// that failed while it was read, in the order they happened; a source that
// is no regular file gets a warning on standard error and is skipped.
void kenreport_problems(std::vector<std::string>& errors)
{
    for (int i = 1; i <= reportoutCount(); i++) {
        int kind = 0;
        const char *path = nullptr, *what = nullptr;
        const char* why = nullptr;
        reportoutGet(i, &kind, &path, &what, &why);
        std::string file = path ? path : "", thing = what ? what : "file";
        if (why && *why) file += std::string(": ") + why;
        switch (kind) {
        case REPORTOUT_READ: errors.push_back("unable to read " + thing + ": " + file); break;
        case REPORTOUT_SKIPPED:
            msgPut(MSG_WARNING, file.c_str(), 0, "not a regular file; no annotated page written");
            break;
        default: errors.push_back("unable to write " + thing + ": " + file); break;
        }
    }
}

// Hands the outputs to the report registry.
void kenreport_setOutputs(void)
{
    if (opt.htmlFolder) {
        if (opt.htmlAll)
            reportSetHtml(opt.htmlFolder, 0, 0);
        else if (opt.htmlAlpha)
            reportSetHtml(opt.htmlFolder, 1, 0);
        else
            reportSetHtml(opt.htmlFolder, 2, opt.htmlSplit);
    }
    if (opt.textFile) {
        reportSetText(opt.textFile);
    } else if (opt.prefix) {
        char *dir = nullptr, *name = nullptr;
        filNameSplt(opt.prefix, &dir, 0, &name);
        reportSetSeparate(dir ? dir : "", name ? name : "");
        memFree(dir, "main");
        memFree(name, "main");
    }
}

int kenreportRun(void)
{
    std::vector<std::string> errors;
    if (opt.htmlFolder || opt.textFile || opt.prefix) {
        if (opt.quiet)
            reportGenerate(0, nullptr);
        else
            reportGenerate(100, opt.verbose ? kenreportProgressVerbose : kenreportProgress);
    }
    if (opt.metricFile) reportmetricsWrite(opt.metricFile, 1, 0, nullptr);
    kenreport_problems(errors);
    // The outputs are put in place together, and only when every one of
    // them was written whole: a run that failed leaves them all as they
    // were, and the folders it made go.
    bool outputFailed = false;
    for (int i = 1; i <= reportoutCount(); i++) {
        int kind = 0;
        reportoutGet(i, &kind, nullptr, nullptr);
        if (kind != REPORTOUT_SKIPPED) outputFailed = true;
    }
    std::string why, failed;
    if (!filreplRunEnd(!outputFailed, &why, &failed)) {
        const char* what = opt.metricFile && failed == opt.metricFile ? "metrics file" : "report file";
        errors.push_back(std::string("unable to write ") + what + ": " + failed + ": " + why);
    }
    // Text reports asked for but none selected: a run that wrote none of
    // what it was asked to write is no success.
    if (!textNone.empty())
        errors.push_back("no text reports generated for project file " + projectFile + ": " + textNone);
    // The reader takes a damaged block as absent: the reports are kept (they
    // hold what could be read), but the run must not pass for a success.
    if (kdbrCheck() != 0) errors.insert(errors.begin(), kdbrDamageMessage(shown.c_str()));
    pwDbClose();
    if (!projectFile.empty()) cparsProjectClose();
    std::fflush(stdout);
    if (!errors.empty()) kenreport_errors(errors);
    return 0;
}

}  // namespace

int kenreportMain(int argc, char** argv)
{
    debugArgs(&argc, argv);
    qmshomeInit(argc > 0 ? argv[0] : nullptr);
    reportInit();
    pwInit();

    main_parseArgs(argc, argv);
    debugRegister("rep", "update", DEBUG_TYPE_BOOL, &opt.verbose);

    int count = 0;
    const char** titles = nullptr;
    reportNames(&count, &titles);
    reportSelect(count, titles);

    if (opt.project) main_projectSettings();

    if (!projectOutputsOnly && !opt.textFile && !opt.prefix && !opt.htmlFolder && !opt.metricFile)
        opt.htmlFolder = memStr("html", "main");
    if (opt.htmlFolder && !opt.htmlAll && !opt.htmlAlpha && !opt.htmlSplit) opt.htmlAlpha = 1;

    kenreport_openDatabase();
    // A signal that ends the run removes the new files of the outputs it
    // had not finished (the files at their names were never touched); a
    // write past a file size limit fails like any other write.
    filreplEndOnSignals();
    filreplRunBegin();
    kenreport_setOutputs();
    kenreport_checkOutputs();

    if (!opt.quiet) {
        if (opt.htmlFolder) {
            if (opt.htmlAlpha)
                std::printf("Generating Alphabetic Html to directory:\n  %s\n", opt.htmlFolder);
            else if (opt.htmlSplit)
                std::printf("Generating Split (%d) Html to directory:\n  %s\n", opt.htmlSplit, opt.htmlFolder);
            else
                std::printf("Generating Html to directory:\n  %s\n", opt.htmlFolder);
        }
        if (opt.textFile) std::printf("Generating Text to file:\n  %s\n", opt.textFile);
        if (opt.prefix) std::printf("Generating Separate Text with prefix:\n  %s\n", opt.prefix);
        if (opt.metricFile) std::printf("Generating Metric file:\n  %s\n", opt.metricFile);
        std::printf("\n");
        std::fflush(stdout);
    }
    return kenreportRun();
}

int main(int argc, char** argv) { return kenreportMain(argc, argv); }
