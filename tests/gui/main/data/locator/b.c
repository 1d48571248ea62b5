/*
 * Defines helper, which adds MAXV to its argument: 1 gives 11.
 */
#include "b.h"
int helper(int v) { return v + MAXV; }
