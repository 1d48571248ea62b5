// Test helpers for the preprocessor family: observing hooks, a scratch
// folder for source files, and a token collector.
#ifndef KENWISE_TESTS_ANALYZER_TEST_PP_UTIL_H
#define KENWISE_TESTS_ANALYZER_TEST_PP_UTIL_H

#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/macro.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "common/testfs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace pptest {

// One call of the reference hook, with the strings copied so that the record outlives the buffers
// they came from.
struct Ref {
    int hint;
    int kind;
    std::string name;
    std::string text;
    // Tells a null text from an empty one, since both are stored as an empty string.
    bool hasText;
    uint32_t line;
    uint32_t column;
    int definition;
};

// Everything the hooks have reported since they were installed, in order of arrival.
struct Observed {
    std::vector<Ref> refs;
    std::vector<std::pair<uint32_t, uint32_t>> inactive;
    std::vector<std::vector<int>> lines;  // line, comment, code
    std::vector<std::string> asmRegions;
    std::vector<int> languages;
};

// The hooks are plain functions with no context argument, so they and the tests meet in this one
// static object.
inline Observed& observed()
{
    static Observed o;
    return o;
}

inline void hookDeclCache(int hint, int kind, const char* name, const char* text, uint32_t line, uint32_t column,
                          int definition)
{
    observed().refs.push_back(
        {hint, kind, name ? name : "", text ? text : "", text != nullptr, line, column, definition});
}

inline void hookInactive(uint32_t a, uint32_t b) { observed().inactive.push_back({a, b}); }

inline void hookMetLine(uint32_t line, int comment, int code)
{
    observed().lines.push_back({static_cast<int>(line), comment, code});
}

inline void hookAsm(const char* text, size_t length) { observed().asmRegions.push_back(std::string(text, length)); }

inline void hookLanguage(int language) { observed().languages.push_back(language); }

// Starts from an empty record, so nothing from an earlier run can satisfy a check. The hooks are
// listed by position and must keep the order of the members of PpHooks.
inline void installHooks()
{
    observed() = Observed();
    PpHooks h = {hookDeclCache, hookInactive, hookMetLine, hookAsm, hookLanguage};
    ppHooksSet(&h);
}

// A scratch folder removed with its files at the end.
class TempDir {
public:
    TempDir() : dir_("kwpp."), path_(dir_.path()) {}
    const std::string& path() const { return path_; }
    // Creates the folders named in the file name and returns the full path. For "inc/sys/there.h"
    // the loop makes inc, then inc/sys. The result of mkdir is ignored because a folder may exist
    // from an earlier write. Binary mode keeps CR and NUL bytes as given.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::string full = path_ + "/" + name;
        for (size_t i = path_.size() + 1; i < full.size(); ++i)
            if (full[i] == '/') ::mkdir(full.substr(0, i).c_str(), 0700);
        std::ofstream out(full, std::ios::binary);
        out << text;
        return full;
    }

private:
    // Must stay declared before path_, which is initialised from it.
    testfs::TempFolder dir_;
    std::string path_;
};

struct Tok {
    int code;
    uint32_t line;
    uint32_t column;
    std::string text;
};

// Starts a run as the run driver does (global defines, include lists).
inline void beginRun(const std::vector<std::string>& defines = {})
{
    ppInit();
    macroInit();
    evalInit();
    inclInit();
    ppReset();
    inclReset();
    macroGlobalBegin();
    for (const std::string& d : defines) macroGlobalDefine(d.c_str());
    inclBegin();
    // Comes last, so that nothing reported while the global defines are set up enters the record.
    installHooks();
}

inline void endRun()
{
    // A test may stop in the middle of a file, so that file is closed before the macro and include
    // state is ended.
    ppClose();
    macroFileEnd();
    inclEnd();
    macroGlobalEnd();
    ppHooksSet(nullptr);
}

// Opens a file as pgmAnalyze does.
inline int openFile(const std::string& path)
{
    inclFileBegin();
    macroFileBegin();
    return ppFile(path.c_str());
}

// Reads until code 0, the end of the source. The limit keeps a test from looping without end if
// that code never comes.
inline std::vector<Tok> readAll(size_t limit = 10000000)
{
    std::vector<Tok> out;
    uint32_t line, column;
    const char* text;
    size_t length;
    int code;
    while ((code = ppToken(&line, &column, &text, &length)) != 0 && out.size() < limit)
        out.push_back({code, line, column, std::string(text, length)});
    return out;
}

// Texts of the tokens (comments left out), joined by one blank.
inline std::string joined(const std::vector<Tok>& toks)
{
    std::string s;
    for (const Tok& t : toks) {
        // Code 2 is a comment. It is skipped before the blank is added, so it leaves no double
        // blank behind.
        if (t.code == 2) continue;
        if (!s.empty()) s += ' ';
        s += t.text;
    }
    return s;
}

}  // namespace pptest

#endif
