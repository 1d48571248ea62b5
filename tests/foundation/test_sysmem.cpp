#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/debug.h"
#include "foundation/support/isolate.h"
#include "foundation/sysmem.h"

namespace {

using kwtest::expectAbort;
using kwtest::runAlone;
using kwtest::setSwitches;

struct Stats {
    int A, F, R, MA, CA, RA, RF;
};

Stats readStats()
{
    testing::internal::CaptureStdout();
    sysmemPrintStats();
    std::string line = testing::internal::GetCapturedStdout();
    Stats s{};
    int n = sscanf(line.c_str(), "MEM: A=%d F=%d R=%d  MA=%d CA=%d  RA=%d RF=%d\n", &s.A, &s.F, &s.R, &s.MA, &s.CA,
                   &s.RA, &s.RF);
    EXPECT_EQ(n, 7) << line;
    return s;
}

char* alloc(size_t n) { return static_cast<char*>(sysmemAlloc(n)); }

TEST(Sysmem, ResizeKeepsTheBlockWithinItsClass)
{
    Stats s0 = readStats();
    char* p = alloc(10);
    memcpy(p, "0123456789", 10);
    EXPECT_EQ(sysmemRealloc(p, 20), p);  // both class 2
    char* r = static_cast<char*>(sysmemRealloc(p, 30));
    EXPECT_NE(r, p);
    EXPECT_EQ(memcmp(r, "0123456789", 10), 0);
    Stats s1 = readStats();
    EXPECT_EQ(s1.A - s0.A, 1);  // the move is one reallocation
    EXPECT_EQ(s1.F - s0.F, 0);
    EXPECT_EQ(s1.R - s0.R, 2);
    EXPECT_EQ(s1.CA - s0.CA, 30);
    EXPECT_EQ(s1.RA - s0.RA, 48);
    sysmemFree(r, 0);
    Stats s2 = readStats();
    EXPECT_EQ(s2.F - s0.F, 1);
    EXPECT_EQ(s2.CA, s0.CA);
    EXPECT_EQ(s2.RA, s0.RA);
}

TEST(Sysmem, FreedBlocksAreReusedByClass)
{
    char* p = alloc(10);
    sysmemFree(p, 0);
    EXPECT_EQ(alloc(12), p);  // class 2 again
    sysmemFree(p, 0);
    char* q = alloc(30);  // class 3 does not take it
    EXPECT_NE(q, p);
    sysmemFree(q, 0);
}

TEST(Sysmem, LargeBlocksGoToThePlatform)
{
    Stats s0 = readStats();
    char* big = alloc(4089);  // class 257
    memset(big, 1, 4089);
    char* top = alloc(4088);  // class 256, the largest recycled
    Stats s1 = readStats();
    EXPECT_EQ(s1.RA - s0.RA, 257 * 16 + 256 * 16);
    sysmemFree(big, 0);
    sysmemFree(top, 0);
    Stats s2 = readStats();
    EXPECT_EQ(s2.RA, s0.RA);
    EXPECT_EQ(s2.RF - s1.RF, 256 * 16);  // only the recycled one is kept
    // Growing out of the recycled range moves the block to the platform.
    char* g = alloc(100);
    memset(g, 7, 100);
    g = static_cast<char*>(sysmemRealloc(g, 10000));
    EXPECT_EQ(g[99], 7);
    sysmemFree(g, 0);
}

TEST(Sysmem, ArenaLeftoversServeTheirClass)
{
    runAlone([] {
        // Sixteen blocks of 4096 bytes use the first arena up to its end: no
        // empty leftover may be kept.
        for (int i = 0; i < 16; ++i) alloc(4088);
        char* first = alloc(8);
        Stats s = readStats();
        ICHECK(s.RF == 0);
        // Fill the second arena up to 4080 bytes: the next 4096-byte block needs
        // a third arena and the 4080 left over go to class 255.
        for (int i = 0; i < 15; ++i) alloc(4088);
        char* last = alloc(4088);
        s = readStats();
        ICHECK(s.RF == 4080);
        char* reused = alloc(4072);  // class 255
        ICHECK(reused == first + 16 + 15 * 4096);
        ICHECK(readStats().RF == 0);
        (void)last;
    });
}

TEST(Sysmem, FreecheckKeepsAMarkerAndConsistentCounters)
{
    runAlone([] {
        setSwitches({"-debug", "mem:freecheck"});
        Stats s0 = readStats();
        char* p = alloc(10);  // class 2: 32 bytes
        sysmemFree(p, 0);
        Stats s1 = readStats();
        ICHECK(s1.RA == s0.RA);
        ICHECK(s1.RF - s0.RF == 16);  // only the part behind the marker is free
        char* q = alloc(1);           // class 1 takes that part
        ICHECK(q == p + 16);
        ICHECK(readStats().RF == s0.RF);
        sysmemFree(q, 0);  // a class-1 block stays out of every list
        ICHECK(readStats().RF == s0.RF);
        char* big = alloc(5000);
        sysmemFree(big, 0);
        ICHECK(readStats().RF == s0.RF);
    });
}

TEST(SysmemDeath, DuplicateFree)
{
    expectAbort(
        [] {
            char* p = alloc(10);
            sysmemFree(p, 0);
            sysmemFree(p, 0);
        },
        "Fatal Error: detected duplicate free of x[0-9A-F]+");
}

TEST(SysmemDeath, DuplicateFreeAfterReuseUnderFreecheck)
{
    expectAbort(
        [] {
            setSwitches({"-debug", "mem:freecheck"});
            char* p = alloc(40);
            sysmemFree(p, 0);
            char* q = alloc(30);  // class 3 takes the part behind the marker
            memset(q, 0x5A, 30);
            sysmemFree(p, 0);
        },
        "Fatal Error: detected duplicate free of x[0-9A-F]+");
    expectAbort(
        [] {
            setSwitches({"-debug", "mem:freecheck"});
            char* p = alloc(6000);
            sysmemFree(p, 0);
            sysmemFree(p, 0);
        },
        "detected duplicate free");
}

TEST(SysmemDeath, ForeignBlocks)
{
    expectAbort(
        [] {
            char* p = static_cast<char*>(malloc(64));
            memset(p, 0, 64);
            sysmemFree(p, 0);
        },
        "Fatal Error: detected unallocated or corrupted free of x[0-9A-F]+");
    runAlone([] {
        char* p = static_cast<char*>(malloc(64));
        memset(p, 0, 64);
        sysmemFree(p, 1);  // handed to the platform
    });
}

TEST(SysmemDeath, ReallocOfBadBlocks)
{
    expectAbort(
        [] {
            char* p = alloc(10);
            sysmemFree(p, 0);
            sysmemRealloc(p, 100);
        },
        "Fatal Error: detected realloc of freed item x[0-9A-F]+");
    expectAbort(
        [] {
            char* p = static_cast<char*>(calloc(1, 64));
            sysmemRealloc(p + 16, 100);
        },
        "Fatal Error: detected realloc of unallocated or corrupted item x");
}

TEST(Sysmem, RequestsBeyondTheSizeWordFail)
{
    Stats s0 = readStats();
    EXPECT_EQ(sysmemAlloc(size_t(1) << 33), nullptr);
    char* p = alloc(10);
    EXPECT_EQ(sysmemRealloc(p, size_t(1) << 33), nullptr);
    sysmemFree(p, 0);  // still valid after the failed resize
    Stats s1 = readStats();
    EXPECT_EQ(s1.A - s0.A, 1);
    EXPECT_EQ(s1.F - s0.F, 1);
    EXPECT_EQ(s1.CA, s0.CA);
}

}  // namespace
