/*
 * Shows one engine drawing (declaration, tree or text) in a window and turns clicks, the wheel and
 * keys over it into selections, jumps, zooms and entity popups. A canvas sets up its font and the
 * engine's text measurement first, has the drawing made next, and then copies the resulting
 * geometry into its own records, which painting and hit tests read from then on. The engine works
 * on a current drawing, so a canvas selects its own again before it asks about nodes, options or
 * views. Exports run the same paint code into a bitmap with the scroll offsets at zero. The
 * popup's entity and owner, the measuring font and the zoom and output flags are globals shared
 * between canvases.
 */
#include "gui/guipch.h"

#include "gui/drawing/diagramcanvas.h"

#include "diagrams/decl.h"
#include "diagrams/draw.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "diagrams/view.h"
#include "gui/main/engine.h"
#include "gui/main/entitylocatorpanel.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/popupmenu.h"
#include "gui/main/prompt.h"
#include "gui/main/settingsfile.h"
#include "gui/main/windowservices.h"
#include "gui/drawing/classbrowserframe.h"
#include "gui/drawing/drawingopen.h"
#include "gui/source/sourcetool.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstring>

// The entity last taken from the engine by a popup, a selection or a file jump. A take that yields
// 0 leaves the earlier value standing.
EntityHandle popupEntityHandle = 0;
// Node or row of the last hit, -1 for none. In a declaration drawing it counts within the region
// that was hit, and the region itself is not recorded.
int popupItemIndex = -1;
// Not owned. The canvas destructor clears it so that PopupCommand does not call a window that is
// going away; when it is null, PopupCommand opens views through drawingOpen instead.
DiagramCanvasOwner* popupDrawingFrame = nullptr;
std::string jumpFileName;
// While this is true OnPaint paints the background and nothing else. ApplyScale sets it and leaves
// it set when it returns.
bool zoomInProgress = false;
// Set while a drawing is painted for output. It enlarges text measurements, keeps Setup from
// changing the measuring font and stops TakeOffsets from moving a declaration or tree drawing.
bool drawingOutputActive = false;
// The font drawingTextExtent measures in. It belongs to no single canvas: Setup and ApplyScale
// overwrite it, so it must be right before the engine lays a drawing out.
wxFont textMeasureFont;

namespace {

// The prefix tells which of drawingColour, drawingPen and drawingBrush takes the number.
enum {
    COLOUR_FIREBRICK = 1,
    COLOUR_BLACK = 4,
    COLOUR_HIGHLIGHT = 15,
    PEN_WHITE = 33,
    PEN_NAVY = 36,
    PEN_LIGHT_GREY = 49,
    BRUSH_LIGHT_GREY = 53,
    BRUSH_WHITE = 60,
    BRUSH_WHITE_EXPORT = 61
};

// One export may take this many pixels (4 bytes each): a drawing larger than
// that is refused with the size message rather than exhausting memory.
const long long kMaxExportPixels = 64LL * 1024 * 1024;
// A limit on each side besides the one on the area: a strip of 40000 x 100 has only 4,000,000
// pixels but is refused for its width.
const int kMaxExportSide = 32000;

// A size of zero or less falls back to 12.
wxFont romanFont(int size) { return wxFont(wxFontInfo(size > 0 ? size : 12).Family(wxFONTFAMILY_ROMAN)); }

// Runs a paint into a bitmap or onto the clipboard with culling off, and
// clears the flag whatever happens.
struct OutputGuard {
    // The destructor sets the flag to false rather than to its earlier value, so guards must not
    // be nested: the inner one would end the outer one's output.
    OutputGuard() { drawingOutputActive = true; }
    ~OutputGuard() { drawingOutputActive = false; }
};

// The view entries of a popup: three arrays sized by the number of views.
struct PopupEntries {
    // How many entries of the arrays the engine filled; the rest keep their initial values.
    int count = 0;
    engine::EngineTexts texts;
    std::vector<unsigned char> enabled;
    std::vector<int> views;
    PopupEntries()
    {
        // The engine gets bare pointers with no length, so the arrays need room for every view
        // before any query is made.
        int n = engine::viewCount();
        // At least one element, so that the pointers handed over refer to real storage even when
        // no views are reported.
        if (n < 1) n = 1;
        texts.Resize(size_t(n));
        enabled.assign(size_t(n), 0);
        views.assign(size_t(n), 0);
    }
    PopupEntries(const PopupEntries&) = delete;
    PopupEntries& operator=(const PopupEntries&) = delete;
};

// Takes the handle of the entity just appended to the history list; it
// becomes the popup's entity.
void advanceCounter()
{
    // The popup queries leave their entity with the engine, so this has to follow a successful
    // query directly, before another engine call can append a different one.
    if (EntityHandle taken = engine::takeEngineEntity()) popupEntityHandle = taken;
}

// Appends the entity of node `node` (from 0) of a region of the current
// declaration drawing (the main node for region -1) to the history list and
// fills its view entries.
bool declNodeEntries(int region, int node, PopupEntries& e)
{
    // The engine counts nodes from 0 here, while a node's engineNode counts from 1; callers
    // subtract 1 before the call.
    if (region < 0) return get_DeclMainNodePopup(0, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data()) != 0;
    return get_DeclRegionNodePopup(0, region, node, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data()) != 0;
}

// The same for the engine's tree node `engineNode` (from 1): hidden and
// collapsed nodes have no position in the canvas's record, so the engine's
// own number is asked for, not the position.
bool treeNodeEntries(int engineNode, PopupEntries& e)
{
    return get_TreeNodePopup(0, engineNode - 1, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data()) != 0;
}

// The toolkit logs a failed save as an error, which would open a second
// message box of its own beside ours.
bool SaveQuietly(const wxBitmap& bitmap, const wxString& fileName, wxBitmapType type, std::string* why)
{
    wxLogNull quiet;
    // The lambda must write to the temporary name it is given, not to fileName. The image type is
    // passed explicitly, so it does not depend on how the temporary file is called.
    return guiReplaceFile(
        std::string(fileName.utf8_str()),
        [&](const std::string& temp) { return bitmap.SaveFile(wxString::FromUTF8(temp.c_str()), type); }, why);
}

SettingsFile* mainSettings() { return theMainFrame ? theMainFrame->Settings() : nullptr; }

// Messages go over the owner's window; a canvas without an owner, or whose owner has no window,
// uses the top-level window it sits in.
wxWindow* messageParent(DiagramCanvas* c)
{
    wxWindow* w = c->Owner() ? c->Owner()->OwnerWindow() : nullptr;
    return w ? w : wxGetTopLevelParent(c);
}

}  // namespace

// The default for owners that do not override it: the wish for a new window is ignored and the
// view goes through drawingOpen.
void DiagramCanvasOwner::OpenView(int view, EntityHandle entity, bool) { drawingOpen(view, entity); }

// ---- text measurement -------------------------------------------------------------

int drawingTextExtent(const char* text, int* width, int* height)
{
    // One memory device context serves every measurement; it lives until the
    // process ends (it must not outlive the toolkit's clean-up in a static).
    static wxMemoryDC* dc = [] {
        // A memory device context needs a bitmap selected before it can be used. One pixel is
        // enough, because text is only measured here and never drawn.
        auto* m = new wxMemoryDC;
        static wxBitmap one(1, 1);
        m->SelectObject(one);
        return m;
    }();
    // Until a canvas has set the measuring font, the toolkit's normal font stands in.
    dc->SetFont(textMeasureFont.IsOk() ? textMeasureFont : *wxNORMAL_FONT);
    wxCoord w = 0, h = 0;
    dc->GetTextExtent(guiString(text ? text : ""), &w, &h);
    double fw = w, fh = h;
    // For output the measured box is enlarged by the preferred factor, 1.1 without a main window.
    // A text of 100 x 15 is then reported as 110 x 16, since 16.5 is cut to a whole number below.
    if (drawingOutputActive) {
        double factor = theMainFrame ? theMainFrame->Prefs().boxOffset : 1.1;
        fw *= factor;
        fh *= factor;
    }
    if (width) *width = static_cast<int>(fw);
    if (height) *height = static_cast<int>(fh);
    return 0;
}

void drawingTextMeasureInstall() { set_TextMeasure(drawingTextExtent); }

// Both tests must pass. 8192 x 8192 is exactly the area limit and is accepted; 32000 x 2097 fits,
// while 32000 x 2098 is over the area although each side is allowed. A drawing of zero or negative
// size is refused as well.
bool drawingBitmapSizeOk(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxExportSide || height > kMaxExportSide) return false;
    return static_cast<long long>(width) * height <= kMaxExportPixels;
}

// In a menu label '&' marks the shortcut letter, so a name such as operator& has to be escaped to
// appear as written.
wxString drawingGrepLabel(const std::string& name)
{
    return guiString("Hyper Grep for \"" + EscapeMenuLabel(name) + "\"");
}

// Tool numbers start at 1 and double as the settings keys. Either output may be null. A tool
// without a stored parameter template gets an empty argument list, and the answer is still true.
bool drawingToolCommand(const SettingsFile& settings, int tool, EntityHandle entity, std::string* command,
                        std::vector<std::string>* arguments)
{
    if (tool < 1) return false;
    std::string key = std::to_string(tool), cmd, params;
    settings.ReadString("TOOL_COMMAND", key, cmd);
    bool hasTemplate = settings.ReadString("TOOL_PARAMETER", key, params) != 0;
    // The lengths the tools configuration stores.
    if (cmd.size() > 255) cmd.resize(255);
    if (params.size() > 1023) params.resize(1023);
    SourceToolValues v;
    // Only the values of the declaration are filled in; an entity chosen in a drawing has no
    // current source position to offer.
    v.declLine = engine::entityFile(entity, &v.declFile);
    if (command) *command = cmd;
    if (arguments) {
        arguments->clear();
        if (hasTemplate) *arguments = sourceToolArguments(params, v);
    }
    return true;
}

// ---- construction -------------------------------------------------------------------

DiagramCanvas::DiagramCanvas(wxWindow* parent, DiagramCanvasOwner* owner, bool fresh) : owner_(owner)
{
    // The buffered paint context in OnPaint relies on this style, which is why the window is
    // created in two steps: the style first, then Create.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "canvas");
    // Kept hidden until Build has filled the geometry, so that no half-built canvas is shown.
    Hide();
    // Has to come before MakeDrawing: the engine sizes the boxes with the font that Setup
    // installs, and would otherwise use the one left by another canvas.
    Setup(owner ? owner->TextSize() : 12);
    SetCursor(wxCursor(owner && owner->ZoomToolOn() ? wxCURSOR_MAGNIFIER : wxCURSOR_HAND));
    // Without an owner nobody makes a drawing, and Build then only sets a title.
    kind_ = owner ? owner->MakeDrawing(fresh) : DRAWING_KIND_NONE;
    Build();
    if (owner) {
        // The title, the menus and the panels depend on the title, drawing number and kind, so
        // they are passed on only after Build.
        owner->SetCanvasTitle(title_);
        if (DrawingMenus* menus = owner->Menus()) FillOptionMenus(*menus, owner->Scale());
        owner->ArrangePanels(kind_);
    }
    // Mouse and wheel input is ignored as long as this is set, so it is released only when the
    // canvas is complete.
    busy_ = false;
    Show();
    Raise();
}

// A canvas without an owner window: it makes its own drawing, at text size 12, and closes it in
// the destructor. It has no scroll bars to ask, no zoom tool and no status line, and reports
// double clicks on tree nodes through onTreeDoubleClick.
DiagramCanvas::DiagramCanvas(wxWindow* parent, EntityHandle handle, int view, OptionList* options)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "canvas");
    Setup(12);
    SetCursor(wxCursor(wxCURSOR_HAND));
    kind_ = engine::newDiagram(view, handle, options);
    Build();
    ownsDrawing_ = true;
    busy_ = false;
}

// Closes only a drawing this canvas made itself; one that came from the owner's MakeDrawing is
// left open. The engine is asked first whether the drawing still exists, as it may already have
// been closed.
DiagramCanvas::~DiagramCanvas()
{
    // A retired canvas's window lives on, possibly with a popup of its new
    // canvas under way.
    if (!retired_ && popupDrawingFrame && popupDrawingFrame == owner_) popupDrawingFrame = nullptr;
    if (!ownsDrawing_ || !DrawingAlive()) return;
    switch (kind_) {
    case DRAWING_KIND_DECL: close_DeclDrawing(drawingNumber_); break;
    case DRAWING_KIND_TREE: close_TreeDrawing(drawingNumber_); break;
    case DRAWING_KIND_TEXT: close_TextDrawing(drawingNumber_); break;
    default: break;
    }
}

// Runs after Create, because binding the font and measuring characters need a real window, and
// before the drawing is made.
void DiagramCanvas::Setup(int textSize)
{
    SetBackgroundColour(drawingBrush(BRUSH_LIGHT_GREY).GetColour());
    Bind(wxEVT_PAINT, &DiagramCanvas::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MIDDLE_DOWN,
          wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, &DiagramCanvas::HandleMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &DiagramCanvas::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &DiagramCanvas::OnKey, this);
    textSize_ = textSize;
    drawingFont_ = romanFont(textSize);
    // The engine measures the drawing's texts in this font while it lays the
    // drawing out, so that every box fits its text on this canvas.
    if (!drawingOutputActive) textMeasureFont = drawingFont_;
    drawingTextMeasureInstall();
    SetFont(drawingFont_);
    wxClientDC dc(this);
    dc.SetFont(drawingFont_);
    charWidth_ = dc.GetCharWidth();
    lineHeight_ = dc.GetCharHeight();
}

// The main box must have been read before this call, because the name's position is shifted by its
// corner: with the box at (40, 20) and the name at (5, 3) the text is drawn at (45, 23).
void DiagramCanvas::TakeMain(int (*name)(int*, int*, char**), void (*sizes)(int*, int*, int*, int*, int*, int*))
{
    engine::EngineText text;
    name(&mainTextX, &mainTextY, text.Slot());
    mainName = text.Str();
    // The engine gives the name's place within the main box.
    mainTextX += mainX1;
    mainTextY += mainY1;
    sizes(&shapes_.arrowLength, &shapes_.arrowWidth, &shapes_.dbl, &shapes_.hex, &shapes_.oct, &shapes_.para);
}

// Reads the number of the engine's current drawing, so it has to run right after the drawing was
// made, before another one becomes current. Later calls find the drawing again by that number.
void DiagramCanvas::Build()
{
    engine::EngineText t;
    switch (kind_) {
    case DRAWING_KIND_DECL: {
        drawingNumber_ = decl_drawingCurrentPosition();
        get_DeclDrawingTitle(t.Slot());
        GetDeclnameX(&mainX1, &mainX2);
        GetDeclnameY(&mainY1, &mainY2);
        TakeMain(GetDeclname, get_DeclDrawingShapeSizes);
        get_DeclDrawingSize(&drawingWidth_, &drawingHeight_);
        // One geometry per engine region, in the engine's order. A position in regions is
        // therefore also the region number that declNodeEntries passes on.
        for (int r = 0; r < DECL_REGION_COUNT; ++r) regions.emplace_back(r, mainX1, mainX2, mainY1);
        break;
    }
    case DRAWING_KIND_TREE: {
        drawingNumber_ = tree_drawingCurrentPosition();
        get_TreelDrawingTitle(t.Slot());
        GetTreeRootBox(&mainX1, &mainY1, &mainX2, &mainY2);
        TakeMain(GetTreename, get_TreeDrawingShapeSizes);
        get_TreeDrawingSize(&drawingWidth_, &drawingHeight_);
        tree.reset(new NodeGeometry(NodeGeometry::Tree()));
        break;
    }
    case DRAWING_KIND_TEXT: {
        drawingNumber_ = text_drawingCurrent();
        // Text drawings keep a font of size 12 whatever the canvas's text size, so the character
        // sizes taken in Setup are measured again here before rows are laid out.
        textFont_ = romanFont(12);
        SetFont(textFont_);
        wxClientDC dc(this);
        dc.SetFont(textFont_);
        charWidth_ = dc.GetCharWidth();
        lineHeight_ = dc.GetCharHeight();
        int rows = get_TextDrawingLineCount();
        get_TextDrawingTitle(t.Slot());
        int L = static_cast<int>(lineHeight_);
        text.reset(new TextGeometry(dc, rows, static_cast<int>(charWidth_), L));
        // Rows and introduction both count in lines: 50 rows and an introduction of 3 lines at
        // line height 16 give 800 + 48 = 848 pixels.
        drawingHeight_ = static_cast<int>(text->rows.size()) * L + text->introHeight * L;
        drawingWidth_ = text->width;
        shownLine = text->rows.empty() ? 0 : static_cast<int>(text->rows[0].line);
        break;
    }
    case DRAWING_KIND_LIST: title_ = "No Drawing available for VIEW_KIND_LIST"; break;
    case DRAWING_KIND_ALIAS: title_ = "No Drawing available for VIEW_KIND_ALIAS"; break;
    case DRAWING_KIND_SYSTEM: title_ = "No Drawing available for VIEW_KIND_SYSTEM"; break;
    default: title_ = "No Drawing available for unknown type"; break;
    }
    // Only the three real kinds fill the text slot; for the others it stays empty and the title
    // set in the switch is kept.
    if (t.Get()) title_ = guiString(t.Str());
}

// Looks the drawing up by number without making it current. Kinds that have no engine drawing
// count as not alive.
bool DiagramCanvas::DrawingAlive() const
{
    switch (kind_) {
    case DRAWING_KIND_DECL: return decl_drawingGet(drawingNumber_, nullptr) != nullptr;
    case DRAWING_KIND_TREE: return tree_drawingGet(drawingNumber_, nullptr) != nullptr;
    case DRAWING_KIND_TEXT: return text_drawingGet(drawingNumber_, nullptr) != nullptr;
    default: return false;
    }
}

// Selects first and then checks that the drawing exists. Callers have to stop on false, since the
// engine's current drawing is then not this canvas's.
bool DiagramCanvas::MakeCurrent() const
{
    switch (kind_) {
    case DRAWING_KIND_DECL: select_DeclDrawing(drawingNumber_); break;
    case DRAWING_KIND_TREE: select_TreeDrawing(drawingNumber_); break;
    case DRAWING_KIND_TEXT: select_TextDrawing(drawingNumber_); break;
    default: return false;
    }
    return DrawingAlive();
}

// ---- option menus and Scale -------------------------------------------------------

void DiagramCanvas::FillOptionMenus(DrawingMenus& menus, DrawingScale* scale)
{
    // Item ids are the base plus the entry's index, so the items of the previous drawing must go
    // before new ones reuse the same ids. The Scale menu is not touched, because its items are
    // kept from drawing to drawing.
    for (int i = 0; i < menus.itemCount; ++i) {
        int id = DRAWING_OPTION_ITEM_BASE + i;
        if (menus.options && menus.options->FindChildItem(id)) menus.options->Destroy(id);
        if (menus.text && menus.text->FindChildItem(id)) menus.text->Destroy(id);
    }
    // Reset before the early returns, so that a drawing without options does not leave a count of
    // items that are already gone.
    menus.itemCount = 0;
    if (kind_ != DRAWING_KIND_DECL && kind_ != DRAWING_KIND_TREE) return;
    if (!MakeCurrent()) return;
    bool decl = kind_ == DRAWING_KIND_DECL;
    int count = decl ? get_DeclOptionMenuCount() : get_TreeOptionMenuCount();
    if (count <= 0) return;
    engine::EngineTexts texts{size_t(count)};
    std::vector<unsigned char> hidden(size_t(count), 0), global(size_t(count), 0), value(size_t(count), 0),
        checked(size_t(count), 0);
    if (decl)
        get_DeclOptionMenu(texts.Slots(), hidden.data(), global.data(), value.data(), checked.data());
    else
        get_TreeOptionMenu(texts.Slots(), hidden.data(), global.data(), value.data(), checked.data());

    // The engine's list is flat: an entry whose value flag is 0 opens an option, and the flagged
    // entries after it are its choices. mode says where the choices go: into a submenu of their
    // own (OWN), into the shared Text or Scale menu, or nowhere (OTHER). A non-global option
    // followed by two values thus gives one submenu with two items.
    enum { OTHER, OWN, TEXT, SCALE } mode = OTHER;
    int optionEntry = -1;
    wxMenu* submenu = nullptr;
    // A submenu is attached only when the next option begins or the list ends, once it has all its
    // choices. After Append the menu owns it; a hidden option's submenu has no owner and is
    // deleted here.
    auto closeOption = [&] {
        if (submenu) {
            if (menus.options && !hidden[size_t(optionEntry)])
                menus.options->Append(DRAWING_OPTION_ITEM_BASE + optionEntry, guiString(texts[size_t(optionEntry)]),
                                      submenu);
            else
                delete submenu;
        }
        submenu = nullptr;
    };
    bool firstScaleValue = true;
    for (int e = 0; e < count; ++e) {
        const char* text = texts[size_t(e)] ? texts[size_t(e)] : "";
        if (!value[size_t(e)]) {
            closeOption();
            optionEntry = e;
            if (!global[size_t(e)]) {
                mode = OWN;
                submenu = new wxMenu;
            } else if (std::strcmp(text, "Text") == 0) {
                mode = TEXT;
            } else if (std::strcmp(text, "Scale") == 0) {
                mode = SCALE;
                firstScaleValue = true;
            } else {
                mode = OTHER;
            }
            continue;
        }
        // The id carries the entry's index, so a chosen item leads straight back to the engine's
        // option entry.
        int id = DRAWING_OPTION_ITEM_BASE + e;
        bool on = checked[size_t(e)] != 0;
        if (mode == OWN && submenu) {
            submenu->AppendCheckItem(id, guiString(text))->Check(on);
        } else if (mode == TEXT && menus.text) {
            menus.text->AppendCheckItem(id, guiString(text))->Check(on);
        } else if (mode == SCALE && scale) {
            // The Scale menu is filled once and then reused. Positions count from base, the entry
            // of the first size. count is the last position, not the number of sizes: five sizes
            // at entries 12 to 16 give base 12 and count 4.
            if (scale->firstBuild) {
                if (firstScaleValue) scale->base = e;
                int position = e - scale->base;
                if (menus.scale) menus.scale->AppendCheckItem(DRAWING_SCALE_ITEM_BASE + e, guiString(text))->Check(on);
                if (int(scale->sizes.size()) <= position) scale->sizes.resize(size_t(position) + 1, 0);
                scale->sizes[size_t(position)] = drawingScaleSize(text);
                scale->count = scale->last = position;
                if (on) scaleIndex = position;
            } else {
                // base stays that of the first build, so last shows how far this drawing's list is
                // shifted. With base 12 and count 4, five sizes at entries 9 to 13 leave last at
                // 1, and last - count is the shift of -3.
                scale->last = e - scale->base;
                // The size is found by its text, because the item ids still carry the entry
                // numbers of the first build. An item made for entry 14 with base 12 therefore
                // stands for position 2.
                int found = menus.scale ? menus.scale->FindItem(guiString(text)) : wxNOT_FOUND;
                if (found != wxNOT_FOUND) {
                    menus.scale->Check(found, on);
                    if (on) scaleIndex = found - DRAWING_SCALE_ITEM_BASE - scale->base;
                }
            }
            firstScaleValue = false;
        }
    }
    closeOption();
    // A drawing without a Scale option leaves the flag set, so the first one that offers sizes
    // still fills the menu.
    if (scale && scale->firstBuild && scale->count > 0) scale->firstBuild = false;
    menus.itemCount = count;
}

// Sets the measuring font and the engine's Scale option for position i and returns the text size,
// or 0 when the position cannot be used. The size is returned even if the drawing has gone; only
// the option is then left unset.
int DiagramCanvas::ApplyScale(const DrawingScale& scale, int i, OptionList** options)
{
    // A size below 1 is no usable scale, for example a gap that was filled with 0 when the list
    // grew.
    if (i < 0 || i >= int(scale.sizes.size()) || scale.sizes[size_t(i)] < 1) return 0;
    zoomInProgress = true;
    int size = scale.sizes[size_t(i)];
    // Set before the option, so that whatever the engine measures while it applies the scale is
    // already measured in the new size.
    textMeasureFont = romanFont(size);
    if (MakeCurrent()) {
        int entry = drawingScaleEntry(scale, i);
        if (kind_ == DRAWING_KIND_TREE)
            set_TreeOption(entry, options);
        else if (kind_ == DRAWING_KIND_DECL)
            set_DeclOption(entry, options);
    }
    return size;
}

// ---- painting ------------------------------------------------------------------------

void DiagramCanvas::OffsetsFromBars(int h, int v, int t)
{
    // Text drawings scroll by whole rows and not sideways: row 10 at line height 16 and scale 1 is
    // an offset of 160 pixels.
    if (kind_ == DRAWING_KIND_TEXT) {
        yOffset_ = static_cast<int>(t * lineHeight_ * yScale);
        xOffset_ = 0;
        return;
    }
    // The bars move in whole scroll units, so zoomRest_ holds the pixels left over, valid only for
    // the bar position it was recorded at. While the bars stay there the rest is added; the first
    // move away drops it for good.
    bool rest = h == zoomRest_.h && v == zoomRest_.v;
    if (!rest) zoomRest_ = {};
    yOffset_ = static_cast<int>(v * DRAWING_SCROLL_UNIT * yScale) + (rest ? zoomRest_.dy : 0);
    xOffset_ = static_cast<int>(h * DRAWING_SCROLL_UNIT * xScale) + (rest ? zoomRest_.dx : 0);
}

// Without an owner the offsets stay as they are. During output a declaration or tree drawing keeps
// the offsets the export has set.
void DiagramCanvas::TakeOffsets()
{
    if (!owner_) return;
    int h = 0, v = 0, t = 0;
    owner_->ScrollPositions(&h, &v, &t);
    if (kind_ == DRAWING_KIND_TEXT || !drawingOutputActive) OffsetsFromBars(h, v, t);
}

void DiagramCanvas::OnPaint(wxPaintEvent&)
{
    // Nothing else erases the window, so the background is cleared before the early return;
    // otherwise old pixels would remain while a zoom runs.
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(drawingBrush(BRUSH_LIGHT_GREY));
    dc.Clear();
    if (!IsShown() || zoomInProgress) return;
    TakeOffsets();
    PaintDrawing(dc);
}

// A snapshot for the geometry classes, taken anew for each paint. The size is always the window's,
// even when painting into a bitmap, which is why the output flag goes with it.
DrawingPaintState DiagramCanvas::PaintState() const
{
    DrawingPaintState s;
    s.xOffset = xOffset_;
    s.yOffset = yOffset_;
    GetSize(&s.width, &s.height);
    s.lineHeight = lineHeight_;
    s.charWidth = charWidth_;
    s.shapes = shapes_;
    s.output = drawingOutputActive;
    return s;
}

// Serves both the window and the exports, so what differs between them has to come in through dc,
// the offsets and the output flag.
void DiagramCanvas::PaintDrawing(wxDC& dc)
{
    dc.SetFont(kind_ == DRAWING_KIND_TEXT ? textFont_ : drawingFont_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetPen(drawingPen(PEN_NAVY));
    dc.SetBrush(drawingBrush(BRUSH_WHITE));
    dc.SetTextForeground(drawingColour(COLOUR_BLACK));
    DrawingPaintState s = PaintState();
    int lh = static_cast<int>(lineHeight_);
    switch (kind_) {
    case DRAWING_KIND_DECL:
    case DRAWING_KIND_TREE: {
        // A drawing the engine has closed is not painted: its entities may
        // belong to a database that is gone.
        if (!DrawingAlive()) break;
        if (kind_ == DRAWING_KIND_DECL) {
            dc.DrawRectangle(mainX1 - xOffset_, mainY1 - yOffset_, mainX2 - mainX1, mainY2 - mainY1);
            for (size_t r = 0; r < regions.size(); ++r) regions[r].Paint(dc, s, static_cast<int>(r));
        } else if (tree) {
            tree->Paint(dc, s, -1);
        }
        // The main name is drawn after the nodes of either kind, in the highlight colour while the
        // main box is selected.
        dc.SetTextForeground(drawingColour(mainHighlighted ? COLOUR_HIGHLIGHT : COLOUR_FIREBRICK));
        std::vector<std::string> lines = geometryLines(mainName);
        // A name may span several lines; each is placed one line height below the one before.
        for (size_t k = 0; k < lines.size(); ++k)
            dc.DrawText(guiString(lines[k]), mainTextX - xOffset_, mainTextY + static_cast<int>(k) * lh - yOffset_);
        break;
    }
    case DRAWING_KIND_TEXT:
        if (text && DrawingAlive()) text->Paint(dc, s);
        break;
    case DRAWING_KIND_NONE: dc.DrawText("NO DRAWING", 10, 10); break;
    case DRAWING_KIND_NOT_APPLICABLE: {
        wxWindow* w = owner_ ? owner_->OwnerWindow() : nullptr;
        dc.DrawText(w ? w->GetLabel() : title_, 10, 10);
        break;
    }
    default: break;
    }
    dc.SetTextForeground(drawingColour(COLOUR_BLACK));
}

void DiagramCanvas::FillArea(wxDC& dc, int x, int y, int width, int height)
{
    dc.SetPen(drawingPen(PEN_LIGHT_GREY));
    dc.SetBrush(drawingBrush(BRUSH_LIGHT_GREY));
    dc.DrawRectangle(x, y, width, height);
}

// Repaints only if a highlight was really removed, so calling it on a canvas without one costs no
// paint.
void DiagramCanvas::ClearHighlight()
{
    bool repaint = false;
    if ((kind_ == DRAWING_KIND_DECL || kind_ == DRAWING_KIND_TREE) && mainHighlighted) {
        mainHighlighted = false;
        repaint = true;
    }
    if (kind_ == DRAWING_KIND_DECL) {
        for (NodeGeometry& r : regions)
            if (r.ClearHighlight()) {
                repaint = true;
                break;
            }
    } else if (kind_ == DRAWING_KIND_TREE && tree) {
        // The call stands on the left of || so that it runs even when the main box has already
        // asked for a repaint.
        repaint = tree->ClearHighlight() || repaint;
    } else if (kind_ == DRAWING_KIND_TEXT && text) {
        repaint = text->ClearHighlight() || repaint;
    }
    if (repaint) Refresh(false);
}

// ---- hit tests ---------------------------------------------------------------------------

bool DiagramCanvas::HitMainNode(int x, int y, std::string* name) const
{
    // The border does not count as a hit: with the box from 40 to 140, x = 40 misses and x = 41
    // hits.
    if (!(mainX1 < x && x < mainX2 && mainY1 < y && y < mainY2)) return false;
    if (name) *name = mainName;
    return true;
}

// A miss also takes the highlight off the main box, so this can be called for any click.
bool DiagramCanvas::HighlightMainNode(int x, int y)
{
    mainHighlighted = HitMainNode(x, y, nullptr);
    return mainHighlighted;
}

// ---- exports -------------------------------------------------------------------------------

bool DiagramCanvas::Export(bool toClipboard, const wxString& fileName, wxBitmapType type)
{
    wxBusyCursor busy;
    auto status = [&](const wxString& text) {
        if (owner_) owner_->SetCanvasStatus(text);
    };
    status(toClipboard ? "Copying Drawing To ClipBoard" : "Copying Drawing To File");
    int W = drawingWidth_, H = drawingHeight_;
    wxBitmap bitmap;
    // A size that is refused leaves the bitmap invalid, so it ends in the same message as a bitmap
    // the system could not create.
    if (drawingBitmapSizeOk(W, H)) bitmap.Create(W, H, wxBITMAP_SCREEN_DEPTH);
    if (!bitmap.IsOk()) {
        status(wxEmptyString);
        promptMessage(toClipboard ? "Can not copy to clipboard\nBitmap parameters exceed system limitations"
                                  : "Failed bitmap save\nBitmap parameters exceed system limitations",
                      "Warning", wxOK | wxICON_EXCLAMATION, messageParent(this));
        return false;
    }
    {
        // The context lives in its own block: the bitmap must no longer be selected into it when
        // it is copied or saved below.
        wxMemoryDC dc(bitmap);
        dc.SetFont(drawingFont_);
        dc.SetPen(drawingPen(PEN_WHITE));
        dc.SetBrush(drawingBrush(BRUSH_WHITE_EXPORT));
        dc.DrawRectangle(0, 0, W, H);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        // The whole drawing from its origin, whatever the window shows.
        int x = xOffset_, y = yOffset_;
        xOffset_ = yOffset_ = 0;
        {
            OutputGuard output;
            PaintDrawing(dc);
        }
        // The window's scroll position is put back, as the canvas goes on showing the same part of
        // the drawing.
        xOffset_ = x;
        yOffset_ = y;
        dc.SelectObject(wxNullBitmap);
    }
    bool ok = true;
    if (toClipboard) {
        if (!wxTheClipboard->Open()) {
            promptMessage("Unable to use Clipboard\n May in use by another application", "Warning",
                          wxOK | wxICON_EXCLAMATION, messageParent(this));
            ok = false;
        } else {
            wxTheClipboard->Clear();
            // The clipboard takes over the data object, so it is not deleted here. Close below
            // runs whether or not this succeeded, so that other programs can use the clipboard
            // again.
            if (!wxTheClipboard->SetData(new wxBitmapDataObject(bitmap))) {
                promptMessage("Failed to Copy to Clipboard", "Warning", wxOK | wxICON_EXCLAMATION, messageParent(this));
                ok = false;
            }
            wxTheClipboard->Close();
        }
    } else if (std::string why; !SaveQuietly(bitmap, fileName, type, &why)) {
        // Nothing is being copied while the refusal is said.
        status(wxEmptyString);
        promptMessage(guiWriteFailure("Failed bitmap save", std::string(fileName.utf8_str()), why), "Warning",
                      wxOK | wxICON_EXCLAMATION, messageParent(this));
        ok = false;
    }
    status(wxEmptyString);
    return ok;
}

// The file name and the image type play no part when copying.
bool DiagramCanvas::CopyToClipboard() { return Export(true, wxEmptyString, wxBITMAP_TYPE_BMP); }

bool DiagramCanvas::SaveBitmap(const wxString& fileName, wxBitmapType type) { return Export(false, fileName, type); }

// ---- the entity popup -------------------------------------------------------------------------

wxMenu* DiagramCanvas::BuildPopupMenu(int x, int y, const SettingsFile* settings)
{
    // Returns a new menu that the caller owns, or null when nothing with an entity lies at (x, y).
    // Coordinates are those of the drawing, not of the window. The owner is recorded even when no
    // menu results.
    popupDrawingFrame = owner_;
    if (!MakeCurrent()) return nullptr;
    PopupEntries e;
    bool hit = false;
    std::string name;
    int index = -1;
    if (kind_ == DRAWING_KIND_TREE && tree) {
        if (tree->HitNode(x, y, &index, &name) && treeNodeEntries(tree->nodes[size_t(index)].engineNode, e)) {
            advanceCounter();
            hit = true;
        }
    } else if (kind_ == DRAWING_KIND_TEXT && text) {
        int row = -1;
        if (text->HitEntity(x, y, &row, &name)) {
            index = row;
            if (get_TextDrawingPopup(0, row, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data())) {
                advanceCounter();
                hit = true;
            }
        } else if (text->HitFile(x, y, &row, &name, nullptr)) {
            index = row;
            // A file the engine does not know has no positive index and gets no menu.
            int n = engine::fileIndex(text->rows[size_t(row)].fullFile);
            if (n > 0 && engine::fileViews(n, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data())) {
                advanceCounter();
                hit = true;
            }
        }
    } else if (kind_ == DRAWING_KIND_DECL) {
        for (size_t r = 0; r < regions.size() && !hit; ++r)
            if (regions[r].HitNode(x, y, &index, &name)) {
                if (declNodeEntries(static_cast<int>(r), regions[r].nodes[size_t(index)].engineNode - 1, e)) {
                    advanceCounter();
                    hit = true;
                }
                // The search ends at the first region hit, even if the engine had no entries for
                // that node. index is then 0 or more, which keeps the main box below from
                // answering in the node's place.
                break;
            }
        if (!hit && index < 0 && HitMainNode(x, y, &name) && declNodeEntries(-1, 0, e)) {
            advanceCounter();
            hit = true;
        }
    }
    // Stored before the return, so it names the node or row under the pointer even when no menu is
    // built.
    popupItemIndex = index;
    if (!hit) return nullptr;

    EntityHandle entity = popupEntityHandle;
    auto* menu = new wxMenu;
    for (int i = 0; i < e.count; ++i)
        menu->Append(DRAWING_POPUP_VIEW_BASE + e.views[size_t(i)],
                     guiString(e.texts[size_t(i)] ? e.texts[size_t(i)] : ""))
            ->Enable(e.enabled[size_t(i)] != 0);
    if (e.count > 0) menu->AppendSeparator();
    drawingAppendClassItems(menu, entity);
    menu->Append(DRAWING_POPUP_VIEW_SOURCE, "View Source File")->Enable(engine::hasSourceFile(entity));
    menu->Append(DRAWING_POPUP_HYPER_GREP, drawingGrepLabel(engine::entityNameAttribute(entity)));
    drawingAppendToolItems(menu, entity, settings);
    return menu;
}

// The two blocks are independent: an entity that is both a class and a class member gets both
// items. Each block brings its own separator, so none is left over when it does not apply.
void drawingAppendClassItems(wxMenu* menu, EntityHandle entity)
{
    if (engine::isClass(entity)) {
        menu->Append(DRAWING_POPUP_BROWSE_CLASS, "Browse Class")->Enable(engine::isBrowsableClass(entity));
        menu->AppendSeparator();
    }
    if (engine::isClassMember(entity)) {
        menu->Append(DRAWING_POPUP_BROWSE_PARENT, "Browse Parent Class")->Enable(engine::hasParentClass(entity));
        menu->AppendSeparator();
    }
}

// Without settings there are no tools to list. The id carries the tool's number, which
// PopupCommand recovers by subtracting the same base.
void drawingAppendToolItems(wxMenu* menu, EntityHandle entity, const SettingsFile* settings)
{
    if (!settings) return;
    for (const SourceToolItem& tool : sourcePopupTools(*settings)) {
        // A tool that needs the current position has none on an entity
        // popup; one that needs the declaration needs a source file.
        bool enable = !tool.needsCur && (!tool.needsDecl || engine::hasSourceFile(entity));
        menu->Append(DRAWING_POPUP_TOOL_BASE + tool.number, guiString(EscapeMenuLabel(tool.label)))->Enable(enable);
    }
}

// Works on the entity recorded when the menu was built, so it has to run before another popup or
// selection replaces it.
void DiagramCanvas::PopupCommand(int id, const SettingsFile* settings)
{
    EntityHandle entity = popupEntityHandle;
    // The id is the base plus the view number, so only views 1 to 999 are recognised here.
    if (id > DRAWING_POPUP_VIEW_BASE && id < DRAWING_POPUP_VIEW_BASE + 1000) {
        int view = id - DRAWING_POPUP_VIEW_BASE;
        if (popupDrawingFrame)
            popupDrawingFrame->OpenView(view, entity, popupDrawingFrame->PopupOpensNewWindow());
        else
            drawingOpen(view, entity);
    } else if (id == DRAWING_POPUP_BROWSE_CLASS) {
        classBrowserOpenForEntity(entity);
    } else if (id == DRAWING_POPUP_BROWSE_PARENT) {
        if (EntityHandle parent = engine::rememberParentClass(entity)) classBrowserOpenForEntity(parent);
    } else if (id == DRAWING_POPUP_VIEW_SOURCE) {
        if (windowServices().openEntitySource) windowServices().openEntitySource(entity, nullptr);
    } else if (id == DRAWING_POPUP_HYPER_GREP) {
        std::string name = engine::entityName(entity);
        if (theMainFrame) theMainFrame->OpenHyperGrep(name.c_str());
    } else if (id > DRAWING_POPUP_TOOL_BASE && id < DRAWING_POPUP_VIEW_SOURCE && settings) {
        std::string command;
        std::vector<std::string> arguments;
        if (drawingToolCommand(*settings, id - DRAWING_POPUP_TOOL_BASE, entity, &command, &arguments) && theMainFrame)
            theMainFrame->RunTool(command, arguments);
    }
}

// ---- the mouse ------------------------------------------------------------------------------

void DiagramCanvas::StatusFor(const wxMouseEvent& e, int x, int y)
{
    // Needs an owner; HandleMouse calls it only when there is one. When the pointer leaves, and
    // over declaration and tree drawings without the zoom tool, the empty text clears the line.
    wxString status;
    if (e.Leaving()) {
    } else if (owner_->ZoomToolOn()) {
        status = "Left Click to Magnify, Right Click to Shrink, to be centered over point";
    } else if (kind_ == DRAWING_KIND_TEXT && text) {
        int row = -1;
        if (text->HitJumpArea(x, y))
            status = "Left Click to Jump to Line";
        else if (text->HitFile(x, y, &row, nullptr, nullptr))
            status = guiString("File: " + text->rows[size_t(row)].fullFile);
        else
            status = "Right Click over an Entity for more Options";
    }
    owner_->SetCanvasStatus(status);
}

void DiagramCanvas::Retire()
{
    // A second call does nothing, so the deletion is queued only once.
    if (retired_) return;
    retired_ = true;
    busy_ = true;  // no more mouse handling
    Hide();
    // Deleted from the top-level window's queue: when that window goes
    // first, it takes the canvas and the pending call with it.
    wxWindow* top = wxGetTopLevelParent(this);
    // A weak reference, because the canvas may be destroyed in some other way before the queued
    // call runs; the call then finds nothing to delete.
    wxWeakRef<DiagramCanvas> self(this);
    if (top && top != this)
        top->CallAfter([self] {
            if (self) self->Destroy();
        });
}

// busy_ keeps a nested event from entering while one is being handled, for a message or menu can
// run an event loop of its own. Every way out after it is set has to release it again, or the
// canvas would stop reacting.
void DiagramCanvas::HandleMouse(wxMouseEvent& e)
{
    e.Skip();
    if (busy_ || retired_ || kind_ == DRAWING_KIND_NOT_APPLICABLE) return;
    busy_ = true;
    // From here on positions are in drawing coordinates: a click at 30 in a window scrolled by 200
    // is at 230.
    int x = static_cast<int>(xOffset_ + e.GetX()), y = static_cast<int>(yOffset_ + e.GetY());
    if (owner_) {
        StatusFor(e, x, y);
        int h = 0, v = 0, t = 0;
        owner_->ScrollPositions(&h, &v, &t);
        OffsetsFromBars(h, v, t);
        if (owner_->ZoomToolOn()) {
            DrawingScale* scale = owner_->Scale();
            int target = -1;
            // Left magnifies and right shrinks, as the status line says,
            // whichever way the configuration orders its sizes.
            if (scale && (e.LeftDown() || e.RightDown()))
                target = drawingZoomTarget(scale->sizes, scaleIndex, scale->count, e.LeftDown());
            busy_ = false;
            // The window replaces this canvas when it zooms: not from within
            // the canvas's own event handler.
            DiagramCanvasOwner* owner = owner_;
            // A target of -1 means there is no zoom to do: another kind of event, or no further
            // size in that direction.
            if (target >= 0) CallAfter([owner, target, x, y] { owner->Zoom(target, x, y); });
            return;
        }
    }
    popupItemIndex = -1;
    if (owner_ && e.LeftDown() && kind_ == DRAWING_KIND_TEXT && text) {
        popupDrawingFrame = owner_;
        int row = -1;
        uint32_t line = 0;
        // Only a left click on a jump row is handled completely here; one elsewhere in a text
        // drawing goes on to Select below.
        if (text->HitJumpRow(x, y, &row, nullptr, &line)) {
            shownLine = static_cast<int>(line);
            jumpFileName = text->rows[size_t(row)].fullFile;
            if (EntityHandle file = engine::rememberFile(engine::fileIndex(jumpFileName))) popupEntityHandle = file;
            popupItemIndex = row;
            owner_->ShowTextLine(jumpFileName, row, 0);
            busy_ = false;
            return;
        }
    }
    if (e.RightDown()) {
        // The canvas owns the menu and frees it on each way out, including after the choice was
        // run.
        std::unique_ptr<wxMenu> menu(BuildPopupMenu(x, y, mainSettings()));
        if (menu) {
            // Released before the menu opens, because the canvas may be gone when the popup
            // returns and no member may be touched then.
            busy_ = false;
            wxPoint at(static_cast<int>(e.GetX() * magnification) + 1, static_cast<int>(e.GetY() * magnification) + 1);
            // The choice runs once the popup's loop has returned, and only
            // when this canvas and its database are still there.
            PopupResult r = guiPopupMenu(this, *menu, at);
            if (r.ownerGone || r.choice == wxID_NONE) return;
            PopupCommand(r.choice, mainSettings());
            return;
        }
    } else if (e.LeftDClick() && !owner_ && kind_ == DRAWING_KIND_TREE && tree) {
        if (MakeCurrent() && tree->HighlightNode(x, y) &&
            get_TreeNodeEntity(tree->nodes[size_t(tree->highlighted)].engineNode - 1)) {
            // get_TreeNodeEntity leaves the node's entity with the engine, so it is taken at once
            // and passed on only if it is valid.
            EntityHandle node = engine::takeEngineEntity();
            if (node > 0 && onTreeDoubleClick) onTreeDoubleClick(node);
        }
    } else if (e.LeftDown()) {
        Select(x, y);
    }
    busy_ = false;
}

void DiagramCanvas::OnWheel(wxMouseEvent& e)
{
    // The delta is a divisor below, so an event with a delta of 0 is passed on.
    if (!owner_ || busy_ || e.GetWheelDelta() == 0) {
        e.Skip();
        return;
    }
    // As GTK programs do: the wheel scrolls up and down, with Shift (or a
    // sideways wheel) left and right; one notch is the toolkit's line count.
    bool horizontal = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || e.ShiftDown();
    // A notch away from the user is positive, while scrolling up needs fewer lines: rotation 120
    // with delta 120 and 3 lines per notch gives -3.
    int notches = e.GetWheelRotation() / e.GetWheelDelta();
    int lines = -notches * std::max(1, e.GetLinesPerAction());
    // A sideways wheel turned right reports a positive rotation.
    if (e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) lines = -lines;
    owner_->ScrollByWheel(horizontal, lines);
}

// Control must be the only modifier: Ctrl+Shift+Home and all other keys are passed on, as is
// Ctrl+Home on a canvas without an owner.
void DiagramCanvas::OnKey(wxKeyEvent& e)
{
    int key = e.GetKeyCode();
    if (owner_ && !busy_ && e.GetModifiers() == wxMOD_CONTROL && (key == WXK_HOME || key == WXK_NUMPAD_HOME)) {
        owner_->ScrollToStart();
        return;
    }
    e.Skip();
}

// Selects what lies at the point and hands its entity to the synced windows. If no drawing or file
// browser is synced, a click does nothing at all and existing highlights stay.
void DiagramCanvas::Select(int x, int y)
{
    // A Sync-checked window only follows; it never leads.
    if (owner_ && owner_->SyncOn()) return;
    if (!theMainFrame) return;
    int drawingsSynced = theMainFrame->DrawingWindows().CountSynced();
    int browsersSynced = theMainFrame->FileBrowsers().CountSynced();
    if (drawingsSynced + browsersSynced == 0) return;
    // Has to come before the hit tests, which set the new highlight; afterwards it would clear
    // that one too.
    theMainFrame->ClearSelections();
    if (theMainFrame->Locator()) theMainFrame->Locator()->currentRow = -1;
    if (!MakeCurrent()) return;
    PopupEntries e;
    bool selected = false;
    if (kind_ == DRAWING_KIND_TREE && tree) {
        if (tree->HighlightNode(x, y) && treeNodeEntries(tree->nodes[size_t(tree->highlighted)].engineNode, e)) {
            advanceCounter();
            selected = true;
        }
        HighlightMainNode(x, y);
    } else if (kind_ == DRAWING_KIND_DECL) {
        bool any = false;
        for (size_t r = 0; r < regions.size(); ++r)
            if (regions[r].HighlightNode(x, y)) {
                any = true;
                int node = regions[r].nodes[size_t(regions[r].highlighted)].engineNode - 1;
                // The entries may still hold the texts of a region hit earlier in this loop, so
                // they are emptied before the engine fills them again.
                e.texts.Clear();
                if (declNodeEntries(static_cast<int>(r), node, e)) advanceCounter();
            }
        if (any) {
            // A node takes precedence over the main box, which is tested only if no region was
            // hit.
            selected = true;
            mainHighlighted = false;
        } else if (HighlightMainNode(x, y) && declNodeEntries(-1, 0, e)) {
            advanceCounter();
            selected = true;
        }
    } else if (kind_ == DRAWING_KIND_TEXT && text) {
        int row = -1;
        if (text->HighlightEntity(x, y)) {
            if (get_TextDrawingPopup(0, text->highlightedRow, &e.count, e.texts.Slots(), e.enabled.data(),
                                     e.views.data())) {
                advanceCounter();
                selected = true;
            }
        } else if (text->HitFile(x, y, &row, nullptr, nullptr)) {
            popupItemIndex = row;
            text->HighlightFile(x, y);
            int n = engine::fileIndex(text->rows[size_t(row)].fullFile);
            if (n > 0 && engine::fileViews(n, &e.count, e.texts.Slots(), e.enabled.data(), e.views.data())) {
                advanceCounter();
                selected = true;
            }
        }
    }
    // Repaints even if nothing was selected, since the highlights may have changed anyway.
    Refresh(false);
    // The last handle is the selected entity only if a query above succeeded; without this check a
    // click on empty space would send the synced windows an older entity.
    if (selected) drawingSyncAll(engine::lastHandle(), e.count, e.views.data());
    if (browsersSynced > 0 && selected) {
        theMainFrame->SyncSourceWindows(engine::lastHandle());
        theMainFrame->UpdateWindowsMenu();
    }
}
