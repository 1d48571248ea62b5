// The poster print preferences' OK action, without a display: what reaches
// the settings file and the main window's values.
#include "gui/drawing/postermargins.h"

#include "gui/main/mainlogic.h"
#include "gui/main/settingsfile.h"
#include "gui/support/guisample.h"

#include <gtest/gtest.h>

namespace {

// Runs the OK action on typed field values and checks both places they go to. The settings file
// gets the margin texts exactly as typed, while the main window's values get them as numbers, so
// "abc" is stored as text but counts as 0.0. The two flags arrive as 1 or 0 in both places. Each
// case starts with a new MainSettings.
TEST(PosterMargins, TheFieldsReachTheSettingsAndTheMainWindow)
{
    struct Case {
        const char *lr, *tb;
        bool cut, title;
        float wantLR, wantTB;
    };
    const Case cases[] = {
        {"0.75", "1.25", true, false, 0.75f, 1.25f},
        {"abc", "", false, true, 0.0f, 0.0f},  // not numbers: 0.0, the texts kept as typed
        {"2.5", "2", true, true, 2.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lr);
        SettingsFile settings("kenwise_c", guiTempDir());
        MainSettings prefs;
        posterMarginsOk(settings, prefs, {c.lr, c.tb, c.cut, c.title});
        std::string lr, tb;
        settings.ReadString("MARGIN", "lr", lr);
        settings.ReadString("MARGIN", "tb", tb);
        EXPECT_EQ(c.lr, lr);
        EXPECT_EQ(c.tb, tb);
        // Starts at -1, a value neither outcome expects, so a key that was not written cannot pass
        // for 0.
        int cut = -1, title = -1;
        settings.ReadInt("MARGIN", "cut", &cut);
        settings.ReadInt("MARGIN", "title", &title);
        EXPECT_EQ(c.cut ? 1 : 0, cut);
        EXPECT_EQ(c.title ? 1 : 0, title);
        EXPECT_FLOAT_EQ(c.wantLR, prefs.marginLR);
        EXPECT_FLOAT_EQ(c.wantTB, prefs.marginTB);
        EXPECT_EQ(c.cut ? 1 : 0, prefs.printCut);
        EXPECT_EQ(c.title ? 1 : 0, prefs.printTitle);
    }
}

}  // namespace
