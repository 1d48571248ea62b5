/* Exercises pasting, stringizing, variadic arguments and two macros that name each other. */
#define CAT(a, b) a ## b
#define S(x) # x
#define V(f, ...) f(0, ## __VA_ARGS__)
#define N(args...) g(args)
#define A B
#define B A
CAT(x, 1) S( a "b" ) V(h) V(h, 1, 2) N(1, 2) A
F(1, 2, 3) __FILE__ __LINE__
#include "h.h"
