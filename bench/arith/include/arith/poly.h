// Polynomials over BigInt, dense, the coefficient of x^i at index i. The
// leading coefficient is never zero (normalize keeps it so), so coeff(i)
// reads any index and SetCoeff writes any.
#ifndef ARITH_POLY_H
#define ARITH_POLY_H

#include "bigint.h"
#include "vec_bigint.h"

// Polynomial arithmetic on a coefficient vector whose length defines the degree. Zero is the empty
// vector, and the zero test, the degree and equality all rely on the top entry being nonzero.
// Procedures write into their first argument; operators call them with a local result, or with the
// left operand as destination for compound assignment. Code that changes coefficients through
// operator[] or the public vector has to call normalize before using the polynomial in anything
// that depends on its degree.
ARITH_OPEN

class Poly {
public:
   Poly() { }
   // A zero constant stores no coefficient at all, as a vector holding one 0 would have degree 0
   // and fail the zero test.
   Poly(long a) { if (a) rep.SetLength(1, BigInt(a)); }
   explicit Poly(const BigInt& a) { if (!IsZero(a)) rep.SetLength(1, a); }
   Poly(const Poly& a) : rep(a.rep) { }
   Poly& operator=(const Poly& a) { rep = a.rep; return *this; }
   Poly& operator=(long a);

   void normalize();
   // Does nothing; the cast keeps the compiler from warning about the unused parameter.
   void SetMaxLength(long n) { (void) n; }
   // Gives -1 for the zero polynomial and 0 for a nonzero constant; x^2 + 3 holds the coefficients
   // 3, 0, 1 and has degree 2.
   long deg() const { return rep.length() - 1; }

   const BigInt& operator[](long i) const { return rep[i]; }
   // Reaches existing coefficients, index 0 to deg(), and does not extend the vector. Setting the
   // top one to 0 through it breaks the rule on the leading coefficient until normalize is called.
   BigInt& operator[](long i) { return rep[i]; }
   const BigInt& coeff(long i) const;

   inline Poly& operator+=(const Poly& b);
   inline Poly& operator+=(long b);
   inline Poly& operator*=(const Poly& b);
   inline Poly& operator*=(const BigInt& b);

   friend long deg(const Poly& a) { return a.deg(); }
   friend void SetCoeff(Poly& x, long i, const BigInt& a);
   friend void SetCoeff(Poly& x, long i, long a);
   friend void SetCoeff(Poly& x, long i);

   // Public, so procedures that are not friends can size and fill it directly; whoever does so
   // takes over the duty to normalize.
   vec_BigInt rep;
};

const BigInt& coeff(const Poly& a, long i);
const BigInt& LeadCoeff(const Poly& a);
const BigInt& ConstTerm(const Poly& a);
void SetX(Poly& x);
// Correct for normalized polynomials: a vector of zeros has a nonzero length and would not be
// recognized.
inline bool IsZero(const Poly& a) { return a.rep.length() == 0; }
void clear(Poly& x);

void add(Poly& x, const Poly& a, const Poly& b);
void add(Poly& x, const Poly& a, const BigInt& b);
void add(Poly& x, const Poly& a, long b);
// A scalar on the left is handed on with the operands swapped, as the order does not matter for
// sums and products.
inline void add(Poly& x, const BigInt& a, const Poly& b) { add(x, b, a); }
inline void add(Poly& x, long a, const Poly& b) { add(x, b, a); }
void sub(Poly& x, const Poly& a, const Poly& b);
void sub(Poly& x, const Poly& a, long b);
void mul(Poly& x, const Poly& a, const Poly& b);
void mul(Poly& x, const Poly& a, const BigInt& b);
void mul(Poly& x, const Poly& a, long b);
inline void mul(Poly& x, const BigInt& a, const Poly& b) { mul(x, b, a); }
inline void mul(Poly& x, long a, const Poly& b) { mul(x, b, a); }
void sqr(Poly& x, const Poly& a);
void negate(Poly& x, const Poly& a);
void diff(Poly& x, const Poly& a);
void DivRem(Poly& q, Poly& r, const Poly& a, const Poly& b);
void eval(BigInt& b, const Poly& f, const BigInt& a);
BigInt eval(const Poly& f, const BigInt& a);
void content(BigInt& d, const Poly& f);
void PrimitivePart(Poly& pp, const Poly& f);
void resultant(BigInt& res, const Poly& a, const Poly& b, long deterministic = 0);

void conv(Poly& x, long a);
void conv(Poly& x, const BigInt& a);
void conv(Poly& x, const vec_BigInt& a);
void conv(vec_BigInt& x, const Poly& a);
void conv(Poly& x, const char* s);

inline Poly operator+(const Poly& a, const Poly& b) { Poly x; add(x, a, b); return x; }
inline Poly operator+(const Poly& a, const BigInt& b) { Poly x; add(x, a, b); return x; }
inline Poly operator+(const Poly& a, long b) { Poly x; add(x, a, b); return x; }
inline Poly operator+(long a, const Poly& b) { Poly x; add(x, a, b); return x; }
inline Poly operator-(const Poly& a, const Poly& b) { Poly x; sub(x, a, b); return x; }
inline Poly operator-(const Poly& a, long b) { Poly x; sub(x, a, b); return x; }
inline Poly operator*(const Poly& a, const Poly& b) { Poly x; mul(x, a, b); return x; }
inline Poly operator*(const Poly& a, const BigInt& b) { Poly x; mul(x, a, b); return x; }
inline Poly operator*(const Poly& a, long b) { Poly x; mul(x, a, b); return x; }
inline Poly operator*(const BigInt& a, const Poly& b) { Poly x; mul(x, a, b); return x; }
inline Poly operator*(long a, const Poly& b) { Poly x; mul(x, a, b); return x; }
inline Poly operator-(const Poly& a) { Poly x; negate(x, a); return x; }
inline Poly sqr(const Poly& a) { Poly x; sqr(x, a); return x; }
inline Poly diff(const Poly& a) { Poly x; diff(x, a); return x; }
// Quotient and remainder are computed together and one is thrown away, here and in operator%; code
// that needs both saves a division by calling DivRem.
inline Poly operator/(const Poly& a, const Poly& b) { Poly q, r; DivRem(q, r, a, b); return q; }
inline Poly operator%(const Poly& a, const Poly& b) { Poly q, r; DivRem(q, r, a, b); return r; }
// Comparing the vectors is enough because a normalized polynomial has one representation; 1 stored
// as the coefficients 1, 0 would differ from 1 stored alone.
inline bool operator==(const Poly& a, const Poly& b) { return a.rep == b.rep; }
// The constant becomes a polynomial first, and 0 becomes the empty one, so a == 0 tests for the
// zero polynomial.
inline bool operator==(const Poly& a, long b) { return a == Poly(b); }
inline bool operator!=(const Poly& a, long b) { return !(a == b); }

// In p *= p the destination is also both factors, so the procedures must not overwrite
// coefficients they still have to read.
inline Poly& Poly::operator+=(const Poly& b) { add(*this, *this, b); return *this; }
inline Poly& Poly::operator+=(long b) { add(*this, *this, b); return *this; }
inline Poly& Poly::operator*=(const Poly& b) { mul(*this, *this, b); return *this; }
inline Poly& Poly::operator*=(const BigInt& b) { mul(*this, *this, b); return *this; }

std::ostream& operator<<(std::ostream& s, const Poly& a);

typedef Vec<Poly> vec_Poly;

ARITH_CLOSE

#endif
