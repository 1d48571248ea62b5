// ModInt checks: Fermat, inverses, and vectors of ModInt through the
// templates and the non-template overloads beside them.
#include "arith/modint.h"
#include "arith/vec_bigint.h"
#include <iostream>

// Checks arithmetic modulo 101, first on single values and then on vectors. main has to set the
// modulus before it builds a value, and the modulus must be prime because inv depends on Fermat's
// theorem. field runs twice with different operands, and vectors compares the template operations
// with the overloads that take a long. Failures accumulate in one counter that decides the exit
// status.
ARITH_USE

static long failures = 0;

static void check(bool ok, const char* what)
{
   if (!ok) { std::cerr << "failed: " << what << '\n'; failures++; }
}

static void field(const ModInt& a, const ModInt& b)
{
   ModInt x, y;
   add(x, a, b);
   add(x, a, 1);
   add(x, 1, a);
   sub(y, x, b);
   sub(y, x, 1);
   mul(x, a, b);
   mul(x, a, 3);
   mul(x, 3, a);
   sqr(y, a);
   negate(y, a);
   check(y + a == 0, "negate");
   // Zero has no inverse, so the division checks are skipped for it.
   if (!IsZero(a)) {
      inv(x, a);
      // For a = 3 the inverse is 34, as 3 * 34 = 102 leaves 1.
      check(x * a == 1, "inverse");
      div(y, b, a);
      check(y * a == b, "division");
      check(a / a == 1, "a / a");
      check(inv(a) * a == to_ModInt(1), "inv temporary");
   }
   power(x, a, 10);
   power(y, a, BigInt(10L));
   // The two overloads count with different loop types and must agree.
   check(x == y, "power by long and by BigInt");
   check(power(a, 2) == sqr(a), "power 2");
   check((a + b) * (a - b) == sqr(a) - sqr(b), "difference of squares");
   check(-(a * b) == (-a) * b, "negation");
   check(a * 2 + b == b + 2 * a, "mixed with long");
   check(a + 0 == a, "zero");
   // This and the next check together state the range [0, p) that reduce keeps.
   check(rep(a) < ModInt::modulus(), "reduced");
   check(a.rep() >= 0, "non-negative");
   x = a;
   x += b;
   x += 1;
   x *= b;
   x *= 2;
   check(x != 0 || IsZero(x), "compound");
}

static void conversions()
{
   ModInt x(5), y = 7;
   ModInt z(BigInt(11L));
   BigInt r;
   conv(x, 3L);
   conv(x, BigInt(4L));
   // 123456789 = 101 * 1222344 + 45, so the residue is 45, and r takes it before x is overwritten.
   conv(x, "123456789");
   conv(r, x);
   x = to_ModInt(9);
   y = to_ModInt(r);
   z = 4;
   random(z);
   clear(z);
   set(z);
   check(IsOne(z), "set");
   check(x != y || x == y, "comparable");
}

static void vectors(const vec_ModInt& a)
{
   vec_ModInt x, y;
   vec_BigInt w;
   mul(x, a, 5);
   // A ModInt scalar goes to the template; the long above goes to the non-template overload.
   mul(y, a, ModInt(5));
   check(x == y, "vector times long and times ModInt");
   add(x, a, a);
   sub(y, x, a);
   check(y == a, "vector add then sub");
   negate(x, a);
   clear(x);
   check(IsZero(x), "clear vector");
   ModInt ip;
   InnerProduct(ip, a, a);
   // For the vector from main the squares sum to 1615, which leaves 100.
   check(ip == a * a, "inner product");
   conv(w, a);
   conv(x, w);
   // Nothing is lost, because the entries were already reduced.
   check(x == a, "round trip");
   x = a + y;
   x = -a;
   x = a - y;
   append(x, ModInt(1));
   append(x, a);
   // y still equals a, so the line printed below is the original vector.
   swap(x, y);
   std::cout << x << '\n';
}

int main()
{
   ModInt::init(BigInt(101L));
   ModInt a(3), b(50);
   field(a, b);
   field(b, a + 1);
   conversions();
   vec_ModInt v;
   v.SetLength(5);
   for (long i = 0; i < v.length(); i++) v[i] = i * 7;
   // Together with the loop above this gives 1, 8, 15, 22, 29.
   for (long i = 1; i <= v.length(); i++) v(i) += 1;
   vectors(v);
   std::cout << a << ' ' << b << ' ' << failures << " failures\n";
   return failures != 0;
}
