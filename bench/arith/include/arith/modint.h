// Integers modulo a modulus set once for the whole program (init): the
// representative is a BigInt in [0, p). A BigInt converts only when asked
// for (the reduction is not free); a small value converts implicitly.
#ifndef ARITH_MODINT_H
#define ARITH_MODINT_H

#include "bigint.h"

// Modular arithmetic on top of BigInt: a value stores its representative and nothing else, and the
// modulus is static state shared by the whole class. Hence init has to run before anything that
// reduces. Conversions bring a number into range, procedures combine representatives, and the
// operators wrap the procedures with a local result or, for compound assignment, with the left
// operand as destination. Equality and the zero and one tests read the representative directly,
// which is valid just as long as it stays in [0, p).
ARITH_OPEN

class ModInt {
public:
   // Holds 0 through the default BigInt, which is in range for any positive modulus, so no modulus
   // is needed yet.
   ModInt() { }
   ModInt(long a);
   explicit ModInt(const BigInt& a);
   // Copies without reducing, since the source is already in range.
   ModInt(const ModInt& a) : r(a.r) { }
   ModInt& operator=(const ModInt& a) { r = a.r; return *this; }
   ModInt& operator=(long a);

   // Values do not record the modulus they were made under, so a later call with another p leaves
   // existing ones as they are; they have to be made again before use.
   static void init(const BigInt& p);
   static const BigInt& modulus();

   const BigInt& rep() const { return r; }
   // Writing through this reference bypasses reduction, so the caller must leave a value in [0,
   // p). With p = 7, a stored 10 would compare unequal to 3 although both are the same residue.
   BigInt& rep() { return r; }

   inline ModInt& operator+=(const ModInt& b);
   inline ModInt& operator+=(long b);
   inline ModInt& operator*=(const ModInt& b);
   inline ModInt& operator*=(long b);

   friend bool operator==(const ModInt& a, const ModInt& b) { return a.r == b.r; }
   friend bool operator==(const ModInt& a, long b);

private:
   BigInt r;
};

inline const BigInt& rep(const ModInt& a) { return a.rep(); }

void add(ModInt& x, const ModInt& a, const ModInt& b);
void add(ModInt& x, const ModInt& a, long b);
inline void add(ModInt& x, long a, const ModInt& b) { add(x, b, a); }
void sub(ModInt& x, const ModInt& a, const ModInt& b);
void sub(ModInt& x, const ModInt& a, long b);
void mul(ModInt& x, const ModInt& a, const ModInt& b);
void mul(ModInt& x, const ModInt& a, long b);
inline void mul(ModInt& x, long a, const ModInt& b) { mul(x, b, a); }
void sqr(ModInt& x, const ModInt& a);
void negate(ModInt& x, const ModInt& a);
// An inverse exists just for a value coprime to the modulus: modulo 6, 5 is its own inverse (25 =
// 4 * 6 + 1) while 4 has none.
void inv(ModInt& x, const ModInt& a);
void div(ModInt& x, const ModInt& a, const ModInt& b);
void power(ModInt& x, const ModInt& a, long e);
void power(ModInt& x, const ModInt& a, const BigInt& e);
void random(ModInt& x);
inline bool IsZero(const ModInt& a) { return IsZero(a.rep()); }
inline bool IsOne(const ModInt& a) { return IsOne(a.rep()); }
inline void clear(ModInt& x) { clear(x.rep()); }
// Stores 1 without a reduction, which is in range for a modulus above 1.
inline void set(ModInt& x) { set(x.rep()); }

void conv(ModInt& x, long a);
void conv(ModInt& x, const BigInt& a);
void conv(ModInt& x, const char* s);
// Gives the representative, not a signed value: with p = 7, a residue made from -1 comes back as
// 6.
inline void conv(BigInt& x, const ModInt& a) { x = a.rep(); }
inline ModInt to_ModInt(long a) { ModInt x; conv(x, a); return x; }
inline ModInt to_ModInt(const BigInt& a) { ModInt x; conv(x, a); return x; }

inline ModInt operator+(const ModInt& a, const ModInt& b) { ModInt x; add(x, a, b); return x; }
inline ModInt operator+(const ModInt& a, long b) { ModInt x; add(x, a, b); return x; }
inline ModInt operator+(long a, const ModInt& b) { ModInt x; add(x, a, b); return x; }
inline ModInt operator-(const ModInt& a, const ModInt& b) { ModInt x; sub(x, a, b); return x; }
// With a long on the left, as in 1 - a, the implicit constructor makes it a ModInt and the
// overload for two ModInt values is used.
inline ModInt operator-(const ModInt& a, long b) { ModInt x; sub(x, a, b); return x; }
inline ModInt operator*(const ModInt& a, const ModInt& b) { ModInt x; mul(x, a, b); return x; }
inline ModInt operator*(const ModInt& a, long b) { ModInt x; mul(x, a, b); return x; }
inline ModInt operator*(long a, const ModInt& b) { ModInt x; mul(x, a, b); return x; }
inline ModInt operator/(const ModInt& a, const ModInt& b) { ModInt x; div(x, a, b); return x; }
inline ModInt operator-(const ModInt& a) { ModInt x; negate(x, a); return x; }
inline ModInt sqr(const ModInt& a) { ModInt x; sqr(x, a); return x; }
inline ModInt inv(const ModInt& a) { ModInt x; inv(x, a); return x; }
inline ModInt power(const ModInt& a, long e) { ModInt x; power(x, a, e); return x; }
inline bool operator!=(const ModInt& a, const ModInt& b) { return !(a == b); }
inline bool operator!=(const ModInt& a, long b) { return !(a == b); }

// The left operand is destination and source at once, so the procedures must accept x and a as the
// same object.
inline ModInt& ModInt::operator+=(const ModInt& b) { add(*this, *this, b); return *this; }
inline ModInt& ModInt::operator+=(long b) { add(*this, *this, b); return *this; }
inline ModInt& ModInt::operator*=(const ModInt& b) { mul(*this, *this, b); return *this; }
inline ModInt& ModInt::operator*=(long b) { mul(*this, *this, b); return *this; }

std::ostream& operator<<(std::ostream& s, const ModInt& a);

ARITH_CLOSE

#endif
