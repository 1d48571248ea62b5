// DiagramCanvas: the window that shows one drawing of the diagram engine (a
// declaration, tree or text drawing of one entity under one view). On
// construction it has the engine make (or make current again) its drawing,
// measured in the canvas's font, and copies the layout into its geometry
// records; afterwards it paints from those records alone, on the screen, a
// memory bitmap or a printer page. It reacts to the mouse (status texts,
// zoom clicks, jumps to a text row's line, the entity popup, selection that
// Sync-checked windows follow) and copies its drawing to the clipboard or a
// bitmap file.
//
// A canvas either belongs to a drawing window, which it reaches through the
// DiagramCanvasOwner interface, or is embedded (class browser, printouts)
// and makes its drawing itself from a history handle and a view.
//
// The engine's drawing belongs to whoever made it current last; the canvas
// remembers its number and selects it again before every engine call. When
// that drawing has been closed in the engine the canvas paints nothing.
#ifndef KENWISE_GUI_DRAWING_DIAGRAMCANVAS_H
#define KENWISE_GUI_DRAWING_DIAGRAMCANVAS_H

#include "gui/drawing/drawinggeometry.h"
#include "gui/drawing/drawingscale.h"
#include "gui/main/engine.h"

#include <wx/font.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxDC;
class wxMenu;
class wxMouseEvent;
class wxPaintEvent;
class SettingsFile;
struct OptionList;

// Drawing kinds: the engine's view kinds, and two of the GUI's own.
enum {
    DRAWING_KIND_NONE = 0,  // no drawing could be made
    DRAWING_KIND_ALIAS = 1,
    DRAWING_KIND_DECL = 3,
    DRAWING_KIND_LIST = 4,
    DRAWING_KIND_SYSTEM = 5,
    DRAWING_KIND_TEXT = 6,
    DRAWING_KIND_TREE = 7,
    DRAWING_KIND_NOT_APPLICABLE = 8  // the window's view does not apply to the selected entity
};

// Entity popup command ids, shared by every entity popup of the program.
enum {
    DRAWING_POPUP_VIEW_BASE = 1000,  // + view number
    DRAWING_POPUP_TOOL_BASE = 3000,  // + tool number
    DRAWING_POPUP_VIEW_SOURCE = 8000,
    DRAWING_POPUP_HYPER_GREP = 8003,
    DRAWING_POPUP_BROWSE_CLASS = 8020,
    DRAWING_POPUP_BROWSE_PARENT = 8021
};

// A drawing window's Options, Text and Scale menus, which the canvas fills
// from its drawing's options (items 500 + entry number; Scale items 600 +
// entry number), and how many entries they hold now.
struct DrawingMenus {
    wxMenu* options = nullptr;
    wxMenu* text = nullptr;
    wxMenu* scale = nullptr;
    int itemCount = 0;
};

enum { DRAWING_OPTION_ITEM_BASE = 500, DRAWING_SCALE_ITEM_BASE = 600 };

// What a canvas asks of the drawing window that holds it.
class DiagramCanvasOwner {
public:
    virtual ~DiagramCanvasOwner() = default;
    // Has the engine make the window's drawing after the canvas set up its
    // fonts: a new diagram when fresh, else the window's current history
    // entry made current again. Answers the drawing kind.
    virtual int MakeDrawing(bool fresh) = 0;
    // The text size of the window's drawings.
    virtual int TextSize() const { return 12; }
    virtual void SetCanvasTitle(const wxString&) {}
    // The first field of the window's status line.
    virtual void SetCanvasStatus(const wxString&) {}
    virtual bool ZoomToolOn() const { return false; }
    virtual bool SyncOn() const { return false; }
    // Scroll bar positions in scroll units: horizontal and vertical bars for
    // diagrams, the text bar for text drawings.
    virtual void ScrollPositions(int* horizontal, int* vertical, int* text) const
    {
        *horizontal = *vertical = *text = 0;
    }
    // The window's Scale values (null: the window has no Scale).
    virtual DrawingScale* Scale() { return nullptr; }
    // The window's option menus (null: none to fill).
    virtual DrawingMenus* Menus() { return nullptr; }
    // Arranges the window's panels for the drawing kind (a text drawing
    // shows the source view) once the canvas is built.
    virtual void ArrangePanels(int) {}
    virtual void Zoom(int, int, int) {}
    // Shows line `row`'s reference of a text drawing in the window's source view.
    virtual void ShowTextLine(const std::string&, int, int) {}
    // Whether a view chosen on the popup opens a new window (else this one).
    virtual bool PopupOpensNewWindow() const { return true; }
    // Opens a view for the popup's entity (in a new window or this one).
    virtual void OpenView(int view, EntityHandle entity, bool newWindow);
    // The window itself, for message boxes.
    virtual wxWindow* OwnerWindow() { return nullptr; }
    // The mouse wheel turned over the canvas: scroll by `lines` scroll
    // units (negative: up or left).
    virtual void ScrollByWheel(bool, int) {}
    // Ctrl+Home on the canvas: back to the drawing's top left corner.
    virtual void ScrollToStart() {}
};

class DiagramCanvas : public wxWindow {
public:
    // The canvas of a drawing window: the owner makes the drawing (fresh) or
    // makes its current history entry current again.
    DiagramCanvas(wxWindow* parent, DiagramCanvasOwner* owner, bool fresh);
    // An embedded canvas: draws view `view` for the entity of `handle`. It
    // owns the engine's drawing and closes it when it goes (a window's
    // drawings belong to the window's history instead).
    DiagramCanvas(wxWindow* parent, EntityHandle handle, int view, OptionList* options);
    ~DiagramCanvas() override;

    // Paints the whole drawing on any device context.
    void PaintDrawing(wxDC& dc);
    void FillArea(wxDC& dc, int x, int y, int width, int height);
    // Removes the selection highlight and repaints when there was one.
    void ClearHighlight();

    // ---- hit tests in drawing coordinates ----------------------------------
    bool HitMainNode(int x, int y, std::string* name) const;
    bool HighlightMainNode(int x, int y);

    // ---- exports (off-screen, at full size) ------------------------------------
    // Puts the drawing on the clipboard as a bitmap; false (after telling the
    // user) when it could not.
    bool CopyToClipboard();
    // Saves the drawing as a bitmap file of the toolkit type; false (after
    // telling the user) when it could not.
    bool SaveBitmap(const wxString& fileName, wxBitmapType type);

    // ---- the entity popup ----------------------------------------------------
    // The popup menu for the entity at drawing point (x, y): null when no
    // entity is there. Tools come from `settings` (none when null).
    wxMenu* BuildPopupMenu(int x, int y, const SettingsFile* settings);
    // Runs a popup command (the chosen item's id).
    static void PopupCommand(int id, const SettingsFile* settings);

    // Handles one mouse event (bound to every mouse event of the canvas).
    void HandleMouse(wxMouseEvent& event);

    // Fills the window's option menus from the drawing's options: an
    // Options submenu per shown option, the values of the Global "Text"
    // option in the Text menu and those of the Global "Scale" option in the
    // Scale menu (built once per window; later drawings only check their
    // value). Sets scaleIndex from the checked Scale value.
    void FillOptionMenus(DrawingMenus& menus, DrawingScale* scale);

    // The first steps of a zoom to Scale position i: the text size of that
    // position becomes the measuring font's, and the drawing's Scale option
    // is set to it, so that the engine lays the drawing out again in that
    // size; *options receives the drawing's new option list (the caller's).
    // Painting stays suppressed (zoomInProgress) until the caller, which
    // builds the canvas anew, clears it. Answers the new text size, 0 when
    // the position is not one of the Scale's.
    int ApplyScale(const DrawingScale& scale, int i, OptionList** options);

    // Makes this canvas's drawing the engine's current one; false when the
    // engine no longer has it.
    bool MakeCurrent() const;
    bool DrawingAlive() const;

    // Takes the canvas out of use when its window replaces it: hidden at
    // once, deleted once the events under way have returned. A canvas is
    // often replaced from within its own mouse or popup handler, which
    // would otherwise go on in freed memory.
    void Retire();

    // Called with the history handle of a tree node double-clicked in an
    // embedded canvas (the class browser re-targets itself on it).
    std::function<void(EntityHandle)> onTreeDoubleClick;

    // ---- state (read by the drawing window, the printouts and tests) ---------
    int Kind() const { return kind_; }
    // The window's view does not apply to the newly selected entity: the
    // canvas shows the window's title and ignores the mouse.
    void MarkNotApplicable() { kind_ = DRAWING_KIND_NOT_APPLICABLE; }
    int DrawingWidth() const { return drawingWidth_; }
    int DrawingHeight() const { return drawingHeight_; }
    int VerticalExtent() const { return drawingHeight_ + 25; }
    int HorizontalExtent() const { return drawingWidth_; }
    const wxString& Title() const { return title_; }
    int TextSize() const { return textSize_; }
    double CharWidth() const { return charWidth_; }
    double LineHeight() const { return lineHeight_; }
    const DrawingShapeSizes& ShapeSizes() const { return shapes_; }
    int EngineDrawing() const { return drawingNumber_; }
    DiagramCanvasOwner* Owner() const { return owner_; }
    void SetOffsets(int x, int y)
    {
        xOffset_ = x;
        yOffset_ = y;
    }
    int XOffset() const { return xOffset_; }
    int YOffset() const { return yOffset_; }
    // The pixels a zoom put the view beyond its bars' whole scroll units
    // (horizontal bar at h, vertical at v), so that the clicked point stays
    // under the mouse; they hold until a bar moves.
    void SetZoomRest(int h, int v, int dx, int dy)
    {
        zoomRest_ = {h, v, dx, dy};
        OffsetsFromBars(h, v, 0);
    }

    // Geometry records, present by kind (regions for 3, tree for 7, text for 6).
    std::vector<NodeGeometry> regions;
    std::unique_ptr<NodeGeometry> tree;
    std::unique_ptr<TextGeometry> text;
    // The main (declared or root) node.
    int mainX1 = 0, mainX2 = 0, mainY1 = 0, mainY2 = 0;
    int mainTextX = 0, mainTextY = 0;
    std::string mainName;
    bool mainHighlighted = false;
    double magnification = 1.0;
    double xScale = 1.0, yScale = 1.0;
    int scaleIndex = 2;
    int shownLine = 0;

private:
    void Setup(int textSize);
    void Build();
    // The main node's name and place and the drawing's shape sizes, from the
    // getters of the drawing's kind.
    void TakeMain(int (*name)(int*, int*, char**), void (*sizes)(int*, int*, int*, int*, int*, int*));
    void OnPaint(wxPaintEvent& event);
    void TakeOffsets();
    // The offsets of the bars' positions (scroll units; the text bar's for a
    // text drawing), with the zoom's rest while the bars stay where it put them.
    void OffsetsFromBars(int h, int v, int t);
    DrawingPaintState PaintState() const;
    bool Export(bool toClipboard, const wxString& fileName, wxBitmapType type);
    void Select(int x, int y);
    void StatusFor(const wxMouseEvent& e, int x, int y);
    void OnWheel(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);

    DiagramCanvasOwner* owner_ = nullptr;
    int kind_ = DRAWING_KIND_NONE;
    int drawingNumber_ = 0;  // the engine's drawing number of its kind
    int drawingWidth_ = 0, drawingHeight_ = 0;
    int textSize_ = 12;
    wxString title_;
    int xOffset_ = 0, yOffset_ = 0;
    struct {
        int h = -1, v = -1, dx = 0, dy = 0;
    } zoomRest_;
    wxFont drawingFont_, textFont_;
    double charWidth_ = 1, lineHeight_ = 1;
    DrawingShapeSizes shapes_;
    bool busy_ = true;
    bool ownsDrawing_ = false;
    bool retired_ = false;
};

// ---- module state shared by the canvas, the popup and the exports -------------
extern EntityHandle popupEntityHandle;  // entity of the last popup, jump or selection
extern int popupItemIndex;              // node or row the last popup or jump hit; -1 none
extern DiagramCanvasOwner* popupDrawingFrame;
extern std::string jumpFileName;  // full file name of the text row last jumped to
extern bool zoomInProgress;       // painting is suppressed while set
extern bool drawingOutputActive;  // a drawing is being exported or printed
extern wxFont textMeasureFont;    // the font the engine's texts are measured in

// The engine's text-measuring callback: the width and height of one line in
// textMeasureFont, scaled by the print box factor while a drawing is being
// output. Installed with set_TextMeasure (drawingTextMeasureInstall).
int drawingTextExtent(const char* text, int* width, int* height);
void drawingTextMeasureInstall();

// Whether an off-screen bitmap of width x height pixels may be made: both
// sides 1 to 32000 and no more pixels than the memory budget of one export.
bool drawingBitmapSizeOk(int width, int height);

// The items every entity popup offers for a history entity: "Browse Class"
// and "Browse Parent Class" when they apply, and the user's popup tools
// (nothing without settings). PopupCommand runs them.
void drawingAppendClassItems(wxMenu* menu, EntityHandle entity);
void drawingAppendToolItems(wxMenu* menu, EntityHandle entity, const SettingsFile* settings);

// The Hyper Grep item's text for an entity name (ampersands doubled).
wxString drawingGrepLabel(const std::string& name);

// The command and arguments of user tool `tool` for the popup's entity:
// DeclFile, DeclLine and DeclCol replaced, "$" dropped. False when the
// settings have no such tool.
bool drawingToolCommand(const SettingsFile& settings, int tool, EntityHandle entity, std::string* command,
                        std::vector<std::string>* arguments);

#endif
