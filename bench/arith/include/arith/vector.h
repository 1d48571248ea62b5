// Vectors of any element type: indexed from 0 with [] and from 1 with (),
// each const and not. The free templates below work on every instance; a
// header for a given element type may add non-template overloads of the
// same names that do the work faster.
#ifndef ARITH_VECTOR_H
#define ARITH_VECTOR_H

#include "config.h"
#include <vector>
#include <ostream>

// Wraps std::vector in a container with signed long indexes and gives it element-wise arithmetic.
// The procedures add, sub, mul and negate size their output from the first operand, then call the
// operation of the same name on the elements, so the element type has to supply it. The operators
// run those procedures on a local result and return it. Indexing checks no bounds, so operand
// lengths must agree beforehand.
ARITH_OPEN

template <class T>
class Vec {
public:
   Vec() { }
   explicit Vec(long n) : rep(n) { }
   Vec(const Vec& a) : rep(a.rep) { }
   Vec& operator=(const Vec& a) { rep = a.rep; return *this; }

   long length() const { return long(rep.size()); }
   long MaxLength() const { return long(rep.capacity()); }
   // Growing value-initializes the new entries, so long entries start at 0. It can also move the
   // storage, which leaves earlier references and elts() pointers dangling.
   void SetLength(long n) { rep.resize(n); }
   void SetLength(long n, const T& a) { rep.resize(n, a); }
   // The capacity stays, so MaxLength() does not change.
   void kill() { rep.clear(); }

   T& operator[](long i) { return rep[i]; }
   const T& operator[](long i) const { return rep[i]; }
   T& operator()(long i) { return rep[i - 1]; }
   const T& operator()(long i) const { return rep[i - 1]; }
   T* elts() { return rep.data(); }
   const T* elts() const { return rep.data(); }

   void append(const T& a) { rep.push_back(a); }
   void swap(Vec& y) { rep.swap(y.rep); }
   // Compares addresses, not values: a has to refer to an entry of this vector, and a separate
   // object of equal value gives -1.
   long position(const T& a) const
   {
      for (long i = 0; i < length(); i++)
         if (&rep[i] == &a) return i;
      return -1;
   }

private:
   std::vector<T> rep;
};

template <class T> void swap(Vec<T>& x, Vec<T>& y) { x.swap(y); }
template <class T> void append(Vec<T>& v, const T& a) { v.append(a); }
template <class T> void append(Vec<T>& v, const Vec<T>& w)
{
   for (long i = 0; i < w.length(); i++) v.append(w[i]);
}

// Zeroes the entries but keeps the length, unlike kill().
template <class T> void clear(Vec<T>& x)
{
   for (long i = 0; i < x.length(); i++) clear(x[i]);
}

template <class T> bool IsZero(const Vec<T>& a)
{
   for (long i = 0; i < a.length(); i++)
      if (!IsZero(a[i])) return false;
   return true;
}

template <class T> void add(Vec<T>& x, const Vec<T>& a, const Vec<T>& b)
{
   // The length of a alone sets the loop, so b needs at least as many entries.
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) add(x[i], a[i], b[i]);
}

template <class T> void sub(Vec<T>& x, const Vec<T>& a, const Vec<T>& b)
{
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) sub(x[i], a[i], b[i]);
}

template <class T> void mul(Vec<T>& x, const Vec<T>& a, const T& b)
{
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) mul(x[i], a[i], b);
}

template <class T> void negate(Vec<T>& x, const Vec<T>& a)
{
   long n = a.length();
   x.SetLength(n);
   for (long i = 0; i < n; i++) negate(x[i], a[i]);
}

template <class T> void InnerProduct(T& x, const Vec<T>& a, const Vec<T>& b)
{
   T t;
   // x is cleared before the first product is formed, so it must not be an entry of a or b.
   clear(x);
   for (long i = 0; i < a.length() && i < b.length(); i++) {
      mul(t, a[i], b[i]);
      add(x, x, t);
   }
}

template <class T> Vec<T> operator+(const Vec<T>& a, const Vec<T>& b)
{
   Vec<T> x;
   add(x, a, b);
   return x;
}

template <class T> Vec<T> operator-(const Vec<T>& a, const Vec<T>& b)
{
   Vec<T> x;
   sub(x, a, b);
   return x;
}

template <class T> Vec<T> operator-(const Vec<T>& a)
{
   Vec<T> x;
   negate(x, a);
   return x;
}

template <class T> T operator*(const Vec<T>& a, const Vec<T>& b)
{
   T x;
   InnerProduct(x, a, b);
   return x;
}

template <class T> bool operator==(const Vec<T>& a, const Vec<T>& b)
{
   // Unequal lengths return here, which keeps b[i] in bounds below.
   if (a.length() != b.length()) return false;
   for (long i = 0; i < a.length(); i++)
      if (a[i] != b[i]) return false;
   return true;
}

template <class T> std::ostream& operator<<(std::ostream& s, const Vec<T>& a)
{
   s << '[';
   for (long i = 0; i < a.length(); i++) {
      if (i) s << ' ';
      s << a[i];
   }
   return s << ']';
}

ARITH_CLOSE

#endif
