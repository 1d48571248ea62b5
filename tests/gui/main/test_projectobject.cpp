// The open project's file edited from outside while the GUI holds it (an
// editor adds an Includes line): every save of the GUI (Report > Configure
// Okay, the Project Configuration window's Save) asks first, and the answer
// decides which version the file keeps, read back from the disk here; a
// question ended unanswered writes nothing.
#include "gui/guipch.h"

#include "gui/main/freshness.h"
#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/project/macrospanel.h"
#include "gui/project/projectconfigframe.h"
#include "gui/project/reportoptions.h"
#include "gui/support/samplemainframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

struct OutsideEditTest : SampleMainFrameTest {
    OutsideEditTest()
    {
        openName = "sample.kdc";
        privateCopy = true;
    }
    void SetUp() override
    {
        SampleMainFrameTest::SetUp();
        // The HTML folder is there, so Okay asks nothing about it.
        mkdir((dir + "/html").c_str(), 0700);
    }
    std::string kdc() { return guiReadFile(dir + "/sample.kdc"); }
    size_t asked(const char* caption)
    {
        return size_t(std::count_if(prompts.asked.begin(), prompts.asked.end(),
                                    [&](const PromptRequest& r) { return r.caption == caption; }));
    }
};

// One way to edit the project in a window and save it: makes an edit whose
// line in the saved file is `line`, then presses the window's button.
struct SavePath {
    const char* title;
    std::function<void(MainFrame*, const std::string& value)> editAndSave;
    std::string (*line)(const std::string& value);
};

const SavePath savePaths[] = {
    {"Report > Configure, Okay",
     [](MainFrame* frame, const std::string& value) {
         wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
         dialog->Show();
         EXPECT_TRUE(guiPumpUntil([&] { return dialog->IsShownOnScreen(); }));
         dialog->Panel()->textField->SetValue(wxString::FromUTF8(value));
         press(dialog->Panel()->okayButton);
         EXPECT_TRUE(guiPumpUntil([&] { return !dialog || !dialog->IsShown(); }));
     },
     [](const std::string& value) { return "TextFilename:" + value + ".txt\n"; }},
    {"Project Configuration, Save",
     [](MainFrame* frame, const std::string& value) {
         frame->ShowProjectConfiguration(PROJTAB_MACROS);
         EXPECT_NE(nullptr, theProjectConfigFrame);
         if (!theProjectConfigFrame) return;
         MacrosPanel* macros = theProjectConfigFrame->Macros();
         macros->MacroField()->SetValue(wxString::FromUTF8(value));
         macros->DefinitionField()->SetValue("1");
         press(macros->AddButton());
         press(theProjectConfigFrame->SaveButton());
         EXPECT_TRUE(guiPumpUntil([] { return theProjectConfigFrame == nullptr; }));
     },
     [](const std::string& value) { return "Defines:" + value + "=1\n"; }},
};

}  // namespace

TEST_F(OutsideEditTest, EverySaveAsksBeforeWritingOverAnOutsideEdit)
{
    int n = 0;
    for (const SavePath& path : savePaths)
        for (int answer : {wxCANCEL, wxYES, wxNO}) {
            SCOPED_TRACE(std::string(path.title) + (answer == wxYES  ? ": the file's version kept"
                                                    : answer == wxNO ? ": ours kept"
                                                                     : ": the question ended unanswered"));
            std::string outside = "outside" + std::to_string(++n);
            std::string mine = "mine" + std::to_string(n);
            {
                std::ofstream(dir + "/sample.kdc", std::ios::app) << "Includes:" << outside << "\n";
            }
            const std::string onDisk = kdc();
            prompts.asked.clear();
            prompts.button = answer;
            path.editAndSave(frame, mine);
            ASSERT_EQ(1u, asked("Project File Changed"));
            const PromptRequest& question = *std::find_if(prompts.asked.begin(), prompts.asked.end(),
                                                          [](const PromptRequest& r) {
                                                              return r.caption == "Project File Changed";
                                                          });
            EXPECT_NE(wxString::npos, question.message.find(wxString::FromUTF8(dir + "/sample.kdc")));
            EXPECT_NE(wxString::npos, question.message.find("Keep the version on disk?"));
            EXPECT_EQ(long(wxYES_NO), question.style & (wxYES_NO | wxCANCEL | wxOK));
            ProjectObject* project = frame->Project();
            ASSERT_NE(nullptr, project);
            if (answer == wxCANCEL) {
                // As when an exit ends the question: nothing is written (the
                // next round's Yes drops the edit left waiting).
                EXPECT_EQ(onDisk, kdc());
            } else if (answer == wxYES) {
                EXPECT_EQ(onDisk, kdc()) << "the file's version must stay byte for byte";
                // Read again: the GUI holds the file's version, without the edit.
                EXPECT_NE(project->includes.end(),
                          std::find(project->includes.begin(), project->includes.end(), outside));
                EXPECT_EQ(dir + "/sample.txt", project->textReportFile);
                EXPECT_EQ(project->defines.end(),
                          std::find(project->defines.begin(), project->defines.end(), mine + "=1"));
                // The version read is known now: the next save asks nothing.
                prompts.asked.clear();
                path.editAndSave(frame, mine);
                EXPECT_EQ(0u, asked("Project File Changed"));
                EXPECT_NE(std::string::npos, kdc().find(path.line(mine)));
                EXPECT_NE(std::string::npos, kdc().find("Includes:" + outside + "\n"));
            } else {
                std::string saved = kdc();
                EXPECT_NE(std::string::npos, saved.find(path.line(mine))) << saved;
                EXPECT_EQ(std::string::npos, saved.find("Includes:" + outside + "\n")) << saved;
            }
            // Back to the sample's own text file for the next round.
            if (answer != wxCANCEL && path.line(mine).rfind("TextFilename:", 0) == 0) {
                prompts.asked.clear();
                path.editAndSave(frame, "sample");
                EXPECT_EQ(0u, asked("Project File Changed"));
            }
        }
}

TEST_F(OutsideEditTest, ATouchOrNoEditAsksNothing)
{
    // Bytes unchanged (only the time moved): no question, the save goes on.
    const std::string before = kdc();
    {
        std::ofstream(dir + "/sample.kdc", std::ios::trunc) << before;
    }
    savePaths[0].editAndSave(frame, "touched");
    EXPECT_EQ(0u, asked("Project File Changed"));
    EXPECT_NE(std::string::npos, kdc().find("TextFilename:touched.txt\n"));

    // An outside edit with nothing edited here: nothing is written, nothing asked.
    {
        std::ofstream(dir + "/sample.kdc", std::ios::app) << "Includes:later\n";
    }
    const std::string edited = kdc();
    wxWeakRef<ReportConfigurationDialog> dialog(new ReportConfigurationDialog(frame));
    dialog->Show();
    press(dialog->Panel()->okayButton);
    guiPumpUntil([&] { return !dialog || !dialog->IsShown(); });
    EXPECT_EQ(0u, asked("Project File Changed"));
    EXPECT_EQ(edited, kdc());
}

// An outside edit that names another database, kept with Yes: the main
// window browses that database from then on, whichever window saved.
TEST_F(OutsideEditTest, KeepingAnOutsideEditOfTheDatabaseNameOpensThatDatabase)
{
    std::ofstream(dir + "/other.c") << "int only_in_other(void) { return 1; }\n";
    ASSERT_EQ(0, system(("cd '" + dir + "' && '" KENWISE_BIN_DIR "/kenc' -q -db other other.c >/dev/null").c_str()));
    int n = 0;
    for (const SavePath& path : savePaths) {
        SCOPED_TRACE(path.title);
        const char* from = n % 2 == 0 ? "sample.kdb" : "other.kdb";
        const char* to = n % 2 == 0 ? "other.kdb" : "sample.kdb";
        ++n;
        std::string text = kdc();
        size_t at = text.find(std::string("DbFilename:") + from + "\n");
        ASSERT_NE(std::string::npos, at) << text;
        text.replace(at, strlen("DbFilename:") + strlen(from), std::string("DbFilename:") + to);
        {
            std::ofstream(dir + "/sample.kdc", std::ios::trunc) << text;
        }
        prompts.asked.clear();
        prompts.button = wxYES;
        path.editAndSave(frame, "edit" + std::to_string(n));
        ASSERT_EQ(1u, asked("Project File Changed"));
        ASSERT_TRUE(guiPumpUntil([&] { return frame->DatabaseFileName() == dir + "/" + to && frame->IsDatabaseOpen(); }))
            << frame->DatabaseFileName();
        guiPump(50);
        EXPECT_TRUE(frame->IsDatabaseOpen());
        bool other = std::string(to) == "other.kdb";
        EXPECT_EQ(other, Row("only_in_other") >= 0);
        EXPECT_EQ(!other, Row("main") >= 0);
        EXPECT_EQ(freshFileTime(dir + "/" + to), frame->DatabaseTime());
    }
}
