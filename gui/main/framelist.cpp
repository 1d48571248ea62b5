// The lists of open secondary windows.
#include "gui/guipch.h"

#include "gui/main/framelist.h"

#include <algorithm>

// Keeps open windows by weak reference and reaches them by position from 1. Reads and changes
// first prune the references whose window is gone, so positions close up and a number is good only
// until a window leaves. Operations on all windows walk the copy made by Windows, because a
// window's handler may change the list meanwhile.
void FrameList::Prune() const
{
    windows_.erase(
        std::remove_if(windows_.begin(), windows_.end(), [](const wxWeakRef<wxTopLevelWindow>& w) { return !w; }),
        windows_.end());
}

void FrameList::Add(wxTopLevelWindow* window)
{
    if (!window) return;
    Prune();
    windows_.emplace_back(window);
}

void FrameList::Remove(wxTopLevelWindow* window)
{
    Prune();
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [window](const wxWeakRef<wxTopLevelWindow>& w) { return w.get() == window; });
    if (it != windows_.end()) windows_.erase(it);
}

int FrameList::Count() const
{
    Prune();
    return int(windows_.size());
}

wxTopLevelWindow* FrameList::At(int n) const
{
    Prune();
    if (n < 1 || n > int(windows_.size())) return nullptr;
    return windows_[size_t(n - 1)].get();
}

bool FrameList::Title(int n, wxString* title) const
{
    wxTopLevelWindow* w = At(n);
    if (!w) return false;
    *title = w->GetTitle();
    return true;
}

void FrameList::Raise(int n)
{
    if (wxTopLevelWindow* w = At(n)) {
        w->Show();
        w->Raise();
    }
}

std::vector<wxTopLevelWindow*> FrameList::Windows() const
{
    Prune();
    std::vector<wxTopLevelWindow*> out;
    for (const auto& w : windows_) out.push_back(w.get());
    return out;
}

void FrameList::ClearSelections()
{
    // ListedWindow is not a wxWidgets base class, so the cast looks across to it; windows without
    // it are passed over.
    for (wxTopLevelWindow* w : Windows())
        if (auto* lw = dynamic_cast<ListedWindow*>(w)) lw->ClearSelection();
}

void FrameList::ApplyPreferences()
{
    for (wxTopLevelWindow* w : Windows())
        if (auto* lw = dynamic_cast<ListedWindow*>(w)) lw->ApplyPreferences();
}

void FrameList::CloseAll()
{
    for (wxTopLevelWindow* w : Windows()) {
        // True tells the close handler that it cannot veto. wxWidgets normally deletes top-level
        // windows later, in idle time, and Remove only compares the pointer.
        w->Close(true);
        Remove(w);
    }
}

int FrameList::CountSynced() const
{
    int n = 0;
    for (wxTopLevelWindow* w : Windows())
        if (auto* lw = dynamic_cast<ListedWindow*>(w)) n += lw->IsSynced() ? 1 : 0;
    return n;
}
