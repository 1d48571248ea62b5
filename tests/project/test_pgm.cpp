// The run driver as its two front ends use it: what a run records for the
// settings given to it, and what it drops.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "analyzer/pgm.h"
#include "database/kdbr.h"
#include "foundation/qmshome.h"
#include "project/comp.h"
#include "support/projtest.h"

namespace {

// Long name and number of references of the first entity called name; ""
// and 0 when there is none.
std::pair<std::string, uint32_t> entityOf(const std::string& db, const char* name)
{
    // Reads through the one global reader, so a failed open returns the empty pair before anything
    // needs resetting. Entity ids run from 1 to the count, both included.
    std::pair<std::string, uint32_t> out("", 0);
    if (kdbrSetInput(db.c_str()) != KDBR_OK) return out;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        const char* en = kdbrEntityName(e);
        // Entities without a name are passed over here, as building a std::string from null would
        // be undefined.
        if (!en || std::string(en) != name) continue;
        const char* ln = kdbrEntityLongname(e);
        out.first = ln ? ln : "";
        KdbrReferenceList* list = nullptr;
        // Only the count is wanted. It lands straight in the result and the list is freed at once.
        kdbrReferenceList(e, &list, &out.second);
        kdbrReferenceListFree(list);
        break;
    }
    // The loop leaves by break, not return, so that a hit also reaches this reset.
    kdbrReset();
    return out;
}

// Kept outside the fixture because onProgress is a plain function with no object to write to.
// SetUp empties it before each test.
std::vector<std::string> progressSeen;

int onProgress(const char* path)
{
    progressSeen.push_back(path ? path : "");
    return 0;
}

class Pgm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gtest builds a new fixture object for each test, so a static flag keeps the driver's
        // start-up to once per process.
        static bool started = false;
        if (!started) {
            pgmInit();
            pgmSetCompilerApply(compApply);
        }
        started = true;
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        savedCwd_ = cwd;
        const char* home = nullptr;
        qmshomeGet(&home);
        // A home that reads as null is kept as "", and TearDown hands that back to qmshomeSet.
        savedHome_ = home ? home : "";
        progressSeen.clear();
        pgmReset();
    }
    void TearDown() override
    {
        pgmReset();
        qmshomeSet(savedHome_.c_str());
        // The fixture's members are destroyed after TearDown, so the working directory moves out
        // of the scratch folder while dir still exists.
        EXPECT_EQ(chdir(savedCwd_.c_str()), 0);
    }
    // One whole run over the files, into db (or nothing with an empty db),
    // through the run sequence the front ends use; settings() fills in the
    // run's settings as a front end does.
    template <typename Settings>
    void run(const std::string& db, const std::vector<std::string>& files, Settings settings, unsigned step = 0)
    {
        pgmReset();
        PgmRunSetup s;
        // Points into the caller's string, which outlives the pgmRun call below.
        s.output = db.empty() ? nullptr : db.c_str();
        s.step = step;
        s.progress = step ? onProgress : nullptr;
        s.collect = [&files](std::vector<std::string>& out) { out = files; };
        // Called after the defaults above are filled in, so a test can override any of them.
        settings(s);
        PgmRunResult r;
        // A failed ASSERT returns from run() only. The calling test goes on to its own checks.
        ASSERT_EQ(pgmRun(s, &r), 0);
        EXPECT_EQ(r.end, 0);
        EXPECT_EQ(r.files, files.size());
    }
    void run(const std::string& db, const std::vector<std::string>& files)
    {
        run(db, files, [](PgmRunSetup&) {});
    }
    ScratchDir dir;
    std::string savedCwd_;
    std::string savedHome_;
};

TEST_F(Pgm, SettingsGivenBeforeTheRunBeginsAreDropped)
{
    writeFile(dir.file("inc/h.h"), "#define HAVE_H 1\n");
    writeFile(dir.file("src/a.c"), "#include \"h.h\"\n#ifdef HAVE_H\nint h_found;\n#endif\n"
                                   "#ifdef EARLY\nint early_on;\n#endif\n");
    std::string a = dir.file("src/a.c");
    std::string db = dir.file("a.kdb");

    // Driven call by call instead of through run(), because the settings must come before
    // pgmBegin. The output is also set before it and must survive, or the database read below
    // would be empty.
    pgmReset();
    pgmMacroDefine("EARLY");
    pgmIncludePath(dir.file("inc").c_str());
    ASSERT_EQ(pgmSetOutput(db.c_str()), 0);
    pgmBegin(0, nullptr);
    pgmAddFile(a.c_str());
    pgmAnalyze(a.c_str());
    EXPECT_EQ(pgmEnd(), 0);
    std::set<std::string> names = entityNames(db);
    // Without this check an empty or unreadable database would pass the two negative checks that
    // follow.
    EXPECT_FALSE(names.empty());
    EXPECT_FALSE(names.count("early_on"));
    EXPECT_FALSE(names.count("h_found"));

    // The same settings inside the run take effect.
    run(db, {a}, [&](PgmRunSetup& s) {
        s.macros = {"EARLY"};
        s.includes = {dir.file("inc")};
    });
    names = entityNames(db);
    EXPECT_TRUE(names.count("early_on"));
    EXPECT_TRUE(names.count("h_found"));
}

TEST_F(Pgm, RelativeIncludeFolderIsTakenFromTheCurrentDirectory)
{
    writeFile(dir.file("inc2/h.h"), "#define HAVE_H 1\n");
    writeFile(dir.file("src/a.c"), "#include \"h.h\"\n#ifdef HAVE_H\nint h_found;\n#endif\n");
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    std::string db = dir.file("a.kdb");
    // No inc folder is created in this test, so the file system could not follow "./inc/../inc2".
    // The header is found only if ".." is folded in the text of the path, giving inc2 under the
    // current directory.
    run(db, {dir.file("src/a.c")}, [](PgmRunSetup& s) { s.includes = {"./inc/../inc2"}; });
    EXPECT_TRUE(entityNames(db).count("h_found"));
    // The header is known by its normalised absolute path.
    EXPECT_EQ(entityOf(db, "h.h").first, dir.file("inc2/h.h"));
}

TEST_F(Pgm, NoOutputWritesNothing)
{
    writeFile(dir.file("a.c"), "int a;\n");
    run("", {dir.file("a.c")});
    // These are the names an output would get if it were derived from the source file or from an
    // empty base name.
    EXPECT_NE(access(dir.file("a.kdb").c_str(), F_OK), 0);
    EXPECT_NE(access(dir.file(".kdb").c_str(), F_OK), 0);
}

TEST_F(Pgm, ProgressAtTheOpeningAndEveryStepLines)
{
    std::string text;
    for (int i = 0; i < 2500; ++i) text += "int v" + std::to_string(i) + ";\n";
    writeFile(dir.file("big.c"), text);
    writeFile(dir.file("small.c"), "int s;\n");
    run(
        "", {dir.file("big.c"), dir.file("small.c")}, [](PgmRunSetup&) {}, 1000);
    EXPECT_EQ(progressSeen,
              (std::vector<std::string>{dir.file("big.c"), dir.file("big.c"), dir.file("big.c"), dir.file("small.c")}));
}

TEST_F(Pgm, RecorderOptionsAreBackOnAfterAReset)
{
    writeFile(dir.file("a.c"), "int f(int param) { int local = param; return local; }\n");
    std::string db = dir.file("a.kdb");
    run(db, {dir.file("a.c")}, [](PgmRunSetup& s) {
        s.localobjDefine = 0;
        s.localobjRef = 0;
    });
    // entityOf also gives 0 for an entity that is not there, so this holds whether local was left
    // out or merely has no references. The param check shows that the database was written and
    // parameters are still recorded.
    EXPECT_EQ(entityOf(db, "local").second, 0u);
    EXPECT_NE(entityOf(db, "param").second, 0u);
    // No settings are given this time. The reset at the start of run() has to bring both options
    // back.
    run(db, {dir.file("a.c")});
    EXPECT_NE(entityOf(db, "local").second, 0u);
}

TEST_F(Pgm, CompilerDefinitionOfTheRun)
{
    std::string folder = dir.file("home/conf/kenwise/compilers/");
    writeFile(folder + "1.cfg", "Compiler:First\nMacro:FROM_FIRST\nMacro:SHARED=1\n");
    writeFile(folder + "2.cfg", "Compiler:Second\nMacro:FROM_SECOND\nMacro:SHARED=2\n");
    writeFile(folder + "3.cfg", "Compiler:Second\nMacro:FROM_THIRD\n");
    // The definitions are looked up below this home folder, so it must be set before the runs.
    // TearDown restores the former one.
    qmshomeSet(dir.file("home").c_str());
    writeFile(dir.file("a.c"), "#ifdef FROM_FIRST\nint first_on;\n#endif\n"
                               "#ifdef FROM_SECOND\nint second_on;\n#endif\n"
                               "#ifdef FROM_THIRD\nint third_on;\n#endif\n"
                               "#if SHARED == 2\nint shared_2;\n#endif\n");
    std::string db = dir.file("a.kdb");
    const std::vector<std::string> files = {dir.file("a.c")};

    run(db, files, [](PgmRunSetup& s) {
        s.setCompiler = true;
        s.compiler = "First";
    });
    std::set<std::string> names = entityNames(db);
    EXPECT_TRUE(names.count("first_on"));
    EXPECT_FALSE(names.count("second_on"));

    // Of two definitions with one name the first in the folder counts, and
    // a later run sees the macros of its own compiler only.
    run(db, files, [](PgmRunSetup& s) {
        s.setCompiler = true;
        s.compiler = "Second";
    });
    names = entityNames(db);
    EXPECT_FALSE(names.count("first_on"));
    EXPECT_TRUE(names.count("second_on"));
    EXPECT_FALSE(names.count("third_on"));
    // SHARED is 1 in the first definition and 2 in the second, so this fails if the value from the
    // earlier run lingers.
    EXPECT_TRUE(names.count("shared_2"));

    // Names compare with letter case: nothing is applied.
    run(db, files, [](PgmRunSetup& s) {
        s.setCompiler = true;
        s.compiler = "first";
    });
    names = entityNames(db);
    EXPECT_FALSE(names.count("first_on"));
    EXPECT_FALSE(names.count("second_on"));
}

}  // namespace
