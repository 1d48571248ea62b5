// A fixture for tests of windows the main window opens: the main window
// shown, with its settings in a private folder and the analysed sample
// opened (its database, or the project when a test's constructor sets
// openName to "sample.kdc"; a copy of its own when it sets privateCopy),
// every prompt answered by the test; closed again after each test.
#ifndef KENWISE_TESTS_GUI_SUPPORT_SAMPLEMAINFRAME_H
#define KENWISE_TESTS_GUI_SUPPORT_SAMPLEMAINFRAME_H

#include "gui/main/entitylocatorpanel.h"
#include "gui/main/locatorgrid.h"
#include "gui/main/mainframe.h"
#include "gui/support/guiprompt.h"
#include "gui/support/guisample.h"
#include "gui/support/guitest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

struct SampleMainFrameTest : testing::Test {
    std::string settingsDir = guiTempDir();
    PromptLog prompts;
    MainFrame* frame = nullptr;
    std::string dir;  // the sample project's folder
    // What a test's constructor may change before SetUp.
    int width = 350, height = 500;
    std::string openName = "sample.kdb";
    // A private copy of the sample (built) for tests that change it.
    bool privateCopy = false;

    void SetUp() override
    {
        dir = privateCopy ? guiSampleCopy(true) : guiSampleDir();
        ASSERT_FALSE(dir.empty()) << "the sample database could not be built";
        setenv("windir", settingsDir.c_str(), 1);
        frame = new MainFrame(nullptr, 0, 0, width, height, 0);
        frame->Show();
        ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
        frame->OpenFile(dir + "/" + openName);
        guiPump(100);
        ASSERT_TRUE(frame->IsDatabaseOpen());
    }
    // Searches the locator for a name; the row that shows it, or -1.
    int Row(const char* name)
    {
        EntityLocatorPanel* locator = frame->Locator();
        locator->SetSearchText(name);
        locator->Search();
        for (int r = 0; r < locator->Grid()->GetNumberRows(); ++r)
            if (locator->Grid()->GetCellValue(r, 0) == name) return r;
        return -1;
    }
    void TearDown() override
    {
        if (frame) {
            frame->Close(true);
            EXPECT_TRUE(guiPumpUntil([] { return theMainFrame == nullptr; }));
        }
        unsetenv("windir");
    }
};

#endif
