/*
 * Computes distance, area and containment for plain points and rectangles, and counts the
 * rectangles that rect_make builds in a global.
 */
#include <math.h>
#include "geometry.h"
#include "util.h"

int shapes_created = 0;

static double hypotenuse(double dx, double dy)
{
    return sqrt(SQUARE(dx) + SQUARE(dy));
}

double point_distance(const struct point *a, const struct point *b)
{
    return hypotenuse(b->x - a->x, b->y - a->y);
}

double rect_area(const rect_t *r)
{
    /* Without this test two negative sides would multiply to a positive area. */
    if (r->width <= 0 || r->height <= 0)
        return 0.0;
    return r->width * r->height;
}

int rect_contains(const rect_t *r, const struct point *p)
{
    double right = r->origin.x + r->width;
    double top = r->origin.y + r->height;
    /* Points on an edge count as inside; with a negative width no point matches. */
    return p->x >= r->origin.x && p->x <= right && p->y >= r->origin.y && p->y <= top;
}

rect_t rect_make(double x, double y, double w, double h)
{
    rect_t r;
    r.origin.x = x;
    r.origin.y = y;
    r.width = w;
    r.height = h;
    shapes_created++;
#if SAMPLE_VERBOSE
    log_number("rect area", rect_area(&r));
#endif
    return r;
}
