/*
 * Defining PASS turns on A, so the header below picks H_VALUE 3 and big is declared.
 */
#ifdef PASS
#define A 1
#endif
#include "h.h"
#if defined(H_VALUE) && H_VALUE > 2
int big;
#endif
#undef A
#include "h.h"
int x = H_VALUE;
@@
#ifndef H_H
#define H_H
#if defined A && A
#define H_VALUE 3
#elif __has_include(<h.h>) && __has_attribute(unused)
#define H_VALUE (1ULL << 40)
#else
#define H_VALUE 1
#endif
#include "h.h"
#endif
