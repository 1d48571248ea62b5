// DrawingHistory: the drawings one drawing window has shown, numbered from 1.
// Each entry owns one open drawing of the diagram engine (closed when the
// entry goes) and remembers what is needed to show it again: the entity, the
// view, the text size, the Scale position and the scroll positions. Back,
// Forward and the History menu move through the entries; a drawing added
// while an earlier entry is shown replaces every later entry.
//
// An entry records the engine's own number of its drawing (the number the
// canvas found it under), never a count kept here: other canvases (class
// browser, printouts) open and close drawings of the same kinds, so a count
// of our own would drift from the engine's numbering.
//
// Plain code: no toolkit, so tests use it without a display.
#ifndef KENWISE_GUI_DRAWING_DRAWINGHISTORY_H
#define KENWISE_GUI_DRAWING_DRAWINGHISTORY_H

#include "gui/main/engine.h"

#include <string>
#include <vector>

struct DrawingHistoryEntry {
    EntityHandle handle = 0;
    int view = 0;
    int textSize = 12;
    int horizontal = 0, vertical = 0;  // scroll positions in scroll units
    std::string title;
    int kind = 0;        // 3 declaration, 6 text, 7 tree, else no drawing
    int scaleIndex = 1;  // position in the window's Scale sizes
    int drawing = 0;     // the engine's number of the drawing among its kind (0: none)
};

class DrawingHistory {
public:
    DrawingHistory() = default;
    // Closes the drawings of every entry.
    ~DrawingHistory();
    DrawingHistory(const DrawingHistory&) = delete;
    DrawingHistory& operator=(const DrawingHistory&) = delete;

    // Records a new drawing as entry p: appended when p is beyond the count,
    // else entries p.. are destroyed (closing their drawings) first. The
    // count is p afterwards. p below 1 counts as 1.
    void Add(int p, int kind, EntityHandle handle, int view, int textSize, const std::string& title, int drawing);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry p; null when p is not in the history.
    const DrawingHistoryEntry* Entry(int p) const;
    // The title of entry p; empty when p is not in it.
    std::string Title(int p) const;
    // The view kind of entry p; 0 when p is not in it.
    int Kind(int p) const;
    // Makes entry p's drawing the engine's current one of its kind and gives
    // its handle, view and text size (any out pointer may be null). False
    // and nothing changed when p is not in the history.
    bool Restore(int p, EntityHandle* handle, int* view, int* textSize) const;
    void SetScale(int p, int scaleIndex);
    // 2 when p is not in the history.
    int GetScale(int p) const;
    void SetScroll(int p, int horizontal, int vertical);
    // 0 and 0 when p is not in the history.
    void GetScroll(int p, int* horizontal, int* vertical) const;

private:
    DrawingHistoryEntry* At(int p);
    static void CloseDrawing(const DrawingHistoryEntry& e);
    std::vector<DrawingHistoryEntry> entries_;
};

#endif
