// Arithmetic value classes: every declaration lives in one namespace that
// the headers open and close through these macros, so that a build can
// move the whole library out of the global namespace with one switch.
#ifndef ARITH_CONFIG_H
#define ARITH_CONFIG_H

#include <cstddef>
#include <iosfwd>

#define ARITH_OPEN namespace arith {
#define ARITH_CLOSE }
#define ARITH_USE using namespace arith;

ARITH_OPEN

void Error(const char* msg);

// Bounds checks on every index: a size that does not fit a long is an error
// rather than a wrap-around.
inline void CheckIndex(long i, long n)
{
   if (i < 0 || i >= n) Error("index out of range");
}

ARITH_CLOSE

#endif
