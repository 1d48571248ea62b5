/*
 * Serves small requests by carving them out of a chain of large blocks that starts at g_pool.
 * poolCreate must come first; poolAlloc then extends the chain as needed, and poolDestroy frees it
 * and permits a new poolCreate.
 */
#include "foundation/pool.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/sys.h"

// Each block fills from its end towards its header. Requests are rounded to
// the pointer size (not 4 bytes as on 32-bit platforms) so that records
// holding pointers stay aligned.

namespace {

struct PoolBlock {
    size_t freeBytes;
    PoolBlock* next;
};

const size_t kBlockUnit = 65536;
const size_t kAlign = alignof(void*);

PoolBlock* g_pool = nullptr;

PoolBlock* pool_newBlock(size_t n)
{
    // Grows in whole units until the header and n fit. With a 16-byte header, n = 65536 does not
    // fit in one unit (65520 usable), so the block gets 131072 bytes.
    size_t size = kBlockUnit;
    while (size - sizeof(PoolBlock) < n) size += kBlockUnit;
    PoolBlock* b = static_cast<PoolBlock*>(malloc(size));
    if (!b) {
        printf("Fatal Error: out of memory\n");
        sysExitFailure();
    }
    b->freeBytes = size - sizeof(PoolBlock);
    b->next = nullptr;
    return b;
}

void pool_requirePool()
{
    if (!g_pool) {
        printf("Internal Error: No current allocated Block\n");
        sysAbort();
    }
}

}  // namespace

void poolCreate(void)
{
    if (g_pool) {
        printf("Internal Error: Duplicate Block creation\n");
        sysAbort();
    }
    g_pool = pool_newBlock(0);
}

void* poolAlloc(size_t n)
{
    pool_requirePool();
    if (n > SIZE_MAX - kBlockUnit) {
        printf("Fatal Error: out of memory\n");
        sysExitFailure();
    }
    // With 8-byte pointers 13 becomes 16, while 16 stays 16.
    n = (n + kAlign - 1) & ~(kAlign - 1);
    // The search starts at the first block each time, so space left there by a large request still
    // serves later small ones.
    PoolBlock* b = g_pool;
    while (b->freeBytes < n) {
        if (!b->next) b->next = pool_newBlock(n);
        b = b->next;
    }
    b->freeBytes -= n;
    return reinterpret_cast<char*>(b + 1) + b->freeBytes;
}

char* poolStr(const char* text)
{
    if (!text) return nullptr;
    size_t len = strlen(text);
    char* p = static_cast<char*>(poolAlloc(len + 1));
    memcpy(p, text, len + 1);
    return p;
}

void poolDestroy(void)
{
    pool_requirePool();
    while (g_pool) {
        // next is read before the header holding it is freed.
        PoolBlock* next = g_pool->next;
        free(g_pool);
        g_pool = next;
    }
}
