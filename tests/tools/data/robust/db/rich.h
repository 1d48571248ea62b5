/* Supplies the base class, the integer type and the table size that rich.cpp builds on. */
#define MAXV 10
typedef unsigned long ulong;
class Base { public: virtual int get() const; int b; };
