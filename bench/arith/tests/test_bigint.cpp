// Checks of BigInt arithmetic against identities, written the way a user
// of the library writes: procedures and operators mixed, temporaries
// chained, small literals converting to BigInt or read as long.
#include "arith/bigint.h"
#include <iostream>

// Exercises BigInt through its operators, procedures, conversions and members. A failed check
// prints its label and adds to a shared counter, so one run reports several failures, and main
// turns the counter into the exit status. Many results are overwritten without a check: those
// calls are there to use an overload. The run order matters at the end, because members changes a.
ARITH_USE

static long failures = 0;

static void check(bool ok, const char* what)
{
   if (!ok) { std::cerr << "failed: " << what << '\n'; failures++; }
}

// The arguments should differ in sign and size, so that both same-sign and mixed-sign sums occur;
// main passes them in two rotations for this.
static void identities(const BigInt& a, const BigInt& b, const BigInt& c)
{
   check((a + b) * c == a*c + b*c, "distributive");
   check(-(a*b) == (-a)*b, "negation");
   check((a+b)*(c-b) == a*c - a*b + b*c - b*b, "expansion");
   check(sqr(a + b) == sqr(a) + 2*a*b + sqr(b), "square");
   check(a - a == 0, "a - a");
   check(a * 0 == 0, "a * 0");
   check(0 + a == a, "0 + a");
   check(-(-a) == a, "double negation");
   check(power(a, 2) == a * a, "power");
   check(abs(-a) == abs(a), "abs");
   check(a * b == b * a, "commutative");
   check(a + 1 != a, "successor");
   check(a * 3 == a + a + a, "3a");
   check(3 * a == a * 3L, "3a both ways");
}

static void procedures(const BigInt& a, const BigInt& b)
{
   BigInt x, y, q, r;
   add(x, a, b);
   add(y, a, 1);
   add(y, 1, a);
   add(y, a, -1);
   // x is output and operand at once, so this also tests aliasing.
   sub(x, x, b);
   check(x == a, "add then sub");
   mul(x, a, b);
   mul(y, a, 7);
   mul(y, 7, a);
   mul(y, a, 7L);
   sqr(x, a);
   negate(y, x);
   check(y + x == 0, "negate");
   DivRem(q, r, a, b);
   check(q*b + r == a, "DivRem");
   div(q, a, 3);
   div(q, a, b);
   rem(r, a, b);
   long s = rem(a, 10);
   // A negative remainder is accepted only when a itself is negative.
   check(s >= 0 || sign(a) < 0, "rem");
   power(x, a, 5);
   GCD(x, a, b);
   check(GCD(12, 18) == 6, "GCD of longs");
   // gcd(6, 4) is 2, so the common factor is 2a, with abs because a may be negative.
   check(GCD(a * 6, a * 4) == abs(a * 2), "GCD of BigInts");
   RandomBits(x);
   RandomBits(x, 128);
   RandomBnd(y, b);
   // Holds only for a positive b; main passes 89.
   check(compare(y, b) < 0, "RandomBnd");
   check(compare(a, 0) == sign(a), "compare with long");
   abs(x, a);
   clear(x);
   check(IsZero(x), "clear");
   set(x);
   check(IsOne(x), "set");
}

static void conversions()
{
   BigInt x, y;
   conv(x, 5L);
   conv(x, 5);
   // The double is truncated, so x becomes 2.
   conv(x, 2.5);
   conv(x, "123456789012345678901234567890");
   long l;
   conv(l, x);
   double d;
   conv(d, x);
   y = to_BigInt(42);
   y = to_BigInt("42");
   check(to_long(y) == 42, "to_long");
   BigInt z(7L);
   BigInt w = 9;
   // Parentheses are used for double, while the long above converts implicitly.
   BigInt v(3.0);
   BigInt u = BigInt(2.0);
   check(z + w == 16, "implicit from long");
   check(v * u == 6, "explicit from double");
   x = 12;
   x += 3;
   x -= y;
   x *= 2;
   x *= z;
   x += z;
   ++x;
   --x;
   check(x > 0 || x < 0 || x == 0, "trichotomy");
   check(x <= 100000 || x >= 100000, "bounds");
}

static void members(BigInt& a, const BigInt& b)
{
   // In main a has one limb, so this replaces its whole value with 89.
   a.limb(0) = b.limb(0);
   check(a.size() >= 0 && b.size() >= 0, "size");
   BigInt t = b;
   swap(a, t);
   // The second swap undoes the first, through the member instead of the free function.
   a.swap(t);
   t.kill();
   check(NumBits(a) >= 0, "NumBits");
   check(IsZero(BigInt::zero()), "zero");
   std::cout << a << ' ' << b << '\n';
}

int main()
{
   BigInt a, b, c;
   conv(a, "1234567");
   b = 89;
   c = -17;
   identities(a, b, c);
   identities(b, c, a);
   procedures(a, b);
   conversions();
   members(a, b);
   std::cout << failures << " failures\n";
   // Gives status 1 for any number of failures; the raw count could wrap to 0 in an exit code.
   return failures != 0;
}
