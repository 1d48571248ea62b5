#include "gui/guipch.h"

#include "gui/main/colourpalette.h"

#include "gui/main/settingsfile.h"

#include <string>

ColourPalette* colourPalette = nullptr;

namespace {

wxColour named(const char* name)
{
    // An unknown name gives the toolkit's uninitialised colour, silently.
    return wxTheColourDatabase ? wxTheColourDatabase->Find(wxString::FromUTF8(name)) : wxColour();
}

struct NamedEntry {
    int n;
    const char* name;
};

const NamedEntry kColours[] = {
    {1, "FIREBRICK"},   {2, "BLUE"},          {3, "FOREST GREEN"}, {4, "BLACK"},       {5, "MAGENTA"}, {6, "RED"},
    {7, "WHITE"},       {8, "LIGHT GREY"},    {9, "NAVY"},         {10, "WHITE"},      {11, "BLACK"},  {12, "MAROON"},
    {13, "LIGHT GREY"}, {14, "WHITE"},        {15, "MAGENTA"},     {16, "LIGHT GREY"}, {18, "RED"},    {19, "BLACK"},
    {20, "BLUE"},       {21, "FOREST GREEN"}, {22, "MAGENTA"},     {23, "NAVY"},       {24, "WHITE"}};

struct PenEntry {
    int n;
    const char* name;
    int width;
    wxPenStyle style;
};

const PenEntry kPens[] = {{32, "BLACK", 1, wxPENSTYLE_SOLID}, {33, "WHITE", 1, wxPENSTYLE_SOLID},
                          {34, "GREY", 1, wxPENSTYLE_SOLID},  {35, "FIREBRICK", 1, wxPENSTYLE_SOLID},
                          {36, "NAVY", 1, wxPENSTYLE_SOLID},  {37, "NAVY", 1, wxPENSTYLE_SHORT_DASH},
                          {38, "NAVY", 1, wxPENSTYLE_DOT},    {39, "WHITE", 1, wxPENSTYLE_SHORT_DASH},
                          {40, "WHITE", 1, wxPENSTYLE_DOT},   {41, "RED", 1, wxPENSTYLE_SOLID},
                          {42, "WHITE", 1, wxPENSTYLE_SOLID}, {43, "GREY", 1, wxPENSTYLE_SOLID},
                          {44, "BLACK", 1, wxPENSTYLE_SOLID}, {45, "BLACK", 2, wxPENSTYLE_SOLID},
                          {46, "NAVY", 1, wxPENSTYLE_SOLID},  {47, "NAVY", 2, wxPENSTYLE_SOLID},
                          {48, "BLACK", 1, wxPENSTYLE_DOT},   {49, "LIGHT GREY", 1, wxPENSTYLE_SOLID}};

struct BrushEntry {
    int n;
    const char* name;
    wxBrushStyle style;
};

const BrushEntry kBrushes[] = {
    {52, "WHITE", wxBRUSHSTYLE_SOLID}, {53, "LIGHT GREY", wxBRUSHSTYLE_SOLID},     {54, "WHITE", wxBRUSHSTYLE_SOLID},
    {55, "WHITE", wxBRUSHSTYLE_SOLID}, {56, "DIM GREY", wxBRUSHSTYLE_TRANSPARENT}, {57, "RED", wxBRUSHSTYLE_SOLID},
    {58, "NAVY", wxBRUSHSTYLE_SOLID},  {59, "FIREBRICK", wxBRUSHSTYLE_SOLID},      {60, "WHITE", wxBRUSHSTYLE_SOLID},
    {61, "WHITE", wxBRUSHSTYLE_SOLID}, {62, "NAVY", wxBRUSHSTYLE_SOLID},           {63, "GREY", wxBRUSHSTYLE_SOLID},
    {64, "NAVY", wxBRUSHSTYLE_SOLID}};

// Settings-driven colours with their keys and defaults.
struct SettingEntry {
    int n;
    const char* key;
    const char* fallback;
};

const SettingEntry kSettingColours[] = {
    {25, "text", "BLACK"},    {26, "keywords", "BLUE"},        {28, "strings", "MAGENTA"}, {27, "comments", "RED"},
    {31, "linenum", "BLACK"}, {29, "precomp", "FOREST GREEN"}, {30, "background", "WHITE"}};

wxColour inactiveFrom(const SettingsFile& settings)
{
    int r = 255, g = 240, b = 240;
    settings.ReadInt("COLORS", "InActive_R", &r);
    settings.ReadInt("COLORS", "InActive_G", &g);
    settings.ReadInt("COLORS", "InActive_B", &b);
    return wxColour(r & 0xFF, g & 0xFF, b & 0xFF);
}

}  // namespace

ColourPalette::ColourPalette()
{
    for (const NamedEntry& e : kColours) colours_[e.n] = new wxColour(named(e.name));
    colours_[INACTIVE_BACKGROUND] = new wxColour(255, 240, 240);
    for (const SettingEntry& e : kSettingColours) colours_[e.n] = new wxColour(named(e.fallback));
    for (const PenEntry& e : kPens) pens_[e.n] = new wxPen(named(e.name), e.width, e.style);
    pens_[PEN_BACKGROUND] = new wxPen(*colours_[BACKGROUND], 1, wxPENSTYLE_SOLID);
    for (const BrushEntry& e : kBrushes) brushes_[e.n] = new wxBrush(named(e.name), e.style);
    brushes_[BRUSH_BACKGROUND] = new wxBrush(*colours_[BACKGROUND], wxBRUSHSTYLE_SOLID);
}

ColourPalette::~ColourPalette()
{
    for (wxColour* c : colours_) delete c;
    for (wxPen* p : pens_) delete p;
    for (wxBrush* b : brushes_) delete b;
}

void ColourPalette::SetColour(int n, const wxColour& c)
{
    if (colours_[n]) oldColours_.emplace_back(colours_[n]);
    colours_[n] = new wxColour(c);
}

void ColourPalette::StoreInactiveColour(SettingsFile& settings)
{
    int r = 255, g = 240, b = 240;
    settings.ReadInt("COLORS", "InActive_R", &r);
    settings.ReadInt("COLORS", "InActive_G", &g);
    settings.ReadInt("COLORS", "InActive_B", &b);
    settings.WriteInt("COLORS", "InActive_R", r);
    settings.WriteInt("COLORS", "InActive_G", g);
    settings.WriteInt("COLORS", "InActive_B", b);
    SetColour(INACTIVE_BACKGROUND, wxColour(r & 0xFF, g & 0xFF, b & 0xFF));
}

void ColourPalette::LoadColors(const SettingsFile& settings)
{
    for (const SettingEntry& e : kSettingColours) {
        std::string name = e.fallback;
        settings.ReadString("COLORS", e.key, name);
        SetColour(e.n, named(name.c_str()));
    }
    std::string ib = "DEFAULT";
    settings.ReadString("COLORS", "ibackground", ib);
    SetColour(INACTIVE_BACKGROUND, ib == "DEFAULT" ? inactiveFrom(settings) : named(ib.c_str()));
    if (brushes_[BRUSH_BACKGROUND]) oldBrushes_.emplace_back(brushes_[BRUSH_BACKGROUND]);
    brushes_[BRUSH_BACKGROUND] = new wxBrush(*colours_[BACKGROUND], wxBRUSHSTYLE_SOLID);
    if (pens_[PEN_BACKGROUND]) oldPens_.emplace_back(pens_[PEN_BACKGROUND]);
    pens_[PEN_BACKGROUND] = new wxPen(*colours_[BACKGROUND], 1, wxPENSTYLE_SOLID);
}

const wxColour* ColourPalette::Colour(int n) const { return n >= 1 && n <= 31 ? colours_[n] : nullptr; }

const wxPen* ColourPalette::Pen(int n) const { return n >= 32 && n <= 50 ? pens_[n] : nullptr; }

const wxBrush* ColourPalette::Brush(int n) const { return n >= 51 && n <= 64 ? brushes_[n] : nullptr; }

const wxColour* ColourPalette::TokenColour(SourceTokenKind kind) const
{
    switch (kind) {
    case SourceTokenKind::Comment: return colours_[COMMENTS];
    case SourceTokenKind::Literal: return colours_[STRINGS];
    case SourceTokenKind::Preprocessor: return colours_[PRECOMP];
    case SourceTokenKind::Keyword: return colours_[KEYWORDS];
    case SourceTokenKind::Text: break;
    }
    return colours_[TEXT];
}

ColourPalette* colourPaletteCreate(SettingsFile& settings)
{
    delete colourPalette;
    colourPalette = new ColourPalette;
    colourPalette->StoreInactiveColour(settings);
    colourPalette->LoadColors(settings);
    return colourPalette;
}
