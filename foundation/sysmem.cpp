#include "foundation/sysmem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdlib>
#include <cstring>

#include "foundation/debug.h"
#include "foundation/sys.h"

// Block layout: header {magic, size} of two 32-bit words, then the user area.
// On a free list the header keeps the freed magic and the link to the next
// free block lies in the first 8 bytes of the user area (a pointer does not
// fit the 32-bit size word); every block has at least 8 user bytes.

namespace {

const uint32_t kMagicLive = 0x41424344;
const uint32_t kMagicFreed = 0x45464748;
const size_t kHeader = 8;
const size_t kClasses = 256;
const size_t kArenaSize = 0x10000;
// Largest request whose size fits the header word and whose class size
// cannot wrap.
const size_t kMaxRequest = 0xFFFFFFFFu - 32;

char* g_freeList[kClasses + 1];
char* g_arena = nullptr;
size_t g_arenaFree = 0;

// The counters are 32-bit as they always were; they are updated through
// unsigned arithmetic so that a wrap is defined.
int32_t g_A, g_F, g_R, g_MA, g_CA, g_RA, g_RF;

bool g_initialised = false;
int g_trace = 0;
int g_freecheck = 0;
FILE* g_out = nullptr;

void sysmem_add(int32_t& counter, int64_t delta)
{
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(delta));
}

size_t sysmem_class(size_t size) { return (size + 23) / 16; }

uintptr_t sysmem_addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

FILE* sysmem_traceOut() { return g_trace ? g_out : nullptr; }

// A foreign block has no header in front of it; peeking there must not count
// as a memory fault, since finding out is the point.
__attribute__((no_sanitize("address"))) void sysmem_readHeader(const char* block, uint32_t* magic, uint32_t* size)
{
    volatile const unsigned char* h = reinterpret_cast<volatile const unsigned char*>(block);
    unsigned char buf[kHeader];
    for (size_t i = 0; i < kHeader; ++i) buf[i] = h[i];
    memcpy(magic, buf, 4);
    memcpy(size, buf + 4, 4);
}

void sysmem_writeHeader(char* block, uint32_t magic, uint32_t size)
{
    memcpy(block, &magic, 4);
    memcpy(block + 4, &size, 4);
}

char* sysmem_link(const char* block)
{
    char* next;
    memcpy(&next, block + kHeader, sizeof next);
    return next;
}

void sysmem_setLink(char* block, char* next) { memcpy(block + kHeader, &next, sizeof next); }

void sysmem_traceNext(FILE* out, const char* next)
{
    if (next)
        fprintf(out, " -- next free is %" PRIXPTR "\n", sysmem_addr(next));
    else
        fprintf(out, " -- next free is NULL\n");
}

void sysmem_push(size_t k, char* block)
{
    sysmem_writeHeader(block, kMagicFreed, 0);
    sysmem_setLink(block, g_freeList[k]);
    g_freeList[k] = block;
}

void sysmem_init()
{
    g_initialised = true;
    debugRegister("sysmem", "trace", DEBUG_TYPE_BOOL, &g_trace);
    debugRegister("mem", "freecheck", DEBUG_TYPE_BOOL, &g_freecheck);
    if (g_trace && !g_out) g_out = sysmemOpenOutput("SYSMEM");
    for (char*& head : g_freeList) head = nullptr;
}

}  // namespace

FILE* sysmemOpenOutput(const char* module)
{
    printf("Output File for %s? ", module);
    fflush(stdout);
    char name[1026] = "";
    if (!fgets(name, sizeof name, stdin)) name[0] = '\0';
    // Only a line end is dropped: a last line without one keeps its name whole.
    size_t len = strlen(name);
    if (len > 0 && name[len - 1] == '\n') name[--len] = '\0';
    if (len > 0 && name[len - 1] == '\r') name[--len] = '\0';
    // A live trace, read while the program runs and needed most when it
    // aborts: written at its name as it goes (the one output that is not
    // replaced whole), never through a link there.
    int fd = name[0] ? open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666) : -1;
    FILE* out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!out && fd >= 0) close(fd);
    if (!out) {
        printf("Unable to open file '%s' for %s output\n", name, module);
        sysAbort();
    }
    return out;
}

void* sysmemAlloc(size_t size)
{
    if (!g_initialised) sysmem_init();
    if (size > kMaxRequest) return nullptr;
    size_t k = sysmem_class(size);
    size_t bytes = k * 16;
    FILE* out = sysmem_traceOut();

    char* block = nullptr;
    bool fromList = false;
    if (k <= kClasses && g_freeList[k]) {
        fromList = true;
        block = g_freeList[k];
        g_freeList[k] = sysmem_link(block);
        sysmem_add(g_RF, -static_cast<int64_t>(bytes));
        if (out) {
            fprintf(out, "SYSMEM:  Alloc from Freelist [%zu] %" PRIXPTR, k, sysmem_addr(block));
            sysmem_traceNext(out, g_freeList[k]);
        }
    } else if (k > kClasses) {
        block = static_cast<char*>(malloc(bytes));
        if (!block) return nullptr;
        if (out) fprintf(out, "SYSMEM:  Alloc (%zu) to SystemAlloc %" PRIXPTR "\n", bytes, sysmem_addr(block));
    } else {
        if (g_arenaFree < bytes) {
            char* arena = static_cast<char*>(malloc(kArenaSize));
            if (!arena) return nullptr;
            // The leftover of the old arena serves its own size class; an arena
            // used up to its end leaves nothing to keep.
            size_t left = g_arenaFree;
            if (left >= 16) {
                size_t lk = left / 16;
                sysmem_push(lk, g_arena);
                sysmem_add(g_RF, static_cast<int64_t>(lk * 16));
                if (out) {
                    fprintf(out, "SYSMEM:  Move SystemAlloc to Freelist [%zu] %" PRIXPTR, lk, sysmem_addr(g_arena));
                    sysmem_traceNext(out, sysmem_link(g_arena));
                }
            }
            g_arena = arena;
            g_arenaFree = kArenaSize;
            if (out) fprintf(out, "SYSMEM:  Alloc (%zu) to SystemAlloc %" PRIXPTR "\n", kArenaSize, sysmem_addr(arena));
        }
        block = g_arena;
        g_arena += bytes;
        g_arenaFree -= bytes;
    }
    if (out && !fromList)
        fprintf(out, "SYSMEM:  Alloc (%zu) from SystemAlloc %" PRIXPTR "\n", bytes, sysmem_addr(block));

    sysmem_add(g_A, 1);
    sysmem_add(g_CA, static_cast<int64_t>(size));
    sysmem_add(g_RA, static_cast<int64_t>(bytes));
    if (g_CA > g_MA) g_MA = g_CA;
    sysmem_writeHeader(block, kMagicLive, static_cast<uint32_t>(size));
    return block + kHeader;
}

void sysmemFree(void* user, uint8_t foreign)
{
    if (!user) return;
    if (!g_initialised) sysmem_init();
    char* block = static_cast<char*>(user) - kHeader;
    sysmem_add(g_F, 1);
    uint32_t magic, size;
    sysmem_readHeader(block, &magic, &size);
    if (magic == kMagicFreed) {
        printf("Fatal Error: detected duplicate free of x%" PRIXPTR "\n", sysmem_addr(user));
        sysAbort();
    }
    if (magic != kMagicLive) {
        if (foreign) {
            free(user);
            return;
        }
        printf("Fatal Error: detected unallocated or corrupted free of x%" PRIXPTR "\n", sysmem_addr(user));
        sysAbort();
    }
    FILE* out = sysmem_traceOut();
    size_t k = sysmem_class(size);
    sysmem_writeHeader(block, kMagicFreed, size);
    sysmem_add(g_CA, -static_cast<int64_t>(size));
    sysmem_add(g_RA, -static_cast<int64_t>(k * 16));
    if (k > kClasses) {
        // Under freecheck the block stays allocated so that its freed marker
        // survives for the next release attempt.
        if (!g_freecheck) free(block);
        if (out) fprintf(out, "SYSMEM:  Free to system %" PRIXPTR "\n", sysmem_addr(block));
        return;
    }
    if (g_freecheck) {
        // The first 16 bytes stay out of reuse as the marker; only what goes on
        // a free list counts in RF.
        if (k == 1) return;
        block += 16;
        k -= 1;
    }
    sysmem_push(k, block);
    sysmem_add(g_RF, static_cast<int64_t>(k * 16));
    if (out) {
        fprintf(out, "SYSMEM:  Free to Freelist [%zu] %" PRIXPTR, k, sysmem_addr(block));
        sysmem_traceNext(out, sysmem_link(block));
    }
}

void* sysmemRealloc(void* user, size_t size)
{
    if (!user) return sysmemAlloc(size);
    if (!g_initialised) sysmem_init();
    char* block = static_cast<char*>(user) - kHeader;
    sysmem_add(g_R, 1);
    uint32_t magic, oldSize;
    sysmem_readHeader(block, &magic, &oldSize);
    if (magic == kMagicFreed) {
        printf("Fatal Error: detected realloc of freed item x%" PRIXPTR "\n", sysmem_addr(user));
        sysAbort();
    }
    if (magic != kMagicLive) {
        printf("Fatal Error: detected realloc of unallocated or corrupted item x%" PRIXPTR "\n", sysmem_addr(user));
        sysAbort();
    }
    if (size <= kMaxRequest) {
        size_t k = sysmem_class(size);
        if (k == sysmem_class(oldSize) && k <= kClasses) {
            sysmem_add(g_CA, static_cast<int64_t>(size) - static_cast<int64_t>(oldSize));
            if (g_CA > g_MA) g_MA = g_CA;
            sysmem_writeHeader(block, kMagicLive, static_cast<uint32_t>(size));
            return user;
        }
    }
    // The allocation and release below count as this one reallocation.
    sysmem_add(g_A, -1);
    sysmem_add(g_F, -1);
    void* moved = sysmemAlloc(size);
    if (!moved) {
        sysmem_add(g_A, 1);
        sysmem_add(g_F, 1);
        return nullptr;
    }
    memcpy(moved, user, size < oldSize ? size : oldSize);
    sysmemFree(user, 0);
    return moved;
}

void sysmemPrintStats(void)
{
    printf("MEM: A=%" PRId32 " F=%" PRId32 " R=%" PRId32 "  MA=%" PRId32 " CA=%" PRId32 "  RA=%" PRId32 " RF=%" PRId32
           "\n",
           g_A, g_F, g_R, g_MA, g_CA, g_RA, g_RF);
}

void sysmemSetOutput(FILE* stream) { g_out = stream; }
