// #if expression evaluator.
//
// Computes the value of an `#if` / `#elif` expression after macro expansion
// (`defined` and `sizeof` already replaced by numbers). Values are signed
// 32-bit and wrap modulo 2^32; the evaluator never fails: unknown characters
// are passed over, identifiers count 0, a missing operand gives 0, division
// and remainder by zero give the left operand. The conditional operator is
// not supported ("?" and ":" are passed over).
#pragma once

#include <cstdint>

// Registers the switch eval:trace; later calls do nothing.
void evalInit();

// The value of the expression. The text stays the caller's (it is not taken
// over). Under eval:trace prints "Eval: '%s' -> %d".
int32_t evalExpression(const char* text);

// Non-zero while eval:trace is on.
int evalTracing();
