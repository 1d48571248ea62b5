/*
 * Checks which allocator serves the mem calls and what it reports: the platform, SYSMEM, or either
 * one's errors seen through verification mode. A typical test sets debug switches inside a
 * runAlone or expectAbort body before its first mem call, since that call settles the choice, and
 * the next body starts with the choice open again. Results come back as captured stdout for the
 * counters, as a trace file named through answerPrompt, or as the text of an abort. Addresses are
 * matched by pattern because they differ from run to run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/mem.h"
#include "foundation/support/isolate.h"
#include "foundation/sysmem.h"

// The platform allocator must answer an impossible request with null, as it
// does without the sanitizer, so that the out-of-memory report can be seen.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

using kwtest::answerPrompt;
using kwtest::expectAbort;
using kwtest::runAlone;
using kwtest::scratchPath;
using kwtest::setSwitches;
using kwtest::slurp;

// Returns an empty text when memStats prints nothing. Fetching the captured text also ends the
// capture, which matters because googletest allows just one stdout capture at a time.
std::string statsLine()
{
    testing::internal::CaptureStdout();
    memStats();
    return testing::internal::GetCapturedStdout();
}

// A newline at the end adds no empty entry, and a last line without one still counts, so the size
// is the number of lines written.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(MemBackend, StatsSwitchSelectsSysmem)
{
    runAlone([] {
        ICHECK(statsLine().empty());  // default: platform allocator, no counters
        void* p = memAlloc(10, "t");
        memFree(p, "t");
    });
    runAlone([] {
        setSwitches({"-DEBUG", "mem:stats"});
        // 10 bytes were asked for (MA, CA) but 32 were taken from the raw store (RA), as SYSMEM
        // rounds requests up.
        void* p = memAlloc(10, "t");
        ICHECK(statsLine() == "MEM: A=1 F=0 R=0  MA=10 CA=10  RA=32 RF=0\n");
        // MA peaks at 10 + 100 = 110. RF ends at 144, the 32 of the old block plus 112 for the new
        // one.
        p = memRealloc(p, 100, "t");
        memFree(p, "t");
        // The moved block is made before the old one goes: both were live at once.
        ICHECK(statsLine() == "MEM: A=1 F=1 R=1  MA=110 CA=0  RA=0 RF=144\n");
    });
    runAlone([] {
        setSwitches({"-debug", "mem:sysalloc=off"});
        // Four bytes count here, the three letters and the NUL, and they take up 16 raw bytes.
        char* s = memStr("abc", "t");
        memFree(s, "t");
        ICHECK(statsLine().empty());  // "stats" off: memStats prints nothing
        testing::internal::CaptureStdout();
        sysmemPrintStats();  // but the counters ran
        ICHECK(testing::internal::GetCapturedStdout() == "MEM: A=1 F=1 R=0  MA=4 CA=0  RA=0 RF=16\n");
    });
}

TEST(MemBackend, ChoiceIsFixedAtTheFirstCall)
{
    // Platform blocks stay with the platform when SYSMEM is switched on later.
    runAlone([] {
        void* p = memAlloc(10, "t");
        // The switches change while p is live. The later calls must still treat p as a platform
        // block, since SYSMEM never handed it out.
        setSwitches({"-debug", "mem:allocsys=off", "-debug", "mem:stats"});
        p = memRealloc(p, 50, "t");
        memFree(p, "t");
        memFree(memAlloc(10, "t"), "t");
    });
    // SYSMEM blocks stay with SYSMEM when the platform switch is turned on.
    runAlone([] {
        setSwitches({"-debug", "mem:stats"});
        // This call settles on SYSMEM, so the free below must reach it even though the switches
        // then say otherwise. The counters prove it: F=1, and all 32 raw bytes are back under RF.
        void* p = memAlloc(10, "t");
        setSwitches({"-debug", "mem:stats=off", "-debug", "mem:allocsys=on"});
        memFree(p, "t");
        testing::internal::CaptureStdout();
        sysmemPrintStats();
        ICHECK(testing::internal::GetCapturedStdout() == "MEM: A=1 F=1 R=0  MA=10 CA=0  RA=0 RF=32\n");
    });
    // Verification switched on later does not take over SYSMEM blocks.
    runAlone([] {
        setSwitches({"-debug", "mem:allocsys=off"});
        void* p = memAlloc(10, "t");
        setSwitches({"-debug", "mem:verify"});
        memFree(p, "t");
    });
}

TEST(MemBackend, TraceLines)
{
    const std::string out = scratchPath("mem_trace.txt");
    const std::string prompt = scratchPath("mem_trace_stdout.txt");
    remove(out.c_str());
    runAlone([&] {
        // The question for the file name goes to stdout, so stdout is sent to a file that can be
        // compared once the body has ended.
        ICHECK(freopen(prompt.c_str(), "w", stdout) != nullptr);
        answerPrompt(out);
        setSwitches({"-debug", "mem:trace"});
        // A request for zero bytes leaves no trace line, and neither does freeing null further
        // down; the tag "none" must not turn up in the file.
        ICHECK(memAlloc(0, "none") == nullptr);
        void* p = memAlloc(5, "tagA");
        char* s = memStr("hi", "tagB");
        char* n = memStrN("hello", 2, "tagC");
        char* l = memLong(-5, "tagD");
        char* u = memULong(7, "tagE");
        // Writes two lines: one for the string block, tagged memFloat, with size 4 for "1.5" and
        // its NUL, then one for the number with the caller's tag.
        char* f = memFloat(1.5, 1, "tagF");
        void* d = memDup("xyz", 3, nullptr);
        p = memRealloc(p, 100, nullptr);
        // Realloc of null is traced as ALLOC, and realloc to size zero as FREE, so neither gives a
        // REALLOC line.
        void* r = memRealloc(nullptr, 3, "tagG");
        ICHECK(memRealloc(r, 0, "tagH") == nullptr);
        memFree(nullptr, "none");
        for (void* b : {p, static_cast<void*>(s), static_cast<void*>(n), static_cast<void*>(l), static_cast<void*>(u),
                        static_cast<void*>(f), d})
            memFree(b, nullptr);
    });
    EXPECT_EQ(slurp(prompt), "Output File for MEM? ");
    std::vector<std::string> want = {
        R"(ALLOC:   x[0-9A-F]+ \(5\) -- tagA)",
        R"(ALLOC_STR: x[0-9A-F]+ \(3\) \[hi\] -- tagB)",
        R"(ALLOC_STR: x[0-9A-F]+ \(3\) \[he\] -- tagC)",
        R"(ALLOC_LONG: x[0-9A-F]+ \[-5\] -- tagD)",
        R"(ALLOC_ULONG: x[0-9A-F]+ \[7\] -- tagE)",
        R"(ALLOC_STR: x[0-9A-F]+ \(4\) \[1\.5\] -- memFloat)",
        R"(ALLOC_FLOAT: x[0-9A-F]+ \[1\.5\] -- tagF)",
        R"(ALLOC:   x[0-9A-F]+ \(3\) -- \?\?)",
        R"(REALLOC: x[0-9A-F]+ --> x[0-9A-F]+ \(100\) -- \?\?)",
        R"(ALLOC:   x[0-9A-F]+ \(3\) -- tagG)",
        R"(FREE:    x[0-9A-F]+ -- tagH)",
    };
    for (int i = 0; i < 7; ++i) want.push_back(R"(FREE:    x[0-9A-F]+ -- \?\?)");
    std::vector<std::string> got = lines(slurp(out));
    // Must stop the test on a mismatch, because the loop below indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size()) << slurp(out);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(std::regex_match(got[i], std::regex(want[i]))) << got[i];
}

TEST(MemBackend, SysmemTraceSharesTheStream)
{
    const std::string out = scratchPath("sysmem_trace.txt");
    remove(out.c_str());
    runAlone([&] {
        // One answer serves both traces: with mem:trace on as well, the SYSMEM lines land in the
        // same file as the MEM lines.
        answerPrompt(out);
        setSwitches({"-debug", "mem:trace", "-debug", "sysmem:trace", "-debug", "mem:allocsys=off"});
        // The first request makes SYSMEM fetch 65536 bytes from the system and cut 32 from them.
        // The block goes to freelist 2 when freed, and the 12-byte request, which falls in the
        // same class, takes it back and leaves that list empty.
        void* p = memAlloc(10, "t");
        memFree(p, "t");
        memFree(memAlloc(12, "t"), "t");
    });
    std::string text = slurp(out);
    EXPECT_NE(text.find("SYSMEM:  Alloc (65536) to SystemAlloc "), std::string::npos) << text;
    EXPECT_NE(text.find("SYSMEM:  Alloc (32) from SystemAlloc "), std::string::npos) << text;
    EXPECT_NE(text.find("SYSMEM:  Free to Freelist [2] "), std::string::npos) << text;
    EXPECT_TRUE(
        std::regex_search(text, std::regex(R"(SYSMEM:  Alloc from Freelist \[2\] [0-9A-F]+ -- next free is NULL)")))
        << text;
}

TEST(MemBackend, SysmemAsksForItsOwnStream)
{
    const std::string out = scratchPath("sysmem_own.txt");
    const std::string prompt = scratchPath("sysmem_own_stdout.txt");
    remove(out.c_str());
    runAlone([&] {
        ICHECK(freopen(prompt.c_str(), "w", stdout) != nullptr);
        answerPrompt(out);
        // mem:trace stays off here, so no MEM stream exists to share and the prompt names SYSMEM
        // instead.
        setSwitches({"-debug", "sysmem:trace", "-debug", "mem:allocsys=off"});
        // A large block bypasses the freelists: exactly 5008 bytes are fetched for it, and the
        // free returns them to the system. That makes three lines, with no 65536-byte chunk among
        // them.
        memFree(memAlloc(5000, "t"), "t");
    });
    EXPECT_EQ(slurp(prompt), "Output File for SYSMEM? ");
    std::vector<std::string> got = lines(slurp(out));
    ASSERT_EQ(got.size(), 3u) << slurp(out);
    EXPECT_TRUE(std::regex_match(got[0], std::regex("SYSMEM:  Alloc \\(5008\\) to SystemAlloc [0-9A-F]+"))) << got[0];
    EXPECT_TRUE(std::regex_match(got[1], std::regex("SYSMEM:  Alloc \\(5008\\) from SystemAlloc [0-9A-F]+"))) << got[1];
    EXPECT_TRUE(std::regex_match(got[2], std::regex("SYSMEM:  Free to system [0-9A-F]+"))) << got[2];
}

TEST(MemBackendDeath, UnopenableOutputFile)
{
    // The prompt and the error are expected back to back, which shows that the name was asked for
    // first and the failure to open it ended the process.
    expectAbort(
        [] {
            answerPrompt("/nonexistent-kenwise-dir/out.txt");
            setSwitches({"-debug", "mem:trace"});
            memAlloc(1, "t");
        },
        "Output File for MEM\\? Unable to open file '/nonexistent-kenwise-dir/out.txt' for MEM output");
    expectAbort(
        [] {
            answerPrompt("/nonexistent-kenwise-dir/out.txt");
            setSwitches({"-debug", "sysmem:trace", "-debug", "mem:allocsys=off"});
            memAlloc(1, "t");
        },
        "Output File for SYSMEM\\? Unable to open file '/nonexistent-kenwise-dir/out.txt' for SYSMEM output");
}

TEST(MemBackendDeath, OutOfMemory)
{
    // One pattern serves all three cases, so the platform, SYSMEM and realloc paths must give the
    // same report, followed by the counters.
    const char* regex = "Fatal Error: Out of memory\n  on memory request of [0-9]+ from bigtag\nMEM: A=";
    expectAbort([] { memAlloc(SIZE_MAX / 2, "bigtag"); }, regex);
    expectAbort(
        [] {
            setSwitches({"-debug", "mem:allocsys=off"});
            // 2 to the power 40 bytes is one tebibyte, asked for through SYSMEM rather than the
            // platform.
            memAlloc(size_t(1) << 40, "bigtag");
        },
        regex);
    expectAbort(
        [] {
            void* p = memAlloc(10, "t");
            memRealloc(p, SIZE_MAX / 2, "bigtag");
        },
        regex);
}

TEST(MemBackendDeath, DuplicateFreeUnderSysmem)
{
    expectAbort(
        [] {
            setSwitches({"-debug", "mem:allocsys=off"});
            void* p = memAlloc(10, "t");
            memFree(p, "t");
            // SYSMEM itself notices the second free; verification mode is off here and has its own
            // wording for this.
            memFree(p, "t");
        },
        "Fatal Error: detected duplicate free of x[0-9A-F]+");
    // memFreeForeign hands a platform block back to the platform.
    runAlone([] {
        setSwitches({"-debug", "mem:allocsys=off"});
        memFreeForeign(strdup("from elsewhere"), "t");
    });
}

// ---- verification mode ---------------------------------------------------

void verifyOn(const std::string& out)
{
    // The answer is set before the switches, so it is ready whenever verification asks for its
    // output file. SYSMEM is chosen as the allocator underneath.
    answerPrompt(out);
    setSwitches({"-debug", "mem:verify", "-debug", "mem:allocsys=off"});
}

TEST(MemVerify, SoundBlocksPassEveryCheck)
{
    const std::string out = scratchPath("verify_sound.txt");
    runAlone([&] {
        verifyOn(out);
        std::vector<char*> blocks;
        for (int i = 1; i <= 200; ++i) {
            char* p = static_cast<char*>(memAlloc(static_cast<size_t>(i), "t"));
            // Fills the block to its very last byte, so a guard placed even one byte too early
            // would be overwritten and reported.
            memset(p, 'a' + i % 26, static_cast<size_t>(i));
            blocks.push_back(p);
        }
        // Every third block grows to five times its size, for example blocks[3] from 4 to 20
        // bytes, and is filled again to its new end.
        for (int i = 0; i < 200; i += 3) {
            blocks[i] = static_cast<char*>(memRealloc(blocks[i], static_cast<size_t>(i + 1) * 5, "t"));
            memset(blocks[i], 'z', static_cast<size_t>(i + 1) * 5);
        }
        char* s = memStr("kept", "t");
        // Even places go first, then odd ones, so blocks are released from between live neighbours
        // and not simply in the order they were made.
        for (size_t i = 0; i < blocks.size(); i += 2) memFree(blocks[i], "t");
        for (size_t i = 1; i < blocks.size(); i += 2) memFree(blocks[i], "t");
        ICHECK(strcmp(s, "kept") == 0);
        memFree(s, "t");
    });
    EXPECT_EQ(slurp(out), "");
}

TEST(MemVerify, DamageEndsTheProcess)
{
    struct Case {
        const char* name;
        void (*run)();
        const char* line;
    } cases[] = {
        // Writing one byte past the end: the next call of any kind finds it.
        {"tail",
         [] {
             char* p = static_cast<char*>(memAlloc(10, "t"));
             p[10] = 'X';
             memAlloc(1, "t");
         },
         "MEM_VERIFY: corrupt tail for user allocation at x[0-9A-F]+"},
        {"head",
         [] {
             // The damage is in front of q, yet the call that must find it frees p: the check
             // covers other live blocks too, not just the one passed in.
             char* p = static_cast<char*>(memAlloc(10, "t"));
             char* q = static_cast<char*>(memAlloc(10, "t"));
             q[-1] = 'X';
             memFree(p, "t");
         },
         "MEM_VERIFY: corrupt head for user allocation at x[0-9A-F]+"},
        // The damaged block itself is being released: it is checked first.
        {"free",
         [] {
             char* p = static_cast<char*>(memAlloc(10, "t"));
             p[10] = 'X';
             memFree(p, "t");
         },
         "MEM_VERIFY: corrupt tail for user allocation at x[0-9A-F]+"},
        {"realloc",
         [] {
             char* p = static_cast<char*>(memAlloc(10, "t"));
             // Eight bytes before the data still count as the head, so the check must look further
             // back than the adjoining byte.
             p[-8] = 'X';
             memRealloc(p, 2000, "t");
         },
         "MEM_VERIFY: corrupt head for user allocation at x[0-9A-F]+"},
        {"duplicate",
         [] {
             // The message must come from verification, not from SYSMEM's own test for duplicates
             // beneath it.
             void* p = memAlloc(10, "t");
             memFree(p, "t");
             memFree(p, "t");
         },
         "MEM_VERIFY: unexpected \\(duplicate\\?\\) free of x[0-9A-F]+"},
        {"unknown realloc",
         [] {
             // p + 16 lies inside a live block but is not the start of one, so it is refused as
             // unknown.
             char* p = static_cast<char*>(memAlloc(40, "t"));
             memRealloc(p + 16, 80, "t");
         },
         "MEM_VERIFY: unexpected realloc of x[0-9A-F]+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = scratchPath(std::string("verify_") + c.name + ".txt");
        // A report left by an earlier run would match the pattern and hide a failure.
        remove(out.c_str());
        expectAbort(
            [&] {
                verifyOn(out);
                c.run();
            },
            "");
        // The report goes to the output file, which is why the abort text above is left open. The
        // whole file must match, so exactly one line may be written.
        EXPECT_TRUE(std::regex_match(slurp(out), std::regex(std::string(c.line) + "\n"))) << slurp(out);
    }
}

TEST(MemVerify, OutOfMemoryIsReported)
{
    const char* regex = "Fatal Error: Out of memory\n  on memory request of [0-9]+ from bigtag\nMEM: A=";
    const std::string out = scratchPath("verify_oom.txt");
    expectAbort(
        [&] {
            verifyOn(out);
            memAlloc(size_t(1) << 40, "bigtag");
        },
        regex);
    expectAbort(
        [&] {
            verifyOn(out);
            void* p = memAlloc(10, "t");
            // Close enough to SIZE_MAX that adding the guards would wrap round: with just 8 extra
            // bytes the sum becomes 3. Such a request has to be reported as out of memory, not
            // served with a tiny block.
            memRealloc(p, SIZE_MAX - 4, "bigtag");
        },
        regex);
}

}  // namespace
