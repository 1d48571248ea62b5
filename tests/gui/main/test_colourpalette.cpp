// The colour palette: defaults, settings, the inactive background and the
// objects a reload replaces staying valid.
#include "gui/main/settingsfile.h"
#include "gui/main/colourpalette.h"
#include "gui/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Colours as the palette names them: from the toolkit's colour database.
wxString named(const char* name) { return wxTheColourDatabase->Find(name).GetAsString(wxC2S_HTML_SYNTAX); }
// The same #RRGGBB text as named gives, so the two compare directly and a failure prints readable
// colours.
wxString rgb(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX); }

class PaletteTest : public TempFolderTest {};

TEST_F(PaletteTest, EmptySettingsGiveTheDefaults)
{
    SettingsFile settings("kenwise_c", dir_);
    ColourPalette p;
    p.StoreInactiveColour(settings);
    p.LoadColors(settings);
    EXPECT_EQ(named("BLACK"), rgb(*p.Colour(ColourPalette::TEXT)));
    EXPECT_EQ(named("BLUE"), rgb(*p.Colour(ColourPalette::KEYWORDS)));
    EXPECT_EQ(named("MAGENTA"), rgb(*p.Colour(ColourPalette::STRINGS)));
    EXPECT_EQ(named("RED"), rgb(*p.Colour(ColourPalette::COMMENTS)));
    EXPECT_EQ(named("FOREST GREEN"), rgb(*p.Colour(ColourPalette::PRECOMP)));
    EXPECT_EQ(named("BLACK"), rgb(*p.Colour(ColourPalette::LINENUM)));
    EXPECT_EQ(named("WHITE"), rgb(*p.Colour(ColourPalette::BACKGROUND)));
    EXPECT_EQ(rgb(wxColour(255, 240, 240)), rgb(*p.Colour(ColourPalette::INACTIVE_BACKGROUND)));
    EXPECT_EQ(named("WHITE"), rgb(p.Brush(ColourPalette::BRUSH_BACKGROUND)->GetColour()));
    EXPECT_EQ(named("NAVY"), rgb(*p.Colour(23)));
    EXPECT_EQ(2, p.Pen(45)->GetWidth());
    // A number outside the palette gives null, so callers must check before dereferencing; 23 and
    // 45 above are still inside it.
    EXPECT_EQ(nullptr, p.Colour(32));
    EXPECT_EQ(nullptr, p.Pen(51));
    int r = 0;
    // The settings started empty, so finding 255 here shows that the two calls above stored the
    // default as well as using it.
    EXPECT_EQ(1, settings.ReadInt("COLORS", "InActive_R", &r));  // written back
    EXPECT_EQ(255, r);
}

TEST_F(PaletteTest, SettingsChooseColours)
{
    SettingsFile settings("kenwise_c", dir_);
    settings.WriteString("COLORS", "keywords", "NAVY");
    settings.WriteString("COLORS", "background", "LIGHT GREY");
    // Only the low byte counts: 266 becomes 10, as the check against (10, 20, 30) shows.
    settings.WriteInt("COLORS", "InActive_R", 256 + 10);
    settings.WriteInt("COLORS", "InActive_G", 20);
    settings.WriteInt("COLORS", "InActive_B", 30);
    ColourPalette p;
    // Taken before the load, when the palette already holds its defaults. The load must put a new
    // object in this place instead of changing the old one, or the pointer would turn NAVY too.
    const wxColour* oldKeywords = p.Colour(ColourPalette::KEYWORDS);
    p.LoadColors(settings);
    EXPECT_EQ(named("NAVY"), rgb(*p.Colour(ColourPalette::KEYWORDS)));
    EXPECT_EQ(named("BLUE"), rgb(*oldKeywords));  // still valid for tokens built before
    EXPECT_EQ(named("LIGHT GREY"), rgb(p.Pen(ColourPalette::PEN_BACKGROUND)->GetColour()));
    EXPECT_EQ(rgb(wxColour(10, 20, 30)), rgb(*p.Colour(ColourPalette::INACTIVE_BACKGROUND)));
    // A named colour wins over the three InActive numbers, which are still set.
    settings.WriteString("COLORS", "ibackground", "YELLOW");
    p.LoadColors(settings);
    EXPECT_EQ(named("YELLOW"), rgb(*p.Colour(ColourPalette::INACTIVE_BACKGROUND)));
    settings.WriteString("COLORS", "ibackground", "default");  // a colour name, not DEFAULT
    settings.WriteString("COLORS", "text", "NO SUCH COLOUR");
    p.LoadColors(settings);
    // A name that is not found gives an invalid colour, not the default and not the YELLOW of the
    // previous load. The pointer itself is not null, so users of the colour have to test IsOk.
    EXPECT_FALSE(p.Colour(ColourPalette::INACTIVE_BACKGROUND)->IsOk());
    EXPECT_FALSE(p.Colour(ColourPalette::TEXT)->IsOk());
}

}  // namespace
