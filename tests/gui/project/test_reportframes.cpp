// The report and metrics generation windows and the report options on the
// analysed sample in a private copy: the reports and the metrics file the
// windows write match kenreport's for the same project; status texts before
// and after; an abort; the options stored to the project file and read back,
// with the folder checks that can keep the dialog open.
#include "gui/guipch.h"

#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/project/progresspanel.h"
#include "gui/main/projectobject.h"
#include "gui/project/reportframes.h"
#include "gui/project/reportoptions.h"
#include "gui/main/statuspanel.h"
#include "gui/support/guiproject.h"
#include "gui/support/samplemainframe.h"
#include "project/cpars.h"

#include <gtest/gtest.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

int run(const std::string& cmd) { return system(cmd.c_str()); }

struct ReportTest : SampleMainFrameTest {
    ReportTest()
    {
        openName = "sample.kdc";
        privateCopy = true;
    }
    void TearDown() override
    {
        SampleMainFrameTest::TearDown();
        EXPECT_TRUE(guiPumpUntil([] { return !theReportFrame && !theMetricsFrame; }));
    }
    std::string kdc() { return guiReadFile(dir + "/sample.kdc"); }
};

}  // namespace

TEST_F(ReportTest, GeneratedReportsMatchKenreports)
{
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MENU_VIEW_HTML));
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    ASSERT_NE(nullptr, rf);
    ASSERT_TRUE(guiPumpUntil([&] { return rf->IsShownOnScreen(); }));
    ProgressPanel* panel = rf->Panel();
    EXPECT_EQ("Generate Report Files", rf->GetTitle());
    EXPECT_EQ("Generate: HTML    Generated: Has Not Been Generated", panel->StatusText(0));
    EXPECT_EQ("Generate: Report File    Generated: Has Not Been Generated", panel->StatusText(1));
    EXPECT_EQ("Html Files, Report File, are currently out of date. ", panel->StatusText(2));
    EXPECT_TRUE(panel->runButton->IsEnabled());
    guiSaveWindowPicture(rf, "report_before");

    press(panel->runButton);
    EXPECT_EQ("Selected Reports Have Been Generated", rf->ResultText());
    EXPECT_TRUE(panel->closeButton->IsEnabled());
    EXPECT_TRUE(panel->firstButton->IsEnabled());
    EXPECT_FALSE(panel->abortButton->IsEnabled());
    EXPECT_NE(wxString::npos, panel->log->GetValue().find("Generate Data Dictionary Report"));
    guiSaveWindowPicture(rf, "report_after");

    // kenreport on the same project writes the same files.
    ASSERT_FALSE(guiReadFile(dir + "/html/index.html").empty());
    ASSERT_EQ(0, run("cd '" + dir +
                     "' && mv html gui_html && mv sample.txt gui.txt && '" KENWISE_BIN_DIR
                     "/kenreport' -kdc sample.kdc -q >/dev/null"));
    EXPECT_EQ(0, run("diff -r '" + dir + "/html' '" + dir + "/gui_html' >/dev/null"));
    EXPECT_FALSE(guiReadFile(dir + "/gui.txt").empty());
    EXPECT_TRUE(guiReadFile(dir + "/sample.txt") == guiReadFile(dir + "/gui.txt"));
    for (const char* made : {"/html", "/sample.txt"}) testfs::removeTree(dir + made);
    ASSERT_EQ(0, rename((dir + "/gui_html").c_str(), (dir + "/html").c_str()));
    ASSERT_EQ(0, rename((dir + "/gui.txt").c_str(), (dir + "/sample.txt").c_str()));

    // Close enables the report viewers by the files there.
    press(panel->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theReportFrame == nullptr; }));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MENU_VIEW_HTML));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(MENU_VIEW_TEXT));
}

TEST_F(ReportTest, AbortStopsTheReports)
{
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    ASSERT_NE(nullptr, rf);
    prompts.button = wxYES;
    bool refused = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!rf->Running()) return;
        timer.Stop();
        rf->Close(false);
        refused = theReportFrame == rf;
        rf->ConfirmAbort();
    });
    timer.Start(1);
    rf->GenerateReports();
    timer.Stop();
    EXPECT_TRUE(refused) << "the window must not close while it generates";
    EXPECT_EQ("Generating Reports Aborted", rf->ResultText());
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ("Abort Current Report Build?\nReports Will be Left Partially Updated ", prompts.asked.back().message);
    EXPECT_TRUE(rf->Panel()->runButton->IsEnabled());
}

TEST_F(ReportTest, MetricsFileMatchesKenreports)
{
    frame->RunCommand(MENU_EXPORT_METRICS);
    MetricsFrame* mf = theMetricsFrame;
    ASSERT_NE(nullptr, mf);
    ASSERT_TRUE(guiPumpUntil([&] { return mf->IsShownOnScreen(); }));
    ProgressPanel* panel = mf->Panel();
    EXPECT_EQ("Generate Metric Files", mf->GetTitle());
    EXPECT_EQ("sample.csv", panel->fileField->GetValue());  // the project's own name
    EXPECT_TRUE(panel->titlesBox->GetValue());
    guiSaveWindowPicture(mf, "metrics_before");

    panel->fileField->SetValue(wxString::FromUTF8(dir + "/gui.csv"));
    press(panel->runButton);
    EXPECT_EQ("Metrics File Has Been Successfully Generated", mf->StatusText());
    EXPECT_TRUE(panel->closeButton->IsEnabled());
    guiSaveWindowPicture(mf, "metrics_after");
    ASSERT_EQ(0, run("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenreport' -kdc sample.kdc -q -metric ken.csv"));
    std::string gui = guiReadFile(dir + "/gui.csv");
    EXPECT_FALSE(gui.empty());
    EXPECT_TRUE(gui == guiReadFile(dir + "/ken.csv"));

    // The name reaches the project model; the file is not saved yet.
    const char* name = nullptr;
    cparsMetricsFilenameGet(&name);
    EXPECT_EQ(dir + "/gui.csv", std::string(name ? name : ""));
    EXPECT_NE(std::string::npos, kdc().find("MetricsFilename:sample.csv"));

    // A file that cannot be written (its folder cannot be made: a file
    // stands in its way) is said so.
    panel->fileField->SetValue(wxString::FromUTF8(dir + "/sample.kdc/m.csv"));
    press(panel->runButton);
    EXPECT_EQ("Metrics File Could Not Be Written", mf->StatusText());

    press(panel->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theMetricsFrame == nullptr; }));
}

TEST_F(ReportTest, OptionsAreStoredToTheProjectFile)
{
    wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
    dialog->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
    ReportOptionsPanel* p = dialog->Panel();
    EXPECT_EQ("Report Configuration", dialog->GetTitle());
    EXPECT_TRUE(p->htmlBox->GetValue());
    EXPECT_EQ("html", p->htmlField->GetValue());
    EXPECT_EQ(1, p->splitChoice->GetSelection());
    EXPECT_EQ("250", p->splitField->GetValue());
    EXPECT_TRUE(p->textBox->GetValue());
    EXPECT_EQ(0, p->fileChoice->GetSelection());
    EXPECT_EQ("sample.txt", p->textField->GetValue());
    ASSERT_NE(nullptr, p->chooseButton);
    ASSERT_EQ(size_t(CPARS_REPORT_ROWS), p->rows.size());
    guiSaveWindowPicture(dialog.get(), "report_configuration");

    // The choice dialog: one box per report; Okay hands them to the model.
    {
        ReportOptionDialog choose(nullptr, p->rows, "Report Generation Options");
        choose.Show();
        ASSERT_TRUE(guiPumpUntil([&] { return choose.IsShownOnScreen(); }));
        ASSERT_EQ(size_t(CPARS_REPORT_ROWS), choose.controls.size());
        auto* last = wxDynamicCast(choose.controls.back(), wxCheckBox);
        ASSERT_NE(nullptr, last);
        EXPECT_EQ("Unused Objects", last->GetLabel());
        guiSaveWindowPicture(&choose, "report_choice");
        last->SetValue(false);
        press(choose.okayButton);
        EXPECT_FALSE(choose.IsShown());
    }

    // A missing HTML folder is created on Yes; the text name gets ".txt";
    // an empty "n=" stores 0; Separate switches Text off.
    prompts.button = wxYES;
    p->htmlField->SetValue("out/pages");
    p->textField->SetValue("out/report");
    p->prefixField->SetValue("out/each");
    p->splitChoice->SetSelection(2);
    p->splitField->SetValue("");
    p->fileChoice->SetSelection(1);
    press(p->okayButton);
    EXPECT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
    struct stat st;
    EXPECT_EQ(0, stat((dir + "/out/pages").c_str(), &st));
    bool askedToCreate = false;
    for (const PromptRequest& r : prompts.asked) askedToCreate = askedToCreate || r.caption == "Create Directory";
    EXPECT_TRUE(askedToCreate);
    std::string text = kdc();
    for (const char* line :
         {"HtmlDirname:out/pages\n", "TextFilename:out/report.txt\n", "SepPrefix:out/each\n", "HtmlOption:2\n",
          "HtmlOptionSplitsize:0\n", "Sep:True\n", "Text:False\n", "RepUnusedObj:False\n", "RepUnusedFunc:True\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << " in\n" << text;
    // Read back: the project reopened shows the stored values.
    frame->OpenFile(dir + "/sample.kdc");
    guiPump(50);
    ProjectObject* project = frame->Project();
    ASSERT_NE(nullptr, project);
    EXPECT_TRUE(project->textSeparate);
    EXPECT_EQ(dir + "/out/each", project->separatePrefix);
    EXPECT_EQ(dir + "/out/pages/index.html", project->htmlIndexFile);
}

TEST_F(ReportTest, ARefusedFolderKeepsTheDialogOpenWithNothingStored)
{
    ASSERT_EQ(0, mkdir((dir + "/locked").c_str(), 0555));
    wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
    dialog->Show();
    ReportOptionsPanel* p = dialog->Panel();
    std::string before = kdc();

    // A read-only folder: No keeps everything as it was.
    prompts.button = wxNO;
    p->htmlField->SetValue("locked");
    press(p->okayButton);
    guiPump(50);
    EXPECT_TRUE(dialog->IsShown());
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ(wxString::FromUTF8("Directory \"" + dir + "/locked\" is read only.\nSave as directory anyways?"),
              prompts.asked.back().message);
    EXPECT_EQ(before, kdc());

    // A missing folder refused: the same.
    p->htmlField->SetValue("new/folder");
    press(p->okayButton);
    guiPump(50);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ("Create Directory", prompts.asked.back().caption);
    EXPECT_NE(0, access((dir + "/new").c_str(), F_OK));
    EXPECT_EQ(before, kdc());

    press(p->cancelButton);
    EXPECT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
    EXPECT_EQ(before, kdc());
}

TEST_F(ReportTest, TheMenuAndTheButtonsShowTheDialogsModally)
{
    wxTEST_DIALOG(frame->RunCommand(MENU_CONFIGURE_REPORT),
                  wxExpectDismissableModal<ReportConfigurationDialog>(wxID_CANCEL));
    frame->RunCommand(MENU_GENERATE_REPORT);
    ASSERT_NE(nullptr, theReportFrame);
    wxTEST_DIALOG(press(theReportFrame->Panel()->firstButton),
                  wxExpectDismissableModal<ReportConfigurationDialog>(wxID_CANCEL));
    ReportConfigurationDialog dialog(frame);
    wxTEST_DIALOG(press(dialog.Panel()->chooseButton), wxExpectDismissableModal<ReportOptionDialog>(wxID_OK));
    EXPECT_EQ(0, guiUnexpectedModalCount());
}

namespace {

struct ReportOptionsCase {
    const char* title;
    bool html;
    int split;      // 0 single, 1 alphabetic, 2 every n entities
    const char* n;  // the "n=" field
    int text;       // 0 off, 1 one file, 2 separate files
};

}  // namespace

TEST_F(ReportTest, EveryOptionCombinationWritesWhatKenreportWrites)
{
    const ReportOptionsCase cases[] = {
        {"html single", true, 0, "250", 0},
        {"html alphabetic", true, 1, "250", 0},
        {"html every 3", true, 2, "3", 0},
        {"html every 0 is clamped", true, 2, "0", 0},
        {"html every -5 is clamped", true, 2, "-5", 0},
        {"html single, text file", true, 0, "250", 1},
        {"html alphabetic, separate files", true, 1, "250", 2},
        {"html every 0, text file", true, 2, "0", 1},
        {"html every 2, separate files", true, 2, "2", 2},
        {"text file only", false, 1, "250", 1},
        {"separate files only", false, 2, "0", 2},
    };
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    ASSERT_NE(nullptr, rf);
    prompts.button = wxYES;  // create each case's folders
    int index = 0;
    for (const ReportOptionsCase& c : cases) {
        SCOPED_TRACE(c.title);
        std::string out = "case" + std::to_string(index++);
        std::string gui = dir + "/" + out + "/gui", ken = dir + "/" + out + "/ken";
        wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
        dialog->Show();
        ReportOptionsPanel* p = dialog->Panel();
        p->htmlBox->SetValue(c.html);
        p->htmlField->SetValue(out + "/gui/html");
        p->splitChoice->SetSelection(c.split);
        p->splitField->SetValue(c.n);
        p->textBox->SetValue(c.text != 0);
        p->fileChoice->SetSelection(c.text == 2 ? 1 : 0);
        p->textField->SetValue(out + "/gui/report.txt");
        p->prefixField->SetValue(out + "/gui/each");
        press(p->okayButton);
        ASSERT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
        if (dialog) dialog->Destroy();
        // An output that is off has no folder made for it.
        EXPECT_EQ(c.html || c.text, access(gui.c_str(), F_OK) == 0);

        press(rf->Panel()->runButton);
        EXPECT_EQ("Selected Reports Have Been Generated", rf->ResultText());
        // kenreport reads the same project file, its output names moved to
        // a tree of their own; the two trees are compared.
        ASSERT_EQ(0, run("cd '" + dir + "' && sed 's#" + out + "/gui#" + out + "/ken#g' sample.kdc > ken.kdc && '" +
                         KENWISE_BIN_DIR + "/kenreport' -kdc ken.kdc -q >/dev/null"));
        EXPECT_EQ(0, run("diff -r '" + gui + "' '" + ken + "'")) << "the GUI's outputs differ from kenreport's";
        if (c.html) {
            // Pages of n < 1 entities are alphabetic pages, as kenreport makes them.
            EXPECT_FALSE(guiReadFile(gui + "/html/index.html").empty());
        }
        EXPECT_EQ(c.text == 1, !guiReadFile(gui + "/report.txt").empty());
        EXPECT_EQ(c.text == 2, !guiReadFile(gui + "/each.dic").empty());
    }
    press(rf->Panel()->closeButton);
}

TEST_F(ReportTest, AnEmptyPrefixIsRefusedAndAnOutputThatIsOffChecksNothing)
{
    wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
    dialog->Show();
    ReportOptionsPanel* p = dialog->Panel();
    std::string before = kdc();
    prompts.button = wxYES;
    // Separate files without a prefix would be hidden files named after
    // their extensions ("..dic" for "."), or files named " .dic" and the like.
    for (const char* prefix : {"", "out/", " ", "\t ", "out/ ", ".", "out/.."}) {
        SCOPED_TRACE(std::string("prefix '") + prefix + "'");
        p->textBox->SetValue(true);
        p->fileChoice->SetSelection(1);
        p->prefixField->SetValue(prefix);
        size_t asked = prompts.asked.size();
        press(p->okayButton);
        guiPump(20);
        ASSERT_TRUE(dialog && dialog->IsShown()) << "the prefix was taken";
        ASSERT_EQ(asked + 1, prompts.asked.size());
        EXPECT_EQ("Invalid Prefix", prompts.asked.back().caption);
        EXPECT_EQ(before, kdc());
    }
    EXPECT_NE(0, access((dir + "/out").c_str(), F_OK));

    // Outputs switched off: their missing folders are neither asked about
    // nor made.
    p->htmlBox->SetValue(false);
    p->htmlField->SetValue("nohtml/pages");
    p->textBox->SetValue(false);
    p->textField->SetValue("notext/r.txt");
    size_t asked = prompts.asked.size();
    press(p->okayButton);
    EXPECT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
    EXPECT_EQ(asked, prompts.asked.size());
    for (const char* folder : {"/nohtml", "/notext", "/out"})
        EXPECT_NE(0, access((dir + folder).c_str(), F_OK)) << folder;
    std::string text = kdc();
    // Report off switches the text reports off; the File/Separate choice
    // left on Separate is kept for when they are switched on again.
    for (const char* line : {"Html:False\n", "Report:False\n", "Text:False\n", "Sep:True\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line;
    if (dialog) dialog->Destroy();
}

TEST_F(ReportTest, AnAbortedRunLeavesTheReportsOutOfDate)
{
    // The sample dated in the past, its database after its sources, so the
    // reports written now are newer than it.
    ASSERT_EQ(0, run("find '" + dir + "' -exec touch -d @" + std::to_string(time(nullptr) - 200) +
                     " {} + && touch -d @" + std::to_string(time(nullptr) - 100) + " '" + dir + "/sample.kdb'"));
    frame->OpenFile(dir + "/sample.kdc");
    guiPump(100);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    ASSERT_NE(nullptr, rf);
    press(rf->Panel()->runButton);
    ASSERT_EQ("Selected Reports Have Been Generated", rf->ResultText());
    EXPECT_TRUE(frame->Project()->CheckReports(frame->DatabaseTime()));

    prompts.button = wxYES;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!rf->Running()) return;
        timer.Stop();
        rf->ConfirmAbort();
    });
    timer.Start(1);
    press(rf->Panel()->runButton);
    timer.Stop();
    ASSERT_EQ("Generating Reports Aborted", rf->ResultText());
    EXPECT_FALSE(frame->Project()->reportsFresh);
    EXPECT_FALSE(frame->Status()->ReportsFresh());
    rf->Panel()->ClearStatus();
    rf->Panel()->ShowReportStatus();
    EXPECT_NE(wxString::npos, rf->Panel()->StatusText(2).find("out of date")) << rf->Panel()->StatusText(2);
    press(rf->Panel()->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return theReportFrame == nullptr; }));

    // On disk: the project opened anew still finds them out of date.
    frame->OpenFile(dir + "/sample.kdc");
    guiPump(100);
    ASSERT_NE(nullptr, frame->Project());
    EXPECT_FALSE(frame->Project()->CheckReports(frame->DatabaseTime()));
}

namespace {

// A generated project of many C files named by a source list, with HTML
// and one text report file, built by kenc. Each file starts with a long
// comment, so that annotating the sources takes long enough to be stopped
// in the middle.
std::string generatedReportProject(int count)
{
    std::string comment;
    for (int k = 0; k < 150; ++k) comment += "/* line " + std::to_string(k) + " of the file's long comment */\n";
    std::string dir = guiGeneratedSources(count, [&](int i) {
        std::string n = std::to_string(i);
        return comment + "static int v" + n + ";\nint f" + n + "(int x)\n{\n    return x + v" + n + ";\n}\n";
    });
    if (dir.empty()) return dir;
    std::ofstream(dir + "/big.kdc") << "DbFilename:big.kdb\nSourceListfile:src/files.lst\nHtml:True\n"
                                       "HtmlDirname:html\nHtmlOption:1\nReport:True\nText:True\nSep:False\n"
                                       "TextFilename:big.txt\n";
    std::string cmd = "cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -kdc big.kdc -q >/dev/null";
    return system(cmd.c_str()) == 0 ? dir : std::string();
}

int countOf(const wxString& text, const wxString& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != wxString::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

// The user presses Abort (the real button, by the simulated mouse) while the
// Generate window annotates the sources: the text report and every page of
// the reports before stay byte for byte, with nothing left beside them.
// Then an aborted metrics export keeps the old metrics file.
TEST_F(ReportTest, AnAbortWhileAnnotatingKeepsThePreviousReports)
{
    std::string big = generatedReportProject(1000);
    ASSERT_FALSE(big.empty()) << "the generated project could not be built";
    // The reports of the run before, and a copy of them.
    ASSERT_EQ(0, run("cd '" + big + "' && '" KENWISE_BIN_DIR "/kenreport' -kdc big.kdc -q >/dev/null && mkdir saved &&"
                     " cp -a html big.txt saved/ && ls -A > saved.lst"));
    ASSERT_FALSE(guiReadFile(big + "/big.txt").empty());
    frame->OpenFile(big + "/big.kdc");
    guiPump(100);
    ASSERT_TRUE(frame->IsDatabaseOpen());
    frame->RunCommand(MENU_GENERATE_REPORT);
    ReportFrame* rf = theReportFrame;
    ASSERT_NE(nullptr, rf);
    ASSERT_TRUE(guiPumpUntil([&] { return rf->IsShownOnScreen(); }));
    ProgressPanel* panel = rf->Panel();

    prompts.button = wxYES;
    bool clicked = false;
    Ticker ticker([&] {
        if (!rf->Running() || rf->NameText() != "Annotate Source Files") return false;
        wxPoint centre(panel->abortButton->GetClientSize().x / 2, panel->abortButton->GetClientSize().y / 2);
        wxUIActionSimulator sim;
        sim.MouseMove(panel->abortButton->ClientToScreen(centre));
        sim.MouseClick();
        clicked = true;
        return true;
    });
    press(panel->runButton);
    ticker.Stop();
    ASSERT_TRUE(clicked);
    ASSERT_EQ("Generating Reports Aborted", rf->ResultText()) << "the Abort button did not stop the run";
    EXPECT_EQ("Abort Current Report Build?\nReports Will be Left Partially Updated ", prompts.asked.back().message);
    guiSaveWindowPicture(rf, "report_aborted_annotating");
    // The abort is meant to come while the sources are annotated; it stops
    // the run at the next file.
    EXPECT_EQ(0, countOf(panel->log->GetValue(), "Generate Data Dictionary Report")) << panel->log->GetValue();

    EXPECT_EQ(0, run("cd '" + big + "' && cmp -s saved/big.txt big.txt")) << "the text report was changed";
    EXPECT_EQ(0, run("cd '" + big + "' && diff -r saved/html html >/dev/null")) << "a page was cut or left beside";
    EXPECT_EQ(0, run("cd '" + big + "' && ls -A | cmp -s - saved.lst")) << "a file was left beside the reports";

    // The metrics file of an export before stays when its export is aborted.
    const std::string metrics = big + "/big.csv";
    std::ofstream(metrics) << "the export before\n";
    frame->RunCommand(MENU_EXPORT_METRICS);
    MetricsFrame* mf = theMetricsFrame;
    ASSERT_NE(nullptr, mf);
    mf->Panel()->fileField->SetValue(wxString::FromUTF8(metrics));
    Ticker stopper([&] {
        if (!mf->Running()) return false;
        mf->ConfirmAbort();
        return true;
    });
    press(mf->Panel()->runButton);
    stopper.Stop();
    EXPECT_EQ("Generating Metrics Aborted", mf->StatusText());
    EXPECT_EQ("the export before\n", guiReadFile(metrics));
    EXPECT_EQ(0, run("cd '" + big + "' && ls -A | grep -v '^big.csv$' | cmp -s - saved.lst"));

    press(mf->Panel()->closeButton);
    press(panel->closeButton);
    EXPECT_TRUE(guiPumpUntil([] { return !theReportFrame && !theMetricsFrame; }));
}
