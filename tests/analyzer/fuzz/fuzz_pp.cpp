// libFuzzer target over the preprocessor, macro expander, #if evaluator and
// header scanner. Built by scripts/fuzz.sh (KENWISE_FUZZ); run:
//   bash scripts/fuzz.sh fuzz_pp
//
// An input is a source file and a header "h.h": the bytes after the first
// line "@@" are the header, the bytes before it the source, so that
// #include "h.h" runs the header scanner on text of its own. Without such a
// line the header holds the same bytes with its "include" words spoilt: a
// header that includes itself runs every scan to the include limits, which
// took seconds per input and starved the rest; "@@" inputs still reach
// them. The source is read three times in one run with
// different macros set, so that the include cache makes, matches and reuses
// variants of the header. The first byte chooses the language; the cache is
// on unless its bit 2 is set. The files lie in a fresh folder under TMPDIR
// that is removed at exit.

#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/macro.h"
#include "analyzer/pp.h"
#include "tests/analyzer/fuzz/fuzz_scratch.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzzscratch::begin("kwfuzzpp")) {
        ppInit();
        macroInit();
        evalInit();
        inclInit();
    }
    int mode = size ? data[0] % 3 : 0;
    bool cache = !(size && (data[0] & 4));
    const char* srcName = mode == 0 ? "s.c" : "s.cpp";
    std::string all(reinterpret_cast<const char*>(data), size);
    size_t cut = all.find("\n@@\n");
    if (cut == std::string::npos) {
        fuzzscratch::write(srcName, data, size);
        std::string header = all;
        for (size_t at = header.find("include"); at != std::string::npos; at = header.find("include", at + 7))
            header[at + 6] = 'x';
        fuzzscratch::write("h.h", reinterpret_cast<const uint8_t*>(header.data()), header.size());
    } else {
        fuzzscratch::write(srcName, data, cut + 1);
        fuzzscratch::write("h.h", data + cut + 4, size - cut - 4);
    }

    macroGlobalBegin();
    macroGlobalDefine("F(a,...)=a __VA_ARGS__ #a");
    inclBegin();
    inclSystemAddPath(fuzzscratch::dir().c_str());
    inclSetCache(cache ? 1 : 0);
    for (int pass = 0; pass < 3; ++pass) {
        inclFileBegin();
        macroFileBegin();
        if (pass == 1) macroFileDefine("PASS 1");
        std::string src = fuzzscratch::dir() + "/" + srcName;
        if (ppFileLanguage(src.c_str(), mode == 2 ? PP_MODE_KR : 0) == 0) {
            uint32_t line, column;
            const char* text;
            size_t length;
            while (ppToken(&line, &column, &text, &length) != 0) {
                if (length && !text) std::abort();
            }
        }
        inclFileEnd();
        macroFileEnd();
    }
    std::string line(reinterpret_cast<const char*>(data), size);
    for (char& c : line)
        if (!c) c = ' ';
    std::string expanded = macroExpandLine(line.c_str(), nullptr, 1);
    (void)evalExpression(expanded.c_str());
    ppClose();
    inclEnd();
    macroGlobalEnd();
    return 0;
}
