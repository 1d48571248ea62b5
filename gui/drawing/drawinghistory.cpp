/*
 * Turns history positions counted from 1 into vector slots and calls the diagram engine's close
 * and select functions that match an entry's kind. Add closes and drops entries from the end
 * before it appends, and the destructor closes what is left. Position lookups go through At or
 * Entry, which give null outside the list, so setters do nothing there and getters answer
 * defaults.
 */
#include "gui/drawing/drawinghistory.h"

#include "diagrams/decl.h"
#include "diagrams/text.h"
#include "diagrams/tree.h"

namespace {

enum { KIND_DECL = 3, KIND_TEXT = 6, KIND_TREE = 7 };

}  // namespace

DrawingHistory::~DrawingHistory()
{
    for (const DrawingHistoryEntry& e : entries_) CloseDrawing(e);
}

void DrawingHistory::CloseDrawing(const DrawingHistoryEntry& e)
{
    if (e.drawing < 1) return;
    switch (e.kind) {
    case KIND_DECL: close_DeclDrawing(e.drawing); break;
    case KIND_TEXT: close_TextDrawing(e.drawing); break;
    case KIND_TREE: close_TreeDrawing(e.drawing); break;
    default: break;
    }
}

// With five entries, Add(3, ...) closes and drops 5, 4 and 3, then appends the new one as entry 3.
// Pointers from At or Entry must not be kept across this call, since the vector may shrink or move
// its storage.
void DrawingHistory::Add(int p, int kind, EntityHandle handle, int view, int textSize, const std::string& title,
                         int drawing)
{
    if (p < 1) p = 1;
    while (Count() >= p) {
        CloseDrawing(entries_.back());
        entries_.pop_back();
    }
    DrawingHistoryEntry e;
    e.handle = handle;
    e.view = view;
    e.textSize = textSize;
    e.title = title;
    e.kind = kind;
    // A kind without engine functions here is stored with drawing 0, so CloseDrawing and Restore
    // leave the engine alone for it.
    e.drawing = (kind == KIND_DECL || kind == KIND_TEXT || kind == KIND_TREE) ? drawing : 0;
    entries_.push_back(e);
}

DrawingHistoryEntry* DrawingHistory::At(int p)
{
    if (p < 1 || p > Count()) return nullptr;
    return &entries_[size_t(p - 1)];
}

const DrawingHistoryEntry* DrawingHistory::Entry(int p) const
{
    if (p < 1 || p > Count()) return nullptr;
    return &entries_[size_t(p - 1)];
}

std::string DrawingHistory::Title(int p) const
{
    const DrawingHistoryEntry* e = Entry(p);
    return e ? e->title : std::string();
}

int DrawingHistory::Kind(int p) const
{
    const DrawingHistoryEntry* e = Entry(p);
    return e ? e->kind : 0;
}

bool DrawingHistory::Restore(int p, EntityHandle* handle, int* view, int* textSize) const
{
    const DrawingHistoryEntry* e = Entry(p);
    if (!e) return false;
    if (handle) *handle = e->handle;
    if (view) *view = e->view;
    if (textSize) *textSize = e->textSize;
    // Entries without an engine drawing still restore their handle, view and text size.
    if (e->drawing > 0) {
        switch (e->kind) {
        case KIND_DECL: select_DeclDrawing(e->drawing); break;
        case KIND_TEXT: select_TextDrawing(e->drawing); break;
        case KIND_TREE: select_TreeDrawing(e->drawing); break;
        default: break;
        }
    }
    return true;
}

void DrawingHistory::SetScale(int p, int scaleIndex)
{
    if (DrawingHistoryEntry* e = At(p)) e->scaleIndex = scaleIndex;
}

int DrawingHistory::GetScale(int p) const
{
    const DrawingHistoryEntry* e = Entry(p);
    return e ? e->scaleIndex : 2;
}

void DrawingHistory::SetScroll(int p, int horizontal, int vertical)
{
    if (DrawingHistoryEntry* e = At(p)) {
        e->horizontal = horizontal;
        e->vertical = vertical;
    }
}

void DrawingHistory::GetScroll(int p, int* horizontal, int* vertical) const
{
    const DrawingHistoryEntry* e = Entry(p);
    if (horizontal) *horizontal = e ? e->horizontal : 0;
    if (vertical) *vertical = e ? e->vertical : 0;
}
