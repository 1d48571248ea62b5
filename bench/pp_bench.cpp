// Preprocessor benchmark: analyses generated source files that include the
// system headers of this machine, as one run of the analyzer would, and
// prints the time and the token count. Built and run by bench/pp_bench.sh.

#include "analyzer/eval.h"
#include "analyzer/incl.h"
#include "analyzer/macro.h"
#include "analyzer/pp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: pp_bench cache(0|1) source... [-I folder...]\n");
        return 2;
    }
    ppInit();
    macroInit();
    evalInit();
    inclInit();
    macroGlobalBegin();
    inclBegin();
    inclSetCache(std::atoi(argv[1]));
    std::vector<std::string> sources;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-I" && i + 1 < argc)
            inclSystemAddPath(argv[++i]);
        else
            sources.push_back(a);
    }
    auto start = std::chrono::steady_clock::now();
    unsigned long tokens = 0, failed = 0;
    for (const std::string& s : sources) {
        inclFileBegin();
        macroFileBegin();
        if (ppFile(s.c_str()) != 0) {
            ++failed;
            continue;
        }
        uint32_t line, column;
        const char* text;
        size_t length;
        while (ppToken(&line, &column, &text, &length) != 0) ++tokens;
        inclFileEnd();
        macroFileEnd();
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("files %zu  unreadable %lu  tokens %lu  seconds %.3f  ms/file %.2f\n", sources.size(), failed, tokens,
                secs, sources.empty() ? 0.0 : secs * 1000.0 / static_cast<double>(sources.size()));
    inclEnd();
    macroGlobalEnd();
    return failed ? 1 : 0;
}
