/*
 * Defines the sum function and the running total that main.c uses.
 */
#include "util.h"
#define SQUARE(x) ((x) * (x)) /* # stays plain */

int total = 0;
static int _hidden;

int add(int a, int b)
{
    Int is_not_a_keyword = a;
    return is_not_a_keyword + b;
}
