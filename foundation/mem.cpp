/*
 * Puts tracing, guard checks and an out-of-memory stop around an allocator chosen once by
 * mem_init. An allocation goes through mem_allocChecked, which scans the live blocks, asks the
 * back end through mem_rawAlloc and scans again; the public call then writes its trace line and
 * gives the fatal flag to mem_finish, so the trace is complete before the process ends. Resizing
 * and releasing likewise scan before and after the back-end call. Under verification g_table lists
 * the live blocks in its first g_tableCount entries, and the scans depend on that list matching
 * what SYSMEM holds.
 */
#include "foundation/mem.h"

#include <cinttypes>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <locale.h>

#include "foundation/debug.h"
#include "foundation/sys.h"
#include "foundation/sysmem.h"

namespace {

enum MemBackend { MEM_PLATFORM, MEM_SYSMEM, MEM_VERIFY };

int g_verify = 0;
int g_trace = 0;
int g_stats = 0;
int g_allocsys = 1;  // bound to both "allocsys" and "sysalloc"

bool g_initialised = false;
// Fixed at the first mem call: a switch changed later must not send a block
// to an allocator that did not make it.
MemBackend g_backend = MEM_PLATFORM;
FILE* g_out = nullptr;

// The guards have no terminating NUL, so they must be written and compared with an explicit length
// of 8.
const char kHeadGuard[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
const char kTailGuard[8] = {'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
const uint32_t kVerifyMax = 100000;

// user is the address the caller holds; the SYSMEM block starts 8 bytes before it. size is the
// size the caller asked for, without the 16 guard bytes, so user + size is where the tail guard
// begins.
struct VerifyEntry {
    char* user;
    size_t size;
};
VerifyEntry* g_table = nullptr;
uint32_t g_tableCount = 0;

uintptr_t mem_addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
const char* mem_tag(const char* tag) { return tag ? tag : "??"; }
const char* mem_text(const char* tag) { return tag ? tag : "(null)"; }

void mem_init()
{
    // Set before the registrations so that a mem call made during them would not enter mem_init a
    // second time.
    g_initialised = true;
    debugRegister("mem", "verify", DEBUG_TYPE_BOOL, &g_verify);
    debugRegister("mem", "trace", DEBUG_TYPE_BOOL, &g_trace);
    debugRegister("mem", "stats", DEBUG_TYPE_BOOL, &g_stats);
    debugRegister("mem", "allocsys", DEBUG_TYPE_BOOL, &g_allocsys);
    debugRegister("mem", "sysalloc", DEBUG_TYPE_BOOL, &g_allocsys);
    // The counters belong to SYSMEM, so stats overrides the platform switch. With verify alone
    // g_allocsys stays 1 and the platform allocator is used; stats and verify together give
    // MEM_VERIFY.
    if (g_stats) g_allocsys = 0;
    if (g_allocsys)
        g_backend = MEM_PLATFORM;
    else if (g_verify)
        g_backend = MEM_VERIFY;
    else
        g_backend = MEM_SYSMEM;
    if (g_backend == MEM_VERIFY) {
        // Taken straight from calloc, because a mem call here would need the very table being
        // created.
        g_table = static_cast<VerifyEntry*>(calloc(kVerifyMax, sizeof(VerifyEntry)));
        if (!g_table) {
            printf("Fatal Error: Out of memory\n");
            sysAbort();
        }
    }
    // Tests the switches, not the back end: tracing needs the stream with the platform allocator
    // too.
    if (g_verify || g_trace) {
        g_out = sysmemOpenOutput("MEM");
        sysmemSetOutput(g_out);
    }
}

inline void mem_ensureInit()
{
    if (!g_initialised) mem_init();
}

// Trace lines go to the stream opened at start-up; a trace switched on later
// has no stream and writes nothing.
FILE* mem_traceOut() { return g_trace ? g_out : nullptr; }

// Damage must be reported somewhere even when no stream could be opened, hence the fallback to
// standard output.
FILE* mem_verifyOut() { return g_out ? g_out : stdout; }

// ---- verification layer -------------------------------------------------

bool mem_checkEntry(const VerifyEntry& e)
{
    if (memcmp(e.user - 8, kHeadGuard, 8) != 0) {
        fprintf(mem_verifyOut(), "MEM_VERIFY: corrupt head for user allocation at x%" PRIXPTR "\n", mem_addr(e.user));
        fflush(mem_verifyOut());
        return true;
    }
    if (memcmp(e.user + e.size, kTailGuard, 8) != 0) {
        fprintf(mem_verifyOut(), "MEM_VERIFY: corrupt tail for user allocation at x%" PRIXPTR "\n", mem_addr(e.user));
        fflush(mem_verifyOut());
        return true;
    }
    return false;
}

// True when a live block's guards are damaged.
bool mem_scan()
{
    if (g_backend != MEM_VERIFY) return false;
    // Walks the whole table, so under verification the cost of a mem call grows with the number of
    // live blocks. It stops at the first damaged block, which gives one report per scan.
    for (uint32_t i = 0; i < g_tableCount; ++i)
        if (mem_checkEntry(g_table[i])) return true;
    return false;
}

// Linear search over the live entries; g_tableCount, one past the last index, means the address is
// unknown.
uint32_t mem_findEntry(const void* user)
{
    for (uint32_t i = 0; i < g_tableCount; ++i)
        if (g_table[i].user == user) return i;
    return g_tableCount;
}

void mem_guard(char* user, size_t size)
{
    memcpy(user - 8, kHeadGuard, 8);
    memcpy(user + size, kTailGuard, 8);
}

// Asks SYSMEM for 16 bytes more than requested and returns an address 8 bytes into the block. For
// size 24 the block has 40 bytes: head guard at 0 to 7, user data at 8 to 31, tail guard at 32 to
// 39.
void* mem_verifyAlloc(size_t size)
{
    if (g_tableCount >= kVerifyMax) {
        fprintf(mem_verifyOut(),
                "MEM_VERIFY: out of internal allocation verification space (%" PRIu32 " allocations)\n", kVerifyMax);
        fflush(mem_verifyOut());
        sysAbort();
    }
    // Keeps size + 16 from wrapping to a small number; the null result is reported as out of
    // memory by the caller.
    if (size > SIZE_MAX - 16) return nullptr;
    char* block = static_cast<char*>(sysmemAlloc(size + 16));
    if (!block) return nullptr;
    char* user = block + 8;
    g_table[g_tableCount++] = {user, size};
    mem_guard(user, size);
    return user;
}

void mem_verifyFree(void* user, uint8_t foreign)
{
    uint32_t i = mem_findEntry(user);
    if (i == g_tableCount) {
        fprintf(mem_verifyOut(), "MEM_VERIFY: unexpected (duplicate?) free of x%" PRIXPTR "\n", mem_addr(user));
        fflush(mem_verifyOut());
        sysAbort();
    }
    sysmemFree(static_cast<char*>(user) - 8, foreign);
    // The last entry fills the gap, so the table stays dense but unordered. With 5 entries,
    // freeing index 1 moves index 4 there and leaves a count of 4.
    g_table[i] = g_table[--g_tableCount];
}

void* mem_verifyRealloc(void* user, size_t size)
{
    // The block is looked up before it is touched, so an unknown address never
    // reaches SYSMEM; when memory runs out the old block and its entry stay.
    uint32_t i = mem_findEntry(user);
    if (i == g_tableCount) {
        fprintf(mem_verifyOut(), "MEM_VERIFY: unexpected realloc of x%" PRIXPTR "\n", mem_addr(user));
        fflush(mem_verifyOut());
        sysAbort();
    }
    if (size > SIZE_MAX - 16) return nullptr;
    char* block = static_cast<char*>(sysmemRealloc(static_cast<char*>(user) - 8, size + 16));
    if (!block) return nullptr;
    char* moved = block + 8;
    g_table[i] = {moved, size};
    // The tail guard has to follow the new size. After shrinking from 32 to 8 bytes it belongs at
    // user + 8, where the next scan will look for it.
    mem_guard(moved, size);
    return moved;
}

// ---- back-end dispatch --------------------------------------------------

void* mem_rawAlloc(size_t size)
{
    switch (g_backend) {
    case MEM_SYSMEM: return sysmemAlloc(size);
    case MEM_VERIFY: return mem_verifyAlloc(size);
    default: return malloc(size);
    }
}

void* mem_rawRealloc(void* block, size_t size)
{
    switch (g_backend) {
    case MEM_SYSMEM: return sysmemRealloc(block, size);
    case MEM_VERIFY: return mem_verifyRealloc(block, size);
    default: return realloc(block, size);
    }
}

// foreign matters to the two SYSMEM back ends only; the platform allocator takes the block either
// way.
void mem_rawFree(void* block, uint8_t foreign)
{
    switch (g_backend) {
    case MEM_SYSMEM: sysmemFree(block, foreign); break;
    case MEM_VERIFY: mem_verifyFree(block, foreign); break;
    default: free(block); break;
    }
}

void mem_reportOutOfMemory(size_t size, const char* tag)
{
    printf("Fatal Error: Out of memory\n");
    printf("  on memory request of %zu from %s\n", size, mem_tag(tag));
    sysmemPrintStats();
    // Flushed here because the caller ends the process next and buffered text could be lost.
    fflush(stdout);
}

// One allocation with the checks around it: the scans of the verification
// layer and the out-of-memory report. *fatal tells the caller to end the
// process once its trace line is written.
void* mem_allocChecked(size_t size, const char* tag, bool* fatal)
{
    // A scan before the request catches damage done by the program since the last mem call; the
    // one after it covers the allocation itself. The second is skipped once damage is known, which
    // avoids reporting it twice.
    bool damage = mem_scan();
    void* p = mem_rawAlloc(size);
    if (!damage) damage = mem_scan();
    if (!p) mem_reportOutOfMemory(size, tag);
    *fatal = damage || !p;
    return p;
}

// The format attribute lets the compiler check the arguments of each trace call against its format
// text.
void mem_trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void mem_trace(const char* fmt, ...)
{
    FILE* out = mem_traceOut();
    if (!out) return;
    va_list ap;
    va_start(ap, fmt);
    vfprintf(out, fmt, ap);
    va_end(ap);
    fflush(out);
}

void mem_finish(bool fatal)
{
    if (fatal) sysAbort();
}

// n limits how much of text is read, and bytes is the size of the result, n + 1. Passing both lets
// the wrapped case show up as bytes == 0.
char* mem_strCopy(const char* text, size_t n, size_t bytes, const char* tag)
{
    if (bytes == 0) {  // n + 1 wrapped: no platform can hold that
        mem_reportOutOfMemory(n, tag);
        sysAbort();
    }
    bool fatal;
    char* p = static_cast<char*>(mem_allocChecked(bytes, tag, &fatal));
    if (p) {
        // strnlen stops at n, so text needs no NUL within its first n characters. For "abc" with n
        // = 5, 3 characters are copied and the other 3 of the 6 bytes become NUL.
        size_t len = strnlen(text, n);
        memcpy(p, text, len);
        memset(p + len, 0, bytes - len);
    }
    mem_trace("ALLOC_STR: x%" PRIXPTR " (%zu) [%s] -- %s\n", mem_addr(p), bytes, p ? p : "", mem_text(tag));
    mem_finish(fatal);
    return p;
}

// The copy of a number's text; the trace line shows the text under label.
char* mem_numberCopy(const char* text, int n, const char* label, const char* tag)
{
    bool fatal;
    char* p = static_cast<char*>(mem_allocChecked(static_cast<size_t>(n) + 1, tag, &fatal));
    if (p) memcpy(p, text, static_cast<size_t>(n) + 1);
    mem_trace("%s: x%" PRIXPTR " [%s] -- %s\n", label, mem_addr(p), text, mem_text(tag));
    mem_finish(fatal);
    return p;
}

// Formats in the C locale whatever the process locale, into a text sized to
// the result.
std::string mem_formatC(const char* fmt, int precision, double value)
{
    // Created on the first call and kept for the life of the process. If it cannot be made,
    // formatting goes on in the current locale.
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // uselocale changes the calling thread only, and the old locale is put back before returning.
    locale_t old = cLocale ? uselocale(cLocale) : static_cast<locale_t>(0);
    // The first snprintf only measures. 3.14159 with precision 2 gives n = 4; the text is resized
    // to 5 to make room for the NUL, filled with "3.14", then cut back to 4.
    int n = snprintf(nullptr, 0, fmt, precision, value);
    std::string out;
    if (n > 0) {
        out.resize(static_cast<size_t>(n) + 1);
        snprintf(&out[0], out.size(), fmt, precision, value);
        out.resize(static_cast<size_t>(n));
    }
    if (cLocale) uselocale(old);
    return out;
}

}  // namespace

void* memAlloc(size_t size, const char* tag)
{
    mem_ensureInit();
    // A request for nothing still scans, so damage is noticed at this call too.
    if (size == 0) {
        mem_finish(mem_scan());
        return nullptr;
    }
    bool fatal;
    void* p = mem_allocChecked(size, tag, &fatal);
    mem_trace("ALLOC:   x%" PRIXPTR " (%zu) -- %s\n", mem_addr(p), size, mem_tag(tag));
    mem_finish(fatal);
    return p;
}

void* memAllocZero(size_t size, const char* tag)
{
    void* p = memAlloc(size, tag);
    if (p) memset(p, 0, size);
    return p;
}

void* memDup(const void* data, size_t size, const char* tag)
{
    mem_ensureInit();
    if (size == 0 || !data) {
        mem_finish(mem_scan());
        return nullptr;
    }
    bool fatal;
    void* p = mem_allocChecked(size, tag, &fatal);
    if (p) memcpy(p, data, size);
    mem_trace("ALLOC:   x%" PRIXPTR " (%zu) -- %s\n", mem_addr(p), size, mem_tag(tag));
    mem_finish(fatal);
    return p;
}

char* memStr(const char* text, const char* tag)
{
    mem_ensureInit();
    if (!text) return nullptr;
    size_t len = strlen(text);
    return mem_strCopy(text, len, len + 1, tag);
}

char* memStrN(const char* text, size_t n, const char* tag)
{
    mem_ensureInit();
    if (!text) return nullptr;
    return mem_strCopy(text, n, n + 1, tag);
}

char* memLong(long value, const char* tag)
{
    mem_ensureInit();
    // Enough for a 64-bit long: at most 20 characters with the sign, plus the NUL.
    char buf[32];
    int n = snprintf(buf, sizeof buf, "%ld", value);
    return mem_numberCopy(buf, n, "ALLOC_LONG", tag);
}

char* memULong(unsigned long value, const char* tag)
{
    mem_ensureInit();
    char buf[32];
    int n = snprintf(buf, sizeof buf, "%lu", value);
    return mem_numberCopy(buf, n, "ALLOC_ULONG", tag);
}

char* memFloat(double value, int precision, const char* tag)
{
    mem_ensureInit();
    // Sized to the text: a large value or precision never overflows a buffer.
    std::string text = mem_formatC("%.*f", precision, value);
    // memStr does the allocation and writes its own ALLOC_STR line, so with tracing on a float
    // yields two lines. The caller's tag appears in the second.
    char* p = memStr(text.c_str(), "memFloat");
    mem_trace("ALLOC_FLOAT: x%" PRIXPTR " [%s] -- %s\n", mem_addr(p), text.c_str(), mem_text(tag));
    return p;
}

void* memRealloc(void* block, size_t size, const char* tag)
{
    mem_ensureInit();
    if (!block) return memAlloc(size, tag);
    if (size == 0) {
        memFree(block, tag);
        return nullptr;
    }
    // Damage is reported before the block is resized, so a corrupt block is
    // never copied or released.
    mem_finish(mem_scan());
    // On failure the back end leaves the old block alone; the process still ends below, after the
    // report and the trace line.
    void* p = mem_rawRealloc(block, size);
    if (!p) mem_reportOutOfMemory(size, tag);
    bool damage = mem_scan();
    mem_trace("REALLOC: x%" PRIXPTR " --> x%" PRIXPTR " (%zu) -- %s\n", mem_addr(block), mem_addr(p), size,
              mem_tag(tag));
    mem_finish(damage || !p);
    return p;
}

static void mem_release(const void* constBlock, const char* tag, uint8_t foreign)
{
    void* block = const_cast<void*>(constBlock);
    mem_ensureInit();
    // Damage is reported before the release, also when the block being
    // released is the damaged one and would leave the table with it.
    mem_finish(mem_scan());
    // The null test comes after the scan, so releasing null still checks the live blocks.
    if (!block) return;
    // Traced before the release, so the line is already written if the back end ends the process
    // over this block.
    mem_trace("FREE:    x%" PRIXPTR " -- %s\n", mem_addr(block), mem_tag(tag));
    mem_rawFree(block, foreign);
    mem_finish(mem_scan());
}

void memFree(const void* block, const char* tag) { mem_release(block, tag, 0); }

void memFreeForeign(const void* block, const char* tag) { mem_release(block, tag, 1); }

void memZero(void* p, size_t n)
{
    if (p && n) memset(p, 0, n);
}

void* memMove(void* to, const void* from, size_t n)
{
    if (to && from && n) memmove(to, from, n);
    return to;
}

int memCompare(const void* a, const void* b, size_t n)
{
    // The order of the tests matters: zero length or the same address is equal, even for two
    // nulls. After that a null area sorts before a non-null one, and memcmp gets two real
    // addresses.
    if (n == 0 || a == b) return 0;
    if (!a) return -1;
    if (!b) return 1;
    return memcmp(a, b, n);
}

void memStats(void)
{
    mem_ensureInit();
    if (g_stats) sysmemPrintStats();
}
