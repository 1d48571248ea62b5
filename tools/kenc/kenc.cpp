#include "tools/kenc/kenc.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <glob.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "analyzer/pgm.h"
#include "database/kdbrf.h"
#include "foundation/args.h"
#include "foundation/debug.h"
#include "foundation/fil.h"
#include "foundation/filrepl.h"
#include "foundation/mem.h"
#include "foundation/msg.h"
#include "foundation/qmshome.h"
#include "foundation/sys.h"
#include "foundation/version.h"
#include "project/cpars.h"
#include "project/proj.h"

namespace {

struct KencArgs {
    std::vector<std::string> macros;
    const char* db = nullptr;
    int includecache = 1;
    std::vector<std::string> includes;
    int quiet = 0;
    const char* listfile = nullptr;
    const char* kdb = nullptr;
    const char* kdc = nullptr;
    int nolocalobjs = 0;
    std::vector<std::string> sources;
};

KencArgs kenc_args;
std::string kenc_lastPath;  // last path printed by the project-mode progress

// Errors and refusals go to standard error, after the progress printed so
// far; the usage and the progress stay on standard output.
void kencError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void kencError(const char* format, ...)
{
    fflush(stdout);
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

void kencUsage()
{
    printf("kenc v%s\n", versionText());
    printf("\n");
    printf("usage:\n");
    printf("  kenc [-db name] [-d macro] [-f listfile] [-i incdir] [-q] sources...\n");
    printf("  kenc -kdc kdcfile [-kdb name] [-f listfile] [-q]\n");
    printf("\n");
    printf("  -db name         the database to write (name.kdb)\n");
    printf("  -d macro         define a macro: NAME, NAME=value or NAME(a,b)=value\n");
    printf("  -f listfile      also analyse the sources the file lists\n");
    printf("  -i, -include dir an include folder (searched in the order given)\n");
    printf("  -q               quiet: no progress lines\n");
    printf("  -nolocalobjs     leave out references to local objects and parameters\n");
    printf("  -noincludecache  read every header each time it is included\n");
    printf("  -kdc kdcfile     analyse the project of the project file\n");
    printf("  -kdb name        the database of a project file being created\n");
    printf("  -h, -help        show this usage\n");
    printf("\n");
}

// The absolute, normalised form of a path: relative ones are taken from the
// current directory.
std::string kencPathAbsolute(const char* path) { return filNameAbsolute(path, 1); }

void kencSourceAdd(const char* path) { kenc_args.sources.push_back(kencPathAbsolute(path)); }

// A source word holding "*" or "?" that the shell left alone names the
// matching files (in name order); one matching nothing stays as given.
void kencSourceWord(const char* word)
{
    if (!strpbrk(word, "*?")) {
        kencSourceAdd(word);
        return;
    }
    glob_t g;
    memset(&g, 0, sizeof g);
    if (glob(word, 0, nullptr, &g) == 0 && g.gl_pathc > 0) {
        for (size_t i = 0; i < g.gl_pathc; ++i) kencSourceAdd(g.gl_pathv[i]);
    } else {
        kencSourceAdd(word);
    }
    globfree(&g);
}

// A command line that cannot be read: what is wrong, then the usage.
int kencArgsError(const char* message)
{
    kencError("Error: %s\n\n", message);
    kencUsage();
    return 1;
}

// 0 parsed, 1 a command line that cannot be read (reported), 2 help shown.
int main_parseArgs(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* w = argv[i];
        auto is = [w](const char* opt) { return strcasecmp(w, opt) == 0; };
        // The option's value, whatever it looks like ("-d -q" defines a
        // macro "-q"); null when the option is the last word.
        auto value = [&]() { return argsValue(argc, argv, &i); };
        const char* v = nullptr;
        if (is("-d")) {
            if (!(v = value())) return kencArgsError("missing macro specification after -d");
            kenc_args.macros.push_back(v);
        } else if (is("-db")) {
            if (!(v = value())) return kencArgsError("missing database file specification after -db");
            kenc_args.db = v;
        } else if (is("-h") || is("-help")) {
            kencUsage();
            return 2;
        } else if (is("-includecache")) {
            kenc_args.includecache = 1;
        } else if (is("-noincludecache")) {
            kenc_args.includecache = 0;
        } else if (is("-i") || is("-include")) {
            if (!(v = value()))
                return kencArgsError(is("-i") ? "missing include directory specification after -i"
                                              : "missing include directory specification after -include");
            kenc_args.includes.push_back(v);
        } else if (is("-q")) {
            kenc_args.quiet = 1;
        } else if (is("-f")) {
            if (!(v = value())) return kencArgsError("missing list file specification after -f");
            kenc_args.listfile = v;
        } else if (is("-kdb")) {
            if (!(v = value())) return kencArgsError("missing database file specification after -kdb");
            kenc_args.kdb = v;
        } else if (is("-kdc")) {
            if (!(v = value())) return kencArgsError("missing project file specification after -kdc");
            kenc_args.kdc = v;
        } else if (is("-nolocalobjs")) {
            kenc_args.nolocalobjs = 1;
        } else if (is("-percent")) {
        } else if (w[0] == '-') {
            kencError("error: unrecognized option '%s'\n\n", w);
            kencUsage();
            return 1;
        } else {
            kencSourceWord(w);
        }
    }
    // A run with nothing to analyse (an empty variable in a build script)
    // is a mistake, not a success that writes nothing.
    if (!kenc_args.kdc && kenc_args.sources.empty() && !kenc_args.listfile)
        return kencArgsError("missing source file specification (name sources, -f listfile or -kdc kdcfile)");
    return 0;
}

int kencProgress(void)
{
    int status = 0;
    const char* file = nullptr;
    const char* message = nullptr;
    float fraction = 0.0f;
    cparsAnalyzeStatusGet(&status, &file, &message, &fraction);
    if (!kenc_args.quiet && file && kenc_lastPath != file) {
        kenc_lastPath = file;
        printf("%s\n", file);
        fflush(stdout);
    }
    return 0;
}

// A name given on the command line, as the project file will hold it: the
// project takes relative names from its own folder, the command line from
// the current directory, so a relative name becomes absolute unless the
// project file lies in the current directory.
std::string kencNameForProject(const char* name, const char* kdc)
{
    if (filIsAbsolute(name) || !strchr(kdc, '/')) return name;
    return kencPathAbsolute(name);
}

// Why the database could not be written, as a message's end ("" when the
// reason is not known).
std::string kencWhy()
{
    const char* why = *kdbrfWhy() ? kdbrfWhy() : filreplWhy();
    return why && *why ? std::string(": ") + why : std::string();
}

// The database name of the open project as the messages show it.
std::string kencProjectDb()
{
    const char* db = nullptr;
    cparsDbFilenameGet(&db);
    char* path = cparsPathResolve(db);
    char* kdb = nullptr;
    filName(nullptr, path ? path : "", "kdb", &kdb, 0);
    std::string out = kdb ? kdb : "";
    memFree(kdb, "kencProjectDb");
    memFree(path, "kencProjectDb");
    return out;
}

// A database or a UTF-16 file given as the project file would read as one
// without any key, and a project without a database name would analyse into
// nothing: each is said plainly instead of a run that writes nothing.
bool kencProjectIsText(const char* kdc)
{
    int kind = projFileKind(kdc);
    if (kind == PROJ_FILE_DATABASE) {
        kencError("Error: '%s' is a database, not a kdc file\n", kdc);
        return false;
    }
    if (kind == PROJ_FILE_BINARY) {
        kencError("Error: kdc file '%s' is not a text file (UTF-16 or binary)\n", kdc);
        return false;
    }
    return true;
}

bool kencProjectNamesDb(const char* kdc)
{
    const char* db = nullptr;
    cparsDbFilenameGet(&db);
    if (!db || db[strspn(db, " \t")] == '\0') {
        kencError("Error: kdc file '%s' names no database (no DbFilename line)\n", kdc);
        return false;
    }
    return true;
}

int kencProjectAnalyze()
{
    const char* kdc = kenc_args.kdc;
    cparsInit(versionText());
    bool created = false;
    if (!kencProjectIsText(kdc)) return 1;
    if (cparsProjectOpen(kdc) != 0) {
        // A project file is made only where none exists: one that exists but
        // cannot be read is never overwritten.
        struct stat st;
        if (stat(kdc, &st) == 0 || errno != ENOENT) {
            kencError("Error: unable to open kdc file '%s'\n", kdc);
            return 1;
        }
        if (!kenc_args.kdb) {
            kencError("Error: '-kdb' must be specified when kdc file '%s' is being created\n", kdc);
            return 1;
        }
        cparsDbFilenameSet(kencNameForProject(kenc_args.kdb, kdc).c_str());
        if (kenc_args.listfile) cparsSourceListfileSet(kencNameForProject(kenc_args.listfile, kdc).c_str());
        if (cparsProjectSave(kdc) != 0) {
            kencError("Error: unable to create kdc file '%s'\n", kdc);
            return 1;
        }
        if (cparsProjectOpen(kdc) != 0) {
            kencError("Error: unable to open kdc file '%s'\n", kdc);
            return 1;
        }
        created = true;
    }
    if (!kencProjectNamesDb(kdc)) {
        cparsProjectClose();
        return 1;
    }
    // The database takes its name when the run ends well (kencMain).
    filreplRunBegin();
    int rc = cparsAnalyze(kencProgress);
    cparsAnalyzeResult();
    int status = 0;
    std::string db = kencProjectDb();
    if (rc == 1 || rc == 2) {
        kencError(rc == 1 ? "Error: unable to create '%s'%s\n" : "Error: unable to write '%s'%s\n", db.c_str(),
                  kencWhy().c_str());
        status = 1;
    } else if (rc == 3 && created) {
        // Making a project file is a success of its own; the database waits
        // until the project names its sources.
        printf("kdc file '%s' created; it names no sources yet, so '%s' was not written\n", kdc, db.c_str());
    } else if (rc == 3) {
        kencError("Error: kdc file '%s' names no sources: '%s' not written\n", kdc, db.c_str());
        status = 1;
    } else if (rc == 4) {
        kencError("Error: no source file could be analysed: '%s' not written\n", db.c_str());
        status = 1;
    }
    cparsProjectClose();
    return status;
}

int kencCommandLine()
{
    pgmInit();
    PgmRunSetup run;
    run.output = kenc_args.db;
    if (kenc_args.nolocalobjs) {
        run.localobjDefine = 0;
        run.localobjRef = 0;
        run.parameterRef = 0;
    }
    run.macros = kenc_args.macros;
    run.includes = kenc_args.includes;
    // A folder that is not there finds no header; said once, up front.
    for (const std::string& inc : kenc_args.includes) {
        struct stat st;
        if (stat(inc.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            msgPut(MSG_WARNING, inc.c_str(), 0, "include folder does not exist");
    }
    // The database is written over none of the run's inputs: the list
    // file and every source (those of the list as soon as it is read).
    if (kenc_args.listfile) filreplInput(kFilreplOwnerCommandLine, kenc_args.listfile, "source list");
    for (const std::string& source : kenc_args.sources)
        filreplInput(kFilreplOwnerCommandLine, source.c_str(), "source file");
    // The sources named on the command line, then those of the list file.
    run.collect = [](std::vector<std::string>& files) {
        files = kenc_args.sources;
        if (kenc_args.listfile) cparsListfileRead(kenc_args.listfile, &files);
        for (size_t i = kenc_args.sources.size(); i < files.size(); ++i)
            filreplInput(kFilreplOwnerCommandLine, files[i].c_str(), "source file");
    };
    run.before = [](const std::string& path, size_t, size_t) {
        if (!kenc_args.quiet) {
            printf("Analyze %s\n", filNameLast(path).c_str());
            fflush(stdout);
        }
        return 0;
    };
    // A missing folder on the way to the database is made, as for every
    // output of every program, once the name is known to be writable: a
    // refused run makes no folder, and one that fails removes it.
    filreplRunBegin();
    if (kenc_args.db) {
        char* named = nullptr;
        filName(nullptr, kenc_args.db, "kdb", &named, 0);
        std::string why;
        bool ready = filreplPrepare(named ? named : kenc_args.db, &why, kFilreplOwnerDatabase);
        memFree(named, "kencCommandLine");
        if (!ready) {
            kencError("Error: unable to create '%s': %s\n", kenc_args.db, why.c_str());
            return 1;
        }
    }
    PgmRunResult result;
    if (pgmRun(run, &result) != 0) {
        kencError("Error: unable to create '%s'%s\n", kenc_args.db, kencWhy().c_str());
        return 1;
    }
    size_t analysed = result.analysed;
    int end = result.end;
    char* kdb = nullptr;
    if (kenc_args.db) filName(nullptr, kenc_args.db, "kdb", &kdb, 0);
    std::string shown = kdb ? kdb : kenc_args.db ? kenc_args.db : "";
    memFree(kdb, "kencCommandLine");
    // Sources named (or a list given) but nothing analysed is a failure:
    // the database at the name is then left as it was, never replaced by an
    // empty one.
    if (analysed == 0) {
        if (kenc_args.db)
            kencError("Error: no source file could be analysed: '%s' not written\n", shown.c_str());
        else
            kencError("Error: no source file could be analysed\n");
        return 1;
    }
    if (end != 0) {
        kencError("Error: unable to write '%s'%s\n", shown.c_str(), kencWhy().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int kencMain(int argc, char** argv)
{
    debugArgs(&argc, argv);
    qmshomeInit(argc > 0 ? argv[0] : nullptr);
    int parsed = main_parseArgs(argc, argv);
    if (parsed == 2) return 0;
    if (parsed == 1) return 1;
    pgmSetIncludecache(kenc_args.includecache);
    sysHeapReserve();
    // A signal that ends the run removes the new database's file (the old
    // database was never touched); a write past a file size limit fails
    // like any other write instead of ending kenc.
    filreplEndOnSignals();
    int status = kenc_args.kdc ? kencProjectAnalyze() : kencCommandLine();
    // The database is put in place only by a run that ended well; a signal
    // that comes while it is is acted on afterwards.
    std::string why, failed;
    if (!filreplRunEnd(status == 0, &why, &failed)) {
        kencError("Error: unable to write '%s': %s\n", failed.c_str(), why.c_str());
        status = 1;
    }
    kenc_args.sources.clear();
    pgmReset();
    memStats();
    return status;
}
