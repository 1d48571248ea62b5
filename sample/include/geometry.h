/* Plain C geometry: points and rectangles. */
#ifndef SAMPLE_GEOMETRY_H
#define SAMPLE_GEOMETRY_H

#include "config.h"

/* Gives C and C++ callers one set of value structs and C-linkage functions for them. SQUARE and
   MIN can evaluate an argument twice, so an argument with side effects must not be passed. */
#define SQUARE(x) ((x) * (x))
#define MIN(a, b) ((a) < (b) ? (a) : (b))

#ifdef __cplusplus
extern "C" {
#endif

struct point {
    double x;
    double y;
};

typedef struct rect {
    struct point origin;
    double width;
    double height;
} rect_t;

enum shape_kind { SHAPE_NONE, SHAPE_RECT, SHAPE_CIRCLE };

extern int shapes_created;

double point_distance(const struct point *a, const struct point *b);
double rect_area(const rect_t *r);
int rect_contains(const rect_t *r, const struct point *p);
rect_t rect_make(double x, double y, double w, double h);

#ifdef __cplusplus
}
#endif

#endif
