// Signed integers of any size, kept as a sign and a magnitude in base 2^31
// limbs. Every operation exists as a procedure writing its result into its
// first argument (no temporaries) and, for convenience, as an operator
// built on it.
#ifndef ARITH_BIGINT_H
#define ARITH_BIGINT_H

#include "config.h"
#include <vector>
#include <iosfwd>

// Exact signed arithmetic in which a class holds the value and free procedures do the work. An
// operator that returns a BigInt by value makes an empty one, passes it to the matching procedure
// as the first argument and returns it, while a compound assignment passes its left operand as
// both destination and first source. Comparison operators test the sign of what compare returns.
// Zero is the value with no limbs and a clear sign, which the default constructor and kill both
// produce. Code that wants to reuse storage calls the procedures directly with a destination it
// keeps.
ARITH_OPEN

class BigInt {
public:
   BigInt() : neg(false) { }
   BigInt(long a);                     // a small value converts implicitly
   // Being explicit keeps this constructor out of implicit conversions, so a plain int handed to a
   // BigInt parameter goes through the long constructor instead of being ambiguous between long
   // and double.
   explicit BigInt(double a);          // a double only when asked for
   BigInt(const BigInt& a) : neg(a.neg), mag(a.mag) { }
   BigInt& operator=(const BigInt& a) { neg = a.neg; mag = a.mag; return *this; }
   BigInt& operator=(long a);

   long size() const { return long(mag.size()); }
   bool sign() const { return neg; }
   // Reads as 0 above the top limb, so a loop over two numbers of different size can run to the
   // larger size without testing each index. The index must not be negative: just the upper end is
   // tested.
   unsigned long limb(long i) const { return i < size() ? mag[i] : 0; }
   // Neither checks the index nor grows the number, so i must be in [0, size()). Overload choice
   // follows the constness of the object, not the use: a mere read through a non-const BigInt
   // lands here and loses the zero padding of the const version.
   unsigned long& limb(long i) { return mag[i]; }

   // The sign goes with the limbs, so that zero has one form and no negative zero is left behind.
   void kill() { mag.clear(); neg = false; }
   void swap(BigInt& b);

   // The compound operators are declared here and defined further down, once the procedures they
   // call have been declared.
   inline BigInt& operator+=(const BigInt& b);
   inline BigInt& operator+=(long b);
   inline BigInt& operator-=(const BigInt& b);
   inline BigInt& operator-=(long b);
   inline BigInt& operator*=(const BigInt& b);
   inline BigInt& operator*=(long b);
   BigInt& operator++();
   BigInt& operator--();

   friend void swap(BigInt& a, BigInt& b) { a.swap(b); }
   friend long NumBits(const BigInt& a);
   friend std::ostream& operator<<(std::ostream& s, const BigInt& a);

   static const BigInt& zero();

private:
   // True for a negative value. No public member sets it directly, so a procedure that is not a
   // friend gets a negative result by other means, such as negate or an assignment.
   bool neg;
   // Least significant limb first: 2^31 + 5 is held as the two limbs 5 and 1.
   std::vector<unsigned long> mag;
   friend void add(BigInt& x, const BigInt& a, const BigInt& b);
   friend void negate(BigInt& x, const BigInt& a);
};

// Procedures: the result first.
void add(BigInt& x, const BigInt& a, const BigInt& b);
void add(BigInt& x, const BigInt& a, long b);
// Addition and multiplication commute, so a long on the left is served by swapping the operands;
// subtraction does not, hence its separate procedure for that order.
inline void add(BigInt& x, long a, const BigInt& b) { add(x, b, a); }
void sub(BigInt& x, const BigInt& a, const BigInt& b);
void sub(BigInt& x, const BigInt& a, long b);
void sub(BigInt& x, long a, const BigInt& b);
void mul(BigInt& x, const BigInt& a, const BigInt& b);
void mul(BigInt& x, const BigInt& a, long b);
inline void mul(BigInt& x, long a, const BigInt& b) { mul(x, b, a); }
void sqr(BigInt& x, const BigInt& a);
void negate(BigInt& x, const BigInt& a);
void abs(BigInt& x, const BigInt& a);
void DivRem(BigInt& q, BigInt& r, const BigInt& a, const BigInt& b);
void div(BigInt& q, const BigInt& a, const BigInt& b);
void div(BigInt& q, const BigInt& a, long b);
long rem(const BigInt& a, long b);
void rem(BigInt& r, const BigInt& a, const BigInt& b);
void power(BigInt& x, const BigInt& a, long e);
void GCD(BigInt& d, const BigInt& a, const BigInt& b);
long GCD(long a, long b);
void RandomBnd(BigInt& x, const BigInt& n);
void RandomBits(BigInt& x, long bits = 64);
long compare(const BigInt& a, const BigInt& b);
long compare(const BigInt& a, long b);
long sign(const BigInt& a);
// Looks at the limb count alone, so a procedure has to strip zero limbs from the top of its
// result: a single limb of value 0 would not count as zero here.
inline bool IsZero(const BigInt& a) { return a.size() == 0; }
inline bool IsOne(const BigInt& a) { return compare(a, 1L) == 0; }
inline void clear(BigInt& x) { x.kill(); }
inline void set(BigInt& x) { x = 1L; }

// Conversions, the destination first.
void conv(BigInt& x, long a);
// Without an int overload, an int argument would convert equally well to long and to double, and
// the call would be ambiguous.
void conv(BigInt& x, int a);
void conv(BigInt& x, double a);
void conv(BigInt& x, const char* s);
void conv(long& x, const BigInt& a);
void conv(double& x, const BigInt& a);
inline BigInt to_BigInt(long a) { return BigInt(a); }
inline BigInt to_BigInt(const char* s) { BigInt x; conv(x, s); return x; }
inline long to_long(const BigInt& a) { long x; conv(x, a); return x; }

// Operators written in terms of the procedures: temporaries by value.
inline BigInt operator+(const BigInt& a, const BigInt& b) { BigInt x; add(x, a, b); return x; }
inline BigInt operator+(const BigInt& a, long b) { BigInt x; add(x, a, b); return x; }
inline BigInt operator+(long a, const BigInt& b) { BigInt x; add(x, a, b); return x; }
inline BigInt operator-(const BigInt& a, const BigInt& b) { BigInt x; sub(x, a, b); return x; }
inline BigInt operator-(const BigInt& a, long b) { BigInt x; sub(x, a, b); return x; }
inline BigInt operator-(long a, const BigInt& b) { BigInt x; sub(x, a, b); return x; }
inline BigInt operator*(const BigInt& a, const BigInt& b) { BigInt x; mul(x, a, b); return x; }
inline BigInt operator*(const BigInt& a, long b) { BigInt x; mul(x, a, b); return x; }
inline BigInt operator*(long a, const BigInt& b) { BigInt x; mul(x, a, b); return x; }
inline BigInt operator/(const BigInt& a, const BigInt& b) { BigInt q; div(q, a, b); return q; }
inline BigInt operator/(const BigInt& a, long b) { BigInt q; div(q, a, b); return q; }
inline BigInt operator%(const BigInt& a, const BigInt& b) { BigInt r; rem(r, a, b); return r; }
inline long operator%(const BigInt& a, long b) { return rem(a, b); }
inline BigInt operator-(const BigInt& a) { BigInt x; negate(x, a); return x; }
inline BigInt sqr(const BigInt& a) { BigInt x; sqr(x, a); return x; }
inline BigInt power(const BigInt& a, long e) { BigInt x; power(x, a, e); return x; }
inline BigInt abs(const BigInt& a) { BigInt x; abs(x, a); return x; }
inline BigInt GCD(const BigInt& a, const BigInt& b) { BigInt d; GCD(d, a, b); return d; }

// The destination is also an operand here, and in x += x it is both operands, so the procedures
// called by these operators must not lose an input by writing the result too early.
inline BigInt& BigInt::operator+=(const BigInt& b) { add(*this, *this, b); return *this; }
inline BigInt& BigInt::operator+=(long b) { add(*this, *this, b); return *this; }
inline BigInt& BigInt::operator-=(const BigInt& b) { sub(*this, *this, b); return *this; }
inline BigInt& BigInt::operator-=(long b) { sub(*this, *this, b); return *this; }
inline BigInt& BigInt::operator*=(const BigInt& b) { mul(*this, *this, b); return *this; }
inline BigInt& BigInt::operator*=(long b) { mul(*this, *this, b); return *this; }

inline bool operator==(const BigInt& a, const BigInt& b) { return compare(a, b) == 0; }
inline bool operator==(const BigInt& a, long b) { return compare(a, b) == 0; }
inline bool operator!=(const BigInt& a, const BigInt& b) { return compare(a, b) != 0; }
inline bool operator!=(const BigInt& a, long b) { return compare(a, b) != 0; }
inline bool operator<(const BigInt& a, const BigInt& b) { return compare(a, b) < 0; }
inline bool operator<(const BigInt& a, long b) { return compare(a, b) < 0; }
inline bool operator>(const BigInt& a, const BigInt& b) { return compare(a, b) > 0; }
inline bool operator>(const BigInt& a, long b) { return compare(a, b) > 0; }
// These two take a long on the right; for two BigInt values the same tests are !(a > b) and !(a <
// b).
inline bool operator<=(const BigInt& a, long b) { return compare(a, b) <= 0; }
inline bool operator>=(const BigInt& a, long b) { return compare(a, b) >= 0; }

std::istream& operator>>(std::istream& s, BigInt& x);

ARITH_CLOSE

#endif
