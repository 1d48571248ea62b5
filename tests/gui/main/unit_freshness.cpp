// Freshness of a project's database and reports, over file times set with
// utime: the truth tables of the rules, the status texts, and a project
// save that changes nothing.
#include "gui/main/freshness.h"
#include "tests/gui/support/guisample.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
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

TEST(Freshness, ModifiedSourcesCountMissingOnesAsModified)
{
    std::string dir = guiTempDir();
    std::vector<std::string> sources = {makeFile(dir + "/old.c", T0 - 5), makeFile(dir + "/same.c", T0),
                                        makeFile(dir + "/new.c", T0 + 1), dir + "/gone.c"};
    EXPECT_EQ(freshModifiedSources(sources, T0), (std::vector<std::string>{dir + "/new.c", dir + "/gone.c"}));
    EXPECT_TRUE(freshModifiedSources({}, T0).empty());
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

    // A source that went away counts as modified.
    ASSERT_FALSE(project.sources.empty());
    std::string gone = project.sources.front();
    ASSERT_EQ(rename(gone.c_str(), (gone + ".away").c_str()), 0);
    project.CheckSources(FreshTime(1) << 40);
    EXPECT_EQ(project.modifiedFiles, (std::vector<std::string>{gone}));
    ASSERT_EQ(rename((gone + ".away").c_str(), gone.c_str()), 0);
    cparsProjectClose();
}

}  // namespace
