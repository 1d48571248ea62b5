/*
 * Passes 1 through helper (11) and mainly, so main returns 21.
 */
#include "b.h"
int Main;
int main_count;
static int mainly(int x) { return x + MAXV; }
struct point { int px; int py; };
int main(void) { struct point p; p.px = helper(1); return mainly(p.px); }
