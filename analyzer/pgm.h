// Run driver: the one door through which the front ends run the analyzer.
//
// Calling order of a run: pgmInit once per process; pgmReset before a run;
// pgmSetOutput, pgmBegin, then the settings (compiler, include cache,
// recorder options, language extensions) in any order; pgmMacroBegin,
// pgmMacroDefine per project macro, pgmMacroEnd; pgmIncludePath per folder;
// pgmAddFile for every source before the first pgmAnalyze; pgmAnalyze per
// source; pgmEnd, or pgmAbort after a cancelled run.
//
// Macros, include folders and project files given before pgmBegin are
// dropped. The recorder options and the include-cache flag keep their
// values across runs; every reset turns the four recorder options back on.
#ifndef KENWISE_ANALYZER_PGM_H
#define KENWISE_ANALYZER_PGM_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Called with the path of the file being read when the preprocessor opens
// it and then every `step` lines; non-zero stops that file (at the opening:
// the file is not read).
typedef int (*PgmProgressCallback)(const char* path);

void pgmInit(void);
void pgmReset(void);
void pgmAbort(void);

// The database to write: the name with its extension replaced by (or given)
// "kdb", created afresh; null writes nothing. The writer's code: 0 done,
// 5 cannot be created, 4 cannot be opened, 1 other failure.
int pgmSetOutput(const char* name);

void pgmBegin(unsigned step, PgmProgressCallback progress);
// Applies the named compiler definition; the run sees its macros alone,
// not those of a compiler an earlier run applied. An unknown name applies
// nothing.
void pgmSetCompiler(const char* name);
// What applies a compiler definition by name (the project model's compiler
// definitions install theirs: the analyzer does not read them itself).
// Without one, pgmSetCompiler only drops the macros of the last compiler.
typedef void (*PgmCompilerApply)(const char* name);
void pgmSetCompilerApply(PgmCompilerApply apply);
void pgmSetIncludecache(int flag);
void pgmSetLocalobjDefine(int flag);
void pgmSetLocalobjRef(int flag);
void pgmSetParameterDefine(int flag);
void pgmSetParameterRef(int flag);
// Blank-separated extension lists selecting C and C++ mode ("*" = all).
void pgmLanguageExt(const char* cExt, const char* cppExt);
void pgmMacroBegin(void);
void pgmMacroDefine(const char* text);
void pgmMacroEnd(void);
// An absolute folder as given; a relative one joined to the current
// directory and normalised.
void pgmIncludePath(const char* folder);
void pgmAddFile(const char* path);
// Analyses one file: 0 done; 1 the file was skipped (it cannot be read, or
// the progress callback refused it), with the reason in pgmSkipReason.
int pgmAnalyze(const char* path);
// Why the last file that pgmAnalyze skipped was skipped ("No such file or
// directory", "is a folder", ...); valid until the next pgmAnalyze.
const char* pgmSkipReason(void);
// Ends the run and closes the database: 0 done (or no database), non-zero
// (the writer's code) when the database could not be completed.
int pgmEnd(void);
// Drops the database of the run without putting it in place, so that the
// database at its name stays as it was (a run that analysed nothing must not
// replace it with an empty one); pgmEnd and pgmAbort then write nothing.
void pgmDiscard(void);

// Warnings about the input of a run (a source skipped, a list file that
// cannot be read, a doubtful project-file line), each naming its file and,
// where there is one, its line (0 for none); they go to the message sink
// (foundation/msg.h) that the caller installed.
void pgmWarning(const char* file, unsigned long line, const char* text);

// One whole run in the calling order above: the one sequence that kenc,
// the project model and the tests share. Settings left at -1 (or null) keep
// the values the driver holds.
struct PgmRunSetup {
    const char* output = nullptr;  // database name (see pgmSetOutput); null writes nothing
    unsigned step = 0;
    PgmProgressCallback progress = nullptr;
    bool setCompiler = false;
    const char* compiler = nullptr;
    int includecache = -1;
    int localobjDefine = -1;
    int localobjRef = -1;
    int parameterRef = -1;
    bool setLanguage = false;
    const char* languageC = nullptr;
    const char* languageCpp = nullptr;
    std::vector<std::string> macros;
    std::vector<std::string> includes;  // see pgmIncludePath
    // Adds the run's files once the output, settings, macros and include
    // folders are in place (so that what it reports follows a failed output).
    std::function<void(std::vector<std::string>& files)> collect;
    // Asked before each file (index from 0 of count); non-zero abandons the
    // run at once: pgmEnd is not called, the caller aborts.
    std::function<int(const std::string& path, size_t index, size_t count)> before;
    // Asked before each file and for each skipped file: true stops the run
    // (it still ends normally) and keeps a skipped file without a warning.
    std::function<bool()> cancelled;
};

struct PgmRunResult {
    size_t files = 0;        // files of the run
    size_t analysed = 0;     // files analysed
    bool abandoned = false;  // `before` stopped the run (no pgmEnd)
    int end = 0;             // pgmEnd's code
    // The files skipped, in order, each with the reason its warning gives.
    std::vector<std::pair<std::string, std::string>> skipped;
};

// 1 when the output cannot be created (nothing else done), else 0 with the
// result filled. A run that analysed nothing keeps the old database
// (pgmDiscard); a skipped file is a warning "source skipped: <reason>".
int pgmRun(const PgmRunSetup& setup, PgmRunResult* result);

#endif
