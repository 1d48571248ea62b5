// Block pool: a bump allocator over 64 KiB platform blocks. Memory is never
// released piecemeal, only all at once by poolDestroy. At most one pool
// exists at a time.
#ifndef KENWISE_FOUNDATION_POOL_H
#define KENWISE_FOUNDATION_POOL_H

#include <cstddef>

// Creates the pool; a second pool is an internal error (sysAbort).
void poolCreate(void);
// n bytes, rounded up so that every result stays pointer-aligned.
void* poolAlloc(size_t n);
// Copy of a text in the pool (null yields null).
char* poolStr(const char* text);
// Releases every block of the pool.
void poolDestroy(void);

#endif
