// One project file gives the same report outputs in kenreport and in the
// GUI's Generate Report Files window: a table of project files, written by
// hand and made in the GUI, each Report/Text/Sep combination, run through
// both into trees of their own that must be equal (diff -r). Also: Okay in
// the Report Configuration with nothing edited leaves the project file as it
// is, bytes and time; and a source list that loses a line makes the
// database stale, with the updated-files check naming the removed file.
#include "gui/guipch.h"

#include "common/testfs.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/projectobject.h"
#include "gui/main/statuspanel.h"
#include "gui/project/progresspanel.h"
#include "gui/project/reportframes.h"
#include "gui/project/reportoptions.h"
#include "gui/project/updatedfilesframe.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "project/cpars.h"

#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

int run(const std::string& cmd) { return system(cmd.c_str()); }

// A click where the user clicks: the middle of the control.
void click(wxWindow* control)
{
    wxUIActionSimulator sim;
    sim.MouseMove(control->ClientToScreen(wxPoint(control->GetClientSize().x / 2, control->GetClientSize().y / 2)));
    guiPump(20);
    sim.MouseClick();
    guiPump(20);
}

UpdatedSourceFilesFrame* updatedFilesWindow()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* u = dynamic_cast<UpdatedSourceFilesFrame*>(w))
            if (u->IsShown()) return u;
    return nullptr;
}

using testfs::writeFile;

struct OutputsTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;
    std::string sample;  // the analysed sample, in a copy of its own

    void SetUp() override
    {
        setenv("windir", settingsDir.c_str(), 1);
        sample = guiSampleCopy(true);
        ASSERT_FALSE(sample.empty()) << "the sample database could not be built";
        // Dated in the past, the database after its sources: reports written
        // now are newer than it.
        time_t now = time(nullptr);
        ASSERT_EQ(0, run("find '" + sample + "' -exec touch -d @" + std::to_string(now - 400) + " {} + && touch -d @" +
                         std::to_string(now - 300) + " '" + sample + "/sample.kdb'"));
        // Missing output folders are made when the configuration asks.
        prompts.button = wxYES;
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
    }
    // The sample as a project of a source list, list.kdc, analysed by kenc
    // into list.kdb.
    void AnalyseListProject(const std::string& dir)
    {
        writeFile(dir + "/files.lst", "src/main.c\nsrc/util.c\nsrc/geometry.c\ninclude/util.h\ninclude/geometry.h\n"
                                      "include/config.h\n");
        writeFile(dir + "/list.kdc", "DbFilename:list.kdb\nSourceListfile:files.lst\nIncludes:include\nHtml:False\n");
        ASSERT_EQ(0, run("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc list.kdc -q >/dev/null"));
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        EXPECT_TRUE(guiPumpUntil([] { return !theReportFrame && !theMetricsFrame; }));
        unsetenv("windir");
    }
    // Opens a project; the updated-files window, if the check shows it, is
    // closed so that the database loads.
    void Open(const std::string& kdc)
    {
        frame->OpenFile(kdc);
        guiPump(100);
        if (UpdatedSourceFilesFrame* u = updatedFilesWindow()) {
            click(u->CloseButton());
            guiPump(100);
        }
        ASSERT_NE(nullptr, frame->Project());
        ASSERT_TRUE(frame->IsDatabaseOpen());
    }
    // Generate Report Files, Generate clicked, the run ending with the
    // result, the window closed again; `picture` names a picture of the
    // window taken at the end of the run.
    void Generate(const char* result = "Selected Reports Have Been Generated", const char* picture = nullptr)
    {
        frame->RunCommand(MENU_GENERATE_REPORT);
        ReportFrame* rf = theReportFrame;
        ASSERT_NE(nullptr, rf);
        ASSERT_TRUE(guiPumpUntil([&] { return rf->IsShownOnScreen(); }));
        click(rf->Panel()->runButton);
        ASSERT_TRUE(guiPumpUntil([&] { return !rf->Running() && !rf->ResultText().empty(); }, 60000));
        EXPECT_EQ(result, rf->ResultText());
        if (picture) guiSaveWindowPicture(rf, picture);
        click(rf->Panel()->closeButton);
        ASSERT_TRUE(guiPumpUntil([] { return theReportFrame == nullptr; }));
    }
    // A folder with the project file and the sample's database beside it.
    std::string Folder(const std::string& name, const std::string& kdc)
    {
        std::string folder = sample + "/" + name;
        EXPECT_EQ(0, mkdir(folder.c_str(), 0700));
        EXPECT_EQ(0, run("cp -p '" + sample + "/sample.kdb' '" + folder + "/p.kdb'"));
        writeFile(folder + "/p.kdc", kdc);
        EXPECT_EQ(0, run("touch -d @" + std::to_string(time(nullptr) - 400) + " '" + folder + "/p.kdc'"));
        return folder;
    }
    // kenreport on a copy of the GUI's folder as it was before the GUI
    // generated (the project file with its paths moved there); the two
    // trees must be equal, project files included.
    void CompareWithKenreport(const std::string& gui, const std::string& ken)
    {
        ASSERT_EQ(0, run("cd '" + ken + "' && '" KENWISE_BIN_DIR "/kenreport' -kdc p.kdc -q >/dev/null"));
        EXPECT_EQ(
            0, run("sed -i 's#" + ken + "#" + gui + "#g' '" + ken + "/p.kdc' && diff -r '" + gui + "' '" + ken + "'"))
            << "the GUI's outputs differ from kenreport's";
    }
};

struct HandWritten {
    const char* title;
    const char* keys;                   // the project file's output lines
    std::vector<const char*> outputs;   // what must be there afterwards
    std::vector<const char*> notThere;  // what must not
};

TEST_F(OutputsTest, ADatabaseFoundInASearchFolderIsTheOneCompared)
{
    // The project names its database without a folder; it is found in a
    // search folder. The list then loses a line, dated back before the
    // database: the set of sources is compared with the database opened.
    std::string dir = sample;
    ASSERT_NO_FATAL_FAILURE(AnalyseListProject(dir));
    ASSERT_EQ(0, mkdir((dir + "/kept").c_str(), 0700));
    ASSERT_EQ(0, rename((dir + "/list.kdb").c_str(), (dir + "/kept/list.kdb").c_str()));
    writeFile(dir + "/list.kdc",
              "DbFilename:list.kdb\nSourceListfile:files.lst\nIncludes:include\nHtml:False\nSearch:kept\n");
    writeFile(dir + "/files.lst", "src/main.c\nsrc/geometry.c\ninclude/util.h\ninclude/geometry.h\ninclude/config.h\n");
    time_t now = time(nullptr);
    ASSERT_EQ(0, run("find '" + dir + "' -exec touch -d @" + std::to_string(now - 300) + " {} + && touch -d @" +
                     std::to_string(now - 200) + " '" + dir + "/kept/list.kdb'"));
    Open(dir + "/list.kdc");
    EXPECT_EQ(frame->Project()->modifiedFiles, std::vector<std::string>{dir + "/src/util.c"});
    EXPECT_FALSE(frame->Status()->DatabaseFresh());
}

}  // namespace

TEST_F(OutputsTest, HandWrittenProjectsGiveKenreportsOutputsInTheGui)
{
    const HandWritten cases[] = {
        {"html alone; Report unset writes no text",
         "Html:True\nHtmlDirname:html\nText:True\nTextFilename:r.txt\n",
         {"html/index.html"},
         {"r.txt", "p.txt"}},
        {"Report and Text: one file",
         "Html:False\nReport:True\nText:True\nTextFilename:r.txt\n",
         {"r.txt"},
         {"each.dic"}},
        {"Report and Sep: a file per report",
         "Html:False\nReport:True\nSep:True\nSepPrefix:each\nTextFilename:r.txt\n",
         {"each.dic", "each.uob"},
         {"r.txt"}},
        {"Sep and Text both on: Text wins",
         "Html:False\nReport:True\nSep:True\nText:True\nSepPrefix:each\n",
         {"p.txt"},
         {"each.dic"}},
        {"Report with neither Text nor Sep: one file",
         "Html:False\nReport:True\nText:False\nSep:False\n",
         {"p.txt"},
         {"p.dic"}},
        {"names unset: the project's defaults", "Report:True\n", {"p_html/index.html", "p.txt"}, {}},
        {"Sep without a prefix: the project's name", "Html:False\nReport:True\nSep:True\n", {"p.dic"}, {"p.txt"}},
        {"pages of 3 with separate files",
         "HtmlDirname:pages\nHtmlOption:2\nHtmlOptionSplitsize:3\nReport:True\nSep:True\nSepPrefix:sub/each\n",
         {"pages/index.html", "sub/each.dic"},
         {"p.txt"}},
    };
    int index = 0;
    for (const HandWritten& c : cases) {
        SCOPED_TRACE(c.title);
        std::string kdc = "DbFilename:p.kdb\n" + std::string(c.keys);
        std::string name = "hand" + std::to_string(index++);
        std::string gui = Folder(name + "gui", kdc), ken = Folder(name + "ken", kdc);
        Open(gui + "/p.kdc");
        Generate();
        EXPECT_EQ(kdc, guiReadFile(gui + "/p.kdc")) << "opening and generating must not rewrite the project";
        for (const char* out : c.outputs) EXPECT_FALSE(guiReadFile(gui + "/" + out).empty()) << out;
        for (const char* out : c.notThere) EXPECT_NE(0, access((gui + "/" + out).c_str(), F_OK)) << out;
        // The window shows what was written as up to date (made after the
        // database, which is dated in the past).
        EXPECT_TRUE(frame->Project()->reportsFresh);
        EXPECT_TRUE(frame->Status()->ReportsFresh());
        frame->CloseProject();
        CompareWithKenreport(gui, ken);
    }
}

// HTML with text reports on but none of them selected: Generate writes the
// HTML, keeps the old text file and ends saying that no text report was
// generated, not that the selected reports were.
TEST_F(OutputsTest, GenerateWithNoTextReportSelectedKeepsTheOldTextFile)
{
    std::string folder = Folder("notext", "DbFilename:p.kdb\nHtml:True\nHtmlDirname:h\nReport:True\nText:True\n"
                                          "TextFilename:old.txt\n" +
                                              testfs::reportRowsOff());
    testfs::writeFile(folder + "/old.txt", "old");
    Open(folder + "/p.kdc");
    Generate("No Text Reports Have Been Generated", "report_no_text_selected");
    EXPECT_EQ("old", testfs::readFile(folder + "/old.txt"));
    EXPECT_TRUE(testfs::fileExists(folder + "/h/index.html"));
}

// Generate on a project whose outputs would write nothing, or name separate
// files by a prefix without a name, says why through a message and does not
// run: nothing is written and nothing claims to have been generated.
TEST_F(OutputsTest, GenerateRefusesAProjectThatWouldWriteNothing)
{
    // Every report switched off.
    const std::string noRows = testfs::reportRowsOff();
    const std::string nothing = "No Reports to be Generated", prefix = "Invalid Prefix";
    const std::string offUntilReport = "and no HTML (Html:False), but text reports are off until Report:True";
    struct Case {
        const char* title;
        std::string keys, caption, message;  // the message after the project file's name
    } cases[] = {
        {"Text without Report", "Html:False\nText:True\nTextFilename:r.txt\n", nothing,
         ": it asks for text reports (Text:True) " + offUntilReport},
        {"Sep with Report off", "Html:False\nReport:False\nSep:True\n", nothing,
         ": it asks for text reports (Sep:True) " + offUntilReport},
        {"text reports, none selected", "Html:False\nReport:True\nText:True\n" + noRows, nothing,
         ": it asks for text reports alone (Html:False) and selects none of them"},
        {"prefix '.'", "Report:True\nSep:True\nSepPrefix:.\n", prefix,
         "The separate text reports' prefix \".\" names no file.\nEnter a file name prefix with Options."},
        {"prefix 'sub/..'", "Report:True\nSep:True\nSepPrefix:sub/..\n", prefix,
         "The separate text reports' prefix \"sub/..\" names no file.\nEnter a file name prefix with Options."},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string folder = Folder("empty" + std::to_string(index++), "DbFilename:p.kdb\n" + c.keys);
        ASSERT_EQ(0, mkdir((folder + "/sub").c_str(), 0700));
        Open(folder + "/p.kdc");
        const std::vector<std::string> before = testfs::listDir(folder), beforeSub = testfs::listDir(folder + "/..");
        frame->RunCommand(MENU_GENERATE_REPORT);
        ReportFrame* rf = theReportFrame;
        ASSERT_NE(nullptr, rf);
        ASSERT_TRUE(guiPumpUntil([&] { return rf->IsShownOnScreen(); }));
        size_t asked = prompts.asked.size();
        click(rf->Panel()->runButton);
        ASSERT_TRUE(guiPumpUntil([&] { return prompts.asked.size() > asked; }));
        EXPECT_EQ(c.caption, prompts.asked.back().caption);
        std::string expected = c.caption == nothing ? "Nothing to generate for project file " + folder + "/p.kdc" +
                                                          c.message + ".\nChoose the outputs with Options."
                                                    : c.message;
        EXPECT_EQ(wxString::FromUTF8(expected), prompts.asked.back().message);
        guiPump(50);
        EXPECT_FALSE(rf->Running());
        EXPECT_EQ(std::string::npos, rf->ResultText().ToStdString().find("Generated")) << rf->ResultText();
        EXPECT_TRUE(rf->Panel()->runButton->IsEnabled());
        EXPECT_TRUE(rf->Panel()->closeButton->IsEnabled());
        EXPECT_EQ(before, testfs::listDir(folder)) << "something was written";
        EXPECT_TRUE(testfs::listDir(folder + "/sub").empty());
        EXPECT_EQ(beforeSub, testfs::listDir(folder + "/..")) << "something was written beside the project";
        click(rf->Panel()->closeButton);
        ASSERT_TRUE(guiPumpUntil([] { return theReportFrame == nullptr; }));
        frame->CloseProject();
    }
}

TEST_F(OutputsTest, GuiMadeProjectsGiveKenreportsOutputs)
{
    // A new project as the GUI makes it, then each text choice of its
    // Report Configuration.
    struct Made {
        const char* title;
        int text;  // -1 as made (no text reports), 0 one file, 1 separate files
        std::vector<const char*> outputs, notThere;
    } cases[] = {
        {"as made: HTML alone", -1, {"p_html/index.html"}, {"p.txt", "p.dic"}},
        {"text in one file", 0, {"p_html/index.html", "p.txt"}, {"p.dic"}},
        {"a file per report", 1, {"p_html/index.html", "p.dic"}, {"p.txt"}},
    };
    int index = 0;
    for (const Made& c : cases) {
        SCOPED_TRACE(c.title);
        std::string gui = sample + "/made" + std::to_string(index) + "gui";
        std::string ken = sample + "/made" + std::to_string(index++) + "ken";
        ASSERT_EQ(0, mkdir(gui.c_str(), 0700));
        ASSERT_EQ(0, run("cp -p '" + sample + "/sample.kdb' '" + gui + "/p.kdb'"));
        {
            ProjectObject made(gui, gui + "/p.kdc");
            made.CreateNew(std::string());
            ASSERT_TRUE(made.Save());
            cparsProjectClose();
        }
        std::string text = guiReadFile(gui + "/p.kdc");
        EXPECT_NE(std::string::npos, text.find("Report:False\n")) << text;
        Open(gui + "/p.kdc");
        EXPECT_TRUE(frame->Project()->html);
        EXPECT_FALSE(frame->Project()->reportText) << "a new project asks for no text reports";
        if (c.text >= 0) {
            wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
            dialog->Show();
            ASSERT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
            ReportOptionsPanel* p = dialog->Panel();
            EXPECT_EQ(0, p->fileChoice->GetSelection());
            EXPECT_TRUE(p->textField->GetValue().EndsWith("/p.txt")) << p->textField->GetValue();
            click(p->textBox);
            EXPECT_TRUE(p->textBox->GetValue());
            p->fileChoice->SetSelection(c.text);
            click(p->okayButton);
            ASSERT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
            if (dialog) dialog->Destroy();
        }
        // kenreport gets the project file as the GUI left it, before the GUI
        // generates.
        ASSERT_EQ(
            0, run("cp -rp '" + gui + "' '" + ken + "' && sed -i 's#" + gui + "#" + ken + "#g' '" + ken + "/p.kdc'"));
        Generate();
        for (const char* out : c.outputs) EXPECT_FALSE(guiReadFile(gui + "/" + out).empty()) << out;
        for (const char* out : c.notThere) EXPECT_NE(0, access((gui + "/" + out).c_str(), F_OK)) << out;
        EXPECT_TRUE(frame->Status()->ReportsFresh());
        frame->CloseProject();
        CompareWithKenreport(gui, ken);
    }
}

TEST_F(OutputsTest, ReportOkayWithNothingEditedWritesNothing)
{
    // A hand-written project the GUI would fill out if it wrote: no
    // MetricsFilename, neither Text nor Sep, no report rows.
    std::string kdc = "DbFilename:p.kdb\nHtml:True\nReport:False\n";
    for (const char* source : {"include/config.h", "include/geometry.h", "include/shape.hpp", "include/util.h",
                               "src/app.cpp", "src/geometry.c", "src/main.c", "src/shape.cpp", "src/util.c"})
        kdc += std::string("Sources:../") + source + "\n";
    std::string gui = Folder("okay", kdc);
    FreshTime before = freshFileTime(gui + "/p.kdc");
    Open(gui + "/p.kdc");
    // A metrics run keeps its file name in the project model.
    frame->RunCommand(MENU_EXPORT_METRICS);
    ASSERT_NE(nullptr, theMetricsFrame);
    theMetricsFrame->Panel()->fileField->SetValue(wxString::FromUTF8(gui + "/m.csv"));
    click(theMetricsFrame->Panel()->runButton);
    ASSERT_TRUE(guiPumpUntil([] { return !theMetricsFrame->Running(); }, 60000));
    click(theMetricsFrame->Panel()->closeButton);
    ASSERT_TRUE(guiPumpUntil([] { return theMetricsFrame == nullptr; }));
    bool fresh = frame->Status()->DatabaseFresh();
    EXPECT_TRUE(fresh);

    for (int round = 0; round < 2; ++round) {
        wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
        dialog->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
        if (round == 0) guiSaveWindowPicture(dialog.get(), "report_configuration_unset_names");
        // The unset names show their defaults.
        EXPECT_EQ("p_html", dialog->Panel()->htmlField->GetValue());
        EXPECT_EQ("p.txt", dialog->Panel()->textField->GetValue());
        EXPECT_EQ("p", dialog->Panel()->prefixField->GetValue());
        click(dialog->Panel()->okayButton);
        ASSERT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
        if (dialog) dialog->Destroy();
        EXPECT_EQ(kdc, guiReadFile(gui + "/p.kdc"));
        EXPECT_EQ(before, freshFileTime(gui + "/p.kdc"));
        EXPECT_EQ(fresh, frame->Status()->DatabaseFresh());
    }

    // An edit is written, and judged at once as after a restart.
    wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
    dialog->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
    click(dialog->Panel()->textBox);
    click(dialog->Panel()->okayButton);
    ASSERT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
    if (dialog) dialog->Destroy();
    std::string text = guiReadFile(gui + "/p.kdc");
    EXPECT_NE(std::string::npos, text.find("Report:True\n")) << text;
    EXPECT_FALSE(frame->Status()->DatabaseFresh()) << "the project is newer than the database now";
    frame->CloseProject();
    Open(gui + "/p.kdc");
    EXPECT_FALSE(frame->Status()->DatabaseFresh());
}

TEST_F(OutputsTest, AListThatLosesALineMakesTheDatabaseStale)
{
    // A list project analysed by kenc, everything dated before the database.
    std::string dir = sample;
    ASSERT_NO_FATAL_FAILURE(AnalyseListProject(dir));
    time_t now = time(nullptr);
    ASSERT_EQ(0, run("find '" + dir + "' -exec touch -d @" + std::to_string(now - 300) + " {} + && touch -d @" +
                     std::to_string(now - 200) + " '" + dir + "/list.kdb'"));
    Open(dir + "/list.kdc");
    EXPECT_TRUE(frame->Status()->DatabaseFresh());
    EXPECT_TRUE(frame->Project()->modifiedFiles.empty());
    frame->CloseProject();

    // The list loses a line; even dated back before the database, the
    // removal shows.
    writeFile(dir + "/files.lst", "src/main.c\nsrc/geometry.c\ninclude/util.h\ninclude/geometry.h\ninclude/config.h\n");
    for (bool datedBack : {true, false}) {
        SCOPED_TRACE(datedBack ? "list dated back" : "list newer than the database");
        ASSERT_EQ(0, run("touch -d @" + std::to_string(datedBack ? now - 300 : now) + " '" + dir + "/files.lst'"));
        frame->OpenFile(dir + "/list.kdc");
        guiPump(100);
        UpdatedSourceFilesFrame* check = updatedFilesWindow();
        ASSERT_NE(nullptr, check) << "opening must show what changed";
        std::vector<std::string> listed;
        for (unsigned i = 0; i < check->List()->GetCount(); ++i)
            listed.push_back(std::string(check->List()->GetString(i).utf8_str()));
        std::vector<std::string> expected;
        if (!datedBack) expected.push_back(dir + "/files.lst");
        expected.push_back(dir + "/src/util.c");
        EXPECT_EQ(expected, listed);
        if (datedBack) guiSaveWindowPicture(check, "updated_files_removed_source");
        click(check->CloseButton());
        guiPump(100);
        ASSERT_TRUE(frame->IsDatabaseOpen());
        EXPECT_FALSE(frame->Status()->DatabaseFresh());
        EXPECT_NE(std::string::npos, std::string(frame->Status()->DatabaseText().utf8_str()).find("Not up to Date"));
        // Check for Updated Files names it too.
        frame->RunCommand(MENU_CHECK_UPDATED);
        check = updatedFilesWindow();
        ASSERT_NE(nullptr, check);
        ASSERT_TRUE(guiPumpUntil([&] { return !check->Checking(); }));
        EXPECT_EQ(expected.size(), check->List()->GetCount());
        EXPECT_EQ(wxString::FromUTF8(dir + "/src/util.c"), check->List()->GetString(check->List()->GetCount() - 1));
        click(check->CloseButton());
        guiPump(50);
        frame->CloseProject();
    }
}
