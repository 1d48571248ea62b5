// The GUI test support itself: a frame shows, events pump, pictures are saved.
#include "gui/support/guitest.h"

#include <gtest/gtest.h>
#include <wx/fontutil.h>
#include <wx/wx.h>

#include <pango/pangocairo.h>
#include <sys/stat.h>

#include <cstdlib>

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

// The families the windows ask for resolve to DejaVu through the tests' own
// fontconfig file, whatever else is installed: row counts and text widths
// in the tests depend on it.
TEST(GuiTestSupport, FontFamiliesResolveToDejaVu)
{
    EXPECT_STREQ(guiFontConfigFile().c_str(), getenv("FONTCONFIG_FILE"));
    struct Case {
        wxFontFamily family;
        const char* face;
    } cases[] = {
        {wxFONTFAMILY_TELETYPE, "DejaVu Sans Mono"},
        {wxFONTFAMILY_MODERN, "DejaVu Sans Mono"},
        {wxFONTFAMILY_ROMAN, "DejaVu Serif"},
        {wxFONTFAMILY_SWISS, "DejaVu Sans"},
        {wxFONTFAMILY_DEFAULT, "DejaVu Sans"},
    };
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    for (const Case& c : cases) {
        wxFont font(wxFontInfo(12).Family(c.family));
        PangoFont* loaded = pango_font_map_load_font(map, context, font.GetNativeFontInfo()->description);
        ASSERT_NE(nullptr, loaded) << c.face;
        PangoFontDescription* real = pango_font_describe(loaded);
        EXPECT_STREQ(c.face, pango_font_description_get_family(real)) << "family " << int(c.family);
        pango_font_description_free(real);
        g_object_unref(loaded);
    }
    g_object_unref(context);
}
