// The main frame's lists of open secondary windows, one per kind: drawing
// windows, File Browsers, Hyper Grep windows and class browsers. A window
// joins its list when it is created and leaves it in its close handler; the
// Windows menu numbers the entries by position (base id + n, n from 1).
//
// The lists hold weak references: a window destroyed without leaving its
// list simply drops out, so no list ever hands out a dead window. A listed
// window that also derives from ListedWindow takes part in the selection,
// preference and Sync operations.
#ifndef KENWISE_GUI_MAIN_FRAMELIST_H
#define KENWISE_GUI_MAIN_FRAMELIST_H

#include <wx/string.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <vector>

// What a listed window offers its list.
class ListedWindow {
public:
    virtual ~ListedWindow() = default;
    virtual void ClearSelection() {}                 // remove the highlight, repaint
    virtual void ApplyPreferences() {}               // re-read source view preferences
    virtual bool IsSynced() const { return false; }  // its "Sync" box is on
};

class FrameList {
public:
    virtual ~FrameList() = default;
    void Add(wxTopLevelWindow* window);
    // Unlinks the window; nothing when it is not listed.
    void Remove(wxTopLevelWindow* window);
    int Count() const;
    // The n-th window (from 1), null beyond the list.
    wxTopLevelWindow* At(int n) const;
    // The n-th window's title into *title; false beyond the list.
    bool Title(int n, wxString* title) const;
    // Shows and raises the n-th window; nothing beyond the list.
    void Raise(int n);
    void ClearSelections();
    void ApplyPreferences();
    // Closes every listed window; the list is empty afterwards even when a
    // window's close handler forgot to remove it.
    void CloseAll();
    int CountSynced() const;
    // The live windows in list order.
    std::vector<wxTopLevelWindow*> Windows() const;

private:
    void Prune() const;
    mutable std::vector<wxWeakRef<wxTopLevelWindow>> windows_;
};

// The four lists; the window kinds fill in their own operations.
class DrawingFrameList : public FrameList {};
class FileBrowserList : public FrameList {};
class HyperGrepFrameList : public FrameList {};
class ClassBrowserList : public FrameList {};

#endif
