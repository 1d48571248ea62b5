// Vectors and matrices of BigInt: the loops the templates would run, with
// a scalar that may be a long.
#include "arith/vec_bigint.h"

// Supplies the non-template vector operations that overload resolution prefers to the templates,
// the conversions between integer and modular entries, and matrix arithmetic on top of both.
// Matrix scaling and conversion work row by row through the vector versions. Matrix products and
// inner products accumulate in a local, so the output may be one of the operands. Dimensions are
// checked in vector add and in the matrix product; elsewhere the caller has to match them.
ARITH_OPEN

void mul(vec_BigInt& x, const vec_BigInt& a, const BigInt& b)
{
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) mul(x[i], a[i], b);
}

void mul(vec_BigInt& x, const vec_BigInt& a, long b)
{
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) mul(x[i], a[i], b);
}

void mul(vec_BigInt& x, const BigInt& a, const vec_BigInt& b) { mul(x, b, a); }

// Lets the scalar stay a long, where the template would need a ModInt.
void mul(vec_ModInt& x, const vec_ModInt& a, long b)
{
   x.SetLength(a.length());
   for (long i = 1; i <= a.length(); i++) mul(x(i), a(i), b);
}

void add(vec_BigInt& x, const vec_BigInt& a, const vec_BigInt& b)
{
   long n = a.length();
   // The template add has no such check; here a mismatch ends the program.
   if (b.length() != n) Error("vector add: dimension mismatch");
   x.SetLength(n);
   for (long i = 0; i < n; i++) add(x[i], a[i], b[i]);
}

void clear(vec_BigInt& x)
{
   for (long i = 0; i < x.length(); i++) clear(x[i]);
}

// Adds up in acc and writes x last, so x may be an entry of a or b. Surplus entries of the longer
// vector are ignored.
void InnerProduct(BigInt& x, const vec_BigInt& a, const vec_BigInt& b)
{
   BigInt acc, t;
   long n = a.length() < b.length() ? a.length() : b.length();
   for (long i = 0; i < n; i++) {
      mul(t, a[i], b[i]);
      add(acc, acc, t);
   }
   x = acc;
}

// Entries are reduced by the modulus in force at the time, so ModInt::init has to come first.
// Converting back gives the representatives, not the integers that went in.
void conv(vec_ModInt& x, const vec_BigInt& a)
{
   x.SetLength(a.length());
   for (long i = 0; i < a.length(); i++) conv(x[i], a[i]);
}

void conv(vec_BigInt& x, const vec_ModInt& a)
{
   x.SetLength(a.length());
   for (long i = 0; i < a.length(); i++) x[i] = rep(a[i]);
}

void conv(vec_BigInt& x, const vec_long& a)
{
   x.SetLength(a.length());
   for (long i = 0; i < a.length(); i++) conv(x[i], a[i]);
}

void mul(mat_BigInt& x, const mat_BigInt& a, const mat_BigInt& b)
{
   long n = a.NumRows(), l = a.NumCols(), m = b.NumCols();
   if (l != b.NumRows()) Error("matrix mul: dimension mismatch");
   mat_BigInt r(n, m);
   BigInt t;
   for (long i = 0; i < n; i++)
      for (long j = 0; j < m; j++) {
         clear(r[i][j]);
         for (long k = 0; k < l; k++) {
            mul(t, a[i][k], b[k][j]);
            add(r[i][j], r[i][j], t);
         }
      }
   x = r;
}

void mul(mat_BigInt& x, const mat_BigInt& a, long b)
{
   x.SetDims(a.NumRows(), a.NumCols());
   for (long i = 0; i < a.NumRows(); i++) mul(x[i], a[i], b);
}

// Treats a as a row vector: entry j is the sum of a[i] * b[i][j]. The length of a must not exceed
// the number of rows of b, and the entries of r have to start at zero.
void mul(vec_BigInt& x, const vec_BigInt& a, const mat_BigInt& b)
{
   long n = b.NumCols();
   vec_BigInt r;
   r.SetLength(n);
   BigInt t;
   for (long j = 0; j < n; j++)
      for (long i = 0; i < a.length(); i++) {
         mul(t, a[i], b[i][j]);
         add(r[j], r[j], t);
      }
   x = r;
}

// Expands along row 0 and recurses on minors, so the work grows like n factorial. The matrix must
// be square, as only the row count is read. The last parameter has no effect. d is cleared before
// a is read, so it must not be an entry of a.
void determinant(BigInt& d, const mat_BigInt& a, long deterministic)
{
   long n = a.NumRows();
   (void) deterministic;
   // The empty determinant is 1, which is also what resultant gets for two nonzero constants.
   if (n == 0) { d = 1; return; }
   if (n == 1) { d = a[0][0]; return; }
   clear(d);
   for (long j = 0; j < n; j++) {
      mat_BigInt minor(n - 1, n - 1);
      for (long i = 1; i < n; i++)
         for (long k = 0, c = 0; k < n; k++)
            if (k != j) minor[i - 1][c++] = a[i][k];
      BigInt t = a[0][j] * determinant(minor);
      if (j & 1) sub(d, d, t);
      else add(d, d, t);
   }
}

BigInt determinant(const mat_BigInt& a, long deterministic)
{
   BigInt d;
   determinant(d, a, deterministic);
   return d;
}

// Writes each entry, so nothing depends on what SetDims leaves in x.
void ident(mat_BigInt& x, long n)
{
   x.SetDims(n, n);
   for (long i = 0; i < n; i++)
      for (long j = 0; j < n; j++)
         if (i == j) set(x[i][j]);
         else clear(x[i][j]);
}

mat_BigInt ident_mat_BigInt(long n)
{
   mat_BigInt x;
   ident(x, n);
   return x;
}

long IsIdent(const mat_BigInt& a, long n)
{
   // Comparing the shape first keeps the 1-based reads below in range.
   if (a.NumRows() != n || a.NumCols() != n) return 0;
   for (long i = 1; i <= n; i++)
      for (long j = 1; j <= n; j++)
         if (a(i, j) != (i == j ? 1 : 0)) return 0;
   return 1;
}

void conv(mat_ModInt& x, const mat_BigInt& a)
{
   x.SetDims(a.NumRows(), a.NumCols());
   for (long i = 0; i < a.NumRows(); i++) conv(x[i], a[i]);
}

void image(long& rank, mat_BigInt& x, const mat_BigInt& a)
{
   x = a;
   rank = 0;
   for (long i = 0; i < x.NumRows(); i++)
      if (!IsZero(x[i])) rank++;
}

ARITH_CLOSE
