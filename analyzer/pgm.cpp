/*
 * Drives an analyzer run from start to end, mostly by forwarding to the preprocessor, parser,
 * recorder, metrics module and database writer. pgmRun holds the full sequence: output, begin,
 * settings, macros, include folders, the list of files, then pgmAnalyze for one file after another
 * and pgmEnd. The state kept here is small: the reason for the last skipped file and the installed
 * compiler callback; the rest lives in the modules that pgmInit starts and pgmReset clears.
 */
#include "analyzer/pgm.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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
#include "analyzer/pphooks.h"
#include "analyzer/scan.h"
#include "analyzer/type.h"
#include "database/kdbw.h"
#include "foundation/fil.h"
#include "foundation/filsafe.h"
#include "foundation/mem.h"
#include "foundation/msg.h"

#include "database/pw.h"
#include "database/pwclass.h"

namespace {

// Set when a file is skipped and left alone by a file that succeeds, so it has meaning only right
// after pgmAnalyze returned 1.
std::string pgm_skipReason;
// Not cleared by pgmReset: once installed, the callback serves later runs too.
PgmCompilerApply pgm_compilerApply = nullptr;

// Why a source that the preprocessor could not open was not read: what the
// file system says about the name, in the words every program uses for a
// source passed by, or the progress callback's refusal.
std::string pgm_whyUnread(const char* path)
{
    // An empty answer means the file system has no complaint about the name, so the refusal came
    // from elsewhere and the general words are used.
    std::string why = filsafeUnreadable(path);
    return why.empty() ? "not read" : why;
}

}  // namespace

void pgmWarning(const char* file, unsigned long line, const char* text) { msgPut(MSG_WARNING, file, line, text); }

void pgmInit(void)
{
    asmInit();
    declInit();
    pwInit();
    evalInit();
    inclInit();
    lexInit();
    macroInit();
    metInit();
    parsInit();
    ppInit();
    scanInit();
    typeInit();
    kdbInit();
    kdbfInit();
    // The recorder, lexer and asm modules connect themselves to the
    // preprocessor when they start; the metrics module is connected here.
    PpHooks hooks = *ppHooksGet();
    // The table is copied whole and one entry replaced, so the hooks that the modules installed
    // during their own start stay in place. This is why it has to follow the init calls.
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

void pgmAbort(void) { pgmReset(); }

int pgmSetOutput(const char* name)
{
    if (!name) return kdbwSetOutput(nullptr);
    char* db = nullptr;
    // filName hands back an allocated name through db. It is freed here whether or not the writer
    // accepted it, with the writer's code held in rc meanwhile.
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

void pgmSetCompiler(const char* name)
{
    // The compiler macros outlive a run; without dropping them, a run would
    // still see the macros of a compiler that an earlier run applied (a
    // second project opened in the same session).
    macroCompilerClear();
    if (pgm_compilerApply) pgm_compilerApply(name);
}

void pgmSetCompilerApply(PgmCompilerApply apply) { pgm_compilerApply = apply; }

void pgmSetIncludecache(int flag) { inclSetCache(flag); }

// The first argument selects the recorder option by number: 0 and 1 for local objects (define,
// reference), 2 and 3 for parameters in the same order.
void pgmSetLocalobjDefine(int flag) { declSetOption(0, flag); }

void pgmSetLocalobjRef(int flag) { declSetOption(1, flag); }

void pgmSetParameterDefine(int flag) { declSetOption(2, flag); }

void pgmSetParameterRef(int flag) { declSetOption(3, flag); }

void pgmLanguageExt(const char* cExt, const char* cppExt) { ppSetLanguageExt(cExt, cppExt); }

void pgmMacroBegin(void) { kdbwMacroBegin(); }

void pgmMacroDefine(const char* text)
{
    // The definition is read back in its parsed pieces, so the database receives name, parameters
    // and value and not the raw text. A text that yields no definition is not recorded.
    MacroDef* def = macroGlobalDefine(text);
    if (!def) return;
    const char* name = nullptr;
    const char* params = nullptr;
    const char* value = nullptr;
    macroDefineInfo(def, &name, &params, &value);
    kdbwMacroDefine(name, params, value);
}

void pgmMacroEnd(void) { kdbwMacroEnd(); }

void pgmIncludePath(const char* folder)
{
    if (!folder) return;
    inclProjectAddPath(filNameAbsolute(folder, 0).c_str());
}

void pgmAddFile(const char* path) { inclProjectAddFile(path); }

int pgmAnalyze(const char* path)
{
    // The begin calls are matched by the end calls below on both paths, so a skipped file leaves
    // no file-level include or macro state open.
    inclFileBegin();
    macroFileBegin();
    int skipped = ppFile(path);
    if (skipped == 0) {
        // The file's context encloses what the parser records. It is entered after the file has
        // opened, so a skipped file gets no context.
        declContextEnter(declFile(path));
        parsFile();
        declContextExit(0);
    } else {
        pgm_skipReason = pgm_whyUnread(path);
    }
    inclFileEnd();
    macroFileEnd();
    scanReset();
    return skipped ? 1 : 0;
}

const char* pgmSkipReason(void) { return pgm_skipReason.c_str(); }

void pgmDiscard(void) { kdbwDiscard(); }

int pgmEnd(void)
{
    inclEnd();
    macroGlobalEnd();
    metEnd();
    return kdbwClose();
}

int pgmRun(const PgmRunSetup& s, PgmRunResult* result)
{
    PgmRunResult r;
    // This return comes before result is written, so on code 1 the caller's result keeps its old
    // contents.
    if (pgmSetOutput(s.output) != 0) return 1;
    pgmBegin(s.step, s.progress);
    // A separate flag is needed because a null compiler name is itself a request: it still drops
    // the macros of the previous compiler.
    if (s.setCompiler) pgmSetCompiler(s.compiler);
    if (s.includecache >= 0) pgmSetIncludecache(s.includecache);
    if (s.localobjDefine >= 0) pgmSetLocalobjDefine(s.localobjDefine);
    if (s.localobjRef >= 0) pgmSetLocalobjRef(s.localobjRef);
    if (s.parameterRef >= 0) pgmSetParameterRef(s.parameterRef);
    if (s.setLanguage) pgmLanguageExt(s.languageC, s.languageCpp);
    pgmMacroBegin();
    for (const std::string& m : s.macros) pgmMacroDefine(m.c_str());
    pgmMacroEnd();
    for (const std::string& inc : s.includes) pgmIncludePath(inc.c_str());
    std::vector<std::string> files;
    if (s.collect) s.collect(files);
    for (const std::string& f : files) pgmAddFile(f.c_str());
    r.files = files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        if (s.cancelled && s.cancelled()) break;
        if (s.before && s.before(files[i], i, files.size()) != 0) {
            r.abandoned = true;
            // Abandoned before the first success, the new database is dropped here; after one or
            // more analysed files it is left as it stands for the caller's abort.
            if (r.analysed == 0) pgmDiscard();
            if (result) *result = r;
            return 0;
        }
        if (pgmAnalyze(files[i].c_str()) == 0) {
            ++r.analysed;
        } else if (!(s.cancelled && s.cancelled())) {
            // cancelled is asked again because a cancel during reading also makes pgmAnalyze
            // return 1. Such a file is counted neither as analysed nor as skipped, so files may
            // exceed the sum of both.
            pgmWarning(files[i].c_str(), 0, (std::string("source skipped: ") + pgmSkipReason()).c_str());
            r.skipped.push_back({files[i], pgmSkipReason()});
        }
    }
    // Has to come before pgmEnd, which closes the database and would otherwise finish an empty
    // one.
    if (r.analysed == 0) pgmDiscard();
    r.end = pgmEnd();
    if (result) *result = r;
    return 0;
}
