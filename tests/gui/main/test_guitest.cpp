// The GUI test support itself: a frame shows, events pump, pictures are saved.
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/wx.h>

#include <sys/stat.h>

TEST(GuiTestSupport, ShowsAFrameAndSavesItsPicture)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Picture test", wxDefaultPosition, wxSize(320, 200));
    new wxStaticText(frame, wxID_ANY, "Kenwise");
    frame->Show();
    ASSERT_TRUE(guiPumpUntil([&] { return frame->IsShownOnScreen(); }));
    guiPump(100);
    EXPECT_TRUE(guiSaveWindowPicture(frame, "guitest_frame"));
    struct stat st;
    EXPECT_EQ(0, stat((guiScreensDir() + "/guitest_frame.png").c_str(), &st));
    EXPECT_GT(st.st_size, 100);
    frame->Destroy();
    guiPump(20);
}
