// Poly: coefficient loops over the BigInt vector, normalized after each
// operation so that the leading coefficient is never zero.
#include "arith/poly.h"
#include <iostream>

// Implements integer polynomials as a vector of BigInt coefficients, constant term first. The zero
// polynomial is the empty vector with degree -1, and degree tests depend on trailing zeros being
// stripped by normalize. Results are mostly built in a local and copied out at the end, so an
// output may also be an operand. Resultants are handed to the matrix determinant.
ARITH_OPEN

Poly& Poly::operator=(long a) { conv(*this, a); return *this; }

void Poly::normalize()
{
   long n = rep.length();
   while (n > 0 && IsZero(rep[n - 1])) n--;
   rep.SetLength(n);
}

const BigInt& Poly::coeff(long i) const
{
   // Out-of-range indexes read as zero, which lets add run past the shorter operand and gives
   // LeadCoeff an answer for the zero polynomial.
   if (i < 0 || i > deg()) return BigInt::zero();
   return rep[i];
}

const BigInt& coeff(const Poly& a, long i) { return a.coeff(i); }
const BigInt& LeadCoeff(const Poly& a) { return a.coeff(a.deg()); }
const BigInt& ConstTerm(const Poly& a) { return coeff(a, 0); }

// i must not be negative. Growing can move the storage, so a must not refer to a coefficient of x.
// A zero stored at the top is stripped again, so the degree may drop.
void SetCoeff(Poly& x, long i, const BigInt& a)
{
   if (i > x.deg()) x.rep.SetLength(i + 1);
   x.rep[i] = a;
   x.normalize();
}

void SetCoeff(Poly& x, long i, long a) { SetCoeff(x, i, to_BigInt(a)); }
void SetCoeff(Poly& x, long i) { SetCoeff(x, i, 1); }
void SetX(Poly& x) { clear(x); SetCoeff(x, 1); }
void clear(Poly& x) { x.rep.SetLength(0); }

void add(Poly& x, const Poly& a, const Poly& b)
{
   long n = a.deg() > b.deg() ? a.deg() + 1 : b.deg() + 1;
   Poly r;
   r.rep.SetLength(n);
   for (long i = 0; i < n; i++) add(r.rep[i], a.coeff(i), b.coeff(i));
   r.normalize();
   x = r;
}

void add(Poly& x, const Poly& a, const BigInt& b)
{
   x = a;
   // The zero polynomial has no x[0] to add to.
   if (x.deg() < 0) { conv(x, b); return; }
   add(x[0], x[0], b);
   x.normalize();
}

void add(Poly& x, const Poly& a, long b) { add(x, a, to_BigInt(b)); }

void sub(Poly& x, const Poly& a, const Poly& b)
{
   Poly t;
   negate(t, b);
   add(x, a, t);
}

void sub(Poly& x, const Poly& a, long b) { add(x, a, -b); }

void mul(Poly& x, const Poly& a, const Poly& b)
{
   // Two zero polynomials would otherwise ask for length -1 + -1 + 1 = -1.
   if (IsZero(a) || IsZero(b)) { clear(x); return; }
   Poly r;
   r.rep.SetLength(a.deg() + b.deg() + 1);
   BigInt t;
   for (long i = 0; i <= a.deg(); i++)
      for (long j = 0; j <= b.deg(); j++) {
         mul(t, a[i], b[j]);
         add(r[i + j], r[i + j], t);
      }
   r.normalize();
   x = r;
}

void mul(Poly& x, const Poly& a, const BigInt& b)
{
   Poly r;
   mul(r.rep, a.rep, b);
   r.normalize();
   x = r;
}

void mul(Poly& x, const Poly& a, long b)
{
   Poly r;
   mul(r.rep, a.rep, b);
   r.normalize();
   x = r;
}

void sqr(Poly& x, const Poly& a) { mul(x, a, a); }

void negate(Poly& x, const Poly& a)
{
   x = a;
   negate(x.rep, x.rep);
}

void diff(Poly& x, const Poly& a)
{
   Poly r;
   // Stripped zeros come back when a later term regrows r: for 1 + 3x^2 the first pass leaves r
   // empty, and the second sets length 2 and stores 6 at x.
   for (long i = 1; i <= a.deg(); i++) SetCoeff(r, i - 1, a[i] * i);
   x = r;
}

void DivRem(Poly& q, Poly& r, const Poly& a, const Poly& b)
{
   if (IsZero(b)) Error("Poly division by zero");
   Poly t = a, s;
   clear(q);
   while (t.deg() >= b.deg()) {
      long k = t.deg() - b.deg();
      // Integer division can leave a remainder in the leading coefficient. For 5x by 2x, c is 2
      // and t becomes x; then c is 0 and the loop stops with q = 2 and r = x.
      BigInt c = LeadCoeff(t) / LeadCoeff(b);
      clear(s);
      SetCoeff(s, k, c);
      q += s;
      t = t - s * b;
      if (IsZero(c)) break;
   }
   r = t;
}

// Horner's rule from the top coefficient: 1 - 2x + x^2 at 3 runs through 1, 1, 4.
void eval(BigInt& b, const Poly& f, const BigInt& a)
{
   BigInt acc;
   for (long i = f.deg(); i >= 0; i--) {
      mul(acc, acc, a);
      add(acc, acc, f[i]);
   }
   b = acc;
}

BigInt eval(const Poly& f, const BigInt& a)
{
   BigInt b;
   eval(b, f, a);
   return b;
}

void content(BigInt& d, const Poly& f)
{
   clear(d);
   for (long i = 0; i <= deg(f); i++) GCD(d, d, f[i]);
   // The content takes the sign of the leading coefficient, so 6 - 4x has content -2.
   if (sign(LeadCoeff(f)) < 0) negate(d, d);
}

void PrimitivePart(Poly& pp, const Poly& f)
{
   BigInt d;
   content(d, f);
   pp.rep.SetLength(f.rep.length());
   // d is zero only for the zero polynomial, and then this loop does not run.
   for (long i = 0; i <= deg(f); i++) div(pp.rep[i], f.rep[i], d);
}

// Builds the Sylvester matrix: m shifted rows of a, then n shifted rows of b, highest coefficient
// first. For x^2 - 2x + 1 and x + 3 the rows are 1 -2 1, 1 3 0 and 0 1 3. Both polynomials must be
// nonzero, and cells not written here have to start at zero.
void resultant(BigInt& res, const Poly& a, const Poly& b, long deterministic)
{
   long n = deg(a), m = deg(b);
   mat_BigInt s(n + m, n + m);
   for (long i = 0; i < m; i++)
      for (long j = 0; j <= n; j++) s[i][i + j] = coeff(a, n - j);
   for (long i = 0; i < n; i++)
      for (long j = 0; j <= m; j++) s[m + i][i + j] = coeff(b, m - j);
   determinant(res, s, deterministic);
}

void conv(Poly& x, long a) { clear(x); if (a) SetCoeff(x, 0, a); }
void conv(Poly& x, const BigInt& a) { clear(x); SetCoeff(x, 0, a); }
void conv(Poly& x, const vec_BigInt& a) { x.rep = a; x.normalize(); }
void conv(vec_BigInt& x, const Poly& a) { x = a.rep; }

// Reads a single integer, so "17" becomes the constant polynomial 17.
void conv(Poly& x, const char* s)
{
   BigInt c;
   conv(c, s);
   conv(x, c);
}

std::ostream& operator<<(std::ostream& s, const Poly& a) { return s << a.rep; }

ARITH_CLOSE
