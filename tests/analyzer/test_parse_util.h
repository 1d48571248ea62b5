// Test helpers for the lexer, scanner, parser and recorder: analyse a source
// text as the run driver does and capture the recorder's database trace.
#ifndef KENWISE_TESTS_ANALYZER_TEST_PARSE_UTIL_H
#define KENWISE_TESTS_ANALYZER_TEST_PARSE_UTIL_H

#include "analyzer/asm.h"
#include "analyzer/decl.h"
#include "analyzer/eval.h"
#include "analyzer/id.h"
#include "analyzer/incl.h"
#include "analyzer/lex.h"
#include "analyzer/macro.h"
#include "analyzer/met.h"
#include "analyzer/pars.h"
#include "analyzer/pgm.h"
#include "analyzer/pp.h"
#include "analyzer/pphooks.h"
#include "analyzer/scan.h"
#include "analyzer/type.h"
#include "common/testfs.h"
#include "database/kdbw.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace parsetest {

// Turns the given switches on through their environment form; call before
// the modules start.
inline void traceOn(const std::vector<std::string>& switches)
{
    for (const std::string& s : switches) ::setenv(("DEBUG_" + s).c_str(), "1", 1);
}

// Starts every module this side of the analyzer through the run driver,
// with the recorder's line hook in place; switches already on take effect.
inline void startModules() { pgmInit(); }

// Starts every module this side of the analyzer once per process, with the
// database trace of the recorder (and its lines) on.
inline void startOnce()
{
    static bool started = false;
    if (started) return;
    started = true;
    traceOn({"decl_kdb", "decl_line"});
    startModules();
}

// The folder of the program's source files, removed when it ends.
inline std::string tempDir()
{
    static testfs::TempFolder dir("kwparse.");
    return dir.path();
}

inline std::string writeFile(const std::string& name, const std::string& text)
{
    std::string path = tempDir() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

// Analyses one file of a run already begun and ends the run; returns what
// the modules printed.
inline std::string runFile(const std::string& path)
{
    testing::internal::CaptureStdout();
    inclFileBegin();
    macroFileBegin();
    if (ppFile(path.c_str()) == 0) {
        declContextEnter(declFile(path.c_str()));
        parsFile();
        declContextExit(0);
    }
    inclFileEnd();
    macroFileEnd();
    scanReset();
    std::string out = testing::internal::GetCapturedStdout();
    inclEnd();
    macroGlobalEnd();
    return out;
}

// Analyses one file in a run of its own; returns what the modules printed.
inline std::string analyzePath(const std::string& path, const std::vector<std::string>& defines = {})
{
    startOnce();
    declReset();
    lexReset();
    macroReset();
    metReset();
    parsReset();
    ppReset();
    scanReset();
    inclReset();
    kdbwReset();
    kdbwSetOutput(nullptr);
    ppSetProgress(0, nullptr);
    inclBegin();
    macroGlobalBegin();
    for (const std::string& d : defines) macroGlobalDefine(d.c_str());
    metBegin();
    return runFile(path);
}

// Analyses one more file in the current run, as the run driver does for
// every file after the first: nothing is reset before it.
inline std::string analyzeNext(const std::string& source, const std::string& name)
{
    std::string path = writeFile(name, source);
    inclBegin();
    macroGlobalBegin();
    return runFile(path);
}

inline std::string analyze(const std::string& source, const std::string& name = "t.c",
                           const std::vector<std::string>& defines = {})
{
    return analyzePath(writeFile(name, source), defines);
}

// The "Decl: KDB" lines without their prefix, the file's own path made
// short, in order.
inline std::vector<std::string> kdbLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    const std::string prefix = "Decl: KDB ";
    const std::string dir = tempDir() + "/";
    while (std::getline(in, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0) continue;
        line = line.substr(prefix.size());
        for (size_t p; (p = line.find(dir)) != std::string::npos;) line.erase(p, dir.size());
        lines.push_back(line);
    }
    return lines;
}

inline std::string kdb(const std::string& source, const std::string& name = "t.c",
                       const std::vector<std::string>& defines = {})
{
    std::string s;
    for (const std::string& l : kdbLines(analyze(source, name, defines))) s += l + "\n";
    return s;
}

inline bool has(const std::string& text, const std::string& line)
{
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace parsetest

namespace parsetest {

// Opens a source file for reading tokens directly (lexer and scanner tests).
inline void openSource(const std::string& source, const std::string& name = "t.c")
{
    startOnce();
    declReset();
    lexReset();
    scanReset();
    ppReset();
    inclReset();
    macroReset();
    inclBegin();
    macroGlobalBegin();
    inclFileBegin();
    macroFileBegin();
    std::string path = writeFile(name, source);
    ASSERT_EQ(ppFile(path.c_str()), 0);
}

inline void closeSource()
{
    uint32_t line, column;
    const char* text;
    size_t length;
    while (ppToken(&line, &column, &text, &length) != 0) {
    }
    inclFileEnd();
    macroFileEnd();
    scanReset();
    inclEnd();
    macroGlobalEnd();
    declReset();
}

struct LexTok {
    int code;
    std::string text;
    unsigned long serial;
    uint32_t line, column;
};

// Every token the lexer delivers for a source text.
inline std::vector<LexTok> lexAll(const std::string& source, const std::string& name = "t.c")
{
    std::vector<LexTok> out;
    openSource(source, name);
    for (;;) {
        uint32_t line, column;
        unsigned long serial;
        const char* text;
        size_t length;
        int code = lexToken(&line, &column, &serial, &text, &length);
        if (code == 0) break;
        out.push_back({code, std::string(text ? text : "", text ? length : 0), serial, line, column});
    }
    closeSource();
    return out;
}

}  // namespace parsetest

#endif
