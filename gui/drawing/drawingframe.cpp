/*
 * Runs one drawing window: a toolbar, menus and a splitter whose upper pane holds the diagram
 * canvas with its scroll bars and whose lower pane, for text drawings, holds a source view. A
 * drawing is changed by replacing the canvas: view_, handle_, options_ and textSize_ are set
 * first, then NewCanvas builds a canvas that calls back into MakeDrawing. LayoutCanvas must
 * follow, because it gives the bars the ranges that scroll positions are clamped to. The history
 * numbers its entries from 1, position_ names the current one, and each entry carries its scale
 * and scroll positions. Commands from toolbar and menus meet in RunCommand.
 */
#include "gui/guipch.h"

#include "gui/drawing/drawingframe.h"

#include "diagrams/decl.h"
#include "diagrams/option.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"
#include "gui/drawing/drawingopen.h"
#include "gui/drawing/drawingprintout.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/main/mainlogic.h"
#include "gui/main/prompt.h"
#include "gui/main/colourpalette.h"
#include "gui/main/engine.h"
#include "gui/source/sourceprintout.h"
#include "gui/source/sourcetextview.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

enum { BRUSH_LIGHT_GREY = 53 };

const int kMinHeight = 70;  // a client area lower than this is not laid out

// A tool picture: the theme's icon when there is one, else a letter on a
// plain square, so that the toolbar never shows an empty button.
wxBitmap toolPicture(const wxArtID& art, const char* letter)
{
    wxBitmap b = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(24, 24));
    if (b.IsOk()) return b;
    // Without a theme icon the letter is drawn centred on a 24 by 24 square: a letter measuring 8
    // by 16 lands at (8, 4).
    wxBitmap own(24, 24, 24);
    wxMemoryDC dc(own);
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 24, 24);
    dc.SetFont(wxFontInfo(10).Bold());
    wxSize t = dc.GetTextExtent(letter);
    dc.DrawText(letter, (24 - t.x) / 2, (24 - t.y) / 2);
    // The bitmap has to leave the device context before it is handed out, since a bitmap still
    // selected into one must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return own;
}

// The palette may not exist yet when a window is built; a plain grey then stands in, so the
// constructor does not depend on it.
wxBrush lightGrey() { return colourPalette ? drawingBrush(BRUSH_LIGHT_GREY) : wxBrush(wxColour(192, 192, 192)); }

}  // namespace

// Keeps the part before the first colon, or the whole title when it has none. "Calls: foo" becomes
// "Calls: Not Applicable For Selected Entity", and a second pass gives the same text, so repeated
// selections do not pile up suffixes.
wxString drawingNotApplicableTitle(const wxString& title)
{
    return title.BeforeFirst(':') + ": Not Applicable For Selected Entity";
}

// Builds the controls but no canvas: canvas_ stays null until NewCanvas, which is why the handlers
// below test it. The source view is created hidden and joins the splitter when ArrangePanels meets
// a text drawing.
DrawingFrame::DrawingFrame(int view, EntityHandle entity)
    : wxFrame(nullptr, wxID_ANY, "Title to be set", wxDefaultPosition, wxSize(640, 480)), view_(view), handle_(entity)
{
    BuildToolBar();
    splitter_ =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE, "splitter");
    splitter_->SetBackgroundColour(lightGrey().GetColour());
    splitter_->SetMinimumPaneSize(20);
    drawingPanel_ = new wxPanel(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "canvas");
    drawingPanel_->SetBackgroundColour(lightGrey().GetColour());

    // The horizontal bar panel carries the Sync box and the horizontal bar;
    // its height fits the box in the toolkit's font.
    hPanel_ = new wxPanel(drawingPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    hPanel_->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_ROMAN));
    syncBox_ = new wxCheckBox(hPanel_, wxID_ANY, "Sync", wxPoint(5, 1));
    hBar_ = new wxScrollBar(hPanel_, wxID_ANY, wxPoint(60, 0), wxSize(20, 20), wxSB_HORIZONTAL, wxDefaultValidator,
                            "scrollBar");
    vPanel_ = new wxPanel(drawingPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    vBar_ = new wxScrollBar(vPanel_, wxID_ANY, wxPoint(0, 0), wxSize(20, 20), wxSB_VERTICAL, wxDefaultValidator,
                            "scrollBar");
    textPanel_ = new wxPanel(drawingPanel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
    textBar_ = new wxScrollBar(textPanel_, wxID_ANY, wxPoint(0, 0), wxSize(20, 20), wxSB_VERTICAL, wxDefaultValidator,
                               "scrollBar");
    // One thickness serves the horizontal and the vertical bars. With a Sync box 24 high and a bar
    // 17 high it is 26, and the box is then centred at y = 1.
    barSize_ = std::max({20, syncBox_->GetBestSize().y + 2, hBar_->GetBestSize().y});
    syncBox_->SetPosition(wxPoint(5, (barSize_ - syncBox_->GetBestSize().y) / 2));

    sourceView_ = new SourceTextView(splitter_, 0, 0, 100, 100);
    textSyncBox_ = new wxCheckBox(sourceView_->horizontalHolder, wxID_ANY, "Sync", wxPoint(2, 1));
    sourceView_->syncBox = textSyncBox_;
    sourceView_->hasSyncBox = true;
    sourceView_->Hide();
    splitter_->Initialize(drawingPanel_);
    CreateStatusBar(1);
    BuildMenus();

    syncBox_->Bind(wxEVT_CHECKBOX, &DrawingFrame::OnSyncBox, this);
    textSyncBox_->Bind(wxEVT_CHECKBOX, &DrawingFrame::OnTextSyncBox, this);
    // These events come from the user's scrolling. SetThumbPosition sends none, so the methods
    // that move a thumb themselves must also see to the history and the repaint.
    for (wxScrollBar* bar : {hBar_, vBar_, textBar_}) {
        for (const wxEventTypeTag<wxScrollEvent>& type :
             {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
              wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
            bar->Bind(type, &DrawingFrame::OnScroll, this);
    }
    // Bound without an id: toolbar clicks arrive as the same event type as menu choices, and
    // RunCommand tells them apart by id.
    Bind(wxEVT_MENU, &DrawingFrame::OnMenu, this);
    Bind(wxEVT_SIZE, &DrawingFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &DrawingFrame::OnClose, this);
    splitter_->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, &DrawingFrame::OnSash, this);
}

DrawingFrame::~DrawingFrame()
{
    if (popupDrawingFrame == this) popupDrawingFrame = nullptr;
    // The canvas goes before the history closes the drawings it shows.
    if (canvas_) {
        canvas_->Destroy();
        canvas_ = nullptr;
    }
    // The window owns options_. Zoom and ChangeOption take over the lists the engine hands back,
    // and whichever method replaces the list frees the previous one first.
    optionListDestroy(options_);
}

void DrawingFrame::BuildToolBar()
{
    toolbar_ = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, "toolbar");
    struct Tool {
        int id;
        wxArtID art;
        const char* letter;
        wxItemKind kind;
        const char* shortHelp;
        const char* longHelp;
    };
    const Tool tools[] = {
        {DRAWING_TOOL_BACK, wxART_GO_BACK, "<", wxITEM_NORMAL, "Back", "Show the previous drawing in the history list"},
        {DRAWING_TOOL_FORWARD, wxART_GO_FORWARD, ">", wxITEM_NORMAL, "Forward",
         "Show the next drawing in the history list"},
        {DRAWING_TOOL_NEW_WINDOW, wxART_NEW, "W", wxITEM_CHECK, "Do Not Create/Create New Windows",
         "Toggle to Create Drawing in the  Current Window or a New Window"},
        {DRAWING_TOOL_ZOOM, wxART_FIND, "Z", wxITEM_CHECK, "Enable Zoom",
         "Toggle to Enable or Disable Zooming to point on Canvas"},
        // Save, copy and print act once: push buttons, so that none stays
        // pressed after its command ran.
        {DRAWING_TOOL_SAVE, wxART_FILE_SAVE, "S", wxITEM_NORMAL, "Save to File", "Save to a Bitmap file"},
        {DRAWING_TOOL_COPY, wxART_COPY, "C", wxITEM_NORMAL, "Copy to Clipboard",
         "Copy the Currently Displayed Drawing to the Clipboard"},
        {DRAWING_TOOL_PRINT, wxART_PRINT, "P", wxITEM_NORMAL, "Print Drawing", "Print the Currently Displayed Drawing"},
    };
    for (const Tool& t : tools) {
        // The separators make four groups: back and forward, new window, zoom, and the three
        // output commands.
        if (t.id == DRAWING_TOOL_NEW_WINDOW || t.id == DRAWING_TOOL_ZOOM || t.id == DRAWING_TOOL_SAVE)
            toolbar_->AddSeparator();
        toolbar_->AddTool(t.id, t.shortHelp, toolPicture(t.art, t.letter), wxNullBitmap, t.kind, t.shortHelp,
                          t.longHelp);
    }
    // Tools added to the bar do not appear until it is realized, so this stays after the loop.
    toolbar_->Realize();
}

void DrawingFrame::BuildMenus()
{
    fileMenu_ = new wxMenu;
    fileMenu_->Append(DRAWING_MENU_HYPER_GREP, "Hyper &Grep");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(DRAWING_MENU_SAVE_BITMAP, "Save As Bitmap");
    fileMenu_->Append(DRAWING_MENU_COPY, "Copy To Clipboard");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(DRAWING_MENU_PRINT, "&Print Drawing");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(DRAWING_MENU_POSTER, "P&rint Poster");
    fileMenu_->Append(DRAWING_MENU_POSTER_SETUP, "&Poster Print Setup");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(DRAWING_MENU_PRINT_CODE, "Print &Code File");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(DRAWING_MENU_CLOSE, "&Close");
    // Scale and Text start empty. The canvas fills them, and adds to Options below the separator,
    // through the pointers kept in menus_.
    menus_.scale = new wxMenu;
    menus_.text = new wxMenu;
    optionsMenu_ = new wxMenu;
    optionsMenu_->Append(DRAWING_MENU_PREFERENCES, "Source File P&references");
    optionsMenu_->AppendSeparator();
    menus_.options = optionsMenu_;
    historyMenu_ = new wxMenu;
    auto* bar = new wxMenuBar;
    bar->Append(fileMenu_, "&File");
    // The order of the menus matters: ArrangePanels switches Scale and Text by their places 1 and
    // 2 in the bar.
    bar->Append(menus_.scale, "&Scale");
    bar->Append(menus_.text, "&Text");
    bar->Append(optionsMenu_, "&Options");
    bar->Append(historyMenu_, "&History");
    SetMenuBar(bar);
}

// ---- canvas and history ---------------------------------------------------------

void DrawingFrame::SetTarget(int view, EntityHandle handle)
{
    // Options chosen for one view mean nothing to another view's drawing.
    if (view != view_) {
        optionListDestroy(options_);
        options_ = nullptr;
    }
    // Nothing is redrawn here. A fresh MakeDrawing passes these values to the engine and
    // RecordDrawing stores them, so the target must be set before either runs.
    view_ = view;
    handle_ = handle;
}

// Called by the canvas while it is being constructed. A fresh drawing comes from view_, handle_
// and options_; otherwise the entry at position_ is made current in the engine again, and when
// that fails the kind NONE leaves the canvas without a drawing.
int DrawingFrame::MakeDrawing(bool fresh)
{
    if (fresh) return engine::newDiagram(view_, handle_, options_);
    if (!history_.Restore(position_, nullptr, nullptr, nullptr)) return DRAWING_KIND_NONE;
    return history_.Kind(position_);
}

void DrawingFrame::NewCanvas(bool fresh)
{
    // The old canvas may be the one whose mouse or popup handler asked for
    // the new drawing: retired, not destroyed under it.
    if (canvas_) {
        canvas_->Retire();
        canvas_ = nullptr;
    }
    // The constructor calls back into this window before canvas_ is assigned, so the owner
    // services it uses then find canvas_ null and have to work from their arguments or the
    // window's own members.
    canvas_ = new DiagramCanvas(drawingPanel_, this, fresh);
}

// Call it after NewCanvas: the kind, the engine's drawing number and the scale position are read
// from the canvas, which must exist. The title is stored as UTF-8 and is converted back for the
// History menu.
void DrawingFrame::RecordDrawing(int p)
{
    position_ = p;
    history_.Add(p, canvas_->Kind(), handle_, view_, textSize_, std::string(GetTitle().utf8_str()),
                 canvas_->EngineDrawing());
    history_.SetScale(p, canvas_->scaleIndex);
}

void DrawingFrame::CheckHistoryItem(int id)
{
    // Makes the check items behave like a radio group: the item with this id is ticked and the
    // others lose their tick. Check needs checkable items, so entries have to be added with
    // AppendCheckItem.
    for (wxMenuItem* item : historyMenu_->GetMenuItems()) item->Check(item->GetId() == id);
}

void DrawingFrame::HistoryMenuNewEntry(int p)
{
    int id = DRAWING_MENU_HISTORY_BASE + p;
    wxString title = wxString::FromUTF8(history_.Title(p).c_str());
    if (historyMenu_->FindItem(id))
        historyMenu_->SetLabel(id, title);
    else
        historyMenu_->AppendCheckItem(id, title);
    // A new drawing cuts off what lay ahead of it. With items 1 to 5 and a new drawing at 3, item
    // 3 is relabelled and 4 and 5 are removed. The loop ends at the first missing id, so the ids
    // must stay without gaps.
    for (int later = id + 1; historyMenu_->FindItem(later); ++later) historyMenu_->Destroy(later);
    CheckHistoryItem(id);
}

// Shows that the window's view does not fit the selected entity without making a drawing. The old
// canvas stays and is only marked, and position_ keeps naming the drawing shown before, so that
// Back can return to it.
void DrawingFrame::ShowNotApplicable()
{
    handle_ = engine::lastHandle();
    if (TextDrawing()) {
        textPanel_->Hide();
        sourceView_->Hide();
        if (splitter_->IsSplit()) splitter_->Unsplit(sourceView_);
    }
    // Marking overwrites the kind the canvas had, so the text panels are taken down before this.
    if (canvas_) canvas_->MarkNotApplicable();
    SetTitle(drawingNotApplicableTitle(GetTitle()));
    if (canvas_) {
        // The canvas shows the title: a window sized for a small drawing
        // widens so that the whole title can be read.
        wxClientDC dc(canvas_);
        dc.SetFont(canvas_->GetFont());
        // The title's width plus margins and the vertical bar: a title of 300 pixels with a bar of
        // 26 needs 356. A narrower client area is widened to that, but not beyond the width of the
        // work area.
        int need = dc.GetTextExtent(GetTitle()).x + 20 + barSize_ + 10;
        int sw = 0, sh = 0;
        GetWorkAreaSize(&sw, &sh);
        if (GetClientSize().x < need) SetClientSize(std::min(need, sw), GetClientSize().y);
    }
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
    UpdateControls();
    UpdateMenus();
    // The message gets a menu item one place after position_, which itself does not move. Back
    // works out the same id to remove the item again.
    int id = DRAWING_MENU_HISTORY_BASE + position_ + 1;
    if (historyMenu_->FindItem(id))
        historyMenu_->SetLabel(id, GetTitle());
    else
        historyMenu_->AppendCheckItem(id, GetTitle());
    for (int later = id + 1; historyMenu_->FindItem(later); ++later) historyMenu_->Destroy(later);
    CheckHistoryItem(id);
    LayoutCanvas();
    if (canvas_) canvas_->Refresh();
}

void DrawingFrame::ShowFirstTextRow()
{
    if (!TextDrawing()) return;
    // Row 0 supplies both the file and the line to show. Without rows an empty file name is
    // passed, which makes ShowTextLine clear the source view, so that no text of an earlier
    // drawing remains.
    if (canvas_->text && !canvas_->text->rows.empty())
        ShowTextLine(canvas_->text->rows[0].fullFile, 0, 0);
    else
        ShowTextLine(std::string(), 0, 0);
    sourceView_->Show();
}

// Scrolls a declaration or tree drawing so that its main node is in view. It reads the bars'
// ranges and thumb sizes, so LayoutCanvas must have run for the present canvas.
void DrawingFrame::ShowRoot()
{
    if (!canvas_ || (canvas_->Kind() != DRAWING_KIND_DECL && canvas_->Kind() != DRAWING_KIND_TREE)) return;
    // The bars count scroll units of the drawing at its scale: the main
    // node's centre goes to the middle of the visible part, within the range.
    // A main node taller than half the view (a declaration with many locals
    // and callees) would put its name, and the callers beside it, above the
    // view: the name then stands a quarter of the view from the top.
    double yUnit = DRAWING_SCROLL_UNIT * canvas_->yScale * canvas_->magnification;
    int cx = (canvas_->mainX1 + canvas_->mainX2) / 2, cy = (canvas_->mainY1 + canvas_->mainY2) / 2;
    // With a thumb of 40 units and a yUnit of 10, a quarter of the view is 100. A name at 50 in a
    // node centred at 400 gives min(400, 50 + 100) = 150 as the point to centre, while a small
    // node keeps its own centre.
    cy = std::min(cy, canvas_->mainTextY + int(vBar_->GetThumbSize() * yUnit / 4));
    hBar_->SetThumbPosition(drawingZoomScrollPosition(cx, 1, 1, canvas_->xScale, hBar_->GetThumbSize(),
                                                      std::max(0, hBar_->GetRange() - hBar_->GetThumbSize())));
    vBar_->SetThumbPosition(drawingZoomScrollPosition(cy, 1, 1, canvas_->yScale * canvas_->magnification,
                                                      vBar_->GetThumbSize(),
                                                      std::max(0, vBar_->GetRange() - vBar_->GetThumbSize())));
    // Position 0 means that no drawing has been recorded yet, so there is no entry to keep the
    // scroll position in.
    if (position_ > 0) history_.SetScroll(position_, hBar_->GetThumbPosition(), vBar_->GetThumbPosition());
    canvas_->Refresh();
}

void DrawingFrame::ScrollByWheel(bool horizontal, int lines)
{
    if (!canvas_ || lines == 0) return;
    wxScrollBar* bar = TextDrawing() ? textBar_ : (horizontal ? hBar_ : vBar_);
    if (TextDrawing() && horizontal) return;  // text rows are as wide as the window
    // The furthest thumb position is the range less the thumb: with range 100 and thumb 30 it is
    // 70, so 3 units from 68 stop at 70. A further turn changes nothing and returns without a
    // repaint.
    int top = std::max(0, bar->GetRange() - bar->GetThumbSize());
    int position = std::min(top, std::max(0, bar->GetThumbPosition() + lines));
    if (position == bar->GetThumbPosition()) return;
    bar->SetThumbPosition(position);
    if (!TextDrawing()) history_.SetScroll(position_, hBar_->GetThumbPosition(), vBar_->GetThumbPosition());
    canvas_->Refresh();
}

void DrawingFrame::ScrollToStart()
{
    if (!canvas_) return;
    wxScrollBar* bars[] = {hBar_, vBar_, textBar_};
    bool moved = false;
    // Picks the bars in use: for a diagram the horizontal and vertical bars pass the test, for a
    // text drawing just the text bar does.
    for (wxScrollBar* bar : bars)
        if ((bar != textBar_) != TextDrawing() && bar->GetThumbPosition() != 0) {
            bar->SetThumbPosition(0);
            moved = true;
        }
    if (!moved) return;
    if (!TextDrawing()) history_.SetScroll(position_, hBar_->GetThumbPosition(), vBar_->GetThumbPosition());
    canvas_->Refresh();
}

// Moves the thumbs and nothing else; storing the positions in the history and repainting are left
// to the caller.
void DrawingFrame::ResetScrollBars()
{
    hBar_->SetThumbPosition(0);
    vBar_->SetThumbPosition(0);
    textBar_->SetThumbPosition(0);
}

// Shows history entry p again. When the engine cannot restore it the method answers false before
// anything in the window has changed, so the present drawing stays.
bool DrawingFrame::GoToHistoryEntry(int p)
{
    EntityHandle handle = 0;
    int view = 0;
    if (!history_.Restore(p, &handle, &view, nullptr)) return false;
    vBar_->SetThumbPosition(0);
    position_ = p;
    SetTarget(view, handle);
    int kind = history_.Kind(p);
    // A diagram returns in the text size it was recorded with. This must be settled before
    // NewCanvas, because the canvas measures its font during construction. An index outside the
    // Scale's sizes leaves textSize_ as it is.
    int index = history_.GetScale(p);
    if (kind != DRAWING_KIND_TEXT && index >= 0 && index < int(scale_.sizes.size()) && scale_.sizes[size_t(index)] > 0)
        textSize_ = scale_.sizes[size_t(index)];
    NewCanvas(false);
    if (TextDrawing()) {
        if (get_TextDrawingEntity(0))
            if (EntityHandle shown = engine::takeEngineEntity()) popupEntityHandle = shown;
        ShowFirstTextRow();
    }
    CheckHistoryItem(DRAWING_MENU_HISTORY_BASE + p);
    UpdateControls();
    UpdateMenus();
    LayoutCanvas();
    // The stored positions are set after LayoutCanvas has given the bars this drawing's range; set
    // earlier, they would be limited by the range of the drawing just left.
    if (kind != DRAWING_KIND_TEXT) {
        int h = 0, v = 0;
        history_.GetScroll(p, &h, &v);
        hBar_->SetThumbPosition(h);
        vBar_->SetThumbPosition(v);
    }
    if (canvas_) canvas_->Refresh();
    return true;
}

void DrawingFrame::Back()
{
    // In this state position_ was not advanced. After entry 3 the message sits at menu item 4:
    // entry 3 is rebuilt and item 4 removed. Otherwise Back goes one entry down.
    if (NotApplicable()) {
        int stray = DRAWING_MENU_HISTORY_BASE + position_ + 1;
        GoToHistoryEntry(position_);
        if (historyMenu_->FindItem(stray)) historyMenu_->Destroy(stray);
    } else {
        GoToHistoryEntry(position_ - 1);
    }
    UpdateControls();
}

void DrawingFrame::Forward()
{
    GoToHistoryEntry(position_ + 1);
    UpdateControls();
}

// ---- controls and layout ------------------------------------------------------------

void DrawingFrame::EnableTool(int tool, bool on)
{
    // A zoom tool that is pressed while being disabled is released first, or ZoomToolOn would go
    // on answering true. ToggleTool sends no event, so the hand cursor is restored here and not by
    // RunCommand.
    if (tool == DRAWING_TOOL_ZOOM && !on && toolbar_->GetToolState(tool)) {
        toolbar_->ToggleTool(tool, false);
        if (canvas_) canvas_->SetCursor(wxCursor(wxCURSOR_HAND));
    }
    toolbar_->EnableTool(tool, on);
}

void DrawingFrame::UpdateControls()
{
    if (canvas_) {
        bool text = TextDrawing();
        textPanel_->Show(text);
        hPanel_->Show(!text);
        vPanel_->Show(!text);
        // A text drawing starts at its first row whenever the controls are updated; its scroll
        // position is not kept in the history.
        if (text) textBar_->SetThumbPosition(0);
    }
    int n = history_.Count(), p = position_;
    // In the Not Applicable state Back returns to the drawing shown before.
    bool back = NotApplicable() ? n >= 1 : (n > 1 && p > 1);
    // Forward needs an entry after the current one. At entry 2 of 3 both directions are open, at 3
    // only Back.
    bool forward = !NotApplicable() && n > 1 && p < n;
    EnableTool(DRAWING_TOOL_BACK, back);
    EnableTool(DRAWING_TOOL_FORWARD, forward);
}

// Declaration, tree and text drawings count; other kinds, among them NONE and NOT_APPLICABLE,
// leave nothing to output.
bool DrawingFrame::HasDrawing() const
{
    if (!canvas_) return false;
    int kind = canvas_->Kind();
    return kind == DRAWING_KIND_DECL || kind == DRAWING_KIND_TREE || kind == DRAWING_KIND_TEXT;
}

void DrawingFrame::UpdateMenus()
{
    bool text = TextDrawing();
    bool drawing = canvas_ && (canvas_->Kind() == DRAWING_KIND_DECL || canvas_->Kind() == DRAWING_KIND_TREE);
    // Without a drawing (Not Applicable, or none could be made) there is
    // nothing to print, save or copy: the commands would output the canvas's
    // message as if it were a drawing.
    bool output = HasDrawing();
    fileMenu_->Enable(DRAWING_MENU_PRINT_CODE, text);
    fileMenu_->Enable(DRAWING_MENU_POSTER, drawing);
    fileMenu_->Enable(DRAWING_MENU_POSTER_SETUP, !text);
    fileMenu_->Enable(DRAWING_MENU_PRINT, output);
    fileMenu_->Enable(DRAWING_MENU_SAVE_BITMAP, output);
    fileMenu_->Enable(DRAWING_MENU_COPY, output);
    EnableTool(DRAWING_TOOL_PRINT, output);
    EnableTool(DRAWING_TOOL_SAVE, output);
    EnableTool(DRAWING_TOOL_COPY, output);
    for (wxMenuItem* item : menus_.scale->GetMenuItems()) item->Enable(drawing);
    // Zooming needs a drawing with a size: the zoom keeps a point of it in view.
    EnableTool(DRAWING_TOOL_ZOOM, drawing && canvas_->DrawingWidth() > 0 && canvas_->DrawingHeight() > 0);
}

// Works from the kind passed in and not from canvas_, which is still null while a new canvas is
// being constructed.
void DrawingFrame::ArrangePanels(int kind)
{
    wxMenuBar* bar = GetMenuBar();
    if (kind == DRAWING_KIND_TEXT) {
        sourceView_->Show();
        if (!splitter_->IsSplit()) {
            // The smallest pane is five source lines but at most 100 pixels: lines of 16 give 80,
            // lines of 24 are held at 100. It is set before the split, which then puts the sash at
            // a third of the window's height.
            int lines = std::max(1, sourceView_->CharHeight()) * 5;
            splitter_->SetMinimumPaneSize(std::min(lines, 100));
            splitter_->SplitHorizontally(drawingPanel_, sourceView_, GetSize().y / 3);
        }
        bar->EnableTop(1, false);
        bar->EnableTop(2, false);
    } else {
        if (splitter_->IsSplit()) splitter_->Unsplit(sourceView_);
        sourceView_->Hide();
        textPanel_->Hide();
        bar->EnableTop(1, true);
        bar->EnableTop(2, true);
    }
}

// Turns pixel sizes into scroll units and keeps the thumb within the new range. If a unit were 10
// pixels, 300 visible of 805 would give a thumb of 30 in a range of 81, the extra unit covering
// the remainder, and an old position of 60 would drop to 51. An empty drawing gets range 1 and a
// thumb that fills the bar.
void DrawingFrame::SetBar(wxScrollBar* bar, int visible, int total)
{
    if (visible > DRAWING_SCROLL_UNIT) {
        visible /= DRAWING_SCROLL_UNIT;
        total = total / DRAWING_SCROLL_UNIT + 1;
    }
    total = std::max(1, total);
    visible = std::min(std::max(1, visible), total);
    int position = std::min(bar->GetThumbPosition(), std::max(0, total - visible));
    bar->SetScrollbar(position, visible, total, visible);
}

// Places canvas and bars inside the drawing panel and refits the bars to the canvas. Thumb
// positions are kept as far as the new ranges allow, so it can be called again after any change of
// size or drawing.
void DrawingFrame::LayoutCanvas()
{
    wxSize client = GetClientSize();
    if (client.x < 1 || client.y < kMinHeight || !ready_ || !canvas_) return;
    wxSize panel = drawingPanel_->GetSize();
    int W = panel.x, H = panel.y, B = barSize_;
    if (W < B + 2 || H < B + 2) return;
    if (!TextDrawing()) {
        canvas_->SetSize(0, 0, W - B - 1, H - B);
        hPanel_->SetSize(0, H - B, W - B, B);
        int boxRight = syncBox_->GetPosition().x + syncBox_->GetBestSize().x + 6;
        // The bar starts to the right of the Sync box, whose width depends on the font, and no
        // further left than 60.
        int left = std::max(60, boxRight);
        int barHeight = std::min(B, hBar_->GetBestSize().y);
        if (W - B - left > 0) hBar_->SetSize(left, (B - barHeight) / 2, W - B - left, barHeight);
        vPanel_->SetSize(W - B, 0, B, H);
        vBar_->SetSize(0, 0, B, H - B);
        double ys = canvas_->yScale * canvas_->magnification;
        // The extent is in drawing pixels, so the window's height is divided by the scale: 400
        // pixels at a scale of 0.5 show 800 of the drawing.
        int vVisible = ys > 0 ? static_cast<int>((H - B) / ys) : H - B;
        SetBar(vBar_, vVisible, canvas_->VerticalExtent());
        SetBar(hBar_, W - B, canvas_->HorizontalExtent());
    } else {
        textPanel_->SetSize(W - B, 0, B, H);
        textBar_->SetSize(0, 0, B, H);
        canvas_->SetSize(0, 0, W - B, H);
        // The text bar counts rows instead of scroll units. A height of 400 with rows of 16 at
        // scale 1 shows 25; an extent of 1000 holds 62, so the thumb goes no further than 37.
        int row = std::max(1, static_cast<int>(canvas_->LineHeight()));
        double ys = canvas_->yScale > 0 ? canvas_->yScale : 1.0;
        int visible = std::max(1, static_cast<int>(H / ys / row));
        int total = std::max(1, canvas_->VerticalExtent() / row);
        visible = std::min(visible, total);
        textBar_->SetScrollbar(std::min(textBar_->GetThumbPosition(), total - visible), visible, total, visible);
        sourceView_->LayoutBars();
    }
}

void DrawingFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();  // the frame places its toolbar and the splitter itself
    // Delayed until the frame has resized the splitter and its panes, since LayoutCanvas reads the
    // drawing panel's size, which is still the old one at this moment.
    CallAfter([this] { LayoutCanvas(); });
}

void DrawingFrame::OnSash(wxSplitterEvent& event)
{
    event.Skip();
    LayoutCanvas();
}

// Sizes the window to its drawing and centres it. A drawing of 300 by 200 with a toolbar of 34 and
// bars of 26 gives 356 by 370, which on a work area of 1600 by 900 is placed at (622, 265).
void DrawingFrame::FitToScreen()
{
    int sw = 0, sh = 0;
    GetWorkAreaSize(&sw, &sh);
    int w = canvas_ ? canvas_->DrawingWidth() : 0, h = canvas_ ? canvas_->DrawingHeight() : 0;
    h += toolbar_->GetSize().y + barSize_ + 110;
    w += barSize_ + 30;
    w = std::min(w, static_cast<int>(sw * 0.6));
    h = std::min(h, static_cast<int>(sh * 0.6));
    // Applied after the limit of 60 percent, so on a very narrow screen the minimum width wins.
    w = std::max(w, 270);
    if (TextDrawing()) {
        // The source view decides the size for a text drawing: about 90 columns by 40 lines in its
        // font, limited by the work area.
        w = std::min(sw, sourceView_->CharWidth() * 90 + 25);
        h = std::min(sh, sourceView_->CharHeight() * 40 + 100);
    }
    SetSize(sw / 2 - w / 2, sh / 2 - h / 2, w, h);
    if (TextDrawing() && splitter_->IsSplit()) splitter_->SetSashPosition(h / 3);
    LayoutCanvas();
}

// ---- owner services -------------------------------------------------------------------

void DrawingFrame::SetCanvasTitle(const wxString& title) { SetTitle(title); }

void DrawingFrame::SetCanvasStatus(const wxString& text) { SetStatusText(text, 0); }

bool DrawingFrame::ZoomToolOn() const { return toolbar_->GetToolState(DRAWING_TOOL_ZOOM); }

// Asks this box alone, even for text drawings, where its panel is hidden: OnTextSyncBox copies the
// state of the source view's box into it.
bool DrawingFrame::SyncOn() const { return syncBox_->GetValue(); }

void DrawingFrame::ScrollPositions(int* horizontal, int* vertical, int* text) const
{
    *horizontal = hBar_->GetThumbPosition();
    *vertical = vBar_->GetThumbPosition();
    *text = textBar_->GetThumbPosition();
}

bool DrawingFrame::PopupOpensNewWindow() const
{
    // While the window follows the selection it keeps its drawing: views
    // chosen on its popup open elsewhere.
    return SyncOn() || !toolbar_->GetToolEnabled(DRAWING_TOOL_NEW_WINDOW) ||
           toolbar_->GetToolState(DRAWING_TOOL_NEW_WINDOW);
}

void DrawingFrame::OpenView(int view, EntityHandle entity, bool newWindow)
{
    if (newWindow)
        drawingOpen(view, entity);
    else
        drawingOpenHere(this, view, entity);
}

void DrawingFrame::ClearSelection()
{
    if (canvas_) canvas_->ClearHighlight();
}

void DrawingFrame::ApplyPreferences() { sourceView_->ApplyPreferences(); }

void DrawingFrame::ShowTextLine(const std::string& file, int row, int)
{
    if (file.empty()) {
        sourceView_->Clear();
        return;
    }
    std::string path = file;
    if (!guiFileExists(path)) {
        std::string found;
        // A file that is not at its recorded place is looked up through the main window. If that
        // fails, the source view keeps what it shows and the marked row does not move.
        if (!theMainFrame || !theMainFrame->LocateFile(file, &found)) return;
        path = found;
    }
    long line = 1;
    if (canvas_ && canvas_->text && row >= 0 && size_t(row) < canvas_->text->rows.size()) {
        line = static_cast<long>(canvas_->text->rows[size_t(row)].line);
        canvas_->shownLine = static_cast<int>(line);
        canvas_->text->markedRow = row;
    }
    // A file already open is not loaded again, so stepping through rows of one file just moves the
    // line.
    if (path != sourceView_->fileName && !sourceView_->OpenFile(path)) return;
    sourceView_->GoToLine(line, true);
    std::string name = engine::entityName(handle_);
    if (!name.empty()) sourceView_->SelectName(line, name);
    if (canvas_) canvas_->Refresh();
    sourceView_->Refresh();
}

// Lays the current drawing out again in another text size and keeps the drawing point (x, y) where
// it was in the window. The history entry stays the same; its scale and scroll positions are
// updated.
void DrawingFrame::Zoom(int position, int x, int y)
{
    if (!canvas_ || position < 0 || position >= int(scale_.sizes.size())) return;
    history_.Restore(position_, nullptr, nullptr, nullptr);
    OptionList* fresh = nullptr;
    // From here painting is suppressed by zoomInProgress, so each way out has to clear it. The new
    // option list is taken over even when the size comes back as 0.
    int size = canvas_->ApplyScale(scale_, position, &fresh);
    if (fresh) {
        optionListDestroy(options_);
        options_ = fresh;
    }
    if (size <= 0) {
        zoomInProgress = false;
        return;
    }
    textSize_ = size;
    // Size, scale and offsets of the old layout must be read before NewCanvas puts another canvas
    // in place. A point at 500 with an offset of 300 shows at 200, and that is where it has to
    // appear again.
    int h0 = canvas_->DrawingHeight(), w0 = canvas_->DrawingWidth();
    double xs = canvas_->xScale, ys = canvas_->yScale;
    // Where the point shows in the window: after the zoom it shows there
    // again, under the mouse that clicked it (the menu's point is the centre).
    int atX = x - canvas_->XOffset(), atY = y - canvas_->YOffset();
    NewCanvas(false);
    history_.SetScale(position_, position);
    // The bars need the new drawing's ranges before the new positions are worked out from them.
    LayoutCanvas();
    UpdateControls();
    DrawingZoomPlace v =
        drawingZoomPlace(y, canvas_->DrawingHeight(), h0, ys, atY, vBar_->GetRange() - vBar_->GetThumbSize());
    DrawingZoomPlace h =
        drawingZoomPlace(x, canvas_->DrawingWidth(), w0, xs, atX, hBar_->GetRange() - hBar_->GetThumbSize());
    vBar_->SetThumbPosition(v.position);
    hBar_->SetThumbPosition(h.position);
    // The thumbs are read back because a bar may have limited the position it was given. The rest
    // holds the pixels that whole scroll units cannot express.
    canvas_->SetZoomRest(hBar_->GetThumbPosition(), vBar_->GetThumbPosition(), h.rest, v.rest);
    history_.SetScroll(position_, hBar_->GetThumbPosition(), vBar_->GetThumbPosition());
    // Cleared before the final refresh, which would otherwise paint nothing.
    zoomInProgress = false;
    LayoutCanvas();
    canvas_->Refresh();
}

// ---- commands --------------------------------------------------------------------------

void DrawingFrame::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

void DrawingFrame::RunCommand(int id)
{
    switch (id) {
    case DRAWING_TOOL_BACK: Back(); return;
    case DRAWING_TOOL_FORWARD: Forward(); return;
    case DRAWING_TOOL_ZOOM:
        // The toolbar has already switched the tool's state when its command arrives, so
        // ZoomToolOn gives the new one.
        if (canvas_) canvas_->SetCursor(wxCursor(ZoomToolOn() ? wxCURSOR_MAGNIFIER : wxCURSOR_HAND));
        return;
    case DRAWING_TOOL_NEW_WINDOW: return;  // read by the canvas popup
    case DRAWING_MENU_CLOSE: Close(); return;
    case DRAWING_MENU_HYPER_GREP:
        if (theMainFrame) theMainFrame->RunCommand(MENU_HYPER_GREP);
        return;
    case DRAWING_MENU_PREFERENCES:
        if (theMainFrame) theMainFrame->RunCommand(MENU_SOURCE_PREFERENCES);
        UpdateControls();
        return;
    // Accelerators and other senders reach these even while the items are
    // disabled: they check for a drawing themselves.
    case DRAWING_TOOL_SAVE:
    case DRAWING_MENU_SAVE_BITMAP:
        if (HasDrawing()) SaveAsBitmap();
        return;
    case DRAWING_TOOL_COPY:
    case DRAWING_MENU_COPY:
        if (HasDrawing()) canvas_->CopyToClipboard();
        return;
    case DRAWING_TOOL_PRINT:
    case DRAWING_MENU_PRINT:
        if (HasDrawing()) drawingPrint(this, false);
        return;
    case DRAWING_MENU_POSTER:
        if (HasDrawing() && !TextDrawing()) drawingPrint(this, true);
        return;
    case DRAWING_MENU_POSTER_SETUP: drawingPosterSetup(this); return;
    case DRAWING_MENU_PRINT_CODE: PrintCodeFile(); return;
    default: break;
    }
    // Entry numbers start at 1, hence the open bounds: 507 is option entry 7 and 612 is a Scale
    // item. The history test has no upper bound and therefore comes last.
    if (id > DRAWING_OPTION_ITEM_BASE && id < DRAWING_SCALE_ITEM_BASE) {
        ChangeOption(id);
    } else if (id > DRAWING_SCALE_ITEM_BASE && id < DRAWING_SCALE_ITEM_BASE + 100) {
        ZoomByMenu(id);
    } else if (id > DRAWING_MENU_HISTORY_BASE) {
        GoToHistoryEntry(id - DRAWING_MENU_HISTORY_BASE);
        UpdateControls();
    }
}

void DrawingFrame::ChangeOption(int id)
{
    // The option calls act on the engine's current drawing, and another window may have made its
    // own current since, so this window's entry is selected first.
    if (!canvas_ || !history_.Restore(position_, nullptr, nullptr, nullptr)) return;
    int kind = canvas_->Kind();
    if (kind != DRAWING_KIND_DECL && kind != DRAWING_KIND_TREE) return;
    OptionList* fresh = nullptr;
    if (kind == DRAWING_KIND_TREE)
        set_TreeOption(id - DRAWING_OPTION_ITEM_BASE, &fresh);
    else
        set_DeclOption(id - DRAWING_OPTION_ITEM_BASE, &fresh);
    if (fresh) {
        optionListDestroy(options_);
        options_ = fresh;
    }
    // Not fresh: the option has been set on the existing engine drawing, so the canvas picks that
    // one up again and no history entry is added.
    NewCanvas(false);
    UpdateControls();
    LayoutCanvas();
    // A relayout moves the nodes: the root is brought back into view.
    ShowRoot();
    canvas_->Refresh();
}

// A menu choice has no clicked point, so the middle of the visible part is used. With a thumb of
// 30 at 20, a unit of 10 and scale 1, that is (20 + 15) * 10 = 350.
void DrawingFrame::ZoomByMenu(int id)
{
    if (!canvas_ || !history_.Restore(position_, nullptr, nullptr, nullptr)) return;
    int index = id - DRAWING_SCALE_ITEM_BASE - scale_.base;
    int x = static_cast<int>((hBar_->GetThumbPosition() + hBar_->GetThumbSize() / 2) * DRAWING_SCROLL_UNIT *
                             canvas_->xScale);
    int y = static_cast<int>((vBar_->GetThumbPosition() + vBar_->GetThumbSize() / 2) * DRAWING_SCROLL_UNIT *
                             canvas_->yScale);
    Zoom(index, x, y);
}

bool DrawingFrame::PrintCodeFile(const std::string& psFile)
{
    if (sourceView_) {
        SourcePrintout printout(sourceView_, "Print File");
        if (sourcePrint(this, printout, psFile)) return true;
    }
    // Reached when there is no source view and also when sourcePrint answers false, whatever its
    // reason.
    promptMessage("File Not Printed.", "Printing Aborted", wxOK, this);
    return false;
}

void DrawingFrame::SaveAsBitmap()
{
    if (!canvas_) return;
    wxString path =
        promptFileSelector("Save As", wxEmptyString, wxEmptyString, wxEmptyString, "*.bmp", wxFD_SAVE, this);
    if (path.empty()) return;
    // The selector asked about the name chosen, and a file that is there is
    // the one written; a new name without ".bmp" anywhere in it gets it, and
    // a file at that other name is asked about here.
    bool extended = !path.Contains(".bmp") && !wxFileName::Exists(path);
    // A new name "plan" becomes "plan.bmp" and "plan.png" becomes "plan.png.bmp". The question
    // below is asked just for such changed names, as the selector never saw them.
    if (extended) path += ".bmp";
    if (extended && wxFileName::Exists(path) &&
        promptMessage("File Already Exists\nOver-write and delete the old file?", "File Already Exists",
                      wxYES_NO | wxICON_EXCLAMATION, this) != wxYES)
        return;
    SetStatusText("Saving to File....");
    // The format is BMP whatever the name's ending. The answer is not tested, because SaveBitmap
    // tells the user about a failure itself.
    canvas_->SaveBitmap(path, wxBITMAP_TYPE_BMP);
    SetStatusText("");
}

// ---- events -------------------------------------------------------------------------------

void DrawingFrame::OnScroll(wxScrollEvent& event)
{
    // Stored while scrolling goes on, so that GoToHistoryEntry finds the last position. The canvas
    // is not told of the move: it asks for the bars' positions through ScrollPositions.
    history_.SetScroll(position_, hBar_->GetThumbPosition(), vBar_->GetThumbPosition());
    if (canvas_) canvas_->Refresh();
    event.Skip();
}

void DrawingFrame::SetSync(bool on)
{
    syncBox_->SetValue(on);
    // SetValue sends no event, so the handler is called by hand to give the same effects as a
    // click.
    wxCommandEvent e(wxEVT_CHECKBOX, syncBox_->GetId());
    e.SetInt(on);
    OnSyncBox(e);
}

void DrawingFrame::OnSyncBox(wxCommandEvent&)
{
    bool on = syncBox_->GetValue();
    // The window keeps its drawing while it follows the selection. PopupOpensNewWindow takes the
    // disabled tool as a request for a new window, whether it is pressed or not.
    toolbar_->EnableTool(DRAWING_TOOL_NEW_WINDOW, !on);
    if (on) {
        if (canvas_) canvas_->ClearHighlight();
    } else if (theMainFrame) {
        theMainFrame->ClearSelections();
    } else {
        drawingFrameList().ClearSelections();
    }
}

void DrawingFrame::OnTextSyncBox(wxCommandEvent&)
{
    bool on = textSyncBox_->GetValue();
    // Setting the other box sends no event, so OnSyncBox does not run and its toolbar step is
    // repeated here.
    syncBox_->SetValue(on);
    toolbar_->EnableTool(DRAWING_TOOL_NEW_WINDOW, !on);
    sourceView_->ownSync = on ? 1 : 0;
    if (theMainFrame)
        theMainFrame->ClearSelections();
    else
        drawingFrameList().ClearSelections();
}

void DrawingFrame::OnClose(wxCloseEvent&)
{
    Hide();
    DrawingFrameList& list = drawingFrameList();
    // The last window with Sync on takes the selections with it, as no other window follows them
    // any more. The count must be taken before Remove, while this window is still in the list.
    if (SyncOn() && list.CountSynced() == 1) {
        if (theMainFrame)
            theMainFrame->ClearSelections();
        else
            list.ClearSelections();
    }
    list.Remove(this);
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
    // Destroy deletes a frame only later, once pending events are done, so the shared pointer is
    // cleared now and does not wait for the destructor.
    if (popupDrawingFrame == this) popupDrawingFrame = nullptr;
    Destroy();
}
