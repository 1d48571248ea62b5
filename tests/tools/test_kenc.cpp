// The kenc program as a user runs it: options, messages, exit statuses and
// the files it writes, in command-line and project mode.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "database/kdbr.h"
#include "support/kenctest.h"

namespace {

const std::string kUsage = "kenc v1.2.6b\n"
                           "\n"
                           "usage:\n"
                           "  kenc [-db name] [-d macro] [-f listfile] [-i incdir] [-q] sources...\n"
                           "  kenc -kdc kdcfile [-kdb name] [-f listfile] [-q]\n"
                           "\n"
                           "  -db name         the database to write (name.kdb)\n"
                           "  -d macro         define a macro: NAME, NAME=value or NAME(a,b)=value\n"
                           "  -f listfile      also analyse the sources the file lists\n"
                           "  -i, -include dir an include folder (searched in the order given)\n"
                           "  -q               quiet: no progress lines\n"
                           "  -nolocalobjs     leave out references to local objects and parameters\n"
                           "  -noincludecache  read every header each time it is included\n"
                           "  -kdc kdcfile     analyse the project of the project file\n"
                           "  -kdb name        the database of a project file being created\n"
                           "  -h, -help        show this usage\n"
                           "\n";

RunResult kenc(const std::vector<std::string>& args, const std::string& cwd) { return runProgram("kenc", args, cwd); }

// Name and reference count of every entity of a database.
std::multiset<std::pair<std::string, uint32_t>> entities(const std::string& db)
{
    std::multiset<std::pair<std::string, uint32_t>> out;
    if (kdbrSetInput(db.c_str()) != KDBR_OK) return out;
    uint32_t n = 0;
    kdbrEntityCount(&n);
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        KdbrReferenceList* list = nullptr;
        uint32_t refs = 0;
        kdbrReferenceList(e, &list, &refs);
        kdbrReferenceListFree(list);
        out.insert({kdbrEntityName(e) ? kdbrEntityName(e) : "", refs});
    }
    kdbrReset();
    return out;
}

bool hasEntity(const std::multiset<std::pair<std::string, uint32_t>>& all, const std::string& name)
{
    for (const auto& e : all)
        if (e.first == name) return true;
    return false;
}

uint32_t refsOf(const std::multiset<std::pair<std::string, uint32_t>>& all, const std::string& name)
{
    for (const auto& e : all)
        if (e.first == name) return e.second;
    return 0;
}

class Kenc : public ::testing::Test {
protected:
    void SetUp() override
    {
        spit(dir.file("a.c"), "int a_value;\nint a(void) { return a_value; }\n");
        spit(dir.file("b.c"), "extern int a(void);\nint b(void) { return a() + 1; }\n");
        spit(dir.file("x.c"), "#define X 1\nint x(void) { return X; }\n");
    }
    TempDir dir;
};

TEST_F(Kenc, HelpAndUnknownOptions)
{
    for (const char* h : {"-h", "-help", "-HELP"}) {
        RunResult r = kenc({h}, dir.path());
        EXPECT_EQ(r.status, 0) << h;
        EXPECT_EQ(r.out, kUsage) << h;
    }
    RunResult r = kenc({"-x"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.err, "error: unrecognized option '-x'\n\n");
    // Debug-switch words are taken out before the options are read.
    r = kenc({"-DEBUG", "lex:trace=off", "-h"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kUsage);
}

// A command line that names nothing to analyse (an empty variable in a
// build script), or ends on an option that needs a value, is refused with
// what is missing, the usage and status 1; nothing is written.
TEST_F(Kenc, UsageErrorsSayWhatIsMissing)
{
    const std::string noSource =
        "Error: missing source file specification (name sources, -f listfile or -kdc kdcfile)\n\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, noSource},
        {{"-q"}, noSource},
        {{"-db", "out"}, noSource},
        {{"-q", "-d", "X=1", "-i", "inc", "-nolocalobjs"}, noSource},
        {{"-kdc"}, "Error: missing project file specification after -kdc\n\n"},
        {{"x.c", "-db"}, "Error: missing database file specification after -db\n\n"},
        {{"-kdc", "p.kdc", "-kdb"}, "Error: missing database file specification after -kdb\n\n"},
        {{"x.c", "-f"}, "Error: missing list file specification after -f\n\n"},
        {{"x.c", "-i"}, "Error: missing include directory specification after -i\n\n"},
        {{"x.c", "-include"}, "Error: missing include directory specification after -include\n\n"},
        {{"x.c", "-d"}, "Error: missing macro specification after -d\n\n"},
    };
    std::vector<std::string> before = testfs::listDir(dir.path());
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += " " + a;
        RunResult r = kenc(c.args, dir.path());
        EXPECT_EQ(r.status, 1) << shown;
        EXPECT_EQ(r.err, c.err) << shown;
        EXPECT_EQ(r.out, kUsage) << shown;
        EXPECT_EQ(testfs::listDir(dir.path()), before) << shown;
    }
}

TEST_F(Kenc, SourcesWithoutDatabaseWriteNothing)
{
    RunResult r = kenc({"a.c", "b.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze a.c\nAnalyze b.c\n");
    EXPECT_FALSE(fileExists(dir.file("a.kdb")));
    EXPECT_FALSE(fileExists(dir.file(".kdb")));
    // A path given twice is analysed twice; a missing file is skipped quietly.
    r = kenc({"a.c", "missing.c", "a.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze a.c\nAnalyze missing.c\nAnalyze a.c\n");
}

TEST_F(Kenc, DatabaseNameTakesTheKdbExtension)
{
    struct Case {
        std::vector<std::string> args;
        const char* db;
    } cases[] = {
        {{"-DB", "out", "x.c"}, "out.kdb"},
        {{"-db", "proj.db", "x.c"}, "proj.kdb"},
        {{"-db", "named.kdb", "-q", "x.c"}, "named.kdb"},
    };
    for (const Case& c : cases) {
        RunResult r = kenc(c.args, dir.path());
        EXPECT_EQ(r.status, 0) << c.db;
        EXPECT_TRUE(fileExists(dir.file(c.db))) << c.db;
    }
    EXPECT_FALSE(fileExists(dir.file("proj.db")));
}

// A missing folder on the way is made; one that cannot be made (a file
// stands in its way) is named.
TEST_F(Kenc, DatabaseThatCannotBeCreated)
{
    RunResult r = kenc({"-q", "-db", "new/folder/out", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fileExists(dir.file("new/folder/out.kdb")));
    r = kenc({"-db", "x.c/folder/out", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "Error: unable to create 'x.c/folder/out': cannot create folder \"x.c/folder\": Not a directory\n");
}

TEST_F(Kenc, ListFileFollowsTheCommandLineSources)
{
    std::string longName(300, 'n');
    spit(dir.file("src/" + longName + ".c"), "int n;\n");
    spit(dir.file("list.txt"), "  a.c  other words\r\n"
                               "# b.c\r\n"
                               "\t!c.c\r\n"
                               "   \t \r\n"
                               "\tb.c\r\n"
                               "src/" +
                                   longName + ".c");
    RunResult r = kenc({"-db", "out", "-f", "list.txt", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze x.c\nAnalyze a.c\nAnalyze b.c\nAnalyze " + longName + ".c\n");
    r = kenc({"-db", "out", "-q", "-f", "list.txt", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    // A list file that cannot be read adds nothing.
    r = kenc({"-f", "nolist.txt", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze x.c\n");
}

// A relative name inside a list is taken from the list's folder, as it is
// for a project's list, not from the current directory.
TEST_F(Kenc, ListFileNamesAreTakenFromItsFolder)
{
    spit(dir.file("lists/only_in_list.c"), "int from_list;\n");
    spit(dir.file("lists/l.txt"), "only_in_list.c\n");
    RunResult r = kenc({"-db", "out", "-f", "lists/l.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "Analyze only_in_list.c\n");
}

// A list made on the fly ("-f <(find ...)") arrives through a pipe and is
// read like a file, on the command line and through a project; a device or
// folder is no list and adds nothing.
TEST_F(Kenc, ListFileMayBeAPipeButNoDevice)
{
    testfs::FifoFeeder feeder;
    ASSERT_TRUE(feeder.start(dir.file("list.fifo"), "a.c\nb.c\n"));
    RunResult r = kenc({"-db", "out", "-f", "list.fifo", "x.c"}, dir.path());
    feeder.end();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze x.c\nAnalyze a.c\nAnalyze b.c\n");

    spit(dir.file("p.kdc"), "SourceListfile:list.fifo\nDbFilename:p\n");
    ASSERT_EQ(unlink(dir.file("list.fifo").c_str()), 0);
    ASSERT_TRUE(feeder.start(dir.file("list.fifo"), "b.c\n"));
    r = kenc({"-kdc", "p.kdc"}, dir.path());
    feeder.end();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir.file("b.c") + "\n");

    for (const char* list : {"/dev/null", "/dev/zero", "."}) {
        r = kenc({"-db", "out", "-f", list, "x.c"}, dir.path());
        EXPECT_EQ(r.status, 0) << list;
        EXPECT_EQ(r.out, "Analyze x.c\n") << list;
        spit(dir.file("d.kdc"), std::string("SourceListfile:") + list + "\nSources:x.c\nDbFilename:d\n");
        r = kenc({"-kdc", "d.kdc"}, dir.path());
        EXPECT_EQ(r.status, 0) << list;
        EXPECT_EQ(r.out, dir.file("x.c") + "\n") << list;
    }
}

TEST_F(Kenc, WildcardsExpandOnlyWhereSourcesGo)
{
    spit(dir.file("w/b2.c"), "int b2;\n");
    spit(dir.file("w/a1.c"), "int a1;\n");
    spit(dir.file("w/z.h"), "int z;\n");
    RunResult r = kenc({"w/*.c", "w/?.h"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze a1.c\nAnalyze b2.c\nAnalyze z.h\n");
    // A pattern that matches nothing stays a (missing) source.
    r = kenc({"w/*.cpp"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Analyze *.cpp\n");
    EXPECT_EQ(r.err, dir.file("w/*.cpp") + ": warning: source skipped: does not exist\n"
                                           "Error: no source file could be analysed\n");
    // An option's value is never expanded.
    spit(dir.file("out1.kdb"), "");
    r = kenc({"-db", "out?", "-q", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fileExists(dir.file("out?.kdb")));
}

TEST_F(Kenc, OptionValuesAreTakenWhateverTheyLookLike)
{
    // "-q" is the value of "-d" here, so the run is not quiet.
    RunResult r = kenc({"-d", "-q", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze x.c\n");
    r = kenc({"-percent", "-nolocalobjs", "-noincludecache", "-includecache", "-i", "inc", "-include", "/usr/include",
              "x.c"},
             dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Analyze x.c\n");
}

TEST_F(Kenc, MacrosIncludeFoldersAndLocalObjectsReachTheDatabase)
{
    spit(dir.file("inc/h.h"), "#define FROM_H 1\n");
    spit(dir.file("m.c"), "#include \"h.h\"\n#ifdef FEAT\nint feat_on;\n#endif\n"
                          "#if FROM_H && VAL == 2\nint from_h;\n#endif\n"
                          "int f(int p) { int loc = p; return loc + p; }\n");
    RunResult r = kenc({"-q", "-db", "one", "m.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    auto all = entities(dir.file("one.kdb"));
    EXPECT_TRUE(hasEntity(all, "f"));
    EXPECT_FALSE(hasEntity(all, "feat_on"));
    EXPECT_FALSE(hasEntity(all, "from_h"));
    EXPECT_NE(refsOf(all, "loc"), 0u);
    uint32_t paramRefs = refsOf(all, "p");

    r = kenc({"-q", "-db", "two", "-d", "FEAT", "-d", "VAL=2", "-include", "inc", "-nolocalobjs", "m.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    all = entities(dir.file("two.kdb"));
    EXPECT_TRUE(hasEntity(all, "feat_on"));
    EXPECT_TRUE(hasEntity(all, "from_h"));
    // No reference to the local object; of the parameter only its definition.
    EXPECT_EQ(refsOf(all, "loc"), 0u);
    EXPECT_EQ(refsOf(all, "p"), 1u);
    EXPECT_GT(paramRefs, 1u);
}

TEST_F(Kenc, DatabaseThatCannotBeWrittenFails)
{
    std::string big;
    for (int i = 0; i < 3000; ++i)
        big += "int v" + std::to_string(i) + "(int a) { return a + " + std::to_string(i) + "; }\n";
    spit(dir.file("big.c"), big);
    spit(dir.file("p.kdc"), "Sources:big.c\nDbFilename:lim2\n");
    // A file size limit makes the database's writes fail part-way (the
    // signal that would end the process is ignored, so writes report it).
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit low = saved;
    low.rlim_cur = 8192;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    RunResult cmd = kenc({"-q", "-db", "lim", "big.c"}, dir.path());
    RunResult proj = kenc({"-q", "-kdc", "p.kdc"}, dir.path());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(cmd.status, 1);
    EXPECT_EQ(cmd.err, "Error: unable to write 'lim.kdb': File too large\n");
    EXPECT_EQ(proj.status, 1);
    EXPECT_EQ(proj.err, "Error: unable to write '" + dir.file("lim2.kdb") + "': File too large\n");
}

TEST_F(Kenc, ProjectProgressPrintsEachPathOnce)
{
    std::string big;
    for (int i = 0; i < 2500; ++i) big += "int v" + std::to_string(i) + ";\n";
    spit(dir.file("big.c"), big);
    spit(dir.file("p.kdc"), "Sources:x.c\nSources:big.c\nSources:a.c\nDbFilename:p\n");
    RunResult r = kenc({"-kdc", "p.kdc"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir.file("a.c") + "\n" + dir.file("big.c") + "\n" + dir.file("x.c") + "\n");
}

TEST_F(Kenc, ProjectFileIsCreatedOnlyWhenMissing)
{
    RunResult r = kenc({"-kdc", "p.kdc"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: '-kdb' must be specified when kdc file 'p.kdc' is being created\n");
    EXPECT_FALSE(fileExists(dir.file("p.kdc")));

    spit(dir.file("list.txt"), "a.c\nb.c\n");
    r = kenc({"-kdc", "p.kdc", "-kdb", "p", "-f", "list.txt", "x.c"}, dir.path());
    EXPECT_EQ(r.status, 0);
    // The project's sources come from the list file; x.c is ignored.
    EXPECT_EQ(r.out, dir.file("a.c") + "\n" + dir.file("b.c") + "\n");
    std::string kdc = slurp(dir.file("p.kdc"));
    EXPECT_NE(kdc.find("\nDbFilename:p\n"), std::string::npos);
    EXPECT_NE(kdc.find("\nSourceListfile:list.txt\n"), std::string::npos);
    EXPECT_NE(kdc.find("\nVersion:1.2.6b\n"), std::string::npos);
    EXPECT_EQ(kdc.find("Sources:"), std::string::npos);
    EXPECT_TRUE(fileExists(dir.file("p.kdb")));

    // An existing project file that cannot be read is reported, not replaced.
    spit(dir.file("dirproj.kdc/keep"), "");
    r = kenc({"-kdc", "dirproj.kdc", "-kdb", "d"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: unable to open kdc file 'dirproj.kdc'\n");
    EXPECT_TRUE(fileExists(dir.file("dirproj.kdc/keep")));
    // Nor is a device or a FIFO, which are never opened.
    ASSERT_EQ(mkfifo(dir.file("fifo.kdc").c_str(), 0600), 0);
    for (const char* kdc : {"/dev/zero", "/dev/null", "fifo.kdc"}) {
        r = kenc({"-kdc", kdc, "-kdb", "d"}, dir.path());
        EXPECT_EQ(r.status, 1) << kdc;
        EXPECT_EQ(r.err, std::string("Error: unable to open kdc file '") + kdc + "'\n");
    }

    // A project file that cannot be created.
    r = kenc({"-kdc", "none/p.kdc", "-kdb", "p"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: unable to create kdc file 'none/p.kdc'\n");
}

TEST_F(Kenc, ProjectPathsAreRelativeToTheProjectFile)
{
    spit(dir.file("proj/src/one.c"), "int one(void) { return 1; }\n");
    spit(dir.file("proj/src/two.c"), "int one(void);\nint two(void) { return one() + 1; }\n");
    spit(dir.file("proj/inc/h.h"), "#define H 1\n");
    spit(dir.file("proj/p.kdc"), "Sources:src/two.c\r\nSources:src/one.c\r\nIncludes:inc\r\nDbFilename:out/p.kdb\r\n");
    spit(dir.file("proj/out/.keep"), "");
    spit(dir.file("elsewhere/.keep"), "");
    RunResult r = kenc({"-kdc", "../proj/p.kdc", "-db", "ignored", "-d", "X"}, dir.file("elsewhere"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, dir.file("proj/src/one.c") + "\n" + dir.file("proj/src/two.c") + "\n");
    EXPECT_TRUE(fileExists(dir.file("proj/out/p.kdb")));
    EXPECT_FALSE(fileExists(dir.file("elsewhere/ignored.kdb")));
    r = kenc({"-q", "-kdc", dir.file("proj/p.kdc")}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");

    // A project made from another folder keeps its names usable from there.
    r = kenc({"-kdc", "made/new.kdc", "-kdb", "made/new"}, dir.path());
    EXPECT_EQ(r.status, 1);  // no folder "made" yet: the project file cannot be created
    spit(dir.file("made/.keep"), "");
    r = kenc({"-kdc", "made/new.kdc", "-kdb", "made/new"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "kdc file 'made/new.kdc' created; it names no sources yet, so '" + dir.file("made/new.kdb") +
                         "' was not written\n");
    EXPECT_FALSE(fileExists(dir.file("made/new.kdb")));
    spit(dir.file("made/new.kdc"), slurp(dir.file("made/new.kdc")) + "Sources:../x.c\n");
    r = kenc({"-q", "-kdc", "made/new.kdc"}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fileExists(dir.file("made/new.kdb")));
}

TEST_F(Kenc, ProjectDatabaseThatCannotBeCreatedFails)
{
    spit(dir.file("p.kdc"), "Sources:a.c\nDbFilename:a.c/such/db\n");
    RunResult r = kenc({"-kdc", "p.kdc"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: unable to create '" + dir.file("a.c/such/db.kdb") + "': cannot create folder \"" +
                         dir.file("a.c/such") + "\": Not a directory\n");
}

// The README's guide "Analysing your own project", followed word for word
// on a copy of the sample project: its find command, its project file
// template and its kenc and kenreport commands.
TEST_F(Kenc, ReadmeGuideWorksOnACopyOfTheSample)
{
    std::string readme = slurp(std::string(KENWISE_SOURCE_DIR) + "/README.md");
    size_t from = readme.find("\n## Analysing your own project\n");
    ASSERT_NE(from, std::string::npos);
    size_t to = readme.find("\n## ", from + 1);
    std::istringstream section(readme.substr(from, to - from));
    // The indented blocks of the section, in order.
    std::vector<std::vector<std::string>> blocks;
    bool inBlock = false;
    for (std::string line; std::getline(section, line);) {
        bool code = line.compare(0, 4, "    ") == 0;
        if (code && !inBlock) blocks.emplace_back();
        if (code) blocks.back().push_back(line.substr(4));
        inBlock = code || (inBlock && line.empty());
    }
    std::string kdc;
    std::vector<std::string> commands;
    for (const auto& b : blocks) {
        if (b[0].rfind("Compiler:", 0) == 0) {
            // The first project file is the C one; the C++ one has a test of its own.
            if (kdc.empty())
                for (const std::string& l : b) kdc += l + "\n";
        } else {
            for (const std::string& l : b)
                if (!l.empty()) commands.push_back(l);
        }
    }
    ASSERT_FALSE(kdc.empty());
    ASSERT_EQ(commands.size(), 4u);

    namespace fs = std::filesystem;
    std::string proj = dir.file("sample");
    fs::copy(std::string(KENWISE_SOURCE_DIR) + "/sample", proj, fs::copy_options::recursive);
    for (const char* made : {"sample.kdb", "sample.txt", "sample.csv", "html"}) fs::remove_all(proj + "/" + made);
    spit(proj + "/myproj.kdc", kdc);
    testfs::RunOptions shell;
    shell.cwd = proj;
    shell.env = {std::string("PATH=") + KENWISE_BIN_DIR + ":" + getenv("PATH")};
    for (const std::string& c : commands) {
        RunResult r = testfs::runChild({"/bin/sh", "-c", "exec >>stdout.txt 2>>stderr.txt; " + c}, shell);
        EXPECT_EQ(r.status, 0) << c << "\n" << slurp(proj + "/stdout.txt");
    }
    EXPECT_EQ(slurp(proj + "/stderr.txt"), "");
    // Every source the find command listed is in the database, whole.
    std::string list = slurp(proj + "/sources.lst");
    EXPECT_NE(list.find("./src/app.cpp\n"), std::string::npos) << list;
    ASSERT_EQ(kdbrSetInput((proj + "/myproj.kdb").c_str()), KDBR_OK);
    EXPECT_EQ(kdbrDamageCount(), 0u);
    std::istringstream paths(list);
    for (std::string l; std::getline(paths, l);)
        EXPECT_NE(kdbrFileLookup((proj + "/" + l.substr(2)).c_str()), nullptr) << l;
    kdbrReset();
    EXPECT_TRUE(fileExists(proj + "/html/index.html"));
    EXPECT_NE(slurp(proj + "/myproj.txt").find("area"), std::string::npos);
    EXPECT_NE(slurp(proj + "/myproj.csv").find("main"), std::string::npos);
}

// The README's project blocks, each as one text.
std::vector<std::string> readmeProjects()
{
    std::istringstream readme(slurp(std::string(KENWISE_SOURCE_DIR) + "/README.md"));
    std::vector<std::string> out;
    bool in = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("    Compiler:", 0) == 0) {
            out.emplace_back();
            in = true;
        } else if (line.rfind("    ", 0) != 0) {
            in = false;
        }
        if (in) out.back() += line.substr(4) + "\n";
    }
    return out;
}

// A newcomer's C++ library (sources .cc, headers .h) set up with the
// README's C++ project file: the headers are read as C++, so the class is a
// class and the call through the member pointer leads to its member.
TEST_F(Kenc, ReadmeCppProjectReadsHeadersAsCpp)
{
    std::vector<std::string> projects = readmeProjects();
    ASSERT_EQ(projects.size(), 2u);
    ASSERT_NE(projects[1].find("LanguageExtCpp:"), std::string::npos);
    spit(dir.file("include/store.h"), "namespace kv {\nclass StoreImpl {\npublic:\n  void Write(int k);\n};\n}\n");
    spit(dir.file("src/store.cc"), "#include \"store.h\"\nnamespace kv {\nvoid StoreImpl::Write(int k) {}\n}\n");
    spit(dir.file("src/db.cc"), "#include \"store.h\"\nnamespace kv {\nclass Db {\n  StoreImpl* impl_;\n"
                                "public:\n  void Put(int k) { impl_->Write(k); }\n};\n}\n");
    spit(dir.file("sources.lst"), "include/store.h\nsrc/db.cc\nsrc/store.cc\n");
    spit(dir.file("myproj.kdc"), projects[1]);
    std::string err;
    RunResult r = runProgramErr("kenc", {"-kdc", "myproj.kdc", "-q"}, dir.path(), &err);
    ASSERT_EQ(r.status, 0) << r.out << err;
    EXPECT_EQ(err, "");
    ASSERT_EQ(kdbrSetInput(dir.file("myproj.kdb").c_str()), KDBR_OK);
    uint32_t n = 0;
    kdbrEntityCount(&n);
    bool isClass = false, bound = false;
    for (uint32_t i = 1; i <= n; ++i) {
        KdbrEntity* e = kdbrEntityGet(i);
        if (std::string(kdbrEntityName(e)) == "StoreImpl" && kdbEntityIsClass(e)) isClass = true;
        if (std::string(kdbrEntityName(e)) != "Put") continue;
        KdbrReferenceList* list = nullptr;
        uint32_t refs = kdbrReferenceList(e, &list, nullptr);
        for (uint32_t k = 1; k <= refs; ++k) {
            KdbrEntity* callee = kdbrReferenceEntity(kdbrReferenceGet(list, k));
            KdbrEntity* parent = kdbrEntityParent(callee);
            if (std::string(kdbrEntityName(callee)) == "Write" && parent &&
                std::string(kdbrEntityName(parent)) == "StoreImpl" && !kdbEntityIsUnknown(callee))
                bound = true;
        }
        kdbrReferenceListFree(list);
    }
    kdbrReset();
    EXPECT_TRUE(isClass);
    EXPECT_TRUE(bound);
}

// The mistakes a newcomer makes are named: C++ read as C (once a run, with
// the file, the line and the setting to change) and an include folder that
// is not there (with the project line).
TEST_F(Kenc, ProjectWarnsOfCppReadAsCAndMissingIncludeFolders)
{
    spit(dir.file("a.h"), "#define N 1\nclass StoreImpl {\n  int n;\n};\n");
    spit(dir.file("b.h"), "namespace kv {\nint f(void);\n}\n");
    spit(dir.file("c.c"), "int main(void) { return 0; }\n");
    spit(dir.file("inc/x.h"), "");
    spit(dir.file("p.kdc"), "DbFilename:p.kdb\nSources:a.h\nSources:b.h\nSources:c.c\nIncludes:inc\n"
                            "Includes:nowhere\nLanguage:2\nLanguageExtC:c h\nLanguageExtCpp:cc\n");
    std::string err;
    RunResult r = runProgramErr("kenc", {"-kdc", "p.kdc", "-q"}, dir.path(), &err);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(err, "p.kdc:6: warning: include folder '" + dir.file("nowhere") + "' does not exist\n" + dir.file("a.h") +
                       ":2: warning: C++ keyword 'class' in a file read as C: its classes are not read as classes; "
                       "move 'h' from LanguageExtC to LanguageExtCpp\n");
    // A C file with none of it, and -i of a folder that exists, say nothing.
    r = runProgramErr("kenc", {"-q", "-db", "c", "-i", "inc", "c.c"}, dir.path(), &err);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(err, "");
    r = runProgramErr("kenc", {"-q", "-db", "c", "-i", "gone", "c.c"}, dir.path(), &err);
    EXPECT_EQ(err, "gone: warning: include folder does not exist\n");
}

// Every kenc option the README's usage paragraph names is in kenc -h.
TEST_F(Kenc, HelpListsEveryOptionTheReadmeNames)
{
    std::string readme = slurp(std::string(KENWISE_SOURCE_DIR) + "/README.md");
    size_t from = readme.find("**`kenc` has two modes.**");
    ASSERT_NE(from, std::string::npos);
    std::string para = readme.substr(from, readme.find("\n\n", from) - from);
    std::string help = kenc({"-h"}, dir.path()).out;
    std::set<std::string> options;
    for (size_t tick = para.find('`'); tick != std::string::npos;) {
        size_t end = para.find('`', tick + 1);
        if (end == std::string::npos) break;
        std::istringstream words(para.substr(tick + 1, end - tick - 1));
        for (std::string w; words >> w;) {
            size_t a = w.find('-');
            if (a == std::string::npos || a + 1 >= w.size() || !isalpha(static_cast<unsigned char>(w[a + 1]))) continue;
            size_t b = a + 1;
            while (b < w.size() && isalpha(static_cast<unsigned char>(w[b]))) ++b;
            options.insert(w.substr(a, b - a));
        }
        tick = para.find('`', end + 1);
    }
    EXPECT_GE(options.size(), 9u);
    for (const std::string& o : options)
        EXPECT_TRUE(help.find(o + " ") != std::string::npos || help.find(o + ",") != std::string::npos) << o;
}

}  // namespace
