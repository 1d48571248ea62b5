// libFuzzer target over the preprocessor, macro expander, #if evaluator and
// header scanner. Not part of the normal build; from the source root:
//   clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -I. tests/analyzer/fuzz/fuzz_pp.cpp analyzer/pp.cpp analyzer/macro.cpp analyzer/eval.cpp analyzer/incl.cpp analyzer/fileread.cpp analyzer/pphooks.cpp foundation/*.cpp -o fuzz_pp && ./fuzz_pp -max_len=4096 tests/analyzer/data/pp
//
// Each input is written as a source file next to a header "h.h" that holds
// the same bytes, so that #include "h.h" also runs the header scanner on it.
// The first byte chooses the language and whether the include cache is on.

#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/macro.h"
#include "analyzer/pp.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string fuzz_dir;

void fuzz_write(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (fuzz_dir.empty()) {
        char tmpl[] = "/tmp/kwfuzz.XXXXXX";
        if (!::mkdtemp(tmpl))
            std::abort();
        fuzz_dir = tmpl;
        ppInit();
        macroInit();
        evalInit();
        inclInit();
    }
    int mode = size ? data[0] % 3 : 0;
    bool cache = size && (data[0] & 4);
    std::string src = fuzz_dir + (mode == 0 ? "/s.c" : "/s.cpp");
    fuzz_write(src, data, size);
    fuzz_write(fuzz_dir + "/h.h", data, size);

    macroGlobalBegin();
    macroGlobalDefine("F(a,...)=a __VA_ARGS__ #a");
    inclBegin();
    inclSystemAddPath(fuzz_dir.c_str());
    inclSetCache(cache ? 1 : 0);
    for (int pass = 0; pass < 2; ++pass) {
        inclFileBegin();
        macroFileBegin();
        if (ppFileLanguage(src.c_str(), mode == 2 ? PP_MODE_KR : 0) == 0) {
            uint32_t line, column;
            const char* text;
            size_t length;
            while (ppToken(&line, &column, &text, &length) != 0) {
                if (length && !text)
                    std::abort();
            }
        }
        inclFileEnd();
        macroFileEnd();
    }
    std::string line(reinterpret_cast<const char*>(data), size);
    for (char& c : line)
        if (!c)
            c = ' ';
    std::string expanded = macroExpandLine(line.c_str(), nullptr, 1);
    (void)evalExpression(expanded.c_str());
    ppClose();
    inclEnd();
    macroGlobalEnd();
    return 0;
}
