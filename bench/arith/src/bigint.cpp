// BigInt: schoolbook arithmetic on the magnitudes; the signed operations
// reduce to adding or subtracting magnitudes.
#include "arith/bigint.h"
#include <cstdlib>
#include <iostream>
#include <string>

// Implements a signed integer held as a sign flag and a vector of base 2^31 limbs, lowest limb
// first. Results are mostly built in a local and moved to the output at the end, so that output
// and operand can be one object. Bit counting, GCD and decimal printing go through DivRem, while
// text and random bits are read in by scaling x and adding the next digit. Comparison relies on a
// nonzero top limb and on zero not being marked negative.
ARITH_OPEN

void Error(const char* msg)
{
   std::cerr << msg << '\n';
   std::abort();
}

BigInt::BigInt(long a) : neg(false) { conv(*this, a); }
BigInt::BigInt(double a) : neg(false) { conv(*this, a); }
BigInt& BigInt::operator=(long a) { conv(*this, a); return *this; }
BigInt& BigInt::operator++() { add(*this, *this, 1); return *this; }
BigInt& BigInt::operator--() { sub(*this, *this, 1); return *this; }

void BigInt::swap(BigInt& b)
{
   bool t = neg; neg = b.neg; b.neg = t;
   mag.swap(b.mag);
}

// One shared zero, built on first use, lets Poly::coeff return a reference for a coefficient it
// does not store.
const BigInt& BigInt::zero()
{
   static const BigInt z;
   return z;
}

// Two limbs and a carry sum to at most 2^32 - 1, and a product of two limbs plus a carry stays
// below 2^62.
static const unsigned long Base = 1UL << 31;

void add(BigInt& x, const BigInt& a, const BigInt& b)
{
   if (a.neg != b.neg) {
      BigInt t;
      negate(t, b);
      sub(x, a, t);
      return;
   }
   // Only equal signs get here, so the result takes the sign of a. The shorter operand is read
   // past its end, where limb(i) has to give 0.
   long n = a.size() > b.size() ? a.size() : b.size();
   BigInt r;
   r.neg = a.neg;
   unsigned long carry = 0;
   for (long i = 0; i < n; i++) {
      unsigned long s = a.limb(i) + b.limb(i) + carry;
      r.mag.push_back(s % Base);
      carry = s / Base;
   }
   if (carry) r.mag.push_back(carry);
   x.swap(r);
}

void add(BigInt& x, const BigInt& a, long b)
{
   BigInt t(b);
   add(x, a, t);
}

void sub(BigInt& x, const BigInt& a, const BigInt& b)
{
   BigInt t;
   negate(t, b);
   if (compare(abs(a), abs(b)) < 0) { add(x, t, a); return; }
   add(x, a, t);
}

void sub(BigInt& x, const BigInt& a, long b) { sub(x, a, BigInt(b)); }
void sub(BigInt& x, long a, const BigInt& b) { sub(x, BigInt(a), b); }

void mul(BigInt& x, const BigInt& a, const BigInt& b)
{
   BigInt r, t;
   for (long i = 0; i < b.size(); i++) {
      mul(t, a, long(b.limb(i)));
      for (long j = 0; j < i; j++) mul(t, t, long(Base));
      add(r, r, t);
   }
   if (a.sign() != b.sign()) negate(r, r);
   x.swap(r);
}

void mul(BigInt& x, const BigInt& a, long b)
{
   BigInt r;
   unsigned long carry = 0;
   unsigned long m = b < 0 ? -b : b;
   for (long i = 0; i < a.size(); i++) {
      unsigned long p = a.limb(i) * m + carry;
      r.limb(i) = p % Base;
      carry = p / Base;
   }
   if ((b < 0) != a.sign()) negate(r, r);
   x.swap(r);
}

void sqr(BigInt& x, const BigInt& a) { mul(x, a, a); }

void negate(BigInt& x, const BigInt& a)
{
   x = a;
   // A negative zero would rank below plain zero in compare, which looks at the sign first.
   if (!IsZero(x)) x.neg = !x.neg;
}

void abs(BigInt& x, const BigInt& a)
{
   if (sign(a) < 0) negate(x, a);
   else x = a;
}

void DivRem(BigInt& q, BigInt& r, const BigInt& a, const BigInt& b)
{
   // Error aborts; with b zero the loop condition below would never turn false.
   if (IsZero(b)) Error("division by zero");
   // NumBits passes one object as both quotient and dividend, so a is copied before q is cleared.
   // b is not copied, so q must not be b.
   BigInt t = a;
   clear(q);
   while (compare(abs(t), abs(b)) >= 0) {
      sub(t, t, b);
      add(q, q, 1);
   }
   r = t;
}

void div(BigInt& q, const BigInt& a, const BigInt& b) { BigInt r; DivRem(q, r, a, b); }
void div(BigInt& q, const BigInt& a, long b) { div(q, a, to_BigInt(b)); }
long rem(const BigInt& a, long b) { BigInt r; rem(r, a, BigInt(b)); return to_long(r); }
void rem(BigInt& r, const BigInt& a, const BigInt& b) { BigInt q; DivRem(q, r, a, b); }

void power(BigInt& x, const BigInt& a, long e)
{
   BigInt r(1L);
   for (long i = 0; i < e; i++) r *= a;
   x = r;
}

// Euclid's algorithm on the magnitudes; GCD(0, b) is |b|. Writing d last lets content() pass it as
// an operand too.
void GCD(BigInt& d, const BigInt& a, const BigInt& b)
{
   BigInt u = abs(a), v = abs(b);
   while (!IsZero(v)) {
      BigInt t = u % v;
      u = v;
      v = t;
   }
   d = u;
}

long GCD(long a, long b)
{
   // For 12 and 18 the pair runs (18, 12), (12, 6), (6, 0) and gives 6.
   while (b) { long t = a % b; a = b; b = t; }
   return a < 0 ? -a : a;
}

// Draws as many bits as n has and folds them by remainder: for n = 5, a draw of 6 becomes 1.
void RandomBnd(BigInt& x, const BigInt& n)
{
   BigInt t;
   RandomBits(t, NumBits(n));
   rem(x, t, n);
}

void RandomBits(BigInt& x, long bits)
{
   clear(x);
   for (long i = 0; i < bits; i++) {
      mul(x, x, 2);
      add(x, x, std::rand() & 1);
   }
}

long NumBits(const BigInt& a)
{
   long n = 0;
   for (BigInt t = abs(a); !IsZero(t); n++) div(t, t, 2);
   return n;
}

long compare(const BigInt& a, const BigInt& b)
{
   BigInt d;
   if (a.sign() != b.sign()) return a.sign() ? -1 : 1;
   // For negative values the longer magnitude is the smaller number, hence the flip by a.sign().
   // Likewise below: for -3 and -5, 3 < 5 holds, but the flip makes the result 1.
   if (a.size() != b.size()) return (a.size() < b.size()) != a.sign() ? -1 : 1;
   for (long i = a.size() - 1; i >= 0; i--)
      if (a.limb(i) != b.limb(i)) return (a.limb(i) < b.limb(i)) != a.sign() ? -1 : 1;
   return 0;
}

long compare(const BigInt& a, long b) { return compare(a, BigInt(b)); }
long sign(const BigInt& a) { return IsZero(a) ? 0 : a.sign() ? -1 : 1; }

void conv(BigInt& x, long a)
{
   x.kill();
   bool neg = a < 0;
   // Unsigned negation covers the most negative long, whose magnitude no long can hold.
   unsigned long m = neg ? 0UL - (unsigned long) a : (unsigned long) a;
   // 2^31 + 5 gives the limbs 5 and 1; zero leaves no limbs.
   while (m) {
      x.limb(x.size()) = m % Base;
      m /= Base;
   }
   if (neg) negate(x, x);
}

void conv(BigInt& x, int a) { conv(x, long(a)); }
void conv(BigInt& x, double a) { conv(x, long(a)); }

// Stops at the first character that is not a digit, so "12x" gives 12 and empty text gives 0.
void conv(BigInt& x, const char* s)
{
   bool neg = *s == '-';
   if (neg) s++;
   clear(x);
   for (; *s >= '0' && *s <= '9'; s++) {
      mul(x, x, 10);
      add(x, x, long(*s - '0'));
   }
   if (neg) negate(x, x);
}

// Works from the top limb down; the magnitude has to fit in a long.
void conv(long& x, const BigInt& a)
{
   x = 0;
   for (long i = a.size() - 1; i >= 0; i--) x = x * long(Base) + long(a.limb(i));
   if (a.sign()) x = -x;
}

void conv(double& x, const BigInt& a) { x = double(to_long(a)); }

std::ostream& operator<<(std::ostream& s, const BigInt& a)
{
   if (IsZero(a)) return s << '0';
   std::string digits;
   BigInt t = abs(a);
   while (!IsZero(t)) {
      digits.insert(digits.begin(), char('0' + rem(t, 10)));
      div(t, t, 10);
   }
   if (a.sign()) s << '-';
   return s << digits;
}

// Consumes a whole whitespace-delimited word; a failed read leaves w empty and sets x to 0.
std::istream& operator>>(std::istream& s, BigInt& x)
{
   std::string w;
   s >> w;
   conv(x, w.c_str());
   return s;
}

ARITH_CLOSE
