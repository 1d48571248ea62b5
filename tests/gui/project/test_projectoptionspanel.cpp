// The Options tab: filled from the open project, the database name's checks
// (empty name, missing or read-only folder) with the user's answers, and
// Store writing the record, the project model and the last compiler setting.
#include "gui/guipch.h"

#include "gui/project/projectoptionspanel.h"
#include "gui/main/settingsfile.h"

#include "projectpaneltest.h"

#include <fstream>
#include <sys/stat.h>

namespace {

// Builds the panel alone on the host window, without the dialog around it, and calls Store
// directly. What Store did is then checked in the project record, in the model behind the cpars
// getters, in the frame's settings and database time, and in the prompts it raised. The answers in
// prompts have to be set before the Store or click that uses them, because the questions come up
// inside that call. The list of questions keeps growing until a test clears it.
struct OptionsPanelTest : ProjectPanelTest {
    ProjectOptionsPanel* panel = nullptr;
    // Kept apart from the fixture's setup so that a test can first change the project the panel is
    // filled from. The panel pointer is null until this has run.
    ProjectOptionsPanel* make()
    {
        panel = new ProjectOptionsPanel(host, project());
        show(panel);
        return panel;
    }
    std::string lastCompiler()
    {
        // Preset to a text no test expects, so a value that is left untouched fails the
        // comparison.
        std::string value = "(missing)";
        frame->Settings()->ReadString("LAST_COMPILER", "compiler", value);
        return value;
    }
};

}  // namespace

TEST_F(OptionsPanelTest, ShowsTheProjectsValues)
{
    make();
    EXPECT_EQ("db/proj.kdb", panel->DatabaseField()->GetValue());
    EXPECT_FALSE(panel->LocalObjectsBox()->GetValue());
    EXPECT_TRUE(panel->ParameterRefsBox()->GetValue());
    EXPECT_FALSE(panel->IncludeCacheBox()->GetValue());
    wxChoice* compilers = panel->CompilerChoice();
    // Three entries are the least that give the sorting loop below one pair to compare; the
    // assertion also guards the access by index.
    ASSERT_GE(compilers->GetCount(), 3u);
    EXPECT_EQ("[ None ]", compilers->GetString(0));
    EXPECT_EQ("GNU C/C++ (x86-64 Linux)", compilers->GetStringSelection());
    // Starts at 2 because entry 0 is "[ None ]", which stands outside the sorted names. The first
    // pair is entries 1 and 2, and the strict comparison rules out duplicates too.
    for (unsigned i = 2; i < compilers->GetCount(); ++i)
        EXPECT_LT(compilers->GetString(i - 1), compilers->GetString(i)) << "definitions listed sorted";
    EXPECT_TRUE(guiSaveClientPicture(host, "project_options_panel"));
}

TEST_F(OptionsPanelTest, AnUnknownCompilerShowsNone)
{
    // Must come before make(), which fills the panel from the project.
    project().compiler = "No Such Compiler";
    make();
    EXPECT_EQ(0, panel->CompilerChoice()->GetSelection());
}

TEST_F(OptionsPanelTest, StoreCreatesTheMissingFolderAndWritesEverything)
{
    make();
    // One name tries three rules: the leading blanks are dropped, .kdb is added, and the rest is
    // taken from the project's folder. The record then holds the full path, while the model keeps
    // the relative out/sub/new.kdb.
    panel->DatabaseField()->SetValue("  out/sub/new");
    panel->LocalObjectsBox()->SetValue(true);
    panel->ParameterRefsBox()->SetValue(false);
    panel->IncludeCacheBox()->SetValue(true);
    panel->CompilerChoice()->SetSelection(0);
    prompts.button = wxYES;
    ASSERT_TRUE(panel->Store(project()));

    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Directory \"" + dir + "/out/sub\" does not exist\nCreate Directory?", asked()[0]);
    EXPECT_EQ("Create Directory", prompts.asked[0].caption);
    // The mask leaves out other style bits, such as an icon, and shows that Yes and No are offered
    // without OK.
    EXPECT_EQ(wxYES_NO, prompts.asked[0].style & (wxYES_NO | wxOK));
    struct stat st;
    EXPECT_EQ(0, stat((dir + "/out/sub").c_str(), &st));
    EXPECT_EQ(dir + "/out/sub/new.kdb", project().databaseFile);
    EXPECT_EQ("out/sub/new.kdb", modelText(cparsDbFilenameGet));
    // Only the folder was created, so there is no database file whose time could be read, and -1
    // stands for that.
    EXPECT_EQ(-1, frame->DatabaseTime());
    // Each variable starts at the opposite of the value expected, so a getter that wrote nothing
    // would be caught.
    int local = 0, params = 1, cache = 0;
    cparsAnalyzeLocalobjGet(&local);
    cparsAnalyzeParameterGet(&params);
    cparsAnalyzeIncludecacheGet(&cache);
    EXPECT_EQ(1, local);
    EXPECT_EQ(0, params);
    EXPECT_EQ(1, cache);
    EXPECT_TRUE(project().localObjects && !project().parameterRefs && project().includeCache);
    // Choosing entry 0 shows up differently in each place: a cleared flag in the record, "(none)"
    // from the model and the list's own "[ None ]" in the settings.
    EXPECT_FALSE(project().hasCompiler);
    EXPECT_EQ("(none)", modelText(cparsCompilerGet));
    EXPECT_EQ("[ None ]", lastCompiler());

    // What the model holds is what the saved project file says.
    ASSERT_TRUE(project().Save());
    std::string text = guiReadFile(projectFile);
    EXPECT_NE(std::string::npos, text.find("DbFilename:out/sub/new.kdb"));
    EXPECT_NE(std::string::npos, text.find("AnalyzeParameter:False"));
}

TEST_F(OptionsPanelTest, StoreKeepsANameHoldingKdbAndReadsTheDatabaseTime)
{
    make();
    std::ofstream(dir + "/my.kdb.old") << "x";
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/my.kdb.old").c_str(), &st));
    // The name holds .kdb in the middle, which is enough for no second ending to be added. Typed
    // as a full path, it also stays one in the model, although it lies in the project's folder.
    panel->DatabaseField()->SetValue(dir + "/my.kdb.old");
    panel->CompilerChoice()->SetStringSelection("GNU C/C++ (x86-64 Linux)");
    ASSERT_TRUE(panel->Store(project()));
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(dir + "/my.kdb.old", modelText(cparsDbFilenameGet));
    EXPECT_EQ("GNU C/C++ (x86-64 Linux)", modelText(cparsCompilerGet));
    EXPECT_EQ("GNU C/C++ (x86-64 Linux)", lastCompiler());

    // The database time follows the file the analysis writes.
    std::ofstream(dir + "/plain.kdb") << "x";
    // Reuses st for the second file, whose modification time is compared after the next Store. The
    // file has to exist before that Store.
    ASSERT_EQ(0, stat((dir + "/plain.kdb").c_str(), &st));
    panel->DatabaseField()->SetValue("plain");
    ASSERT_TRUE(panel->Store(project()));
    EXPECT_EQ("plain.kdb", modelText(cparsDbFilenameGet));
    EXPECT_EQ(dir + "/plain.kdb", project().databaseFile);
    EXPECT_EQ((long long)st.st_mtime, frame->DatabaseTime());
}

TEST_F(OptionsPanelTest, RefusalsSayWhyAndKeepTheField)
{
    // A plain file in the place of a folder makes creating afile/sub fail even after the user says
    // Yes.
    std::ofstream(dir + "/afile") << "x";
    mkdir((dir + "/ro").c_str(), 0555);
    const std::string need = "Need to enter a valid database file name";
    // One answer serves every question of a case, and the messages are listed in the order they
    // appear. For missing/x the No declines the new folder, and the message about a valid name
    // follows as the second prompt.
    struct Case {
        std::string typed;
        int answer;
        std::vector<std::string> messages;
        std::vector<std::string> captions;
    } cases[] = {
        {"   ", wxOK, {need}, {"Warning"}},
        {"missing/x",
         wxNO,
         {"Directory \"" + dir + "/missing\" does not exist\nCreate Directory?", need},
         {"Create Directory", "Warning"}},
        {"afile/sub/x",
         wxYES,
         {"Directory \"" + dir + "/afile/sub\" does not exist\nCreate Directory?",
          "Could not create Directory \"" + dir + "/afile/sub\""},
         {"Create Directory", "Warning, could not create directory"}},
        {"ro/x", wxNO, {"Directory \"" + dir + "/ro\" is read only.\nSave as directory anyways?"}, {"Warning"}},
    };
    make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.asked.clear();
        prompts.button = c.answer;
        panel->DatabaseField()->SetValue(c.typed);
        EXPECT_FALSE(panel->Store(project()));
        EXPECT_EQ(c.messages, asked());
        // Bounded by both lists, because a mismatch in the messages above does not stop the test
        // and fewer prompts may have been recorded.
        for (size_t i = 0; i < c.captions.size() && i < prompts.asked.size(); ++i)
            EXPECT_EQ(c.captions[i], prompts.asked[i].caption);
        // A refusal leaves the text as typed, blanks included, and the model keeps its earlier
        // name.
        EXPECT_EQ(c.typed, panel->DatabaseField()->GetValue());
        EXPECT_EQ("db/proj.kdb", modelText(cparsDbFilenameGet));
    }
    struct stat st;
    // Answering No must not have created the folder.
    EXPECT_NE(0, stat((dir + "/missing").c_str(), &st));
    // A read-only folder is taken when the user insists.
    prompts.button = wxYES;
    panel->DatabaseField()->SetValue("ro/x");
    EXPECT_TRUE(panel->Store(project()));
    EXPECT_EQ("ro/x.kdb", modelText(cparsDbFilenameGet));
}

TEST_F(OptionsPanelTest, BrowseStartsInTheProjectsFolderAndKeepsARelativeName)
{
    make();
    // The selector starts where the database is, from the project's folder
    // and not the program's current one; accepting its proposal keeps the
    // name as the project file has it.
    ASSERT_EQ(0, mkdir((dir + "/db").c_str(), 0700));
    // The path the file selector will hand back. It is the file already named in the field, so the
    // full path has to come back as db/proj.kdb.
    prompts.path = wxString::FromUTF8(dir + "/db/proj.kdb");
    click(panel->BrowseButton());
    ASSERT_EQ(1u, prompts.asked.size());
    EXPECT_EQ("Choose a DataBase Location/name", prompts.asked[0].message);
    EXPECT_EQ(wxString::FromUTF8(dir + "/db"), prompts.asked[0].defaultDir);
    EXPECT_EQ("proj.kdb", prompts.asked[0].defaultFile);
    EXPECT_EQ(".kdb", prompts.asked[0].defaultExt);
    EXPECT_EQ("db/proj.kdb", panel->DatabaseField()->GetValue());
    // Another file below the project's folder stays relative to it; one
    // elsewhere is taken as chosen.
    prompts.path = wxString::FromUTF8(dir + "/other.kdb");
    click(panel->BrowseButton());
    EXPECT_EQ("other.kdb", panel->DatabaseField()->GetValue());
    prompts.path = "/data/chosen.kdb";
    click(panel->BrowseButton());
    // Looks at the last of three recorded prompts. When that selector opened, the field held
    // other.kdb, which has no folder part.
    EXPECT_EQ(wxString::FromUTF8(dir), prompts.asked.back().defaultDir) << "a bare name lies in the project's folder";
    EXPECT_EQ("/data/chosen.kdb", panel->DatabaseField()->GetValue());
    // With no path handed back, the field keeps the name chosen before.
    prompts.path.clear();
    click(panel->BrowseButton());
    EXPECT_EQ("/data/chosen.kdb", panel->DatabaseField()->GetValue());
}
