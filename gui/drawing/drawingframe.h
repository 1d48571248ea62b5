// DrawingFrame: a drawing window. It shows one drawing of the diagram engine
// at a time (a view drawn for one entity) on a DiagramCanvas, keeps the
// drawings it has shown in a DrawingHistory (Back, Forward, the History
// menu), follows the main window's selection while its Sync box is on, zooms
// through its Scale menu and zoom tool, changes view options through its
// Options and Text menus, saves, copies and prints the drawing. Text
// drawings (lists of reference lines) are shown above a source text view
// that follows the selected row.
//
// Windows are made by drawingOpen (drawingopen.h), which also performs the
// opening steps; every open window is listed in the main window's
// DrawingFrameList.
//
// Layout: toolbar on top; below it a splitter holding the drawing panel
// (canvas, the horizontal bar panel with the Sync box, the vertical bar
// panel, the text bar panel) and, for text drawings only, the source view.
#ifndef KENWISE_GUI_DRAWING_DRAWINGFRAME_H
#define KENWISE_GUI_DRAWING_DRAWINGFRAME_H

#include "gui/drawing/diagramcanvas.h"
#include "gui/drawing/drawinghistory.h"
#include "gui/drawing/drawingscale.h"
#include "gui/main/framelist.h"

#include <wx/frame.h>

#include <memory>
#include <string>

class wxCheckBox;
class wxCloseEvent;
class wxSplitterEvent;
class wxCommandEvent;
class wxMenu;
class wxPanel;
class wxScrollBar;
class wxScrollEvent;
class wxSizeEvent;
class wxSplitterWindow;
class wxToolBar;
class SourceTextView;
struct OptionList;

// Menu and tool ids of a drawing window.
enum {
    DRAWING_MENU_CLOSE = 200,
    DRAWING_MENU_PRINT = 202,
    DRAWING_MENU_PRINT_CODE = 203,
    DRAWING_MENU_HYPER_GREP = 204,
    DRAWING_MENU_PREFERENCES = 206,
    DRAWING_MENU_COPY = 210,
    DRAWING_MENU_POSTER = 230,
    DRAWING_MENU_POSTER_SETUP = 232,
    DRAWING_MENU_SAVE_BITMAP = 2002,
    DRAWING_MENU_HISTORY_BASE = 7000,  // + position
    DRAWING_TOOL_BACK = 1,
    DRAWING_TOOL_FORWARD = 2,
    DRAWING_TOOL_NEW_WINDOW = 3,
    DRAWING_TOOL_ZOOM = 4,
    DRAWING_TOOL_SAVE = 5,
    DRAWING_TOOL_PRINT = 6,
    DRAWING_TOOL_COPY = 8
};

// What a drawing window's title becomes when its view does not apply to
// the newly selected entity: the part before the first colon (all of it
// when there is none) and ": Not Applicable For Selected Entity".
wxString drawingNotApplicableTitle(const wxString& title);

class DrawingFrame : public wxFrame, public DiagramCanvasOwner, public ListedWindow {
public:
    // The window without a canvas; drawingOpen performs the opening steps.
    DrawingFrame(int view, EntityHandle entity);
    ~DrawingFrame() override;

    // ---- what the opening and Sync steps use (drawingopen.cpp) -------------
    // Replaces the canvas: a fresh drawing of the window's view for its
    // history handle, or the current history entry's drawing again.
    void NewCanvas(bool fresh);
    // Records the canvas's drawing as history entry p and makes it current.
    void RecordDrawing(int p);
    // Names History menu item p after entry p (adding it when new), drops
    // the items after it, and checks it.
    void HistoryMenuNewEntry(int p);
    // Enters the Not Applicable state (the history is unchanged).
    void ShowNotApplicable();
    // The first row of a text drawing into the source view (none: empty).
    void ShowFirstTextRow();
    void SetTarget(int view, EntityHandle handle);
    void SetReady(bool ready) { ready_ = ready; }
    void ResetScrollBars();
    // Scrolls so that the drawing's main node (a tree's root, a
    // declaration's box) is in the middle of the view, as far as the bars
    // reach, with its name in view however tall the node is, and records
    // that place in the history entry.
    void ShowRoot();

    // ---- operations -----------------------------------------------------------
    // Shows the history entry at position p; false and nothing changed when
    // p is not in the history.
    bool GoToHistoryEntry(int p);
    void Back();
    void Forward();
    void UpdateControls();
    void UpdateMenus();
    void LayoutCanvas();
    void FitToScreen();
    void RunCommand(int id);
    void SetSync(bool on);

    // ---- state (tests read it) -------------------------------------------------
    DiagramCanvas* Canvas() const { return canvas_; }
    DrawingHistory& History() { return history_; }
    int Position() const { return position_; }
    int View() const { return view_; }
    EntityHandle Handle() const { return handle_; }
    bool NotApplicable() const { return canvas_ && canvas_->Kind() == DRAWING_KIND_NOT_APPLICABLE; }
    SourceTextView* SourceView() const { return sourceView_; }
    // Print Code File: the text drawing's source file through the source printout;
    // with psFile, into that PostScript file without a dialog.
    bool PrintCodeFile(const std::string& psFile = std::string());
    wxToolBar* Tools() const { return toolbar_; }
    wxMenu* HistoryMenu() const { return historyMenu_; }
    wxMenu* ScaleMenu() const { return menus_.scale; }
    wxCheckBox* SyncBox() const { return syncBox_; }
    wxCheckBox* TextSyncBox() const { return textSyncBox_; }
    wxSplitterWindow* Splitter() const { return splitter_; }
    wxScrollBar* HorizontalBar() const { return hBar_; }
    wxScrollBar* VerticalBar() const { return vBar_; }
    const DrawingScale& ScaleValues() const { return scale_; }
    OptionList* Options() const { return options_; }

    // ---- DiagramCanvasOwner ------------------------------------------------------
    int MakeDrawing(bool fresh) override;
    int TextSize() const override { return textSize_; }
    void SetCanvasTitle(const wxString& title) override;
    void SetCanvasStatus(const wxString& text) override;
    bool ZoomToolOn() const override;
    bool SyncOn() const override;
    void ScrollPositions(int* horizontal, int* vertical, int* text) const override;
    DrawingScale* Scale() override { return &scale_; }
    DrawingMenus* Menus() override { return &menus_; }
    void ArrangePanels(int kind) override;
    void Zoom(int position, int x, int y) override;
    void ShowTextLine(const std::string& file, int row, int keep) override;
    bool PopupOpensNewWindow() const override;
    void OpenView(int view, EntityHandle entity, bool newWindow) override;
    wxWindow* OwnerWindow() override { return this; }
    void ScrollByWheel(bool horizontal, int lines) override;
    void ScrollToStart() override;

    // ---- ListedWindow -----------------------------------------------------------
    void ClearSelection() override;
    void ApplyPreferences() override;
    bool IsSynced() const override { return SyncOn(); }

private:
    void BuildToolBar();
    void BuildMenus();
    void OnMenu(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnSyncBox(wxCommandEvent& event);
    void OnTextSyncBox(wxCommandEvent& event);
    void OnSash(wxSplitterEvent& event);
    void SaveAsBitmap();
    void ChangeOption(int id);
    void ZoomByMenu(int id);
    void EnableTool(int tool, bool on);
    void SetBar(wxScrollBar* bar, int visible, int total);
    void CheckHistoryItem(int id);
    // A declaration, tree or text drawing is shown (something to output).
    bool HasDrawing() const;
    bool TextDrawing() const { return canvas_ && canvas_->Kind() == DRAWING_KIND_TEXT; }

    bool ready_ = false;
    OptionList* options_ = nullptr;  // owned: the option list of the last option change
    wxPanel* drawingPanel_ = nullptr;
    DiagramCanvas* canvas_ = nullptr;
    wxMenu *fileMenu_ = nullptr, *optionsMenu_ = nullptr, *historyMenu_ = nullptr;
    DrawingMenus menus_;
    DrawingScale scale_;
    int view_ = 0;
    EntityHandle handle_ = 0;
    int textSize_ = 12;
    SourceTextView* sourceView_ = nullptr;
    wxSplitterWindow* splitter_ = nullptr;
    wxToolBar* toolbar_ = nullptr;
    wxPanel *hPanel_ = nullptr, *vPanel_ = nullptr, *textPanel_ = nullptr;
    wxScrollBar *hBar_ = nullptr, *vBar_ = nullptr, *textBar_ = nullptr;
    wxCheckBox* syncBox_ = nullptr;
    wxCheckBox* textSyncBox_ = nullptr;
    DrawingHistory history_;
    int position_ = 0;
    int barSize_ = 20;
};

#endif
