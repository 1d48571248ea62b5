// kendiag -entity NAME where several entities bear the name: the one drawn
// and the others (kind and file) are named on standard error, and -file
// chooses by the file's full path or its last parts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/kenctest.h"

namespace {

class KendiagEntity : public ::testing::Test {
protected:
    void SetUp() override
    {
        spit(dir.file("src/a.c"), "static int helper(void) { return 1; }\nint a(void) { return helper(); }\n");
        spit(dir.file("lib/b.c"), "static int helper(void) { return 2; }\nint b(void) { return helper(); }\n");
        RunResult r = runProgram("kenc", {"-q", "-db", "two", "src/a.c", "lib/b.c"}, dir.path());
        ASSERT_EQ(r.status, 0) << r.out;
        // kendiag's view configuration reader keeps blocks to the end of the
        // program, which the leak checker would count against the exit status.
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    }
    RunResult diag(std::vector<std::string> extra, std::string* err)
    {
        std::vector<std::string> args = {"-db", "two.kdb", "-entity", "helper", "-view", "XRef"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgramErr("kendiag", args, dir.path(), err);
    }
    TempDir dir;
};

TEST_F(KendiagEntity, SaysWhichOfSeveralItDrawsAndFileChooses)
{
    std::string err;
    RunResult first = diag({}, &err);
    ASSERT_EQ(first.status, 0) << err;
    std::string a = dir.file("src/a.c"), b = dir.file("lib/b.c");
    EXPECT_NE(err.find("2 entities named 'helper'; drawing the "), std::string::npos) << err;
    // The drawn one and the other are each named once, with kind and file.
    size_t drawnA = err.find("Static Function helper(void) in " + a);
    size_t drawnB = err.find("Static Function helper(void) in " + b);
    ASSERT_NE(drawnA, std::string::npos) << err;
    ASSERT_NE(drawnB, std::string::npos) << err;
    EXPECT_NE(err.find("choose with -file PATH"), std::string::npos) << err;

    // The other one by a tail of its path, then by its full path: a listing
    // of its own (it calls nothing; it is called by b).
    bool drewA = drawnA < drawnB;
    std::string other = drewA ? "lib/b.c" : "src/a.c";
    RunResult chosen = diag({"-file", other}, &err);
    ASSERT_EQ(chosen.status, 0) << err;
    EXPECT_NE(err.find("drawing the Static Function helper(void) in " + dir.file(other)), std::string::npos) << err;
    EXPECT_NE(chosen.out, first.out);
    EXPECT_NE(chosen.out.find(drewA ? "b" : "a"), std::string::npos) << chosen.out;
    EXPECT_EQ(diag({"-file", dir.file(other)}, &err).out, chosen.out);

    // A tail must start at a folder boundary; a file with no such entity fails
    // and lists those there are; -file without a value or without -entity fails.
    RunResult none = diag({"-file", "b/b.c"}, &err);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(err.find("no entity named 'helper' in 'b/b.c'; there are:\n"), std::string::npos) << err;
    EXPECT_NE(err.find("  Static Function helper(void) in " + b + "\n"), std::string::npos) << err;
    EXPECT_EQ(diag({"-file"}, &err).status, 1);
    EXPECT_EQ(runProgramErr("kendiag", {"-db", "two.kdb", "-file", "src/a.c"}, dir.path(), &err).status, 1);
    EXPECT_NE(err.find("-file goes with -entity"), std::string::npos) << err;
}

}  // namespace
