#include "gui/guipch.h"

#include "gui/drawing/drawingopen.h"

#include "diagrams/text.h"
#include "gui/drawing/drawingframe.h"
#include "gui/main/engine.h"
#include "gui/main/guiplatform.h"
#include "gui/main/mainframe.h"
#include "gui/source/sourcetextview.h"

#include <algorithm>

namespace {

void updateWindowsMenu()
{
    if (theMainFrame) theMainFrame->UpdateWindowsMenu();
}

// A text drawing's start entity joins the history list when it is shown; its
// handle is taken at once, as every append requires.
void takeTextDrawingEntity(DrawingFrame* f)
{
    if (!f->Canvas() || f->Canvas()->Kind() != DRAWING_KIND_TEXT) return;
    if (get_TextDrawingEntity(0))
        if (EntityHandle shown = engine::takeEngineEntity()) popupEntityHandle = shown;
    f->ShowFirstTextRow();
}

// A new drawing at the entry after the window's position.
void drawNext(DrawingFrame* f, int view, EntityHandle handle)
{
    f->ResetScrollBars();
    f->SetReady(false);
    f->SetTarget(view, handle);
    f->NewCanvas(true);
    updateWindowsMenu();
    f->RecordDrawing(f->Position() + 1);
    f->SetReady(true);
    f->UpdateControls();
    f->UpdateMenus();
    f->LayoutCanvas();
    takeTextDrawingEntity(f);
    f->HistoryMenuNewEntry(f->Position());
    f->LayoutCanvas();
    f->ShowRoot();
    f->Canvas()->Refresh();
}

}  // namespace

DrawingFrameList& drawingFrameList()
{
    static DrawingFrameList own;
    return theMainFrame ? theMainFrame->DrawingWindows() : own;
}

DrawingFrame* drawingOpenWindow(int view, EntityHandle handle)
{
    auto* f = new DrawingFrame(view, handle);
    drawingFrameList().Add(f);
    f->NewCanvas(true);
    updateWindowsMenu();
    f->RecordDrawing(1);
    f->HistoryMenuNewEntry(1);
    f->SetReady(true);
    f->UpdateControls();
    f->UpdateMenus();
    f->FitToScreen();
    takeTextDrawingEntity(f);
    CentreOnWorkArea(f);
    f->Show();
    f->Raise();
    f->LayoutCanvas();
    // A large tree's root lies far from the top left corner: it is brought
    // into view so that the window opens on the drawing, not on empty space.
    f->ShowRoot();
    return f;
}

void drawingOpen(int view, EntityHandle handle) { drawingOpenWindow(view, handle); }

void drawingOpenHere(DrawingFrame* frame, int view, EntityHandle handle)
{
    for (wxTopLevelWindow* w : drawingFrameList().Windows()) {
        if (w == frame) {
            drawNext(frame, view, handle);
            return;
        }
    }
    // The window has gone since its popup opened: a new one shows the view.
    drawingOpen(view, handle);
}

void drawingSyncAll(EntityHandle handle, int count, const int* views)
{
    for (wxTopLevelWindow* w : drawingFrameList().Windows()) {
        auto* f = dynamic_cast<DrawingFrame*>(w);
        if (!f || !f->SyncOn()) continue;
        bool applies = views && std::find(views, views + std::max(0, count), f->View()) != views + std::max(0, count);
        if (applies)
            drawNext(f, f->View(), handle);
        else
            f->ShowNotApplicable();
    }
}
