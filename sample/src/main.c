/*
 * Fills a static table with rectangles, sums their areas, counts those that contain a probe point
 * and exits with 0 when at least one does.
 */
#include "config.h"
#include "geometry.h"
#include "util.h"

static rect_t shapes[SAMPLE_MAX_SHAPES];

static int fill_shapes(int count)
{
    int i;
    count = clamp_int(count, 0, SAMPLE_MAX_SHAPES);
    for (i = 0; i < count; i++)
        shapes[i] = rect_make(i, i, i + 1, MIN(i, 3) + 1);
    return count;
}

int main(void)
{
    struct point probe = {2.5, 2.5};
    int n = fill_shapes(8);
    int i, hits = 0;
    double total = 0.0;

    for (i = 0; i < n; i++) {
        total += rect_area(&shapes[i]);
        if (rect_contains(&shapes[i], &probe))
            hits++;
    }
    log_number("total area", total);
    log_number("hits", hits);
#ifdef SAMPLE_EXTRA
    log_number("distance", point_distance(&shapes[0].origin, &probe));
#endif
    log_number("created", shapes_created);
    return hits > 0 ? 0 : 1;
}
