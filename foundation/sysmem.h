// SYSMEM: the size-class allocator behind the tagged allocator. Requests of
// up to 4088 bytes are served from 256 per-class free lists and 64 KiB arenas;
// larger ones go to the platform one by one. Every block carries an 8-byte
// header {magic, size}, so a double release or the release of a block it did
// not make is detected and ends the process. Only the mem module calls these.
#ifndef KENWISE_FOUNDATION_SYSMEM_H
#define KENWISE_FOUNDATION_SYSMEM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// A block of size bytes, or null when the platform has no memory left or
// size does not fit the header's 32-bit size word.
void* sysmemAlloc(size_t size);
// Releases a block. foreign non-zero: a block without a SYSMEM header is
// handed to the platform's free instead of being reported as fatal.
void sysmemFree(void* block, uint8_t foreign);
// Resized block (same address while the size class stays), or null when
// memory ran out; the old block then stays valid.
void* sysmemRealloc(void* block, size_t size);
// "MEM: A=%d F=%d R=%d  MA=%d CA=%d  RA=%d RF=%d\n" on standard output.
void sysmemPrintStats(void);
// Stream for the "sysmem:trace" lines (the mem module hands over its own).
void sysmemSetOutput(FILE* stream);
// Asks "Output File for <module>? " on standard output and opens the file
// named on the line read from standard input for writing. A name that does
// not open ends the process with "Unable to open file '<name>' for <module>
// output".
FILE* sysmemOpenOutput(const char* module);

#endif
