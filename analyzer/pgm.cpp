#include "analyzer/pgm.h"

#include <string>
#include <climits>
#include <unistd.h>

#include "analyzer/asm.h"
#include "analyzer/decl.h"
#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/lex.h"
#include "analyzer/macro.h"
#include "analyzer/met.h"
#include "analyzer/pars.h"
#include "analyzer/pp.h"
#include "analyzer/scan.h"
#include "analyzer/type.h"
#include "analyzer/error.h"
#include "analyzer/pphooks.h"
#include "database/kdbw.h"
#include "foundation/fil.h"
#include "foundation/mem.h"
#include "project/comp.h"

#include "database/pw.h"
#include "database/pwclass.h"
#include "reports/reportmetrics.h"

void pgmInit(void)
{
    asmInit();
    declInit();
    pwInit();
    errStdOut();
    evalInit();
    inclInit();
    lexInit();
    macroInit();
    metInit();
    parsInit();
    ppInit();
    reportmetricsInit();
    scanInit();
    typeInit();
    kdbInit();
    kdbfInit();
    // The recorder, lexer and asm modules connect themselves to the
    // preprocessor when they start; the metrics module is connected here.
    PpHooks hooks = *ppHooksGet();
    hooks.metLine = metLine;
    ppHooksSet(&hooks);
}

void pgmReset(void)
{
    declReset();
    pwclassReset();
    inclReset();
    lexReset();
    macroReset();
    metReset();
    parsReset();
    ppReset();
    scanReset();
    kdbwReset();
}

void pgmAbort(void)
{
    pgmReset();
}

int pgmSetOutput(const char *name)
{
    if (!name)
        return kdbwSetOutput(nullptr);
    char *db = nullptr;
    filName(nullptr, name, "kdb", &db, 0);
    int rc = kdbwSetOutput(db);
    memFree(db, "pgmSetOutput");
    return rc;
}

void pgmBegin(unsigned step, PgmProgressCallback progress)
{
    ppSetProgress(step, progress);
    inclBegin();
    macroGlobalBegin();
    metBegin();
}

void pgmSetCompiler(const char *name)
{
    // The compiler macros outlive a run; without dropping them, a run would
    // still see the macros of a compiler that an earlier run applied (a
    // second project opened in the same session).
    macroCompilerClear();
    compApply(name);
}

void pgmSetIncludecache(int flag)
{
    inclSetCache(flag);
}

void pgmSetLocalobjDefine(int flag)
{
    declSetOption(0, flag);
}

void pgmSetLocalobjRef(int flag)
{
    declSetOption(1, flag);
}

void pgmSetParameterDefine(int flag)
{
    declSetOption(2, flag);
}

void pgmSetParameterRef(int flag)
{
    declSetOption(3, flag);
}

void pgmLanguageExt(const char *cExt, const char *cppExt)
{
    ppSetLanguageExt(cExt, cppExt);
}

void pgmMacroBegin(void)
{
    kdbwMacroBegin();
}

void pgmMacroDefine(const char *text)
{
    MacroDef *def = macroGlobalDefine(text);
    if (!def)
        return;
    const char *name = nullptr;
    const char *params = nullptr;
    const char *value = nullptr;
    macroDefineInfo(def, &name, &params, &value);
    kdbwMacroDefine(name, params, value);
}

void pgmMacroEnd(void)
{
    kdbwMacroEnd();
}

void pgmIncludePath(const char *folder)
{
    if (!folder)
        return;
    if (filIsAbsolute(folder)) {
        inclProjectAddPath(folder);
        return;
    }
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    std::string joined = std::string(cwd) + "/" + folder;
    char *std = filNameStd(joined.c_str(), 0, nullptr, 0);
    inclProjectAddPath(std ? std : joined.c_str());
    memFree(std, "pgmIncludePath");
}

void pgmAddFile(const char *path)
{
    inclProjectAddFile(path);
}

void pgmAnalyze(const char *path)
{
    inclFileBegin();
    macroFileBegin();
    if (ppFile(path) == 0) {
        declContextEnter(declFile(path));
        parsFile();
        declContextExit(0);
    }
    inclFileEnd();
    macroFileEnd();
    scanReset();
}

int pgmEnd(void)
{
    inclEnd();
    macroGlobalEnd();
    metEnd();
    return kdbwClose();
}
