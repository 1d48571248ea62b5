// ColourPalette: the one set of colours, pens and brushes every window of
// the GUI draws with, numbered 1 to 64 (colours 1-31, pens 32-50, brushes
// 51-64). The main window creates it once, keeps it in `colourPalette`, and
// re-reads the source-view colours (entries 17, 25-31, 50, 51) from section
// "COLORS" of the settings whenever the source file preferences change.
//
// Objects a reload replaces are kept alive until the palette goes, because
// tokens built earlier still point at them; the palette owns them all.
#ifndef KENWISE_GUI_SOURCE_COLOURPALETTE_H
#define KENWISE_GUI_SOURCE_COLOURPALETTE_H

#include <memory>
#include <vector>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

#include "gui/main/sourcetoken.h"

class SettingsFile;

class ColourPalette {
public:
    enum {
        INACTIVE_BACKGROUND = 17,
        HIGHLIGHT = 15,
        HIGHLIGHT_CURRENT = 19,
        SELECTION_BACKGROUND = 23,
        SELECTION_TEXT = 24,
        TEXT = 25,
        KEYWORDS = 26,
        COMMENTS = 27,
        STRINGS = 28,
        PRECOMP = 29,
        BACKGROUND = 30,
        LINENUM = 31,
        PEN_BLACK = 32,
        PEN_RED = 41,
        PEN_BACKGROUND = 50,
        BRUSH_BACKGROUND = 51,
        BRUSH_RED = 57,
    };

    // Entries 1-24, 32-49 and 52-64 as the table gives them; 17 is
    // (255, 240, 240). The settings-driven entries start with their defaults,
    // so a palette is usable before LoadColors.
    ColourPalette();
    ~ColourPalette();
    ColourPalette(const ColourPalette&) = delete;
    ColourPalette& operator=(const ColourPalette&) = delete;

    // Reads "InActive_R", "InActive_G", "InActive_B" (255, 240, 240), writes
    // them back and makes entry 17 of them (low 8 bits of each).
    void StoreInactiveColour(SettingsFile& settings);
    // Reads the eight colour keys of "COLORS" and rebuilds 17, 25-31, 50, 51.
    // "ibackground" other than exactly "DEFAULT" names entry 17's colour.
    void LoadColors(const SettingsFile& settings);

    // Entry n, null when n is not an entry of that type.
    const wxColour* Colour(int n) const;
    const wxPen* Pen(int n) const;
    const wxBrush* Brush(int n) const;
    // The colour a token of the kind is drawn in.
    const wxColour* TokenColour(SourceTokenKind kind) const;

private:
    void SetColour(int n, const wxColour& c);
    wxColour* colours_[32] = {};
    wxPen* pens_[51] = {};
    wxBrush* brushes_[65] = {};
    std::vector<std::unique_ptr<wxColour>> oldColours_;
    std::vector<std::unique_ptr<wxPen>> oldPens_;
    std::vector<std::unique_ptr<wxBrush>> oldBrushes_;
};

// The program-wide palette; null until the main window creates it.
extern ColourPalette* colourPalette;

// What the main window does at start-up: creates the palette into
// colourPalette, then StoreInactiveColour and LoadColors from its settings.
ColourPalette* colourPaletteCreate(SettingsFile& settings);

#endif
