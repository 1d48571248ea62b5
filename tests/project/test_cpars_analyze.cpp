// The project's analysis run: progress, cancelling, the source set and the
// database it leaves.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/kdbr.h"
#include "foundation/version.h"
#include "project/cpars.h"
#include "support/projtest.h"

namespace {

// One entry for each progress call of a run, with the texts copied so that they can be checked
// after the run has ended.
struct Seen {
    std::string file;     // "" when none was published
    std::string message;  // "" when none was published
    float fraction;
};

// The progress callback takes no arguments, so what it records and when it cancels have to pass
// through these globals.
std::vector<Seen> seen;
std::string cancelAtMessage;
// Cancels at the cancelAtFileCall-th call that publishes cancelAtFile.
std::string cancelAtFile;
int cancelAtFileCall = 0;

// The progress callback handed to cparsAnalyze. It polls the status as a user interface would and
// returns nonzero to cancel the run.
int record()
{
    int status = -1;
    const char* file = nullptr;
    const char* message = nullptr;
    float fraction = -1;
    cparsAnalyzeStatusGet(&status, &file, &message, &fraction);
    EXPECT_EQ(status, CPARS_STATUS_RUNNING);
    seen.push_back({file ? file : "", message ? message : "", fraction});
    // Handed out once: a second look finds nothing.
    cparsAnalyzeStatusGet(nullptr, &file, &message, nullptr);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(message, nullptr);
    // The countdown moves only on calls that publish cancelAtFile, thanks to the order of the
    // conditions. With a start value of 2, the first such call leaves 1 and goes on, and the
    // second reaches 0 and cancels. A test must set the counter again before another run.
    if (!cancelAtFile.empty() && seen.back().file == cancelAtFile && --cancelAtFileCall == 0) return 1;
    return !cancelAtMessage.empty() && seen.back().message == cancelAtMessage;
}

// Asks for the status alone; the outputs that are not wanted are passed as null.
int statusNow()
{
    int status = -1;
    cparsAnalyzeStatusGet(&status, nullptr, nullptr, nullptr);
    return status;
}

class CparsAnalyze : public ::testing::Test {
protected:
    void SetUp() override
    {
        cparsInit(versionText());
        cparsProjectClose();
        // The globals outlive a test, so a cancel request left by an earlier one would stop the
        // next run if it were not cleared here.
        seen.clear();
        cancelAtMessage.clear();
        cancelAtFile.clear();
        cancelAtFileCall = 0;
        writeFile(dir.file("a.c"), "int a(void) { return 1; }\n");
        writeFile(dir.file("b.c"), "int a(void);\nint b(void) { return a(); }\n");
        writeFile(dir.file("c.c"), "int c;\n");
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the test body with the database still open. TearDown runs even
        // then, and releases the reader before dir removes the folder.
        kdbrReset();
        cparsProjectClose();
    }
    bool inDatabase(const std::string& db, const std::string& file)
    {
        // The reader works on one current database, so this must not be called while a test has
        // its own open: the reset would close it. A database that cannot be opened also gives
        // false, so a check for absence needs a positive one beside it.
        if (kdbrSetInput(db.c_str()) != KDBR_OK) return false;
        bool found = kdbrFileLookup(file.c_str()) != nullptr;
        kdbrReset();
        return found;
    }
    ScratchDir dir;
};

TEST_F(CparsAnalyze, RunAnnouncesEveryFileOnceInPathOrder)
{
    // The sources are out of order, a.c is named twice, and the database has no extension. The run
    // must sort them, drop the duplicate and write p.kdb.
    writeFile(dir.file("p.kdc"), "Sources:c.c\nSources:a.c\nSources:b.c\nSources:a.c\n"
                                 "DbFilename:p\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 0);
    std::vector<std::string> messages;
    // Most progress calls carry no message, so picking out the non-empty ones leaves one
    // announcement per file.
    for (const Seen& s : seen)
        if (!s.message.empty()) messages.push_back(s.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Analyze a.c", "Analyze b.c", "Analyze c.c"}));
    ASSERT_FALSE(seen.empty());
    // The first call already publishes a file, by its full path, although the message names it as
    // the project does.
    EXPECT_EQ(seen.front().file, dir.path() + "/a.c");
    EXPECT_EQ(seen.front().fraction, 0.0f);
    for (const Seen& s : seen) {
        EXPECT_GE(s.fraction, 0.0f);
        EXPECT_LE(s.fraction, 1.0f);
    }
    std::string db = dir.file("p.kdb");
    for (const char* f : {"a.c", "b.c", "c.c"}) EXPECT_TRUE(inDatabase(db, dir.file(f))) << f;
}

TEST_F(CparsAnalyze, CancelKeepsTheFilesAnalysedSoFar)
{
    writeFile(dir.file("p.kdc"), "Sources:a.c\nSources:b.c\nSources:c.c\nDbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    // c.c is last in path order, so cancelling at its announcement leaves a.c and b.c finished and
    // c.c untouched.
    cancelAtMessage = "Analyze c.c";
    EXPECT_EQ(cparsAnalyze(record), -1);
    // The status polled during the run said running (record); after it, it
    // says how the run ended, until the next run.
    EXPECT_EQ(statusNow(), CPARS_STATUS_CANCELLED);
    EXPECT_EQ(statusNow(), CPARS_STATUS_CANCELLED);
    std::string db = dir.file("p.kdb");
    EXPECT_TRUE(inDatabase(db, dir.file("a.c")));
    EXPECT_TRUE(inDatabase(db, dir.file("b.c")));
    EXPECT_FALSE(inDatabase(db, dir.file("c.c")));
    // The next run starts afresh and completes.
    cancelAtMessage.clear();
    // The project is still open from before the cancelled run and needs no second open; a cancel
    // does not disturb its settings.
    EXPECT_EQ(cparsAnalyze(record), 0);
    EXPECT_EQ(statusNow(), CPARS_STATUS_DONE);
    EXPECT_TRUE(inDatabase(db, dir.file("c.c")));
}

// A cancelled run that analysed nothing, and a run whose project names no
// readable source, leave the previous database as it was; a cancelled run
// that analysed something leaves a whole database.
TEST_F(CparsAnalyze, ARunThatAnalysesNothingKeepsThePreviousDatabase)
{
    writeFile(dir.file("p.kdc"), "Sources:a.c\nSources:b.c\nDbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    ASSERT_EQ(cparsAnalyze(record), 0);
    std::string db = dir.file("p.kdb");
    std::string before = readFile(db);
    ASSERT_FALSE(before.empty());

    // a.c is the first file, so nothing has been analysed when the run stops, and the old database
    // must stay the same byte for byte.
    cancelAtMessage = "Analyze a.c";
    EXPECT_EQ(cparsAnalyze(record), -1);
    EXPECT_EQ(readFile(db), before);
    // One file later a.c is finished, so the database is replaced by a complete, undamaged one
    // that holds a.c but no longer b.c.
    cancelAtMessage = "Analyze b.c";
    EXPECT_EQ(cparsAnalyze(record), -1);
    ASSERT_EQ(kdbrSetInput(db.c_str()), KDBR_OK);
    EXPECT_EQ(kdbrDamageCount(), 0u);
    EXPECT_NE(kdbrFileLookup(dir.file("a.c").c_str()), nullptr);
    EXPECT_EQ(kdbrFileLookup(dir.file("b.c").c_str()), nullptr);
    kdbrReset();
    cancelAtMessage.clear();
    // A full run puts both files back, and its result becomes the new reference for the failing
    // runs below.
    ASSERT_EQ(cparsAnalyze(record), 0);
    before = readFile(db);

    writeFile(dir.file("none.kdc"), "DbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("none.kdc").c_str()), 0);
    // The results tell the causes apart: 3 means that the project names no source at all, and 4
    // that what it names, a source or a list file, cannot be read.
    EXPECT_EQ(cparsAnalyze(record), 3);
    EXPECT_EQ(readFile(db), before);
    writeFile(dir.file("gone.kdc"), "Sources:gone.c\nDbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("gone.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 4);
    EXPECT_EQ(readFile(db), before);
    writeFile(dir.file("list.kdc"), "SourceListfile:gone.lst\nDbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("list.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 4);
    EXPECT_EQ(readFile(db), before);
}

TEST_F(CparsAnalyze, CancelWhileAFileIsRead)
{
    std::string big;
    for (int i = 0; i < 2500; ++i) big += "int v" + std::to_string(i) + ";\n";
    writeFile(dir.file("b.c"), big);
    writeFile(dir.file("p.kdc"), "Sources:a.c\nSources:b.c\nSources:c.c\nDbFilename:p.kdb\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    std::string db = dir.file("p.kdb");

    // At the opening (after the announcement): the file is left unread.
    cancelAtFile = dir.file("b.c");
    cancelAtFileCall = 2;
    EXPECT_EQ(cparsAnalyze(record), -1);
    EXPECT_TRUE(inDatabase(db, dir.file("a.c")));
    EXPECT_FALSE(inDatabase(db, dir.file("b.c")));
    EXPECT_FALSE(inDatabase(db, dir.file("c.c")));

    // At line 1000: what was read so far is recorded, the rest of the run
    // is dropped.
    cancelAtFileCall = 3;
    EXPECT_EQ(cparsAnalyze(record), -1);
    std::set<std::string> names = entityNames(db);
    EXPECT_TRUE(names.count("v0"));
    EXPECT_FALSE(names.count("v2400"));
    EXPECT_FALSE(names.count("c"));
}

TEST_F(CparsAnalyze, ProjectSettingsReachTheRun)
{
    writeFile(dir.file("k.c"), "int new;\n");
    writeFile(dir.file("k.cpp"), "int class;\n");
    writeFile(dir.file("l.c"), "int f(int param) { int local = param; return local; }\n");
    // "new" and "class" are C++ keywords, so each becomes an entity only if its file is read as C.
    // By default the extension decides, Language:0 reads both files as C++, and Language:1 reads
    // both as C. The last case swaps the extension lists, so k.c turns into C++ and k.cpp into C.
    struct Case {
        const char* settings;
        bool newSeen;    // k.c read as C
        bool classSeen;  // k.cpp read as C
    } cases[] = {
        {"", true, false},
        {"Language:0\n", false, false},
        {"Language:1\n", true, true},
        {"LanguageExtC:cpp\nLanguageExtCpp:c\n", false, true},
    };
    std::string db = dir.file("p.kdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        writeFile(dir.file("p.kdc"), std::string("Sources:k.c\nSources:k.cpp\nDbFilename:p\n") + c.settings);
        ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
        // The callback may be null; the run then reports no progress and cannot be cancelled
        // through it.
        EXPECT_EQ(cparsAnalyze(nullptr), 0);
        std::set<std::string> names = entityNames(db);
        EXPECT_EQ(names.count("new"), c.newSeen ? 1u : 0u);
        EXPECT_EQ(names.count("class"), c.classSeen ? 1u : 0u);
    }

    // Local objects off: the local variable keeps no reference.
    for (const char* localobj : {"True", "False"}) {
        SCOPED_TRACE(localobj);
        writeFile(dir.file("p.kdc"), std::string("Sources:l.c\nDbFilename:p\nAnalyzeLocalobj:") + localobj + "\n");
        ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
        EXPECT_EQ(cparsAnalyze(nullptr), 0);
        ASSERT_EQ(kdbrSetInput(db.c_str()), KDBR_OK);
        // refs stays 0 both when "local" has no entity and when it has one without references, so
        // the False case accepts either.
        uint32_t n = 0, refs = 0;
        kdbrEntityCount(&n);
        for (uint32_t i = 1; i <= n; ++i) {
            KdbrEntity* e = kdbrEntityGet(i);
            if (kdbrEntityName(e) && std::string(kdbrEntityName(e)) == "local") {
                KdbrReferenceList* list = nullptr;
                kdbrReferenceList(e, &list, &refs);
                kdbrReferenceListFree(list);
            }
        }
        kdbrReset();
        EXPECT_EQ(refs != 0, std::string(localobj) == "True");
    }
}

TEST_F(CparsAnalyze, LineProgressEveryThousandLines)
{
    std::string big;
    for (int i = 0; i < 2500; ++i) big += "int v" + std::to_string(i) + ";\n";
    writeFile(dir.file("big.c"), big);
    writeFile(dir.file("p.kdc"), "Sources:big.c\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 0);
    // Announced once, then the opening and lines 1000 and 2000.
    int withFile = 0;
    for (const Seen& s : seen)
        if (s.file == dir.file("big.c")) ++withFile;
    EXPECT_EQ(withFile, 4);
}

TEST_F(CparsAnalyze, SourceListFileJoinsTheSet)
{
    // Paths are relative to the folder of the list, so ../a.c is the a.c that Sources already
    // names and counts once. The first word of a line is taken, and lines starting with # or ! and
    // blank ones are skipped, which leaves a.c and c.c despite the CR LF ends.
    writeFile(dir.file("sub/list.txt"), "../a.c other\r\n# ../b.c\r\n!x.c\r\n  \r\n../c.c\r\n");
    writeFile(dir.file("p.kdc"), "Sources:a.c\nSourceListfile:sub/list.txt\nDbFilename:p\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 0);
    std::vector<std::string> messages;
    for (const Seen& s : seen)
        if (!s.message.empty()) messages.push_back(s.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Analyze a.c", "Analyze c.c"}));
}

TEST_F(CparsAnalyze, DatabaseThatCannotBeCreatedFailsTheRun)
{
    // a.c is a regular file, so no folder can be made below it and the database cannot be created,
    // whatever rights the user has.
    writeFile(dir.file("p.kdc"), "Sources:a.c\nDbFilename:a.c/folder/p\n");
    ASSERT_EQ(cparsProjectOpen(dir.file("p.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 1);
    EXPECT_EQ(statusNow(), CPARS_STATUS_FAILED);
    // The failure comes before the first progress call, so a caller learns of it from the result
    // and the status alone.
    EXPECT_TRUE(seen.empty());
}

// The line of the first occurrence of text in a file (1-based), 0 if none.
uint32_t lineOf(const std::string& path, const std::string& text)
{
    std::istringstream in(readFile(path));
    std::string line;
    for (uint32_t n = 1; std::getline(in, line); ++n)
        if (line.find(text) != std::string::npos) return n;
    return 0;
}

TEST_F(CparsAnalyze, SampleProjectWithItsCompilerDefinition)
{
    // The run writes its database next to the project file, so it works on a copy and leaves the
    // source tree unchanged.
    ASSERT_EQ(system(("cp -r '" KENWISE_SOURCE_DIR "/sample' '" + dir.path() + "/s'").c_str()), 0);
    // A database copied along with the sample is removed first, so the checks below cannot pass on
    // an older result.
    testfs::removeTree(dir.path() + "/s/sample.kdb");
    std::string root = dir.path() + "/s";
    ASSERT_EQ(cparsProjectOpen((root + "/sample.kdc").c_str()), 0);
    EXPECT_EQ(cparsAnalyze(record), 0);
    ASSERT_EQ(kdbrSetInput((root + "/sample.kdb").c_str()), KDBR_OK);
    std::set<std::string> names;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i)
        if (const char* name = kdbrEntityName(kdbrEntityGet(i))) names.insert(name);
    // Source files are entities as well, which is why main.c is looked up in the same set as the
    // names declared in the code.
    for (const char* want : {"main.c", "util.c", "app.cpp", "rect_area", "rect_make", "log_message", "Shape",
                             "Rectangle", "Square", "point", "rect_t"})
        EXPECT_TRUE(names.count(want)) << want;
    // The GNU definition named by the project is applied: its branch is the
    // active one.
    KdbrEntity* util = kdbrFileLookup((root + "/src/util.c").c_str());
    ASSERT_NE(util, nullptr);
    // The lines are found by the text they contain, quotes included, so the sample can be edited
    // without changing numbers here.
    uint32_t linux = lineOf(root + "/src/util.c", "\"GNU/Linux\"");
    uint32_t other = lineOf(root + "/src/util.c", "\"elsewhere\"");
    ASSERT_NE(linux, 0u);
    EXPECT_EQ(kdbrLineActive(util, linux), 1);
    EXPECT_EQ(kdbrLineActive(util, other), 0);
    kdbrReset();
}

}  // namespace
