// Vectors and matrices of BigInt and ModInt: names for the instances, and
// non-template overloads beside the templates where the element type allows
// a faster loop or a scalar the templates cannot take (a long).
#ifndef ARITH_VEC_BIGINT_H
#define ARITH_VEC_BIGINT_H

#include "bigint.h"
#include "modint.h"
#include "vector.h"
#include "matrix.h"

// Gives the concrete vector and matrix types their names and declares operations on them next to
// the generic templates. For the same argument types, overload resolution prefers an ordinary
// function to a template, so callers get these versions without asking. The operators at the end
// follow the usual pattern: a local result filled by a procedure, or the left operand as
// destination.
ARITH_OPEN

typedef Vec<BigInt> vec_BigInt;
typedef Vec<ModInt> vec_ModInt;
typedef Vec<long> vec_long;
typedef Vec<vec_BigInt> vec_vec_BigInt;
typedef Mat<BigInt> mat_BigInt;
typedef Mat<ModInt> mat_ModInt;
using mat_long = Mat<long>;

void mul(vec_BigInt& x, const vec_BigInt& a, const BigInt& b);
void mul(vec_BigInt& x, const vec_BigInt& a, long b);
void mul(vec_BigInt& x, const BigInt& a, const vec_BigInt& b);
// The long is accepted as it is, so the caller need not build a ModInt for the factor.
void mul(vec_ModInt& x, const vec_ModInt& a, long b);
void add(vec_BigInt& x, const vec_BigInt& a, const vec_BigInt& b);
void clear(vec_BigInt& x);
void InnerProduct(BigInt& x, const vec_BigInt& a, const vec_BigInt& b);
void conv(vec_ModInt& x, const vec_BigInt& a);
void conv(vec_BigInt& x, const vec_ModInt& a);
void conv(vec_BigInt& x, const vec_long& a);

void mul(mat_BigInt& x, const mat_BigInt& a, const mat_BigInt& b);
// The template for a scalar factor cannot take this call: it would deduce the element type as
// BigInt from the matrix and as long from the factor.
void mul(mat_BigInt& x, const mat_BigInt& a, long b);
void mul(vec_BigInt& x, const vec_BigInt& a, const mat_BigInt& b);
void determinant(BigInt& d, const mat_BigInt& a, long deterministic = 0);
BigInt determinant(const mat_BigInt& a, long deterministic = 0);
void ident(mat_BigInt& x, long n);
// The element type is part of the name because overloads cannot differ in return type alone.
mat_BigInt ident_mat_BigInt(long n);
long IsIdent(const mat_BigInt& a, long n);
void conv(mat_ModInt& x, const mat_BigInt& a);
void image(long& rank, mat_BigInt& x, const mat_BigInt& a);

inline vec_BigInt operator*(const vec_BigInt& a, const BigInt& b) { vec_BigInt x; mul(x, a, b); return x; }
inline vec_BigInt operator*(const vec_BigInt& a, long b) { vec_BigInt x; mul(x, a, b); return x; }
inline vec_BigInt operator*(const BigInt& a, const vec_BigInt& b) { vec_BigInt x; mul(x, a, b); return x; }
inline vec_BigInt& operator*=(vec_BigInt& x, const BigInt& b) { mul(x, x, b); return x; }
inline vec_BigInt& operator*=(vec_BigInt& x, long b) { mul(x, x, b); return x; }
inline vec_BigInt& operator+=(vec_BigInt& x, const vec_BigInt& b) { add(x, x, b); return x; }
inline mat_BigInt operator*(const mat_BigInt& a, const mat_BigInt& b) { mat_BigInt x; mul(x, a, b); return x; }
inline mat_BigInt operator*(const mat_BigInt& a, long b) { mat_BigInt x; mul(x, a, b); return x; }
inline vec_BigInt operator*(const vec_BigInt& a, const mat_BigInt& b) { vec_BigInt x; mul(x, a, b); return x; }
// Each entry of x contributes to a whole row of the product, so mul must not overwrite entries of
// its first factor before it has finished reading them.
inline mat_BigInt& operator*=(mat_BigInt& x, const mat_BigInt& b) { mul(x, x, b); return x; }

ARITH_CLOSE

#endif
