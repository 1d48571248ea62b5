// HyperGrepResultsCanvas: the list of listed hits in a Hyper Grep window,
// one text a row in a monospace font, the current hit white on navy. A
// click shows the hit in the window's source view (and in every
// synchronised File Browser), a double click opens it in a new File
// Browser, the right button offers the file's drawings, "View Source" and
// the user's tools. Only the visible rows, and of them only the visible
// characters, are drawn, so very long lines cost nothing.
#ifndef KENWISE_GUI_SOURCE_HYPERGREPRESULTSCANVAS_H
#define KENWISE_GUI_SOURCE_HYPERGREPRESULTSCANVAS_H

#include "gui/main/engine.h"

#include <wx/font.h>
#include <wx/scrolwin.h>

class HyperGrepPanel;
class wxMenu;

enum {
    HYPERGREP_POPUP_VIEW_BASE = 1000,  // + view number
    HYPERGREP_POPUP_VIEW_SOURCE = 5,
    HYPERGREP_POPUP_TOOL_BASE = 3000,  // + tool number
};

class HyperGrepResultsCanvas : public wxScrolledCanvas {
public:
    HyperGrepResultsCanvas(wxWindow* parent, HyperGrepPanel* panel);

    // Sets the scrolled size from the listed hits.
    void LayoutRows();
    // The listed hit at a client position, -1 for none.
    int HitAt(int y) const;
    void Click(int hit);
    void DoubleClick(int hit);
    // The popup for a hit (the caller owns it); sets popupHit.
    wxMenu* BuildPopup(int hit);
    void PopupCommand(int id);
    // Shows listed hit i in a new File Browser.
    void OpenInFileBrowser(int i);

    int lineHeight = 14;
    int charWidth = 8;
    int currentHit = -1;
    int popupHit = -1;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxFont font_;
    HyperGrepPanel* panel_;
    EntityHandle popupFileHandle_;
};

#endif
