// ModInt: every result reduced into [0, p) by the BigInt remainder.
#include "arith/modint.h"
#include <cstdlib>
#include <iostream>

// Does arithmetic modulo one modulus shared by the whole program. Operations work on the BigInt
// representatives and then call reduce, while division goes through inv and inv through power. The
// modulus starts as 2, so init has to run before values are made: residues already stored are not
// adjusted when it changes.
ARITH_OPEN

static BigInt Modulus(2L);

void ModInt::init(const BigInt& p)
{
   if (p <= 1) Error("ModInt::init: modulus must be > 1");
   Modulus = p;
}

const BigInt& ModInt::modulus() { return Modulus; }

ModInt::ModInt(long a) { conv(*this, a); }
ModInt::ModInt(const BigInt& a) { conv(*this, a); }
ModInt& ModInt::operator=(long a) { conv(*this, a); return *this; }

bool operator==(const ModInt& a, long b) { return a == to_ModInt(b); }

static void reduce(BigInt& x)
{
   rem(x, x, ModInt::modulus());
   // The remainder can carry the sign of x: modulo 7, a remainder of -3 becomes 4.
   if (sign(x) < 0) add(x, x, ModInt::modulus());
}

void add(ModInt& x, const ModInt& a, const ModInt& b) { add(x.rep(), a.rep(), b.rep()); reduce(x.rep()); }
void add(ModInt& x, const ModInt& a, long b) { add(x, a, to_ModInt(b)); }
void sub(ModInt& x, const ModInt& a, const ModInt& b) { sub(x.rep(), a.rep(), b.rep()); reduce(x.rep()); }
void sub(ModInt& x, const ModInt& a, long b) { sub(x, a, ModInt(b)); }
void mul(ModInt& x, const ModInt& a, const ModInt& b) { mul(x.rep(), a.rep(), b.rep()); reduce(x.rep()); }
void mul(ModInt& x, const ModInt& a, long b) { mul(x.rep(), a.rep(), b); reduce(x.rep()); }
void sqr(ModInt& x, const ModInt& a) { mul(x, a, a); }
void negate(ModInt& x, const ModInt& a) { negate(x.rep(), a.rep()); reduce(x.rep()); }

// Uses Fermat's little theorem, a^(p-2), so the modulus must be prime and a nonzero. For p = 5 and
// a = 3, 3^3 = 27 leaves 2, and 3 * 2 leaves 1. The cost is p - 2 multiplications.
void inv(ModInt& x, const ModInt& a)
{
   BigInt e;
   sub(e, ModInt::modulus(), 2);
   power(x, a, e);
}

void div(ModInt& x, const ModInt& a, const ModInt& b) { mul(x, a, inv(b)); }

void power(ModInt& x, const ModInt& a, long e)
{
   ModInt r(1);
   for (long i = 0; i < e; i++) r *= a;
   x = r;
}

void power(ModInt& x, const ModInt& a, const BigInt& e)
{
   ModInt r = to_ModInt(1);
   for (BigInt i(0L); i < e; ++i) mul(r, r, a);
   x = r;
}

// No reduce is needed, as RandomBnd already takes the remainder by the modulus.
void random(ModInt& x) { RandomBnd(x.rep(), ModInt::modulus()); }

void conv(ModInt& x, long a) { conv(x.rep(), a); reduce(x.rep()); }
void conv(ModInt& x, const BigInt& a) { x.rep() = a; reduce(x.rep()); }
void conv(ModInt& x, const char* s) { conv(x.rep(), s); reduce(x.rep()); }

std::ostream& operator<<(std::ostream& s, const ModInt& a) { return s << a.rep(); }

ARITH_CLOSE
