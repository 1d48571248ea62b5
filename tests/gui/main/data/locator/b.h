/* Gives a.c and b.c the same MAXV and helper prototype. */
#define MAXV 10
int helper(int v);
