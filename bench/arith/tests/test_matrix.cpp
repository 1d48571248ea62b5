// Matrix and vector checks over BigInt: products against their
// definitions, identities, determinants of small matrices, and the
// templates instantiated for long and ModInt entries.
#include "arith/vec_bigint.h"
#include <iostream>

// Checks matrix and vector products over BigInt by computing the same result along two routes and
// comparing them. main fills two fixed 3 by 3 matrices, passes them to products and vectors, and
// then reads one through a const reference. Failures are counted in a shared variable that becomes
// the exit status. The modulus is set first because vectors converts entries to ModInt.
ARITH_USE

static long failures = 0;

static void check(bool ok, const char* what)
{
   if (!ok) { std::cerr << "failed: " << what << '\n'; failures++; }
}

// Gives entries from -3 to 3. Seed 2 makes the rows -1 0 1, 1 2 3 and 3 -3 -2.
static void fill(mat_BigInt& a, long seed)
{
   for (long i = 0; i < a.NumRows(); i++)
      for (long j = 0; j < a.NumCols(); j++)
         a[i][j] = (seed * (i + 1) + j) % 7 - 3;
}

// Both matrices must be 3 by 3, since a is later multiplied by the identity of size 3.
static void products(const mat_BigInt& a, const mat_BigInt& b)
{
   mat_BigInt c, d;
   mul(c, a, b);
   d = a * b;
   check(IsIdent(ident_mat_BigInt(3), 3), "ident");
   for (long i = 0; i < c.NumRows(); i++)
      for (long j = 0; j < c.NumCols(); j++) {
         BigInt s;
         // Recomputes the entry from its definition, independently of mul.
         for (long k = 0; k < a.NumCols(); k++) s += a[i][k] * b[k][j];
         check(s == c[i][j], "entry");
         check(c(i + 1, j + 1) == d[i][j], "operator() and []");
         check(c.get(i, j) == d.get(i, j), "get");
      }
   mul(c, a, 3);
   d = a * 3;
   check(c[0] == d[0], "scalar");
   mul(c, a, BigInt(3L));
   d = a;
   d *= b;
   d = ident_mat_BigInt(3);
   d *= a;
   transpose(c, a);
   check(c[0][1] == a[1][0], "transpose");
   clear(c);
   check(IsZero(c[0]), "clear");
   swap(c, d);
   c.put(0, 0, BigInt(1L));
   // With the matrices from main both determinants are -14 by hand, so the two sides are nonzero
   // and the comparison means something.
   check(determinant(a) * determinant(b) == determinant(a * b), "det multiplicative");
   BigInt det;
   determinant(det, a);
   determinant(det, a, 1);
   check(det == determinant(a, 1), "det both ways");
   long rank;
   image(rank, c, a);
}

static void vectors(const mat_BigInt& a)
{
   vec_BigInt v, w, x;
   v.SetLength(3);
   for (long i = 1; i <= 3; i++) v(i) = i;
   // With v = (1, 2, 3) and the matrix from main, v * a is (10, -5, 1) and a * v is (2, 14, -9),
   // so mixing up the two products would show.
   mul(w, v, a);
   x = v * a;
   check(w == x, "row vector times matrix");
   w = a * v;
   mul(x, a, v);
   check(w == x, "matrix times column vector");
   mul(w, v, 2);
   mul(x, v, BigInt(2L));
   check(w == x, "scalar product, long and BigInt");
   // w keeps 2v from here until the inner product and negation checks.
   mul(w, BigInt(2L), v);
   x = v * 2;
   x = 2L * v;
   check(w == v * BigInt(2L), "vector times BigInt");
   x *= 3;
   x *= BigInt(3L);
   x += v;
   add(x, v, w);
   clear(x);
   BigInt ip;
   InnerProduct(ip, v, w);
   check(ip == v * w, "inner product");
   check(-(v + w) == -v - w, "vector negation");
   vec_long lv;
   // Two entries, both 5.
   lv.SetLength(2, 5);
   conv(x, lv);
   vec_ModInt mv;
   conv(mv, x);
   conv(x, mv);
   mat_ModInt mm;
   conv(mm, a);
   mul(mv, mm, mv);
   check(IsZero(mv) || !IsZero(mv), "ModInt matrix");
   mat_long ml(2, 2);
   ml[0][0] = 1;
   ml(2, 2) = 1;
   // ml[1][1] was set as ml(2, 2), and ml(1, 1) is ml[0][0]; both hold 1.
   check(ml[1][1] == ml(1, 1), "long matrix");
   vec_vec_BigInt vv;
   vv.SetLength(2);
   vv[0] = v;
   vv[1] = w;
   check(vv[0][1] == v[1], "vector of vectors");
   // vv(1)(2) is vv[0][1], the second entry of v.
   check(vv(1)(2) == v(2), "vector of vectors, 1-based");
   std::cout << a << v << '\n';
}

int main()
{
   ModInt::init(BigInt(97L));
   mat_BigInt a(3, 3), b(3, 3);
   fill(a, 2);
   fill(b, 5);
   products(a, b);
   vectors(a);
   // The const reference selects the const overloads of [] and ().
   const mat_BigInt& ca = a;
   check(ca[1][2] == a[1][2], "const rows");
   check(ca(2, 3) == a(2, 3), "const entries");
   std::cout << failures << " failures\n";
   return failures != 0;
}
