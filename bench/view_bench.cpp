// Timings of the engine's view lists on a database: opening with the view
// configuration, the locator's View and Top lists of every view group
// (viewEntityIndexBuild, all entities and top entities), the group caches,
// and the views applicable to an entity (the "View %s" popup entries) over
// a spread of entities.
//
//   view_bench DATABASE [entities]
#include "database/pwloc.h"
#include "diagrams/main.h"
#include "diagrams/view.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: view_bench DATABASE [entities]\n");
        return 1;
    }
    int sample = argc > 2 ? atoi(argv[2]) : 2000;
    mainInit();
    auto t0 = std::chrono::steady_clock::now();
    const char* error = nullptr;
    if (!OpentheDatabase(argv[1], &error)) {
        fprintf(stderr, "view_bench: %s: %s\n", argv[1], error ? error : "cannot open");
        return 1;
    }
    double open = seconds(t0);
    LS* all = pwEntityList(nullptr, nullptr, nullptr);
    printf("database: %s, %d entities, opened with its views in %.3f s\n", argv[1], lsCount(all), open);

    LS* groups = viewList(nullptr);
    double worstList = 0, totalLists = 0;
    for (LSNODE* g = groups->first; g; g = g->next) {
        Viewlog* group = static_cast<Viewlog*>(g->element);
        for (int narrow = 0; narrow <= 1; narrow++) {
            auto t = std::chrono::steady_clock::now();
            int count = 0;
            KdbrEntity** array = nullptr;
            viewEntityIndexBuild(1, 0, 0, 0, 0, group, narrow, nullptr, &count, &array);
            pwLocIndexFree(&array);
            double s = seconds(t);
            totalLists += s;
            if (s > worstList) worstList = s;
            printf("  %-22s %-4s %8d entities  %.3f s\n", group->name, narrow ? "Top" : "View", count, s);
        }
    }
    auto tc = std::chrono::steady_clock::now();
    for (LSNODE* g = groups->first; g; g = g->next)
        viewLibraryEntityList(static_cast<Viewlog*>(g->element), nullptr, 1, nullptr);
    double caches = seconds(tc);

    // Views applicable to an entity, over entities spread through the list.
    int total = lsCount(all), step = total / (sample > 0 ? sample : 1);
    if (step < 1) step = 1;
    double worstEntity = 0, sumEntity = 0;
    int entities = 0, i = 0;
    for (LSNODE* n = all->first; n; n = n->next, i++) {
        if (i % step) continue;
        KdbrEntity* entity = static_cast<KdbrEntity*>(n->element);
        auto t = std::chrono::steady_clock::now();
        for (LSNODE* g = groups->first; g; g = g->next) {
            int applies = 0, enabled = 0;
            viewApplicable(viewFind(static_cast<Viewlog*>(g->element), entity, nullptr), entity, &applies, &enabled);
        }
        double s = seconds(t);
        sumEntity += s;
        entities++;
        if (s > worstEntity) worstEntity = s;
    }
    printf("View/Top lists: %.3f s in all, slowest %.3f s (target under 2 s each)\n", totalLists, worstList);
    printf("group caches of every view: %.3f s\n", caches);
    printf("views applicable to an entity: %d entities, mean %.6f s, slowest %.6f s\n", entities,
           entities ? sumEntity / entities : 0.0, worstEntity);
    lsDestroy(groups);
    lsDestroy(all);
    mainDbClose();
    return worstList < 2.0 && worstEntity < 2.0 ? 0 : 2;
}
