// A fixture for the tabs of the Project Configuration window: the main
// window shown (settings in a private folder) with a small project of a
// temporary folder open, written through the project model, and a plain
// frame that holds the tab under test. Helpers fire a control's events the
// way the toolkit does, so the tab's own bindings run.
#ifndef KENWISE_TESTS_GUI_MAIN_PROJECTPANELTEST_H
#define KENWISE_TESTS_GUI_MAIN_PROJECTPANELTEST_H

#include "gui/main/mainframe.h"
#include "gui/main/projectobject.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"
#include "project/cpars.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <cstdlib>
#include <string>
#include <vector>

struct ProjectPanelTest : testing::Test {
    std::string settingsDir = guiTempDir();
    std::string dir = guiTempDir();  // the project's folder
    std::string projectFile = dir + "/proj.kdc";
    PromptLog prompts;
    MainFrame* frame = nullptr;
    wxFrame* host = nullptr;

    void SetUp() override
    {
        setenv("windir", settingsDir.c_str(), 1);
        frame = new MainFrame(nullptr, 0, 0, 350, 500, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        writeProject();
        frame->OpenFile(projectFile);
        guiPump(50);
        ASSERT_NE(nullptr, frame->Project());
        prompts.asked.clear();  // the project has no database yet
        host = new wxFrame(nullptr, wxID_ANY, "Project Configuration", wxDefaultPosition, wxSize(640, 480));
    }
    void TearDown() override
    {
        if (host) host->Destroy();
        frame->Close(true);
        EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        unsetenv("windir");
    }

    // The project every test starts from.
    void writeProject()
    {
        cparsProjectClose();
        cparsDbFilenameSet("db/proj.kdb");
        cparsAnalyzeLocalobjSet(0);
        cparsAnalyzeParameterSet(1);
        cparsAnalyzeIncludecacheSet(0);
        cparsCompilerSet("GNU C/C++ (x86-64 Linux)");
        cparsLanguageSet(2);
        cparsLanguageExtensionsCSet("c");
        cparsLanguageExtensionsCppSet("cpp cc");
        const char* defines[] = {"B=2", "A"};
        cparsDefinelistSet(defines, 2);
        const char* includes[] = {"inc", "/usr/include"};
        cparsIncludelistSet(includes, 2);
        const char* search[] = {"/src/one", "/src/two"};
        cparsSearchlistSet(search, 2);
        ASSERT_EQ(0, cparsProjectSave(projectFile.c_str()));
        cparsProjectClose();
    }

    ProjectObject& project() { return *frame->Project(); }

    // Shows the host with the tab filling it.
    void show(wxWindow* panel)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND | wxALL, 10);
        host->SetSizer(sizer);
        host->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return host->IsShownOnScreen(); }));
        host->Layout();
        guiPump(50);
    }

    static void fire(wxWindow* control, wxEventType type, int selection = -1)
    {
        wxCommandEvent e(type, control->GetId());
        e.SetEventObject(control);
        if (selection >= 0) e.SetInt(selection);
        control->ProcessWindowEvent(e);
    }
    static void click(wxButton* button) { fire(button, wxEVT_BUTTON); }
    static void selectRow(wxListBox* list, int index)
    {
        list->SetSelection(index);
        fire(list, wxEVT_LISTBOX, index);
    }
    static std::vector<std::string> listed(wxListBox* list)
    {
        std::vector<std::string> out;
        for (const wxString& s : list->GetStrings()) out.push_back(std::string(s.utf8_str()));
        return out;
    }

    std::vector<std::string> modelList(void (*get)(const char***, int*))
    {
        const char** array = nullptr;
        int count = 0;
        get(&array, &count);
        return std::vector<std::string>(array, array + count);
    }
    static std::string modelText(void (*get)(const char**))
    {
        const char* text = nullptr;
        get(&text);
        return text ? text : "(none)";
    }
    // The texts of the messages asked so far.
    std::vector<std::string> asked() const
    {
        std::vector<std::string> out;
        for (const PromptRequest& r : prompts.asked) out.push_back(std::string(r.message.utf8_str()));
        return out;
    }
};

#endif
