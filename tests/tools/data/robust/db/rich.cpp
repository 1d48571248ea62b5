/*
 * Puts a derived class with an override, inactive code, a macro-sized table, branches and an
 * uncalled function into one small program.
 */
#include "rich.h"
#if 0
int dead(void) { return 0; }
#endif
class Derived : public Base { public: int get() const; ulong d; };
int Base::get() const { return b; }
// The qualified call bypasses virtual dispatch; a plain get() would call itself without end.
int Derived::get() const { return (int)d + Base::get(); }
enum Color { RED, GREEN };
static int table[MAXV];
int walk(int n) {
  int s = 0;
  for (int i = 0; i < n && i < MAXV; i++) { if (table[i] > 0) s += table[i]; else s--; }
  switch (n) { case 1: s++; break; default: break; }
  return s;
}
int unused_fn(int p) { return p * 2; }
int main() { Derived x; x.d = GREEN; return walk(x.get()); }
