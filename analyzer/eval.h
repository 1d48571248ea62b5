// #if expression evaluator.
//
// Computes the value of an `#if` / `#elif` expression after macro expansion
// (`defined`, `sizeof` and the `__has_...` operators already replaced by
// numbers). Values follow the C preprocessor of this platform: every
// constant is intmax_t (64-bit) or, with a "u" suffix or too large for it,
// uintmax_t; an operator with an unsigned operand works unsigned (the usual
// conversions), comparisons and logical operators give a signed 0 or 1, and
// arithmetic wraps modulo 2^64. A shift by a negative count shifts the other
// way, by 64 or more gives 0 (-1 for a negative value shifted right). The
// conditional operator "c ? a : b" is supported.
//
// The evaluator never fails: unknown characters are passed over, identifiers
// count 0, a missing operand gives 0, division and remainder by zero give the
// left operand.
#ifndef KENWISE_ANALYZER_EVAL_H
#define KENWISE_ANALYZER_EVAL_H

#include <cstdint>

// Registers the switch eval:trace; later calls do nothing.
void evalInit();

// The value of the expression (callers test it for non-zero; an unsigned
// result is returned as its bits). The text stays the caller's (it is not
// taken over). Under eval:trace prints "Eval: '%s' -> %d" (the value in
// 64 bits).
int64_t evalExpression(const char* text);

// Non-zero while eval:trace is on.
int evalTracing();

#endif
