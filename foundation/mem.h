// Tagged allocation: every allocation and release of the library and of the
// procedural subsystems goes through these calls. The tag names the calling
// function; it appears in the allocation trace and in the out-of-memory
// report, and may be null.
//
// Back end: the platform allocator by default; the "mem" debug switches
// select SYSMEM ("allocsys=off" or "stats") or the verification layer over
// SYSMEM ("verify" with the platform switch off). The choice is made once, at
// the first mem call of the process, and never changes afterwards, so a block
// always goes back to the allocator that made it.
//
// Failure: running out of memory prints "Fatal Error: Out of memory" with the
// request and the counters on standard output and ends the process through
// sysAbort. Callers never see null for a size above 0 or a non-null text.
#ifndef KENWISE_FOUNDATION_MEM_H
#define KENWISE_FOUNDATION_MEM_H

#include <cstddef>

// size bytes, uninitialised; size 0 yields null.
void* memAlloc(size_t size, const char* tag);
// As memAlloc, zero-filled.
void* memAllocZero(size_t size, const char* tag);
// size bytes copied from data; size 0 yields null.
void* memDup(const void* data, size_t size, const char* tag);
// Copy of a NUL-terminated text; null yields null.
char* memStr(const char* text, const char* tag);
// n + 1 bytes: the first n characters of text (NUL-padded as strncpy does)
// and a NUL at position n; null text yields null.
char* memStrN(const char* text, size_t n, const char* tag);
// Decimal text of a number, sized to its digits.
char* memLong(long value, const char* tag);
char* memULong(unsigned long value, const char* tag);
// "%.*f" text of a double (C locale), sized to the text whatever its length.
char* memFloat(double value, int precision, const char* tag);
// Resized block, contents kept up to the smaller size. Null block: as
// memAlloc; size 0: releases the block and yields null.
void* memRealloc(void* block, size_t size, const char* tag);
// Releases a block; null is ignored. Takes a const pointer so that texts
// held as const char * can be released without a cast.
void memFree(const void* block, const char* tag);
// As memFree, but under SYSMEM a block that SYSMEM did not make goes to the
// platform's release function instead of ending the process.
void memFreeForeign(const void* block, const char* tag);

void memZero(void* p, size_t n);
// Correct for overlapping areas.
void* memMove(void* to, const void* from, size_t n);
int memCompare(const void* a, const void* b, size_t n);
// Prints SYSMEM's counters line on standard output when "mem:stats" is on.
void memStats(void);

#endif
