// Freshness of a project's database and reports, over file times set with
// utime: the truth tables of the rules, the status texts, and a project
// save that changes nothing.
#include "diagrams/main.h"
#include "gui/main/engine.h"
#include "gui/main/freshness.h"
#include "tests/gui/support/guisample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

const FreshTime T0 = 1700000000;  // a time in 2023

std::string makeFile(const std::string& path, FreshTime when)
{
    EXPECT_TRUE(guiWriteFileAt(path, time_t(when)));
    return path;
}

TEST(Freshness, FileTimesAreWholeSecondsAndMissingFilesHaveNone)
{
    std::string dir = guiTempDir();
    EXPECT_EQ(freshFileTime(makeFile(dir + "/f", T0)), T0);
    EXPECT_EQ(freshFileTime(dir + "/missing"), -1);
    EXPECT_EQ(freshFileTime(""), -1);
    // Times past 2038 survive in 64 bits.
    FreshTime late = FreshTime(1) << 33;
    EXPECT_EQ(freshFileTime(makeFile(dir + "/late", late)), late);
}

struct DatabaseCase {
    FreshTime project, database;
    size_t modified;
    bool fresh;
    const char* text;  // status text (the fresh one starts with this)
};

TEST(Freshness, DatabaseTruthTable)
{
    const DatabaseCase cases[] = {
        {T0, T0 + 10, 0, true, "Database Last Updated: "},
        {T0, T0, 0, true, "Database Last Updated: "},              // same second: not newer
        {T0 + 1, T0, 0, false, "Project is newer than database"},  // saved after the build
        {-1, T0, 0, true, "Database Last Updated: "},              // project time unreadable
        {T0, T0 + 10, 3, false, "Project Not up to Date, 3 Source Files have been changed"},
        {T0, -1, 0, false, "Project Database has not been built"},
        {-1, -1, 0, false, "Project Database has not been built"},
    };
    for (const DatabaseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.project) + " " + std::to_string(c.database));
        bool fresh = freshDatabase(c.project, c.database, c.modified);
        EXPECT_EQ(fresh, c.fresh);
        std::string text = freshDatabaseText(fresh, c.database, c.modified);
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    }
}

TEST(Freshness, MissingSourcesAreNamedNotModified)
{
    std::string dir = guiTempDir();
    std::vector<std::string> sources = {makeFile(dir + "/old.c", T0 - 5), dir + "/gone.c", makeFile(dir + "/same.c", T0),
                                        makeFile(dir + "/new.c", T0 + 1), dir + "/never.c"};
    std::vector<std::string> missing;
    EXPECT_EQ(freshModifiedSources(sources, T0, &missing), std::vector<std::string>{dir + "/new.c"});
    EXPECT_EQ(missing, (std::vector<std::string>{dir + "/gone.c", dir + "/never.c"}));
    EXPECT_TRUE(freshModifiedSources({}, T0).empty());
    EXPECT_EQ(freshMissingText({}), "");
    EXPECT_EQ(freshMissingText({FRESH_SOURCE_MISSING}), "1 Source File is missing: remove it from the project");
    EXPECT_EQ(freshMissingText({FRESH_SOURCE_MISSING, FRESH_SOURCE_MISSING}),
              "2 Source Files are missing: remove them from the project");
}

// What the analysis passes by (a folder, a FIFO, a file it may not read at a
// source's name) is named with its reason, never counted as modified
// however new it is, and a database that does not hold it is up to date.
TEST(Freshness, SourcesThatAreNoReadableFilesAreNamedWithTheirReason)
{
    std::string dir = guiTempDir();
    const std::string folder = dir + "/folder.c", fifo = dir + "/fifo.c", locked = dir + "/locked.c";
    const std::string fine = makeFile(dir + "/fine.c", T0 - 5), gone = dir + "/gone.c";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    makeFile(locked, T0 + 100);
    ASSERT_EQ(0, chmod(locked.c_str(), 0));
    bool root = geteuid() == 0;  // root reads the locked file all the same

    struct Case {
        std::string path;
        int problem;
        const char* reason;
    } cases[] = {
        {fine, FRESH_SOURCE_OK, ""},
        {gone, FRESH_SOURCE_MISSING, "does not exist"},
        {folder, FRESH_SOURCE_NOT_A_FILE, "is a folder"},
        {fifo, FRESH_SOURCE_NOT_A_FILE, "is a FIFO"},
        {locked, FRESH_SOURCE_UNREADABLE, "cannot be read: permission denied"},
    };
    for (const Case& c : cases) {
        if (root && c.path == locked) {
            // Root reads any file: an unprivileged child judges it.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
                FreshSource s = freshSource(c.path);
                _exit(s.problem == c.problem && s.reason == c.reason && s.time < 0 ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(child, waitpid(child, &status, 0));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "judged as another user: " << status;
            continue;
        }
        FreshSource s = freshSource(c.path);
        EXPECT_EQ(c.problem, s.problem) << c.path;
        EXPECT_EQ(c.reason, s.reason) << c.path;
        EXPECT_EQ(c.problem == FRESH_SOURCE_OK, s.time >= 0) << c.path;
    }

    // The folder and FIFO are newer than the database, yet not modified.
    std::vector<std::string> sources = {fine, folder, fifo, gone};
    if (!root) sources.push_back(locked);
    std::vector<std::string> missing;
    EXPECT_TRUE(freshModifiedSources(sources, T0, &missing).empty());
    std::vector<std::string> passedBy(sources.begin() + 1, sources.end());
    EXPECT_EQ(passedBy, missing);
    // A database analysed without them has no change to catch up on.
    std::vector<std::string> held = {fine};
    EXPECT_TRUE(freshSourceSetChanges(sources, missing, "", &held, T0).empty());
    EXPECT_TRUE(freshDatabase(T0 - 10, T0, freshModifiedSources(sources, T0).size()));

    // The advice fits each kind.
    EXPECT_EQ("1 Source File is missing: remove it from the project\n"
              "2 Source Files are not files: replace or remove them\n"
              "1 Source File cannot be read: allow reading it",
              freshMissingText({FRESH_SOURCE_NOT_A_FILE, FRESH_SOURCE_UNREADABLE, FRESH_SOURCE_MISSING,
                                FRESH_SOURCE_NOT_A_FILE}));
    chmod(locked.c_str(), 0600);
}

TEST(Freshness, ReportsTruthTable)
{
    std::string dir = guiTempDir();
    std::string html = dir + "/index.html", text = dir + "/p.txt", sep = dir + "/p";
    struct Case {
        const char* title;
        bool html, text, one, separate;
        FreshTime htmlTime, textTime, sepTime;  // -1: file missing
        FreshTime database;
        bool fresh;
    } cases[] = {
        {"html newer", true, false, false, false, T0 + 1, -1, -1, T0, true},
        {"html in the same second", true, false, false, false, T0, -1, -1, T0, false},
        {"html older", true, false, false, false, T0 - 1, -1, -1, T0, false},
        {"html missing", true, false, false, false, -1, -1, -1, T0, false},
        {"text one file newer", false, true, true, false, -1, T0 + 1, -1, T0, true},
        {"text one file in the same second", false, true, true, false, -1, T0, -1, T0, false},
        {"separate files: the .dic file", false, true, false, true, -1, -1, T0 + 1, T0, true},
        {"separate files missing", false, true, false, true, -1, -1, -1, T0, false},
        {"html and text, text old", true, true, true, false, T0 + 1, T0 - 1, -1, T0, false},
        {"nothing selected", false, false, false, false, -1, -1, -1, T0, true},
        {"text switched off ignores its file", false, false, true, false, -1, T0 - 9, -1, T0, true},
        {"no database: never up to date", true, false, false, false, T0 + 1, -1, -1, -1, false},
        {"no database, nothing selected", false, false, false, false, -1, -1, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        remove(html.c_str());
        remove(text.c_str());
        remove((sep + ".dic").c_str());
        if (c.htmlTime >= 0) makeFile(html, c.htmlTime);
        if (c.textTime >= 0) makeFile(text, c.textTime);
        if (c.sepTime >= 0) makeFile(sep + ".dic", c.sepTime);
        FreshReports r;
        r.html = c.html;
        r.htmlIndex = html;
        r.text = c.text;
        r.textOneFile = c.one;
        r.textFile = text;
        r.textSeparate = c.separate;
        r.separatePrefix = sep;
        bool fresh = freshReports(r, c.database);
        EXPECT_EQ(fresh, c.fresh);
        EXPECT_EQ(freshReportsText(fresh, c.database), fresh            ? "Selected Reports are up to date"
                                                       : c.database < 0 ? "Project Database has not been built"
                                                                        : "Not all Selected Reports are up to date");
    }
}

TEST(Freshness, AnUnchangedRewriteKeepsItsTime)
{
    std::string dir = guiTempDir();
    std::string path = makeFile(dir + "/p.kdc", T0);
    FreshSnapshot before = freshSnapshot(path);
    ASSERT_TRUE(before.present);
    std::ofstream(path) << "x\n";  // the same bytes again
    EXPECT_TRUE(freshRestoreTimeIfUnchanged(path, before));
    EXPECT_EQ(freshFileTime(path), T0);

    before = freshSnapshot(path);
    std::ofstream(path) << "y\n";  // a real change keeps the new time
    EXPECT_FALSE(freshRestoreTimeIfUnchanged(path, before));
    EXPECT_GT(freshFileTime(path), T0);

    // A file that did not exist before has no time to give back.
    EXPECT_FALSE(freshRestoreTimeIfUnchanged(path, freshSnapshot(dir + "/none")));
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A run writes its file beside the name and renames it over, as the
// database writer does.
void runReplaces(const std::string& path, const char* bytes)
{
    std::ofstream(path + ".new") << bytes;
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
}

TEST(Freshness, AKeptFileComesBackByteForByteWithItsTime)
{
    struct Case {
        const char* title;
        bool old;       // a file at the name before the run
        bool replaced;  // the run put a new one there
    } cases[] = {
        {"replaced", true, true},
        {"left alone", true, false},
        {"first run", false, true},
        {"first run, nothing written", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string dir = guiTempDir();
        std::string db = dir + "/p.kdb";
        if (c.old) {
            std::ofstream(db) << "complete";
            struct utimbuf t {
                time_t(T0), time_t(T0)
            };
            ASSERT_EQ(utime(db.c_str(), &t), 0);
        }
        struct stat before {};
        stat(db.c_str(), &before);
        FreshKeptFile kept;
        ASSERT_TRUE(kept.Keep(db));
        EXPECT_FALSE(kept.Replaced());
        if (c.replaced) runReplaces(db, "partial");
        EXPECT_EQ(kept.Replaced(), c.replaced);
        ASSERT_TRUE(kept.Restore());
        EXPECT_FALSE(kept.Active());
        if (c.old) {
            EXPECT_EQ(guiReadFile(db), "complete");
            EXPECT_EQ(freshFileTime(db), T0);
            struct stat after {};
            ASSERT_EQ(stat(db.c_str(), &after), 0);
            EXPECT_EQ(after.st_nlink, 1u) << "no second name may be left behind";
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(namesIn(dir), std::vector<std::string>{"p.kdb"});
        } else {
            // The name was free: it is free again, whatever the run wrote.
            EXPECT_EQ(namesIn(dir), std::vector<std::string>{});
        }
    }

    // Dropped (a completed run), and dropped by the end of the object: only
    // the new file stays.
    std::string dir = guiTempDir();
    std::string db = dir + "/p.kdb";
    std::ofstream(db) << "complete";
    {
        FreshKeptFile kept;
        ASSERT_TRUE(kept.Keep(db));
        EXPECT_EQ(namesIn(dir).size(), 2u);
        runReplaces(db, "new");
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"p.kdb"});
    EXPECT_EQ(guiReadFile(db), "new");

    // A name that is no regular file is not kept.
    FreshKeptFile folder;
    EXPECT_FALSE(folder.Keep(dir));
}

TEST(Freshness, SetTimeMovesARegularFileButNeverFollowsALink)
{
    std::string dir = guiTempDir();
    std::string file = makeFile(dir + "/index.html", T0 + 50);
    EXPECT_TRUE(freshSetTime(file, T0 - 1));
    EXPECT_EQ(freshFileTime(file), T0 - 1);
    ASSERT_EQ(symlink(file.c_str(), (dir + "/link").c_str()), 0);
    EXPECT_FALSE(freshSetTime(dir + "/link", T0 + 99));
    EXPECT_EQ(freshFileTime(file), T0 - 1);
    EXPECT_FALSE(freshSetTime(dir + "/missing", T0));
}

}  // namespace

#include "gui/main/projectobject.h"
#include "project/cpars.h"

namespace {

TEST(ProjectFreshness, SavingAnUnchangedProjectKeepsTheDatabaseFresh)
{
    const std::string& dir = guiSampleDir();
    ASSERT_FALSE(dir.empty());
    cparsInit("1.2.6b");
    std::string kdc = dir + "/sample.kdc";
    ProjectObject project(dir, kdc);
    ASSERT_TRUE(project.Open(kdc));
    // The first save may bring the file to this version's form.
    ASSERT_TRUE(project.Save());
    for (const std::string& s : project.sources) makeFile(s, T0);
    FreshTime database = T0 + 10;
    struct utimbuf t {
        time_t(T0), time_t(T0)
    };
    ASSERT_EQ(utime(kdc.c_str(), &t), 0);
    project.projectTime = freshFileTime(kdc);

    project.CheckSources(database);
    EXPECT_TRUE(project.databaseFresh);
    ASSERT_TRUE(project.Save());  // nothing changed
    EXPECT_EQ(project.projectTime, T0);
    EXPECT_TRUE(project.CheckDatabase(database));

    // A changed setting is a real change: the project is newer now.
    cparsMemorySet(1);
    ASSERT_TRUE(project.Save());
    EXPECT_GT(project.projectTime, database);
    EXPECT_FALSE(project.CheckDatabase(database));

    // A source that went away is named as missing; the sample's database
    // still holds it, so it is a change too until analysed again.
    ASSERT_FALSE(project.sources.empty());
    std::string gone = project.sources.front();
    ASSERT_EQ(rename(gone.c_str(), (gone + ".away").c_str()), 0);
    project.CheckSources(FreshTime(1) << 40);
    EXPECT_EQ(project.modifiedFiles, (std::vector<std::string>{gone}));
    EXPECT_EQ(project.missingFiles, (std::vector<std::string>{gone}));
    ASSERT_EQ(rename((gone + ".away").c_str(), gone.c_str()), 0);
    cparsProjectClose();
}

TEST(ProjectFreshness, SaveWithNothingChangedWritesNothing)
{
    cparsInit("1.2.6b");
    std::string dir = guiTempDir();
    std::string kdc = dir + "/p.kdc";
    // A hand-written project without most keys: a rewrite would add them.
    const char* text = "DbFilename:p.kdb\nSources:a.c\n";
    std::ofstream(kdc) << text;
    struct utimbuf t {
        time_t(T0), time_t(T0)
    };
    ASSERT_EQ(utime(kdc.c_str(), &t), 0);
    ProjectObject project(dir, kdc);
    ASSERT_TRUE(project.Open(kdc));
    ASSERT_TRUE(project.Save());
    EXPECT_EQ(guiReadFile(kdc), text);
    EXPECT_EQ(freshFileTime(kdc), T0);
    EXPECT_EQ(project.projectTime, T0);

    // An edit is written, and a second save after it writes nothing again.
    project.defines.push_back("X=1");
    cparsDefinelistSet(std::vector<const char*>{"X=1"}.data(), 1);
    ASSERT_TRUE(project.Save());
    std::string saved = guiReadFile(kdc);
    EXPECT_NE(saved.find("Defines:X=1"), std::string::npos);
    ASSERT_EQ(utime(kdc.c_str(), &t), 0);
    ASSERT_TRUE(project.Save());
    EXPECT_EQ(guiReadFile(kdc), saved);
    EXPECT_EQ(freshFileTime(kdc), T0);
    cparsProjectClose();
}

TEST(ProjectFreshness, SourceListSourcesAreTheProjectsAndAreChecked)
{
    cparsInit("1.2.6b");
    std::string dir = guiTempDir();
    ASSERT_EQ(mkdir((dir + "/src").c_str(), 0700), 0);
    for (const char* f : {"/src/a.c", "/src/b.c", "/own.c"}) makeFile(dir + f, T0);
    // The list names its sources from its own folder, one of them twice
    // with the project's own.
    std::ofstream(dir + "/src/files.lst") << "# sources\na.c\n\nb.c\n../own.c\nmissing.c\n";
    ASSERT_TRUE(freshSetTime(dir + "/src/files.lst", T0));
    std::string kdc = dir + "/p.kdc";
    std::ofstream(kdc) << "DbFilename:p.kdb\nSources:own.c\nSourceListfile:src/files.lst\n";
    ProjectObject project(dir, kdc);
    ASSERT_TRUE(project.Open(kdc));
    EXPECT_EQ(project.ownSources, 1u);
    EXPECT_EQ(project.sourceListFile, dir + "/src/files.lst");
    EXPECT_EQ(project.sources,
              (std::vector<std::string>{dir + "/own.c", dir + "/src/a.c", dir + "/src/b.c", dir + "/src/missing.c"}));
    project.CheckSources(T0 + 10);
    EXPECT_TRUE(project.modifiedFiles.empty());
    EXPECT_EQ(project.missingFiles, std::vector<std::string>{dir + "/src/missing.c"});
    makeFile(dir + "/src/b.c", T0 + 20);
    project.CheckSources(T0 + 10);
    EXPECT_EQ(project.modifiedFiles, (std::vector<std::string>{dir + "/src/b.c"}));
    EXPECT_FALSE(project.databaseFresh);
    // The list is an input too: edited after the database, it is named.
    makeFile(dir + "/src/b.c", T0);
    ASSERT_TRUE(freshSetTime(dir + "/src/files.lst", T0 + 11));
    project.CheckSources(T0 + 10);
    EXPECT_EQ(project.modifiedFiles, (std::vector<std::string>{dir + "/src/files.lst"}));
    EXPECT_EQ(project.missingFiles, std::vector<std::string>{dir + "/src/missing.c"});
    cparsProjectClose();
}

TEST(ProjectFreshness, TheSetOfSourcesIsComparedWithWhatTheDatabaseHolds)
{
    // kenc's database of a list project; the comparison names what the list
    // added and removed since, matching files reached by another path.
    std::string dir = guiTempDir();
    ASSERT_EQ(mkdir((dir + "/src").c_str(), 0700), 0);
    for (const char* f : {"a", "b", "c", "d"})
        std::ofstream(dir + "/src/" + f + ".c") << "int " << f << "(void) { return 1; }\n";
    std::ofstream(dir + "/files.lst") << "src/a.c\nsrc/b.c\nsrc/c.c\n";
    std::ofstream(dir + "/p.kdc") << "DbFilename:p.kdb\nSourceListfile:files.lst\n";
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc p.kdc -q >/dev/null").c_str()));
    std::string db = dir + "/p.kdb", list = dir + "/files.lst";
    std::vector<std::string> held;
    ASSERT_TRUE(freshDatabaseSources(db, &held));
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector<std::string>{dir + "/src/a.c", dir + "/src/b.c", dir + "/src/c.c"}));
    const FreshTime D = freshFileTime(db);
    ASSERT_TRUE(freshSetTime(list, D - 5));
    const std::string a = dir + "/src/a.c", b = dir + "/src/b.c", c = dir + "/src/c.c", d = dir + "/src/d.c";
    ASSERT_EQ(symlink(dir.c_str(), (dir + "/same").c_str()), 0);
    const std::string e = dir + "/src/e.c";  // never there
    const struct {
        const char* title;
        std::vector<std::string> sources;
        std::vector<std::string> missing;
        FreshTime listTime;
        std::vector<std::string> changes;
    } cases[] = {
        {"the same set", {a, b, c}, {}, D - 5, {}},
        {"a line removed", {a, c}, {}, D - 5, {b}},
        {"a line added for an old file", {a, b, c, d}, {}, D - 5, {d}},
        {"the list edited after the database", {a, c, d}, {}, D + 5, {list, d, b}},
        {"the same files through another path", {dir + "/same/src/a.c", dir + "/same/src/b.c", c}, {}, D - 5, {}},
        // The database was built without a missing source: nothing to do.
        {"a line for a file not there", {a, b, c, e}, {e}, D - 5, {}},
        // It still holds one deleted since: stale until analysed again.
        {"a held source gone", {a, b, c}, {b}, D - 5, {b}},
        {"a held source gone, its line removed", {a, c}, {}, D - 5, {b}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        ASSERT_TRUE(freshSetTime(list, k.listTime));
        EXPECT_EQ(freshSourceSetChanges(k.sources, k.missing, list, db, D), k.changes);
    }
    // No database, or none readable: only the list's time counts.
    ASSERT_TRUE(freshSetTime(list, D + 5));
    EXPECT_TRUE(freshSourceSetChanges({a}, {}, list, db, -1).empty());
    std::ofstream(dir + "/junk.kdb") << "not a database";
    EXPECT_EQ(freshSourceSetChanges({a}, {}, list, dir + "/junk.kdb", D), std::vector<std::string>{list});
}

TEST(ProjectFreshness, TheOpenDatabaseHoldsTheSameSourcesAsItsFile)
{
    // The open database's analysed files stand for its file's entity blocks:
    // a header the analysis read and one it never found included.
    std::string dir = guiTempDir();
    std::ofstream(dir + "/h.h") << "int h(void);\n";
    std::ofstream(dir + "/a.c") << "#include \"h.h\"\n#include \"missing.h\"\nint a(void) { return h(); }\n";
    std::ofstream(dir + "/b.c") << "#include \"h.h\"\nint b(void) { return 2; }\n";
    std::ofstream(dir + "/p.kdc") << "DbFilename:p.kdb\nSources:a.c\nSources:b.c\n";
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc p.kdc -q >/dev/null").c_str()));
    std::string db = dir + "/p.kdb";
    std::vector<std::string> held;
    ASSERT_TRUE(freshDatabaseSources(db, &held));
    engine::start();
    const char* error = nullptr;
    ASSERT_EQ(1, OpentheDatabase(db.c_str(), &error)) << (error ? error : "");
    std::vector<std::string> analysed = engine::analysedFiles();
    engine::closeDatabase();
    std::sort(held.begin(), held.end());
    std::sort(analysed.begin(), analysed.end());
    EXPECT_EQ(held, (std::vector<std::string>{dir + "/a.c", dir + "/b.c"}));
    EXPECT_EQ(analysed, held);
}

}  // namespace
