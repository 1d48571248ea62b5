// kenwise_c -build: the project's analysis without any window.
#include "gui/main/mainbuild.h"
#include "foundation/sys.h"
#include "foundation/version.h"

#include "foundation/filrepl.h"
#include "gui/main/splashframe.h"
#include "project/cpars.h"

#include <csignal>
#include <cstdio>

namespace {

int buildProgress(void) { return 0; }

}  // namespace

int mainBuildProject(const char* projectFile)
{
    cparsInit(versionText());
    if (cparsProjectOpen(projectFile) != 0) {
        fprintf(stderr, "kenwise_c: unable to open project file '%s'\n", projectFile);
        return 1;
    }
    const char* db = nullptr;
    cparsDbFilenameGet(&db);
    if (!db || !*db) {
        fprintf(stderr, "kenwise_c: project file '%s' names no database\n", projectFile);
        cparsProjectClose();
        return 1;
    }
    // A batch run, like kenc's: the heap is reserved in one step.
    sysHeapReserve();
    // A signal that ends the run removes the new database's file, as kenc
    // does (the old database was never touched); a write past a file size
    // limit fails like any other write.
    filreplEndOnSignals();
    int rc = cparsAnalyze(buildProgress);
    cparsProjectClose();
    if (rc != 0) {
        const char* why = filreplWhy();
        fprintf(stderr, "kenwise_c: the database of '%s' could not be %s%s%s\n", projectFile,
                rc == 1 ? "created" : "completed", *why ? ": " : "", why);
        return 1;
    }
    return 0;
}
