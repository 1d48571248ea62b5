#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "foundation/pool.h"
#include "foundation/support/isolate.h"

namespace {

using kwtest::expectAbort;

TEST(Pool, BumpAllocationFromTheEnd)
{
    poolCreate();
    char* a = static_cast<char*>(poolAlloc(3));
    char* b = static_cast<char*>(poolAlloc(8));
    // Each block fills from its end towards its header.
    EXPECT_EQ(b + 8, a);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % alignof(void*), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(void*), 0u);
    char* s = poolStr("pooled");
    EXPECT_STREQ(s, "pooled");
    EXPECT_EQ(poolStr(nullptr), nullptr);

    // Requests beyond one block: a larger block joins the chain, and small
    // requests still find room in the first block.
    char* big = static_cast<char*>(poolAlloc(200000));
    memset(big, 1, 200000);
    char* more = static_cast<char*>(poolAlloc(16));
    EXPECT_LT(more, s);  // from the first block, below the earlier requests
    EXPECT_GT(more, s - 65536);
    std::set<char*> seen;
    for (int i = 0; i < 10000; ++i) {
        char* p = static_cast<char*>(poolAlloc(24));
        memset(p, 2, 24);
        EXPECT_TRUE(seen.insert(p).second);
    }
    EXPECT_STREQ(s, "pooled");
    poolDestroy();
    // A new pool may be made once the old one is gone.
    poolCreate();
    poolDestroy();
}

TEST(PoolDeath, MisuseIsAnInternalError)
{
    expectAbort([] { poolAlloc(4); }, "Internal Error: No current allocated Block");
    expectAbort([] { poolDestroy(); }, "Internal Error: No current allocated Block");
    expectAbort(
        [] {
            poolCreate();
            poolCreate();
        },
        "Internal Error: Duplicate Block creation");
}

}  // namespace
