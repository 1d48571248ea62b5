/*
 * Calls area on {1, 2}: 1*1 + 2 is 3, which is not above 3, so main returns 0.
 */
#include "small.h"
#define SQ(x) ((x)*(x))
struct pt { int x, y; };
static int counter;
int area(struct pt *p) { counter++; return SQ(p->x) + p->y; }
int main(void) { struct pt p = {1, 2}; return area(&p) > 3 ? 1 : 0; }
