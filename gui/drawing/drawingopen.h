// The entry points through which the rest of the program puts drawings on
// the screen: drawingOpen opens a view for an entity in a new drawing window,
// drawingOpenHere draws it in an existing window (the canvas popup with the
// window's new-window tool off), drawingSyncAll makes every window whose
// Sync box is on follow a new selection.
#ifndef KENWISE_GUI_DRAWING_DRAWINGOPEN_H
#define KENWISE_GUI_DRAWING_DRAWINGOPEN_H

#include "gui/main/engine.h"
#include "gui/main/framelist.h"

class DrawingFrame;

// A new drawing window showing view `view` (1-based) for the entity, listed,
// sized to its drawing, centred on the work area and shown. Answers it.
DrawingFrame* drawingOpenWindow(int view, EntityHandle handle);
// The same, for callers that need no window back.
void drawingOpen(int view, EntityHandle handle);
// Draws view `view` for the entity in `frame` as the entry after its current
// history position (later entries go).
void drawingOpenHere(DrawingFrame* frame, int view, EntityHandle handle);
// Every Sync-checked drawing window redraws its view for the entity when the
// view is among `views` (the views that apply to it), else shows that its
// view does not apply.
void drawingSyncAll(EntityHandle handle, int count, const int* views);
// The list of open drawing windows: the main window's, or one of this
// module's own while there is no main window.
DrawingFrameList& drawingFrameList();

#endif
