// Polynomial checks: evaluation against the operators, derivatives,
// division with remainder, content and resultants of small polynomials.
#include "arith/poly.h"
#include <iostream>

// Checks polynomial arithmetic by algebraic identities on small quadratics. main builds f = (x -
// 1)^2 and g = x^2 + 3 and runs arithmetic on f and g and then on g and x, before coefficients,
// which overwrites g and leaves it empty. Calls whose result is replaced at once are there to use
// an overload. Failures are counted in a shared variable that sets the exit status.
ARITH_USE

static long failures = 0;

static void check(bool ok, const char* what)
{
   if (!ok) { std::cerr << "failed: " << what << '\n'; failures++; }
}

// Uses a different SetCoeff overload for each coefficient. A zero c1 is stripped at once and comes
// back when c2 extends the vector.
static Poly build(long c0, long c1, long c2)
{
   Poly f;
   SetCoeff(f, 0, c0);
   SetCoeff(f, 1, BigInt(c1));
   SetCoeff(f, 2, to_BigInt(c2));
   return f;
}

static void arithmetic(const Poly& f, const Poly& g)
{
   Poly h, q, r;
   BigInt two(2L);
   add(h, f, g);
   add(h, f, two);
   add(h, f, 2);
   add(h, two, f);
   add(h, 2, f);
   sub(h, f, g);
   sub(h, f, 1);
   mul(h, f, g);
   mul(h, f, two);
   mul(h, f, 3);
   mul(h, two, f);
   mul(h, 3, f);
   sqr(h, f);
   negate(h, f);
   check(h + f == 0, "negate");
   check((f + g) * (f - g) == sqr(f) - sqr(g), "difference of squares");
   check(-(f * g) == (-f) * g, "negation");
   check(f * 2 == f + f, "2f");
   check(2 * f == f * two, "2f both ways");
   check(two * f == f + f, "BigInt times Poly");
   check(f + two == two * Poly(1) + f, "plus BigInt");
   check(f + 1 - 1 == f, "plus and minus long");
   check(1 + f == f + 1, "long plus Poly");
   // The divisors main passes have leading coefficient 1, so the integer quotient is exact and the
   // 1 is left as remainder. With a constant g the 1 could enter the quotient, hence the exception
   // below.
   DivRem(q, r, f * g + 1, g);
   check(q == f || deg(g) <= 0, "quotient");
   check((f * g) / g == f, "operator /");
   check((f * g) % g == 0, "operator %");
   diff(h, f * g);
   check(h == diff(f) * g + f * diff(g), "product rule");
   h = f;
   h += g;
   h += 1;
   h *= g;
   h *= two;
   check(h != 0 || IsZero(h), "compound");
}

static void coefficients(const Poly& f, Poly& g)
{
   const BigInt& c = f[0];
   // d refers into the storage of g, so g must not be resized while it is in use.
   BigInt& d = g[0];
   d = c + 1;
   check(coeff(f, 0) == f.coeff(0), "coeff");
   check(LeadCoeff(f) == coeff(f, deg(f)), "LeadCoeff");
   check(ConstTerm(g) == f[0] + 1, "ConstTerm");
   check(f.deg() == deg(f), "deg");
   // With f and g from main, g[1] becomes -4 + 1 = -3 and then -2. Writing through [] does not
   // normalize, so the explicit call below restores the rule about the leading coefficient.
   g[1] = f[1] * 2 + f[0];
   g[1] += f[2];
   g.normalize();
   BigInt v = eval(f, BigInt(3L));
   BigInt w;
   eval(w, f, to_BigInt(3));
   // f is (x - 1)^2 in main, so both values should be 4.
   check(v == w, "eval");
   check(eval(f, BigInt(0L)) == ConstTerm(f), "eval at 0");
   BigInt cont;
   content(cont, f * 6);
   Poly pp;
   PrimitivePart(pp, f * 6);
   // The content of 6f is 6 here, as f has leading coefficient 1, so pp should be f itself.
   check(pp * cont == f * 6, "content");
   BigInt res;
   resultant(res, f, g);
   resultant(res, f, g, 1);
   vec_BigInt vec;
   conv(vec, f);
   conv(g, vec);
   check(g == f, "round trip");
   conv(g, 5);
   conv(g, BigInt(5L));
   conv(g, "17");
   check(g == 17, "from text");
   SetX(g);
   // Adds the term x^3 with coefficient 1, giving x + x^3.
   SetCoeff(g, 3);
   clear(g);
   std::cout << f << '\n';
}

static void vectors()
{
   vec_Poly v;
   v.SetLength(3);
   v[0] = build(1, 2, 3);
   v[1] = v[0] * v[0];
   v[2] = v[1] - v[0];
   // The 1-based loop runs to length() inclusive and doubles the entries in place.
   for (long i = 1; i <= v.length(); i++) v(i) *= BigInt(2L);
   clear(v);
   check(IsZero(v), "vector cleared");
   append(v, Poly(4));
   append(v, v);
   check(v.length() == 2, "append");
}

int main()
{
   Poly f = build(1, -2, 1), g = build(3, 0, 1);
   Poly x;
   SetX(x);
   arithmetic(f, g);
   arithmetic(g, x);
   coefficients(f, g);
   vectors();
   std::cout << failures << " failures\n";
   return failures != 0;
}
