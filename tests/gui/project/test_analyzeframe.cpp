// The Analyze Project window on a real project: the sample in a private
// copy, analysed from the window. The database it writes must be kenc's byte
// for byte; the log, status texts and buttons follow the run; an abort stops
// it part way and Close then asks before loading; the window and the main
// window refuse to close during a run. Also the updated-files window, which
// opening a project shows when a source is newer than the database.
#include "gui/guipch.h"

#include "gui/project/analyzeframe.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/project/progresspanel.h"
#include "gui/main/projectobject.h"
#include "gui/main/settingsfile.h"
#include "gui/main/statuspanel.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/main/fsys.h"
#include "gui/main/guiplatform.h"
#include "gui/support/guiproject.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <vector>

namespace {

// A private copy of the sample project; with `build`, kenc's database of it.
std::string sampleCopy(bool build)
{
    std::string dir = guiSampleCopy(build);
    EXPECT_FALSE(dir.empty()) << "the sample could not be copied or built";
    return dir;
}

void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

int countOf(const wxString& text, const wxString& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != wxString::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct AnalyzeTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;
    std::string dir;

    void SetUp() override { setenv("windir", settingsDir.c_str(), 1); }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
        unsetenv("windir");
    }
    // A main window, shown, with the project or database file opened.
    void openFrame(const std::string& file)
    {
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->OpenFile(file);
        // The opening is done when it returns.
    }
    void openProject(bool build)
    {
        dir = sampleCopy(build);
        ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/sample.kdc"));
        ASSERT_NE(nullptr, frame->Project());
    }
    AnalyzeFrame* showAnalyze()
    {
        frame->RunCommand(MENU_ANALYZE);
        EXPECT_NE(nullptr, theAnalyzeFrame);
        if (theAnalyzeFrame) {
            EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame->IsShownOnScreen(); }));
        }
        return theAnalyzeFrame;
    }
};

}  // namespace

TEST_F(AnalyzeTest, RunWritesKencsDatabaseAndCloseLoadsIt)
{
    openProject(true);
    // kenc's database goes aside; the window writes the project's own.
    ASSERT_EQ(0, rename((dir + "/sample.kdb").c_str(), (dir + "/kenc.kdb").c_str()));
    frame->CloseProject();
    frame->OpenFile(dir + "/sample.kdc");
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_EQ(-1, frame->DatabaseTime());

    AnalyzeFrame* af = showAnalyze();
    ASSERT_NE(nullptr, af);
    ProgressPanel* panel = af->Panel();
    EXPECT_EQ("Analyze Project: sample", af->GetTitle());
    EXPECT_EQ("Project Ready to Build", af->StatusLine());
    EXPECT_EQ("Database: " + dir + "/sample.kdb", panel->StatusText(0));
    EXPECT_EQ("Database Does Not Yet Exist", panel->StatusText(1));
    EXPECT_FALSE(panel->abortButton->IsEnabled());
    EXPECT_TRUE(panel->runButton->IsEnabled());
    guiSaveWindowPicture(af, "analyze_before");

    // During the run: busy, closes refused, a picture with the bar.
    bool sawRun = false, pictured = false;
    Ticker ticker([&] {
        if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle()) return false;
        sawRun = true;
        EXPECT_FALSE(panel->runButton->IsEnabled());
        EXPECT_FALSE(panel->closeButton->IsEnabled());
        EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MENU_CONFIGURE_PROJECT));
        theAnalyzeFrame->Close(false);
        frame->Close(false);
        EXPECT_EQ(af, theAnalyzeFrame);
        if (!pictured && countOf(panel->log->GetValue(), "Analyze ") >= 4) {
            theAnalyzeFrame->Update();
            pictured = guiSaveWindowPicture(af, "analyze_during");
        }
        return pictured;
    });
    af->StartBuild();
    ticker.Stop();
    EXPECT_TRUE(sawRun);
    ASSERT_EQ(af, theAnalyzeFrame) << "the window must outlive a close asked for during the run";
    EXPECT_EQ(frame, theMainFrame);

    EXPECT_EQ(0, af->ShownCode());
    EXPECT_EQ("Build Completed Successfully", af->StatusLine());
    EXPECT_EQ("", af->SkippedLines());
    EXPECT_EQ("", af->FileLine());
    wxString log = panel->log->GetValue();
    for (const char* file : {"app.cpp", "geometry.c", "main.c", "shape.cpp", "util.c", "config.h", "shape.hpp"})
        EXPECT_EQ(1, countOf(log, wxString("Analyze ") + file + "\n")) << file << " in\n" << log;
    EXPECT_FALSE(panel->runButton->IsEnabled()) << "Analyze stays off after a completed run";
    EXPECT_TRUE(panel->closeButton->IsEnabled());
    EXPECT_FALSE(panel->abortButton->IsEnabled());
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MENU_CONFIGURE_PROJECT));
    EXPECT_FALSE(frame->IsDatabaseOpen()) << "loaded only when the window closes";
    guiSaveWindowPicture(af, "analyze_after");

    std::string written = guiReadFile(dir + "/sample.kdb");
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(written == guiReadFile(dir + "/kenc.kdb")) << "the window's database differs from kenc's";

    // The log can be saved.
    prompts.path = wxString::FromUTF8(dir + "/analysis.log");
    wxCommandEvent save(wxEVT_MENU, ANALYZE_SAVE_LOG);
    af->ProcessWindowEvent(save);
    EXPECT_NE(std::string::npos, guiReadFile(dir + "/analysis.log").find("Analyze util.c\n"));
    // A log that cannot be written whole (a file-size limit stands for a
    // full disk) is said once, with the system's reason; the old one stays.
    {
        struct rlimit saved, low;
        ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
        low = saved;
        low.rlim_cur = 16;
        void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
        size_t before = prompts.asked.size();
        prompts.button = wxYES;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &low));
        af->ProcessWindowEvent(save);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        prompts.button = wxOK;
        // The file selector, Replace?, then the one message.
        ASSERT_EQ(before + 3, prompts.asked.size());
        EXPECT_TRUE(prompts.asked.back().message.EndsWith("\":\nFile too large")) << prompts.asked.back().message;
        EXPECT_NE(std::string::npos, guiReadFile(dir + "/analysis.log").find("Analyze util.c\n"));
    }

    // Configuration switches Analyze on again.
    press(panel->firstButton);
    EXPECT_TRUE(panel->runButton->IsEnabled());

    // Close loads the new database without asking.
    size_t asked = prompts.asked.size();
    press(panel->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_TRUE(frame->IsDatabaseOpen());
    EXPECT_GE(frame->DatabaseTime(), 0);
    for (size_t i = asked; i < prompts.asked.size(); ++i)
        EXPECT_EQ(wxString::npos, prompts.asked[i].message.find("Partially")) << prompts.asked[i].message;
}

// A generated project of many small C files, named by a source list file
// (the project form the README shows) and built by kenc.
std::string generatedProject(int count)
{
    std::string dir = guiGeneratedSources(count, guiSmallSource);
    if (dir.empty()) return dir;
    std::ofstream(dir + "/big.kdc") << "DbFilename:big.kdb\nSourceListfile:src/files.lst\n"
                                       "Html:False\nReport:True\nTextFilename:big.txt\n";
    // The database and the text report made from it.
    std::string cmd = "cd '" + dir +
                      "' && '" KENWISE_BIN_DIR "/kenc' -kdc big.kdc -q >/dev/null && '" KENWISE_BIN_DIR
                      "/kenreport' -kdc big.kdc -q >/dev/null";
    return system(cmd.c_str()) == 0 ? dir : std::string();
}

// The names in a folder other than src, sorted.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    wxDir d(wxString::FromUTF8(dir));
    wxString name;
    for (bool more = d.GetFirst(&name); more; more = d.GetNext(&name))
        if (name != "src") names.push_back(std::string(name.utf8_str()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AnalyzeTest, AnAbortedRunKeepsTheCompleteDatabaseUnlessThePartialOneIsChosen)
{
    dir = generatedProject(2000);
    ASSERT_FALSE(dir.empty()) << "the generated project could not be built";
    const std::string db = dir + "/big.kdb";
    const std::string complete = guiReadFile(db);
    ASSERT_FALSE(complete.empty());
    // The project dated in the past, its database after its sources: up to
    // date, and older than any database a run of this test writes.
    struct utimbuf old {
        time(nullptr) - 100, time(nullptr) - 100
    };
    ASSERT_EQ(0, system(("find '" + dir + "' -exec touch -d @" + std::to_string(old.modtime - 100) + " {} +").c_str()));
    ASSERT_EQ(0, utime(db.c_str(), &old));
    // The text report made from the complete database, after it.
    struct utimbuf reported {
        old.modtime + 50, old.modtime + 50
    };
    ASSERT_EQ(0, utime((dir + "/big.txt").c_str(), &reported));
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/big.kdc"));
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_EQ(2000u, frame->Project()->sources.size()) << "the list file's sources are the project's";
    ASSERT_TRUE(frame->IsDatabaseOpen());
    EXPECT_TRUE(frame->Status()->DatabaseFresh());
    EXPECT_TRUE(frame->Status()->ReportsFresh());

    for (int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "partial database chosen" : "partial database declined");
        AnalyzeFrame* af = showAnalyze();
        ASSERT_NE(nullptr, af);
        ProgressPanel* panel = af->Panel();
        // The user presses Abort part way and answers Yes to its question.
        bool clicked = false;
        Ticker ticker([&] {
            if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle()) return false;
            if (clicked || countOf(panel->log->GetValue(), "Analyze ") < 20) return clicked;
            prompts.button = wxYES;
            wxUIActionSimulator sim;
            sim.MouseMove(panel->abortButton->ClientToScreen(
                wxPoint(panel->abortButton->GetClientSize().x / 2, panel->abortButton->GetClientSize().y / 2)));
            sim.MouseClick();
            clicked = true;
            return false;
        });
        af->StartBuild();
        ticker.Stop();
        ASSERT_TRUE(clicked);
        ASSERT_EQ(-1, af->ShownCode()) << "the Abort button did not stop the run";
        EXPECT_EQ("Abort Current Build?\nDatabase Will Be Left Only Partially Updated.", prompts.asked.back().message);
        int analysed = countOf(panel->log->GetValue(), "Analyze ");
        EXPECT_LT(analysed, 2000);
        // Until the user chooses, the complete database is the one on disk.
        EXPECT_TRUE(guiReadFile(db) == complete) << "the abort replaced the complete database";

        prompts.button = answer;
        press(panel->closeButton);
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
        EXPECT_EQ("Current Database is Only Partially Updated\nLoad Anyways?", prompts.asked.back().message);
        EXPECT_EQ((std::vector<std::string>{"big.kdb", "big.kdc", "big.txt"}), filesIn(dir))
            << "no file may be left aside";
        ASSERT_TRUE(frame->IsDatabaseOpen());
        if (answer == wxNO) {
            std::string copy = guiTempDir() + "/complete.kdb";
            std::ofstream(copy, std::ios::binary) << complete;
            EXPECT_EQ(0, system(("cmp -s '" + db + "' '" + copy + "'").c_str()))
                << "declining must leave the database byte for byte";
            EXPECT_EQ(old.modtime, freshFileTime(db));
            EXPECT_TRUE(frame->Status()->DatabaseFresh());
            EXPECT_TRUE(frame->Status()->ReportsFresh());
        } else {
            std::string partial = guiReadFile(db);
            EXPECT_LT(partial.size(), complete.size());
            EXPECT_FALSE(frame->Project()->databaseFresh);
            EXPECT_FALSE(frame->Status()->DatabaseFresh()) << "a partial database is never up to date";
            // The report was made from the complete database, not this one.
            EXPECT_FALSE(frame->Status()->ReportsFresh());
            // Opened anew (the next session), it still needs analysis: the
            // updated-files check names the sources it lacks.
            frame->CloseProject();
            frame->OpenFile(dir + "/big.kdc");
            ASSERT_NE(nullptr, frame->Project());
            UpdatedSourceFilesFrame* check = nullptr;
            for (wxWindow* w : wxTopLevelWindows)
                if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w)) check = u;
            ASSERT_NE(nullptr, check) << "the check must show what the partial database lacks";
            // The file whose turn the abort came at may or may not be in it.
            int lacking = int(check->List()->GetCount());
            EXPECT_GE(lacking, 2000 - analysed);
            EXPECT_LE(lacking, 2001 - analysed);
            EXPECT_EQ(wxString::FromUTF8(dir + "/src/f1999.c"),
                      check->List()->GetString(check->List()->GetCount() - 1));
            press(check->CloseButton());
            ASSERT_TRUE(guiPumpUntil([&] { return frame->IsDatabaseOpen(); }));
            EXPECT_FALSE(frame->Project()->databaseFresh);
            EXPECT_FALSE(frame->Status()->DatabaseFresh());
            EXPECT_FALSE(frame->Status()->ReportsFresh());
        }
    }
}

TEST_F(AnalyzeTest, AbortStopsPartWayAndCloseAsksBeforeLoading)
{
    openProject(true);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    for (int answer : {wxNO, wxYES}) {
        AnalyzeFrame* af = showAnalyze();
        ASSERT_NE(nullptr, af);
        ProgressPanel* panel = af->Panel();
        EXPECT_NE("Database Does Not Yet Exist", panel->StatusText(1));

        // Abort once two files were analysed; the first question is
        // answered No and the run goes on, the second Yes.
        int questions = 0;
        Ticker ticker([&] {
            if (!theAnalyzeFrame || theAnalyzeFrame->IsIdle()) return false;
            if (countOf(panel->log->GetValue(), "Analyze ") < 2) return false;
            prompts.button = questions == 0 ? wxNO : wxYES;
            ++questions;
            theAnalyzeFrame->ConfirmAbort();
            return questions == 2;
        });
        af->StartBuild();
        ticker.Stop();
        EXPECT_EQ(-1, af->ShownCode());
        EXPECT_EQ("Build has been Aborted", af->StatusLine());
        int analysed = countOf(panel->log->GetValue(), "Analyze ");
        EXPECT_GE(analysed, 2);
        EXPECT_LT(analysed, 9) << "the abort must stop the run before its end";
        EXPECT_TRUE(panel->runButton->IsEnabled()) << "Analyze comes back after an abort";
        EXPECT_FALSE(frame->IsDatabaseOpen()) << "the run closed the database";
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ("Abort Current Build?\nDatabase Will Be Left Only Partially Updated.", prompts.asked.back().message);
        EXPECT_EQ("Abort Build", prompts.asked.back().caption);
        EXPECT_TRUE(frame->Project()->modifiedFiles.empty());

        prompts.button = answer;
        size_t asked = prompts.asked.size();
        press(panel->closeButton);
        EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
        ASSERT_EQ(asked + 1, prompts.asked.size());
        EXPECT_EQ("Current Database is Only Partially Updated\nLoad Anyways?", prompts.asked.back().message);
        EXPECT_EQ("Warning", prompts.asked.back().caption);
        // Either way a database is loaded: the partial one, or the previous
        // one, which the abort left in place.
        EXPECT_TRUE(frame->IsDatabaseOpen());
        EXPECT_EQ(answer == wxNO, frame->Project()->databaseFresh);
    }
}

TEST_F(AnalyzeTest, CloseBeforeAnyRunOnlyCloses)
{
    openProject(true);
    AnalyzeFrame* af = showAnalyze();
    ASSERT_NE(nullptr, af);
    EXPECT_NE(wxString::npos, af->Panel()->StatusText(1).find("Database Updated: "));
    EXPECT_NE(wxString::npos, af->Panel()->StatusText(2).find("Project  Updated: "));
    size_t asked = prompts.asked.size();
    press(af->Panel()->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_EQ(asked, prompts.asked.size());
    EXPECT_TRUE(frame->IsDatabaseOpen());
}

TEST_F(AnalyzeTest, OpeningAProjectWithATouchedSourceShowsTheUpdatedFiles)
{
    dir = sampleCopy(true);
    time_t later = time(nullptr) + 100;
    struct utimbuf times {
        later, later
    };
    ASSERT_EQ(0, utime((dir + "/src/util.c").c_str(), &times));
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/sample.kdc"));

    // The window waits with the database unloaded.
    UpdatedSourceFilesFrame* check = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w)) check = u;
    ASSERT_NE(nullptr, check);
    EXPECT_TRUE(check->IsShown());
    EXPECT_TRUE(frame->pendingDatabaseLoad);
    EXPECT_FALSE(frame->IsDatabaseOpen());
    EXPECT_FALSE(frame->IsEnabled()) << "the window is modal";
    ASSERT_EQ(1u, check->List()->GetCount());
    EXPECT_EQ(wxString::FromUTF8(dir + "/src/util.c"), check->List()->GetString(0));
    EXPECT_EQ("1 of 9 Files have been modified since last build", check->ListLabel());
    EXPECT_TRUE(check->DatabaseLine().StartsWith("Database Last Updated: "));
    EXPECT_TRUE(check->AnalyzeButton()->IsEnabled());
    EXPECT_EQ(std::vector<std::string>{dir + "/src/util.c"}, frame->Project()->modifiedFiles);
    guiSaveWindowPicture(check, "updated_files");

    // Clearing the box writes the setting at once.
    check->VerifyBox()->SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, check->VerifyBox()->GetId());
    toggled.SetEventObject(check->VerifyBox());
    check->VerifyBox()->ProcessWindowEvent(toggled);
    EXPECT_NE(std::string::npos, guiReadFile(settingsDir + "/kenwise_c.ini").find("verify_files = 0"));

    // Close loads the database.
    press(check->CloseButton());
    EXPECT_TRUE(guiPumpUntil([&] { return frame->IsDatabaseOpen(); }));
    EXPECT_FALSE(frame->pendingDatabaseLoad);
    EXPECT_TRUE(frame->IsEnabled());

    // The Analyze window's Files Status shows it again, without Analyze.
    AnalyzeFrame* af = showAnalyze();
    ASSERT_NE(nullptr, af);
    press(af->Panel()->filesButton);
    check = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w)) check = u;
    ASSERT_NE(nullptr, check);
    EXPECT_FALSE(check->AnalyzeButton()->IsShown());
    EXPECT_EQ(1u, check->List()->GetCount());
    press(check->CloseButton());
    EXPECT_TRUE(guiPumpUntil([] {
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<UpdatedSourceFilesFrame*>(w) && w->IsShown()) return false;
        return true;
    }));
    press(af->Panel()->closeButton);
}

TEST_F(AnalyzeTest, UpdatedFilesAnalyzeStartsANewAnalysis)
{
    dir = sampleCopy(false);
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/sample.kdc"));
    ASSERT_NE(nullptr, frame->Project());

    frame->RunCommand(MENU_CHECK_UPDATED);
    UpdatedSourceFilesFrame* check = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w)) check = u;
    ASSERT_NE(nullptr, check);
    EXPECT_EQ("No Files in Database, has not been built", check->ListLabel());
    EXPECT_EQ("Project Database has not been built", check->DatabaseLine());
    EXPECT_EQ(0u, check->List()->GetCount());
    EXPECT_TRUE(check->AnalyzeButton()->IsEnabled());
    EXPECT_EQ(-1, frame->DatabaseTime());

    press(check->AnalyzeButton());
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->ShownCode() == 0; }, 60000));
    EXPECT_EQ("Build Completed Successfully", theAnalyzeFrame->StatusLine());
    EXPECT_FALSE(guiReadFile(dir + "/sample.kdb").empty());
    press(theAnalyzeFrame->Panel()->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_TRUE(frame->IsDatabaseOpen());
}

TEST_F(AnalyzeTest, AProjectWithoutSourcesFailsAndLoadsNothing)
{
    dir = guiTempDir();
    {
        std::ofstream kdc(dir + "/empty.kdc");
        kdc << "DbFilename:empty.kdb\n";
    }
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/empty.kdc"));
    AnalyzeFrame* af = showAnalyze();
    ASSERT_NE(nullptr, af);
    af->StartBuild();
    EXPECT_EQ(3, af->ShownCode());
    EXPECT_EQ("Build Failed: the project names no source files", af->StatusLine());
    EXPECT_FALSE(af->Panel()->runButton->IsEnabled());
    EXPECT_TRUE(af->Panel()->closeButton->IsEnabled());
    size_t asked = prompts.asked.size();
    press(af->Panel()->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_EQ(asked, prompts.asked.size());
    EXPECT_FALSE(frame->IsDatabaseOpen());
}

// The updated-files window on the screen (a closed one is hidden at once).
UpdatedSourceFilesFrame* updatedFilesWindow()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w))
            if (u->IsShown()) return u;
    return nullptr;
}

TEST_F(AnalyzeTest, MissingSourcesAreNamedAndADatabaseBuiltWithoutThemIsFresh)
{
    // The sample with a list line for a file that was never there, built by
    // kenc; then one of its analysed sources is deleted.
    dir = sampleCopy(false);
    std::ofstream(dir + "/extra.lst") << "src/nothere.c\n";
    {
        std::ofstream(dir + "/sample.kdc", std::ios::app) << "SourceListfile:extra.lst\n";
    }
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc sample.kdc -q >/dev/null").c_str()));
    const std::string util = dir + "/src/util.c", nothere = dir + "/src/nothere.c";
    ASSERT_EQ(0, remove(util.c_str()));
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/sample.kdc"));
    ASSERT_NE(nullptr, frame->Project());

    // The database still holds the deleted file: it is changed, the one
    // never there is not; both are named as missing, in one line.
    UpdatedSourceFilesFrame* check = updatedFilesWindow();
    ASSERT_NE(nullptr, check) << "the deleted source makes the database stale";
    ASSERT_EQ(2u, check->List()->GetCount());
    EXPECT_EQ(UpdatedSourceFilesFrame::MissingEntry(util, freshSource(util)), check->List()->GetString(0));
    EXPECT_EQ(UpdatedSourceFilesFrame::MissingEntry(nothere, freshSource(nothere)), check->List()->GetString(1));
    EXPECT_EQ("0 of 10 Files have been modified since last build", check->ListLabel());
    EXPECT_EQ("2 Source Files are missing: remove them from the project", check->MissingLine());
    EXPECT_TRUE(check->AnalyzeButton()->IsEnabled());
    EXPECT_EQ(std::vector<std::string>{util}, frame->Project()->modifiedFiles);
    EXPECT_EQ((std::vector<std::string>{util, nothere}), frame->Project()->missingFiles);
    EXPECT_EQ("Project Not up to Date, 1 Source Files have been changed", frame->Status()->DatabaseText());
    guiSaveWindowPicture(check, "updated_files_missing_stale");

    // Analysed again from there: both skipped as missing, the run completes
    // and says so.
    press(check->AnalyzeButton());
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->ShownCode() == 0; }, 60000));
    EXPECT_EQ("Build Completed: 2 Source Files Skipped", theAnalyzeFrame->StatusLine());
    EXPECT_EQ("2 Source Files are missing: remove them from the project", theAnalyzeFrame->SkippedLines());
    wxString log = theAnalyzeFrame->Panel()->log->GetValue();
    for (const std::string& gone : {util, nothere})
        EXPECT_NE(wxString::npos, log.find(wxString::FromUTF8(gone + ": warning: source skipped: does not exist")))
            << log;
    press(theAnalyzeFrame->Panel()->closeButton);
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    ASSERT_TRUE(frame->IsDatabaseOpen());

    // The database built without them is up to date, and stays so: in the
    // status panel, in the check on request, and in the next session.
    for (const char* when : {"after the analysis", "opened again"}) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(frame->Project()->databaseFresh);
        EXPECT_TRUE(frame->Status()->DatabaseFresh());
        EXPECT_TRUE(frame->Status()->DatabaseText().StartsWith("Database Last Updated: ")) << frame->Status()->DatabaseText();
        EXPECT_TRUE(frame->Project()->modifiedFiles.empty());
        frame->RunCommand(MENU_CHECK_UPDATED);
        check = updatedFilesWindow();
        ASSERT_NE(nullptr, check);
        EXPECT_EQ("0 of 10 Files have been modified since last build", check->ListLabel());
        ASSERT_EQ(2u, check->List()->GetCount());
        EXPECT_EQ(UpdatedSourceFilesFrame::MissingEntry(util, freshSource(util)), check->List()->GetString(0));
        EXPECT_EQ(UpdatedSourceFilesFrame::MissingEntry(nothere, freshSource(nothere)), check->List()->GetString(1));
        EXPECT_EQ("2 Source Files are missing: remove them from the project", check->MissingLine());
        EXPECT_FALSE(check->AnalyzeButton()->IsEnabled());
        EXPECT_TRUE(frame->Status()->DatabaseFresh());
        if (std::string(when) == "after the analysis") guiSaveWindowPicture(check, "updated_files_missing_fresh");
        press(check->CloseButton());
        ASSERT_TRUE(guiPumpUntil([] { return updatedFilesWindow() == nullptr; }));
        frame->CloseProject();
        frame->OpenFile(dir + "/sample.kdc");
        ASSERT_NE(nullptr, frame->Project());
        EXPECT_EQ(nullptr, updatedFilesWindow()) << "nothing changed: the check stays unseen on open";
        EXPECT_TRUE(frame->IsDatabaseOpen());
    }
}

// Sources that are no readable files: a folder, a FIFO, a link that loops
// (unreadable even for root) and, where the tests do not run as root, a file
// without read permission.
TEST_F(AnalyzeTest, SourcesThatAreNoReadableFilesAreNamedUnderTheHeadlineAndNeverModified)
{
    // The sample built an hour ago from sources two hours old, then a list
    // naming them, all newer than the database.
    dir = sampleCopy(true);
    time_t now = time(nullptr);
    ASSERT_EQ(0, system(("find '" + dir + "' -type f -exec touch -d @" + std::to_string(now - 7200) + " {} + && touch -d @" +
                         std::to_string(now - 3600) + " '" + dir + "/sample.kdb'")
                            .c_str()));
    const std::string folder = dir + "/src/adir.c", fifo = dir + "/src/pipe.c", loop = dir + "/src/loop.c",
                      locked = dir + "/src/locked.c";
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    ASSERT_EQ(0, symlink("loop.c", loop.c_str()));
    std::vector<std::string> skipped = {folder, fifo, loop};
    std::string list = "src/adir.c\nsrc/pipe.c\nsrc/loop.c\n";
    if (geteuid() != 0) {
        std::ofstream(locked) << "int locked;\n";
        ASSERT_EQ(0, chmod(locked.c_str(), 0));
        skipped.push_back(locked);
        list += "src/locked.c\n";
    }
    std::ofstream(dir + "/extra.lst") << list;
    {
        std::ofstream(dir + "/sample.kdc", std::ios::app) << "SourceListfile:extra.lst\n";
    }
    ASSERT_EQ(0, system(("touch -d @" + std::to_string(now - 7200) + " '" + dir + "/sample.kdc' '" + dir + "/extra.lst'").c_str()));
    ASSERT_NO_FATAL_FAILURE(openFrame(dir + "/sample.kdc"));
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_EQ(nullptr, updatedFilesWindow()) << "the database never held them: nothing changed";
    EXPECT_TRUE(frame->Project()->databaseFresh);
    EXPECT_TRUE(frame->Project()->modifiedFiles.empty());

    // Analysed again: the run completes, but its headline says how many
    // sources it passed by, and the lines under it why, in the words of
    // Files Status; the log names each with the same reason.
    AnalyzeFrame* af = showAnalyze();
    ASSERT_NE(nullptr, af);
    af->StartBuild();
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame && theAnalyzeFrame->ShownCode() == 0; }, 60000));
    EXPECT_EQ(wxString::Format("Build Completed: %zu Source Files Skipped", skipped.size()), af->StatusLine());
    std::string unreadable = skipped.size() == 3 ? "1 Source File cannot be read: allow reading it"
                                                 : "2 Source Files cannot be read: allow reading them";
    EXPECT_EQ("2 Source Files are not files: replace or remove them\n" + unreadable, af->SkippedLines());
    wxString log = af->Panel()->log->GetValue();
    for (const std::string& s : skipped)
        EXPECT_NE(wxString::npos, log.find(guiString(s + ": warning: source skipped: " + freshSource(s).reason + "\n")))
            << log;
    EXPECT_NE(wxString::npos, log.find(guiString(fifo + ": warning: source skipped: is a FIFO\n")));
    guiSaveWindowPicture(af, "analyze_skipped");

    press(af->Panel()->filesButton);
    UpdatedSourceFilesFrame* check = updatedFilesWindow();
    ASSERT_NE(nullptr, check);
    time_t built = 0;
    ASSERT_TRUE(fsysModTime(frame->Project()->databaseFile, &built));
    ASSERT_GT(built, now - 3600);
    EXPECT_EQ(wxString(guiString("Database Last Updated: " + progressTimeText(built))).Trim(), check->DatabaseLine());
    // In the list file's order.
    const std::vector<std::string>& listed = skipped;
    ASSERT_EQ(listed.size(), check->List()->GetCount());
    for (size_t i = 0; i < listed.size(); i++)
        EXPECT_EQ(UpdatedSourceFilesFrame::MissingEntry(listed[i], freshSource(listed[i])),
                  check->List()->GetString(i));
    EXPECT_EQ("Not analysed: " + wxString::FromUTF8(fifo) + " is a FIFO",
              UpdatedSourceFilesFrame::MissingEntry(fifo, freshSource(fifo)));
    EXPECT_EQ(wxString::Format("0 of %zu Files have been modified since last build", 9 + skipped.size()),
              check->ListLabel());
    EXPECT_EQ(af->SkippedLines(), check->MissingLine());
    guiSaveWindowPicture(check, "updated_files_not_files");
    press(check->CloseButton());
    ASSERT_TRUE(guiPumpUntil([] { return updatedFilesWindow() == nullptr; }));
    press(theAnalyzeFrame->Panel()->closeButton);
    ASSERT_TRUE(guiPumpUntil([] { return theAnalyzeFrame == nullptr; }));
    EXPECT_TRUE(frame->Project()->databaseFresh);
    EXPECT_TRUE(frame->Status()->DatabaseFresh());
}
