// Entity locator benchmark: on one database, times the steps a user waits
// for in the locator: opening, building the index of every entity (in each
// sort order, i.e. a sort by each column), a text filter in each match mode
// and a selection filter. Prints entities and milliseconds per step.
#include "database/pw.h"
#include "gui/main/locatorlist.h"
#include "gui/main/mainiloc.h"

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

double timed(const std::function<void()>& step)
{
    auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: locator_bench database.kdb\n");
        return 2;
    }
    int language = 0;
    double openMs = 0;
    int rc = 0;
    // The stand-in kind sets, as the locator tests use, not the engine's:
    // the diagram engine is not started here.
    mainiEngineHooksSet(nullptr);
    openMs = timed([&] { rc = pwDbOpen(argv[1], &language, nullptr); });
    if (rc != PW_OK) {
        fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    printf("open database            %8.1f ms\n", openMs);
    int count = 0;
    static const char* const orders[] = {"declared in", "entity", "file", "kind"};
    for (int mode = 0; mode <= 3; ++mode) {
        double ms = timed([&] { count = mainiLocatorIndexBuild(mode, 0, 0, 0, 1, 1); });
        printf("index by %-16s %8.1f ms  (%d entities)\n", orders[mode], ms, count);
    }
    double ms = timed([&] { count = mainiLocatorIndexBuild(1, 0, 0, 0, 0, 1); });
    printf("index by entity, no case %8.1f ms\n", ms);
    ms = timed([&] { count = mainiLocatorIndexBuild(1, 1, 1, 1, 1, 1); });
    printf("index with long names    %8.1f ms\n", ms);

    LocatorList list;
    struct Search {
        const char* title;
        int mode;
        const char* pattern;
    } searches[] = {{"filter *", LOCMATCH_CASE, "*"},
                    {"filter *_init*", LOCMATCH_CASE, "*_init*"},
                    {"filter No Case *MALLOC*", LOCMATCH_NOCASE, "*MALLOC*"},
                    {"filter Regex .*_r", LOCMATCH_REGEX, ".*_r"}};
    count = mainiLocatorIndexBuild(1, 0, 0, 0, 1, 1);
    for (const Search& s : searches) {
        list.matchMode = s.mode;
        ms = timed([&] { list.Filter(unsigned(count), s.pattern); });
        printf("%-24s %8.1f ms  (%zu rows)\n", s.title, ms, list.shown.size());
    }
    list.matchMode = LOCMATCH_CASE;
    list.filterActive = true;
    list.filterColumn = LOCCOL_KIND;
    list.filterText = "Function";
    ms = timed([&] { list.Filter(unsigned(count), "*"); });
    printf("selection filter Kind    %8.1f ms  (%zu rows)\n", ms, list.shown.size());
    ms = timed([&] { list.Reverse(); });
    printf("reverse (same column)    %8.1f ms\n", ms);
    mainiLocatorIndexFree();
    pwDbClose();
    return 0;
}
